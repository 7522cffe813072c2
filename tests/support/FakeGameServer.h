#pragma once
// A game server on 127.0.0.1 for tests. It understands both rcon request
// forms, answers each command from a script (one or several datagrams, plain
// or 0x01 header, with a delay, or not at all), answers a wrong password as
// the chosen game does, records every datagram with its arrival time on the
// real and on the stepped clock, and can close its port so that the
// client's next send meets "port unreachable", and open it again.
// Like the real engines it answers every rcon command it accepts (an empty
// print when nothing else is scripted), drops rcon datagrams that come too
// fast (see Engine) and cuts a long answer into several datagrams.
// As PunkBuster's UCON shares the game's port, a FakeUconServer can be
// attached: UCON datagrams go to it and its answers leave from this port.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class FakeUconServer;
class QUdpSocket;

class FakeGameServer : public QObject {
    Q_OBJECT
public:
    // How the server limits rcon datagrams. A dropped one gets no answer.
    enum class Engine {
        // Call of Duty, United Offensive, Call of Duty 2: one time stamp for
        // the whole server; an rcon datagram less than 500 ms after the last
        // accepted one is dropped, whoever sent it, whatever its password.
        Q3Era,
        // CoD4 and later, patched CoD2 servers, Quake-3-engine servers: the
        // leaky bucket of ioquake3's SVC_RateLimit per sender address, a
        // burst of 10 and then one datagram per 1,000 ms; a wrong password
        // also goes through one such bucket for all addresses together.
        Buckets,
        // No limit.
        Unlimited,
    };
    Q_ENUM(Engine)

    struct Reply {
        QByteArray text;      // the printed text after the header
        int delayMs = 0;      // sent this long after the request
        bool flagged = false; // 0x01 header instead of the plain one
        bool raw = false;     // text is the whole datagram, no header added
    };
    struct Received {
        QByteArray bytes;
        qint64 atMs = 0;      // since the server started
        qint64 steppedMs = 0; // the stepped clock's reading then (see advance())
        bool rcon = false;    // an rcon request of either form
        bool cod7Form = false;
        QByteArray password;
        QByteArray command;   // for a connectionless datagram: the bytes after FF FF FF FF
        bool dropped = false; // an rcon datagram over the engine's limit: not answered
        qint64 sentMs = 0;    // rcon: the test clock's reading it left at, which the limit judges
    };

    explicit FakeGameServer(QObject* parent = nullptr);
    ~FakeGameServer() override;

    quint16 port() const { return port_; }
    // The program's queue knows this server by this address.
    QString queueAddress() const;
    // The socket's descriptor, for a test that sends from the server's port
    // on a thread of its own (a flood the event loop could not keep up).
    qintptr socketDescriptor() const;

    void setPassword(const QByteArray& password) { password_ = password; }
    // The answer to a wrong password, as the game says it, line end included
    // ("Bad rconpassword.\n", "Invalid password.\n", "Bad rcon").
    void setWrongPasswordText(const QByteArray& text) { wrongPassword_ = text; }

    void setEngine(Engine engine) { engine_ = engine; }
    // Another rcon client (an admin bot on another machine) that sends one
    // datagram every periodMs on the test clock, the first at firstMs; the
    // engine judges its datagrams as it judges the program's (none: 0).
    void setOtherClient(int periodMs, qint64 firstMs);
    // How many of the other client's datagrams the engine took and dropped.
    int otherClientTaken() const { return otherTaken_; }
    int otherClientDropped() const { return otherDropped_; }
    // Buckets: a second bucket of the same size for all senders together,
    // as some CoD2 patches keep.
    void setAllSendersBucket(bool on) { allSendersBucket_ = on; }
    Engine engine() const { return engine_; }
    // The engine of a game code ("cod", "coduo", "cod2": Q3Era; any other:
    // Buckets), in any case.
    void setGame(const QByteArray& code);

    // Answers with a text longer than this many bytes leave in several
    // datagrams, each with the header and the next `bytes` bytes of text, cut
    // wherever that falls, as the engines do when their buffer is full. Raw
    // answers are never cut. 0 (the default): one datagram per answer.
    void setReplyDatagramSize(int bytes) { replyDatagramSize_ = bytes; }

    // Answers to a command (exact match); an empty list answers nothing,
    // as a server that dropped it.
    void on(const QByteArray& command, const QList<Reply>& replies) { script_.insert(command, replies); }
    void on(const QByteArray& command, const QByteArray& text) { on(command, QList<Reply>{Reply{text}}); }
    // Answers to every command without a script of its own (default: the
    // empty print a real server sends for a command that prints nothing).
    void otherwise(const QList<Reply>& replies) { fallback_ = replies; }
    // Asked first for every rcon command with the right password; nothing
    // leaves the answer to the script.
    using Responder = std::function<std::optional<QList<Reply>>(const QByteArray& command)>;
    void respond(Responder responder) { responder_ = std::move(responder); }
    const Responder& responder() const { return responder_; }
    // Answers "status" (after the responder, before the script) with the
    // head, the rows as they are when the command arrives and the closing
    // empty line, in one datagram: a test may change the rows at any time,
    // during the program's kick delay too. The rows alone keep the head.
    void setStatusRows(const QByteArray& head, const QList<QByteArray>& rows) {
        statusHead_ = head;
        statusRows_ = rows;
    }
    void setStatusRows(const QList<QByteArray>& rows) { statusRows_ = rows; }

    // UCON datagrams to this port go to the peer from now on.
    void attachUcon(FakeUconServer* ucon);

    // Stops listening: datagrams to the port are refused by the system.
    void closePort();
    // After closePort(): the same port answers again, with the same script
    // and records (replies held from before the close are lost, as they
    // would be by a server that went down). False, with a warning, when the
    // port could not be had again.
    bool reopenPort();

    const QList<Received>& received() const { return received_; }
    // Reply datagrams written so far, in all and by the client's local port
    // they went to.
    int repliesSent() const { return repliesSent_; }
    const QHash<quint16, int>& repliesByPort() const { return repliesByPort_; }
    // The command of every datagram received (dropped or not)...
    QList<QByteArray> commands() const;
    // ...and of the rcon datagrams that were not dropped, in order.
    QList<QByteArray> acceptedCommands() const;
    // Datagrams in received() that the engine's limit dropped.
    int dropped() const;
    void clearReceived() { received_.clear(); }
    // Forgets the datagrams from the index first on: what a test's setup
    // asked the server, which is none of what the test checks.
    void forgetReceivedFrom(qsizetype first) { received_.remove(first, received_.size() - first); }
    // Waits (running the event loop) until at least n datagrams arrived.
    bool waitForDatagrams(int n, int timeoutMs = 15000);
    qint64 elapsed() const { return clock_.elapsed(); }
    // Nothing sent to the server waits to be read.
    bool idle() const;

    // Stepped time: from now on a reply with a delay is held until advance()
    // has moved the server's own clock past it, instead of leaving after a
    // real timer. Replies without a delay leave at once, as always. The rcon
    // limit goes by the stepped clock too, and starts afresh on it.
    void holdDelayedReplies();
    // Moves the stepped clock on and sends the held replies now due, in the
    // order they fall due.
    void advance(int ms);
    qint64 steppedMs() const { return steppedMs_; }
    // When the next held reply falls due on the stepped clock; -1: none held.
    qint64 nextHeldMs() const;
    bool holding() const { return holding_; }
    // The clock the server goes by: the stepped one once it holds delayed
    // replies, the real one before; and when each datagram arrived on it.
    qint64 now() const { return holding_ ? steppedMs_ : clock_.elapsed(); }
    QList<qint64> arrivals() const;
    // The time between two datagrams received, as the program spaced them:
    // between when they left its queue when both are rcon (a loaded machine
    // delivers each a varying while later), else between their arrivals.
    qint64 gap(int from, int to) const;

    static QByteArray Header(bool flagged = false);
    // The datagrams an engine sends for these prints of one command, as its
    // rcon redirect does: prints gather in a buffer of `bufferBytes`; a print
    // that does not fit sends what is gathered first, and a print longer
    // than the buffer is cut to it (CoD4X: 1,024 bytes; ioquake3: 1,008).
    // One datagram per piece, in the order given (a piece may stand twice, or
    // out of its place), each `gapMs` after the one before.
    static QList<Reply> InTurn(const QList<QByteArray>& pieces, int gapMs);
    // A text cut before the first place of each mark, its pieces in the
    // order given (by number, from 0; a piece may stand twice or swapped).
    static QList<QByteArray> CutBefore(const QByteArray& text, const QList<QByteArray>& marks,
                                       const QList<int>& order);
    static QList<Reply> PrintedThroughBuffer(const QList<QByteArray>& prints, int bufferBytes);

private:
    // A socket on 127.0.0.1 and the port (0: any free one); false when it
    // could not be bound.
    bool openSocket(quint16 port);
    void readPending();
    // Whether the engine's limit lets an rcon datagram through now (and
    // counts it if so).
    bool admitRcon(const QHostAddress& from, bool rightPassword, qint64 t);

    QUdpSocket* socket_ = nullptr;
    quint16 port_ = 0;
    QByteArray password_ = "secret";
    QByteArray wrongPassword_ = "Bad rconpassword.\n";
    Engine engine_;
    int replyDatagramSize_ = 0;
    // Q3Era: when the last accepted rcon datagram arrived.
    std::optional<qint64> lastRconMs_;
    int otherPeriodMs_ = 0;
    qint64 otherNextMs_ = 0;
    int otherTaken_ = 0;
    int otherDropped_ = 0;
    // The other client's datagrams up to the reading t, judged in order.
    void otherClientUntil(qint64 t);
    // Buckets: ioquake3's leaky buckets, per address and for all senders.
    struct Bucket {
        qint64 lastTime = 0;
        int burst = 0;
        bool used = false;
    };
    static bool rateLimited(Bucket& bucket, qint64 now);
    QHash<QHostAddress, Bucket> rconFrom_;
    Bucket allSenders_, wrongPasswords_;
    bool allSendersBucket_ = false;
    QHash<QByteArray, QList<Reply>> script_;
    QList<Reply> fallback_{Reply{}};
    Responder responder_;
    QByteArray statusHead_;
    std::optional<QList<QByteArray>> statusRows_;
    FakeUconServer* ucon_ = nullptr;
    QList<Received> received_;
    int repliesSent_ = 0;
    QHash<quint16, int> repliesByPort_;
    QElapsedTimer clock_;
    struct Held {
        qint64 dueMs = 0;
        std::function<void()> send;
    };
    bool holding_ = false;
    qint64 steppedMs_ = 0;
    QList<Held> held_;
};
