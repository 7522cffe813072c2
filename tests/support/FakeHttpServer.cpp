/*
 * Takes HTTP requests over loopback TCP and plays back scripted answers, driven by socket signals
 * on the event loop. Bytes from a connection gather in pending_ until the header block is
 * complete; readRequest then parses and records the request, picks a Response by path and hands it
 * to answer. That either writes the bytes itself, at once or by timers, or passes a streamed body
 * to stream, which refills the socket as it drains. Scripts must be in place before the request
 * arrives, since the choice is made on parsing.
 */
#include "FakeHttpServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

QByteArray FakeHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which port() reads back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting connections, so the queue is
        // emptied.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Drops a half-read request, so that a later socket at the same address does not
            // inherit its bytes.
            connect(socket, &QObject::destroyed, this, [this, socket] { pending_.remove(socket); });
        }
    });
}

FakeHttpServer::~FakeHttpServer() = default;

quint16 FakeHttpServer::port() const {
    return server_->serverPort();
}

QString FakeHttpServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeHttpServer::readRequest(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The headers may come in several reads; what has arrived stays in the buffer for the next
    // one.
    if (end < 0) return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // This also discards whatever followed the blank line: a request body is not kept.
    buffer.clear();
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    request.version = first.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    requests_.append(request);
    Response response;
    // A sequence from onEach() wins over on() for the same path. Its last answer is not taken out,
    // so it repeats; operator[] leaves an empty list for other paths, which falls through.
    if (QList<Response>& next = sequences_[request.path]; !next.isEmpty()) {
        response = next.size() > 1 ? next.takeFirst() : next.first();
    } else if (script_.contains(request.path)) {
        response = script_.value(request.path);
    } else {
        response.status = 404;
        response.reason = "Not Found";
    }
    answer(socket, response);
}

void FakeHttpServer::answer(QTcpSocket* socket, const Response& response) {
    if (response.silent) return;
    if (response.close) {
        socket->disconnectFromHost();
        return;
    }
    if (response.stream) {
        stream(socket, response);
        return;
    }
    QList<QByteArray> parts = response.raw;
    if (parts.isEmpty()) {
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
        bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& h : response.headers)
            bytes += h.first + ": " + h.second + "\r\n";
        bytes += "\r\n" + response.body;
        const int writes = qMax(1, response.writes);
        // Rounded up so that no tail is lost: 100 bytes in 3 writes give pieces of 34, 34 and 32.
        const qsizetype piece = (bytes.size() + writes - 1) / writes;
        for (int i = 0; i < writes; ++i)
            parts << bytes.mid(i * piece, piece);
    }

    // The client may hang up before a delayed write falls due, and the socket is then deleted.
    QPointer<QTcpSocket> s = socket;
    for (int i = 0; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i);
        const bool last = i == parts.size() - 1;
        auto write = [s, part, last] {
            if (!s) return;
            s->write(part);
            if (last) s->disconnectFromHost();
        };
        // Timers all start now, so the delay is multiplied: 50 ms and three writes mean 50, 100
        // and 150 ms.
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs * (i + 1), this, write);
        else
            write();
    }
}

void FakeHttpServer::stream(QTcpSocket* socket, const Response& response) {
    const Stream& plan = *response.stream;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    if (plan.announced >= 0) head += "Content-Length: " + QByteArray::number(plan.announced) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    socket->write(head + "\r\n");
    if (plan.thenNothing) return;

    // Topped up whenever the socket has passed on what it held, so that
    // no more than a few chunks wait in memory at a time.
    static const QByteArray filler(64 * 1024, 'x');
    constexpr qint64 kAhead = 4 * 64 * 1024;
    struct State {
        qint64 left;
        bool closing = false;
    };
    // Shared because topUp is copied into the connection: both copies must count down the same
    // remainder.
    auto state = std::make_shared<State>(State{plan.bytes});
    const QPointer<QTcpSocket> s = socket;
    const auto topUp = [s, state] {
        if (!s || state->closing) return;
        // A negative remainder is never reduced, so an endless stream never reaches 0. 100,000
        // bytes go as 65,536 and then 34,464.
        while (state->left != 0 && s->bytesToWrite() < kAhead) {
            const qint64 n = state->left < 0 ? filler.size() : qMin<qint64>(state->left, filler.size());
            if (s->write(filler.constData(), n) != n) return;
            if (state->left > 0) state->left -= n;
        }
        if (state->left == 0) {
            // bytesWritten still fires while the last chunks drain; the flag keeps those calls
            // from closing again.
            state->closing = true;
            s->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}
