#include "server/messaging/ConfigExecuter.h"

#include "server/connection/ReplyChannel.h"
#include "server/connection/ServerConnection.h"
#include "server/messaging/ConfigListing.h"

#include <QPointer>

ConfigExecuter::ConfigExecuter(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    tmrExecuterSet.setInterval(1000);
    connect(&tmrExecuterSet, &QTimer::timeout, this, &ConfigExecuter::tmrExecuterSet_Timer);
}

void ConfigExecuter::RetrieveConfigs() {
    tmrExecuterSet.stop();
    qDeleteAll(tmrExecuterSet.findChildren<ReplyChannel*>(Qt::FindDirectChildrenOnly));
    // The listing's channel stays under its timer until the timer reads it.
    auto* channel = new ReplyChannel(connection_, QStringLiteral("config listing"), &tmrExecuterSet);
    QPointer<QTimer> timer(&tmrExecuterSet);
    const ServerConnection::Sent sent = channel->Send(QStringLiteral("dir / cfg"), [timer](bool) {
        if (timer) timer->start();
    });
    // Nothing went out: the list is read (empty) a second from now all the same.
    if (sent != ServerConnection::Sent::Yes) tmrExecuterSet.start();
}

void ConfigExecuter::tmrExecuterSet_Timer() {
    tmrExecuterSet.stop();
    // Whatever arrived in the second counts; the channel goes with the
    // reading, so later replies stay out.
    txtExecuterConfigs.clear();
    for (ReplyChannel* channel : tmrExecuterSet.findChildren<ReplyChannel*>(Qt::FindDirectChildrenOnly)) {
        txtExecuterConfigs = channel->Buffer();
        delete channel;
    }
    emit configListFilled(ConfigListing::Entries(txtExecuterConfigs));
}
