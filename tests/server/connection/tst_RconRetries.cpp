// How an unanswered question is asked again: quietly (one header and one
// line of silence in the console, however many tries), a periodic read at
// most twice, its last try waited for longer, a slow answer to any try
// taken, a kind that answered slowly
// waited for the next time, and tries that do not keep step with another
// client's period.
#include "OnePlayerStatus.h"
#include "ServerWindowFixture.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/TeamStatusPage.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Reply = FakeGameServer::Reply;

namespace {

const QString kHeader = "] status\n----------------------\n";
const QString kSilence = "No reply from the server: it may have dropped this command.\n";

QByteArray teamReply() {
    return "map: mp_airfield\n" + QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" +
           QString::asprintf("%3d %5d %4d %10s %-15s %4d %7d %-21s %6d %5d\n", 3, 0, 43, "0", "Bob", 1, 0,
                             "10.1.1.1:28960", 1003, 25000)
               .toLatin1() +
           "\n";
}

// The moments (the program's clock) the server received a command.
QList<qint64> sentTimes(const FakeGameServer& server, const QByteArray& command) {
    QList<qint64> out;
    for (const FakeGameServer::Received& r : server.received())
        if (r.command == command) out << r.sentMs;
    return out;
}

// The console's periodic status of the window, its waits stepped from now
// on: the timer's ticks until its status leaves, and no more.
void refreshConsoleStatusOnce(ServerWindowFixture& f) {
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "0");
    f.connectSockets();
    f.stepWaits();
    QTimer& timer = f.window->Features().console->tmrConsoleStatus;
    timer.start();
    for (int i = 0; i < 4 && !f.server.commands().contains("status"); ++i)
        f.tickNow(timer);
    timer.stop();
}

} // namespace

class tst_RconRetries : public QObject {
    Q_OBJECT
private slots:
    void aSilentOldServersStatusRefreshIsAskedTwiceAtMost();
    void aReplyAfterTheDeadlineButBeforeTheRetryAnswers();
    void theLastTryOfALaterEnginesRefreshWaitsLonger();
    void aSlowKindIsWaitedForTheNextTime_data();
    void aSlowKindIsWaitedForTheNextTime();
    void theTriesOnASilentOldServerVaryTheirSpacing();
};

// A Call of Duty 2 server that answers no "status", the console's status
// refreshed every 1.5 s: each refresh leaves twice at most, and stands in
// the console once, its header with one line of silence under it.
void tst_RconRetries::aSilentOldServersStatusRefreshIsAskedTwiceAtMost() {
    ServerWindowFixture f("cod2");
    f.server.on("status", QList<Reply>{});
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "0");
    f.connectSockets();
    QTimer& timer = f.window->Features().console->tmrConsoleStatus;
    timer.setInterval(1500);
    timer.start();
    int ticks = 0;
    QVERIFY(f.stepTimer(
        timer, [&] { return ticks < 12; },
        [&] {
            ++ticks;
            FireTimer(timer);
        },
        20));
    timer.stop();
    f.advance(10000);
    const QString console = f.window->Features().txtConsole->toPlainText();
    const qsizetype refreshes = console.count(kHeader);
    QVERIFY2(refreshes >= 3, qPrintable(console));
    QCOMPARE(console.count(kSilence), refreshes);
    QCOMPARE(console.count(kHeader + kSilence), refreshes);
    const qsizetype tries = f.server.commands().count("status");
    QVERIFY2(tries > refreshes && tries <= 2 * refreshes,
             qPrintable(QStringLiteral("%1 tries for %2 refreshes").arg(tries).arg(refreshes)));
}

// On a later engine a reply that comes after the question's deadline, while
// its retry waits for its turn, answers it: the retry never leaves, and the
// reply's two datagrams stand whole under the one header.
void tst_RconRetries::aReplyAfterTheDeadlineButBeforeTheRetryAnswers() {
    ServerWindowFixture f("cod4");
    const QByteArray table = OnePlayerStatus("Bob");
    const qsizetype half = table.indexOf("  4 ");
    QList<Reply> replies = FakeGameServer::InTurn({table.left(half), table.mid(half)}, 40);
    for (Reply& r : replies)
        r.delayMs += RconQueue::MinDeadlineMs + 30;
    f.server.on("status", replies);
    refreshConsoleStatusOnce(f);
    f.advance(6000);
    QCOMPARE(f.server.commands().count("status"), 1);
    const QString console = f.window->Features().txtConsole->toPlainText();
    QCOMPARE(console.count(kHeader), 1);
    QVERIFY(!console.contains(kSilence));
    const QString shown = QString::fromLatin1(table).trimmed();
    QVERIFY2(console.mid(console.indexOf(kHeader) + kHeader.size()).startsWith(shown), qPrintable(console));
}

// On a later engine (a leaky bucket per sender) the server drops the
// console's status refresh and answers its second try two seconds late:
// the last try waits longer than the first (three times the usual wait), so
// the answer still answers it, under its one header, without a line of
// silence.
void tst_RconRetries::theLastTryOfALaterEnginesRefreshWaitsLonger() {
    ServerWindowFixture f("cod4");
    int asked = 0;
    const int lateMs = 2 * RconQueue::MinDeadlineMs;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        if (++asked == 1) return QList<Reply>{};
        return QList<Reply>{{OnePlayerStatus("Bob"), lateMs}};
    });
    refreshConsoleStatusOnce(f);
    f.advance(10000);
    QCOMPARE(asked, RconQueue::RefreshTries);
    QCOMPARE(f.server.commands().count("status"), RconQueue::RefreshTries);
    const QString console = f.window->Features().txtConsole->toPlainText();
    QCOMPARE(console.count(kHeader), 1);
    QVERIFY2(!console.contains(kSilence), qPrintable(console));
    QVERIFY2(console.mid(console.indexOf(kHeader) + kHeader.size()).startsWith("map: mp_crash"),
             qPrintable(console));
}

void tst_RconRetries::aSlowKindIsWaitedForTheNextTime_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("delayMs");
    // The later engines ask a question twice, the last try waiting longer:
    // an answer to the first that takes 4 s still comes in time.
    QTest::newRow("World at War, 4 s") << "cod5" << 4000;
    QTest::newRow("Black Ops, 3 s") << "cod7" << 3000;
}

// Team Status on a server that answers it seconds late, each try: the first
// read takes the late answer to its first try (asked twice at most), the
// second is waited for as long and leaves once.
void tst_RconRetries::aSlowKindIsWaitedForTheNextTime() {
    QFETCH(QString, game);
    QFETCH(int, delayMs);
    ServerWindowFixture f(game);
    f.server.on("teamstatus", QList<Reply>{{teamReply(), delayMs}});
    f.connectSockets();
    f.stepWaits();
    TeamStatusPage* page = PageOf<TeamStatusPage>(f.window);
    page->cmdGetTeamStatus->click();
    f.advance(12000);
    QCOMPARE(page->lvTeamStatus->topLevelItemCount(), 1);
    const qsizetype first = f.server.commands().count("teamstatus");
    QVERIFY2(first >= 1 && first <= 2, qPrintable(QString::number(first)));
    page->lvTeamStatus->clear();
    f.server.clearReceived();
    page->cmdGetTeamStatus->click();
    f.advance(12000);
    QCOMPARE(page->lvTeamStatus->topLevelItemCount(), 1);
    QCOMPARE(f.server.commands().count("teamstatus"), 1);
}

// A connect to a Call of Duty 2 server that answers nothing: its first
// question is asked the engine's eight times, and the spacing of the quick
// tries differs from try to try (another client's period cannot keep step
// with it).
void tst_RconRetries::theTriesOnASilentOldServerVaryTheirSpacing() {
    ServerWindowFixture f("cod2");
    f.server.setGame("cod2");
    f.server.otherwise(QList<Reply>{});
    f.stepWaits();
    f.runConnect();
    QVERIFY(!f.server.commands().isEmpty());
    const QByteArray first = f.server.commands().constFirst();
    const QList<qint64> at = sentTimes(f.server, first).mid(0, RconQueue::QueryTriesGapEngine);
    QCOMPARE(at.size(), RconQueue::QueryTriesGapEngine);
    // The quick tries: after the first, and from the third on.
    QSet<qint64> gaps;
    for (qsizetype i = 1; i < at.size(); ++i) {
        if (i == 2) continue;
        const qint64 gap = at[i] - at[i - 1];
        QVERIFY2(gap >= 550 && gap <= 550 + RconQueue::GapRetryExtraMs + RconQueue::GapRetryJitterMs + 50,
                 qPrintable(QString::number(gap)));
        gaps << gap;
    }
    QVERIFY2(gaps.size() >= 3, qPrintable(QString::number(gaps.size())));
    // The second waits for a slow answer to the first.
    QVERIFY(at[2] - at[0] >= RconQueue::SlowAnswerMs);
}

QTEST_MAIN(tst_RconRetries)
#include "tst_RconRetries.moc"
