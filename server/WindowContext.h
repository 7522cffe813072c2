#pragma once
// What the pages, features, dialogs and other windows know of a server
// window besides its connection: read each time, as it changes (the profile,
// the name the announcements carry, the window's texts, the map, the
// anti-cheat and ranked state, the Admin Control rights, the window's
// features). What only the window itself does (connect, disconnect, join,
// its layout, the say box's menu) is asked through Run; the rest is asked of
// the part that does it, which Features() hands out. The window gives it; other
// windows get it from the registry of open windows (server/ServerWindows.h).
#include "server/connection/ServerState.h"

#include <QString>

#include <functional>
#include <optional>

class AutoScreenshots;
class ConfigExecuter;
class ConsolePage;
class HistoryTab;
class IngameChatTab;
class NextMapNoticeSender;
class PlayerModeration;
class PlayerlistPage;
class QMenu;
class QPlainTextEdit;

// The Admin Control rights: all granted for an ordinary profile; an Admin
// Control file grants those it flags.
struct AdminRights {
    bool ckAC_IC = true, ckAC_IC_Welcome = true, ckAC_IC_BW_Warn = true, ckAC_IC_BW_Kick = true,
         ckAC_IC_BW_Ban = true, ckAC_IC_AD_Warn = true, ckAC_IC_AD_Kick = true, ckAC_IC_AD_Ban = true,
         ckAC_IC_CallAdmin = true, ckAC_NextMapNotify = true;
};

// The window's features that other windows drive (they live as long as the
// window).
struct WindowFeatures {
    PlayerModeration* moderation = nullptr;
    NextMapNoticeSender* nextMapNotice = nullptr;
    ConfigExecuter* configExecuter = nullptr;
    AutoScreenshots* autoScreenshots = nullptr;
    ConsolePage* console = nullptr;
    // The chat monitor and its settings.
    IngameChatTab* chat = nullptr;
    // The kick, PunkBuster and chat histories (reloaded from the profile's
    // database).
    HistoryTab* history = nullptr;
    // The player lists (a fresh PunkBuster list).
    PlayerlistPage* playerlist = nullptr;
    // The console's and the chat's text boxes (the ribbon's copy, clear,
    // font and colour tools work on them).
    QPlainTextEdit* txtConsole = nullptr;
    QPlainTextEdit* txtIngameChat = nullptr;
    // The say box's player menu (CommunicationMenu rebuilds it).
    QMenu* mnuCommunicationOptions = nullptr;
};

// What only the window does, asked of it by other windows.
enum class WindowOperation {
    Connect,           // start the connect
    Disconnect,        // end the connection
    Join,              // start the game client on this server
    ApplyLayout,       // the window's layout rules once more
    CommunicationMenu, // rebuild the say box's player menu from a fresh "status"
};

class WindowContext {
public:
    virtual ~WindowContext() = default;
    // The profile name ("<file> (LIMITED CONTROL)" for Admin Control; empty
    // while the window has no profile).
    virtual QString ProfileName() const = 0;
    // The profile folder (empty while the window has no profile).
    virtual QString ProfileFolder() const = 0;
    // The administrator's name that announcements carry.
    virtual QString AdminName() const = 0;
    // The ordinary profile's administrator name (txtServerNAME), which the
    // in-game window's messages carry.
    virtual QString ProfileAdminName() const = 0;
    // A text of the window's vocabulary.
    virtual QString WindowText(const QString& key) const = 0;
    // The current map and its gametype; nothing until the server named a map.
    virtual std::optional<MapStatus> CurrentMapStatus() const = 0;
    // The anti-cheat as the connect found it.
    virtual AntiCheatState AntiCheat() const = 0;
    // Whether the server is ranked, as the connect found it.
    virtual RankedState Ranked() const = 0;
    // The Admin Control rights.
    virtual const AdminRights& Rights() const = 0;
    // Whether the window may send the next-map notice (an Admin Control
    // file may withhold it).
    bool NextMapNoticeAllowed() const { return Rights().ckAC_NextMapNotify; }
    // The window's features.
    virtual WindowFeatures Features() const = 0;
    // Asks the window to do what only it does.
    virtual void Run(WindowOperation operation) = 0;
    // The same, and done once it has ended: the say box's menu once it is
    // rebuilt from the fresh status (or the status did not come), the rest
    // at once. done is told while the window is still whole, also when it
    // closes meanwhile.
    virtual void Run(WindowOperation operation, std::function<void()> done) = 0;
};
