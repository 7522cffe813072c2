#pragma once
// The open server windows, as the rest of the program reaches them: the one
// in front, every open one, or one by its profile. Each is handed out as a
// ServerWindow: the window's connection (ask the server through
// ServerConnection::Ask or SendCommand) and its context (what it knows and
// what only it does, see WindowContext). A window that closes ends the
// questions on their way while it is whole, then leaves the registry before
// any part of it is taken down: a handle held across a wait then says it is
// gone and hands out nothing.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

class ProfileWindow;
class QWidget;
class ServerConnection;
class WindowContext;
class frmMainSub;

class ServerWindow {
public:
    ServerWindow() = default;

    // Whether the window is still open (false for an empty handle).
    bool IsOpen() const;
    explicit operator bool() const { return IsOpen(); }
    // The window's connection and context; nullptr once it is gone.
    ServerConnection* Connection() const;
    WindowContext* Context() const;
    // The window as a widget (a dialog's parent, a caption); nullptr once gone.
    QWidget* Widget() const;

    friend bool operator==(const ServerWindow& a, const ServerWindow& b) { return a.id_ == b.id_; }

private:
    friend class ServerWindows;
    explicit ServerWindow(quint64 id) : id_(id) {}
    quint64 id_ = 0;
};

class ServerWindows {
public:
    // The window in front: the one the main window last activated, else the
    // only open one, else an empty handle (callers then do nothing).
    static ServerWindow Active();
    // Every open window, in the order they were made.
    static QList<ServerWindow> All();
    // The open window of this profile name (case-insensitive), else an
    // empty handle.
    static ServerWindow Named(const QString& profileName);
    // The open window of this connection or context, else an empty handle.
    static ServerWindow Of(const ServerConnection* connection);
    static ServerWindow Of(const WindowContext* context);

    // ---- Opening windows --------------------------------------------------
    // Whether a host (the main window) puts new windows on screen.
    static bool HasHost();
    // A new server window, not yet on screen.
    static ServerWindow Make();
    // Puts a new window on screen through the host; false without a host.
    static bool Show(const ServerWindow& window);
    // What a profile fills in the window; nullptr once it is gone.
    static ProfileWindow* Profile(const ServerWindow& window);
    // Whether a server window, or else another window of the program, with
    // exactly this caption is loaded and visible.
    static bool IsLoadedAndVisible(const QString& caption);

    // ---- The server window's own side -------------------------------------
    static void Add(frmMainSub* window);
    static void Remove(frmMainSub* window);
    static void SetActive(frmMainSub* window);
    // The window behind a handle (the hub's and the main window's).
    static frmMainSub* Window(const ServerWindow& handle);
    static ServerWindow Of(const frmMainSub* window);
};

Q_DECLARE_METATYPE(ServerWindow)
