#pragma once
// A small HTTP/1.0 and 1.1 server on 127.0.0.1 for tests: the answer to each
// path is scripted (status line, headers, body, or the exact bytes of each
// write), may be split into several writes, delayed, never sent, replaced
// by closing the connection, or streamed (any number of filler bytes, or
// without end, as the client takes them); every request line and header is
// recorded.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <optional>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kEndless = -1;

    // A streamed body: never held whole in memory, written in chunks while
    // the client reads, so that tens of megabytes or an endless stream cost
    // nothing.
    struct Stream {
        qint64 bytes = 0;         // filler bytes after the headers; kEndless never stops
        qint64 announced = -1;    // the Content-Length sent; none when negative
        bool thenNothing = false; // the headers, then not a byte more, the connection held open
    };

    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int writes = 1;      // the whole answer split into this many writes
        int delayMs = 0;     // before the first write, and between writes
        bool silent = false; // reads the request and answers nothing
        bool close = false;  // closes the connection instead of answering
        // When given, the answer is exactly these writes, and nothing of the
        // above but delayMs: for headers split anywhere, odd status lines and
        // bodies cut short. The connection closes after the last one.
        QList<QByteArray> raw;
        // When given, the answer is the status line, the headers above (and
        // Content-Length as the stream says), then the stream; the connection
        // closes after its last byte. body, writes, delayMs and raw are not used.
        std::optional<Stream> stream;
    };
    struct Request {
        QByteArray method, path, version;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    quint16 port() const;
    // "127.0.0.1:<port>", the value of [Settings] WebHost for a test.
    QString host() const;

    // The answer to a path ("/remoteip.php"); an unscripted path gets 404.
    void on(const QByteArray& path, const Response& response) { script_.insert(path, response); }
    void on(const QByteArray& path, const QByteArray& body) {
        Response response;
        response.body = body;
        on(path, response);
    }

    // Answers to a path in turn, one per request; the last one stays.
    void onEach(const QByteArray& path, const QList<QByteArray>& bodies) {
        QList<Response> answers;
        for (const QByteArray& body : bodies) {
            Response response;
            response.body = body;
            answers << response;
        }
        sequences_.insert(path, answers);
    }

    const QList<Request>& requests() const { return requests_; }

private:
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);
    void stream(QTcpSocket* socket, const Response& response);

    QTcpServer* server_;
    QHash<QByteArray, Response> script_;
    QHash<QByteArray, QList<Response>> sequences_;
    QList<Request> requests_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
