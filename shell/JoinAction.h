#pragma once
// The join of a window as one action: the private-slot password (when the
// settings ask for it), the start of the client, then, only when it
// started, the announcement and the tray. It is the window's: it ends with
// the window and with the conversation of the click (a disconnect, another
// connect, the close), and then starts nothing.
#include "server/connection/jobs/RconAction.h"
#include "shell/GameLaunch.h"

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

} // namespace GameLaunch
