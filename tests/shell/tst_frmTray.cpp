#include "ConnectScript.h"
#include "DialogFixture.h"
#include "DialogModality.h"
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "platform/TrayBalloon.h"
#include "platform/TrayIcon.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmExit.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

const QStringList kDialogEntries{"mnuTrayCoDSettings",          "mnuTrayCoDMaps",      "mnuTrayCoDGametype",
                                 "mnuTrayCoDUOSettings",        "mnuTrayCoDUOMaps",    "mnuTrayCoDUOGametype",
                                 "mnuTrayCoD2Settings",         "mnuTrayCoD2Maps",     "mnuTrayCoD2Gametype",
                                 "mnuTrayCoD4Settings",         "mnuTrayCoD4Maps",     "mnuTrayCoD4Gametype",
                                 "mnuTrayCoD4PerksAttachments", "mnuTrayCoD5Settings", "mnuTrayCoD5Maps",
                                 "mnuTrayCoD5Gametype",         "mnuTrayCoD6Settings", "mnuTrayCoD6Maps",
                                 "mnuTrayCoD6Gametype",         "mnuTrayCoD7Settings", "mnuTrayCoD7Maps",
                                 "mnuTrayCoD7Gametype",         "mnuTrayPunkbuster",   "mnuTrayWarCenter"};
const QStringList kDialogs{
    "frmDialogCoD",          "frmDialogCoDMaps",       "frmDialogCoDGametype",  "frmDialogCoDUO",
    "frmDialogCoDUOMaps",    "frmDialogCoDUOGametype", "frmDialogCoD2",         "frmDialogCoD2Maps",
    "frmDialogCoD2Gametype", "frmDialogCoD4",          "frmDialogCoD4Maps",     "frmDialogCoD4Gametype",
    "frmDialogCoD4Perks",    "frmDialogCoD5",          "frmDialogCoD5Maps",     "frmDialogCoD5Gametype",
    "frmDialogCoD6",         "frmDialogCoD6Maps",      "frmDialogCoD6Gametype", "frmDialogCoD7",
    "frmDialogCoD7Maps",     "frmDialogCoD7Gametype",  "frmDialogPunkbuster",   "frmDialogWarCenter"};

// A menu as "name caption" lines, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char(' ') + a->text());
    return out;
}

QMenu* submenu(frmTray* tray, const QString& name) {
    if (name.isEmpty()) return tray->menu();
    QAction* a = tray->Entry(name);
    return a ? a->menu() : nullptr;
}

void type(frmMainSub* w, const QString& line) {
    w->Features().console->cbCommand->lineEdit()->clear();
    QTest::keyClicks(w->Features().console->cbCommand->lineEdit(), line);
    QTest::keyClick(w->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
}

QByteArray var(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// The game sub-menus the tray offers, by entry name.
QStringList openGames(const frmTray* tray) {
    QStringList open;
    for (const Games::Game& g : Games::All())
        if (g.trayEntry && tray->Entry(QLatin1String(g.trayEntry))->isEnabled()) open << g.trayEntry;
    return open;
}

// The window's tab clicked: it comes to the front.
void bringToFront(frmMain& main, frmMainSub* window) {
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    QCOMPARE(frmMain::ActiveForm(), window);
}

// Two windows, each connected through a real connect to a server of its
// own: the fixture's window to a Black Ops server, then a second window to
// a CoD 2 server, which is in front after its connect.
struct TwoWindows {
    ServerWindowFixture f{QStringLiteral("cod7")};
    FakeGameServer cod2Server;
    frmMainSub* blackOps = f.window;
    frmMainSub* cod2 = nullptr;
    std::unique_ptr<SteppedWindow> cod2Steps;

    bool connect() {
        f.stepWaits();
        f.server.on("sv_ranked", var("sv_ranked", "3"));
        f.server.on("g_password", var("g_password", ""));
        f.server.on("sv_punkbuster", var("sv_punkbuster", "0"));
        f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
        if (!f.runConnect() || blackOps->Connection()->Game() != QLatin1String("cod7")) return false;
        cod2Server.setGame("cod2");
        cod2Server.setPassword("other");
        cod2Server.on("gamename", var("gamename", "Call of Duty 2"));
        cod2Server.on("g_password", var("g_password", ""));
        cod2Server.on("sv_punkbuster", var("sv_punkbuster", "0"));
        cod2 = f.addWindow(cod2Server, QStringLiteral("other"));
        UseProfileName(cod2, QStringLiteral("Second"));
        QDir().mkpath(f.home.file("Profiles/Second"));
        UseProfileGame(cod2, QStringLiteral("cod2"));
        cod2Steps = std::make_unique<SteppedWindow>(cod2, cod2Server);
        cod2Steps->stepWaits();
        return cod2Steps->runConnect() && cod2->Connection()->Game() == QLatin1String("cod2");
    }
};

// The tray's entries that give a command of the ribbon, and the ribbon's
// control of that command.
const std::pair<const char*, int> kRibbonCommands[] = {{"mnuTrayPunkbuster", 2034},
                                                       {"mnuTrayWarCenter", 4033},
                                                       {"mnuTrayMapOptionsRestart", 2011},
                                                       {"mnuTrayMapOptionsFastRestart", 2012},
                                                       {"mnuTrayMapOptionsNext", 2013}};

// A server of a game, its answers to the connect as the game gives them;
// antiCheat: sv_punkbuster's value, or sv_vac's for Black Ops.
struct GameServer {
    FakeGameServer server;
    QString game;
    GameServer(const QString& code, const char* antiCheat) : game(code) {
        server.setGame(code.toLatin1());
        if (code == "cod7") {
            server.on("sv_ranked", VariableAnswer("sv_ranked", "3"));
            server.on("g_password", VariableAnswer("g_password", ""));
            server.on("sv_vac", VariableAnswer("sv_vac", antiCheat));
        } else {
            AnswerConnect(server, code == "cod4" ? "Call of Duty 4" : "Call of Duty 2", "", antiCheat);
        }
    }
};

// The main window with its ribbon, and the admin's profiles opened from it.
struct Desk {
    ServerWindowFixture f;
    PromptScript prompts;
    QHash<QString, GameServer*> servers; // by profile
    // Each window's stepped runs, its waits too (the chat's launch after a
    // connect); the last one's waits go by its server's clock, so a window
    // connects while it is the last one opened.
    std::vector<std::pair<frmMainSub*, std::unique_ptr<SteppedWindow>>> steps;

    Desk() {
        delete f.window; // only the profiles' windows
        f.main->MDIForm_Load();
    }
    ~Desk() {
        while (!steps.empty())
            steps.pop_back();
    }
    frmMainSub* open(const QString& profile, GameServer& s) {
        servers.insert(profile, &s);
        if (!ProfileStore::Write(profile,
                                 {"127.0.0.1", QString::number(s.server.port()), "secret", "Max", s.game}))
            return nullptr;
        frmMainSub* w = HubOf(modProfiles::OpenProfile(profile));
        if (!w) return nullptr;
        steps.emplace_back(w, std::make_unique<SteppedWindow>(w, s.server));
        steps.back().second->stepWaits();
        return w;
    }
    bool connect(frmMainSub* w) {
        if (steps.empty() || steps.back().first != w) return false;
        return steps.back().second->runConnect() &&
               w->Connection()->Game() == servers.value(w->windowTitle())->game;
    }
    void close(frmMainSub* w) {
        QVERIFY(!steps.empty() && steps.back().first == w);
        steps.pop_back();
        QPointer<frmMainSub> gone(w);
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        QTRY_VERIFY(!gone);
    }
    // The entries of both as "name on" / "name off": the tray's as its menu
    // shows them, the ribbon's as its controls show them when they come into
    // view.
    QStringList tray() const {
        QStringList out;
        for (const auto& [entry, id] : kRibbonCommands)
            out << QString("%1 %2").arg(entry, f.main->tray()->Entry(entry)->isEnabled() ? "on" : "off");
        return out;
    }
    QStringList ribbon() const {
        QStringList out;
        for (const auto& [entry, id] : kRibbonCommands) {
            RibbonControl* c = f.main->GetRibbonBar()->findControl(id);
            f.main->UpdateRibbonControl(c);
            out << QString("%1 %2").arg(entry, c->enabled() ? "on" : "off");
        }
        return out;
    }
};

} // namespace

class tst_frmTray : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void menuTopToBottom_data();
    void menuTopToBottom();
    void everyGameHasItsSubmenuAndEveryEntryStartsEnabled();
    void languageFileCaptionsEntriesTitleStays();
    void dialogEntriesOpenTheirDialogModal_data();
    void dialogEntriesOpenTheirDialogModal();
    void mapOptionsOnTheActiveServer_data();
    void mapOptionsOnTheActiveServer();
    void withoutServerWindowNothingIsSent();
    void promoteSaysOneLine_data();
    void promoteSaysOneLine();
    void toggleHidesAndBringsBack_data();
    void toggleHidesAndBringsBack();
    void slashMiniSendsTheWindowToTheTray();
    void rightButtonPopsTheMenuUp();
    void exitClosesToolWindowsThenAsks_data();
    void exitClosesToolWindowsThenAsks();
    void connectBalloonShowsOnTheTrayIcon_data();
    void connectBalloonShowsOnTheTrayIcon();
    void ownBalloonStaysClearOfTheWindowsButtons();
    void gameEntriesAreThoseOfTheWindowInFront();
    void gameDialogTalksToTheWindowItWasOpenedFor();
    void entriesAreTheRibbonsForTheWindowInFront_data();
    void entriesAreTheRibbonsForTheWindowInFront();
};

void tst_frmTray::cleanup() {
    TrayIcon::SetAvailableForTests(std::nullopt);
    TrayIcon::SetMessageRecorder({});
    TrayIcon::UseDesktopNotifications(true);
    for (const QString& d : kDialogs)
        DialogRegistry::RegisterFactory(d, {});
}

void tst_frmTray::menuTopToBottom_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("main") << QString()
                          << QStringList{"mnuTrayTitle CoD Vantor 13",
                                         "-",
                                         "mnuTrayCoD CoD",
                                         "mnuTrayCoDUO CoD: UO",
                                         "mnuTrayCoD2 CoD 2",
                                         "mnuTrayCoD4 CoD 4",
                                         "mnuTrayCoD5 CoD: World at War",
                                         "mnuTrayCoD6 CoD: Modern Warfare 2",
                                         "mnuTrayCoD7 CoD: Black Ops",
                                         "-",
                                         "mnuTrayPunkbuster Punkbuster",
                                         "-",
                                         "mnuTrayWarCenter War Center",
                                         "-",
                                         "mnuTrayMapOptions Map Options",
                                         "-",
                                         "mnuPromote Promote this tool!",
                                         "-",
                                         "mnuMainWindowStatus Show/Hide Window",
                                         "-",
                                         "mnuTrayExit Exit"};
    QTest::newRow("map options") << "mnuTrayMapOptions"
                                 << QStringList{"mnuTrayMapOptionsRestart Restart",
                                                "mnuTrayMapOptionsFastRestart Fast Restart", "-",
                                                "mnuTrayMapOptionsNext Next"};
    QTest::newRow("CoD 4") << "mnuTrayCoD4"
                           << QStringList{"mnuTrayCoD4Settings Settings", "mnuTrayCoD4Maps Maps",
                                          "mnuTrayCoD4Gametype Gametype",
                                          "mnuTrayCoD4PerksAttachments Perks/Attachments"};
    for (const char* game : {"CoD", "CoDUO", "CoD2", "CoD5", "CoD6", "CoD7"}) {
        const QString m = QStringLiteral("mnuTray") + game;
        QTest::newRow(game) << m
                            << QStringList{m + "Settings Settings", m + "Maps Maps", m + "Gametype Gametype"};
    }
}

void tst_frmTray::menuTopToBottom() {
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    TestHome home;
    // No tray here: Exit belongs to the menu all the same.
    TrayIcon::SetAvailableForTests(false);
    frmMain main;
    main.SetupTrayIcon();
    QMenu* m = submenu(main.tray(), menu);
    QVERIFY(m);
    QCOMPARE(entries(m), expected);
    QCOMPARE(main.tray()->menu()->objectName(), QString("mnuTrayMain"));
}

void tst_frmTray::everyGameHasItsSubmenuAndEveryEntryStartsEnabled() {
    TestHome home;
    frmMain main;
    for (const Games::Game& g : Games::All()) {
        QAction* a = main.tray()->Entry(QLatin1String(g.trayEntry));
        QVERIFY2(a && a->menu(), g.trayEntry);
    }
    for (QAction* a : main.tray()->menu()->findChildren<QAction*>())
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

void tst_frmTray::languageFileCaptionsEntriesTitleStays() {
    TestHome home;
    home.write("Lang/Deutsch.ini", "[frmTray]\r\nmnuTrayTitle=Titel\r\nmnuTrayCoD4=Spiel 4\r\n"
                                   "mnuTrayCoD4Maps=Karten\r\nmnuTrayMapOptionsNext=Weiter\r\n"
                                   "mnuTrayExit=Beenden\r\n");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    frmMain main;
    frmTray* tray = main.tray();
    QCOMPARE(tray->Entry("mnuTrayTitle")->text(), QString("CoD Vantor 13"));
    QCOMPARE(tray->Entry("mnuTrayCoD4")->text(), QString("Spiel 4"));
    QCOMPARE(tray->Entry("mnuTrayCoD4Maps")->text(), QString("Karten"));
    QCOMPARE(tray->Entry("mnuTrayMapOptionsNext")->text(), QString("Weiter"));
    QCOMPARE(tray->Entry("mnuTrayExit")->text(), QString("Beenden"));
    // The file names no caption for it: as every window, an empty one.
    QCOMPARE(tray->Entry("mnuPromote")->text(), QString());
}

void tst_frmTray::dialogEntriesOpenTheirDialogModal_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");
    for (int i = 0; i < kDialogEntries.size(); ++i)
        QTest::newRow(qPrintable(kDialogEntries[i])) << kDialogEntries[i] << kDialogs[i];
}

void tst_frmTray::dialogEntriesOpenTheirDialogModal() {
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    TestHome home;
    frmMain main;
    // Stand-ins for every dialog: each says who opened it and how.
    QStringList opened;
    for (const QString& d : kDialogs) {
        DialogRegistry::RegisterFactory(d, [&, d](QWidget* parent) {
            auto* stand = new QDialog(parent);
            QTimer::singleShot(0, stand, [&, d, stand, parent] {
                opened << QStringLiteral("%1 modal=%2 over main=%3")
                              .arg(d)
                              .arg(stand->isModal() && stand->isVisible())
                              .arg(parent == &main);
                stand->reject();
            });
            return stand;
        });
    }
    // A game's dialog stands beside its window, any other is modal.
    const QString expected =
        QStringLiteral("%1 modal=%2 over main=1").arg(dialog).arg(!ShownBesideItsWindow(dialog));
    // With no server window open ...
    QVERIFY(!frmMain::ActiveForm());
    main.tray()->Entry(entry)->trigger();
    QTRY_COMPARE(opened, QStringList{expected});
    // ... and with one; War Center only for a connected server of its games.
    main.AddServerWindow(new frmMainSub);
    QVERIFY(frmMain::ActiveForm());
    main.tray()->Entry(entry)->trigger();
    if (entry == "mnuTrayWarCenter") {
        // The modal dialogs come from the event loop: none comes.
        QTest::qWait(100);
        QCOMPARE(opened, QStringList{expected});
    } else {
        QTRY_COMPARE(opened, (QStringList{expected, expected}));
    }
}

void tst_frmTray::mapOptionsOnTheActiveServer_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("ingameMess");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("restart announced")
        << "mnuTrayMapOptionsRestart"
        << "" << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 map restart by ^4Admin\"", "map_restart"};
    QTest::newRow("restart unannounced") << "mnuTrayMapOptionsRestart"
                                         << "1" << QList<QByteArray>{"map_restart"};
    QTest::newRow("fast restart announced")
        << "mnuTrayMapOptionsFastRestart"
        << "" << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 fast map restart by ^4Admin\"", "fast_restart"};
    QTest::newRow("next unannounced") << "mnuTrayMapOptionsNext"
                                      << "1" << QList<QByteArray>{"map_rotate"};
}

void tst_frmTray::mapOptionsOnTheActiveServer() {
    QFETCH(QString, entry);
    QFETCH(QString, ingameMess);
    QFETCH(QList<QByteArray>, expected);
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMess", ingameMess);
    f.connectSockets();
    f.main->tray()->Entry(entry)->trigger();
    QVERIFY(f.server.waitForDatagrams(int(expected.size())));
    QTest::qWait(200);
    QCOMPARE(f.server.commands(), expected);
    const auto& r = f.server.received();
    if (expected.size() == 2) // the announcement, then the command after the 2 s wait
        QVERIFY2(r[1].sentMs - r[0].sentMs >= 1900, qPrintable(QString::number(r[1].sentMs - r[0].sentMs)));
}

void tst_frmTray::withoutServerWindowNothingIsSent() {
    ServerWindowFixture f;
    delete f.window;
    QVERIFY(!frmMain::ActiveForm());
    QElapsedTimer clock;
    clock.start();
    for (const char* e :
         {"mnuTrayMapOptionsRestart", "mnuTrayMapOptionsFastRestart", "mnuTrayMapOptionsNext", "mnuPromote"})
        f.main->tray()->Entry(e)->trigger();
    QVERIFY(clock.elapsed() < 1000); // no window, no announcement and no wait
    QTest::qWait(200);
    QCOMPARE(f.server.received().size(), 0);
}

void tst_frmTray::promoteSaysOneLine_data() {
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<QByteArray>("line");
    const QByteArray head = "say \"^7This server is using ^4CoD Vantor 13 || ^7Visit ^4";
    // Without a web host the players are sent nowhere.
    const QByteArray noAddress = "say \"^7This server is using ^4CoD Vantor 13 ||\"";
    QTest::newRow("no host set") << "" << noAddress;
    QTest::newRow("host") << "example.org" << head + "example.org ||\"";
    QTest::newRow("host and port") << "example.org:8080" << head + "example.org:8080 ||\"";
    // A value that is no host would end the quoted text and say commands of its own.
    QTest::newRow("not a host") << "x\";quit;\"" << noAddress;
}

void tst_frmTray::promoteSaysOneLine() {
    QFETCH(QString, webHost);
    QFETCH(QByteArray, line);
    ServerWindowFixture f;
    f.setPreference("Settings", "WebHost", webHost);
    f.connectSockets();
    // Stepped, anything the entry sent after a wait has gone out by the time
    // it returns; the server has read all of it once settled.
    f.stepWaits();
    f.main->tray()->Entry("mnuPromote")->trigger();
    QVERIFY(f.server.waitForDatagrams(1));
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), QList<QByteArray>{line});
}

void tst_frmTray::toggleHidesAndBringsBack_data() {
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void tst_frmTray::toggleHidesAndBringsBack() {
    QFETCH(bool, tray);
    TestHome home;
    TrayIcon::SetAvailableForTests(tray);
    frmMain main;
    main.SetupTrayIcon();
    main.showMaximized();
    QVERIFY(!main.InTray());
    auto away = [&] { return tray ? !main.isVisible() : main.isMinimized() && main.isVisible(); };

    emit main.trayIcon()->clicked(); // a click on the icon
    QVERIFY(away());
    QVERIFY(main.InTray());
    main.tray()->Entry("mnuMainWindowStatus")->trigger();
    QVERIFY(main.isVisible() && !main.isMinimized());
    QVERIFY(main.isMaximized()); // back as it was
    QVERIFY(!main.InTray());
    main.MinimizeToTray();
    QVERIFY(away());
    QVERIFY(main.InTray());
    QCOMPARE(main.tray()->Entry("mnuMainWindowStatus")->text(), QString("Show/Hide Window"));
}

void tst_frmTray::slashMiniSendsTheWindowToTheTray() {
    TrayIcon::SetAvailableForTests(true);
    ServerWindowFixture f;
    f.main->show();
    f.connectSockets();
    type(f.window, "/mini");
    QVERIFY(f.main->InTray());
    QVERIFY(!f.main->isVisible());
    // Already there: it stays there.
    type(f.window, "/mini");
    QVERIFY(f.main->InTray());
    QTest::qWait(200);
    QCOMPARE(f.server.received().size(), 0);
}

void tst_frmTray::rightButtonPopsTheMenuUp() {
    TestHome home;
    frmMain main;
    main.show();
    QMenu* menu = main.tray()->menu();
    main.ShowTrayMenu(Qt::LeftButton, QPoint(200, 150));
    QVERIFY(!menu->isVisible());
    main.ShowTrayMenu(Qt::RightButton, QPoint(200, 150));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(200, 150));
    menu->close();
}

void tst_frmTray::exitClosesToolWindowsThenAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_frmTray::exitClosesToolWindowsThenAsks() {
    QFETCH(bool, yes);
    ServerWindowFixture f;
    f.main->show();
    QPointer<frmMainSub> window(f.window);
    // Three of the four tool windows are open; each is closed before the
    // question shows, in the order Exit names them.
    QStringList closed;
    struct Watch : QObject {
        QStringList* closed = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Close)
                *closed << o->objectName() + (frmMain::instance()->findChild<frmExit*>() ? " after" : "");
            return false;
        }
    } watch;
    watch.closed = &closed;
    QList<QPointer<QWidget>> tools;
    for (const char* name : {"frmCustomMapImport", "frmAdminControlDelete", "frmShortkeys"}) {
        auto* w = new QDialog;
        w->setObjectName(name);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(&watch);
        w->show();
        tools << w;
    }
    f.main->tray()->Entry("mnuTrayExit")->trigger();
    QCOMPARE(closed, (QStringList{"frmShortkeys", "frmAdminControlDelete", "frmCustomMapImport"}));
    auto* question = f.main->findChild<frmExit*>();
    QVERIFY(question);
    QVERIFY(question->isVisible());
    QVERIFY(!question->isModal());
    for (const auto& t : tools)
        QTRY_VERIFY(!t);
    QPointer<frmExit> guard(question);
    QTest::mouseClick(yes ? question->cmdYes : question->cmdNo, Qt::LeftButton);
    QTRY_VERIFY(!guard);
    if (yes) {
        QTRY_VERIFY(!window); // the program's exit closes every server window
        QVERIFY(!f.main->isVisible());
    } else {
        QVERIFY(window);
        QVERIFY(f.main->isVisible());
    }
}

void tst_frmTray::connectBalloonShowsOnTheTrayIcon_data() {
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void tst_frmTray::connectBalloonShowsOnTheTrayIcon() {
    QFETCH(bool, tray);
    TrayIcon::SetAvailableForTests(tray);
    QList<TrayIcon::Message> shown;
    TrayIcon::SetMessageRecorder([&](const TrayIcon::Message& m) { shown << m; });
    ServerWindowFixture f;
    f.stepWaits(); // the chat launch's wait after the connect
    f.main->SetupTrayIcon();
    f.server.on("gamename", var("gamename", "Call of Duty 4"));
    f.server.on("g_password", var("g_password", ""));
    f.server.on("sv_punkbuster", var("sv_punkbuster", "1"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    const QString port = QString::number(f.server.port());
    const frmMain::Balloon b = f.main->LastBalloon();
    QCOMPARE(b.title, QString("CoD Vantor 13 [127.0.0.1:%1]").arg(port));
    const QStringList lines{"Connected to 127.0.0.1:" + port, "Game: Call of Duty 4", "This server is PUBLIC",
                            "Punkbuster is turned ON"};
    QCOMPARE(b.text, lines.join("\r\n"));
    QCOMPARE(b.timeout, 15);
    QCOMPARE(b.icon, 1);
    if (!tray) {
        QVERIFY(shown.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, b.title);
    QCOMPARE(shown[0].text, lines.join("\n"));
    QCOMPARE(shown[0].icon, QSystemTrayIcon::Information);
    QCOMPARE(shown[0].timeoutMs, 15000);
}

// The CoD 2 window was used last, the Black Ops one is in front: the tray
// offers Black Ops' entries, also when the window behind connects again,
// and a CoD 2 entry reached all the same opens nothing for the Black Ops
// window.
// Where the desktop runs no notification service the program shows its own
// balloon: in the top right corner of the screen, not over the buttons at
// the bottom right of a main window that fills the screen, gone at a click
// or after its time.
void tst_frmTray::ownBalloonStaysClearOfTheWindowsButtons() {
    TrayIcon::SetAvailableForTests(true);
    TrayIcon::UseDesktopNotifications(false);
    ServerWindowFixture f;
    f.stepWaits(); // the chat launch's wait after the connect
    f.main->SetupTrayIcon();
    const QRect screen = f.main->screen()->availableGeometry();
    f.main->setGeometry(screen);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.main->mdiArea()->subWindowList().first()->showMaximized();
    f.server.on("gamename", var("gamename", "Call of Duty 4"));
    f.server.on("g_password", var("g_password", ""));
    f.server.on("sv_punkbuster", var("sv_punkbuster", "1"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    QVERIFY(f.runConnect());
    TrayBalloon* balloon = f.main->trayIcon()->Balloon();
    QVERIFY(balloon);
    QTRY_VERIFY_WITH_TIMEOUT(balloon->isVisible(), 5000);
    QCOMPARE(balloon->title()->text(), f.main->LastBalloon().title);
    QCOMPARE(balloon->text()->text(), QString(f.main->LastBalloon().text).replace("\r\n", "\n"));
    const QRect shown = balloon->frameGeometry();
    QVERIFY(screen.contains(shown));
    QVERIFY2(
        shown.top() < screen.center().y() && shown.right() > screen.center().x(),
        qPrintable(
            QString("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // The buttons of the window's lower half and the status bar stay in sight.
    QStringList covered;
    for (QAbstractButton* b : f.main->findChildren<QAbstractButton*>()) {
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (b->isVisible() && at.top() > screen.center().y() && at.intersects(shown))
            covered << b->objectName();
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
    QVERIFY(!QRect(f.main->statusBar()->mapToGlobal(QPoint(0, 0)), f.main->statusBar()->size())
                 .intersects(shown));

    // A click takes it away.
    QTest::mouseClick(balloon, Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
    // So does its time; a message without a picture shows none.
    f.main->trayIcon()->ShowMessage({.title = "T", .text = "short", .timeoutMs = 300});
    QVERIFY(balloon->isVisible());
    QVERIFY(balloon->picture()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!balloon->isVisible(), 5000);
}

void tst_frmTray::gameEntriesAreThoseOfTheWindowInFront() {
    TwoWindows w;
    QVERIFY(w.connect());
    frmTray* tray = w.f.main->tray();
    QCOMPARE(openGames(tray), QStringList{"mnuTrayCoD2"});
    bringToFront(*w.f.main, w.blackOps);
    QCOMPARE(openGames(tray), QStringList{"mnuTrayCoD7"});
    QVERIFY(w.cod2Steps->runConnect());
    QCOMPARE(openGames(tray), QStringList{"mnuTrayCoD7"});
    // As the menu opens, too.
    tray->menu()->popup(QPoint(0, 0));
    QCOMPARE(openGames(tray), QStringList{"mnuTrayCoD7"});
    tray->menu()->hide();

    QStringList opened;
    DialogRegistry::RegisterFactory("frmDialogCoD2", [&](QWidget* parent) {
        opened << "frmDialogCoD2";
        auto* stand = new QDialog(parent);
        QTimer::singleShot(0, stand, &QDialog::reject);
        return stand;
    });
    tray->Entry("mnuTrayCoD2Settings")->trigger();
    QVERIFY(opened.isEmpty());
    bringToFront(*w.f.main, w.cod2);
    QCOMPARE(openGames(tray), QStringList{"mnuTrayCoD2"});
    tray->Entry("mnuTrayCoD2Settings")->trigger();
    QCOMPARE(opened, QStringList{"frmDialogCoD2"});
}

// The CoD 2 dialog, opened from the tray while the CoD 2 window is in front,
// stays with that window when the Black Ops window comes to the front: its
// Retrieve asks the CoD 2 server only.
void tst_frmTray::gameDialogTalksToTheWindowItWasOpenedFor() {
    TwoWindows w;
    QVERIFY(w.connect());
    frmTray* tray = w.f.main->tray();
    bool retrieved = false;
    QTimer::singleShot(0, w.cod2, [&] {
        // Whatever happens here, the dialog closes and the tray's entry returns.
        auto close = qScopeGuard([] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        auto* dialog = qobject_cast<ServerVariableDialog*>(DialogRegistry::Find("frmDialogCoD2"));
        QVERIFY(dialog);
        QVERIFY(dialog->Window() == ServerWindows::Of(w.cod2));
        bringToFront(*w.f.main, w.blackOps);
        QVERIFY(w.cod2Steps->settle());
        w.f.server.clearReceived();
        w.cod2Server.clearReceived();
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        retrieved = StepRetrieval(*w.cod2Steps, *dialog);
    });
    tray->Entry("mnuTrayCoD2Settings")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(retrieved, 10000);
    QVERIFY(w.cod2Server.commands().contains("dvarlist scr"));
    for (const QByteArray& command : w.f.server.commands())
        QVERIFY2(!command.startsWith("dvarlist"), command.constData());
    for (const auto& r : w.cod2Server.received())
        if (r.rcon) QVERIFY(r.bytes.contains(" other "));
}

void tst_frmTray::entriesAreTheRibbonsForTheWindowInFront_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("antiCheat");
    QTest::addColumn<QString>("otherGame");
    QTest::addColumn<bool>("punkBusterConnected"); // the entry, connected to the first server
    QTest::newRow("Black Ops, VAC on") << "cod7" << QByteArray("1") << "cod4" << false;
    QTest::newRow("Black Ops, VAC off") << "cod7" << QByteArray("0") << "cod4" << false;
    QTest::newRow("CoD 4 with PunkBuster") << "cod4" << QByteArray("1") << "cod7" << true;
    QTest::newRow("CoD 4 without PunkBuster") << "cod4" << QByteArray("0") << "cod7" << false;
    QTest::newRow("CoD 2 with PunkBuster") << "cod2" << QByteArray("1") << "cod7" << true;
}

// Whatever the admin did last, the tray offers what the ribbon offers for
// the window in front: PunkBuster, War Center and the map commands.
void tst_frmTray::entriesAreTheRibbonsForTheWindowInFront() {
    QFETCH(QString, game);
    QFETCH(QByteArray, antiCheat);
    QFETCH(QString, otherGame);
    QFETCH(bool, punkBusterConnected);
    GameServer first(game, antiCheat.constData());
    GameServer firstAgain(game, antiCheat.constData()); // a fresh record for the reopened window's steps
    GameServer second(otherGame, "1");
    Desk d;
    // The tray as the ribbon, after a step (the tray may follow a moment
    // later, once the main window has settled).
    const auto same = [&](const char* step) {
        if (QTest::qWaitFor([&] { return d.tray() == d.ribbon(); }, 3000)) return true;
        qWarning() << "after" << step << "tray:" << d.tray() << "ribbon:" << d.ribbon();
        return false;
    };
    const QString punkBusterOn = "mnuTrayPunkbuster on";

    frmMainSub* w = d.open("Alpha", first);
    QVERIFY(w);
    QVERIFY(same("open"));
    QVERIFY(d.connect(w));
    QVERIFY(same("connect"));
    QCOMPARE(d.tray().contains(punkBusterOn), punkBusterConnected);
    w->Run(WindowOperation::Disconnect);
    QVERIFY(same("disconnect"));
    d.close(w);
    QVERIFY(same("close"));
    w = d.open("Alpha", firstAgain);
    QVERIFY(w);
    QVERIFY(same("reopen"));
    QVERIFY(d.connect(w));
    QVERIFY(same("reconnect"));
    QCOMPARE(d.tray().contains(punkBusterOn), punkBusterConnected);

    // A second profile of the other game; the admin switches between them.
    frmMainSub* other = d.open("Bravo", second);
    QVERIFY(other);
    QVERIFY(same("second open"));
    QVERIFY(d.connect(other));
    QVERIFY(same("second connect"));
    bringToFront(*d.f.main, w);
    QVERIFY(same("first in front"));
    QCOMPARE(d.tray().contains(punkBusterOn), punkBusterConnected);
    other->Run(WindowOperation::Disconnect); // behind
    QVERIFY(same("second disconnected behind"));
    QVERIFY(d.connect(other));
    QVERIFY(same("second reconnected behind"));
    bringToFront(*d.f.main, other);
    QVERIFY(same("second in front"));
    bringToFront(*d.f.main, w);
    QVERIFY(same("first in front again"));
    // As the menu opens, too.
    d.f.main->tray()->menu()->popup(QPoint(0, 0));
    QVERIFY(same("menu open"));
    d.f.main->tray()->menu()->hide();
}

QTEST_MAIN(tst_frmTray)
#include "tst_frmTray.moc"
