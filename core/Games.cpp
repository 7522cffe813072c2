/*
 * Answers what differs between seven Call of Duty games, and a state for a server not recognised,
 * from constant tables. Callers turn a game code or a server's "gamename" answer into a row and
 * read its columns. The lookups scan kGames in order; those returning a reference fall back to
 * kUnrecognised, so their callers need no null check. Offered joins a row's strings into dialog
 * names, console keys and tray entries, and Dialogs reduces that result to the form names. The
 * tables are never written and have static storage, so references, pointers and spans into them
 * stay valid for the whole run.
 */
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
// The number in the name is the length of the line: columns of 3, 5, 4, 10, 15, 7, 21, 6 and 5
// dashes make 76, and the 8 blanks between them make 84. The GUID column is 10 wide here and qport
// 6, the only stock layout whose qport is not 5 wide. The cod5 and cod7 rows use it.
constexpr const char* k84 =
    "--- ----- ---- ---------- --------------- ------- --------------------- ------ -----";
// The narrowest GUID column, 6 wide: 71 dashes and 8 blanks make 79. kUnrecognised points here as
// well, so a server not yet identified gets the same stock layout as cod, coduo and cod2.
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
// The first 16 entries repeat kMapsCod in the same order and the expansion's own 19 follow, so a
// map added to or taken from the base list has to be changed here too. "mp_carentan" and
// "mp_uo_carentan" are separate items, not duplicates: the text itself is what goes to the server.
constexpr const char* kMapsCoduo[] = {
    "mp_bocage",       "mp_brecourt", "mp_carentan",   "mp_chateau",    "mp_dawnville", "mp_depot",
    "mp_harbor",       "mp_hurtgen",  "mp_neuville",   "mp_pavlov",     "mp_powcamp",   "mp_railyard",
    "mp_rocket",       "mp_ship",     "mp_stalingrad", "mp_tigertown",  "mp_arnhem",    "mp_berlin",
    "mp_cassino",      "mp_foy",      "mp_italy",      "mp_kharkov",    "mp_kursk",     "mp_ponyri",
    "mp_rhinevalley",  "mp_sicily",   "mp_uo_stanjel", "mp_peaks",      "mp_streets",   "mp_uo_carentan",
    "mp_uo_dawnville", "mp_uo_depot", "mp_uo_harbor",  "mp_uo_hurtgen", "mp_uo_powcamp"};
// The order written here is the order offered, and nothing in this code sorts it: "mp_harbor" and
// "mp_rhine" come after "mp_trainstation". The row's span takes its length from the array, so
// adding a name needs no count changed elsewhere.
constexpr const char* kMapsCod2[] = {"mp_breakout",     "mp_brecourt", "mp_burgundy", "mp_carentan",
                                     "mp_dawnville",    "mp_decoy",    "mp_downtown", "mp_farmhouse",
                                     "mp_leningrad",    "mp_matmata",  "mp_railyard", "mp_toujane",
                                     "mp_trainstation", "mp_harbor",   "mp_rhine"};
// Map names are unique only within one game. "mp_crash", "mp_overgrown", "mp_strike" and
// "mp_vacant" are also in kMapsCod6, which is why picture keys carry the row's mapPictureSuffix:
// "mp_crash-cod4" against "mp_crash-cod6".
constexpr const char* kMapsCod4[] = {
    "mp_backlot",     "mp_bloc",   "mp_bog",       "mp_broadcast", "mp_carentan",   "mp_cargoship",
    "mp_citystreets", "mp_convoy", "mp_countdown", "mp_crash",     "mp_crash_snow", "mp_creek",
    "mp_crossfire",   "mp_farm",   "mp_killhouse", "mp_overgrown", "mp_pipeline",   "mp_shipment",
    "mp_showdown",    "mp_strike", "mp_vacant"};
// Not in alphabetical order, so add a name where it should appear in the combo. A variant such as
// "mp_makin_day" needs its own entry beside "mp_makin", because no name is derived from another.
constexpr const char* kMapsCod5[] = {
    "mp_airfield",   "mp_asylum",     "mp_kwai",      "mp_drum",       "mp_bgate",     "mp_castle",
    "mp_shrine",     "mp_stalingrad", "mp_courtyard", "mp_dome",       "mp_downfall",  "mp_hangar",
    "mp_kneedeep",   "mp_makin",      "mp_makin_day", "mp_nachtfeuer", "mp_outskirts", "mp_vodka",
    "mp_roundhouse", "mp_seelow",     "mp_suburban",  "mp_docks",      "mp_subway"};
// The last of the map lists: the cod7 row sets no ribbonMaps, so its span stays empty and means
// that the game offers no list.
constexpr const char* kMapsCod6[] = {
    "mp_abandon",   "mp_afghan",   "mp_boneyard",   "mp_brecourt",  "mp_checkpoint", "mp_compact",
    "mp_complex",   "mp_crash",    "mp_derail",     "mp_estate",    "mp_favela",     "mp_fuel2",
    "mp_highrise",  "mp_invasion", "mp_nightshift", "mp_overgrown", "mp_quarry",     "mp_rundown",
    "mp_rust",      "mp_storm",    "mp_strike",     "mp_subbase",   "mp_terminal",   "mp_trailerpark",
    "mp_underpass", "mp_vacant"};
// These are the words the server receives, not captions, so an entry must keep the spelling its
// own game uses even where another game has a different word for a similar mode.
constexpr const char* kGametypesCod[] = {"DM", "TDM", "SD", "RE", "BEL", "HQ"};
// The six of kGametypesCod in the same order, then three more. The arrays are independent, so a
// change to the shared part has to be made in both.
constexpr const char* kGametypesCoduo[] = {"DM", "TDM", "SD", "RE", "BEL", "HQ", "BAS", "CTF", "DOM"};
// "RE" and "BEL" of the two older lists are absent, and "CTF" stands before "HQ", so this is not
// simply a shortened copy of kGametypesCoduo.
constexpr const char* kGametypesCod2[] = {"DM", "TDM", "SD", "CTF", "HQ"};
// The second entry is "WAR" where the three lists above have "TDM", and "KOTH" appears where they
// have "HQ". Sharing an array with one of them would therefore send words from the wrong game.
constexpr const char* kGametypesCod4[] = {"DM", "WAR", "SD", "DOM", "SAB", "KOTH"};
// Back to "TDM" in second place, so the cod4 list cannot serve here although five of its six words
// recur.
constexpr const char* kGametypesCod5[] = {"DM", "TDM", "SD", "DOM", "SAB", "KOTH", "TWAR", "CTF"};
// Begins with the six of kGametypesCod4 in the same order, "WAR" included, and adds five.
constexpr const char* kGametypesCod6[] = {"DM",  "WAR",     "SD",    "DOM", "SAB", "KOTH",
                                          "CTF", "ONEFLAG", "ARENA", "DD",  "GTNW"};
// Begins with the same six as kGametypesCod5, then differs. Its game is the one row with gametypes
// but no maps, so the two spans of a row have to be tested for emptiness separately.
constexpr const char* kGametypesCod7[] = {"DM", "TDM", "SD", "DOM", "SAB", "KOTH", "DEM", "CTF"};

// Must stand before kGames, whose cod4 row stores its address. The caption is a field apart from
// the entry name because the two differ: "Perks/Attachments" has a slash that "PerksAttachments"
// leaves out. The form name is complete, while openKey and trayEntry are only endings that Offered
// puts after the game's code and tray name.
constexpr ExtraDialog kCoD4Perks{.form = "frmDialogCoD4Perks",
                                 .openKey = "pa",
                                 .trayEntry = "PerksAttachments",
                                 .trayCaption = "Perks/Attachments",
                                 .ribbonPicture = 4074};

// The initialisers must follow the order of the fields in Game, or the code does not compile. A
// column left out silently takes its default: cod4, cod5, cod6 and cod7 get kBuckets pacing that
// way, and cod6 and cod7, with a null joinFolder, keep null client columns. A field without a
// default becomes false, 0 or null instead of causing an error. Keep the 7 equal to the number of
// rows: a larger number adds rows whose null code compares equal to an empty string, so ByCode
// would return one for an empty code.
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
     .trayCaption = "CoD",
     .ribbonPictures = {.settings = 4041, .maps = 4042, .gametype = 4043},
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
     .fg42AndPanzerfaust = true,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoDMP.exe",
     .lagMeterOption = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .registryKey = "Software\\Activision\\Call of Duty",
     .clientFilterName = "CoD",
     .folderControlSuffix = ""},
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
     .trayCaption = "CoD: UO",
     .ribbonPictures = {.settings = 4051, .maps = 4052, .gametype = 4053},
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
     .fg42AndPanzerfaust = true,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoDUOMP.exe",
     .lagMeterOption = "+cg_lagometer",
     .rconOption = "+rconpassword",
     .registryKey = "Software\\Activision\\Call of Duty United Offensive",
     .clientFilterName = "CoD:UO",
     .folderControlSuffix = "UO",
     .expansionOf = "cod"},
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
     .trayCaption = "CoD 2",
     .ribbonPictures = {.settings = 4061, .maps = 4062, .gametype = 4063},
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
     .hotKeyCommands = HotKeyCommands::ScrNames,
     .rconPacing = kOneTimeStamp,
     .clientExecutable = "CoD2MP_s.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty 2",
     .clientFilterName = "CoD2",
     .folderControlSuffix = "2"},
    {.code = "cod4",
     .gamename = "Call of Duty 4",
     .longName = "Call of Duty 4",
     .profileText = "Call of Duty 4",
     .profileIcon = 5,
     .icon = "COD4",
     .dialogStem = "CoD4",
     .extraDialog = &kCoD4Perks,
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
     .trayCaption = "CoD 4",
     .ribbonPictures = {.settings = 4071, .maps = 4072, .gametype = 4073},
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
     .hotKeyCommands = HotKeyCommands::ScrGameNames,
     .moreStatusLayouts = kCod4xLayouts,
     .rotationWords = RotationWords::BlankAndSemicolon,
     .clientExecutable = "iw3mp.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty 4",
     .clientFilterName = "CoD4",
     .folderControlSuffix = "4"},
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
     .trayCaption = "CoD: World at War",
     .ribbonPictures = {.settings = 4081, .maps = 4082, .gametype = 4083},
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
     .hotKeyCommands = HotKeyCommands::ScrGameNames,
     .clientExecutable = "CoDWaWmp.exe",
     .lagMeterOption = "+cg_drawlagometer",
     .rconOption = "+rcon_password",
     .registryKey = "Software\\Activision\\Call of Duty WAW",
     .clientFilterName = "CoD5",
     .folderControlSuffix = "5"},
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
     .trayCaption = "CoD: Modern Warfare 2",
     .ribbonPictures = {.settings = 4076, .maps = 4077, .gametype = 4078},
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
     .trayCaption = "CoD: Black Ops",
     .ribbonPictures = {.settings = 4086, .maps = 4087, .gametype = 4088},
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
                         .trayCaption = nullptr,
                         .ribbonPictures = {},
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

// The span views kGames itself without copying, so a row's address is the same here as from the
// lookups. kUnrecognised is a separate object and not part of it: a loop over this span sees seven
// rows, and code that must also cover the not-connected state has to add NotConnected itself.
std::span<const Game> All() {
    return kGames;
}

// Gives the same object as the fallback of ByCode and ByGameName, so comparing addresses tells
// whether a lookup found a game. Its dialogStem, trayEntry, gamename and several other pointer
// columns are null; check them before making strings from them.
const Game& NotConnected() {
    return kUnrecognised;
}

// A linear scan, cheap with seven rows. The whole string is compared, with case, so "coduo" passes
// over the "cod" row in front of it, and "COD4" matches nothing.
const Game& ByCode(const QString& code) {
    // The first match wins, so codes have to stay distinct; a second row with the same code could
    // not be reached from here.
    for (const Game& g : kGames)
        if (code == QLatin1String(g.code)) return g;
    // Reached by "noco" too, since that code belongs to no row of kGames. For an unknown code such
    // as "cod9" the returned row's code is "noco": the text asked for does not survive, so a
    // caller that wants to report it must keep it.
    return kUnrecognised;
}

// Compares with the gamename column, not with longName: "IW4" gives the cod6 row, while "iw4" and
// "Call of Duty: Modern Warfare 2" give nullptr. The result points into kGames, and the caller
// must not delete it.
const Game* FindGameName(const QString& gamename) {
    // Every row here has a gamename. A null one would be compared as an empty string, so an empty
    // answer from a server would then be taken for that game.
    for (const Game& g : kGames)
        if (gamename == QLatin1String(g.gamename)) return &g;
    // Null keeps "no such game" apart from a real row, which the fallback of ByGameName hides.
    return nullptr;
}

// Puts the fallback on top of FindGameName, so both follow the same matching rule. Use this one
// when defaults will do for an unknown server, and FindGameName when the caller must know that
// nothing matched.
const Game& ByGameName(const QString& gamename) {
    const Game* g = FindGameName(gamename);
    return g ? *g : kUnrecognised;
}

// Takes the names from Offered instead of building them again, so a dialog that is offered is also
// in the list the connect closes. For cod4 that gives frmDialogCoD4, frmDialogCoD4Maps,
// frmDialogCoD4Gametype and frmDialogCoD4Perks; for the not-connected row the list is empty.
QStringList Dialogs(const Game& game) {
    QStringList names;
    // The loop keeps the temporary list alive until it ends, and each name is copied out of it, so
    // nothing refers to the list afterwards.
    for (const OfferedDialog& d : Offered(game))
        names << d.form;
    return names;
}

// Builds a fresh list on each call, with three entries, or four for a game with an extra dialog.
// The form names come from dialogStem, the console keys from code and the tray entries from
// trayEntry, so a new row needs all three columns filled to get complete names.
QList<OfferedDialog> Offered(const Game& game) {
    // Without this return the not-connected row would yield entries such as a bare "frmDialog" and
    // "noco settings", because a null stem is joined as empty text.
    if (!game.dialogStem) return {};
    // The three dialogs every game has: the form's suffix, the console's
    // word, the tray entry's suffix and caption.
    const struct {
        // Empty for the settings dialog, whose form has the plain name frmDialog and stem; the
        // other two add their word to it.
        const char* form;
        // Not always the form's ending in lower case: the gametype dialog is opened with the short
        // "gt", so this cannot be derived from the field above.
        const char* openKey;
        // Used twice below, as the ending of the tray entry's name and as its visible caption, so
        // changing a word here renames the entry as well.
        const char* tray;
    } kEvery[] = {{"", "settings", "Settings"}, {"Maps", "maps", "Maps"}, {"Gametype", "gt", "Gametype"}};
    // The code and the blank keep the keys apart between games, as the words of kEvery are the
    // same for all of them.
    const QString code = QLatin1String(game.code);
    const QString tray = QLatin1String(game.trayEntry);
    QList<OfferedDialog> dialogs;
    // Traced for coduo and the second element: form "frmDialogCoDUOMaps", key "coduo maps", tray
    // entry "mnuTrayCoDUOMaps", caption "Maps". The order of kEvery becomes the order of the
    // result, which the header promises to callers.
    for (const auto& d : kEvery)
        dialogs.append(
            {.form = QLatin1String("frmDialog") + QLatin1String(game.dialogStem) + QLatin1String(d.form),
             .openKey = code + QLatin1Char(' ') + QLatin1String(d.openKey),
             .trayEntry = tray + QLatin1String(d.tray),
             .trayCaption = QLatin1String(d.tray)});
    // Comes after the loop so that the extra dialog stays last. Its form is used whole, without
    // the stem, while the other names get the game's prefix: for cod4 the key is "cod4 pa" and the
    // tray entry "mnuTrayCoD4PerksAttachments". Rows with a null extraDialog skip this.
    if (const ExtraDialog* extra = game.extraDialog)
        dialogs.append({.form = QLatin1String(extra->form),
                        .openKey = code + QLatin1Char(' ') + QLatin1String(extra->openKey),
                        .trayEntry = tray + QLatin1String(extra->trayEntry),
                        .trayCaption = QLatin1String(extra->trayCaption)});
    return dialogs;
}

} // namespace Games
