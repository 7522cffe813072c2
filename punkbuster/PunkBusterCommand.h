#pragma once
// A command and what follows it, in this order: the values are checked,
// the admin is asked (when there is a question), the command goes, and
// after the delay the command that follows; then the box that says what
// happens now.
#include "punkbuster/PunkBusterAction.h"

#include <QString>
#include <QStringList>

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
