#pragma once
// One call of the ribbon's command frame as an action sees it: the control,
// what the main window lends, the active server window and its profile
// folder, and how the action ends the call.
#include "server/ServerWindows.h"

#include <QString>
#include <QStringList>

class QWidget;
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
