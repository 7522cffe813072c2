#pragma once
// A command the players hear of before it goes (a kick, a ban, a map or a
// setting changed by the admin): the Admin Control filter judges it before
// anything is said; unless it goes quietly, the announcement is said in
// game; after the delay the command follows, as the console sends it, in
// the conversation the admin asked in. An action that looks at the server
// before the command (the kick) puts its own steps between the wait and
// the send.
#include "server/connection/RconAction.h"

class AnnouncedCommand : public RconAction {
    Q_OBJECT
public:
    struct Setup {
        QString command;
        QString say = {}; // the announcement's command; empty: nothing is said
        double delay = 0; // seconds from the announcement to the command
        RconLane lane = RconLane::Admin;
        // The Admin Control filter judges the command as this sender's.
        AdminControl::Sender judgedAs = AdminControl::Sender::Command;
    };

    AnnouncedCommand(ServerConnection& connection, QObject* owner, Setup setup);

protected:
    void judge();
    void announce();
    void wait();
    void send();

    const Setup& setup() const { return setup_; }

private:
    Setup setup_;
};
