#include "server/players/AutoScreenshots.h"

#include "server/connection/RconProtocol.h"
#include "server/connection/ReplyChannel.h"
#include "server/connection/ServerConnection.h"

#include <QPointer>

AutoScreenshots::AutoScreenshots(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    tmrPB_AutoSS.setInterval(500);
    connect(&tmrPB_AutoSS, &QTimer::timeout, this, &AutoScreenshots::tmrPB_AutoSS_Timer);
}

void AutoScreenshots::SwitchAutoScreenshots(bool on) {
    // As a console command: a refusal shows its permission box.
    if (connection_->Send(ServerConnection::Sender::Command,
                          on ? QStringLiteral("PB_SV_AutoSs 1") : QStringLiteral("PB_SV_AutoSs 0")) !=
        ServerConnection::Sent::Yes)
        return;
    if (!autoScreenshotsChannel)
        autoScreenshotsChannel = new ReplyChannel(connection_, QStringLiteral("autoss"), this);
    autoScreenshotsChannel->Clear();
    tmrPB_AutoSS.stop();
    QPointer<AutoScreenshots> self(this);
    autoScreenshotsChannel->Send(QStringLiteral("PB_SV_AutoSs"), [self](bool left) {
        if (left && self) self->tmrPB_AutoSS.start();
    });
}

void AutoScreenshots::tmrPB_AutoSS_Timer() {
    tmrPB_AutoSS.stop();
    // Only an answer says what the state is; without one the button keeps
    // what it showed.
    const QString reply = autoScreenshotsChannel ? autoScreenshotsChannel->Buffer() : QString();
    if (const auto on = Rcon::AutoScreenshotsState(reply); on && *on != bPB_AutoSS) {
        bPB_AutoSS = *on;
        emit changed();
    }
}
