#include "core/Games.h"

#include "core/Preferences.h"

#include <array>

namespace Games {

namespace {

using enum AntiCheat;

// The three stock layouts of the "status" table differ in the widths of the GUID
// and qport columns.
constexpr const char* k105 = "--- ----- ---- -------------------------------- --------------- ------- "
                             "--------------------- ----- -----";
constexpr const char* k84 =
    "--- ----- ---- ---------- --------------- ------- --------------------- ------ -----";
constexpr const char* k79 = "--- ----- ---- ------ --------------- ------- --------------------- ----- -----";

// CoD4X servers: by default a player id and a Steam id instead of the GUID
// and room for IPv6 addresses; with sv_legacymode 1 the stock columns with
// the wider address.
constexpr StatusLayout kCod4xLayouts[] = {
    {.header = "num score ping playerid steamid name lastmsg address qport rate",
     .separator =
         "--- ----- ---- ------------------- ----------------- -------------------------------- ------- "
         "---------------------------------------------------- ----- -----",
     .idColumns = 2},
    {.separator = "--- ----- ---- -------------------------------- --------------- ------- "
                  "---------------------------------------------------- ----- -----",
     .idColumns = 1,
     .cutsNames = true},
};

// The ribbon's map and gametype lists.
constexpr const char* kMapsCod[] = {"mp_bocage",    "mp_brecourt", "mp_carentan",   "mp_chateau",
                                    "mp_dawnville", "mp_depot",    "mp_harbor",     "mp_hurtgen",
                                    "mp_neuville",  "mp_pavlov",   "mp_powcamp",    "mp_railyard",
                                    "mp_rocket",    "mp_ship",     "mp_stalingrad", "mp_tigertown"};
constexpr const char* kMapsCoduo[] = {
    "mp_bocage",       "mp_brecourt", "mp_carentan",   "mp_chateau",    "mp_dawnville", "mp_depot",
    "mp_harbor",       "mp_hurtgen",  "mp_neuville",   "mp_pavlov",     "mp_powcamp",   "mp_railyard",
    "mp_rocket",       "mp_ship",     "mp_stalingrad", "mp_tigertown",  "mp_arnhem",    "mp_berlin",
    "mp_cassino",      "mp_foy",      "mp_italy",      "mp_kharkov",    "mp_kursk",     "mp_ponyri",
    "mp_rhinevalley",  "mp_sicily",   "mp_uo_stanjel", "mp_peaks",      "mp_streets",   "mp_uo_carentan",
    "mp_uo_dawnville", "mp_uo_depot", "mp_uo_harbor",  "mp_uo_hurtgen", "mp_uo_powcamp"};
constexpr const char* kMapsCod2[] = {"mp_breakout",     "mp_brecourt", "mp_burgundy", "mp_carentan",
                                     "mp_dawnville",    "mp_decoy",    "mp_downtown", "mp_farmhouse",
                                     "mp_leningrad",    "mp_matmata",  "mp_railyard", "mp_toujane",
                                     "mp_trainstation", "mp_harbor",   "mp_rhine"};
constexpr const char* kMapsCod4[] = {
    "mp_backlot",     "mp_bloc",   "mp_bog",       "mp_broadcast", "mp_carentan",   "mp_cargoship",
    "mp_citystreets", "mp_convoy", "mp_countdown", "mp_crash",     "mp_crash_snow", "mp_creek",
    "mp_crossfire",   "mp_farm",   "mp_killhouse", "mp_overgrown", "mp_pipeline",   "mp_shipment",
    "mp_showdown",    "mp_strike", "mp_vacant"};
constexpr const char* kMapsCod5[] = {
    "mp_airfield",   "mp_asylum",     "mp_kwai",      "mp_drum",       "mp_bgate",     "mp_castle",
    "mp_shrine",     "mp_stalingrad", "mp_courtyard", "mp_dome",       "mp_downfall",  "mp_hangar",
    "mp_kneedeep",   "mp_makin",      "mp_makin_day", "mp_nachtfeuer", "mp_outskirts", "mp_vodka",
    "mp_roundhouse", "mp_seelow",     "mp_suburban",  "mp_docks",      "mp_subway"};
constexpr const char* kMapsCod6[] = {
    "mp_abandon",   "mp_afghan",   "mp_boneyard",   "mp_brecourt",  "mp_checkpoint", "mp_compact",
    "mp_complex",   "mp_crash",    "mp_derail",     "mp_estate",    "mp_favela",     "mp_fuel2",
    "mp_highrise",  "mp_invasion", "mp_nightshift", "mp_overgrown", "mp_quarry",     "mp_rundown",
    "mp_rust",      "mp_storm",    "mp_strike",     "mp_subbase",   "mp_terminal",   "mp_trailerpark",
    "mp_underpass", "mp_vacant"};
constexpr const char* kGametypesCod[] = {"DM", "TDM", "SD", "RE", "BEL", "HQ"};
constexpr const char* kGametypesCoduo[] = {"DM", "TDM", "SD", "RE", "BEL", "HQ", "BAS", "CTF", "DOM"};
constexpr const char* kGametypesCod2[] = {"DM", "TDM", "SD", "CTF", "HQ"};
constexpr const char* kGametypesCod4[] = {"DM", "WAR", "SD", "DOM", "SAB", "KOTH"};
constexpr const char* kGametypesCod5[] = {"DM", "TDM", "SD", "DOM", "SAB", "KOTH", "TWAR", "CTF"};
constexpr const char* kGametypesCod6[] = {"DM",  "WAR",     "SD",    "DOM", "SAB", "KOTH",
                                          "CTF", "ONEFLAG", "ARENA", "DD",  "GTNW"};
constexpr const char* kGametypesCod7[] = {"DM", "TDM", "SD", "DOM", "SAB", "KOTH", "DEM", "CTF"};

const std::array<Game, 7> kGames{{
    {.code = "cod",
     .gamename = "Call of Duty",
     .longName = "Call of Duty",
     .profileText = "Call of Duty",
     .profileIcon = 2,
     .icon = "COD",
     .dialogStem = "CoD",
     .extraDialog = nullptr,
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = PunkBuster,
     .valveAntiCheat = false,
     .chatTab = true,
     .pbHistoryTabs = true,
     .teamStatus = false,
     .chatOnConnect = true,
     .olderChatLines = true,
     .chatClanTag = false,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoD",
     .fastRestart = false,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD",
     .mapPictureSuffix = "-cod",
     .passwordVariable = "rconpassword",
     .listPasswordVariable = "rconpassword",
     .kickByName = "kick",
     .joinFolder = &Preferences::JoinGame,
     .warCenter = true,
     .ftpTools = true,
     .listCommand = "cvardump",
     .voteTypeSwitches = true,
     .rankedServers = false,
     .ribbonMaps = kMapsCod,
     .ribbonGametypes = kGametypesCod,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoDMP.exe",
     .lagMeterOption = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .registryKey = "Software\\Activision\\Call of Duty"},
    {.code = "coduo",
     .gamename = "CoD:United Offensive",
     .longName = "Call of Duty: United Offensive",
     .profileText = "Call of Duty: UO",
     .profileIcon = 3,
     .icon = "CODUO",
     .dialogStem = "CoDUO",
     .extraDialog = nullptr,
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = PunkBuster,
     .valveAntiCheat = false,
     .chatTab = true,
     .pbHistoryTabs = true,
     .teamStatus = false,
     .chatOnConnect = true,
     .olderChatLines = true,
     .chatClanTag = false,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoDUO",
     .fastRestart = false,
     .overviewName = nullptr,
     .mapPictureFolder = "CoDUO",
     .mapPictureSuffix = "-coduo",
     .passwordVariable = "rconpassword",
     .listPasswordVariable = "rconpassword",
     .kickByName = "kick",
     .joinFolder = &Preferences::JoinGameUO,
     .warCenter = true,
     .ftpTools = true,
     .listCommand = "cvarlist",
     .voteTypeSwitches = true,
     .rankedServers = false,
     .ribbonMaps = kMapsCoduo,
     .ribbonGametypes = kGametypesCoduo,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoDUOMP.exe",
     .lagMeterOption = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .registryKey = "Software\\Activision\\Call of Duty United Offensive"},
    {.code = "cod2",
     .gamename = "Call of Duty 2",
     .longName = "Call of Duty 2",
     .profileText = "Call of Duty 2",
     .profileIcon = 4,
     .icon = "COD2",
     .dialogStem = "CoD2",
     .extraDialog = nullptr,
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = PunkBuster,
     .valveAntiCheat = false,
     .chatTab = true,
     .pbHistoryTabs = true,
     .teamStatus = false,
     .chatOnConnect = true,
     .olderChatLines = true,
     .chatClanTag = false,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoD2",
     .fastRestart = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD2",
     .mapPictureSuffix = "-cod2",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password",
     .kickByName = "onlykick",
     .joinFolder = &Preferences::JoinGame2,
     .warCenter = true,
     .ftpTools = true,
     .listCommand = "dvarlist",
     .voteTypeSwitches = false,
     .rankedServers = false,
     .ribbonMaps = kMapsCod2,
     .ribbonGametypes = kGametypesCod2,
     .hotKeyCommands = HotKeyCommands::Cod2,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoD2MP_s.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty 2"},
    {.code = "cod4",
     .gamename = "Call of Duty 4",
     .longName = "Call of Duty 4",
     .profileText = "Call of Duty 4",
     .profileIcon = 5,
     .icon = "COD4",
     .dialogStem = "CoD4",
     .extraDialog = "frmDialogCoD4Perks",
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = PunkBuster,
     .valveAntiCheat = false,
     .chatTab = true,
     .pbHistoryTabs = true,
     .teamStatus = false,
     .chatOnConnect = true,
     .olderChatLines = false,
     .chatClanTag = false,
     .statusListPolls = true,
     .statusSeparator = k105,
     .trayEntry = "mnuTrayCoD4",
     .fastRestart = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD4",
     .mapPictureSuffix = "-cod4",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password",
     .kickByName = "onlykick",
     .joinFolder = &Preferences::JoinGame4,
     .warCenter = false,
     .ftpTools = true,
     .listCommand = "dvarlist",
     .voteTypeSwitches = false,
     .rankedServers = false,
     .ribbonMaps = kMapsCod4,
     .ribbonGametypes = kGametypesCod4,
     .hotKeyCommands = HotKeyCommands::Cod4,
     .moreStatusLayouts = kCod4xLayouts,
     .clientExecutable = "iw3mp.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty 4"},
    {.code = "cod5",
     .gamename = "Call of Duty: World at War",
     .longName = "Call of Duty: World at War",
     .profileText = "Call of Duty: World at War",
     .profileIcon = 6,
     .icon = "COD5",
     .dialogStem = "CoD5",
     .extraDialog = nullptr,
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = PunkBuster,
     .valveAntiCheat = false,
     .chatTab = true,
     .pbHistoryTabs = true,
     .teamStatus = true,
     .chatOnConnect = true,
     .olderChatLines = false,
     .chatClanTag = true,
     .statusListPolls = true,
     .statusSeparator = k84,
     .trayEntry = "mnuTrayCoD5",
     .fastRestart = true,
     .overviewName = "Call of Duty: WaW",
     .mapPictureFolder = "CoD5",
     .mapPictureSuffix = "-cod5",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password",
     .kickByName = "onlykick",
     .joinFolder = &Preferences::JoinGame5,
     .warCenter = false,
     .ftpTools = true,
     .listCommand = "dvarlist",
     .voteTypeSwitches = false,
     .rankedServers = false,
     .ribbonMaps = kMapsCod5,
     .ribbonGametypes = kGametypesCod5,
     .hotKeyCommands = HotKeyCommands::Cod4,
     .clientExecutable = "CoDWaWmp.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty WAW"},
    {.code = "cod6",
     .gamename = "IW4",
     .longName = "Call of Duty: Modern Warfare 2",
     .profileText = "Call of Duty: Modern Warfare 2",
     .profileIcon = 7,
     .icon = "COD6",
     .dialogStem = "CoD6",
     .extraDialog = nullptr,
     .ownRconForm = false,
     .knownByProfile = false,
     .overviewByRcon = false,
     .antiCheat = NotApplicable,
     .valveAntiCheat = true,
     .chatTab = false,
     .pbHistoryTabs = false,
     .teamStatus = false,
     .chatOnConnect = false,
     .olderChatLines = false,
     .chatClanTag = false,
     .statusListPolls = false,
     .statusSeparator = k105,
     .trayEntry = "mnuTrayCoD6",
     .fastRestart = true,
     .overviewName = "Call of Duty: MW2",
     .mapPictureFolder = "CoD6",
     .mapPictureSuffix = "-cod6",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rconpassword",
     .kickByName = "kick",
     .joinFolder = nullptr,
     .warCenter = false,
     .ftpTools = true,
     .listCommand = "dvarlist",
     .voteTypeSwitches = false,
     .rankedServers = false,
     .ribbonMaps = kMapsCod6,
     .ribbonGametypes = kGametypesCod6},
    {.code = "cod7",
     .gamename = "cod7",
     .longName = "Call of Duty: Black Ops",
     .profileText = "Call of Duty: Black Ops",
     .profileIcon = 8,
     .icon = "COD7",
     .dialogStem = "CoD7",
     .extraDialog = nullptr,
     .ownRconForm = true,
     .knownByProfile = true,
     .overviewByRcon = true,
     .antiCheat = Vac,
     .valveAntiCheat = true,
     .chatTab = true,
     .pbHistoryTabs = false,
     .teamStatus = true,
     .chatOnConnect = false,
     .olderChatLines = false,
     .chatClanTag = false,
     .statusListPolls = true,
     .statusSeparator = k84,
     .trayEntry = "mnuTrayCoD7",
     .fastRestart = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD7",
     .mapPictureSuffix = "-cod7",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rconpassword",
     .kickByName = "kick",
     .joinFolder = nullptr,
     .warCenter = false,
     .ftpTools = false,
     .listCommand = "dvarlist",
     .voteTypeSwitches = false,
     .rankedServers = true,
     .ribbonGametypes = kGametypesCod7,
     .gameLogSettings = true},
}};

// Not connected, or a game nobody recognised: every game's entries are open.
const Game kUnrecognised{.code = kNotConnected.data(),
                         .gamename = nullptr,
                         .longName = "",
                         .profileText = "Select a game...",
                         .profileIcon = 1,
                         .icon = "NOTCONNECTED",
                         .dialogStem = nullptr,
                         .extraDialog = nullptr,
                         .ownRconForm = false,
                         .knownByProfile = false,
                         .overviewByRcon = false,
                         .antiCheat = PunkBuster,
                         .valveAntiCheat = false,
                         .chatTab = true,
                         .pbHistoryTabs = true,
                         .teamStatus = false,
                         .chatOnConnect = true,
                         .olderChatLines = false,
                         .chatClanTag = false,
                         .statusListPolls = true,
                         .statusSeparator = k79,
                         .trayEntry = nullptr,
                         .fastRestart = true,
                         .overviewName = nullptr,
                         .mapPictureFolder = nullptr,
                         .mapPictureSuffix = nullptr,
                         .passwordVariable = "rcon_password",
                         .listPasswordVariable = "rconpassword",
                         .kickByName = "kick",
                         .joinFolder = nullptr,
                         .warCenter = true,
                         .ftpTools = true,
                         .listCommand = "dvarlist",
                         .voteTypeSwitches = true,
                         .rankedServers = false,
                         // A game not recognised yet is paced as the strictest engine.
                         .rconPacing = kOneTimeStamp};

} // namespace

std::span<const Game> All() {
    return kGames;
}

const Game& NotConnected() {
    return kUnrecognised;
}

const Game& ByCode(const QString& code) {
    for (const Game& g : kGames)
        if (code == QLatin1String(g.code)) return g;
    return kUnrecognised;
}

const Game* FindGameName(const QString& gamename) {
    for (const Game& g : kGames)
        if (gamename == QLatin1String(g.gamename)) return &g;
    return nullptr;
}

const Game& ByGameName(const QString& gamename) {
    const Game* g = FindGameName(gamename);
    return g ? *g : kUnrecognised;
}

QStringList Dialogs(const Game& game) {
    if (!game.dialogStem) return {};
    const QString stem = QLatin1String("frmDialog") + QLatin1String(game.dialogStem);
    QStringList names{stem, stem + QLatin1String("Gametype"), stem + QLatin1String("Maps")};
    if (game.extraDialog) names << QLatin1String(game.extraDialog);
    return names;
}

} // namespace Games
