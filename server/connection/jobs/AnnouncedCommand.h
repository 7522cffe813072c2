#pragma once
// A command the players hear of before it goes (a kick, a ban, a map or a
// setting changed by the admin): the Admin Control filter judges it before
// anything is said; unless it goes quietly, the announcement is said in
// game; after the delay the command follows, as the console sends it, in
// the conversation the admin asked in. An action that looks at the server
// before the command (the kick) puts its own steps between the wait and
// the send.
#include "server/connection/jobs/RconAction.h"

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

    // A change the admin makes from a menu or a dialog (a map, a gametype, a
    // restart): said in game as the function done by the admin, two seconds
    // before it goes, unless the settings keep changes quiet; the filter
    // judges it as a function.
    static Setup Change(const QString& command, const QString& functionText, const QString& admin);

protected:
    void judge();
    void announce();
    void wait();
    void send();

    const Setup& setup() const { return setup_; }
    // The next command of an action of several announced commands: the
    // steps above work on it from now on.
    void SetSetup(Setup setup) { setup_ = std::move(setup); }
    // The command as send() asks it.
    RconRequest commandRequest() const;

private:
    Setup setup_;
};
