// Weapon presets without a window: one switch a tick on the preset's own
// timer against the fake game server, the boxes shown only for what went
// out, the sender's spacing after the last, a filter that refuses any of a
// preset's commands stopping it before it starts, a lost connection ending
// it and the dialog ending it where it stands. Each run is one job that
// ends once.
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "TestHome.h"
#include "dialogs/engine/WeaponPresetRunner.h"
#include "server/connection/model/ServerConnection.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;

namespace {

constexpr const char* kRifles[] = {"scr_allow_kar98k", "scr_allow_m1garand", "scr_allow_svt40"};
constexpr const char* kPistols[] = {"scr_allow_colt"};
constexpr Preset kPresets[] = {
    {.button = "cmdRiflesOnly",
     .timer = "tmrRifles",
     .bar = "pbRifles",
     .interval = 900,
     .variables = kRifles,
     .values = "101"},
    {.button = "cmdPistols", .timer = "tmrPistols", .bar = "pbRifles", .variables = kPistols, .values = "1"},
};

void fire(QTimer* timer) {
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// A connection on the fake server, as a finished connect leaves it; an
// Admin Control one lets only the commands named through.
struct Runner : WeaponPresetRunner::Boxes {
    TestHome home;
    FakeGameServer server;
    ServerConnection connection;
    QTimer timer;
    QStringList shown;
    QPointer<WeaponPresetRunner> runner;
    QList<RconAction::Ending> endings;
    QList<int> bar;
    int left = -1; // the commands the run had left at its end

    explicit Runner(const QStringList& allowed = {}) {
        ConnectionProfile profile;
        profile.address = profile.acAddress = QStringLiteral("127.0.0.1");
        profile.port = profile.acPort = QString::number(server.port());
        profile.password = profile.acPassword = QStringLiteral("secret");
        profile.adminControl = !allowed.isEmpty();
        profile.fileId = QStringLiteral("none");
        profile.commands = QStringList{profile.fileId} + allowed; // the file id line first
        connection.UseProfile(profile);
        connection.Recognise(QStringLiteral("coduo"));
        server.setGame("coduo");
        connection.OpenSockets();
    }
    void ShowVariable(const QString& variable, const QString& value) override {
        shown << variable + '=' + value;
    }
    void start(const Preset& preset) {
        runner = new WeaponPresetRunner(connection, &connection, preset, timer, *this);
        QObject::connect(runner, &WeaponPresetRunner::progress, [this](const QString&, int v) { bar << v; });
        QObject::connect(runner, &RconAction::ended, [this](const RconAction::Result& r) {
            endings << r.ending;
            left = runner->Left();
        });
        runner->Start();
    }
    bool running() const { return runner && runner->Running(); }
    QList<QByteArray> sent(int n) {
        server.waitForDatagrams(n);
        QTest::qWait(50);
        return server.commands();
    }
};

} // namespace

class tst_WeaponPresetRunner : public QObject {
    Q_OBJECT
private slots:
    void oneSwitchATickThenTheSpacing();
    void endedWhereItStands();
    void filterRefusingAnyCommandStopsItBeforeItStarts();
    void lostConnectionEndsTheRun();
};

void tst_WeaponPresetRunner::oneSwitchATickThenTheSpacing() {
    // The filter lets the first and the last through, not the middle one:
    // its refusal is told once, when the run has ended.
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    Runner r({"scr_allow_kar98k", "scr_allow_svt40"});
    r.start(kPresets[0]);
    QCOMPARE(r.timer.interval(), 900);
    QCOMPARE(r.timer.timerType(), Qt::PreciseTimer);
    // The first command waits one interval.
    QVERIFY(QTest::qWaitFor([&] { return r.timer.isActive(); }, 2000));
    QTest::qWait(50);
    QVERIFY(r.server.received().isEmpty());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QTest::qWaitFor([&] { return r.timer.isActive(); }, 2000));
        fire(&r.timer);
    }
    QVERIFY(!r.timer.isActive());
    QCOMPARE(r.bar, QList<int>({1, 2, 3, 0}));
    // The run counts until the sender's spacing after its last command has passed.
    QVERIFY(r.running());
    QVERIFY(r.endings.isEmpty());
    QCOMPARE(r.sent(2), QList<QByteArray>({"scr_allow_kar98k 1", "scr_allow_svt40 1"}));
    // A box shows only what went out, also when its answer comes after the spacing.
    QVERIFY(QTest::qWaitFor([&] { return r.shown.size() == 2; }, 2000));
    QCOMPARE(r.shown, QStringList({"scr_allow_kar98k=1", "scr_allow_svt40=1"}));
    QVERIFY(QTest::qWaitFor([&] { return !r.running(); }, 5000));
    QCOMPARE(r.endings, QList<RconAction::Ending>{RconAction::Ending::Sent});
    QCOMPARE(r.bar, QList<int>({1, 2, 3, 0}));
    QTRY_COMPARE(prompts.asked().size(), 1);
    QVERIFY(prompts.asked().first().text.startsWith("You do not have permission to execute this command"));
}

void tst_WeaponPresetRunner::endedWhereItStands() {
    Runner r;
    r.start(kPresets[0]);
    QVERIFY(QTest::qWaitFor([&] { return r.timer.isActive(); }, 2000));
    fire(&r.timer);
    // Ended where it stands (OK, Cancel, closing): the bar's count goes,
    // nothing more is sent, a stray tick included.
    r.runner->Drop();
    QVERIFY(!r.running());
    QVERIFY(!r.timer.isActive());
    fire(&r.timer);
    QCOMPARE(r.bar, QList<int>({1, 0}));
    QCOMPARE(r.sent(1), QList<QByteArray>{"scr_allow_kar98k 1"});
    QTest::qWait(1200);
    QCOMPARE(r.server.commands().size(), 1);
    QCOMPARE(r.endings, QList<RconAction::Ending>{RconAction::Ending::NotSent});
    QCOMPARE(r.left, 2);
}

void tst_WeaponPresetRunner::filterRefusingAnyCommandStopsItBeforeItStarts() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    const QStringList refused = {"scr_allow_svt40 1", "scr_allow_kar98k 1"};
    QVERIFY(!WeaponPresetRunner::Admitted(
        kPresets[0], [&](const QString& command) { return !refused.contains(command); }));
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY2(prompts.last().text.endsWith("The preset was not started: 2 of its 3 commands are not allowed."),
             qPrintable(prompts.last().text));
    QVERIFY(prompts.last().text.contains("scr_allow_kar98k 1"));
    QVERIFY(WeaponPresetRunner::Admitted(kPresets[1], [](const QString&) { return true; }));
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_WeaponPresetRunner::lostConnectionEndsTheRun() {
    Runner r;
    r.start(kPresets[0]);
    QVERIFY(QTest::qWaitFor([&] { return r.timer.isActive(); }, 2000));
    fire(&r.timer);
    r.connection.EndConversation();
    QVERIFY(!r.running());
    QVERIFY(!r.timer.isActive());
    fire(&r.timer);
    QCOMPARE(r.sent(1), QList<QByteArray>{"scr_allow_kar98k 1"});
    QCOMPARE(r.left, 2);
    QCOMPARE(r.bar.last(), 0);
    QCOMPARE(r.endings, QList<RconAction::Ending>{RconAction::Ending::NotSent});
}

QTEST_GUILESS_MAIN(tst_WeaponPresetRunner)
#include "tst_WeaponPresetRunner.moc"
