/*
 * Owns the sockets of one server window and moves text between them and the reply buffers. A
 * command enters through Send, which picks the socket, applies the Admin Control filter and builds
 * the datagram; the reply arrives later through a socket's DataArrival, is cleaned, appended to
 * its buffer and announced with bufferChanged. Collect joins the two halves into one waiting call.
 * OpenSockets has to run before most sends, because Connected looks at the console socket. Tag,
 * lblGameTag and ckACEnabled steer the datagram form, the credentials and the filter.
 */
#include "server/ServerConnection.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "platform/UdpSocket.h"
#include "server/RconProtocol.h"
#include "server/ServerStatus.h"

#include <QEventLoop>
#include <QPointer>
#include <QTime>

namespace {

constexpr qsizetype kMaxBuffer = ServerConnection::MaxBufferSize;

void appendBounded(QString& buffer, const QString& text) {
    buffer += text;
    // The oldest quarter goes at once, so that a flood does not move the
    // whole buffer for every datagram.
    if (buffer.size() > kMaxBuffer) buffer.remove(0, buffer.size() - kMaxBuffer + kMaxBuffer / 4);
}

} // namespace

// Creates the sockets as children, so they go with this object, and wires their replies. Nothing
// is aimed or opened here.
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
    connect(UDPClient, &UdpSocket::Error, this, [this](int number) {
        // Only a connection reset counts as a lost connection; other errors of the console socket
        // pass without a signal.
        if (number == UdpSocket::ErrConnectionReset) emit connectionLost();
    });
    connect(UDPPlayerlist, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        // The text is in the buffer before the signal goes out, so a listener such as Collect
        // already finds it there. The other channels keep the same order.
        appendBounded(sPlayerlistBuffer, Rcon::CleanPlayerlistReply(datagram));
        emit bufferChanged(Channel::Playerlist);
    });
    connect(UDPPlayerlist, &UdpSocket::Error, this, &ServerConnection::playerlistError);
    connect(UDPPlayerLogger, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        // The same text goes into both logger buffers, and both are filled before either signal. A
        // reader can then empty one without taking anything from the other.
        const QString text = Rcon::CleanLoggerReply(datagram);
        appendBounded(sLoggerStatusBuffer, text);
        appendBounded(sLoggerPBBuffer, text);
        emit bufferChanged(Channel::PlayerLogger);
        emit bufferChanged(Channel::PlayerLoggerPB);
    });
    connect(UDPIncidental, &UdpSocket::DataArrival, this, [this](const QByteArray& datagram) {
        appendBounded(sIncidentalBuffer, Rcon::CleanIncidentalReply(datagram));
        emit bufferChanged(Channel::Incidental);
    });
    // Status datagrams are passed on raw, with no buffer and no cleaning.
    connect(UDPSilentData, &UdpSocket::DataArrival, this, &ServerConnection::statusReply);
}

ServerConnection::~ServerConnection() = default;

// The address, port and password accessors all switch on ckACEnabled, so one window never mixes
// the file's values with the profile's.
QString ServerConnection::ServerAddress() const {
    return ckACEnabled == 1 ? ACAddress : ProfileAddress;
}

QString ServerConnection::ServerPortText() const {
    return ckACEnabled == 1 ? ACPort : ProfilePort;
}

QString ServerConnection::RconPassword() const {
    return ckACEnabled == 1 ? lblACRcon : ProfilePassword;
}

// Tells that the console socket is open, not that a server answers: UDP has no handshake.
bool ServerConnection::Connected() const {
    return UDPClient->State() != 0;
}

void ServerConnection::OpenSockets() {
    // A port that is no port leaves the socket unaimed: nothing answers and
    // the connect ends with its no-answer message.
    const quint16 port = modGeneral::PortNumber(ServerPortText()).value_or(0);
    // The incidental and status sockets are missing here because Send and SendStatusQuery aim
    // those themselves.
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

// An ordinary window gets a default Decision, which passes() takes as Admit. For an Admin Control
// window the allowed prefixes are derived from lstACFileContent at every call, so a changed list
// applies to the next command.
AdminControl::Decision ServerConnection::Check(const QString& command, AdminControl::Sender sender) const {
    if (ckACEnabled != 1) return {};
    return AdminControl::Check(AdminControl::AllowedPrefixes(lstACFileContent), command, sender, Tag);
}

// The gate Send uses: the same verdict as Check, but a refusal is also announced through
// refused(). Use Check to ask without telling the user.
bool ServerConnection::passes(const QString& command, AdminControl::Sender sender) {
    const AdminControl::Decision d = Check(command, sender);
    if (d.verdict == AdminControl::Verdict::Admit) return true;
    emit refused(command, sender, d);
    return false;
}

// Runs the gates in a fixed order: connect running, socket open, filter, then the datagram. The
// first one that fails decides the result, so a busy or closed connection never raises a refusal.
// Connection and Incidental leave out some gates.
ServerConnection::Sent ServerConnection::Send(Sender sender, const QString& typed) {
    using AdminControl::Sender;
    // The console ignores blanks before a command; an Admin Control window
    // judges and sends it without them.
    const QString command = ckACEnabled == 1 ? AdminControl::WithoutLeadingBlanks(typed) : typed;
    // Within this function a bare Sender is the filter's enum; the connection's own needs its
    // class name in front.
    switch (sender) {
    case ServerConnection::Sender::Command: {
        if (tmrConnectProcess.isActive()) return Sent::Busy;
        if (!Connected()) {
            emit notConnected(sender);
            return Sent::NotConnected;
        }
        if (!passes(command, Sender::Command)) return Sent::Refused;
        if (!UDPClient->SendData(Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(Tag)))) {
            // An Admin Control window says why nothing happened.
            if (ckACEnabled == 1)
                emit refused(command, Sender::Command, {AdminControl::Verdict::Permission, {}});
            return Sent::Failed;
        }
        // Echoed only once the socket took the datagram, so the console shows no command that
        // failed here.
        emit consoleText(Rcon::CommandEcho(command, QTime::currentTime()));
        return Sent::Yes;
    }
    // Has no busy or connected test: these are the connect's own queries, sent while
    // tmrConnectProcess runs, and the busy test would block them.
    case ServerConnection::Sender::Connection:
        // The connect asks bare variables, which pass as they are; from an
        // Admin Control window anything else goes through the filter.
        if (ckACEnabled == 1 && !AdminControl::IsBareQuery(command) && !passes(command, Sender::Command))
            return Sent::Refused;
        {
            // Sent in the form of the profile's game: the game is not known yet.
            const bool sent = UDPClient->SendData(
                Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(lblGameTag)));
            // Unlike a Command, this is echoed even when sending failed.
            emit consoleText(Rcon::CommandEcho(command, QTime::currentTime()));
            return sent ? Sent::Yes : Sent::Failed;
        }
    case ServerConnection::Sender::Playerlist:
    case ServerConnection::Sender::PlayerLogger: {
        if (tmrConnectProcess.isActive()) return Sent::Busy;
        if (!Connected()) {
            emit notConnected(sender);
            return Sent::NotConnected;
        }
        if (!passes(command, Sender::List)) return Sent::Refused;
        // Each list has its own socket, so its replies land in its own buffer and not in the
        // console's. Nothing is echoed.
        UdpSocket* socket = sender == ServerConnection::Sender::Playerlist ? UDPPlayerlist : UDPPlayerLogger;
        return socket->SendData(Rcon::BuildDatagram(RconPassword(), command, Rcon::FormForGame(Tag)))
                   ? Sent::Yes
                   : Sent::Failed;
    }
    // The socket is closed and aimed anew before the checks, so it follows the address in use now.
    // A port that is no number ends in Failed without notConnected. There is no busy test, so
    // these queries also go out while the connect runs.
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
        // Uses the "rcon " form whatever the game, unlike the other senders.
        return UDPIncidental->SendData(Rcon::BuildDatagram(RconPassword(), command, Rcon::Form::Rcon))
                   ? Sent::Yes
                   : Sent::Failed;
    }
    }
    return Sent::Failed;
}

// Returns the buffer itself, so callers can clear it. Console leaves the switch and shares the
// final return, which gives every path a value.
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

// Waits in a nested event loop, so timers, clicks and other sends go on meanwhile. A second
// Collect on the same channel during the wait would empty the buffer this one is filling.
std::optional<QString> ServerConnection::Collect(Channel channel, const QString& command, int deadlineMs,
                                                 const std::function<bool(const QString&)>& complete) {
    // Slots run by Send's signals or by the loop may delete this object; self turns null then, and
    // no member may be touched afterwards.
    QPointer<ServerConnection> self(this);
    Buffer(channel).clear();
    const Sender sender = channel == Channel::Playerlist ? Sender::Playerlist
                          : channel == Channel::PlayerLogger || channel == Channel::PlayerLoggerPB
                              ? Sender::PlayerLogger
                          : channel == Channel::Incidental ? Sender::Incidental
                                                           : Sender::Command;
    if (Send(sender, command) != Sent::Yes) return std::nullopt;
    if (!self) return std::nullopt;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Without complete, nothing ends the wait early and the whole deadline is used. With it, the
    // test runs after each datagram on all the text so far, so a reply in several datagrams is
    // judged as a whole.
    if (complete) {
        QObject::connect(this, &ServerConnection::bufferChanged, &loop, [&](Channel changed) {
            if (changed == channel && complete(Buffer(channel))) loop.quit();
        });
    }
    deadline.start(deadlineMs);
    loop.exec();
    if (!self) return std::nullopt;
    // A timeout also ends here: the caller gets whatever arrived, perhaps an empty or partial
    // text, and has to tell that from a full reply itself.
    return Buffer(channel);
}

void ServerConnection::SendStatusQuery() {
    // One socket for the overview while the server stays the same: opening
    // a new one every two seconds costs more than the query itself.
    const QString host = UDPClient->RemoteHostIP();
    // The target is copied from the console socket, so the overview follows the server the window
    // is connected to. Without an address there, no query goes out.
    const quint16 port = UDPClient->RemotePort;
    if (host.isEmpty()) return;
    if (!UDPSilentData->State() || UDPSilentData->RemoteHost != host || UDPSilentData->RemotePort != port) {
        UDPSilentData->Close();
        UDPSilentData->RemoteHost = host;
        UDPSilentData->RemotePort = port;
        UDPSilentData->LocalPort = 0;
        if (!UDPSilentData->Connect()) return;
    }
    // Games flagged overviewByRcon are asked with a serverinfo command that carries the password;
    // the others get the plain status query, which needs none.
    if (Games::ByCode(Tag).overviewByRcon)
        UDPSilentData->SendData(
            Rcon::BuildDatagram(RconPassword(), QStringLiteral("serverinfo"), Rcon::Form::Cod7));
    else
        UDPSilentData->SendData(ServerStatus::Query());
}

void ServerConnection::onConsoleDatagram(const QByteArray& datagram) {
    // Stripping affects the console text only. The buffer never has colour codes, so those who
    // parse it see the same text whatever the preference.
    const bool strip = ckColorNames || Preferences::IsOn(Preferences::ConsoleColorNames);
    const Rcon::ConsoleReply reply = Rcon::CleanConsoleReply(datagram, strip);
    appendBounded(txtConsoleCommands, reply.buffer);
    emit consoleText(reply.console);
    emit bufferChanged(Channel::Console);
}
