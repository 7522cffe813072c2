/*
 * Measures WaitSeconds in real time. Lower bounds hold it to not ending early; upper bounds leave
 * room for a slow machine. Timers started beforehand fire inside the wait, which is how the nested
 * cases start a second one.
 */
#include "TestWait.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class tst_TestWait : public QObject {
    Q_OBJECT
private slots:
    void waitReturnsAfterItsTimeWhileTimersRun();
    void nestedShortWaitDoesNotCutOuterWait();
    void nestedLongerWaitDelaysOuterReturn();
    void zeroAndNegativeReturnAtOnce();
};

void tst_TestWait::waitReturnsAfterItsTimeWhileTimersRun() {
    int ticks = 0;
    QTimer t;
    connect(&t, &QTimer::timeout, [&] { ++ticks; });
    t.start(100);
    QElapsedTimer clock;
    clock.start();
    TestWait::WaitSeconds(0.5);
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms >= 500 && ms <= 650, qPrintable(QString::number(ms)));
    // Five ticks are due in 500 ms; three are enough on a loaded machine.
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
}

void tst_TestWait::nestedShortWaitDoesNotCutOuterWait() {
    qint64 innerDone = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(500, [&] {
        TestWait::WaitSeconds(1.0);
        innerDone = clock.elapsed();
    });
    TestWait::WaitSeconds(2.0);
    const qint64 outer = clock.elapsed();
    // The inner wait starts at 500 ms and ends at 1500, the outer at 2000.
    QVERIFY2(innerDone >= 1500 && innerDone < 1800, qPrintable(QString::number(innerDone)));
    QVERIFY2(outer >= 2000 && outer < 2300, qPrintable(QString::number(outer)));
}

void tst_TestWait::nestedLongerWaitDelaysOuterReturn() {
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(200, [] { TestWait::WaitSeconds(0.8); });
    TestWait::WaitSeconds(0.5);
    // The outer wait cannot return while the handler inside it still waits.
    const qint64 outer = clock.elapsed();
    // 200 + 800 = 1000 ms, past the outer deadline of 500.
    QVERIFY2(outer >= 1000 && outer < 1300, qPrintable(QString::number(outer)));
}

void tst_TestWait::zeroAndNegativeReturnAtOnce() {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    TestWait::WaitSeconds(0);
    // Negative seconds become 0: the deadline has passed already, so the wait goes straight to its
    // closing processEvents() call.
    TestWait::WaitSeconds(-3);
    QVERIFY(clock.elapsed() < 100);
    QVERIFY(ran); // one pass of dispatch
}

QTEST_MAIN(tst_TestWait)
#include "tst_TestWait.moc"
