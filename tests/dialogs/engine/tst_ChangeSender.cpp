// The paced sender of a settings dialog's change queue, without a window:
// one key a tick in the queue's order, a new rcon password last, the keys
// it cannot send held for the next Apply, and a lost connection stopping
// the run with the rest kept.
#include "dialogs/engine/ChangeSender.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using ServerVariables::ChangeQueue;

namespace {

struct Run {
    ChangeQueue queue;
    QTimer timer;
    QStringList sent;
    bool connected = true;
    QStringList notSendable;
    ChangeSender sender{queue, timer, hooks()};
    QSignalSpy started{&sender, &ChangeSender::runStarted};
    QSignalSpy ended{&sender, &ChangeSender::runEnded};
    QSignalSpy held{&sender, &ChangeSender::held};

    ChangeSender::Hooks hooks() {
        ChangeSender::Hooks h;
        h.connected = [this] { return connected; };
        h.send = [this](const QString& key) { sent << key; };
        h.goesLast = [](const QString& key) { return key == QLatin1String("rconpassword"); };
        h.sendable = [this](const QString& key) { return !notSendable.contains(key); };
        return h;
    }
    explicit Run(const QStringList& keys) {
        for (const QString& key : keys)
            queue.Queue(key);
    }
    // The timer's ticks until the run ends (at most `most`), each one only
    // while the timer is armed, as it would come.
    int tickToEnd(int most = 20) {
        int ticks = 0;
        while (sender.Sending() && ticks < most) {
            if (!timer.isActive()) return -1;
            timer.stop();
            sender.Tick();
            ++ticks;
        }
        return ticks;
    }
    ChangeSender::Result result() const { return ended.last().first().value<ChangeSender::Result>(); }
};

} // namespace

class tst_ChangeSender : public QObject {
    Q_OBJECT
private slots:
    void oneKeyATickTheNewPasswordLast();
    void lostConnectionKeepsWhatWasNotSent_data();
    void lostConnectionKeepsWhatWasNotSent();
    void keysThatCannotBeSentWaitForTheNextApply();
    void droppedRunSendsNothingMore();
};

void tst_ChangeSender::oneKeyATickTheNewPasswordLast() {
    Run r({"rconpassword", "sv_hostname", "g_gametype"});
    QCOMPARE(r.timer.interval(), ChangeSender::kSendMs);
    QCOMPARE(r.timer.timerType(), Qt::PreciseTimer);
    QVERIFY(r.sender.Apply());
    // The first key goes at once, the rest one a tick.
    QCOMPARE(r.sent, QStringList{"sv_hostname"});
    QCOMPARE(r.started.count(), 1);
    QVERIFY(r.timer.isActive());
    QVERIFY(!r.sender.Apply()); // a second Apply while it runs starts nothing
    // Three keys: two more ticks send, the tick after the last ends the run.
    QCOMPARE(r.tickToEnd(), 3);
    QCOMPARE(r.sent, QStringList({"sv_hostname", "g_gametype", "rconpassword"}));
    QCOMPARE(r.ended.count(), 1);
    QVERIFY(!r.result().stopped);
    QVERIFY(r.queue.IsEmpty());
    QVERIFY(!r.timer.isActive());
    // Nothing queued: Apply starts nothing.
    QVERIFY(!r.sender.Apply());
    QCOMPARE(r.started.count(), 1);
}

void tst_ChangeSender::lostConnectionKeepsWhatWasNotSent_data() {
    QTest::addColumn<int>("sentBefore"); // keys sent before the connection goes
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("before the first") << 0 << QStringList({"a", "b", "c"});
    QTest::newRow("after the first") << 1 << QStringList({"b", "c"});
    QTest::newRow("after the last") << 3 << QStringList();
}

void tst_ChangeSender::lostConnectionKeepsWhatWasNotSent() {
    QFETCH(int, sentBefore);
    QFETCH(QStringList, kept);
    Run r({"a", "b", "c"});
    r.connected = sentBefore > 0;
    r.sender.Apply();
    while (r.sent.size() < sentBefore) {
        r.timer.stop();
        r.sender.Tick();
    }
    r.connected = false;
    QVERIFY(r.tickToEnd() >= 0);
    QCOMPARE(r.sent.size(), sentBefore);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.ended.count(), 1);
    QCOMPARE(r.result().stopped, !kept.isEmpty());
    QCOMPARE(r.result().left, int(kept.size()));
}

void tst_ChangeSender::keysThatCannotBeSentWaitForTheNextApply() {
    Run r({"a", "b", "c"});
    r.notSendable = {"b"};
    QVERIFY(r.sender.Apply());
    QCOMPARE(r.held.count(), 1);
    QCOMPARE(r.held.first().first().toStringList(), QStringList{"b"});
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"a", "c"}));
    QCOMPARE(r.queue.Keys(), QStringList{"b"});
    QCOMPARE(r.result().left, 1);
    // Nothing else to send: no run, the key stays, the admin is told again.
    QVERIFY(!r.sender.Apply());
    QCOMPARE(r.held.count(), 2);
    QCOMPARE(r.started.count(), 1);
    QCOMPARE(r.queue.Keys(), QStringList{"b"});
    // Sendable now: it goes.
    r.notSendable.clear();
    QVERIFY(r.sender.Apply());
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"a", "c", "b"}));
    QVERIFY(r.queue.IsEmpty());
}

void tst_ChangeSender::droppedRunSendsNothingMore() {
    Run r({"a", "b"});
    r.sender.Apply();
    r.sender.Drop();
    QVERIFY(!r.sender.Sending());
    QVERIFY(!r.timer.isActive());
    QVERIFY(r.queue.IsEmpty());
    r.sender.Tick();
    QCOMPARE(r.sent, QStringList{"a"});
    QCOMPARE(r.ended.count(), 0);
}

QTEST_GUILESS_MAIN(tst_ChangeSender)
#include "tst_ChangeSender.moc"
