#include "FakeGameServer.h"

#include "FakeUconServer.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

FakeGameServer::FakeGameServer(QObject* parent) : QObject(parent) {
    socket_ = new QUdpSocket(this);
    socket_->bind(QHostAddress::LocalHost, 0);
    port_ = socket_->localPort();
    connect(socket_, &QUdpSocket::readyRead, this, &FakeGameServer::readPending);
    clock_.start();
}

FakeGameServer::~FakeGameServer() = default;

qintptr FakeGameServer::socketDescriptor() const {
    return socket_ ? socket_->socketDescriptor() : -1;
}

QByteArray FakeGameServer::Header(bool flagged) {
    return flagged ? QByteArray("\xFF\xFF\xFF\xFF\x01print\n", 11)
                   : QByteArray("\xFF\xFF\xFF\xFFprint\n", 10);
}

void FakeGameServer::closePort() {
    if (!socket_) return;
    socket_->close();
    socket_->deleteLater();
    socket_ = nullptr;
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

QList<qint64> FakeGameServer::arrivals() const {
    QList<qint64> out;
    for (const Received& r : received_)
        out << (holding_ ? r.steppedMs : r.atMs);
    return out;
}

bool FakeGameServer::idle() const {
    return !socket_ || !socket_->hasPendingDatagrams();
}

void FakeGameServer::holdDelayedReplies() {
    holding_ = true;
}

void FakeGameServer::advance(int ms) {
    steppedMs_ += ms;
    while (!held_.isEmpty()) {
        auto next = std::min_element(held_.begin(), held_.end(),
                                     [](const Held& a, const Held& b) { return a.dueMs < b.dueMs; });
        if (next->dueMs > steppedMs_) break;
        const std::function<void()> send = next->send;
        held_.erase(next);
        send();
    }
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
        received_.append(r);

        QList<Reply> replies;
        if (r.rcon && r.password != password_) {
            replies = {Reply{wrongPassword_}};
        } else if (const auto answer = responder_ ? responder_(r.command) : std::nullopt) {
            replies = *answer;
        } else {
            replies = script_.contains(r.command) ? script_.value(r.command) : fallback_;
        }
        const QHostAddress to = d.senderAddress();
        const quint16 toPort = d.senderPort();
        for (const Reply& reply : replies) {
            const QByteArray bytes = reply.raw ? reply.text : Header(reply.flagged) + reply.text;
            QPointer<QUdpSocket> s = socket_;
            auto send = [this, s, bytes, to, toPort] {
                if (s && s->writeDatagram(bytes, to, toPort) >= 0) ++repliesSent_;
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
