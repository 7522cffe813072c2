#pragma once
// The automatic screenshots switched on or off, then the question of their
// state: the question leaves after the switch, as the server's queue lets
// it, and only its reply says the state (the owner reads it).
#include "server/connection/jobs/RconAction.h"

class AutoScreenshots;

class AutoScreenshotsSwitch : public RconAction {
public:
    AutoScreenshotsSwitch(ServerConnection& connection, AutoScreenshots& owner, bool on);

private:
    QString command() const;
    void send();
    void ask();
    void read();

    AutoScreenshots& owner_;
    bool on_;
};
