#include "platform/UdpSocket.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QUdpSocket>

#include <cerrno>
#include <sys/socket.h>

UdpSocket::UdpSocket(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

UdpSocket::~UdpSocket() {
    closeSocket();
}

namespace {

UdpSocket::Resolver& customResolver() {
    static UdpSocket::Resolver resolver;
    return resolver;
}

// Datagrams kept while a host name is looked up: the connect sends one query
// at a time, so a few suffice.
constexpr qsizetype kMaxWaiting = 64;

// The largest payload a UDP datagram can carry.
constexpr qint64 kLargestDatagram = 65535;

QHostAddress preferIPv4(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a;
    return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

} // namespace

void UdpSocket::SetResolver(Resolver resolver) {
    customResolver() = std::move(resolver);
}

bool UdpSocket::Connect() {
    closeSocket();
    // Whichever way it returns, the socket's new state is told once.
    struct Tell {
        UdpSocket* socket;
        ~Tell() { socket->tellState(); }
    } tell{this};
    const QString host = RemoteHost.trimmed();
    if (host.isEmpty() || RemotePort == 0) return false;
    QHostAddress address;
    if (address.setAddress(host)) return open(address);

    // A name: the system's lookup may take seconds (or hang on a dead name
    // server), so it runs beside the window and the socket opens when the
    // answer comes.
    resolving_ = true;
    const quint64 lookup = ++lookup_;
    QPointer<UdpSocket> self(this);
    auto done = [self, lookup](const QList<QHostAddress>& addresses) {
        if (self) self->hostFound(lookup, addresses);
    };
    if (customResolver()) {
        customResolver()(host, done);
    } else {
        QHostInfo::lookupHost(host, this, [done](const QHostInfo& info) {
            done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
        });
    }
    return true;
}

void UdpSocket::hostFound(quint64 lookup, const QList<QHostAddress>& addresses) {
    // A socket closed or aimed anew meanwhile waits for another answer or none.
    if (!resolving_ || lookup != lookup_) return;
    resolving_ = false;
    QList<QByteArray> waiting;
    waiting.swap(waiting_);
    const QHostAddress address = preferIPv4(addresses);
    const bool opened = !address.isNull() && open(address);
    QPointer<UdpSocket> self(this);
    tellState();
    if (!self || !opened) return;
    for (const QByteArray& datagram : std::as_const(waiting))
        if (!SendData(datagram)) break;
}

bool UdpSocket::open(const QHostAddress& address) {
    errorText_.clear();
    socket_ = new QUdpSocket(this);
    // Datagrams to a game server go direct: asking the system for a proxy
    // would cost a lookup at every open and finds none for UDP.
    socket_->setProxy(QNetworkProxy::NoProxy);
    connect(socket_, &QUdpSocket::readyRead, this, &UdpSocket::readPending);
    connect(socket_, &QUdpSocket::errorOccurred, this, &UdpSocket::socketError);
    const QHostAddress any = address.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QHostAddress(QHostAddress::AnyIPv6)
                                 : QHostAddress(QHostAddress::AnyIPv4);
    if (!socket_->bind(any, LocalPort)) {
        const QString error = socket_->errorString();
        closeSocket();
        errorText_ = error;
        return false;
    }
    // A connected socket: the system drops datagrams from anyone else.
    socket_->connectToHost(address, RemotePort);
    address_ = address;
    return socket_->state() == QAbstractSocket::ConnectedState;
}

bool UdpSocket::Renew() {
    errorText_.clear();
    if (resolving_ || !socket_ || address_.isNull()) return false;
    // The new port first: the old one goes only once there is one to go
    // on from. A port named by LocalPort cannot be bound twice: that one
    // is let go first.
    if (LocalPort != 0) {
        closeSocket();
        const bool opened = open(address_);
        tellState();
        return opened;
    }
    QUdpSocket* old = socket_;
    socket_ = nullptr;
    if (!open(address_)) {
        // No port to be had (no free descriptor or port): the old one stays.
        socket_ = old;
        return false;
    }
    old->disconnect(this);
    old->abort();
    old->deleteLater();
    return true;
}

void UdpSocket::Close() {
    closeSocket();
    tellState();
}

void UdpSocket::tellState() {
    const int state = State();
    if (state == toldState_) return;
    toldState_ = state;
    emit StateChanged(state);
}

void UdpSocket::closeSocket() {
    resolving_ = false;
    waiting_.clear();
    if (!socket_) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

int UdpSocket::State() const {
    return resolving_ || (socket_ && socket_->state() == QAbstractSocket::ConnectedState) ? 1 : 0;
}

bool UdpSocket::SendData(const QByteArray& datagram) {
    if (resolving_) {
        if (waiting_.size() >= kMaxWaiting) return false;
        waiting_.append(datagram);
        return true;
    }
    if (!State()) return false;
    return socket_->write(datagram) == datagram.size();
}

QString UdpSocket::RemoteHostIP() const {
    if (address_.isNull()) return {};
    bool ok = false;
    const quint32 v4 = address_.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : address_.toString();
}

quint16 UdpSocket::BoundPort() const {
    return socket_ ? socket_->localPort() : 0;
}

void UdpSocket::readPending() {
    // While a rest waits for its turn, the socket's own notices are left
    // alone: they would take the turn of everything else.
    if (resumeQueued_ || !socket_) return;
    QPointer<UdpSocket> self(this);
    // An ICMP "port unreachable" for an earlier send leaves an error on the
    // socket and wakes it as if a datagram had come. Reading the error
    // clears it; the refusal is told, and the socket is read all the same.
    int pending = 0;
    socklen_t size = sizeof(pending);
    if (::getsockopt(int(socket_->socketDescriptor()), SOL_SOCKET, SO_ERROR, &pending, &size) == 0 &&
        pending == ECONNREFUSED) {
        emit Error(ErrConnectionReset, QStringLiteral("Connection refused"));
        // A handler may have closed the socket, or let it go.
        if (!self || !socket_) return;
    }
    QElapsedTimer turn;
    turn.start();
    int taken = 0;
    bool rest = false;
    ++reading_;
    // The socket may be closed by a handler while we are still reading.
    while (socket_ && socket_->hasPendingDatagrams()) {
        if (taken == MaxDatagramsPerTurn || turn.elapsed() >= MaxMsPerTurn) {
            rest = true;
            break;
        }
        ++taken;
        QUdpSocket* s = socket_;
        const QNetworkDatagram d = s->receiveDatagram();
        if (!d.isValid()) {
            if (s->error() == QAbstractSocket::ConnectionRefusedError) socketError();
            break;
        }
        emit DataArrival(d.data());
        if (!self) return;
    }
    // An error handler may have let the socket go.
    if (!self) return;
    --reading_;
    if (taken > 0) {
        emit ReadEnded();
        if (!self) return;
    }
    if (rest)
        resumeNextTurn();
    else if (taken == 0 && socket_)
        rearm();
}

void UdpSocket::rearm() {
    // Qt turns a UDP socket's read notice off when it wakes and back on
    // only when a datagram is read; a wake with nothing to read (a refusal)
    // would leave the socket deaf for good. A read turns it on again even
    // when it finds nothing, and that read is no error to tell.
    QUdpSocket* s = socket_;
    QNetworkDatagram d;
    {
        const QSignalBlocker quiet(s);
        d = s->receiveDatagram(kLargestDatagram);
    }
    // A datagram that came in the meantime is taken, not lost.
    if (d.isValid()) emit DataArrival(d.data());
}

void UdpSocket::resumeNextTurn() {
    // The rest waits a millisecond on a timer, so that the program's other
    // sockets, timers and repaints have their turn first; a call posted for
    // "at once" kept them waiting under a flood.
    if (resumeQueued_) return;
    resumeQueued_ = true;
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
        resumeQueued_ = false;
        readPending();
    });
}

void UdpSocket::socketError() {
    if (!socket_) return;
    const QAbstractSocket::SocketError e = socket_->error();
    const QString text = socket_->errorString();
    if (e == QAbstractSocket::ConnectionRefusedError)
        emit Error(ErrConnectionReset, text);
    else
        emit Error(int(e), text);
}
