#include "punkbuster/GuidBanOnServer.h"

#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/BoundedText.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QTime>

GuidBanOnServer::GuidBanOnServer(ServerConnection& connection, QObject* owner,
                                 const MultiServerBan::Player& player, int waitMs)
    : RconAction(connection, owner), command_(MultiServerBan::Command(player)), waitMs_(waitMs) {
    // No window shows this connection: nothing is named in a console.
    SetQuiet(true);
    Steps<GuidBanOnServer>({&GuidBanOnServer::ban, &GuidBanOnServer::listen});
}

void GuidBanOnServer::ban() {
    RconRequest r = Request(command_);
    r.kind = QStringLiteral("ban");
    // Every datagram of the reply is read until one says how the ban went:
    // PunkBuster's events may fill the first ones.
    r.complete = [](QStringView reply) {
        return MultiServerBan::Classify(reply.toString()) != MultiServerBan::Answer::Other;
    };
    Ask(r);
}

// The reply as the server printed it (PunkBuster prints its answer whole, in
// one datagram). Without the answer in it, the server may still answer
// until the wait has passed: the queue has stopped waiting for it, but the
// connection's question socket, aimed at this server alone, still hears it.
void GuidBanOnServer::listen() {
    answer_ = MultiServerBan::Classify(Reply().datagrams.join(QString()));
    if (answer_ != MultiServerBan::Answer::Other) return Finish(Ending::Sent);
    const int left = waitMs_ - Reply().leftAt.msecsTo(QTime::currentTime());
    if (left <= 0) return Next();
    connect(Connection().UDPQueries, &UdpSocket::DataArrival, this, &GuidBanOnServer::lateDatagram);
    Wait(left / 1000.0);
}

void GuidBanOnServer::lateDatagram(const QByteArray& datagram) {
    if (!Running()) return;
    BoundedText::Append(late_, Rcon::CleanPlayerlistReply(datagram));
    answer_ = MultiServerBan::Classify(late_);
    if (answer_ != MultiServerBan::Answer::Other) Finish(Ending::Sent);
}
