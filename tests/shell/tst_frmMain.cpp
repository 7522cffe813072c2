#include "ConnectScript.h"
#include "FakeGameServer.h"
#include "FakeKeyState.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "platform/Ping.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    // A window an earlier test closed that stayed in the registry fails the
    // next test here, before anything reaches it through the registry.
    void init() { QVERIFY2(ServerWindows::All().isEmpty(), "a closed window stays in the registry"); }
    void cleanup() { Ping::SetPinger({}); }
    void panesStartWithTheirTexts();
    void refusesToShrinkBelowMinimum();
    void messageBarShowsPlainText();
    void pingPaneFollowsActiveWindow_data();
    void pingPaneFollowsActiveWindow();
    void overviewQueriesOnlyActiveConnectedWindow();
    void shakeEndsWhereItStarted();
    void loadedAndVisibleByExactCaption();
    void statusAndMessageBarFollowTheActiveWindow();
    void keysAndRibbonActOnTheWindowInFront_data();
    void keysAndRibbonActOnTheWindowInFront();
};

void tst_frmMain::panesStartWithTheirTexts() {
    TestHome home;
    frmMain main;
    QCOMPARE(main.PaneText(0), QString("Connection status"));
    QCOMPARE(main.PaneText(1), QString());
    QCOMPARE(main.PaneText(2), QString("Shortkeys"));
    QCOMPARE(main.PaneText(3), QString("0"));
    QVERIFY(main.tmrServerOverview.isActive());
    QCOMPARE(main.tmrServerOverview.interval(), 2000);
    QCOMPARE(main.tmrPing.interval(), 1000);
}

void tst_frmMain::refusesToShrinkBelowMinimum() {
    TestHome home;
    frmMain main;
    main.show();
    main.resize(400, 300);
    QCOMPARE(main.width(), 1000);
    QCOMPARE(main.height(), 566);
}

void tst_frmMain::messageBarShowsPlainText() {
    TestHome home;
    frmMain main;
    main.show();
    QVERIFY(!main.MessageBarVisible());
    main.CreateMessageBar("Connection error", "<b>x</b> < y", false);
    QVERIFY(main.MessageBarVisible());
    QCOMPARE(main.MessageBarTitle(), QString("Connection error"));
    QCOMPARE(main.MessageBarText(), QString("<b>x</b> < y"));
    auto* title = main.findChild<QLabel*>("messageBarTitle");
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QVERIFY(title->font().bold());
    QVERIFY(!main.findChild<QWidget*>("messageBarButton23001")->isVisible());
    main.CreateMessageBar("Second", "replaces", true);
    QCOMPARE(main.MessageBarTitle(), QString("Second"));
    QVERIFY(main.findChild<QWidget*>("messageBarButton23001")->isVisible());
    QTest::mouseClick(main.findChild<QWidget*>("messageBarClose"), Qt::LeftButton);
    QVERIFY(!main.MessageBarVisible());
}

void tst_frmMain::pingPaneFollowsActiveWindow_data() {
    QTest::addColumn<int>("rtt");
    QTest::addColumn<QString>("shown");
    QTest::newRow("answer") << 35 << "35";
    QTest::newRow("slow answer") << 998 << "998";
    QTest::newRow("too slow") << 999 << "999";
    QTest::newRow("no echo") << -1 << "999";
    QTest::newRow("system allows no echo") << -2 << "n/a";
}

void tst_frmMain::pingPaneFollowsActiveWindow() {
    QFETCH(int, rtt);
    QFETCH(QString, shown);
    QString pinged;
    Ping::SetPinger([&](const QString& address, int, Ping::Callback done) {
        pinged = address;
        done(rtt);
    });
    ServerWindowFixture f;
    // What the pane shows at a tick counts here, not the second between the
    // ticks (panesStartWithTheirTexts has it): the ticks come when asked.
    f.main->tmrPing.start();
    FireTimer(f.main->tmrPing);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->PaneText(3), QString("-"), 2500);
    f.connectSockets();
    FireTimer(f.main->tmrPing);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->PaneText(3), shown, 2500);
    QCOMPARE(pinged, QString("127.0.0.1"));
    const QString tip = f.main->findChild<QLabel*>("pane3")->toolTip();
    QCOMPARE(tip == "Ping", shown != "n/a"); // the tip says why there is no number
}

void tst_frmMain::overviewQueriesOnlyActiveConnectedWindow() {
    ServerWindowFixture f;
    FakeGameServer other;
    f.main->tmrServerOverview.start();
    f.connectSockets();
    auto* second = new frmMainSub;
    f.main->AddServerWindow(second);
    FieldsOf(second).txtServerIP->setText("127.0.0.1");
    FieldsOf(second).txtServerPORT->setText(QString::number(other.port()));
    FieldsOf(second).txtServerRCON->setText("secret");
    FieldsOf(second).txtServerNAME->setText("Admin");
    second->Run(WindowOperation::Connect);
    ConnectTimer(second->Connection()).stop();
    second->Connection()->Recognise("cod2");
    // Which window is asked counts here, not the two seconds between the
    // ticks (panesStartWithTheirTexts has them): the ticks come when asked.
    // The second window is active and connected: only its server is asked.
    FireTimer(f.main->tmrServerOverview);
    QVERIFY(other.waitForDatagrams(1, 3000));
    QCOMPARE(other.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFgetstatus", 13));
    QCOMPARE(f.server.received().size(), 0);
    // Not connected: nobody is asked.
    second->Connection()->Recognise(Games::kNotConnected);
    QVERIFY(QTest::qWaitFor([&] { return other.idle(); })); // the queries sent before
    other.clearReceived();
    QSignalSpy ticks(&f.main->tmrServerOverview, &QTimer::timeout);
    for (int i = 0; i < 5; ++i)
        FireTimer(f.main->tmrServerOverview);
    QTRY_VERIFY(ticks.count() >= 5);
    QVERIFY(QTest::qWaitFor([&] { return other.idle() && f.server.idle(); }));
    QCOMPARE(other.received().size(), 0);
    QCOMPARE(f.server.received().size(), 0);
}

void tst_frmMain::shakeEndsWhereItStarted() {
    TestHome home;
    frmMain main;
    main.move(100, 100);
    const QPoint start = main.pos();
    main.StartNudge();
    QTRY_VERIFY(!main.tmrNudge.isActive());
    QCOMPARE(main.pos(), start);
}

void tst_frmMain::loadedAndVisibleByExactCaption() {
    ServerWindowFixture f;
    f.main->show();
    f.window->setWindowTitle("Alpha");
    QVERIFY(frmMain::IsLoadedAndVisible("Alpha"));
    QVERIFY(!frmMain::IsLoadedAndVisible("alpha"));
    QVERIFY(!frmMain::IsLoadedAndVisible("Beta"));
}

void tst_frmMain::statusAndMessageBarFollowTheActiveWindow() {
    ServerWindowFixture f;
    f.stepWaits(); // the chat launch's wait after the connect
    f.main->show();
    f.server.on("gamename", "\"gamename\" is:\"Call of Duty 4^7\"\n");
    f.server.on("g_password", "\"g_password\" is:\"^7\"\n");
    f.server.on("sv_punkbuster", "\"sv_punkbuster\" is:\"0^7\"\n");
    f.window->setWindowTitle("Good");
    QVERIFY(f.runConnect());
    const QString connected = f.main->PaneText(0);
    QVERIFY2(connected.startsWith("Connected to Good"), qPrintable(connected));

    // A second window whose server never answers: it fails while in front.
    FakeGameServer silent;
    auto* failing = new frmMainSub;
    QMdiSubWindow* failingSub = f.main->AddServerWindow(failing);
    failing->setWindowTitle("Bad");
    FieldsOf(failing).txtServerIP->setText("127.0.0.1");
    FieldsOf(failing).txtServerPORT->setText(QString::number(silent.port()));
    FieldsOf(failing).txtServerRCON->setText("secret");
    FieldsOf(failing).txtServerNAME->setText("Admin");
    // Its connect runs its course tick by tick, each once the question
    // before has its answer.
    SteppedWindow steps(failing, silent);
    QVERIFY(steps.runConnect());
    QVERIFY(!failing->Connection()->Connecting());
    QCOMPARE(f.main->PaneText(0), QString("Connection error "));
    QVERIFY(f.main->MessageBarVisible());

    // Back to the connected window: its status, no error bar.
    f.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f.window->parentWidget()));
    QTRY_COMPARE(f.main->PaneText(0), connected);
    QVERIFY(!f.main->MessageBarVisible());
    // The failed one again: its status and its error.
    f.main->mdiArea()->setActiveSubWindow(failingSub);
    QTRY_COMPARE(f.main->PaneText(0), QString("Connection error "));
    QVERIFY(f.main->MessageBarVisible());
    QVERIFY(f.main->MessageBarText().contains("Bad ["));

    // Closing the failed window leaves nothing of it behind, in the
    // registry neither (checked first: the main window reads it).
    const QPointer<frmMainSub> closing(failing);
    failingSub->close();
    QTRY_VERIFY(!closing);
    QVERIFY2(ServerWindows::All() == QList<ServerWindow>{ServerWindows::OfWidget(f.window)},
             "the closed window stays in the registry");
    QTRY_COMPARE(f.main->PaneText(0), connected);
    QVERIFY(!f.main->MessageBarVisible());
    QCOMPARE(frmMain::ActiveForm(), f.window);
}

void tst_frmMain::keysAndRibbonActOnTheWindowInFront_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("secondInFront");
    for (const char* way : {"shortcut key", "ribbon button"}) {
        QTest::addRow("%s, the second window brought to the front", way) << way << true;
        QTest::addRow("%s, the first window brought to the front", way) << way << false;
    }
}

// Two windows connected to two servers: Ctrl+Num1 and the ribbon's Fast
// Restart reach the server of the window in front, and only that one.
void tst_frmMain::keysAndRibbonActOnTheWindowInFront() {
    QFETCH(QString, way);
    QFETCH(bool, secondInFront);
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMess", "1"); // no announcement before the restart
    f.main->MDIForm_Load();
    f.main->show();
    FakeKeyState keys;
    AnswerConnect(f.server);
    QVERIFY(f.runConnect());
    FakeGameServer other;
    other.setGame("cod4");
    other.setPassword("other");
    AnswerConnect(other);
    frmMainSub* second = f.addWindow(other, "other");
    SteppedWindow secondSteps(second, other);
    QVERIFY(secondSteps.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(second->Connection()->Game(), QString("cod4"));

    // The admin clicks the tab of one window, then of the other.
    const auto bringToFront = [&f](frmMainSub* window) {
        f.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    };
    bringToFront(secondInFront ? f.window : second);
    bringToFront(secondInFront ? second : f.window);
    QCOMPARE(f.main->ActiveForm(), secondInFront ? second : f.window);
    FakeGameServer& front = secondInFront ? other : f.server;
    FakeGameServer& behind = secondInFront ? f.server : other;
    QVERIFY(QTest::qWaitFor([&] { return front.idle() && behind.idle(); }));
    front.clearReceived();
    behind.clearReceived();

    if (way == "shortcut key") {
        f.main->ShortkeysENABLE();
        keys.set({KeyState::Vk::Control, KeyState::Vk::Numpad0 + 1});
        f.main->tmrShortKeys_Timer();
    } else {
        RibbonBar* bar = f.main->GetRibbonBar();
        bar->executeControl(bar->findControl(2012));
    }
    QTRY_VERIFY_WITH_TIMEOUT(RconCommands(front).contains("fast_restart"), 5000);
    QVERIFY(QTest::qWaitFor([&] { return front.idle() && behind.idle(); }));
    QTest::qWait(200); // nothing more on its way
    QCOMPARE(RconCommands(front).count("fast_restart"), 1);
    QVERIFY2(!RconCommands(behind).contains("fast_restart"), RconCommands(behind).join(' ').constData());
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
