#pragma once
// The seven games and the not-connected state, one row each. Every fact
// that differs between the games is a column here; code asks the row of a
// game code instead of comparing codes.
#include <QString>
#include <QStringList>

#include <span>

namespace Preferences {
struct Key;
}

namespace Games {

// The game code of a server window that is not connected, or whose server
// named no game we know.
inline constexpr QLatin1String kNotConnected{"noco"};

// Which anti-cheat the connect asks about.
enum class AntiCheat {
    PunkBuster,   // "sv_punkbuster"
    Vac,          // "sv_vac"
    NotApplicable // nothing to ask: the state is "not applicable"
};

// How many rcon datagrams the program lets go to one server address. The
// servers keep a bucket per sender address (a burst of 10, then one datagram
// per 1,000 ms) and drop what comes over it without a word; the program
// stays a little under it. The id Tech 3 era engines also drop what comes
// within 500 ms of the last datagram they accepted, from anyone.
struct RconPacing {
    int burst = 8;       // datagrams that may leave at once after a quiet while
    int refillMs = 1050; // then one per this long
    int minGapMs = 0;    // and at least this long after the previous one (0: no gap rule)
};
// The later engines: the bucket only.
inline constexpr RconPacing kBuckets{.burst = 8, .refillMs = 1050, .minGapMs = 0};
// Call of Duty, United Offensive, Call of Duty 2 and an unrecognised game:
// the bucket and the gap (550 leaves room for a timer that fires early and
// for the network's jitter).
inline constexpr RconPacing kOneTimeStamp{.burst = 8, .refillMs = 1050, .minGapMs = 550};

// The header words of the stock "status" table (one blank between them).
inline constexpr const char* kStatusHeader = "num score ping guid name lastmsg address qport rate";

// A layout of the "status" table: the words of its header line, the dashes
// under it at the engine's own widths, how many id columns stand between
// the ping and the name, and whether it prints a name cut short.
struct StatusLayout {
    const char* header = kStatusHeader;
    const char* separator = nullptr;
    int idColumns = 1;      // 1: the GUID; 2: a player id, then a Steam id
    bool cutsNames = false; // the name column holds only a name's first 15 characters
    // The last message's column: a name that fills its own column touches
    // the last message when that fills this many digits.
    int lastMsgWidth = 7;
};

// Which names the game's switch variables have (the shortcut keys' and the
// war setups' switches).
enum class HotKeyCommands {
    SetNames,    // setkillcam, setfriendlyfire, scr_freelook, scr_spectateenemy
    ScrNames,    // scr_killcam, scr_friendlyfire, scr_freelook, scr_spectateenemy
    ScrGameNames // scr_game_allowkillcam, scr_team_fftype, scr_game_spectatetype
};

// How a game's server splits its map rotation into words.
enum class RotationWords {
    // id Tech 3's parser, and the engines after it: every character up to
    // the blank (tabs and line ends too) ends a word.
    UpToBlank,
    // CoD4X: only a blank or ";" ends a word; a tab is part of it, so
    // "gametype<tab>war" is one word, which the server passes over.
    BlankAndSemicolon
};

// The pictures of the ribbon's buttons for a game's dialogs (0: the
// button keeps its own picture).
struct DialogPictures {
    int settings = 0, maps = 0, gametype = 0;
};

// A game's dialog besides its settings, maps and gametype dialogs, and
// where the program offers it.
struct ExtraDialog {
    const char* form;        // "frmDialogCoD4Perks"
    const char* openKey;     // the console's "/open form <code> <openKey>"
    const char* trayEntry;   // its tray entry: the game's trayEntry and this
    const char* trayCaption; // the tray entry's caption
    int ribbonPicture;       // the picture of the ribbon's button for it
};

struct Game {
    const char* code;               // "cod" .. "cod7"; kNotConnected for the not-connected row
    const char* gamename;           // the server's answer to "gamename"; nullptr when none names it
    const char* longName;           // "Call of Duty: United Offensive" (empty when not connected)
    const char* profileText;        // its entry in the profile page's game list
    int profileIcon;                // tree icon number of the profile page (1: unknown game)
    const char* icon;               // window icon key of the image lists
    const char* dialogStem;         // frmDialog<stem>, frmDialog<stem>Gametype, frmDialog<stem>Maps
    const ExtraDialog* extraDialog; // a further dialog of the game, or nullptr
    bool ownRconForm;               // FF FF FF FF 00 <password> <command> instead of "rcon "
    bool knownByProfile;            // recognised from the profile's Game ("sv_ranked" instead of "gamename")
    bool overviewByRcon;            // the overview asks "serverinfo" over rcon instead of "getstatus"
    AntiCheat antiCheat;
    bool valveAntiCheat;           // the connect balloon names Valve Anti-Cheat instead of PunkBuster
    bool chatTab;                  // the window's "Ingame Chat" tab stays
    bool pbHistoryTabs;            // the "Punkbuster" and "Ingame Chat" history tabs and "System Info" stay
    bool teamStatus;               // the game has a teamstatus command
    bool chatOnConnect;            // the chat monitor is checked when the connect completes
    bool olderChatLines = false;   // chat lines in the older form: "(DEAD)" markers, the name in field 1 or 3
    bool chatClanTag = false;      // a chat or join name's leading "[clan tag]" is not part of the name
    bool statusListPolls;          // its "status" reply ends at its closing empty line, else at a quiet gap
    const char* statusSeparator;   // the dashes above the rows of its stock "status" table (one id column)
    const char* trayEntry;         // the game's entry of the tray menu (a sub-menu of its dialogs)
    const char* trayCaption;       // ... and its caption
    DialogPictures ribbonPictures; // the ribbon's dialog buttons while its server is in front
    // The game knows "fast_restart" (the map commands' Fast Restart).
    bool fastRestart;
    const char* overviewName;           // how the overview names the game when it differs from gamename
    const char* mapPictureFolder;       // under MapsCustom; empty: no custom pictures; nullptr: no pictures
    const char* mapPictureSuffix;       // stock picture key: map name and this suffix
    const char* passwordVariable;       // the rcon password variable a refused console command names
    const char* listPasswordVariable;   // ... and a refused player-list command
    const char* kickByName = "kick";    // the command word of a kick by player name
    const Preferences::Key* joinFolder; // the [Directory] key of its client's folder; nullptr: not joined
    bool warCenter;                     // War Center (ribbon and tray) opens for its servers
    bool ftpTools;                      // the FTP settings apply to its servers
    const char* listCommand;            // the variable listing: "cvardump", "cvarlist" or "dvarlist"
    bool voteTypeSwitches; // the General dialog offers the per-type vote switches and match time-outs
    bool rankedServers;    // its servers can be ranked (the General dialog's reduced layout)
    // The ribbon's map and gametype combos offer these, in this order; the
    // items go to the server unchanged. Empty: the game has no such list.
    std::span<const char* const> ribbonMaps = {};
    std::span<const char* const> ribbonGametypes = {};
    HotKeyCommands hotKeyCommands = HotKeyCommands::SetNames;
    // The war setups' FG42 and Panzerfaust switches apply to it.
    bool fg42AndPanzerfaust = false;
    // The chat tab's settings are those of the game log (frmSettingsLog)
    // instead of the chat monitor's (frmSettingsIngameChat).
    bool gameLogSettings = false;
    // How the server's engine paces rcon datagrams.
    RconPacing rconPacing = kBuckets;
    // The layouts of "status" its modified servers print besides the stock one.
    std::span<const StatusLayout> moreStatusLayouts = {};
    // How its server splits the map rotation into words.
    RotationWords rotationWords = RotationWords::UpToBlank;
    // The game client a join starts (the games with a joinFolder); nullptr
    // for the others. The two older games spell the rcon option without an
    // underscore and have their own lag meter variable.
    const char* clientExecutable = nullptr; // "iw3mp.exe", in the joinFolder
    const char* lagMeterOption = nullptr;   // "+cg_drawlagometer"
    const char* rconOption = nullptr;       // "+rcon_password"
    const char* registryKey = nullptr;      // its install entry under HKEY_LOCAL_MACHINE
    // The game folders dialog: the file dialog's name of the client
    // ("<name> executable (<exe>)") and the end of its controls' names
    // (txtCoD<suffix>, cmdSet<...>Dir).
    const char* clientFilterName = nullptr;
    const char* folderControlSuffix = nullptr;
    // The game is an expansion installed into this game's folder: its
    // install entry names that game's folder too.
    const char* expansionOf = nullptr;
};

// The stock layout of a game's "status" table.
inline StatusLayout StockStatusLayout(const Game& game) {
    return {.header = kStatusHeader, .separator = game.statusSeparator, .idColumns = 1};
}

// The seven games in their order.
std::span<const Game> All();
// The not-connected row.
const Game& NotConnected();
// The row of a game code; kNotConnected and unknown codes give the not-connected row.
const Game& ByCode(const QString& code);
// The game a "gamename" answer names (exact, with case); the not-connected
// row for any other answer.
const Game& ByGameName(const QString& gamename);
// The game whose gamename is the given one, or nullptr.
const Game* FindGameName(const QString& gamename);

// The dialogs of a game, as the connect closes them.
QStringList Dialogs(const Game& game);

// A dialog of a game as the console, the tray and the ribbon offer it.
struct OfferedDialog {
    QString form;        // "frmDialogCoD4Maps"
    QString openKey;     // the console's "/open form <openKey>": "cod4 maps"
    QString trayEntry;   // the entry of the game's tray sub-menu: "mnuTrayCoD4Maps"
    QString trayCaption; // its caption: "Maps"
};
// Its settings, maps and gametype dialogs, then its extra dialog; none for
// the not-connected row.
QList<OfferedDialog> Offered(const Game& game);

} // namespace Games
