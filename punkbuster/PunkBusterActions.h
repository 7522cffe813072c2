#pragma once
// The actions of the PunkBuster dialogs, each on the server window its
// dialog was opened for and ended with that dialog: a command to PunkBuster
// with what follows it (the ban file written a second after an unban,
// PunkBuster's restart a second after power points), the kick, ban or
// GUID ban of one player with the fresh PunkBuster list after it, and
// questions read a while after they left.
//
// Values from a player list go into a command only when each fits there:
// otherwise the admin is told why and nothing goes (Declined).
#include "server/ServerWindows.h"
#include "server/connection/jobs/RconAction.h"
#include "server/players/KickHistory.h"

#include <QStringList>

#include <functional>
#include <optional>

class PunkBusterAction : public RconAction {
    Q_OBJECT
protected:
    // Works on the window's server; nothing starts without the window.
    PunkBusterAction(ServerConnection& connection, QObject* owner, QStringList values);

    // The first two steps of every such action: the values from the list
    // are looked at, and a warning ends it when one does not fit.
    void checkValues();
    void declineUnfit();
    // The command in the console's form (its header, its reply, a
    // silence), named in the console when it does not go.
    void sendCommand(const QString& command);

private:
    QStringList values_;
    bool fit_ = true;
};

// A command and what follows it, in this order: the values are checked,
// the admin is asked (when there is a question), the command goes, and
// after the delay the command that follows; then the box that says what
// happens now.
class PunkBusterCommand : public PunkBusterAction {
    Q_OBJECT
public:
    struct Setup {
        QString command;         // empty: none, only the delay (a list read again after it)
        QStringList values = {}; // from the player list, checked before anything goes
        QString question = {};   // asked first (Yes sends, anything else declines); empty: none
        double delay = 0;        // seconds from the command's end to the one that follows
        QString then = {};       // the command that follows; empty: none
        QString told = {};       // the box after everything went; empty: none
    };

    // On the connection's server, for the owner (the dialog).
    PunkBusterCommand(ServerConnection& connection, QObject* owner, Setup setup);

private:
    void confirm();
    void declineUnconfirmed();
    void send();
    void wait();
    void follow();
    void tell();

    Setup setup_;
};

// The kick, ban or GUID ban of the PunkBuster kick dialog: the values are
// checked, the command goes (when there is one), its history row is written
// once it went, and the PunkBuster list is read anew into the window's list.
class PunkBusterKick : public PunkBusterAction {
    Q_OBJECT
public:
    struct Setup {
        std::optional<QString> command;                // nothing: only the list is read
        QStringList values = {};                       // slot, name, GUID and address from the list
        std::optional<KickHistory::PunkbusterRow> row; // written once the command went
    };

    PunkBusterKick(const ServerWindow& window, QObject* owner, Setup setup);

private:
    void send();
    void record();
    void refresh();
    void show();

    ServerWindow window_;
    Setup setup_;
};

// Questions read a while after each left, one after the other (two: the
// automatic screenshot interval's bounds; one: a screenshot's request):
// each reply is handed on as its read comes, and the action goes on to the
// next question. A question that did not go ends it.
class PunkBusterReading : public RconAction {
    Q_OBJECT
public:
    struct Setup {
        QStringList questions;
        double readAfter = 0; // seconds from a question's leaving to its read
        // A question only reads (asked again when the server stays silent),
        // on a reply channel of its own; otherwise it acts on the server
        // (a screenshot taken) and is named in the console when it does not go.
        bool query = true;
        std::function<void(int index, const RconReply& reply)> read;
    };

    PunkBusterReading(ServerConnection& connection, QObject* owner, Setup setup);

private:
    void ask();
    void settle();
    void hand();

    Setup setup_;
    int index_ = 0;
};
