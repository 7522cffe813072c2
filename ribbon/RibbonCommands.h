#pragma once
// The ribbon's command table: one row per control id that the ribbon, the
// quick-access bar, the Tools popup and the backstage execute, with the
// action it runs. The main window's execute frame finds the row, runs it and
// then its own common end.
#include "server/ServerWindows.h"

#include <QString>
#include <QStringList>

#include <span>

class QWidget;
class RibbonBar;
class RibbonControl;
class ServerConnection;
class WindowContext;
namespace Preferences {
struct Key;
}

// What the main window lends the commands.
class RibbonHost {
public:
    // The window that owns what a command opens.
    virtual QWidget* RibbonOwner() = 0;
    virtual void ExitVantor() = 0;
    // The Shortkeys items: the keys checked and the hot keys on, or neither.
    virtual void SwitchShortkeys(bool on) = 0;
    // Opens the link of the sponsor entry with this id.
    virtual bool OpenSponsorLink(int id) = 0;
    // The main window kept above the other windows, or no longer.
    virtual void SetMainOnTop(bool on) = 0;
    // Starts a Windows program through the launcher of the settings; a
    // launcher that cannot be started at all is reported.
    virtual bool StartWindowsProgram(const QString& program, const QStringList& args,
                                     const QString& folder) = 0;
    // Starts the game client kept in this [Directory] folder key by itself,
    // joining no server.
    virtual bool StartGameClient(const Preferences::Key& folder) = 0;
    // A short notice in the status bar that goes by itself.
    virtual void ShowNotice(const QString& text) = 0;

protected:
    ~RibbonHost() = default;
};

// One call of the frame, as a row sees it.
struct RibbonCommand {
    RibbonControl* control = nullptr;
    RibbonHost* host = nullptr;
    // The active server window; empty while none is open, and then every
    // step on it is skipped.
    ServerWindow active;
    WindowContext* window() const { return active.Context(); }
    ServerConnection* connection() const { return active.Connection(); }
    // The folder of the active window's profile, chosen by its Admin Control
    // flag: <program>/Profiles/<name> or <program>/ProfilesAC/<name>; its
    // Preferences.ini is the profile's settings file. Empty with no window.
    QString profileFolder;
};

// How a row ends the call: with the frame's common end, or before it.
enum class RibbonEnd { Common, Early };

struct RibbonCommandRow {
    int id = 0;
    // nullptr: the id is the ribbon's, but its action is not there yet and
    // the row does nothing.
    RibbonEnd (*action)(const RibbonCommand& command) = nullptr;
};

// Every row, one per id.
std::span<const RibbonCommandRow> RibbonCommands();

// No control carries this id; the frame passes over it.
inline constexpr int kRibbonPassOverId = 9604;

// Steps of the frame before its common end: the active window and its
// profile folder, the id, 9604 passed over, the row of the id run, or
// "Feature not available" for an id no row has. Says whether the common end
// follows.
RibbonEnd RunRibbonCommand(RibbonControl* control, RibbonHost& host, std::span<const RibbonCommandRow> rows);

// After a window's config listing came in: the config list (control 2041)
// shows the files the active window's server listed (ShowConfigList), a new
// listing with no entry chosen and the prompt shown. The entries are those
// of the window that retrieved them, which need not be the active one.
void FillConfigList(RibbonBar* bar, const QStringList& entries);
