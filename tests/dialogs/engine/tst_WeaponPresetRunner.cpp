// Weapon presets without a window: one switch a tick on the preset's own
// timer, the boxes shown only for what went out, one run at a time with
// the sender's spacing after it, a filter that refuses any of a preset's
// commands stopping it before it starts, and a lost connection ending it.
#include "PromptScript.h"
#include "dialogs/engine/WeaponPresetRunner.h"

#include <QSignalSpy>
#include <QTest>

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
    {.button = "cmdEmpty", .timer = "tmrEmpty", .bar = "pbRifles"},
};
constexpr Descriptor kDialog{.presets = kPresets};

void fire(QTimer* timer) {
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

struct Runner {
    bool connected = true;
    QStringList sent, shown, refusedByFilter, failing;
    WeaponPresetRunner runner{kDialog, hooks()};
    QSignalSpy started{&runner, &WeaponPresetRunner::started};
    QSignalSpy ended{&runner, &WeaponPresetRunner::ended};
    QSignalSpy progress{&runner, &WeaponPresetRunner::progress};
    QSignalSpy notConnected{&runner, &WeaponPresetRunner::notConnected};

    WeaponPresetRunner::Hooks hooks() {
        WeaponPresetRunner::Hooks h;
        h.connected = [this] { return connected; };
        h.send = [this](const QString& command, const std::function<void(bool)>& went) {
            sent << command;
            went(!failing.contains(command));
        };
        h.admitted = [this](const QString& command) { return !refusedByFilter.contains(command); };
        h.shown = [this](const QString& variable, const QString& value) { shown << variable + '=' + value; };
        return h;
    }
    QList<int> bar() const {
        QList<int> values;
        for (const QList<QVariant>& p : progress)
            values << p.at(1).toInt();
        return values;
    }
};

} // namespace

class tst_WeaponPresetRunner : public QObject {
    Q_OBJECT
private slots:
    void oneSwitchATickThenTheSpacing();
    void oneRunAtATime();
    void filterRefusingAnyCommandStopsItBeforeItStarts();
    void lostConnectionEndsTheRun();
};

void tst_WeaponPresetRunner::oneSwitchATickThenTheSpacing() {
    Runner r;
    r.failing = {"scr_allow_m1garand 0"};
    QTimer* timer = r.runner.Timer("tmrRifles");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 900);
    QVERIFY(r.runner.Start("cmdRiflesOnly"));
    // The first command waits one interval.
    QVERIFY(r.sent.isEmpty());
    QVERIFY(timer->isActive());
    QCOMPARE(r.started.count(), 1);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(timer->isActive());
        fire(timer);
    }
    QVERIFY(!timer->isActive());
    QCOMPARE(r.sent, QStringList({"scr_allow_kar98k 1", "scr_allow_m1garand 0", "scr_allow_svt40 1"}));
    // A box shows only what went out.
    QCOMPARE(r.shown, QStringList({"scr_allow_kar98k=1", "scr_allow_svt40=1"}));
    QCOMPARE(r.bar(), QList<int>({1, 2, 3, 0}));
    // The run counts until the sender's spacing after its last command has passed.
    QVERIFY(r.runner.Running());
    QCOMPARE(r.ended.count(), 0);
    QVERIFY(QTest::qWaitFor([&] { return !r.runner.Running(); }, 5000));
    QCOMPARE(r.ended.count(), 1);
}

void tst_WeaponPresetRunner::oneRunAtATime() {
    Runner r;
    QVERIFY(r.runner.Start("cmdRiflesOnly"));
    QVERIFY(!r.runner.Start("cmdPistols"));
    QVERIFY(!r.runner.Timer("tmrPistols")->isActive());
    // Ended where it stands: the bar's count goes, nothing more is sent.
    fire(r.runner.Timer("tmrRifles"));
    r.runner.End();
    QVERIFY(!r.runner.Running());
    QVERIFY(!r.runner.Timer("tmrRifles")->isActive());
    QCOMPARE(r.bar(), QList<int>({1, 0}));
    QCOMPARE(r.sent, QStringList{"scr_allow_kar98k 1"});
    // A preset without switches does not start.
    QVERIFY(!r.runner.Start("cmdEmpty"));
    QVERIFY(r.runner.Start("cmdPistols"));
}

void tst_WeaponPresetRunner::filterRefusingAnyCommandStopsItBeforeItStarts() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    Runner r;
    r.refusedByFilter = {"scr_allow_svt40 1", "scr_allow_kar98k 1"};
    QVERIFY(!r.runner.Start("cmdRiflesOnly"));
    QVERIFY(!r.runner.Running());
    QCOMPARE(r.started.count(), 0);
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY2(prompts.last().text.endsWith("The preset was not started: 2 of its 3 commands are not allowed."),
             qPrintable(prompts.last().text));
    QVERIFY(prompts.last().text.contains("scr_allow_kar98k 1"));
    QVERIFY(r.sent.isEmpty());
}

void tst_WeaponPresetRunner::lostConnectionEndsTheRun() {
    Runner r;
    QVERIFY(r.runner.Start("cmdRiflesOnly"));
    fire(r.runner.Timer("tmrRifles"));
    r.connected = false;
    fire(r.runner.Timer("tmrRifles"));
    QVERIFY(!r.runner.Running());
    QCOMPARE(r.sent, QStringList{"scr_allow_kar98k 1"});
    QCOMPARE(r.notConnected.count(), 1);
    QCOMPARE(r.notConnected.first().first().toInt(), 2);
    QCOMPARE(r.bar().last(), 0);
    QCOMPARE(r.ended.count(), 1);
}

QTEST_GUILESS_MAIN(tst_WeaponPresetRunner)
#include "tst_WeaponPresetRunner.moc"
