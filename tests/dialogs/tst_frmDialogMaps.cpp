// The Call of Duty 4 map dialog against the fake game server: the load's
// closing, a change cut off, changes from the list, one action at a time, imported pictures,
// the rotation built from entries or typed by hand, the custom maps, and
// another window's connect during the load.
// What every map dialog shares (the map buttons and previews, the current
// map at opening, the announced changes, the opening without a server,
// restart and next map) is in tst_MapDialogs; a rotation the server cut, in
// tst_MapsCutRotation.
#include "ConnectScript.h"
#include "MapDialogFixture.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/frmWait.h"
#include "dialogs/maps/CustomMapsPage.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapRotationPage.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "platform/ImageLists.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/ServerWindows.h"
#include "server/connection/jobs/RconAction.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace MapDialogs;

Q_DECLARE_METATYPE(QList<FakeGameServer::Reply>)

class tst_frmDialogMaps : public QObject {
    Q_OBJECT
private slots:
    void closedDuringTheLoadGoesAtOnce_data();
    void closedDuringTheLoadGoesAtOnce();
    void serverWindowGoneEndsTheLoad_data();
    void serverWindowGoneEndsTheLoad();
    void closedByNameWhileLoadingIsTheOnlyCopy();
    void closedBeforeItsLoadAsksNothing();
    void anotherWindowsConnectLeavesTheLoadAlone_data();
    void anotherWindowsConnectLeavesTheLoadAlone();
    void oneActionAtATime();
    void cutOffChangeIsNamedOnce_data();
    void cutOffChangeIsNamedOnce();
    void changeFromTheList_data();
    void changeFromTheList();
    void typedGametypes_data();
    void typedGametypes();
    void importedPictures_data();
    void importedPictures();
    void rotationAdd();
    void setRotationSendsEveryEntry();
    void rotationButtonsFollowTheList();
    void retrieveRotation_data();
    void retrieveRotation();
    void retrieveRotationWaitsFromItsDeparture();
    void aDialogTakenDownWhileReadingTheRotationOpensNoBox();
    void manualRotation();
    void customMapsStandAmongTheStockMaps();
    void customMapsFileCannotBeWritten();
    void manualLoad_data();
    void manualLoad();
};

// Every map dialog closed while the server is slow to answer its first
// question (the answer comes late, or never): by Escape on the dialog, as
// the admin closes it, or on its "Please wait..." notice, or by the
// notice's own close button. The dialog and its notice go at once, nothing
// of them runs on by the clock (the notice's busy bar woke the program
// while it ran), the question is not asked again and nothing more is, and
// the console says nothing of questions that only read.
void tst_frmDialogMaps::closedDuringTheLoadGoesAtOnce_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("closer"); // "Escape", "Escape on the notice", "the notice's close button"
    QTest::addColumn<int>("answerMs");   // the answer's delay; -1: none comes
    for (const char* game : {"cod", "coduo", "cod2", "cod4", "cod5", "cod6", "cod7"})
        QTest::addRow("%s, Escape, silent", ParametersOf(game).form)
            << QString::fromLatin1(game) << "Escape" << -1;
    for (const char* game : {"cod2", "cod4", "cod7"})
        for (const char* closer : {"Escape on the notice", "the notice's close button"}) {
            QTest::addRow("%s, %s, silent", ParametersOf(game).form, closer)
                << QString::fromLatin1(game) << closer << -1;
            QTest::addRow("%s, %s, answered late", ParametersOf(game).form, closer)
                << QString::fromLatin1(game) << closer << 3000;
        }
}

void tst_frmDialogMaps::closedDuringTheLoadGoesAtOnce() {
    QFETCH(QString, game);
    QFETCH(QString, closer);
    QFETCH(int, answerMs);
    Fixture t(true, false, game);
    t.stepWaits();
    const QByteArray first = t.parameters.stateListing ? "dvarlist" : "mapname";
    t.f.server.on(first, answerMs < 0
                             ? QList<FakeGameServer::Reply>{}
                             : QList<FakeGameServer::Reply>{{variable("mapname", "mp_crash"), answerMs}});
    t.f.window->Features().txtConsole->setPlainText("kept");
    QPointer<frmDialogMaps> d = t.show();
    QTRY_VERIFY(t.f.server.commands().contains(first));
    QVERIFY(d->Busy());
    QVERIFY(noticeShown());
    QPointer<frmWait> notice = d->findChild<frmWait*>();
    QVERIFY(notice);

    if (closer == "Escape")
        QTest::keyClick(d, Qt::Key_Escape);
    else if (closer == "Escape on the notice")
        QTest::keyClick(notice, Qt::Key_Escape);
    else
        notice->close();
    QVERIFY(!d->isVisible());
    QVERIFY(!noticeShown());
    QVERIFY(!d->Busy());
    QCOMPARE(RconAction::RunningOf(d), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(stillRunning(d), QStringList{});

    // However long the server takes, nothing more is asked.
    t.f.advance(20000);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{first});
    QVERIFY(!d->isVisible());
    QCOMPARE(t.console(), "kept");
}

void tst_frmDialogMaps::serverWindowGoneEndsTheLoad_data() {
    QTest::addColumn<bool>("closed"); // closed as the admin closes it; else deleted outright
    QTest::newRow("closed") << true;
    QTest::newRow("deleted") << false;
}

// The server window goes while the dialog still waits for its map: the
// load ends with it, the notice goes, and the dialog stays, idle, asking
// nothing more.
void tst_frmDialogMaps::serverWindowGoneEndsTheLoad() {
    QFETCH(bool, closed);
    Fixture t;
    t.stepWaits();
    t.f.server.on("mapname", QList<FakeGameServer::Reply>{});
    QPointer<frmDialogMaps> d = t.show();
    QTRY_VERIFY(t.f.server.commands().contains("mapname"));
    QVERIFY(noticeShown());
    QPointer<frmMainSub> window = t.f.window;
    if (closed)
        window->close();
    else
        delete window.data();
    QVERIFY(d->isVisible());
    QVERIFY(!d->Busy());
    QVERIFY(!noticeShown());
    // The lists it filled lay themselves out once; nothing else runs on.
    QTRY_COMPARE(stillRunning(d), QStringList{});
    t.f.advance(20000);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"mapname"});
}

// The program closes the map dialog by name while it still asks the server
// for its map (as a window's connect to a server of another game closes
// that game's dialogs): it goes at once, asking nothing more, and the
// admin's opening from the tray right after makes one fresh copy, which
// loads as the first would have.
void tst_frmDialogMaps::closedByNameWhileLoadingIsTheOnlyCopy() {
    PromptScript prompts; // a box nobody expects fails the test
    const QString name = QStringLiteral("frmDialogCoD4Maps");
    ServerWindowFixture f("cod4");
    f.setPreference("Messages", "IngameMess", "1");
    // Slow to tell its map: the first copy is still asking when it is closed.
    f.server.on("mapname", QList<FakeGameServer::Reply>{{variable("mapname", "mp_crash"), 1500}});
    f.server.on("g_gametype", variable("g_gametype", "war"));
    f.connectSockets();
    f.main->MDIForm_Load();
    // The main window's own timers would talk to the fake server too.
    f.main->tmrServerOverview.stop();
    f.main->tmrPing.stop();
    ServerWindows::SetActive(ServerWindows::Of(f.window));

    auto* console = PageOf<ConsolePage>(f.window)->cbCommand;
    const auto copies = [&name] {
        QList<frmDialogMaps*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<frmDialogMaps*>(w); d && d->objectName() == name && d->isVisible())
                out << d;
        return out;
    };

    QPointer<frmDialogMaps> first, later;
    int most = 0;
    bool firstSeen = false, laterSeen = false, closedAsking = false, stayed = true, stillOpen = true,
         reopened = false, firstGoneFirst = false;
    // Watches the screen all along, and closes a later copy once it has loaded.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QList<frmDialogMaps*> shown = copies();
        most = std::max(most, int(shown.size()));
        for (frmDialogMaps* d : shown) {
            if (!firstSeen) {
                firstSeen = true;
                first = d;
            }
            if (d == first) continue;
            if (!laterSeen) {
                laterSeen = true;
                later = d;
                firstGoneFirst = !first || !first->isVisible();
            }
            if (d->Loaded()) d->reject();
        }
    });
    // Once the first copy asks the server: closed by name as the connect
    // closes a game's dialogs, then opened again by the admin.
    QTimer act;
    act.setSingleShot(true);
    act.setInterval(20);
    QObject::connect(&act, &QTimer::timeout, [&] {
        if (!first || !first->Busy() || !f.server.commands().contains("mapname")) {
            act.start();
            return;
        }
        closedAsking = first->Busy();
        DialogRegistry::CloseDialogsOfOtherGames(QStringLiteral("cod2"));
        stayed = first && first->isVisible();
        stillOpen = DialogRegistry::IsOpen(name);
        // The next opening's questions are answered at once.
        f.server.on("mapname", variable("mapname", "mp_crash"));
        // The tray's menu works beside the modal dialog.
        f.main->tray()->Entry(QStringLiteral("mnuTrayCoD4Maps"))->trigger();
        reopened = true;
    });
    watch.start();
    act.start();
    console->setFocus();
    QTest::keyClicks(console->lineEdit(), QStringLiteral("/open form cod4 maps"));
    QTest::keyClick(console->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(reopened, 10000);
    QVERIFY(closedAsking);
    QVERIFY(!stayed);
    QVERIFY(!stillOpen);
    // The copy asked for meanwhile opens, loads and is closed; the first has gone.
    QVERIFY(QTest::qWaitFor([&] { return laterSeen && !later; }, 10000));
    watch.stop();
    QVERIFY(!first);
    QCOMPARE(most, 1);
    QVERIFY(firstGoneFirst);
    // The first copy's question about the gametype was never asked.
    QCOMPARE(f.server.commands(), QList<QByteArray>({"mapname", "mapname", "g_gametype"}));
    QVERIFY(!DialogRegistry::IsOpen(name));
}

// Closed by name before its load began (shown without a modal run, closed at
// once), the dialog asks the server nothing and shows no notice.
void tst_frmDialogMaps::closedBeforeItsLoadAsksNothing() {
    const QString name = QStringLiteral("frmDialogCoD4Maps");
    ServerWindowFixture f("cod4");
    f.setPreference("Messages", "IngameMess", "1");
    f.server.on("mapname", variable("mapname", "mp_crash"));
    f.server.on("g_gametype", variable("g_gametype", "war"));
    f.connectSockets();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    QVERIFY(DialogRegistry::ShowModeless(name));
    QPointer<QWidget> dialog = DialogRegistry::Find(name);
    QVERIFY(dialog);
    DialogRegistry::CloseDialogsOfOtherGames(QStringLiteral("cod2"));
    QVERIFY(!DialogRegistry::IsOpen(name));
    bool noticeMeanwhile = false;
    QTimer::singleShot(50, [&] { noticeMeanwhile = noticeShown(); });
    QTest::qWait(400);
    QVERIFY(!noticeMeanwhile);
    QVERIFY(!dialog || !dialog->isVisible());
    QVERIFY(f.server.commands().isEmpty());
}

void tst_frmDialogMaps::anotherWindowsConnectLeavesTheLoadAlone_data() {
    QTest::addColumn<QByteArray>("otherGame"); // what the other window's server says it runs
    QTest::addColumn<bool>("stepped");         // the other connect's ticks stepped by the test
    QTest::addColumn<bool>("stillOpen");       // the dialog stays after the other connect
    QTest::newRow("same game") << QByteArray("Call of Duty 4") << false << true;
    // The other window's connect closes the dialogs of every other game:
    // the dialog goes once its questions have ended.
    QTest::newRow("other game") << QByteArray("Call of Duty 2") << false << false;
    QTest::newRow("same game, ticks stepped") << QByteArray("Call of Duty 4") << true << true;
}

// The map dialog waits for a slow answer about its map while the admin
// connects another window to another server: the dialog's questions stay
// with its own server and are answered there, one after the other.
void tst_frmDialogMaps::anotherWindowsConnectLeavesTheLoadAlone() {
    QFETCH(QByteArray, otherGame);
    QFETCH(bool, stepped);
    QFETCH(bool, stillOpen);
    PromptScript prompts; // a box nobody expects fails the test
    Fixture t;
    t.f.server.on("mapname", QList<FakeGameServer::Reply>{{variable("mapname", "mp_crash"), 500}});
    t.f.main->MDIForm_Load();
    t.f.main->tmrServerOverview.stop();
    t.f.main->tmrPing.stop();

    FakeGameServer other;
    other.setGame(otherGame == "Call of Duty 2" ? "cod2" : "cod4");
    other.setPassword("other");
    AnswerConnect(other, otherGame.constData());
    QPointer<frmMainSub> second = t.f.addWindow(other, "other");
    UseProfileName(second, QStringLiteral("Other"));
    QDir().mkpath(t.f.home.file("Profiles/Other"));
    std::unique_ptr<SteppedWindow> secondSteps;
    if (stepped) secondSteps = std::make_unique<SteppedWindow>(second, other);
    QCOMPARE(frmMain::ActiveForm(), second.data());

    bool waitingMeanwhile = false, connectDone = false;
    // Once the dialog's question has reached its server (its answer still
    // on the way), the admin connects the window in front from the ribbon.
    QTimer asked;
    asked.setInterval(10);
    QObject::connect(&asked, &QTimer::timeout, [&] {
        if (!t.dialog || !t.f.server.commands().contains("mapname")) return;
        asked.stop();
        waitingMeanwhile = !t.dialog->Loaded();
        // Known by its name, as the program opens it.
        t.dialog->setObjectName(QStringLiteral("frmDialogCoD4Maps"));
        DialogRegistry::Track(t.dialog.get());
        if (stepped) {
            connectDone = secondSteps->runConnect();
            return;
        }
        RibbonBar* bar = t.f.main->GetRibbonBar();
        bar->executeControl(bar->findControl(1050));
    });
    asked.start();
    QVERIFY(t.open(true, true));
    QVERIFY(waitingMeanwhile);
    if (!stepped)
        connectDone = QTest::qWaitFor([&] { return second && !second->Connection()->Connecting(); }, 20000);
    QVERIFY(connectDone);
    QCOMPARE(second->Connection()->Game(), QString(otherGame == "Call of Duty 2" ? "cod2" : "cod4"));

    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"mapname", "g_gametype"}));
    QCOMPARE(t.dialog->lblMapInfo->text(), QString("mp_crash (Crash) (war)"));
    for (const QByteArray& c : RconCommands(other))
        QVERIFY2(c != "mapname" && c != "g_gametype", c.constData());
    QCOMPARE(t.dialog->isVisible(), stillOpen);
}

void tst_frmDialogMaps::oneActionAtATime() {
    Fixture t;
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText("war");
    t.dialog->ckDevMap->setChecked(true);
    bool offMeanwhile = false;
    QTimer::singleShot(400, [&] {
        offMeanwhile = !t.dialog->mapButtons[3]->isEnabled() && !t.dialog->cmdNext->isEnabled() &&
                       !t.dialog->cmdOK->isEnabled();
        // A press of another map and the list's change: nothing more goes out.
        t.dialog->MapButton_Click(3);
        t.dialog->cmdNext_Click();
    });
    t.click("cmdCrash");
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 10000);
    QVERIFY(offMeanwhile);
    QTest::qWait(300);
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({"g_gametype war", "devmap mp_crash"}));
    const auto& r = t.f.server.received();
    const qint64 gap = r[1].sentMs - r[0].sentMs;
    QVERIFY2(gap >= 900 && gap <= 1500, QByteArray::number(gap));
    // The change has ended: the buttons are on again.
    QVERIFY(t.dialog->mapButtons[3]->isEnabled() && t.dialog->cmdOK->isEnabled());
}

void tst_frmDialogMaps::cutOffChangeIsNamedOnce_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("announce");
    // "Escape", "close button" (the title bar's), "Disconnect", "Reconnect" (the ribbon's) or "port
    // closed" (the server goes: the next command meets its closed port, and the connection is lost)
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("atMs");         // after the click
    QTest::addColumn<QStringList>("sent"); // "say": an announcement
    QTest::addColumn<QString>("note");     // "<command>|<why>"; %1: the server's port
    const QString closed = "its window was closed.", told = " The players were told of it.";
    const QString lost = "the connection to 127.0.0.1:%1 was closed.";
    // Quiet changes: the gametype at once, the map a second after its answer.
    QTest::newRow("Escape in the second after the gametype")
        << "cmdCrash" << false << "Escape" << 400 << QStringList{"g_gametype war"}
        << "map mp_crash|" + closed;
    QTest::newRow("the close button in that second")
        << "cmdCrash" << false << "close button" << 400 << QStringList{"g_gametype war"}
        << "map mp_crash|" + closed;
    QTest::newRow("Disconnect in that second") << "cmdCrash" << false << "Disconnect" << 400
                                               << QStringList{"g_gametype war"} << "map mp_crash|" + lost;
    // Announced: each command two seconds after its announcement.
    QTest::newRow("Escape while the gametype's announcement waits")
        << "cmdCrash" << true << "Escape" << 400 << QStringList{"say"}
        << "g_gametype war; map mp_crash|" + closed + told;
    QTest::newRow("Escape in the second after an announced gametype")
        << "cmdCrash" << true << "Escape" << 2500 << QStringList{"say", "g_gametype war"}
        << "map mp_crash|" + closed;
    QTest::newRow("Escape while the map's announcement waits")
        << "cmdCrash" << true << "Escape" << 4000 << QStringList{"say", "g_gametype war", "say"}
        << "map mp_crash|" + closed + told;
    QTest::newRow("Disconnect while a restart's announcement waits")
        << "cmdRestart" << true << "Disconnect" << 400 << QStringList{"say"} << "map_restart|" + lost + told;
    // Every ending of an announced change in the gametype's wait names both
    // commands, and that the players were told: the gametype's command
    // that met the closed port never reached the server.
    for (const char* cut : {"Disconnect", "Reconnect", "port closed"})
        QTest::addRow("%s while the gametype's announcement waits", cut)
            << "cmdCrash" << true << cut << 400 << QStringList{"say"}
            << "g_gametype war; map mp_crash|" + lost + told;
    // The map's announcement met the closed port: the players heard of the
    // gametype only.
    QTest::newRow("port closed in the second after an announced gametype")
        << "cmdCrash" << true << "port closed" << 2500 << QStringList{"say", "g_gametype war"}
        << "map mp_crash|" + lost;
    QTest::newRow("port closed while the map's announcement waits")
        << "cmdCrash" << true << "port closed" << 4000 << QStringList{"say", "g_gametype war", "say"}
        << "map mp_crash|" + lost + told;
}

// A change cut off by the dialog's close or by a Disconnect: the dialog
// goes at once when closed, nothing more of the change goes out, and the
// console names what did not go once, saying whether the players were told.
void tst_frmDialogMaps::cutOffChangeIsNamedOnce() {
    QFETCH(QString, button);
    QFETCH(bool, announce);
    QFETCH(QString, cut);
    QFETCH(int, atMs);
    QFETCH(QStringList, sent);
    QFETCH(QString, note);
    Fixture t(true, announce);
    if (cut == "Reconnect") {
        // The ribbon's, for the window in front.
        t.f.main->MDIForm_Load();
        t.f.main->tmrServerOverview.stop();
        t.f.main->tmrPing.stop();
        ServerWindows::SetActive(ServerWindows::Of(t.f.window));
    }
    t.stepWaits();
    QVERIFY(t.open());
    t.dialog->cbChangeGametype->setCurrentText("war");
    bool goneAtOnce = false;
    t.meanwhile(atMs, [&] {
        if (cut == "Escape")
            QTest::keyClick(t.dialog.get(), Qt::Key_Escape);
        else if (cut == "close button")
            t.dialog->close();
        else if (cut == "Disconnect")
            t.f.window->Run(WindowOperation::Disconnect);
        else if (cut == "Reconnect")
            t.f.main->GetRibbonBar()->trigger(1052);
        else
            t.f.server.closePort();
        // Closed, the dialog goes at once; otherwise it stays.
        goneAtOnce = (cut != "Escape" && cut != "close button") || !t.dialog->isVisible();
    });
    t.click(button.toLatin1().constData());
    QVERIFY(t.f.settle());
    t.f.advance(10000);
    QVERIFY(goneAtOnce);
    QVERIFY(!t.dialog->Busy());
    // The change's commands (a reconnect's own questions follow them).
    QStringList got;
    for (const QByteArray& c : t.f.server.commands())
        if (c.startsWith("Say ") || c.startsWith("g_gametype ") || c.startsWith("map ") ||
            c.startsWith("map_"))
            got << (c.startsWith("Say ") ? QStringLiteral("say") : QString::fromLatin1(c));
    QCOMPARE(got, sent);
    QCOMPARE(notSentNotes(t.console()), QStringList{note.arg(t.f.server.port())});
}

void tst_frmDialogMaps::changeFromTheList_data() {
    QTest::addColumn<QString>("selected"); // empty: nothing selected
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("nothing selected") << ""
                                      << "war"
                                      << "Select a map to load!"
                                      << "Error" << QStringList{};
    QTest::newRow("a map") << "mp_bog"
                           << ""
                           << ""
                           << "" << QStringList{"map mp_bog"};
    QTest::newRow("a map after a gametype") << "mp_bog"
                                            << "sd"
                                            << ""
                                            << "" << QStringList{"g_gametype sd", "map mp_bog"};
    QTest::newRow("not a map name") << "mp_x; quit"
                                    << "sd"
                                    << "mp_x; quit is not a valid map name."
                                    << "CoD Vantor" << QStringList{};
}

void tst_frmDialogMaps::changeFromTheList() {
    QFETCH(QString, selected);
    QFETCH(QString, gametype);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QStringList, sent);
    Fixture t;
    t.stepWaits(); // what goes out, not when: oneActionAtATime times the gametype's wait
    QVERIFY(t.open());
    if (!selected.isEmpty()) {
        if (t.dialog->lstRetrieveMaps2->findItems(selected, Qt::MatchExactly).isEmpty())
            t.dialog->lstRetrieveMaps2->addItem(selected);
        t.select(t.dialog->lstRetrieveMaps2, selected);
    }
    t.dialog->cbRetrieveGametype->setCurrentText(gametype);
    PromptScript prompts;
    if (!message.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    t.click("cmdChangeMap");
    QVERIFY(t.f.settle());
    if (!sent.isEmpty()) t.f.server.waitForDatagrams(int(sent.size()), 5000);
    QTest::qWait(200);
    QStringList got;
    for (const QByteArray& c : t.f.server.commands())
        got << QString::fromLatin1(c);
    QCOMPARE(got, sent);
    if (message.isEmpty()) {
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, message);
        QCOMPARE(prompts.last().title, title);
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    }
}

// A gametype typed into either combo stands bare in "g_gametype <code>": one
// that could break the command or add one is refused with a box before
// anything goes out.
void tst_frmDialogMaps::typedGametypes_data() {
    QTest::addColumn<QString>("button"); // a map button, or the list's change of mp_bog
    QTest::addColumn<QString>("gametype");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("a blank inside") << "cmdCrash"
                                    << "w ar" << QStringList{} << "w ar is not a valid gametype.";
    QTest::newRow("a second command") << "cmdCrash"
                                      << "war;quit" << QStringList{} << "war;quit is not a valid gametype.";
    QTest::newRow("a second command from the list")
        << "cmdChangeMap"
        << "war;quit" << QStringList{} << "war;quit is not a valid gametype.";
    QTest::newRow("a quote") << "cmdChangeMap"
                             << "sd\"" << QStringList{} << "sd\" is not a valid gametype.";
    QTest::newRow("a code") << "cmdCrash"
                            << "ctf" << QStringList{"g_gametype ctf", "map mp_crash"} << "";
    QTest::newRow("digits and underscore from the list")
        << "cmdChangeMap"
        << "my_ctf2" << QStringList{"g_gametype my_ctf2", "map mp_bog"} << "";
}

void tst_frmDialogMaps::typedGametypes() {
    QFETCH(QString, button);
    QFETCH(QString, gametype);
    QFETCH(QStringList, sent);
    QFETCH(QString, message);
    Fixture t;
    t.stepWaits(); // what goes out, not when
    QVERIFY(t.open());
    t.select(t.dialog->lstRetrieveMaps2, "mp_bog");
    t.dialog->cbChangeGametype->setCurrentText(gametype);
    t.dialog->cbRetrieveGametype->setCurrentText(gametype);
    PromptScript prompts;
    if (!message.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    t.click(button.toLatin1().constData());
    QVERIFY(t.f.settle());
    QCOMPARE(sentTexts(t.f.server.commands()), sent);
    if (message.isEmpty()) {
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, message);
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    }
    // The dialog is ready for the next change.
    QVERIFY(!t.dialog->Busy());
    QVERIFY(t.dialog->mapButtons[0]->isEnabled());
}

// A picture the admin imported under a map's name shows for that map, a
// built-in one too, at opening and from its picture button; a map without
// one, or whose file is no picture, shows NOMAPPIC.
void tst_frmDialogMaps::importedPictures_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file"); // under the program folder
    QTest::addColumn<bool>("isPicture");
    QTest::addColumn<QString>("pictureButton"); // clicked after the opening; empty: none
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("picture"); // "NOMAPPIC", or the end of the file's path
    QTest::newRow("the current map") << "cod4"
                                     << "MapsCustom/CoD4/mp_crash.jpg" << true << ""
                                     << "mp_crash (Crash) (war)"
                                     << "MapsCustom/CoD4/mp_crash.jpg";
    QTest::newRow("another map") << "cod4"
                                 << "MapsCustom/CoD4/mp_crash.jpg" << true << "cmdBogPic"
                                 << "mp_bog (Bog)"
                                 << "NOMAPPIC";
    QTest::newRow("back to the current map") << "cod4"
                                             << "MapsCustom/CoD4/mp_crash.jpg" << true << "cmdCrashPic"
                                             << "mp_crash (Crash)"
                                             << "MapsCustom/CoD4/mp_crash.jpg";
    QTest::newRow("a file that is no picture") << "cod4"
                                               << "MapsCustom/CoD4/mp_crash.jpg" << false << ""
                                               << "mp_crash (Crash) (war)"
                                               << "NOMAPPIC";
    QTest::newRow("Stalingrad") << "cod2"
                                << "MapsCustom/CoD2/mp_railyard.jpg" << true << "cmdStalingradPic"
                                << "mp_railyard (Stalingrad, Russia)"
                                << "MapsCustom/CoD2/mp_railyard.jpg";
    QTest::newRow("another game's folder") << "cod2"
                                           << "MapsCustom/CoDUO/mp_railyard.jpg" << true << "cmdStalingradPic"
                                           << "mp_railyard (Stalingrad, Russia)"
                                           << "NOMAPPIC";
}

void tst_frmDialogMaps::importedPictures() {
    QFETCH(QString, game);
    QFETCH(QString, file);
    QFETCH(bool, isPicture);
    QFETCH(QString, pictureButton);
    QFETCH(QString, info);
    QFETCH(QString, picture);
    Fixture t(true, false, game);
    t.stepWaits(); // what the opening shows, not when
    if (isPicture)
        writePicture(t.f.home, file);
    else
        t.f.home.write(file, "not a picture");
    QVERIFY(t.open(true));
    if (!pictureButton.isEmpty()) t.click(pictureButton.toLatin1().constData());
    QCOMPARE(t.dialog->lblMapInfo->text(), info);
    QVERIFY2(t.dialog->PictureShown().endsWith(picture), qPrintable(t.dialog->PictureShown()));
    // The picture itself: the file's 8 x 6, or NOMAPPIC's own.
    const QImage shown = t.dialog->pMaps->pixmap().toImage();
    if (picture == "NOMAPPIC")
        QCOMPARE(shown, ImageLists::Main("NOMAPPIC").toImage());
    else
        QCOMPARE(shown.size(), QSize(8, 6));
}

void tst_frmDialogMaps::rotationAdd() {
    Fixture t(false);
    QVERIFY(t.open());
    MapDialogs::MapRotationPage* rotation = t.dialog->Rotation();
    rotation->cbGametype->setCurrentText("Team DeathMatch");
    // Nothing selected: nothing added.
    rotation->lstMaps->clearSelection();
    rotation->lstMaps->setCurrentRow(-1);
    t.click("cmdAdd");
    QCOMPARE(rotation->lstRotation->count(), 0);
    t.select(rotation->lstMaps, "mp_bog");
    t.click("cmdAdd");
    QCOMPARE(rotation->lstRotation->count(), 1);
    QCOMPARE(rotation->lstRotation->item(0)->text(), "gametype war map mp_bog");
    rotation->cbGametype->setCurrentText("Sabotage");
    t.click("cmdAddAll");
    QCOMPARE(rotation->lstRotation->count(), 22);
    // In the list's order, after the entry before.
    QCOMPARE(rotation->lstRotation->item(1)->text(), "gametype sab map mp_backlot");
    QCOMPARE(rotation->lstRotation->item(2)->text(), "gametype sab map mp_bloc");
    QCOMPARE(rotation->lstRotation->item(21)->text(), "gametype sab map mp_vacant");
    // The same entry may stand more than once.
    t.select(rotation->lstMaps, "mp_bloc");
    t.click("cmdAdd");
    QCOMPARE(rotation->lstRotation->item(22)->text(), "gametype sab map mp_bloc");
    // Remove takes the selected entry, Clear all.
    rotation->lstRotation->setCurrentRow(1);
    t.click("cmdRemove");
    QCOMPARE(rotation->lstRotation->count(), 22);
    QCOMPARE(rotation->lstRotation->item(1)->text(), "gametype sab map mp_bloc");
    t.click("cmdClear");
    QCOMPARE(rotation->lstRotation->count(), 0);
}

void tst_frmDialogMaps::setRotationSendsEveryEntry() {
    Fixture t;
    QVERIFY(t.open());
    MapDialogs::MapRotationPage* rotation = t.dialog->Rotation();
    rotation->lstRotation->addItems({"gametype war map mp_crash", "gametype dm map mp_bog"});
    t.click("cmdSetRotation");
    QCOMPARE(t.commands(1),
             QList<QByteArray>{"sv_maprotation \"gametype war map mp_crash gametype dm map mp_bog \""});
    QCOMPARE(rotation->txtRotation->text(), "gametype war map mp_crash gametype dm map mp_bog ");
    QCOMPARE(rotation->lstRotation->currentRow(), 0);

    rotation->lstRotation->addItems(
        {"gametype sd map mp_bloc", "gametype dom map mp_creek", "gametype sab map mp_farm"});
    rotation->lstRotation->setCurrentRow(2);
    t.click("cmdSetRotation");
    QCOMPARE(t.commands(2).value(1),
             QByteArray("sv_maprotation \"gametype war map mp_crash gametype dm map mp_bog "
                        "gametype sd map mp_bloc gametype dom map mp_creek "
                        "gametype sab map mp_farm \""));
    QCOMPARE(rotation->lstRotation->currentRow(), 0);
    QVERIFY(rotation->lstRotation->item(0)->isSelected());
}

void tst_frmDialogMaps::rotationButtonsFollowTheList() {
    Fixture t(false);
    QVERIFY(t.open());
    MapDialogs::MapRotationPage* rotation = t.dialog->Rotation();
    struct State {
        bool set, clear, remove, manualText, retrieve, setManual;
    };
    const auto now = [rotation] {
        return State{rotation->cmdSetRotation->isEnabled(), rotation->cmdClear->isEnabled(),
                     rotation->cmdRemove->isEnabled(),      rotation->txtRetrieveRotation->isEnabled(),
                     rotation->cmdRotation->isEnabled(),    rotation->cmdSetManualRotation->isEnabled()};
    };
    const struct {
        const char* step;
        std::function<void()> act;
        State expected;
    } steps[] = {
        {"empty", [] {}, {false, false, false, false, false, false}},
        {"an entry",
         [rotation] { rotation->lstRotation->addItem("gametype dm map mp_bog"); },
         {true, true, false, false, false, false}},
        {"selected",
         [rotation] { rotation->lstRotation->setCurrentRow(0); },
         {true, true, true, false, false, false}},
        {"manual on", [&t] { t.click("ckMapRotationManual"); }, {true, true, true, true, true, true}},
        {"deselected",
         [rotation] { rotation->lstRotation->clearSelection(); },
         {true, true, false, true, true, true}},
        {"cleared", [&t] { t.click("cmdClear"); }, {false, false, false, true, true, true}},
        {"manual off", [&t] { t.click("ckMapRotationManual"); }, {false, false, false, false, false, false}},
    };
    for (const auto& s : steps) {
        s.act();
        const State got = now();
        QVERIFY2(got.set == s.expected.set && got.clear == s.expected.clear &&
                     got.remove == s.expected.remove && got.manualText == s.expected.manualText &&
                     got.retrieve == s.expected.retrieve && got.setManual == s.expected.setManual,
                 s.step);
    }
}

void tst_frmDialogMaps::retrieveRotation_data() {
    QTest::addColumn<QByteArray>("reply"); // empty: no answer
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("message");
    QTest::newRow("the rotation")
        << QByteArray("\"sv_maprotation\" is: \"gametype war map mp_crash \" default: \"\"\n")
        << "gametype war map mp_crash " << false;
    QTest::newRow("no blanks, the appended white dropped")
        << QByteArray("\"sv_maprotation\" is:\"gametype war map mp_crash^7\" default:\"^7\"\n")
        << "gametype war map mp_crash" << false;
    QTest::newRow("no answer") << QByteArray() << "typed before" << true;
    QTest::newRow("another answer") << QByteArray("Unknown command \"sv_maprotatoin\"\n") << "typed before"
                                    << true;
}

void tst_frmDialogMaps::retrieveRotation() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    QFETCH(bool, message);
    Fixture t;
    t.stepWaits(); // the wait only lets the reply come
    t.f.server.on("sv_maprotation",
                  reply.isEmpty() ? QList<FakeGameServer::Reply>{} : QList<FakeGameServer::Reply>{{reply}});
    QVERIFY(t.open());
    t.click("ckMapRotationManual");
    t.dialog->Rotation()->txtRetrieveRotation->setPlainText("typed before");
    PromptScript prompts;
    if (message) prompts.answer(Prompt::Answer::Ok);
    t.click("cmdRotation");
    QVERIFY(t.f.settle());
    // Asked once more when the server stays silent.
    const QList<QByteArray> asked = reply.isEmpty() ? QList<QByteArray>{"sv_maprotation", "sv_maprotation"}
                                                    : QList<QByteArray>{"sv_maprotation"};
    QCOMPARE(t.f.server.commands(), asked);
    QCOMPARE(t.dialog->Rotation()->txtRetrieveRotation->toPlainText(), shown);
    QCOMPARE(prompts.asked().size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(prompts.last().text, "The server did not answer with its map rotation.");
        QCOMPARE(prompts.last().title, "CoD Vantor");
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    }
}

void tst_frmDialogMaps::retrieveRotationWaitsFromItsDeparture() {
    Fixture t;
    // A slow answer: the dialog waits for it, however long it takes.
    t.f.server.on("sv_maprotation",
                  QList<FakeGameServer::Reply>{
                      {"\"sv_maprotation\" is: \"gametype war map mp_crash \" default: \"\"\n", 400}});
    QVERIFY(t.open());
    t.click("ckMapRotationManual");
    // Commands the admin sent before: the question waits its turn behind
    // them, and then for its own answer.
    for (int i = 0; i < 3; ++i)
        t.f.window->Connection()->SendCommand(QStringLiteral("say earlier %1").arg(i));
    t.click("cmdRotation");
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialog->Busy(), 10000);
    QCOMPARE(t.f.server.commands(),
             (QList<QByteArray>{"say earlier 0", "say earlier 1", "say earlier 2", "sv_maprotation"}));
    QCOMPARE(t.f.server.dropped(), 0);
    QCOMPARE(t.dialog->Rotation()->txtRetrieveRotation->toPlainText(), "gametype war map mp_crash ");
}

// The dialog is taken down on screen (its window goes, the program ends)
// while the rotation's question waits for its answer: the question ends
// with it, and no box says the server did not answer.
void tst_frmDialogMaps::aDialogTakenDownWhileReadingTheRotationOpensNoBox() {
    Fixture t;
    t.f.server.on("sv_maprotation",
                  QList<FakeGameServer::Reply>{
                      {"\"sv_maprotation\" is: \"gametype war map mp_crash \" default: \"\"\n", 30000}});
    QVERIFY(t.open());
    t.click("ckMapRotationManual");
    PromptScript prompts;
    t.click("cmdRotation");
    QCOMPARE(t.commands(1), QList<QByteArray>{"sv_maprotation"});
    QVERIFY(t.dialog->Busy() && t.dialog->isVisible());
    t.dialog.reset();
    QCoreApplication::processEvents();
    QCOMPARE(prompts.asked().size(), 0);
}

void tst_frmDialogMaps::manualRotation() {
    Fixture t;
    QVERIFY(t.open());
    t.click("ckMapRotationManual");
    t.dialog->Rotation()->txtRetrieveRotation->setPlainText(
        "gametype war map mp_crash\ngametype dm map mp_bog ");
    t.click("cmdSetManualRotation");
    QCOMPARE(t.commands(1),
             QList<QByteArray>{"sv_maprotation \"gametype war map mp_crash gametype dm map mp_bog \""});

    t.dialog->Rotation()->txtRetrieveRotation->setPlainText("gametype war map mp_crash\"\nquit");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    t.click("cmdSetManualRotation");
    QTest::qWait(200);
    QCOMPARE(t.f.server.commands().size(), 1);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "A map rotation cannot contain a double quote.");
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
}

void tst_frmDialogMaps::customMapsStandAmongTheStockMaps() {
    Fixture t(false);
    t.f.home.write("Profiles/Test/CustomMaps.txt", "mp_a,mp_b\r\n");
    QVERIFY(t.open());
    QCOMPARE(texts(t.dialog->CustomMaps()->lstManageCustomMaps), QStringList({"mp_a", "mp_b"}));
    QCOMPARE(t.dialog->Rotation()->lstMaps->count(), 23);
    t.dialog->CustomMaps()->txtAddCustomMap->setText("mp_test");
    t.click("cmdAddCustomMap");
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_a\r\nmp_b\r\nmp_test\r\n"));
    for (QListWidget* list : {t.dialog->Rotation()->lstMaps, t.dialog->lstRetrieveMaps2}) {
        const QStringList names = texts(list);
        const qsizetype at = names.indexOf("mp_test");
        QVERIFY(at > 0);
        QCOMPARE(names[at - 1], "mp_strike");
        QCOMPARE(names[at + 1], "mp_vacant");
    }
    // The rotation builder takes it like a stock map.
    t.select(t.dialog->Rotation()->lstMaps, "mp_test");
    t.click("cmdAdd");
    QCOMPARE(t.dialog->Rotation()->lstRotation->item(0)->text(), "gametype dm map mp_test");
    // A stock name is listed twice; Remove with nothing selected rewrites the same names.
    t.dialog->CustomMaps()->txtAddCustomMap->setText("mp_crash");
    t.click("cmdAddCustomMap");
    QCOMPARE(t.dialog->lstRetrieveMaps2->findItems("mp_crash", Qt::MatchExactly).size(), 2);
    QCOMPARE(t.dialog->Rotation()->lstMaps->findItems("mp_crash", Qt::MatchExactly).size(), 2);
    t.dialog->CustomMaps()->lstManageCustomMaps->clearSelection();
    t.click("cmdDelCustomMap");
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"),
             QByteArray("mp_a\r\nmp_b\r\nmp_crash\r\nmp_test\r\n"));
    t.select(t.dialog->CustomMaps()->lstManageCustomMaps, "mp_a");
    t.click("cmdDelCustomMap");
    QCOMPARE(t.f.home.read("Profiles/Test/CustomMaps.txt"), QByteArray("mp_b\r\nmp_crash\r\nmp_test\r\n"));
    QCOMPARE(t.dialog->Rotation()->lstMaps->count(), 24);
}

void tst_frmDialogMaps::customMapsFileCannotBeWritten() {
    Fixture t(false);
    QVERIFY(QDir().mkpath(t.f.home.file("Profiles/Test/CustomMaps.txt")));
    QVERIFY(t.open());
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    t.dialog->CustomMaps()->txtAddCustomMap->setText("mp_test");
    t.click("cmdAddCustomMap");
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "The custom map list could not be saved.");
    QCOMPARE(texts(t.dialog->CustomMaps()->lstManageCustomMaps), QStringList({"mp_test"}));
}

void tst_frmDialogMaps::manualLoad_data() {
    QTest::addColumn<bool>("devMap");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("map") << false << QByteArray("map mp_test");
    QTest::newRow("devmap") << true << QByteArray("devmap mp_test");
}

void tst_frmDialogMaps::manualLoad() {
    QFETCH(bool, devMap);
    QFETCH(QByteArray, command);
    Fixture t;
    t.stepWaits(); // oneActionAtATime times the gametype's wait on the clock
    QVERIFY(t.open());
    t.dialog->ckDevMap->setChecked(devMap);
    t.dialog->cbRetrieveGametype->setCurrentText("sd");
    t.dialog->txtManualCustomMap->setText("mp_test");
    t.click("cmdManualCustomMap");
    QCOMPARE(t.commands(2), QList<QByteArray>({"g_gametype sd", command}));
    t.receivedAt(1); // settles the stepped run
    const qint64 gap = t.f.server.gap(0, 1);
    QVERIFY2(gap >= 900, QByteArray::number(gap));
}

QTEST_MAIN(tst_frmDialogMaps)
#include "tst_frmDialogMaps.moc"
