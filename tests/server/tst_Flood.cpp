// A server that floods the console socket: the window keeps running.
#include "ServerWindowFixture.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace {

// Sends `perSecond` datagrams a second for `seconds` from the server's own
// socket to local ports (in turn), on a thread of its own: the test's event
// loop is the one under load. Bounded in count and time.
class Flooder {
public:
    Flooder(qintptr fd, QList<quint16> toPorts, int perSecond, int seconds) {
        thread_ = std::thread([=, this] {
            QList<sockaddr_in> targets;
            for (quint16 port : toPorts) {
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(port);
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                targets << to;
            }
            const QByteArray line = QByteArray("\xFF\xFF\xFF\xFFprint\n", 10) + QByteArray(1000, 'x') + "\n";
            const auto start = std::chrono::steady_clock::now();
            const int perMs = perSecond / 1000;
            for (int ms = 0; ms < seconds * 1000; ++ms) {
                for (int i = 0; i < perMs; ++i) {
                    const sockaddr_in& to = targets[i % targets.size()];
                    if (::sendto(int(fd), line.constData(), size_t(line.size()), MSG_DONTWAIT,
                                 reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0)
                        sent_.fetch_add(1);
                }
                std::this_thread::sleep_until(start + std::chrono::milliseconds(ms + 1));
            }
            done_ = true;
        });
    }
    ~Flooder() { thread_.join(); }
    bool done() const { return done_; }
    int sent() const { return sent_; }

private:
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<int> sent_{0};
};

} // namespace

class tst_Flood : public QObject {
    Q_OBJECT
private slots:
    void floodKeepsTimersRunning();
};

void tst_Flood::floodKeepsTimersRunning() {
    ServerWindowFixture f;
    f.connectSockets();

    int arrived = 0;
    connect(f.window->Connection(), &ServerConnection::replyDatagram, this, [&] { ++arrived; });

    // A 100 ms timer of the program's own kind, and how late it came.
    QTimer tick;
    tick.setInterval(100);
    QElapsedTimer clock;
    qint64 last = 0, worstLate = 0, worstBuffer = 0;
    int ticks = 0, worstBlocks = 0;
    connect(&tick, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        worstLate = qMax(worstLate, now - last - 100);
        last = now;
        ++ticks;
        worstBuffer =
            qMax<qint64>(worstBuffer, f.window->Features().txtConsole->document()->characterCount());
        worstBlocks = qMax(worstBlocks, f.window->Features().txtConsole->document()->blockCount());
    });
    clock.start();
    tick.start();
    {
        // The console socket, and the question socket while nobody asks.
        Flooder flood(
            f.server.socketDescriptor(),
            {f.window->Connection()->UDPClient->BoundPort(), f.window->Connection()->UDPQueries->BoundPort()},
            20000, 3);
        // The program's own event loop, as it runs between user actions.
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (flood.done() || clock.elapsed() > 10000) loop.quit();
        });
        poll.start(50);
        loop.exec();
        QVERIFY(flood.done());
        QVERIFY2(flood.sent() > 30000, qPrintable(QString::number(flood.sent())));
    }
    tick.stop();

    QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    // A reading that kept the loop for the flood would hold a tick back by
    // seconds; a shared machine under load may hold one back a few 100 ms.
    QVERIFY2(worstLate <= 400, qPrintable(QStringLiteral("a tick came %1 ms late").arg(worstLate)));
    QVERIFY2(arrived > 100, qPrintable(QStringLiteral("%1 datagrams taken").arg(arrived)));
    // The console filled up to its own bound.
    QVERIFY(worstBuffer <= ConsolePage::ScrollbackChars + 64 * 1024);
    QVERIFY2(worstBuffer > ConsolePage::ScrollbackChars / 2, qPrintable(QString::number(worstBuffer)));
    QVERIFY(worstBlocks <= 20000);

    // The next command is answered as ever.
    f.server.on("status", "map: mp_crash\nnum score ping\n");
    f.window->Connection()->SendCommand("status");
    QVERIFY(QTest::qWaitFor(
        [&] { return f.window->Features().txtConsole->toPlainText().contains("map: mp_crash"); }, 5000));
}

QTEST_MAIN(tst_Flood)
#include "tst_Flood.moc"
