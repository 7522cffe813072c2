#pragma once
// What the ribbon's controls show: a rule per control id that sets the
// control's enabled, ticked and visible state, caption, picture, text,
// colour or progress from the active server window, the settings files and
// the main window's own values. Rules only read; nothing is sent or written.
#include <QList>
#include <QString>

#include <utility>

#include <optional>

class RibbonControl;
class ServerWindow;

namespace Preferences {
struct Key;
}

// The game folders as the main window last read them ([Directory] keys).
struct RibbonGameFolders {
    QString JoinGame, JoinGameUO, JoinGame2, JoinGame4, JoinGame5;
    // The copy of one of the five keys; empty for any other key.
    QString Of(const Preferences::Key* key) const;
};

// The main window's values the rules read.
struct RibbonMainValues {
    RibbonGameFolders folders;
    bool mainOnTop = false;
};

// What a rule asks of the main window besides the control.
struct RibbonStateEffects {
    std::optional<bool> showTabs; // the tabs of the server windows shown or hidden
    // Tray menu entries to enable (true) or disable, by name.
    QList<std::pair<QString, bool>> trayEntries;
};

// Applies the rule of the control's id; an id without a rule changes
// nothing. active is empty while no server window is open.
RibbonStateEffects UpdateRibbonState(RibbonControl& control, const ServerWindow& active,
                                     const RibbonMainValues& main);

// War Center, on the ribbon (4033) and in the tray, is open for a connected
// server that is not ranked, of a game made for it (warCenter). Elsewhere
// its tooltip says where it works.
inline constexpr const char* kWarCenterElsewhere =
    "War Center: for a connected Call of Duty, United Offensive or Call of Duty 2 server.";

// The tray entries that follow a server window (empty: none is open): its
// game's sub-menu (every game's while it is not connected), and the entries
// that give a command of the ribbon (PunkBuster, War Center, the map
// commands), each open exactly when the ribbon's control of that command is.
QList<std::pair<QString, bool>> TrayEntriesOf(const ServerWindow& window);

// The config list (2041) shows the config files that the active window's
// last retrieval listed (none while no window is open). It is filled afresh,
// no entry chosen and the prompt shown, when the active window changes or
// its retrieval brings a new listing; otherwise the admin's choice stays.
void ShowConfigList(RibbonControl& combo, const ServerWindow& active);

// A settings text as a tick: a number other than 0 or "True" ticks, 0 or
// "False" clears, anything else (an empty text too) leaves the tick.
std::optional<bool> TickFromText(const QString& text);

// The "Load on startup" item for a profile (the window's caption; empty
// while no window is open): whether Global.mdb lists it. A missing Global.mdb
// is made from its template first.
inline constexpr const char* kAddToLoadOnStartup = "Add profile to Load on Startup";
inline constexpr const char* kRemoveFromLoadOnStartup = "Remove profile from Load on Startup";
struct LoadOnStartupItem {
    QString caption;
    bool enabled = false;
};
LoadOnStartupItem LookUpLoadOnStartup(const QString& profile);

// The colour number a private-message colour item (8032 to 8041) stores,
// as text; empty for any other id.
QString PrivateMessageColourValue(int itemId);
