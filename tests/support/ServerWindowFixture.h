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
    // Writes a key of the global Preferences.ini.
    void setPreference(const QString& section, const QString& key, const QString& value);

    TestHome home;
    FakeGameServer server;
    std::unique_ptr<frmMain> main;
    frmMainSub* window = nullptr;
    QString game;
};
