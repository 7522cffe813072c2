#include "core/Games.h"

#include <array>

namespace Games {

namespace {

using enum AntiCheat;

// The three layouts of the "status" table differ in the widths of the GUID
// and qport columns.
constexpr const char* k105 = "--- ----- ---- -------------------------------- --------------- ------- "
                             "--------------------- ----- -----";
constexpr const char* k84 =
    "--- ----- ---- ---------- --------------- ------- --------------------- ------ -----";
constexpr const char* k79 = "--- ----- ---- ------ --------------- ------- --------------------- ----- -----";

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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoD",
     .trayRestart = true,
     .trayFastRestart = false,
     .trayNext = true,
     .trayWarCenter = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD",
     .mapPictureSuffix = "-cod",
     .passwordVariable = "rconpassword",
     .listPasswordVariable = "rconpassword"},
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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoDUO",
     .trayRestart = true,
     .trayFastRestart = false,
     .trayNext = true,
     .trayWarCenter = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoDUO",
     .mapPictureSuffix = "-coduo",
     .passwordVariable = "rconpassword",
     .listPasswordVariable = "rconpassword"},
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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k79,
     .trayEntry = "mnuTrayCoD2",
     .trayRestart = true,
     .trayFastRestart = true,
     .trayNext = true,
     .trayWarCenter = true,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD2",
     .mapPictureSuffix = "-cod2",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password"},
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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k105,
     .trayEntry = "mnuTrayCoD4",
     .trayRestart = true,
     .trayFastRestart = true,
     .trayNext = true,
     .trayWarCenter = false,
     .overviewName = nullptr,
     .mapPictureFolder = "CoD4",
     .mapPictureSuffix = "-cod4",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password"},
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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k84,
     .trayEntry = "mnuTrayCoD5",
     .trayRestart = true,
     .trayFastRestart = true,
     .trayNext = true,
     .trayWarCenter = false,
     .overviewName = "Call of Duty: WaW",
     .mapPictureFolder = "CoD5",
     .mapPictureSuffix = "-cod5",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rcon_password"},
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
     .statusListWaitMs = 1000,
     .statusListPolls = false,
     .statusSeparator = k105,
     .trayEntry = "mnuTrayCoD6",
     .trayRestart = true,
     .trayFastRestart = true,
     .trayNext = true,
     .trayWarCenter = false,
     .overviewName = "Call of Duty: MW2",
     .mapPictureFolder = "",
     .mapPictureSuffix = "-cod6",
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rconpassword"},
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
     .statusListWaitMs = 2000,
     .statusListPolls = true,
     .statusSeparator = k84,
     .trayEntry = "mnuTrayCoD7",
     .trayRestart = true,
     .trayFastRestart = true,
     .trayNext = true,
     .trayWarCenter = false,
     .overviewName = nullptr,
     .mapPictureFolder = nullptr,
     .mapPictureSuffix = nullptr,
     .passwordVariable = "rcon_password",
     .listPasswordVariable = "rconpassword"},
}};

// Not connected, or a game nobody recognised: every game's entries are open.
const Game kNotConnected{.code = "noco",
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
                         .statusListWaitMs = 2000,
                         .statusListPolls = true,
                         .statusSeparator = k79,
                         .trayEntry = nullptr,
                         .trayRestart = true,
                         .trayFastRestart = true,
                         .trayNext = true,
                         .trayWarCenter = true,
                         .overviewName = nullptr,
                         .mapPictureFolder = nullptr,
                         .mapPictureSuffix = nullptr,
                         .passwordVariable = "rcon_password",
                         .listPasswordVariable = "rconpassword"};

} // namespace

std::span<const Game> All() {
    return kGames;
}

const Game& NotConnected() {
    return kNotConnected;
}

const Game& ByCode(const QString& code) {
    for (const Game& g : kGames)
        if (code == QLatin1String(g.code)) return g;
    return kNotConnected;
}

const Game* FindGameName(const QString& gamename) {
    for (const Game& g : kGames)
        if (gamename == QLatin1String(g.gamename)) return &g;
    return nullptr;
}

const Game& ByGameName(const QString& gamename) {
    const Game* g = FindGameName(gamename);
    return g ? *g : kNotConnected;
}

QStringList Dialogs(const Game& game) {
    if (!game.dialogStem) return {};
    const QString stem = QLatin1String("frmDialog") + QLatin1String(game.dialogStem);
    QStringList names{stem, stem + QLatin1String("Gametype"), stem + QLatin1String("Maps")};
    if (game.extraDialog) names << QLatin1String(game.extraDialog);
    return names;
}

} // namespace Games
