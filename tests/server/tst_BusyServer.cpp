// A server that another rcon client keeps busy: the old engines drop any
// rcon datagram within 500 ms of the one they took last, whoever sent it.
// Each row connects ten times in a row while an admin bot polls "status";
// against a bot that leaves the port free 20 ms a period, the quick tries
// of a question vary their spacing.
#include "ConnectScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "core/Games.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"

#include <QSet>
#include <QTest>

class tst_BusyServer : public QObject {
    Q_OBJECT
private slots:
    void aServerThatAnotherClientPollsIsStillReached_data();
    void aServerThatAnotherClientPollsIsStillReached();
    void quickTriesNeverKeepStepWithTheBot();
};

// A CoD2 server that an admin bot polls with "status": the old engine drops
// any rcon datagram within 500 ms of the one it took last, from anyone. Ten
// connects in a row all complete, whatever the bot's period.
void tst_BusyServer::aServerThatAnotherClientPollsIsStillReached_data() {
    QTest::addColumn<int>("periodMs");
    // Near the program's own spacing of its quick retries (a retry at a
    // fixed spacing would keep meeting the bot's datagrams).
    QTest::newRow("every 0.75 s") << 750;
    QTest::newRow("every 1.0 s") << 1000;
    QTest::newRow("every 1.1 s") << 1100;
    QTest::newRow("every 1.5 s") << 1500;
    QTest::newRow("every 2 s") << 2000;
}

void tst_BusyServer::aServerThatAnotherClientPollsIsStillReached() {
    QFETCH(int, periodMs);
    ServerWindowFixture f("cod2");
    f.server.setGame("cod2");
    AnswerConnect(f.server, "Call of Duty 2");
    // On the test clock: the bot's datagrams and the program's are judged
    // on one time line, whatever the machine's load.
    f.stepWaits();
    int completed = 0;
    for (int i = 0; i < 10; ++i) {
        // Each connect meets the bot at another point of its period; the
        // spacing of the program's retries is its own, drawn for each try.
        f.server.setOtherClient(periodMs, TestClock::NowMs() + (i * 373) % periodMs);
        QVERIFY(f.runConnect());
        if (f.window->Connection()->Game() == QLatin1String("cod2")) ++completed;
        f.window->Run(WindowOperation::Disconnect);
        QVERIFY(f.settle());
        f.advance(periodMs);
    }
    QCOMPARE(completed, 10);
    QVERIFY(f.server.dropped() > 0); // the bot did keep the server busy
    QVERIFY(f.server.otherClientTaken() > 0);
}

// A bot that polls every 0.52 s leaves the server free 20 ms a period: the
// connect's questions are dropped again and again, and asked again soon.
// The spacing of those quick tries varies from try to try (at one spacing
// they would meet the bot at the same point of its period every time; the
// rows above pass with one all the same).
void tst_BusyServer::quickTriesNeverKeepStepWithTheBot() {
    ServerWindowFixture f("cod2");
    f.server.setGame("cod2");
    AnswerConnect(f.server, "Call of Duty 2");
    f.stepWaits();
    f.server.setOtherClient(520, TestClock::NowMs());
    f.runConnect();
    // The quick tries: a question asked again, as the program let it go,
    // within the gap the old engines keep, the retry's own share and a
    // margin (the connect asks a question again a second on).
    const qint64 quickMs = Games::ByCode("cod2").rconPacing.minGapMs + RconQueue::GapRetryExtraMs +
                           RconQueue::GapRetryJitterMs + 200;
    QList<qint64> spacings;
    const auto& received = f.server.received();
    for (qsizetype i = 1; i < received.size(); ++i) {
        const qint64 gap = received[i].sentMs - received[i - 1].sentMs;
        if (received[i].rcon && received[i].command == received[i - 1].command && gap < quickMs)
            spacings << gap;
    }
    QVERIFY2(spacings.size() >= 5, qPrintable(QString::number(spacings.size())));
    const QSet<qint64> distinct(spacings.cbegin(), spacings.cend());
    QVERIFY2(distinct.size() >= 3, qPrintable(QString::number(distinct.size())));
}

QTEST_MAIN(tst_BusyServer)
#include "tst_BusyServer.moc"
