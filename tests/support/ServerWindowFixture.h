#pragma once
// A main window with one server window aimed at a fake game server, in a
// program folder of its own.
#include "FakeGameServer.h"
#include "TestHome.h"

#include <QString>
#include <memory>

class frmMain;
class frmMainSub;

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
    // Writes a key of the global Preferences.ini.
    void setPreference(const QString& section, const QString& key, const QString& value);

    // The connect, one tick at a time: each tick runs as soon as the server
    // has answered what the tick before sent, so the course is the real one
    // without waiting 500 ms a tick. startConnect() calls ConnectServer;
    // tick() runs one tick and says whether the connect still runs;
    // runConnect() does both until the end and says whether it ended.
    void startConnect();
    bool tick();
    bool runConnect(int maxTicks = 60);

    // Runs the program until everything sent to the server has been read
    // by it and every reply it wrote has reached one of the window's
    // sockets: a few turns of the event loop on loopback. False (with a
    // warning) when that has not happened within timeoutMs.
    bool settle(int timeoutMs = 5000);
    // Stepped time for the program's pacing waits (modDoEvent::WaitSeconds)
    // until the fixture goes: a wait settles, moves the server's stepped
    // clock on by its length (the server holds its delayed replies for that
    // clock) and settles again, instead of waiting it out. For the tests
    // whose behaviour is what the server answered, not when.
    void stepWaits();

    TestHome home;
    FakeGameServer server;
    std::unique_ptr<frmMain> main;
    frmMainSub* window = nullptr;
    QString game;

private:
    class SteppedClock;
    std::unique_ptr<SteppedClock> clock_;
    int arrivals_ = 0; // datagrams the window's sockets received
};
