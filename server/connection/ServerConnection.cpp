#include "server/connection/ServerConnection.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/TimeText.h"
#include "core/modGeneral.h"
#include "platform/Cp1252.h"
#include "platform/UdpSocket.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ReplyChannel.h"
#include "server/connection/ServerStatus.h"

#include <QEventLoop>
#include <QPointer>
#include <QTime>

#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr qsizetype kMaxBuffer = ServerConnection::MaxBufferSize;

// The most characters one read of the console socket shows in one go.
constexpr qsizetype kConsoleBatch = 16 * 1024;

void appendBoundedTo(QString& buffer, const QString& text) {
    if (buffer.size() + text.size() > kMaxBuffer) {
        // The oldest text goes a quarter of the bound at a time, so that a
        // flood does not move the whole buffer for every datagram. What is
        // kept moves to the front of the same block: a full buffer takes no
        // new memory.
        const QStringView added = QStringView(text).right(qMin(text.size(), kMaxBuffer));
        const qsizetype keep =
            qMax<qsizetype>(0, qMin(buffer.size(), kMaxBuffer - kMaxBuffer / 4 - added.size()));
        QChar* data = buffer.data();
        std::memmove(data, data + buffer.size() - keep, size_t(keep) * sizeof(QChar));
        buffer.resize(keep);
        buffer.append(added);
        return;
    }
    buffer += text;
}

// Two windows on one server share its queue: the looked-up address when
// there is one, the name as typed meanwhile.
QString queueKey(const QString& lookedUp, const QString& typed, quint16 port) {
    return (lookedUp.isEmpty() ? typed.trimmed().toLower() : lookedUp) + QLatin1Char(':') +
           QString::number(port);
}

// A datagram's text without the reply headers, CR LF line ends, colour codes
// as the server sent them.
QString replyText(const QByteArray& datagram, bool withFlagged) {
    return Rcon::ToCrLf(Cp1252::decode(Rcon::RemovePrintHeaders(datagram, withFlagged)));
}

} // namespace

void ServerConnection::JoinedColours::append(QString& buffer, const QString& text) {
    // A reader that emptied the buffer took the text a held "^" ended.
    if (buffer.size() != end) colours.Reset();
    appendBoundedTo(buffer, colours.Take(text));
    end = buffer.size();
}

ServerConnection::ServerConnection(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ServerConnection"));
    UDPClient = new UdpSocket(QStringLiteral("UDPClient"), this);
    UDPPlayerlist = new UdpSocket(QStringLiteral("UDPPlayerlist"), this);
    UDPPlayerLogger = new UdpSocket(QStringLiteral("UDPPlayerLogger"), this);
    UDPIncidental = new UdpSocket(QStringLiteral("UDPIncidental"), this);
    UDPSilentData = new UdpSocket(QStringLiteral("UDPSilentData"), this);
    UDPNextMapNotify = new UdpSocket(QStringLiteral("UDPNextMapNotify"), this);
    tmrConnectProcess.setInterval(500);

    connect(UDPClient, &UdpSocket::DataArrival, this, &ServerConnection::onConsoleDatagram);
    connect(UDPClient, &UdpSocket::ReadEnded, this, &ServerConnection::showConsolePending);
    connect(UDPClient, &UdpSocket::Error, this, [this](int number) {
        if (number == UdpSocket::ErrConnectionReset) emit connectionLost();
    });
    connect(UDPPlayerlist, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        appendBoundedTo(sPlayerlistBuffer, Rcon::CleanPlayerlistReply(datagram));
        emit bufferChanged(Channel::Playerlist);
    });
    connect(UDPPlayerlist, &UdpSocket::Error, this, &ServerConnection::playerlistError);
    connect(UDPPlayerLogger, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        const QString text = Rcon::CleanLoggerReply(datagram);
        appendBoundedTo(sLoggerStatusBuffer, text);
        appendBoundedTo(sLoggerPBBuffer, text);
        emit bufferChanged(Channel::PlayerLogger);
        emit bufferChanged(Channel::PlayerLoggerPB);
    });
    connect(UDPIncidental, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        incidentalColours_.append(sIncidentalBuffer, replyText(datagram, false));
        emit bufferChanged(Channel::Incidental);
    });
    connect(UDPSilentData, &UdpSocket::DataArrival, this, &ServerConnection::statusReply);
    connect(&RconQueue::Instance(), &RconQueue::overflowed, this, [this](QObject* owner) {
        if (owner != this || overflowTold_) return;
        overflowTold_ = true;
        emit queueOverflow();
    });
}

ServerConnection::~ServerConnection() = default;

QString ServerConnection::ServerAddress() const {
    return ckACEnabled ? ACAddress : ProfileAddress;
}

QString ServerConnection::ServerPortText() const {
    return ckACEnabled ? ACPort : ProfilePort;
}

QString ServerConnection::RconPassword() const {
    return ckACEnabled ? lblACRcon : ProfilePassword;
}

bool ServerConnection::Connected() const {
    return UDPClient->State() != 0;
}

void ServerConnection::OpenSockets() {
    // A port that is no port leaves the socket unaimed: nothing answers and
    // the connect ends with its no-answer message.
    const quint16 port = modGeneral::PortNumber(ServerPortText()).value_or(0);
    for (UdpSocket* s : {UDPClient, UDPPlayerlist, UDPPlayerLogger}) {
        s->Close();
        s->RemoteHost = ServerAddress();
        s->RemotePort = port;
        s->Connect();
    }
}

void ServerConnection::CloseOnDisconnect() {
    UDPClient->Close();
    UDPPlayerlist->Close();
    UDPNextMapNotify->Close();
    UDPSilentData->Close();
}

AdminControl::Decision ServerConnection::Check(const QString& command, AdminControl::Sender sender) const {
    if (!ckACEnabled) return {};
    return AdminControl::Check(AdminControl::AllowedPrefixes(lstACFileContent), command, sender, Tag);
}

bool ServerConnection::passes(const QString& command, AdminControl::Sender sender) {
    const AdminControl::Decision d = Check(command, sender);
    if (d.verdict == AdminControl::Verdict::Admit) return true;
    emit refused(command, sender, d);
    return false;
}

void ServerConnection::AppendBounded(QString& buffer, const QString& text) {
    appendBoundedTo(buffer, text);
}

QString ServerConnection::QueueAddress() const {
    return queueKey(UDPClient->RemoteHostIP(), ServerAddress(),
                    modGeneral::PortNumber(ServerPortText()).value_or(0));
}

QString ServerConnection::QueueAddressOf(const UdpSocket& socket) {
    return queueKey(socket.RemoteHostIP(), socket.RemoteHost, socket.RemotePort);
}

RconQueue::Outcome ServerConnection::EnqueueOn(UdpSocket* socket, const QByteArray& datagram,
                                               const Games::RconPacing& pacing, RconQueue::Priority priority,
                                               const QString& kind, QObject* owner) {
    RconQueue::Request request;
    request.address = QueueAddressOf(*socket);
    request.pacing = pacing;
    request.priority = priority;
    request.kind = kind;
    request.owner = owner;
    QPointer<UdpSocket> target(socket);
    request.send = [target, datagram] { return target && target->SendData(datagram); };
    return RconQueue::Instance().Submit(std::move(request));
}

Games::RconPacing ServerConnection::Pacing() const {
    return Games::ByCode(Tag).rconPacing;
}

RconQueue::Outcome ServerConnection::Enqueue(const std::function<bool()>& send, RconQueue::Priority priority,
                                             const QString& kind, const std::function<void(bool)>& left,
                                             QObject* owner) {
    RconQueue::Request request;
    request.address = QueueAddress();
    request.pacing = Pacing();
    request.priority = priority;
    request.kind = kind;
    request.owner = owner ? owner : this;
    request.send = send;
    request.done = left;
    return RconQueue::Instance().Submit(std::move(request));
}

ServerConnection::Sent ServerConnection::Send(Sender sender, const QString& typed, Traffic traffic) {
    return send(sender, typed, traffic, {});
}

ServerConnection::Sent ServerConnection::Send(Sender sender, const QString& typed, Traffic traffic,
                                              const std::function<void(bool)>& left) {
    return send(sender, typed, traffic, left);
}

ServerConnection::Sent ServerConnection::send(Sender sender, const QString& typed, Traffic traffic,
                                              const std::function<void(bool)>& left) {
    using AdminControl::Sender;
    // An echo or a refusal comes after the replies that came before it.
    showConsolePending();
    // The console ignores blanks before a command; an Admin Control window
    // judges and sends it without them.
    const QString command = ckACEnabled ? AdminControl::WithoutLeadingBlanks(typed) : typed;
    const RconQueue::Priority priority =
        traffic == Traffic::Admin ? RconQueue::Priority::Admin : RconQueue::Priority::Automatic;
    // Puts the datagram in the queue; Failed when it left at once and the
    // socket refused it, or could never leave.
    auto enqueue = [&](UdpSocket* socket, const QByteArray& datagram, RconQueue::Priority p,
                       const QString& kind, const std::function<void(bool)>& onFailure) {
        QPointer<UdpSocket> target(socket);
        std::function<void(bool)> done = [left, onFailure](bool ok) {
            if (!ok && onFailure) onFailure(false);
            if (left) left(ok);
        };
        const RconQueue::Outcome outcome = Enqueue(
            [target, datagram] { return target && target->SendData(datagram); }, p, kind, std::move(done));
        return outcome == RconQueue::Outcome::Failed ? Sent::Failed : Sent::Yes;
    };
    switch (sender) {
    case ServerConnection::Sender::Command: {
        if (tmrConnectProcess.isActive()) return Sent::Busy;
        if (!Connected()) {
            emit notConnected(sender);
            return Sent::NotConnected;
        }
        if (!passes(command, Sender::Command)) return Sent::Refused;
        QPointer<ServerConnection> self(this);
        // An Admin Control window says why nothing happened.
        auto failed = [self, command](bool) {
            if (self && self->ckACEnabled)
                emit self->refused(command, Sender::Command, {AdminControl::Verdict::Permission, {}});
        };
        emit consoleText(Rcon::CommandEcho(command, TimeText::CurrentSecond().time));
        return enqueue(UDPClient, Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(Tag)),
                       priority, QStringLiteral("console"), failed);
    }
    case ServerConnection::Sender::Connection:
        // The connect asks bare variables, which pass as they are; from an
        // Admin Control window anything else goes through the filter.
        if (ckACEnabled && !AdminControl::IsBareQuery(command) && !passes(command, Sender::Command))
            return Sent::Refused;
        // Sent in the form of the profile's game: the game is not known yet.
        emit consoleText(Rcon::CommandEcho(command, TimeText::CurrentSecond().time));
        return enqueue(UDPClient, Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(lblGameTag)),
                       priority, QStringLiteral("connect"), {});
    case ServerConnection::Sender::Playerlist:
    case ServerConnection::Sender::PlayerLogger: {
        if (tmrConnectProcess.isActive()) return Sent::Busy;
        if (!Connected()) {
            emit notConnected(sender);
            return Sent::NotConnected;
        }
        if (!passes(command, Sender::List)) return Sent::Refused;
        const bool list = sender == ServerConnection::Sender::Playerlist;
        return enqueue(list ? UDPPlayerlist : UDPPlayerLogger,
                       Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(Tag)),
                       RconQueue::Priority::Automatic,
                       (list ? QStringLiteral("playerlist ") : QStringLiteral("logger ")) + command, {});
    }
    case ServerConnection::Sender::Incidental: {
        UDPIncidental->Close();
        UDPIncidental->RemoteHost = ServerAddress();
        const auto port = modGeneral::PortNumber(ServerPortText());
        if (!port) return Sent::Failed;
        UDPIncidental->RemotePort = *port;
        UDPIncidental->Connect();
        if (!Connected()) {
            emit notConnected(sender);
            return Sent::NotConnected;
        }
        if (!passes(command, Sender::Incidental)) return Sent::Refused;
        return enqueue(UDPIncidental, Rcon::BuildDatagram(RconPassword(), command, Rcon::Form::Rcon),
                       RconQueue::Priority::Automatic, QStringLiteral("incidental"), {});
    }
    }
    return Sent::Failed;
}

QString& ServerConnection::Buffer(Channel channel) {
    switch (channel) {
    case Channel::Playerlist:
        return sPlayerlistBuffer;
    case Channel::PlayerLogger:
        return sLoggerStatusBuffer;
    case Channel::PlayerLoggerPB:
        return sLoggerPBBuffer;
    case Channel::Incidental:
        return sIncidentalBuffer;
    case Channel::Console:
        break;
    }
    return txtConsoleCommands;
}

std::optional<QString> ServerConnection::Collect(Channel channel, const QString& command, int deadlineMs,
                                                 const std::function<bool(const QString&)>& complete,
                                                 Sent* sent) {
    Buffer(channel).clear();
    const Sender sender = channel == Channel::Playerlist ? Sender::Playerlist
                          : channel == Channel::PlayerLogger || channel == Channel::PlayerLoggerPB
                              ? Sender::PlayerLogger
                          : channel == Channel::Incidental ? Sender::Incidental
                                                           : Sender::Command;
    return collect(
        [&](const std::function<void(bool)>& left) { return send(sender, command, Traffic::Admin, left); },
        [this, channel] { return Buffer(channel); }, deadlineMs, complete,
        [this, channel](const std::function<void()>& grew) {
            return QObject::connect(this, &ServerConnection::bufferChanged, this,
                                    [channel, grew](Channel changed) {
                                        if (changed == channel) grew();
                                    });
        },
        nullptr, sent);
}

std::optional<QString> ServerConnection::Collect(ReplyChannel& channel, const QString& command,
                                                 int deadlineMs,
                                                 const std::function<bool(const QString&)>& complete,
                                                 Sent* sent) {
    QPointer<ReplyChannel> on(&channel);
    channel.Clear();
    return collect([&](const std::function<void(bool)>& left) { return channel.send(command, left); },
                   [on] { return on ? on->Buffer() : QString(); }, deadlineMs, complete,
                   [on](const std::function<void()>& grew) {
                       return QObject::connect(on.data(), &ReplyChannel::bufferChanged, on.data(), grew);
                   },
                   &channel, sent);
}

std::optional<QString> ServerConnection::collect(
    const std::function<Sent(const std::function<void(bool)>&)>& sendIt,
    const std::function<QString()>& buffer, int deadlineMs,
    const std::function<bool(const QString&)>& complete,
    const std::function<QMetaObject::Connection(const std::function<void()>&)>& watchGrowth, QObject* source,
    Sent* sent) {
    // The queue may call back after this returns: what it touches lives in
    // a shared state that outlives the wait.
    struct State {
        bool left = false, lost = false;
        QEventLoop* loop = nullptr;
        QTimer* deadline = nullptr;
    };
    auto state = std::make_shared<State>();
    QPointer<ServerConnection> self(this);
    const Sent outcome = sendIt([state, deadlineMs](bool ok) {
        (ok ? state->left : state->lost) = true;
        if (!state->loop) return;
        if (ok)
            state->deadline->start(deadlineMs);
        else
            state->loop->quit();
    });
    // Yes only for a datagram that left or still waits for its turn; one
    // the queue dropped before it left never went out.
    const auto tell = [sent, state](Sent s) {
        if (sent) *sent = s == Sent::Yes && state->lost && !state->left ? Sent::Failed : s;
    };
    tell(outcome);
    if (outcome != Sent::Yes || state->lost || !self) return std::nullopt;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A channel that goes takes its queued datagram with it: nothing will come.
    QPointer<QObject> from(source);
    if (source) QObject::connect(source, &QObject::destroyed, &loop, &QEventLoop::quit);
    QMetaObject::Connection growth;
    if (complete)
        growth = watchGrowth([&] {
            if (complete(buffer())) loop.quit();
        });
    state->loop = &loop;
    state->deadline = &deadline;
    if (state->left) deadline.start(deadlineMs);
    loop.exec();
    state->loop = nullptr;
    state->deadline = nullptr;
    QObject::disconnect(growth);
    tell(outcome);
    if (!self || state->lost || (source && !from)) return std::nullopt;
    return buffer();
}

void ServerConnection::SendStatusQuery() {
    // One socket for the overview while the server stays the same: opening
    // a new one every two seconds costs more than the query itself.
    const QString host = UDPClient->RemoteHostIP();
    const quint16 port = UDPClient->RemotePort;
    if (host.isEmpty()) return;
    if (!UDPSilentData->State() || UDPSilentData->RemoteHost != host || UDPSilentData->RemotePort != port) {
        UDPSilentData->Close();
        UDPSilentData->RemoteHost = host;
        UDPSilentData->RemotePort = port;
        UDPSilentData->LocalPort = 0;
        if (!UDPSilentData->Connect()) return;
    }
    // An rcon question waits its turn in the server's queue; "getstatus"
    // is no rcon and goes at once.
    if (Games::ByCode(Tag).overviewByRcon)
        EnqueueOn(UDPSilentData,
                  Rcon::BuildDatagram(RconPassword(), QStringLiteral("serverinfo"), Rcon::Form::Cod7),
                  Pacing(), RconQueue::Priority::Automatic, QStringLiteral("overview"), this);
    else
        UDPSilentData->SendData(ServerStatus::Query());
}

void ServerConnection::onConsoleDatagram(const QByteArray& datagram) {
    const bool strip = ckColorNames || Preferences::IsOn(Preferences::ConsoleColorNames);
    // A reply may come in several datagrams, cut anywhere: the codes go
    // from the joined text. The buffer takes the console's text through a
    // pass of its own, so that it also loses the codes the console's
    // removals made.
    const QString text = replyText(datagram, true);
    const QString console = strip ? consoleColours_.Take(text) : consoleColours_.Release() + text;
    bufferColours_.append(txtConsoleCommands, console);
    consolePending_ += console;
    // A datagram handed over outside a read has no end of read to wait for;
    // a long read shows what it has in parts, so that one insert never
    // holds the program long.
    if (!UDPClient->Reading() || consolePending_.size() >= kConsoleBatch) showConsolePending();
    emit bufferChanged(Channel::Console);
}

void ServerConnection::showConsolePending() {
    if (consolePending_.isEmpty()) return;
    emit consoleText(std::exchange(consolePending_, QString()));
}
