// The fake game server drops rcon datagrams as the real engines do, and cuts
// long answers where the engines' buffer fills.
#include "FakeGameServer.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QScopeGuard>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <map>
#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Engine = FakeGameServer::Engine;

// What a datagram carries: rcon with the right password, rcon with a wrong one, or a getstatus
// query, which has no password.
enum class Kind { Right, Wrong, Status };

// One datagram of a case: sent once the stepped clock reads atMs, from one
// of the clients 'A' and 'B' (both 127.0.0.1) or 'C' (127.0.0.2).
struct Step {
    // Must not fall from step to step: the test moves the clock forward but not back, and an
    // earlier time fails the comparison with now().
    qint64 atMs = 0;
    char client = 'A';
    Kind kind = Kind::Right;
};

// n equal datagrams.
QList<Step> Burst(qint64 atMs, char client, Kind kind, int n = 1) {
    return QList<Step>(n, Step{atMs, client, kind});
}

// A sender with its own port. answered() empties the socket and adds to a running total, so it can
// be polled until the total is right without losing what came before.
struct Client {
    QUdpSocket socket;
    int answers = 0;

    int answered() {
        while (socket.hasPendingDatagrams()) {
            socket.receiveDatagram();
            ++answers;
        }
        return answers;
    }
};

// The four bytes that open a connectionless datagram in this protocol family; the requests below
// all start with them.
const QByteArray FF("\xFF\xFF\xFF\xFF", 4);

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(FakeGameServer::Reply)

class tst_FakeGameServer : public QObject {
    Q_OBJECT
private slots:
    void rconLimit_data();
    void rconLimit();
    void gameChoosesEngine_data();
    void gameChoosesEngine();
    void longReplyCut_data();
    void longReplyCut();
    void statusRowsAsTheyAreWhenAsked();
    void closedPortRefusesUntilReopened();
    void aReplyToAPortLetGoIsLost();
};

void tst_FakeGameServer::rconLimit_data() {
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QList<Step>>("steps");
    // Per step: 'a' accepted, 'd' dropped.
    QTest::addColumn<QByteArray>("expected");

    // 600 passes as 500 ms after 0, 1099 is 499 ms after 600 and dropped, 1100 passes. The drops
    // at 100 and 1099 do not start the wait again.
    QTest::newRow("Q3Era: 500 ms after the last accepted one")
        << Engine::Q3Era << QList<Step>{{0, 'A'}, {100, 'A'}, {600, 'A'}, {1099, 'A'}, {1100, 'A'}}
        << QByteArray("adada");
    // The wrong password at 0 holds up B's right one at 100, and B's accepted one at 500 holds up
    // A at 700: the time is shared by clients and passwords.
    QTest::newRow("Q3Era: one time stamp for all, wrong passwords too")
        << Engine::Q3Era
        << QList<Step>{{0, 'A', Kind::Wrong}, {100, 'B'}, {499, 'A', Kind::Wrong}, {500, 'B'}, {700, 'A'}}
        << QByteArray("addad");
    // The rcon at 0 follows a getstatus and passes; the later getstatus at 0 and 100 pass inside
    // the 500 ms that another rcon would have to wait.
    QTest::newRow("Q3Era: getstatus neither limited nor counted")
        << Engine::Q3Era
        << QList<Step>{{0, 'A', Kind::Status}, {0, 'A'}, {0, 'B', Kind::Status}, {100, 'A', Kind::Status}}
        << QByteArray("aaaa");
    // Eleven at 0 ms: ten pass, the last is dropped. At 999 ms nothing has come back yet, at 1000
    // ms one passes.
    QTest::newRow("Buckets: a burst of 10, again after a second")
        << Engine::Buckets << Burst(0, 'A', Kind::Right, 11) + QList<Step>{{999, 'A'}, {1000, 'A'}}
        << QByteArray("aaaaaaaaaad"
                      "da");
    QTest::newRow("Buckets: one bucket per address, whatever the port")
        << Engine::Buckets
        << Burst(0, 'A', Kind::Right, 6) + Burst(0, 'B', Kind::Wrong, 5) + Burst(0, 'C', Kind::Right, 2)
        << QByteArray("aaaaaa"
                      "aaaad"
                      "aa");
    // 4 + 2 + 4 wrong ones make 10, so C's fifth at 100 ms is the eleventh and dropped. The two
    // right ones pass at the same moment, and at 1000 ms a wrong one passes again.
    QTest::newRow("Buckets: wrong passwords over 10/s from all addresses")
        // Neither address reaches 10 datagrams (127.0.0.1 sends from two
        // ports): the drop is the wrong-password bucket's, which right
        // passwords pass.
        << Engine::Buckets
        << Burst(0, 'A', Kind::Wrong, 4) + Burst(0, 'B', Kind::Wrong, 2) + Burst(100, 'C', Kind::Wrong, 5) +
               Burst(100, 'A', Kind::Right) + Burst(100, 'C', Kind::Right) + Burst(1000, 'C', Kind::Wrong)
        << QByteArray("aaaa"
                      "aa"
                      "aaaad"
                      "a"
                      "a"
                      "a");
    // If the 12 getstatus took from the bucket, no rcon would pass; ten do.
    QTest::newRow("Buckets: getstatus neither limited nor counted")
        << Engine::Buckets << Burst(0, 'A', Kind::Status, 12) + Burst(0, 'A', Kind::Right, 11)
        << QByteArray("aaaaaaaaaaaa"
                      "aaaaaaaaaad");
    QTest::newRow("Unlimited") << Engine::Unlimited
                               << Burst(0, 'A', Kind::Right, 12) + Burst(0, 'B', Kind::Wrong, 12)
                               << QByteArray(24, 'a');
}

// Plays the steps against one server and compares three views of the result: the dropped flag of
// each datagram, the server's own counts and what reached the clients.
void tst_FakeGameServer::rconLimit() {
    QFETCH(Engine, engine);
    QFETCH(QList<Step>, steps);
    QFETCH(QByteArray, expected);
    QCOMPARE(expected.size(), steps.size());

    FakeGameServer server;
    server.setEngine(engine);
    server.otherwise({FakeGameServer::Reply{"ok\n"}});
    // From here the server's time is moved by advance(), so 499 and 500 ms can be told apart on a
    // slow machine.
    server.holdDelayedReplies();

    std::map<char, std::unique_ptr<Client>> clients;
    for (char name : {'A', 'B', 'C'}) {
        clients[name] = std::make_unique<Client>();
        const QHostAddress from(name == 'C' ? "127.0.0.2" : "127.0.0.1");
        if (!clients[name]->socket.bind(from, 0)) {
            if (name == 'C' &&
                std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.client == 'C'; }))
                QSKIP("This system cannot send from 127.0.0.2");
        }
    }

    QList<QByteArray> sentRcon;
    QByteArray seen;
    std::map<char, int> answersDue;
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.atMs > server.now()) server.advance(int(step.atMs - server.now()));
        QCOMPARE(server.now(), step.atMs);
        // The step number in the command shows which steps got through, not just how many.
        const QByteArray command = "say " + QByteArray::number(i);
        const QByteArray bytes = step.kind == Kind::Status  ? FF + "getstatus"
                                 : step.kind == Kind::Wrong ? FF + "rcon nope " + command
                                                            : FF + "rcon secret " + command;
        clients[step.client]->socket.writeDatagram(bytes, QHostAddress::LocalHost, server.port());
        // Waiting for each datagram before the next is sent keeps the order between sockets and
        // makes received()[i] the datagram of step i.
        QVERIFY(server.waitForDatagrams(i + 1));
        const bool dropped = server.received()[i].dropped;
        seen += dropped ? 'd' : 'a';
        if (!dropped) {
            ++answersDue[step.client];
            // A wrong password that passes the limit is listed as well, so sentRcon takes both
            // rcon kinds; a getstatus is no command.
            if (step.kind != Kind::Status) sentRcon << command;
        }
    }
    QCOMPARE(seen, expected);
    QCOMPARE(server.dropped(), int(expected.count('d')));
    QCOMPARE(server.received().size(), steps.size());
    QCOMPARE(server.acceptedCommands(), sentRcon);
    // Only what was accepted is answered, one datagram each.
    QCOMPARE(server.repliesSent(), int(expected.count('a')));
    // A client without steps is due 0, which the lookup creates. The others are polled, as answers
    // arrive through the event loop.
    for (auto& [name, client] : clients)
        QTRY_COMPARE(client->answered(), answersDue[name]);
}

void tst_FakeGameServer::gameChoosesEngine_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<Engine>("engine");
    QTest::newRow("cod") << QByteArray("cod") << Engine::Q3Era;
    QTest::newRow("coduo") << QByteArray("coduo") << Engine::Q3Era;
    QTest::newRow("cod2") << QByteArray("cod2") << Engine::Q3Era;
    QTest::newRow("CoD2") << QByteArray("CoD2") << Engine::Q3Era;
    QTest::newRow("cod4") << QByteArray("cod4") << Engine::Buckets;
    QTest::newRow("cod5") << QByteArray("cod5") << Engine::Buckets;
    QTest::newRow("cod7") << QByteArray("cod7") << Engine::Buckets;
    QTest::newRow("codmw3") << QByteArray("codmw3") << Engine::Buckets;
}

void tst_FakeGameServer::gameChoosesEngine() {
    QFETCH(QByteArray, code);
    QFETCH(Engine, engine);
    FakeGameServer server;
    // From either other engine, so that neither default nor the last choice
    // can pass for the right one.
    for (Engine before : {Engine::Q3Era, Engine::Buckets, Engine::Unlimited}) {
        server.setEngine(before);
        server.setGame(code);
        QCOMPARE(server.engine(), engine);
    }
}

void tst_FakeGameServer::longReplyCut_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<FakeGameServer::Reply>("reply");
    QTest::addColumn<int>("datagrams");

    // 16 + 20 + 26 = 62 bytes: at 7 a part, eight full parts and one of 6, so the rounded-up
    // division below gives 9.
    const QByteArray status = "map: mp_toujane\nnum score ping name\n  0   12   48 Sgt. Pepper\n";
    QTest::newRow("cut at 7, inside lines and words")
        << 7 << FakeGameServer::Reply{status} << int((status.size() + 6) / 7);
    QTest::newRow("flagged header on every part")
        << 7 << FakeGameServer::Reply{status, 0, true} << int((status.size() + 6) / 7);
    // 21 bytes fill three parts exactly, and no empty fourth may follow.
    QTest::newRow("a whole number of parts") << 7 << FakeGameServer::Reply{QByteArray(21, 'x')} << 3;
    QTest::newRow("not longer than the size") << 7 << FakeGameServer::Reply{"abcdefg"} << 1;
    QTest::newRow("raw is never cut")
        << 7 << FakeGameServer::Reply{FF + "statusResponse\n" + status, 0, false, true} << 1;
    QTest::newRow("off") << 0 << FakeGameServer::Reply{status} << 1;
}

void tst_FakeGameServer::longReplyCut() {
    QFETCH(int, size);
    QFETCH(FakeGameServer::Reply, reply);
    QFETCH(int, datagrams);

    FakeGameServer server;
    server.setReplyDatagramSize(size);
    server.on("status", {reply});
    QUdpSocket client;
    QVERIFY(client.bind(QHostAddress::LocalHost, 0));
    client.writeDatagram(FF + "rcon secret status", QHostAddress::LocalHost, server.port());

    QList<QByteArray> got;
    // Keeps what has come so far and returns the total, since the parts may arrive over several
    // polls.
    const auto collect = [&] {
        while (client.hasPendingDatagrams())
            got << client.receiveDatagram().data();
        return got.size();
    };
    QTRY_COMPARE(collect(), datagrams);
    // Counts datagrams, not replies, and would show one more part than the client waited for.
    QCOMPARE(server.repliesSent(), datagrams);

    if (reply.raw) {
        QCOMPARE(got, QList<QByteArray>{reply.text});
        return;
    }
    const QByteArray header = FakeGameServer::Header(reply.flagged);
    QByteArray joined;
    for (int i = 0; i < got.size(); ++i) {
        QVERIFY2(got[i].startsWith(header), qPrintable(QString("part %1 lacks the header").arg(i)));
        // The size limits the text alone; the header comes on top of it.
        const QByteArray text = got[i].mid(header.size());
        // Every part but the last is full.
        if (size > 0 && i + 1 < got.size()) QCOMPARE(text.size(), size);
        QVERIFY(!text.isEmpty());
        joined += text;
    }
    QCOMPARE(joined, reply.text);
}

// "status" is answered from the rows the test set last, whatever the
// script says; a responder still comes first.
void tst_FakeGameServer::statusRowsAsTheyAreWhenAsked() {
    FakeGameServer server;
    // The questions follow one another at once, which the Q3Era limit of 500 ms would drop.
    server.setEngine(Engine::Unlimited);
    server.on("status", "scripted\n");
    QUdpSocket client;
    QVERIFY(client.bind(QHostAddress::LocalHost, 0));
    const auto ask = [&] {
        client.writeDatagram(FF + "rcon secret status", QHostAddress::LocalHost, server.port());
        QByteArray got;
        // No answer gives an empty array, so the comparison fails instead of the test hanging.
        if (!QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, 3000)) return got;
        return client.receiveDatagram().data().mid(FakeGameServer::Header().size());
    };
    QCOMPARE(ask(), QByteArray("scripted\n"));
    server.setStatusRows("head\n", {"  3 Bob\n", "  5 Carl\n"});
    // An empty line closes the rows.
    QCOMPARE(ask(), QByteArray("head\n  3 Bob\n  5 Carl\n\n"));
    server.setStatusRows({"  3 Eve\n"});
    QCOMPARE(ask(), QByteArray("head\n  3 Eve\n\n"));
    server.respond([](const QByteArray&) { return QList<FakeGameServer::Reply>{{"answered\n"}}; });
    QCOMPARE(ask(), QByteArray("answered\n"));
}

// A closed port is refused by the system, as a server that is down; opened
// again, the same port answers from the same script.
void tst_FakeGameServer::closedPortRefusesUntilReopened() {
    FakeGameServer server;
    server.on("status", "up\n");
    const quint16 port = server.port();
    // A plain connected socket: the system tells it of the refusal.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    QVERIFY(fd >= 0);
    // A failed QVERIFY or QCOMPARE returns from the function, so the descriptor is closed by
    // scope.
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0);
    const QByteArray ask = FF + "rcon secret status";
    // Waits (at most 3 s) for the socket to have something to say.
    const auto wake = [fd] {
        // poll() reports an error even when just POLLIN is asked for, so this wakes for the
        // refusal as well as for an answer.
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 3000) == 1;
    };

    server.closePort();
    // The send succeeds; the refusal comes back afterwards as a pending error on the socket.
    QCOMPARE(::send(fd, ask.constData(), size_t(ask.size()), 0), ssize_t(ask.size()));
    QVERIFY(wake());
    int error = 0;
    socklen_t size = sizeof(error);
    // Reading SO_ERROR also clears it; left pending, it would make the next send fail.
    QCOMPARE(::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size), 0);
    QCOMPARE(error, ECONNREFUSED);

    QVERIFY(server.reopenPort());
    QCOMPARE(server.port(), port);
    QCOMPARE(::send(fd, ask.constData(), size_t(ask.size()), 0), ssize_t(ask.size()));
    // One, not two: what was sent to the closed port did not reach the server.
    QVERIFY(server.waitForDatagrams(1));
    QCOMPARE(server.commands(), QList<QByteArray>{"status"});
    QVERIFY(wake());
    char reply[64] = {};
    const ssize_t n = ::recv(fd, reply, sizeof(reply), 0);
    QCOMPARE(QByteArray(reply, int(qMax<ssize_t>(n, 0))), FakeGameServer::Header() + "up\n");
}

void tst_FakeGameServer::aReplyToAPortLetGoIsLost() {
    // A late reply to a socket that has gone reaches nothing: the stepped
    // runs do not wait for it to arrive.
    FakeGameServer server;
    server.setEngine(Engine::Unlimited);
    server.holdDelayedReplies();
    // Held back for 100 ms of the server's time, until advance(100) below.
    server.on("late", QList<FakeGameServer::Reply>{{"late\n", 100}});
    server.on("now", "now\n");
    auto client = std::make_unique<QUdpSocket>();
    QVERIFY(client->bind(QHostAddress::AnyIPv4, 0));
    client->writeDatagram(FF + "rcon secret late", QHostAddress::LocalHost, server.port());
    QVERIFY(server.waitForDatagrams(1));
    client->writeDatagram(FF + "rcon secret now", QHostAddress::LocalHost, server.port());
    QVERIFY(server.waitForDatagrams(2));
    QTRY_VERIFY(client->hasPendingDatagrams());
    QCOMPARE(server.repliesSent(), 1);
    QCOMPARE(server.repliesLost(), 0);
    client.reset();
    server.advance(100);
    // A lost reply counts as sent too: 2 sent, 1 of them lost.
    QCOMPARE(server.repliesSent(), 2);
    QCOMPARE(server.repliesLost(), 1);
}

QTEST_GUILESS_MAIN(tst_FakeGameServer)
#include "tst_FakeGameServer.moc"
