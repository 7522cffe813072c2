#pragma once
// The automatic screenshots switched on or off, then the question of their
// state: the question leaves after the switch, as the server's queue lets
// it, and only its reply says the state (read hears the reply's text).
#include "server/connection/jobs/RconAction.h"

#include <functional>

class AutoScreenshotsSwitch : public RconAction {
public:
    AutoScreenshotsSwitch(ServerConnection& connection, QObject& owner, bool on,
                          std::function<void(const QString& reply)> read);

private:
    QString command() const;
    void send();
    void ask();
    void read();

    std::function<void(const QString&)> read_;
    bool on_;
};
