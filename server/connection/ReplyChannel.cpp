/*
 * Sends a feature's commands through the connection's queue and gathers the replies from its own
 * socket. A send passes the connection checks and the filter before the socket is aimed and the
 * datagram queued. Replies come back separately through DataArrival, where their colour codes are
 * treated as chosen before the bounded append and the signals.
 */
#include "server/connection/ReplyChannel.h"

#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "platform/UdpSocket.h"
#include "server/connection/RconProtocol.h"

ReplyChannel::ReplyChannel(ServerConnection* connection, const QString& kind, QObject* parent,
                           Colours colours)
    : QObject(parent), connection_(connection), kind_(kind), colours_(colours) {
    setObjectName(QStringLiteral("ReplyChannel ") + kind);
    socket_ = new UdpSocket(QStringLiteral("UDPReply ") + kind, this);
    connect(socket_, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        // The codes go from the joined datagrams, as on the console's socket
        // (the player list's cleaning keeps them); Removed takes the second
        // pass the console's reply buffer takes.
        const QString text = Rcon::CleanPlayerlistReply(datagram);
        QString cleaned;
        if (colours_ == Colours::Removed) {
            // Taking out one code can bring a "^" and a digit together as a new one, which the
            // second pass removes.
            cleaned = secondPass_.Take(firstPass_.Take(text));
        } else if (colours_ == Colours::Kept) {
            cleaned = text;
        } else {
            const bool strip = (connection_ && connection_->ckColorNames) ||
                               Preferences::IsOn(Preferences::ConsoleColorNames);
            // When stripping is switched off between datagrams, Release() hands back a "^" still
            // held from the last one, so that it is not lost.
            cleaned = strip ? firstPass_.Take(text) : firstPass_.Release() + text;
        }
        // A flood cannot eat the memory.
        ServerConnection::AppendBounded(buffer_, cleaned);
        emit bufferChanged();
        if (connection_) emit connection_->channelDatagram();
    });
    // A window that closes takes what its features queued with it.
    if (connection)
        connect(connection, &QObject::destroyed, this, [this] { RconQueue::Instance().Forget(this); });
}

ReplyChannel::~ReplyChannel() = default;

// Needs a live connection_, which send() checks first. An open socket already aimed at this host
// and port is kept, because closing it would lose replies still on their way.
void ReplyChannel::aim() {
    ServerConnection* c = connection_;
    const QString host = c->ServerAddress();
    const quint16 port = modGeneral::PortNumber(c->ServerPortText()).value_or(0);
    if (socket_->State() && socket_->RemoteHost == host && socket_->RemotePort == port) return;
    socket_->Close();
    socket_->RemoteHost = host;
    socket_->RemotePort = port;
    socket_->Connect();
}

ServerConnection::Sent ReplyChannel::Send(const QString& command) {
    return send(command, {});
}

ServerConnection::Sent ReplyChannel::Send(const QString& command, const std::function<void(bool)>& left) {
    return send(command, left);
}

ServerConnection::Sent ReplyChannel::send(const QString& typed, const std::function<void(bool)>& left) {
    using Sent = ServerConnection::Sent;
    ServerConnection* c = connection_;
    if (!c) return Sent::NotConnected;
    if (c->tmrConnectProcess.isActive()) return Sent::Busy;
    if (!c->Connected()) {
        emit c->notConnected(ServerConnection::Sender::Command);
        return Sent::NotConnected;
    }
    // Trimmed before the filter looks at it, so the text that is judged is the text that is sent.
    const QString command = c->ckACEnabled ? AdminControl::WithoutLeadingBlanks(typed) : typed;
    const bool bare = bareQueriesPass_ && AdminControl::IsBareQuery(command);
    if (!bare && !c->passes(command, AdminControl::Sender::Command)) return Sent::Refused;
    aim();
    QPointer<UdpSocket> target(socket_);
    // Built now, so a command that waits in the queue keeps the password and game form it was sent
    // with.
    const QByteArray datagram = Rcon::BuildDatagram(c->RconPassword(), command, Rcon::FormForGame(c->Tag));
    // The channel is named as owner because Enqueue would otherwise put the connection there, and
    // Forget(this) in the constructor's handler would not match these requests.
    const RconQueue::Outcome outcome =
        c->Enqueue([target, datagram] { return target && target->SendData(datagram); },
                   RconQueue::Priority::Automatic, kind_, left, this);
    return outcome == RconQueue::Outcome::Failed ? Sent::Failed : Sent::Yes;
}
