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
    // PunkBuster's events may fill the first ones. Each is read apart: a
    // line the server's print buffer cut ends its datagram, and the next
    // datagram's first line is never read glued to it. The question is the
    // action's own and goes with it.
    r.complete = [this](QStringView, const QStringList& datagrams) { return read(datagrams); };
    Ask(r);
}

bool GuidBanOnServer::read(const QStringList& datagrams) {
    answer_ = MultiServerBan::Classify(datagrams);
    return answer_ != MultiServerBan::Answer::Other;
}

// The reply as the server printed it (PunkBuster prints its answer whole, in
// one print). Without the answer in it, the server may still answer until
// the wait has passed: the queue has stopped waiting for it, but the
// connection's question socket, aimed at this server alone, still hears it.
void GuidBanOnServer::listen() {
    datagrams_.clear();
    datagramChars_ = 0;
    for (const QString& datagram : Reply().datagrams)
        BoundedText::Append(datagrams_, datagramChars_, datagram);
    if (read(datagrams_)) return Finish(Ending::Sent);
    const int left = waitMs_ - Reply().leftAt.msecsTo(QTime::currentTime());
    if (left <= 0) return Next();
    connect(Connection().UDPQueries, &UdpSocket::DataArrival, this, &GuidBanOnServer::lateDatagram);
    Wait(left / 1000.0);
}

void GuidBanOnServer::lateDatagram(const QByteArray& datagram) {
    if (!Running()) return;
    BoundedText::Append(datagrams_, datagramChars_, Rcon::CleanPlayerlistReply(datagram));
    if (read(datagrams_)) Finish(Ending::Sent);
}
