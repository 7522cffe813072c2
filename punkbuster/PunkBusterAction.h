#pragma once
// What every action of the PunkBuster dialogs begins with, each on the
// server window its dialog was opened for and ended with that dialog.
//
// Values from a player list go into a command only when each fits there:
// otherwise the admin is told why and nothing goes (Declined).
#include "platform/Prompt.h"
#include "server/connection/jobs/RconAction.h"

#include <QStringList>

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
    // A box of the program's own title.
    static Prompt::Request Box(const QString& text, Prompt::Icon icon,
                               Prompt::Buttons buttons = Prompt::Buttons::Ok);

private:
    QStringList values_;
    bool fit_ = true;
};
