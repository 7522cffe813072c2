#include "FakeGameServer.h"

#include "TestClock.h"

#include "FakeUconServer.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

// The rcon limit of a new server before setGame() names its game: the
// strictest engine's, as the program paces a server it has not recognised.
constexpr FakeGameServer::Engine kDefaultEngine = FakeGameServer::Engine::Q3Era;

// Q3Era: the least time between two accepted rcon datagrams.
constexpr qint64 kQ3EraGapMs = 500;
// Buckets: a burst of kBucketBurst, then one datagram per kBucketPeriodMs.
constexpr int kBucketBurst = 10;
constexpr qint64 kBucketPeriodMs = 1000;

} // namespace

FakeGameServer::FakeGameServer(QObject* parent) : QObject(parent), engine_(kDefaultEngine) {
    openSocket(0);
    port_ = socket_->localPort();
    clock_.start();
    TestClock::Install();
    TestClock::ForgetDepartures(queueAddress());
}

FakeGameServer::~FakeGameServer() {
    if (holding_) TestClock::Thaw();
}

qintptr FakeGameServer::socketDescriptor() const {
    return socket_ ? socket_->socketDescriptor() : -1;
}

QByteArray FakeGameServer::Header(bool flagged) {
    return flagged ? QByteArray("\xFF\xFF\xFF\xFF\x01print\n", 11)
                   : QByteArray("\xFF\xFF\xFF\xFFprint\n", 10);
}

QList<FakeGameServer::Reply> FakeGameServer::InTurn(const QList<QByteArray>& pieces, int gapMs) {
    QList<Reply> replies;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        replies.append(Reply{pieces[i], int(i) * gapMs});
    return replies;
}

QList<QByteArray> FakeGameServer::CutBefore(const QByteArray& text, const QList<QByteArray>& marks,
                                            const QList<int>& order) {
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (const QByteArray& mark : marks) {
        const qsizetype at = text.indexOf(mark, from);
        pieces << text.mid(from, at - from);
        from = at;
    }
    pieces << text.mid(from);
    QList<QByteArray> arriving;
    for (const int i : order)
        arriving << pieces.value(i);
    return arriving;
}

QList<FakeGameServer::Reply> FakeGameServer::PrintedThroughBuffer(const QList<QByteArray>& prints,
                                                                  int bufferBytes) {
    QList<Reply> datagrams;
    QByteArray buffer;
    for (const QByteArray& print : prints) {
        if (buffer.size() + print.size() > bufferBytes - 1) {
            if (!buffer.isEmpty()) datagrams.append(Reply{buffer});
            buffer.clear();
        }
        buffer += print.left(bufferBytes - 1);
    }
    if (!buffer.isEmpty()) datagrams.append(Reply{buffer});
    return datagrams;
}

void FakeGameServer::setGame(const QByteArray& code) {
    const QByteArray game = code.toLower();
    engine_ = (game == "cod" || game == "coduo" || game == "cod2") ? Engine::Q3Era : Engine::Buckets;
}

bool FakeGameServer::openSocket(quint16 port) {
    socket_ = new QUdpSocket(this);
    connect(socket_, &QUdpSocket::readyRead, this, &FakeGameServer::readPending);
    return socket_->bind(QHostAddress::LocalHost, port);
}

void FakeGameServer::closePort() {
    if (!socket_) return;
    socket_->close();
    socket_->deleteLater();
    socket_ = nullptr;
}

bool FakeGameServer::reopenPort() {
    if (socket_) return true;
    if (!openSocket(port_)) {
        // Another program took the port meanwhile: it stays closed.
        qWarning("The fake game server could not open its port %u again.", unsigned(port_));
        socket_->deleteLater();
        socket_ = nullptr;
        return false;
    }
    // What left while the port was closed never arrives.
    TestClock::ForgetDepartures(queueAddress());
    // UCON answers leave from the new socket.
    if (ucon_) attachUcon(ucon_);
    return true;
}

void FakeGameServer::attachUcon(FakeUconServer* ucon) {
    ucon_ = ucon;
    QPointer<QUdpSocket> s = socket_;
    ucon->attach([s](const QByteArray& bytes, const QHostAddress& to, quint16 toPort) {
        if (s) s->writeDatagram(bytes, to, toPort);
    });
}

QList<QByteArray> FakeGameServer::commands() const {
    QList<QByteArray> out;
    for (const Received& r : received_)
        out << r.command;
    return out;
}

QList<QByteArray> FakeGameServer::acceptedCommands() const {
    QList<QByteArray> out;
    for (const Received& r : received_)
        if (r.rcon && !r.dropped) out << r.command;
    return out;
}

int FakeGameServer::dropped() const {
    return int(
        std::count_if(received_.begin(), received_.end(), [](const Received& r) { return r.dropped; }));
}

QList<qint64> FakeGameServer::arrivals() const {
    QList<qint64> out;
    for (const Received& r : received_)
        out << (holding_ ? r.steppedMs : r.atMs);
    return out;
}

qint64 FakeGameServer::gap(int from, int to) const {
    if (from < 0 || to < 0 || from >= received_.size() || to >= received_.size()) return -1;
    const Received &a = received_[from], &b = received_[to];
    if (a.rcon && b.rcon) return b.sentMs - a.sentMs;
    return holding_ ? b.steppedMs - a.steppedMs : b.atMs - a.atMs;
}

QString FakeGameServer::queueAddress() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

bool FakeGameServer::idle() const {
    return !socket_ || !socket_->hasPendingDatagrams();
}

void FakeGameServer::holdDelayedReplies() {
    // From now on only the steps move time, for the program's queue too.
    if (!holding_) TestClock::Freeze();
    holding_ = true;
}

bool FakeGameServer::rateLimited(Bucket& bucket, qint64 now) {
    // ioquake3's SVC_RateLimit, step by step: the periods gone since the
    // bucket's time drain it, the remainder of a period is kept; a bucket
    // below its burst takes the datagram.
    const qint64 interval = now - bucket.lastTime;
    const qint64 expired = interval / kBucketPeriodMs;
    const qint64 remainder = interval % kBucketPeriodMs;
    if (!bucket.used || expired > bucket.burst || interval < 0) {
        bucket.burst = 0;
        bucket.lastTime = now;
        bucket.used = true;
    } else {
        bucket.burst -= int(expired);
        bucket.lastTime = now - remainder;
    }
    if (bucket.burst < kBucketBurst) {
        ++bucket.burst;
        return false;
    }
    return true;
}

void FakeGameServer::setOtherClient(int periodMs, qint64 firstMs) {
    otherPeriodMs_ = std::max(0, periodMs);
    otherNextMs_ = firstMs;
}

void FakeGameServer::otherClientUntil(qint64 t) {
    for (; otherPeriodMs_ > 0 && otherNextMs_ <= t; otherNextMs_ += otherPeriodMs_) {
        // A bucket is kept per sender: only the old engines' one gap for
        // everyone feels another client.
        if (engine_ != Engine::Q3Era) continue;
        if (lastRconMs_ && otherNextMs_ - *lastRconMs_ < kQ3EraGapMs) {
            ++otherDropped_;
        } else {
            lastRconMs_ = otherNextMs_;
            ++otherTaken_;
        }
    }
}

bool FakeGameServer::admitRcon(const QHostAddress& from, bool rightPassword, qint64 t) {
    // The program's queue goes by the test clock, which settling a stepped
    // test moves on at once: the server judges on the same clock (frozen
    // while it holds its replies, so that only the steps move it).
    otherClientUntil(t);
    switch (engine_) {
    case Engine::Q3Era:
        if (lastRconMs_ && t - *lastRconMs_ < kQ3EraGapMs) return false;
        lastRconMs_ = t;
        return true;
    case Engine::Buckets:
        // As the engine checks: the sender's bucket first (and the one of
        // all senders where the patch keeps one), then for a wrong password
        // the one bucket of all wrong passwords. A datagram that passed the
        // first but not the second has still used its place in the first.
        if (rateLimited(rconFrom_[from], t)) return false;
        if (allSendersBucket_ && rateLimited(allSenders_, t)) return false;
        return rightPassword || !rateLimited(wrongPasswords_, t);
    case Engine::Unlimited:
        break;
    }
    return true;
}

void FakeGameServer::advance(int ms) {
    steppedMs_ += ms;
    // The program's queue sees the same time pass.
    TestClock::Skip(ms);
    while (!held_.isEmpty()) {
        auto next = std::min_element(held_.begin(), held_.end(),
                                     [](const Held& a, const Held& b) { return a.dueMs < b.dueMs; });
        if (next->dueMs > steppedMs_) break;
        const std::function<void()> send = next->send;
        held_.erase(next);
        send();
    }
}

qint64 FakeGameServer::nextHeldMs() const {
    qint64 next = -1;
    for (const Held& h : held_)
        if (next < 0 || h.dueMs < next) next = h.dueMs;
    return next;
}

bool FakeGameServer::waitForDatagrams(int n, int timeoutMs) {
    return QTest::qWaitFor([&] { return received_.size() >= n; }, timeoutMs);
}

void FakeGameServer::readPending() {
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        if (ucon_ && FakeUconServer::IsUcon(d.data())) {
            ucon_->deliver(d.data(), d.senderAddress(), quint16(d.senderPort()));
            continue;
        }
        Received r;
        r.bytes = d.data();
        r.atMs = clock_.elapsed();
        r.steppedMs = steppedMs_;
        const QByteArray prefix("\xFF\xFF\xFF\xFF", 4);
        QByteArray rest = r.bytes.startsWith(prefix) ? r.bytes.mid(4) : r.bytes;
        if (rest.startsWith("rcon ")) {
            r.rcon = true;
            rest = rest.mid(5);
        } else if (rest.startsWith('\0')) {
            r.rcon = true;
            r.cod7Form = true;
            rest = rest.mid(1);
        }
        if (r.rcon) {
            const qsizetype blank = rest.indexOf(' ');
            r.password = blank < 0 ? rest : rest.left(blank);
            r.command = blank < 0 ? QByteArray() : rest.mid(blank + 1);
        } else {
            r.command = rest;
        }
        // A datagram of the program's queue counts from when it left,
        // however long the loopback took on a loaded machine; one that went
        // round the queue counts from now.
        if (r.rcon) r.sentMs = TestClock::TakeDeparture(queueAddress()).value_or(TestClock::NowMs());
        if (r.rcon && !admitRcon(d.senderAddress(), r.password == password_, r.sentMs)) {
            r.dropped = true;
            received_.append(r);
            continue;
        }
        received_.append(r);

        QList<Reply> replies;
        if (r.rcon && r.password != password_) {
            replies = {Reply{wrongPassword_}};
        } else if (const auto answer = responder_ ? responder_(r.command) : std::nullopt) {
            replies = *answer;
        } else if (statusRows_ && r.command == "status") {
            replies = {Reply{statusHead_ + statusRows_->join() + "\n"}};
        } else {
            replies = script_.contains(r.command) ? script_.value(r.command) : fallback_;
        }
        const QHostAddress to = d.senderAddress();
        const quint16 toPort = d.senderPort();
        for (const Reply& reply : replies) {
            QList<QByteArray> datagrams;
            if (reply.raw) {
                datagrams << reply.text;
            } else if (replyDatagramSize_ <= 0 || reply.text.size() <= replyDatagramSize_) {
                datagrams << Header(reply.flagged) + reply.text;
            } else {
                for (qsizetype at = 0; at < reply.text.size(); at += replyDatagramSize_)
                    datagrams << Header(reply.flagged) + reply.text.mid(at, replyDatagramSize_);
            }
            QPointer<QUdpSocket> s = socket_;
            auto send = [this, s, datagrams, to, toPort] {
                for (const QByteArray& bytes : datagrams) {
                    if (!s || s->writeDatagram(bytes, to, toPort) < 0) continue;
                    ++repliesSent_;
                    ++repliesByPort_[toPort];
                }
            };
            if (reply.delayMs > 0 && holding_)
                held_.append({steppedMs_ + reply.delayMs, send});
            else if (reply.delayMs > 0)
                QTimer::singleShot(reply.delayMs, this, send);
            else
                send();
        }
    }
}
