// A connected server window left alone wakes only for the work it has to do:
// no timer under 250 ms fires while nothing changes.
#include "ServerWindowFixture.h"
#include "TimerWakeUps.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QTabWidget>
#include <QTest>

namespace {

QByteArray variable(const QByteArray& name, const QByteArray& value) {
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

} // namespace

class tst_IdleServerWindow : public QObject {
    Q_OBJECT
private slots:
    void idleWindowFiresNoShortTimer();
};

void tst_IdleServerWindow::idleWindowFiresNoShortTimer() {
    ServerWindowFixture f;
    f.stepWaits();
    f.server.on("gamename", variable("gamename", "Call of Duty 4"));
    f.server.on("g_password", variable("g_password", ""));
    f.server.on("sv_punkbuster", variable("sv_punkbuster", "1"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QVERIFY(!f.window->Connection()->Connecting());
    // Every tab once, as an admin looks around, then nothing.
    for (int tab = 0; tab < f.window->findChild<QTabWidget*>("ts1")->count(); ++tab)
        f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(tab);
    f.window->findChild<QTabWidget*>("ts1")->setCurrentIndex(0);
    QVERIFY(f.settle());
    // What the connect and the looking started ends by itself (the lists'
    // layouts, one-shot timers).
    const QStringList settling = TimerWakeUps::SettleShortTimers();
    QVERIFY2(settling.isEmpty(), qPrintable(QStringLiteral("\n") + settling.join(QLatin1Char('\n'))));

    TimerWakeUps fired;
    QTest::qWait(1000); // runs the event loop without a timer of its own
    const QStringList short_ = fired.firedUnder(250);
    QVERIFY2(short_.isEmpty(), qPrintable(QStringLiteral("\n") + short_.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_IdleServerWindow)
#include "tst_IdleServerWindow.moc"
