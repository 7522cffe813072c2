/*
 * Checks that modDoEvent::After runs a step later, from the event loop, and drops it when its
 * context object has died. The first tests wait on real timers, so they check lower bounds and
 * order rather than exact times. The last one installs its own clock, collects the steps and runs
 * them by hand.
 */
#include "core/modDoEvent.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

class tst_modDoEvent : public QObject {
    Q_OBJECT
private slots:
    void stepRunsFromTheEventLoopNoEarlierThanItsTime_data();
    void stepRunsFromTheEventLoopNoEarlierThanItsTime();
    void stepsOfOneDelayRunInTheirOrder();
    void stepOfAContextGoneMeanwhileNeverRuns();
    void aSetClockTakesTheStepsAndKeepsTheContextRule();
};

void tst_modDoEvent::stepRunsFromTheEventLoopNoEarlierThanItsTime_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("floorMs");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative") << -3.0 << 0;
    // NaN and negative delays count as no delay, yet the step still has to wait for the event
    // loop.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("a fraction") << 0.3 << 300;
    QTest::newRow("over a second") << 1.2 << 1200;
}

void tst_modDoEvent::stepRunsFromTheEventLoopNoEarlierThanItsTime() {
    QFETCH(double, seconds);
    QFETCH(int, floorMs);
    QObject context;
    // -1 means "not run yet"; 0 won't do, as a step may run within the first millisecond.
    qint64 ranAt = -1;
    QElapsedTimer clock;
    clock.start();
    modDoEvent::After(seconds, &context, [&] { ranAt = clock.elapsed(); });
    // Never inside the call: the caller goes on first.
    QCOMPARE(ranAt, qint64(-1));
    QTRY_VERIFY_WITH_TIMEOUT(ranAt >= 0, floorMs + 5000);
    // A precise timer: not before its time, fractions honoured.
    QVERIFY2(ranAt >= floorMs, qPrintable(QString::number(ranAt)));
}

void tst_modDoEvent::stepsOfOneDelayRunInTheirOrder() {
    QObject context;
    QStringList ran;
    modDoEvent::After(0.1, &context, [&] { ran << "first"; });
    modDoEvent::After(0.1, &context, [&] { ran << "second"; });
    // Asked for last but due first, so it overtakes the two steps of 0.1 s.
    modDoEvent::After(0, &context, [&] { ran << "at once"; });
    QTRY_COMPARE(ran.size(), 3);
    QCOMPARE(ran, QStringList({"at once", "first", "second"}));
}

void tst_modDoEvent::stepOfAContextGoneMeanwhileNeverRuns() {
    auto context = std::make_unique<QObject>();
    QObject witness;
    bool ranGone = false, ranWitness = false;
    modDoEvent::After(0.1, context.get(), [&] { ranGone = true; });
    // Due later than the dropped step: once the witness has run, the other's time has passed and
    // its absence means something.
    modDoEvent::After(0.3, &witness, [&] { ranWitness = true; });
    context.reset(); // a window closed before the step's time
    QTRY_VERIFY(ranWitness);
    QVERIFY(!ranGone);
}

void tst_modDoEvent::aSetClockTakesTheStepsAndKeepsTheContextRule() {
    struct Handed : modDoEvent::Clock {
        QList<double> seconds;
        QList<std::function<void()>> steps;
        void After(double s, std::function<void()> step) override {
            seconds << s;
            steps << std::move(step);
        }
    } handed;
    modDoEvent::Clock* before = modDoEvent::SetClock(&handed);
    auto gone = std::make_unique<QObject>();
    QObject stays;
    int ran = 0;
    // 1.0004 s is 1000.4 ms, which becomes 1001 ms. The steps add 1 and 10, so the sum tells which
    // of them ran.
    modDoEvent::After(1.0004, &stays, [&] { ran += 1; });
    modDoEvent::After(2, gone.get(), [&] { ran += 10; });
    // Puts the former clock back before handed goes out of scope, and checks that SetClock returns
    // the one it replaces.
    QCOMPARE(modDoEvent::SetClock(before), &handed);
    // Whole milliseconds, rounded up, as the real timer is given them.
    QCOMPARE(handed.seconds, QList<double>({1.001, 2.0}));
    QCOMPARE(ran, 0); // nothing runs until the test lets the time pass
    // The context dies after its step was handed over, so the step itself must notice this when
    // called.
    gone.reset();
    for (const auto& step : handed.steps)
        step();
    QCOMPARE(ran, 1);
}

QTEST_MAIN(tst_modDoEvent)
#include "tst_modDoEvent.moc"
