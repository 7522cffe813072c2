#pragma once
// The open server windows, as the rest of the program reaches them: the one
// in front, every open one, or one by its profile. Each is handed out as a
// ServerWindow: the window's connection (ask the server through
// ServerConnection::Ask or SendCommand) and its context (what it knows and
// what only it does, see WindowContext). A window that closes ends the
// questions on their way while it is whole, then leaves the registry before
// any part of it is taken down: a handle held across a wait then says it is
// gone and hands out nothing.
//
// The registry keeps what each window hands it as it opens; it does not know
// the window's type. The main window installs the host: what makes a new
// server window and what puts one on screen.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;
class ServerConnection;
class WindowContext;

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

// What a server window hands the registry as it opens: itself as a widget,
// its connection and its context.
struct ServerWindowParts {
    QWidget* widget = nullptr;
    ServerConnection* connection = nullptr;
    WindowContext* context = nullptr;
};

// Who makes new server windows and puts them on screen (the main window).
struct ServerWindowHost {
    // A new server window, registered as it was made, not yet on screen.
    std::function<QWidget*()> make;
    // Puts a window the registry holds on screen.
    std::function<void(const ServerWindow&)> show;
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
    // The open window of this connection, context or widget, else an empty
    // handle.
    static ServerWindow Of(const ServerConnection* connection);
    static ServerWindow Of(const WindowContext* context);
    static ServerWindow OfWidget(const QWidget* widget);

    // ---- Opening windows --------------------------------------------------
    // Whether a host (the main window) makes new windows and puts them on
    // screen.
    static bool HasHost();
    // A new server window, not yet on screen; an empty handle without a host.
    static ServerWindow Make();
    // Puts a new window on screen through the host; false without a host.
    static bool Show(const ServerWindow& window);
    // Whether a server window, in the order they were made, or else another
    // window of the program, with exactly this caption is loaded and
    // visible: the first with this caption decides.
    static bool IsLoadedAndVisible(const QString& caption);

    // ---- The main window's side -------------------------------------------
    // Installs the host (an empty one when the main window goes).
    static void SetHost(ServerWindowHost host);
    // The window the main window brought to the front (an empty handle:
    // none was).
    static void SetActive(const ServerWindow& window);

    // ---- The server window's own side -------------------------------------
    // A window registers as it is made and leaves as it goes.
    static void Add(const ServerWindowParts& parts);
    static void Remove(const QWidget* widget);
};

Q_DECLARE_METATYPE(ServerWindow)
