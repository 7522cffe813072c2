#pragma once
// What the pages, features, dialogs and other windows know of a server
// window besides its connection (which holds everything known of the
// server): the profile's folder, the window's texts and the window's
// features. What only the window itself does (connect, disconnect, join,
// its layout, the say box's menu) is asked through Run; the rest is asked of
// the part that does it, which Features() hands out. The window gives it; other
// windows get it from the registry of open windows (server/ServerWindows.h).
#include <QString>

#include <functional>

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
    // The profile folder (empty while the window has no profile).
    virtual QString ProfileFolder() const = 0;
    // A text of the window's vocabulary.
    virtual QString WindowText(const QString& key) const = 0;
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
