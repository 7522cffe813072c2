/*
 * Starts the main window on a home folder prepared with settings, registry values and profiles,
 * and checks what it shows, opens, connects and saves on exit. The preparation comes first, then
 * frmMain is built and MDIForm_Load is called. A window that is not shown opens its start-up
 * profiles within that call; a shown one opens them later from the event loop, so those tests wait
 * with startupSettled before they use a server window. The program's own main function sets up the
 * test screen before QApplication exists, because the size checks depend on it.
 */
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "TimerWakeUps.h"
#include "core/Games.h"
#include "core/modFormControls.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/Registry.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "profiles/frmAdminControlManager.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/frmSearchConsole.h"
#include "server/frmMainSub.h"
#include "shell/frmExit.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {
void setting(const TestHome& home, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", key, value);
}
// The section in the file bears the same name as the file. Rcon stays empty, so a password seen
// later in a test can only have been typed into the window.
void profile(const TestHome& home, const QString& name) {
    home.write("Profiles/" + name + ".ini",
               QString("[%1]\r\nIP=127.0.0.1\r\nPort=28960\r\nRcon=\r\nName=Admin\r\nGame=cod4\r\n")
                   .arg(name)
                   .toUtf8());
}
// Rows come back in the order they were added, by ID. A query that fails gives an empty list, the
// same as a table without rows.
QStringList startupRows(const TestHome& home) {
    QStringList out;
    if (auto rows =
            Database::Select(home.file("Global.mdb"), "SELECT Profile FROM DefaultProfiles ORDER BY ID"))
        for (const auto& r : *rows)
            out << r.value(0).toString();
    return out;
}
// A shown window opens its start-up profiles after it is on screen; the
// ribbon then follows the window that came to the front.
bool startupSettled(frmMain& main) {
    // Both conditions are needed: after the last profile has opened, the ribbon may still have an
    // update to do for the window in front. False means that 30 seconds were not enough.
    return QTest::qWaitFor(
        [&] { return !main.StartupProfilesPending() && !main.GetRibbonBar()->updatePending(); }, 30000);
}
} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void emptySettingsGiveDefaults();
    void storedGeometry_data();
    void storedGeometry();
    void exitWhileMaximizedComesBackInsideTheScreen();
    void shortkeysPane_data();
    void shortkeysPane();
    void legacyStartupProfileMovesToTable();
    void profileListedTwiceOpensOnce();
    void shownWindowIsPaintedBeforeItsStartupProfilesOpen();
    void closingBeforeTheStartupProfilesOpenLeavesThemClosed();
    void startupTableWithOnlyProfileColumn();
    void firstStartMessageOnce();
    void showsQuicklyWithoutNetwork();
    void ribbonOpensFindAndAdminControlWindows();
    void quickAccessConnectsDisconnectsAndReconnects();
    void reconnectConnectsTheWindowInFrontWhenTheConnectComes();
    void onTopWindowStaysShownWithTheProgramsPicture();
    void ribbonTipsHaveMarginsAndAWidthLimit();
    void exitPathsSaveStateAndCloseEveryWindow_data();
    void exitPathsSaveStateAndCloseEveryWindow();
};

void tst_Startup::emptySettingsGiveDefaults() {
    TestHome home;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    // With nothing stored the window opens at its minimum size, so the two sizes compared here are
    // the same.
    QCOMPARE(main.minimumSize(), QSize(1000, 566));
    QVERIFY(!main.isMaximized());
    QCOMPARE(main.size(), QSize(1000, 566));
    QCOMPARE(Registry::Get("SkinColor").toString(), QString("2010Blue"));
    // The blank at the end belongs to the pane's text.
    QCOMPARE(main.PaneText(2), QString("Shortkeys: Not checking "));
    QCOMPARE(main.windowTitle(), QString("CoD Vantor 13"));
    QVERIFY(main.GetRibbonBar());
    QCOMPARE(main.mdiArea()->viewMode(), QMdiArea::SubWindowView); // ShowTabs missing hides the tabs
}

// Stored sizes count 15 units to a pixel: 20000 is 1333 pixels with the rest cut off, and 90000 is
// 6000. A width that is no number falls back to the minimum of 1000. An expected width of -1
// leaves the width unchecked.
void tst_Startup::storedGeometry_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<int>("expectedWidth");
    QTest::newRow("maximised") << "2"
                               << "20000" << true << -1;
    QTest::newRow("normal with size") << "0"
                                      << "20000" << false << 1333;
    QTest::newRow("width not a number") << "0"
                                        << "abc" << false << 1000;
    QTest::newRow("wider than any screen") << "0"
                                           << "90000" << false << 6000;
    QTest::newRow("maximised, wider than any screen") << "2"
                                                      << "90000" << true << 6000;
}

void tst_Startup::storedGeometry() {
    QFETCH(QString, state);
    QFETCH(QString, width);
    QFETCH(bool, maximised);
    QFETCH(int, expectedWidth);
    TestHome home;
    Registry::Set("WindowState", state);
    Registry::Set("Width", width);
    // 12000 is 800 pixels, more than the 768 of the test screen, so the height has to be reduced
    // in every row for the window to fit.
    Registry::Set("Height", "12000");
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QCOMPARE(main.isMaximized(), maximised);
    // The normal window, title bar and borders included, is never wider than
    // the screen offers, never narrower than the minimum, and wholly on it.
    const QRect available = main.screen()->availableGeometry();
    // normalGeometry leaves the frame out, so the frame is taken off the screen's width for the
    // comparison and added to the window for the check that it lies on the screen.
    const QMargins frame = modFormControls::FrameMargins(&main);
    QVERIFY(frame.top() > 0); // the test platform draws a frame
    const QRect normal = main.normalGeometry();
    // Worked through for 90000 on a screen with 1366 pixels available: the larger of 1000 and 6000
    // is 6000, which is then cut to 1366 less the two side borders.
    if (expectedWidth > 0)
        QCOMPARE(normal.width(),
                 qMin(qMax(1000, expectedWidth), available.width() - frame.left() - frame.right()));
    QVERIFY(available.contains(normal.marginsAdded(frame)));
    if (!maximised) {
        // pos is the corner of the frame while geometry starts inside it, so this checks that the
        // title bar's corner can be reached.
        QVERIFY(available.contains(main.pos()));
        QCOMPARE(main.geometry(), normal);
    }
}

void tst_Startup::exitWhileMaximizedComesBackInsideTheScreen() {
    TestHome home;
    {
        // The inner block destroys the first window before the second one starts, so the registry
        // is what carries the size from one run to the next.
        frmMain main;
        main.show();
        main.MDIForm_Load();
        // Resized after the load, so that the size to be kept is neither the minimum nor anything
        // read at the start.
        main.resize(1100, 600);
        main.showMaximized();
        QVERIFY(main.isMaximized());
        main.ExitVantor();
    }
    // The size the window has when not maximized is kept, not the screen's.
    QCOMPARE(Registry::Get("WindowState").toString(), QString("2"));
    // 1100 pixels are stored as 16500 and 600 as 9000. The screen's own 1366 would have given
    // 20490.
    QCOMPARE(Registry::Get("Width").toString(), QString::number(1100 * 15));
    QCOMPARE(Registry::Get("Height").toString(), QString::number(600 * 15));

    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(main.isMaximized());
    const QRect available = main.screen()->availableGeometry();
    const QMargins frame = modFormControls::FrameMargins(&main);
    const QRect normal = main.normalGeometry().marginsAdded(frame);
    QCOMPARE(main.normalGeometry().size(), QSize(1100, 600));
    QVERIFY(available.contains(normal));
    // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
    // pixels when its width or height is even.
    QVERIFY(qAbs(normal.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(normal.center().y() - available.center().y()) <= 1);
    main.showNormal();
    QCOMPARE(main.frameGeometry(), normal);
}

// The setting works the other way round from its pane: 1 stops the checking and 0 turns it on.
// With 0 the keyboard is read although the pane says Disabled, because the shortcuts themselves
// still have to be enabled. Text that is no number counts as 1.
void tst_Startup::shortkeysPane_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("polling");
    QTest::newRow("1") << "1"
                       << "Shortkeys: Not checking " << false;
    QTest::newRow("0") << "0"
                       << "Shortkeys: Disabled" << true;
    QTest::newRow("not a number") << "x"
                                  << "Shortkeys: Not checking " << false;
}

void tst_Startup::shortkeysPane() {
    QFETCH(QString, value);
    QFETCH(QString, pane);
    QFETCH(bool, polling);
    TestHome home;
    setting(home, "ShortkeysShutdown", value);
    frmMain main;
    main.MDIForm_Load();
    QCOMPARE(main.PaneText(2), pane);
    QCOMPARE(main.tmrShortKeys.isActive(), polling);
}

// An older single start-up profile in Preferences.ini becomes a row of the DefaultProfiles table,
// its ini value is emptied, and the profile opens in the same start.
void tst_Startup::legacyStartupProfileMovesToTable() {
    TestHome home;
    profile(home, "P");
    setting(home, "DefaultProfile", "P");
    frmMain main;
    main.MDIForm_Load();
    QCOMPARE(startupRows(home), QStringList{"P"});
    // The last argument is the default to return, so a key that had been removed would read as x.
    // The key must still be there, with an empty value.
    QCOMPARE(modINIFile::ReadIniValue(home.file("Preferences.ini"), "Settings", "DefaultProfile", "x"),
             QString());
    QCOMPARE(main.ServerWindows().size(), 1);
    QCOMPARE(main.ServerWindows().first()->windowTitle(), QString("P"));
}

void tst_Startup::profileListedTwiceOpensOnce() {
    TestHome home;
    profile(home, "P");
    profile(home, "Q");
    QVERIFY(Database::CreateFromTemplate("Global.mdb", home.file("Global.mdb")));
    for (const char* name : {"P", "Q", "P"})
        QVERIFY(Database::Exec(home.file("Global.mdb"), "INSERT INTO DefaultProfiles (Profile) VALUES (?)",
                               {name}));
    frmMain main;
    main.MDIForm_Load();
    QCOMPARE(main.ServerWindows().size(), 2);
    // Q is in front because the second P row is passed over: it neither opens a window nor brings
    // the first P forward.
    QCOMPARE(frmMain::ActiveForm()->windowTitle(), QString("Q"));
}

// The first paint of a window, and how many server windows were open then.
class FirstPaintWatch : public QObject {
public:
    // A filter on the application sees the events of all its widgets, which includes the children
    // painted inside the main window. Qt removes the filter when this object is destroyed; declare
    // it after the main window, so that main_ outlives it.
    explicit FirstPaintWatch(frmMain* main) : main_(main) { qApp->installEventFilter(this); }
    int windowsAtFirstPaint = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // isWidgetType comes before the cast, since the filter also gets events for objects that
        // are not widgets. The count is taken once; -1 means that nothing of the window has been
        // painted yet.
        if (windowsAtFirstPaint < 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == main_)
            windowsAtFirstPaint = int(main_->ServerWindows().size());
        // False lets the event go on to its widget, so watching does not hold up the painting.
        return false;
    }

private:
    frmMain* main_;
};

// Lists the profiles in the given order and writes a file for each. It has to run before the main
// window loads.
void startupProfiles(const TestHome& home, const QStringList& names) {
    QVERIFY(Database::CreateFromTemplate("Global.mdb", home.file("Global.mdb")));
    for (const QString& name : names) {
        profile(home, name);
        QVERIFY(Database::Exec(home.file("Global.mdb"), "INSERT INTO DefaultProfiles (Profile) VALUES (?)",
                               {name}));
    }
}

void tst_Startup::shownWindowIsPaintedBeforeItsStartupProfilesOpen() {
    // Each server window takes a while to build: the main window is on
    // screen first, then they open in the listed order, the last in front.
    TestHome home;
    startupProfiles(home, {"P", "Q", "R"});
    frmMain main;
    FirstPaintWatch watch(&main);
    main.show();
    main.MDIForm_Load();
    // The load returns with the profiles still waiting. No event loop has run between the two
    // calls, so no server window can be open yet.
    QVERIFY(main.StartupProfilesPending());
    QVERIFY(main.ServerWindows().isEmpty());
    QVERIFY(startupSettled(main));
    QCOMPARE(watch.windowsAtFirstPaint, 0);
    QStringList titles;
    for (frmMainSub* w : main.ServerWindows())
        titles << w->windowTitle();
    QCOMPARE(titles, (QStringList{"P", "Q", "R"}));
    QCOMPARE(frmMain::ActiveForm()->windowTitle(), QString("R"));
    // The steps end with the last window: nothing short keeps running.
    const QStringList short_ = TimerWakeUps::SettleShortTimers();
    QVERIFY2(short_.isEmpty(), qPrintable(QStringLiteral("\n") + short_.join(QLatin1Char('\n'))));
}

void tst_Startup::closingBeforeTheStartupProfilesOpenLeavesThemClosed() {
    TestHome home;
    startupProfiles(home, {"P", "Q"});
    frmMain main;
    main.show();
    main.MDIForm_Load();
    // Closing drops the waiting profiles at once. The events processed afterwards give a step that
    // was already queued its chance to run, and still no window may appear.
    main.close();
    QVERIFY(!main.StartupProfilesPending());
    QCoreApplication::processEvents();
    QVERIFY(main.ServerWindows().isEmpty());
}

void tst_Startup::startupTableWithOnlyProfileColumn() {
    // A Global.mdb whose table has just the Profile column still opens its
    // profiles, in the order they were stored.
    TestHome home;
    profile(home, "B");
    profile(home, "A");
    home.write("Global.mdb", ""); // an empty file is an empty database
    // There is no ID column to sort by here. B is stored before A so that sorting by name would
    // show up as the wrong order.
    QVERIFY(Database::Exec(home.file("Global.mdb"), "CREATE TABLE DefaultProfiles (Profile TEXT)"));
    for (const char* name : {"B", "A"})
        QVERIFY(Database::Exec(home.file("Global.mdb"), "INSERT INTO DefaultProfiles (Profile) VALUES (?)",
                               {name}));
    frmMain main;
    main.MDIForm_Load();
    QStringList titles;
    for (frmMainSub* w : main.ServerWindows())
        titles << w->windowTitle();
    QCOMPARE(titles, (QStringList{"B", "A"}));
}

void tst_Startup::firstStartMessageOnce() {
    TestHome home;
    setting(home, "FirstTimeStartup", "1");
    {
        // The script lasts until the end of this block and answers the one expected box. The
        // second start below runs without it, so a repeated message would fail the test.
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        frmMain main;
        main.MDIForm_Load();
        QCoreApplication::processEvents();
        QVERIFY(prompts.asked().isEmpty()); // the box waits for the window
        main.show();
        QTRY_COMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text,
                 QString("This is your first time launching CoD Vantor 13.\r\n\r\nClick File at the top "
                         "left to manage your profiles."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QCOMPARE(prompts.last().owner, static_cast<QWidget*>(&main)); // centred over it
        QVERIFY(main.isVisible());
    }
    QCOMPARE(modINIFile::ReadIniValue(home.file("Preferences.ini"), "Settings", "FirstTimeStartup"),
             QString("0"));
    frmMain again;
    again.show();
    again.MDIForm_Load();
    QTest::qWait(50); // the strict prompts of the test folder fail on any box
}

void tst_Startup::showsQuicklyWithoutNetwork() {
    TestHome home;
    QElapsedTimer clock;
    clock.start();
    // The time covers building, showing and loading together. Anything on this path that waited
    // for a network answer would use up the two seconds.
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

void tst_Startup::ribbonOpensFindAndAdminControlWindows() {
    TestHome home;
    profile(home, "P");
    setting(home, "DefaultProfile", "P");
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(startupSettled(main));
    frmMainSub* w = frmMain::ActiveForm();
    QVERIFY(w);
    // The profile's Rcon is empty, so finding this text in the manager below shows that it reads
    // the window's field and not the file.
    FieldsOf(w).txtServerRCON->setText("secret");

    QVERIFY(!frmSearchConsole::instance());
    main.GetRibbonBar()->trigger(5021);
    QVERIFY(frmSearchConsole::instance());
    QCOMPARE(frmSearchConsole::instance()->WhereToSearch, QString("Console"));
    // The search window that is already open is used again and now looks through the chat instead
    // of the console.
    main.GetRibbonBar()->trigger(6031);
    QCOMPARE(frmSearchConsole::instance()->WhereToSearch, QString("IngameChat"));
    frmSearchConsole::instance()->close();

    main.GetRibbonBar()->trigger(20051);
    frmAdminControlManager* manager = frmAdminControlManager::Instance();
    QVERIFY(manager);
    QCOMPARE(manager->txtServerIP->text(), QString("127.0.0.1"));
    QCOMPARE(manager->txtServerPORT->text(), QString("28960"));
    QCOMPARE(manager->txtServerRCON->text(), QString("secret"));
    manager->close();

    // Gives the delete window a stored file to offer.
    home.write("ProfilesAC/Clan.vnac", "1.#2");
    bool deleteShown = false;
    // Set before the trigger, so it fires whether the dialog runs a loop of its own or returns at
    // once. If no dialog is up after 200 ms, nothing is recorded and the check below fails.
    QTimer::singleShot(200, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            deleteShown = dialog->objectName() == "frmAdminControlDelete";
            dialog->reject();
        }
    });
    // It opens without a loop of its own: the trigger returns with it on screen.
    main.GetRibbonBar()->trigger(20053);
    QTRY_VERIFY(deleteShown);

    // General, modal over the active server window.
    QString general;
    QTimer::singleShot(200, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            general = dialog->objectName();
            dialog->reject();
        }
    });
    main.GetRibbonBar()->trigger(4011);
    QTRY_COMPARE(general, QString("frmDialogGeneral"));
}

void tst_Startup::quickAccessConnectsDisconnectsAndReconnects() {
    TestHome home;
    FakeGameServer server;
    // Written by hand because profile() has a fixed port, and here the port has to be the fake
    // server's.
    home.write("Profiles/P.ini",
               QString("[P]\r\nIP=127.0.0.1\r\nPort=%1\r\nRcon=\r\nName=Admin\r\nGame=cod4\r\n")
                   .arg(server.port())
                   .toUtf8());
    setting(home, "DefaultProfile", "P");
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(startupSettled(main));
    main.tmrServerOverview.stop();
    main.tmrPing.stop();
    frmMainSub* w = frmMain::ActiveForm();
    QVERIFY(w);
    FieldsOf(w).txtServerRCON->setText("secret");
    RibbonBar* bar = main.GetRibbonBar();

    bar->trigger(1050); // Connect
    // The connect has begun by the time the trigger returns, with the socket open (state 1). The
    // first command follows from the event loop, so it is waited for.
    QVERIFY(w->Connection()->Connecting());
    QCOMPARE(w->Connection()->UDPClient->State(), 1);
    QTRY_VERIFY(server.commands().contains("gamename"));

    bar->trigger(1051); // Disconnect
    QVERIFY(!w->Connection()->Connecting());
    QCOMPARE(w->Connection()->UDPClient->State(), 0);
    QCOMPARE(w->Connection()->Game(), Games::kNotConnected);

    // The tag has to differ from kNotConnected before the reconnect. Otherwise the tag read below
    // would look right even if the disconnect had been left out.
    w->Connection()->Recognise("cod4"); // as a finished connect leaves it
    // Forgets the gamename of the first connect, so that the wait at the end can be met by the new
    // one alone.
    server.clearReceived();
    bar->trigger(1052); // Reconnect: disconnect, then a new connect
    // The new connect comes from the event loop, once the events waiting
    // behind the click have run; it is read as it begins, before its first tick.
    struct {
        // The start values match no outcome the checks accept: a state of -1 is neither closed (0)
        // nor open (1).
        bool seen = false, connecting = false;
        int state = -1;
        QString tag;
    } begun;
    QTimer::singleShot(0, [&] {
        begun = {.seen = true,
                 .connecting = w->Connection()->Connecting(),
                 .state = w->Connection()->UDPClient->State(),
                 .tag = w->Connection()->Game()};
    });
    QTRY_VERIFY(begun.seen);
    QVERIFY(begun.connecting);
    QCOMPARE(begun.state, 1);
    QCOMPARE(begun.tag, Games::kNotConnected);
    QTRY_VERIFY(server.commands().contains("gamename"));
    // Ends the connect that is still under way before the window and the server go.
    w->Run(WindowOperation::Disconnect);
}

// Reconnect disconnects the window in front at once; its new connect goes
// to the window in front when the connect comes, after the events that
// waited behind the click (another window brought to the front, the window
// closed).
void tst_Startup::reconnectConnectsTheWindowInFrontWhenTheConnectComes() {
    ServerWindowFixture fx;
    fx.main->MDIForm_Load();
    FakeGameServer other;
    QPointer<frmMainSub> second = fx.addWindow(other, "other");
    QMdiArea* area = fx.main->mdiArea();
    // A server window is the content of an QMdiSubWindow, and the MDI area activates and closes
    // that outer window.
    const auto sub = [](frmMainSub* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    area->setActiveSubWindow(sub(fx.window));
    QCOMPARE(frmMain::ActiveForm(), fx.window);
    RibbonBar* bar = fx.main->GetRibbonBar();

    bar->trigger(1052);
    // No event loop runs between the trigger and this line, so the change of window surely comes
    // before the new connect.
    area->setActiveSubWindow(sub(second)); // the admin's click, before the connect
    QVERIFY(!fx.window->Connection()->Connecting());
    QTRY_VERIFY(other.commands().contains("gamename"));
    QVERIFY(!fx.window->Connection()->Connecting());
    QVERIFY(!fx.server.commands().contains("gamename"));

    // Reconnect on the second window, closed at once: the closed window
    // goes, and its server hears no connect from it.
    other.clearReceived();
    bar->trigger(1052);
    // Closing works through the event loop, so the pointer turns null later. The connect must pass
    // over the closing window as well as the closed one.
    sub(second)->close();
    QTRY_VERIFY(!second);
    QTest::qWait(1500); // three of the connect's ticks
    QVERIFY(!other.commands().contains("gamename"));
    // The first window is the one left, and the second reconnect may have gone to it.
    fx.window->Run(WindowOperation::Disconnect);
}

void tst_Startup::onTopWindowStaysShownWithTheProgramsPicture() {
    TestHome home;
    setting(home, "MainOnTop", "1");
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(main.bMainOnTop);
    // Qt hides a shown widget when its window flags change, so after the flag is set the window
    // must have been shown again. The visibility check below covers that.
    QVERIFY(main.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(main.isVisible());
    QVERIFY(!main.windowIcon().isNull());
}

void tst_Startup::ribbonTipsHaveMarginsAndAWidthLimit() {
    TestHome home;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    // The button is a child of the ribbon, so its tip gets the ribbon's formatting, and the ribbon
    // deletes it.
    auto* button = new QPushButton("x", main.GetRibbonBar());
    button->show();
    const QString longTip = "A tip long enough that it would run far across the screen without a limit";
    for (const QString& tip : {QString("Short"), longTip}) {
        button->setToolTip(tip);
        // Sent directly in place of the mouse resting on the button, so the test needs neither a
        // pointer nor the usual delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains("cellpadding=\"2\""));
        QVERIFY(QToolTip::text().contains(tip));
        // The width is set for the long tip and left out for the short one, which would otherwise
        // stand in a box far too wide.
        QCOMPARE(QToolTip::text().contains("width=\"180\""), tip == longTip);
        QToolTip::hideText();
    }
}

void tst_Startup::exitPathsSaveStateAndCloseEveryWindow_data() {
    QTest::addColumn<int>("path"); // 0 close box, 1 tray Exit and Yes, 2 backstage Exit
    QTest::newRow("close box") << 0;
    QTest::newRow("tray exit") << 1;
    QTest::newRow("backstage exit") << 2;
}

void tst_Startup::exitPathsSaveStateAndCloseEveryWindow() {
    QFETCH(int, path);
    TestHome home;
    profile(home, "P");
    profile(home, "Q");
    QVERIFY(Database::CreateFromTemplate("Global.mdb", home.file("Global.mdb")));
    for (const char* name : {"P", "Q"})
        Database::Exec(home.file("Global.mdb"), "INSERT INTO DefaultProfiles (Profile) VALUES (?)", {name});
    // Neither 0 nor 2, so the 0 expected at the end shows that the exit wrote the state anew.
    Registry::Set("WindowState", "5");
    // On the heap, because an exit may delete the main window itself. The guard then turns null
    // and the delete at the end does nothing.
    auto* main = new frmMain;
    main->show();
    main->MDIForm_Load();
    QVERIFY(startupSettled(*main));
    main->resize(1200, 700);
    // These pointers turn null when their windows are destroyed, which is how the test sees that
    // each one has really gone and is not just hidden.
    QList<QPointer<frmMainSub>> windows;
    for (frmMainSub* w : main->ServerWindows())
        windows << w;
    QCOMPARE(windows.size(), 2);
    for (frmMainSub* w : main->ServerWindows()) {
        w->Connection()->Recognise("cod4"); // as if connected: every window must be reset
    }
    QPointer<frmMain> guard(main);
    if (path == 0) {
        main->close();
    } else if (path == 1) {
        // The question does not block: the call returns with the window open as a child of the
        // main window, where findChild gets hold of it.
        main->ShowExitQuestion();
        auto* question = main->findChild<frmExit*>();
        QVERIFY(question);
        QTest::mouseClick(question->cmdYes, Qt::LeftButton);
    } else {
        main->GetRibbonBar()->trigger(1005);
    }
    QTRY_VERIFY(!windows[0] && !windows[1]);
    QCOMPARE(Registry::Get("WindowState").toString(), QString("0"));
    // 1200 pixels are stored as 18000 and 700 as 10500. The size was changed after the load, so
    // these values come from the exit.
    QCOMPARE(Registry::Get("Width").toString(), QString::number(1200 * 15));
    QCOMPARE(Registry::Get("Height").toString(), QString::number(700 * 15));
    delete guard;
}

// The placement is tested on a screen of 1366 x 768, as a small laptop
// has, instead of the test platform's 800 x 800 on which the main window's
// minimum size would not fit at all.
int main(int argc, char* argv[]) {
    // Stays until main returns, because the platform reads the screen file from this folder when
    // QApplication is built.
    QTemporaryDir dir;
    // Applies when the variable is exactly offscreen. Another platform, or offscreen with settings
    // of its own, is left alone, and if the file cannot be written the default screen stays.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && dir.isValid()) {
        QFile config(dir.filePath("screens.json"));
        if (config.open(QIODevice::WriteOnly) &&
            config.write(R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
            // Closed first, so that the whole text is on disk before the platform reads it.
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
    // The variable has to be set before this line, since the platform is chosen here. The test
    // object follows because its widgets need the application.
    QApplication app(argc, argv);
    // QTEST_MAIN sets this attribute as well; with a main function of our own it has to be done by
    // hand.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_Startup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Startup.moc"
