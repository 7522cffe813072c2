#pragma once
// The join of a window as one action: the private-slot password (when the
// settings ask for it), the start of the client, then, only when it
// started, the announcement and the tray. It is the window's: it ends with
// the window and with the conversation of the click (a disconnect, another
// connect, the close), and then starts nothing.
#include "server/connection/jobs/RconAction.h"
#include "shell/GameLaunch.h"

#include <QPointer>
#include <QString>

class frmMainSub;

namespace GameLaunch {

class JoinAction : public RconAction {
public:
    JoinAction(frmMainSub& window, const Client& client, JoinInput input, bool askPrivate);

private:
    void askPassword();
    void start();
    void announce();
    void toTray();

    frmMainSub& window_; // its owner: no step runs once it has gone
    const Client& client_;
    JoinInput input_;
    bool askPrivate_;
    QString name_;
};

// The join of a server window, in this order: the private-slot password
// (when asked for), the start of its client, then, only when the client
// started, the announcement and the tray, as the settings say. Any reason
// the client did not start goes to the message bar. The client starts once
// the server has answered the password question (it may return before);
// a window that closes or leaves its server meanwhile starts none, nor does
// a window whose Admin Control file refuses the question (its box says so).
void JoinServer(QPointer<frmMainSub> window);

} // namespace GameLaunch
