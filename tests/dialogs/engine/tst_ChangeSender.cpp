// The paced sender of a settings dialog's change queue, without a window:
// one key a tick in the queue's order, a new rcon password last, a change
// leaving the queue only once the server answered its command, the keys it
// cannot send held for the next Apply, a lost connection stopping the run
// with the rest kept, and a text box brought back to its text being no
// change at all.
#include "FakeGameServer.h"
#include "TestHome.h"
#include "dialogs/engine/ChangeSender.h"
#include "server/connection/model/ServerConnection.h"

#include <QHash>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using ServerVariables::ChangeQueue;
using Delivery = ChangeSender::Delivery;

namespace {

// A dialog's queue and its runs over a connection on the fake server; the
// dialog's sends are the test's own.
struct Run : ChangeSender::Keys {
    TestHome home;
    FakeGameServer server;
    std::unique_ptr<ServerConnection> connection = std::make_unique<ServerConnection>();
    ChangeQueue queue;
    QTimer timer;
    QStringList sent;
    QStringList notSendable;
    // How each key's command ends, told at once; a key not named is
    // answered. "later": told only when the test says so.
    QHash<QString, QString> ending;
    QHash<QString, ChangeSender::Told> later;
    QHash<QString, QString> texts; // the text boxes' texts
    QueuedChanges changes{queue, [this](const QString& key) -> std::optional<QString> {
                              if (!texts.contains(key)) return std::nullopt;
                              return texts.value(key);
                          }};
    QPointer<ChangeSender> sender;
    int started = 0;
    QList<QStringList> held; // what each Apply told of the keys it held back
    QList<ChangeSender::Outcome> ended;
    QList<RconAction::Ending> endings;

    explicit Run(const QStringList& keys) {
        ConnectionProfile profile;
        profile.address = QStringLiteral("127.0.0.1");
        profile.port = QString::number(server.port());
        profile.password = QStringLiteral("secret");
        connection->UseProfile(profile);
        connection->Recognise(QStringLiteral("cod2"));
        server.setGame("cod2");
        connection->OpenSockets();
        for (const QString& key : keys)
            changes.Queue(key);
    }
    bool Send(const QString& key, const ChangeSender::Told& told) override {
        const QString how = ending.value(key, "answered");
        if (how == "sends nothing") return false;
        sent << key;
        if (how == "answered") told(Delivery::Applied);
        if (how == "silent") told(Delivery::NotApplied);
        if (how == "refused") told(Delivery::Refused);
        if (how == "later") later.insert(key, told);
        return true;
    }
    bool Waits(const QString&) const override { return false; }
    bool GoesLast(const QString& key) const override { return key == QLatin1String("rconpassword"); }
    bool Sendable(const QString& key) const override { return !notSendable.contains(key); }

    // Apply: true when a run started; its first key has gone when this returns.
    bool apply() {
        const ChangeSender::Applied a =
            ChangeSender::Apply(*connection, connection.get(), changes, timer, *this);
        if (a.told) held << a.held;
        if (!a.run) return false;
        sender = a.run;
        ++started;
        ChangeSender* run = a.run;
        QObject::connect(run, &RconAction::ended, [this, run](const RconAction::Result& r) {
            ended << run->RunOutcome();
            endings << r.ending;
        });
        run->Start();
        return QTest::qWaitFor([this] { return timer.isActive() || !sending(); }, 2000);
    }
    bool sending() const { return sender && sender->Running(); }
    // The timer's ticks until the run ends (at most `most`), each one only
    // while the timer is armed, as it would come.
    int tickToEnd(int most = 20) {
        int ticks = 0;
        while (sending() && ticks < most) {
            if (!timer.isActive()) return -1;
            timer.stop();
            sender->Tick();
            ++ticks;
        }
        return ticks;
    }
    void tick() {
        timer.stop();
        if (sender) sender->Tick();
    }
    ChangeSender::Outcome result() const { return ended.last(); }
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
    QVERIFY(r.apply());
    QCOMPARE(r.timer.interval(), ChangeSender::kSendMs);
    QCOMPARE(r.timer.timerType(), Qt::PreciseTimer);
    // The first key goes at once, the rest one a tick.
    QCOMPARE(r.sent, QStringList{"sv_hostname"});
    QCOMPARE(r.started, 1);
    QVERIFY(r.timer.isActive());
    QVERIFY(!r.apply()); // a second Apply while it runs starts nothing
    // Three keys: two more ticks send, the tick after the last ends the run.
    QCOMPARE(r.tickToEnd(), 3);
    QCOMPARE(r.sent, QStringList({"sv_hostname", "g_gametype", "rconpassword"}));
    QCOMPARE(r.ended.count(), 1);
    QCOMPARE(r.endings, QList<RconAction::Ending>{RconAction::Ending::Sent});
    QVERIFY(r.result().notApplied.isEmpty());
    QVERIFY(r.queue.IsEmpty());
    QVERIFY(!r.timer.isActive());
    // Nothing queued: Apply starts nothing.
    QVERIFY(!r.apply());
    QCOMPARE(r.started, 1);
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
    QVERIFY(r.apply());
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
    QVERIFY(r.apply());
    r.tick(); // b goes
    r.tick(); // the tick after the last: b's answer is not in yet
    r.tick();
    QVERIFY(r.sending());
    QVERIFY(r.timer.isActive());
    QCOMPARE(r.ended.count(), 0);
    const ChangeSender::Told toldB = r.later.value("b");
    if (then == "answer") toldB(Delivery::Applied);
    if (then == "silence") toldB(Delivery::NotApplied);
    // The end of the conversation or the connection ends the run at once.
    if (then == "disconnect") r.connection->EndConversation();
    if (then == "window gone") r.connection.reset();
    const bool atOnce = then == "disconnect" || then == "window gone";
    QCOMPARE(r.tickToEnd(), atOnce ? 0 : 1);
    QCOMPARE(r.queue.Keys(), kept);
    QCOMPARE(r.result().notApplied, kept);
    QCOMPARE(r.result().lost, lost);
    // An answer after the run ended changes nothing.
    toldB(Delivery::Applied);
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
    if (sentBefore == 0) r.connection->EndConversation();
    r.apply();
    while (r.sent.size() < sentBefore)
        r.tick();
    r.connection->EndConversation();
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
    QVERIFY(r.apply());
    QCOMPARE(r.held.count(), 1);
    QCOMPARE(r.held.first(), QStringList{"b"});
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"a", "c"}));
    QCOMPARE(r.queue.Keys(), QStringList{"b"});
    // Held is not "not applied": it was never meant to go.
    QVERIFY(r.result().notApplied.isEmpty());
    QCOMPARE(r.result().left, 1);
    // Nothing else to send: no run, the key stays, the admin is told again.
    QVERIFY(!r.apply());
    QCOMPARE(r.held.count(), 2);
    QCOMPARE(r.started, 1);
    QCOMPARE(r.queue.Keys(), QStringList{"b"});
    // Sendable now: it goes.
    r.notSendable.clear();
    QVERIFY(r.apply());
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"a", "c", "b"}));
    QVERIFY(r.queue.IsEmpty());
}

void tst_ChangeSender::textBroughtBackIsNoChange() {
    Run r({});
    r.texts = {{"back", "20"}, {"other", "21"}, {"program", "5"}};
    // Typed over and cleaned back: the box shows what it showed before.
    r.changes.Queue("back", QString("20"));
    QVERIFY(!r.apply());
    QVERIFY(r.queue.IsEmpty());
    QVERIFY(r.sent.isEmpty());
    r.changes.Queue("back", QString("20"));
    r.changes.Queue("other", QString("20"));
    // Queued by the program (a preset load): no text before to compare.
    r.changes.Queue("program");
    // A second change keeps the text before the first one.
    r.changes.Queue("other", QString("21"));
    QCOMPARE(r.changes.DropUnchanged(), QStringList{"back"});
    QVERIFY(r.apply());
    r.tickToEnd();
    QCOMPARE(r.sent, QStringList({"other", "program"}));
    // A change not applied keeps the text it is compared with.
    r.ending.insert("other", "silent");
    r.texts["other"] = "22";
    r.changes.Queue("other", QString("21"));
    r.apply();
    r.tickToEnd();
    QCOMPARE(r.queue.Keys(), QStringList{"other"});
    r.texts["other"] = "21";
    QCOMPARE(r.changes.DropUnchanged(), QStringList{"other"});
}

void tst_ChangeSender::droppedRunSendsNothingMore() {
    Run r({"a", "b"});
    r.ending.insert("a", "later");
    QVERIFY(r.apply());
    // The dialog closes: it drops the run and empties its queue.
    r.sender->Drop();
    r.changes.Clear();
    QVERIFY(!r.sending());
    QVERIFY(!r.timer.isActive());
    QVERIFY(r.queue.IsEmpty());
    r.tick();
    r.later.value("a")(Delivery::NotApplied);
    QCOMPARE(r.sent, QStringList{"a"});
    // Ended once, as not sent.
    QCOMPARE(r.endings, QList<RconAction::Ending>{RconAction::Ending::NotSent});
    QVERIFY(r.queue.IsEmpty());
}

QTEST_GUILESS_MAIN(tst_ChangeSender)
#include "tst_ChangeSender.moc"
