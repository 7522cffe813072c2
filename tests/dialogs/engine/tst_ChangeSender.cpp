// The paced sender of a settings dialog's change queue, without a window:
// one key a tick in the queue's order, a new rcon password last, a change
// leaving the queue only once the server answered its command, the keys it
// cannot send held for the next Apply, a lost connection stopping the run
// with the rest kept, and a text box brought back to its text being no
// change at all.
#include "dialogs/engine/ChangeSender.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using ServerVariables::ChangeQueue;
using Delivery = ChangeSender::Delivery;

namespace {

struct Run {
    ChangeQueue queue;
    QTimer timer;
    QStringList sent;
    bool connected = true;
    QStringList notSendable;
    // How each key's command ends, told at once; a key not named is
    // answered. "later": told only when the test says so.
    QHash<QString, QString> ending;
    QHash<QString, ChangeSender::Told> later;
    QHash<QString, QString> texts; // the text boxes' texts
    ChangeSender sender{queue, timer, hooks()};
    QSignalSpy started{&sender, &ChangeSender::runStarted};
    QSignalSpy ended{&sender, &ChangeSender::runEnded};
    QSignalSpy held{&sender, &ChangeSender::held};

    ChangeSender::Hooks hooks() {
        ChangeSender::Hooks h;
        h.connected = [this] { return connected; };
        h.send = [this](const QString& key, const ChangeSender::Told& told) {
            const QString how = ending.value(key, "answered");
            if (how == "sends nothing") return false;
            sent << key;
            if (how == "answered") told(Delivery::Applied);
            if (how == "silent") told(Delivery::NotApplied);
            if (how == "refused") told(Delivery::Refused);
            if (how == "later") later.insert(key, told);
            return true;
        };
        h.goesLast = [](const QString& key) { return key == QLatin1String("rconpassword"); };
        h.sendable = [this](const QString& key) { return !notSendable.contains(key); };
        h.valueOf = [this](const QString& key) -> std::optional<QString> {
            if (!texts.contains(key)) return std::nullopt;
            return texts.value(key);
        };
        return h;
    }
    explicit Run(const QStringList& keys) {
        for (const QString& key : keys)
            sender.Queue(key);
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
    void tick() {
        timer.stop();
        sender.Tick();
    }
    ChangeSender::Result result() const { return ended.last().first().value<ChangeSender::Result>(); }
};

} // namespace

class tst_ChangeSender : public QObject {
    Q_OBJECT
private slots:
    void oneKeyATickTheNewPasswordLast();
    void onlyAnsweredChangesLeaveTheQueue_data();
    void onlyAnsweredChangesLeaveTheQueue();
    void runWaitsForTheLastAnswers_data();
    void runWaitsForTheLastAnswers();
    void lostConnectionKeepsWhatWasNotSent_data();
    void lostConnectionKeepsWhatWasNotSent();
    void keysThatCannotBeSentWaitForTheNextApply();
    void textBroughtBackIsNoChange();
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
    QVERIFY(r.result().notApplied.isEmpty());
    QVERIFY(r.queue.IsEmpty());
    QVERIFY(!r.timer.isActive());
    // Nothing queued: Apply starts nothing.
    QVERIFY(!r.sender.Apply());
    QCOMPARE(r.started.count(), 1);
}

void tst_ChangeSender::onlyAnsweredChangesLeaveTheQueue_data() {
    QTest::addColumn<QString>("b"); // how b's command ends; a and c are answered
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("answered") << "answered" << QStringList();
    QTest::newRow("no answer") << "silent" << QStringList{"b"};
    // The filter's box has said why; sent again it would be refused again.
    QTest::newRow("refused") << "refused" << QStringList();
    // A third check state: the key has nothing to send.
    QTest::newRow("nothing to send") << "sends nothing" << QStringList();
}

void tst_ChangeSender::onlyAnsweredChangesLeaveTheQueue() {
    QFETCH(QString, b);
    QFETCH(QStringList, kept);
    Run r({"a", "b", "c"});
    r.ending.insert("b", b);
    QVERIFY(r.sender.Apply());
    QCOMPARE(r.tickToEnd(), 3);
    QCOMPARE(r.sent.size(), b == "sends nothing" ? 2 : 3);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.result().notApplied, kept);
    QVERIFY(!r.result().lost);
    QCOMPARE(r.result().left, int(kept.size()));
}

void tst_ChangeSender::runWaitsForTheLastAnswers_data() {
    QTest::addColumn<QString>("then"); // what happens while the run waits for b's answer
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("lost");
    QTest::newRow("answered late") << "answer" << QStringList() << false;
    QTest::newRow("no answer by its deadline") << "silence" << QStringList{"b"} << false;
    QTest::newRow("connection gone") << "disconnect" << QStringList{"b"} << true;
    QTest::newRow("window gone") << "window gone" << QStringList{"b"} << true;
}

void tst_ChangeSender::runWaitsForTheLastAnswers() {
    QFETCH(QString, then);
    QFETCH(QStringList, kept);
    QFETCH(bool, lost);
    Run r({"a", "b"});
    r.ending.insert("b", "later");
    r.sender.Apply();
    r.tick(); // b goes
    r.tick(); // the tick after the last: b's answer is not in yet
    r.tick();
    QVERIFY(r.sender.Sending());
    QVERIFY(r.timer.isActive());
    QCOMPARE(r.ended.count(), 0);
    if (then == "answer") r.later.value("b")(Delivery::Applied);
    if (then == "silence") r.later.value("b")(Delivery::NotApplied);
    if (then == "disconnect") r.connected = false;
    if (then == "window gone") {
        r.connected = false;
        r.sender.ServerGone();
    }
    QCOMPARE(r.tickToEnd(), 1);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.result().notApplied, kept);
    QCOMPARE(r.result().lost, lost);
    // An answer after the run ended changes nothing.
    r.later.value("b")(Delivery::Applied);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.ended.count(), 1);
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
    while (r.sent.size() < sentBefore)
        r.tick();
    r.connected = false;
    QVERIFY(r.tickToEnd() >= 0);
    QCOMPARE(r.sent.size(), sentBefore);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.ended.count(), 1);
    QCOMPARE(r.result().notApplied, kept);
    QVERIFY(r.result().lost);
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
    // Held is not "not applied": it was never meant to go.
    QVERIFY(r.result().notApplied.isEmpty());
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

void tst_ChangeSender::textBroughtBackIsNoChange() {
    Run r({});
    r.texts = {{"back", "20"}, {"other", "21"}, {"program", "5"}};
    // Typed over and cleaned back: the box shows what it showed before.
    r.sender.Queue("back", QString("20"));
    QVERIFY(!r.sender.Apply());
    QVERIFY(r.queue.IsEmpty());
    QVERIFY(r.sent.isEmpty());
    r.sender.Queue("back", QString("20"));
    r.sender.Queue("other", QString("20"));
    // Queued by the program (a preset load): no text before to compare.
    r.sender.Queue("program");
    // A second change keeps the text before the first one.
    r.sender.Queue("other", QString("21"));
    QCOMPARE(r.sender.DropUnchanged(), QStringList{"back"});
    QVERIFY(r.sender.Apply());
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"other", "program"}));
    // A change not applied keeps the text it is compared with.
    r.ending.insert("other", "silent");
    r.texts["other"] = "22";
    r.sender.Queue("other", QString("21"));
    r.sender.Apply();
    r.tickToEnd();
    QCOMPARE(r.queue.Keys(), QStringList{"other"});
    r.texts["other"] = "21";
    QCOMPARE(r.sender.DropUnchanged(), QStringList{"other"});
}

void tst_ChangeSender::droppedRunSendsNothingMore() {
    Run r({"a", "b"});
    r.ending.insert("a", "later");
    r.sender.Apply();
    r.sender.Drop();
    QVERIFY(!r.sender.Sending());
    QVERIFY(!r.timer.isActive());
    QVERIFY(r.queue.IsEmpty());
    r.sender.Tick();
    r.later.value("a")(Delivery::NotApplied);
    QCOMPARE(r.sent, QStringList{"a"});
    QCOMPARE(r.ended.count(), 0);
    QVERIFY(r.queue.IsEmpty());
}

QTEST_GUILESS_MAIN(tst_ChangeSender)
#include "tst_ChangeSender.moc"
