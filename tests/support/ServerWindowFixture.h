#pragma once
// A main window with one server window aimed at a fake game server, in a
// program folder of its own; and the stepped runs of a server window that
// it and other tests share.
#include "FakeGameServer.h"
#include "TestHome.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/replies/ServerState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTimer;
class frmMain;
class frmMainSub;
class ServerConnection;
namespace AdminControl {
struct Decoded;
}

// The server window behind a handle of the registry, as the test holds it
// (nullptr once it is gone).
frmMainSub* HubOf(const ServerWindow& window);

// The timer whose ticks step a window's connect, found by its name: the
// stepped runs fire its ticks themselves.
QTimer& ConnectTimer(const ServerConnection* connection);

// A tab page of a server window, found by its type: the window keeps most
// of its pages to itself, a test reaches their controls through them.
template <typename Page> Page* PageOf(const QObject* window) {
    return window->findChild<Page*>();
}

// The say box's player menu as a test reads it: the items of one array by
// the object name of its element 0 (element i has i appended), in order.
QList<QAction*> PlayerMenuItems(const frmMainSub* window, const QString& first);
// Rebuilds the menu from a fresh "status", as a right-button press on the
// say box's "Add" does (the left button also pops the menu up).
void RebuildPlayerMenu(frmMainSub* window);

// The fields of a window that show its profile (the Connection groups) and
// the player lists' settings, found by their names, as the admin sees them.
struct WindowFields {
    QGroupBox *frameConnection = nullptr, *frameACConnection = nullptr;
    QLineEdit *txtServerIP = nullptr, *txtServerPORT = nullptr, *txtServerRCON = nullptr,
              *txtServerNAME = nullptr, *txtACServerIP = nullptr, *txtACServerPORT = nullptr,
              *txtACServerNAME = nullptr;
    QCheckBox *ckPlayerlistPRefresh = nullptr, *ckPlayerlistPBRefresh = nullptr;
    QLineEdit *txtPlayerlistPRefresh = nullptr, *txtPlayerlistPBRefresh = nullptr,
              *txtPlayerlistPDelay = nullptr;
};
WindowFields FieldsOf(const QWidget* window);

// A profile handed to a window's connection, as opening one does: its name;
// an ordinary profile of this game; an Admin Control file's connection and
// rights.
void UseProfileName(const frmMainSub* window, const QString& name);
void UseProfileGame(const frmMainSub* window, const QString& game);
void UseAdminControl(const frmMainSub* window, const AdminControl::Decoded& decoded);

// Fills a window's connection fields as the admin does: the fake server's
// address and port, this rcon password, the admin's name "Admin".
void AimAt(frmMainSub* window, const FakeGameServer& server,
           const QString& password = QStringLiteral("secret"));

// An Admin Control file as the program decodes it, aimed at the server: its
// rcon password, file id ("none": no switch on the server) and the lines
// after the id (command prefixes, flag lines).
AdminControl::Decoded AdminControlFile(const FakeGameServer& server, const QString& rcon,
                                       const QString& fileId, const QStringList& lines = {});

// A server window and the fake server it talks to, run step by step
// instead of by the clock: the program until the server has read what was
// sent and its replies are in, the connect one tick at a time, and stepped
// time for the program's pacing waits and a timer's ticks.
// ServerWindowFixture has one for its window; a test that builds a window
// of its own makes one for it.
class SteppedWindow {
public:
    SteppedWindow(frmMainSub* window, FakeGameServer& server);
    ~SteppedWindow();
    SteppedWindow(const SteppedWindow&) = delete;
    SteppedWindow& operator=(const SteppedWindow&) = delete;

    // The stepped runs of a window made last and still there (nullptr:
    // none), and the fake server they step it against.
    static SteppedWindow* Of(const frmMainSub* window);
    FakeGameServer& server() const { return server_; }

    // Runs the program until everything sent to the server has been read
    // by it and every reply it wrote has reached one of the window's
    // sockets: a few turns of the event loop on loopback. False (with a
    // warning) when that has not happened within timeoutMs.
    bool settle(int timeoutMs = 5000);
    // The same, while the server holds its replies, only up to the moment
    // endMs on its stepped clock (-1: however far it takes).
    bool settleUntil(qint64 endMs, int timeoutMs = 5000);

    // The connect, one tick at a time: each tick runs as soon as the server
    // has answered what the tick before sent, so the course is the real one
    // without waiting 500 ms a tick. startConnect() calls ConnectServer;
    // tick() runs one tick and says whether the connect still runs;
    // finishConnect() takes over the ticks of a connect under way and runs
    // them until the end, runConnect() starts one and does that; both say
    // whether it ended within maxTicks.
    void startConnect();
    bool tick();
    bool finishConnect(int maxTicks = 60);
    bool runConnect(int maxTicks = 60);

    // Stepped time for the test's waits (TestWait::WaitSeconds) and the
    // program's timed steps (modDoEvent::After) until this goes: a wait lets
    // its time pass on the server's stepped clock (advance()) instead of
    // waiting it out; the server holds its delayed replies for that clock. For the tests whose behaviour is
    // what the server answered, not when.
    void stepWaits();
    // Lets ms pass on the stepped clock: settles, moves the server's clock
    // on (its delayed replies then due leave) and settles again. An action
    // set by meanwhile() for a moment on the way runs at that moment.
    void advance(int ms);
    // Runs an action ms from now while the program waits: on a timer in
    // real time; once the waits are stepped, inside the stepped wait (or
    // timer step) that reaches that moment, where the timer would have
    // fired.
    void meanwhile(int ms, std::function<void()> action);
    // A run of one of the program's timers, stepped: up to maxTicks ticks,
    // each while running() holds, each once every reply to the one before
    // has come and the stepped clock has moved on by the timer's interval
    // (so a reply scripted late is as late in ticks as in real time). The
    // waits are stepped from then on. True once running() no longer holds.
    bool stepTimer(QTimer& timer, const std::function<bool()>& running, const std::function<void()>& tick,
                   int maxTicks = 1000);
    // The timer's tick now instead of when it comes, once everything sent
    // has been answered, if the timer still runs.
    void tickNow(QTimer& timer);
    // Moves the stepped clock to the next moment the program's queue or the
    // server has something to do, and lets it happen; false when there is none.
    bool stepToNextEvent();

private:
    class Clock;
    struct Scheduled {
        qint64 atMs = 0; // on the server's stepped clock
        std::function<void()> action;
    };
    QPointer<frmMainSub> window_;
    FakeGameServer& server_;
    // The datagrams the window's sockets took from the server, by local port.
    QHash<quint16, int> arrivals_;
    // The ports of the console's and the questions' sockets when the
    // connection was last told of a reply (0: aimed elsewhere).
    std::pair<quint16, quint16> readingPorts_;
    // Whether every reply the server wrote to a port the window holds has
    // been taken there.
    bool repliesArrived();
    QList<Scheduled> scheduled_;
    QObject context_; // the arrivals' connections and the real-time actions go with it
    std::unique_ptr<Clock> clock_;
};

// A timer's tick now, as the timer gives it: one that repeats runs on
// meanwhile, a single shot one has stopped.
void FireTimer(QTimer& timer);

class ServerWindowFixture {
public:
    explicit ServerWindowFixture(const QString& game = QStringLiteral("cod4"));
    ~ServerWindowFixture();

    // Opens the window's sockets on the server, as a successful connect
    // leaves them, with the window's game code set.
    void connectSockets();
    // Makes the window an Admin Control window aimed at the fake server, as a
    // decoded file would: its rcon password, file id ("none": no switch on
    // the server) and the lines after the id (command prefixes, flag lines).
    void asAdminControl(const QString& rcon, const QString& fileId, const QStringList& lines = {});
    // What a connect finds, for a test whose behaviour follows from it: a
    // connect of the window against its fake server (through the window's
    // stepped runs, SteppedWindow::Of), whose answers to the connect's
    // questions say so; what else the window knows of its server stays as
    // it was. The connect's own datagrams are forgotten by the server
    // afterwards. A state the window's game cannot have (a ranked server
    // without VAC, "not applicable" on a PunkBuster game) is not reached:
    // a warning says so.
    static void setAntiCheat(frmMainSub* window, AntiCheatState state);
    static void setRanked(frmMainSub* window, RankedState state);
    // The map, as the server's answer to the overview's "getstatus" names
    // it: the window asks its server once, through its stepped runs.
    static void setMap(frmMainSub* window, const std::optional<MapStatus>& status);
    // Writes a key of the global Preferences.ini.
    void setPreference(const QString& section, const QString& key, const QString& value);
    // Another server window in the main window, in front now, its fields
    // aimed at another fake server with this password; not connected.
    frmMainSub* addWindow(const FakeGameServer& other, const QString& password);

    // The window's stepped runs (SteppedWindow), until the fixture goes.
    void startConnect() { steps_->startConnect(); }
    bool tick() { return steps_->tick(); }
    bool runConnect(int maxTicks = 60) { return steps_->runConnect(maxTicks); }
    bool finishConnect(int maxTicks = 60) { return steps_->finishConnect(maxTicks); }
    bool settle(int timeoutMs = 5000) { return steps_->settle(timeoutMs); }
    void stepWaits() { steps_->stepWaits(); }
    void advance(int ms) { steps_->advance(ms); }
    void meanwhile(int ms, std::function<void()> action) { steps_->meanwhile(ms, std::move(action)); }
    bool stepTimer(QTimer& timer, const std::function<bool()>& running, const std::function<void()>& tick,
                   int maxTicks = 1000) {
        return steps_->stepTimer(timer, running, tick, maxTicks);
    }
    void tickNow(QTimer& timer) { steps_->tickNow(timer); }

    TestHome home;
    FakeGameServer server;
    std::unique_ptr<frmMain> main;
    frmMainSub* window = nullptr;
    QString game;

private:
    std::unique_ptr<SteppedWindow> steps_; // goes before the window it steps
};
