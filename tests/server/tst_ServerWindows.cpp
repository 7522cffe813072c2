#include "ConnectScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"
#include "server/players/TeamStatusPage.h"
#include "shell/frmMain.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class tst_ServerWindows : public QObject {
    Q_OBJECT
private slots:
    // A window an earlier test closed that stayed in the registry fails the
    // next test here, before anything reaches it through the registry.
    void init() { QVERIFY2(ServerWindows::All().isEmpty(), "a closed window stays in the registry"); }
    void handsOutTheWindowInFront();
    void findsAWindowByItsProfile();
    void closingWindowLeavesBeforeItIsTakenDown();
    void goingWithAnAnswerOnItsWay_data();
    void goingWithAnAnswerOnItsWay();
    void contextAsksTheWindowToConnect();
    void mainWindowMakesAndShowsNewWindows();
};

void tst_ServerWindows::handsOutTheWindowInFront() {
    QVERIFY(!ServerWindows::Active());
    QVERIFY(ServerWindows::All().isEmpty());
    ServerWindowFixture f;
    const ServerWindow first = ServerWindows::Active();
    QVERIFY(first);
    QCOMPARE(first.Widget(), f.window);
    QCOMPARE(first.Connection(), f.window->Connection());
    QCOMPARE(first.Context(), static_cast<WindowContext*>(f.window));
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    QCOMPARE(ServerWindows::Active().Widget(), second);
    QCOMPARE(ServerWindows::All(), (QList<ServerWindow>{first, ServerWindows::Of(second->Connection())}));
    QCOMPARE(ServerWindows::Of(static_cast<const WindowContext*>(f.window)), first);
}

void tst_ServerWindows::findsAWindowByItsProfile() {
    ServerWindowFixture f;
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    UseProfileName(second, QStringLiteral("Clan (LIMITED CONTROL)"));
    QCOMPARE(ServerWindows::Named(QStringLiteral("clan (limited control)")).Widget(), second);
    QCOMPARE(ServerWindows::Named(QStringLiteral("Test")).Widget(), f.window);
    QVERIFY(!ServerWindows::Named(QStringLiteral("Clan")));
}

// A handle held while its window closes says so from the moment the window
// starts to go: what the window's parts do as they are taken down (a
// question told its end) finds no half-destroyed window behind it, and a
// window made later is never the old one.
void tst_ServerWindows::closingWindowLeavesBeforeItIsTakenDown() {
    ServerWindowFixture f;
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    const ServerWindow held = ServerWindows::Of(second->Connection());
    QVERIFY(held);
    bool openWhileTakenDown = true;
    QObject::connect(second->Connection(), &QObject::destroyed, [&] {
        openWhileTakenDown = held.IsOpen() || held.Connection() || held.Context() ||
                             ServerWindows::Of(static_cast<const ServerConnection*>(nullptr));
    });
    delete second;
    QVERIFY(!openWhileTakenDown);
    QVERIFY(!held);
    QCOMPARE(ServerWindows::All().size(), 1);
    QCOMPARE(ServerWindows::All().first().Widget(), f.window);
    QCOMPARE(ServerWindows::Active().Widget(), f.window);
    frmMainSub* third = f.addWindow(f.server, QStringLiteral("pw"));
    QVERIFY(!held);
    QVERIFY(!(ServerWindows::Of(third->Connection()) == held));
}

void tst_ServerWindows::goingWithAnAnswerOnItsWay_data() {
    QTest::addColumn<QString>("asker"); // "team status" or "player logger"
    QTest::addColumn<QString>("end"); // "closed" as the admin closes it, "taken down" at once, or "kept open"
    for (const char* asker : {"team status", "player logger"})
        for (const char* end : {"closed", "taken down", "kept open"})
            QTest::addRow("%s, %s", asker, end) << asker << end;
}

// The window goes while the answer to a list it asked for is on its way:
// nothing crashes, the logger writes nothing, and nothing more is asked.
// Kept open, the window shows or logs the answer.
void tst_ServerWindows::goingWithAnAnswerOnItsWay() {
    QFETCH(QString, asker);
    QFETCH(QString, end);
    ServerWindowFixture f("cod4");
    const QString folder = f.home.file("Profiles/Test");
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", folder + "/Logging.mdb"));
    const QByteArray row = "  3     0   48 aaaabbbbccccddddeeeeffff00001111 Bob                 0 "
                           "10.1.1.1:28960        1111 25000\n";
    const bool team = asker == "team status";
    const QByteArray command = team ? "teamstatus" : "status";
    const QByteArray reply =
        team ? "map: mp_backlot\n" + QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" +
                   QString::asprintf("%3d %5d %4d %10s %-15s %4d %7d %-21s %6d %5d\n", 3, 0, 48, "0", "Bob",
                                     1, 0, "10.1.1.1:28960", 1003, 25000)
                       .toLatin1() +
                   "\n"
             : QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
                   Games::ByCode("cod4").statusSeparator + "\n" + row + "\n";
    // A whole answer, a while after the question.
    f.server.on(command, QList<FakeGameServer::Reply>{{reply, 400}});
    f.connectSockets();
    // The window's load step makes the logger's tables (and, with the
    // settings the logger's rows write, switches the logger on).
    LoggerPage* logger = PageOf<LoggerPage>(f.window);
    if (!team) {
        for (const auto& [key, value] :
             {std::pair{"Enabled", "1"}, std::pair{"Interval", "2"}, std::pair{"LogStatus", "1"}})
            modINIFile::WriteIniValue(folder + "/Preferences.ini", "Player Logger", key, value);
    }
    logger->tmrPlayerLoggerEnable.setInterval(3600 * 1000);
    FireTimer(logger->tmrLoadSettings);
    if (team) {
        PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    } else {
        // The cycle's last tick asks.
        for (int i = 0; i < 120; ++i)
            FireTimer(logger->tmrPlayerLoggerEnable);
    }
    const QByteArray before = f.home.read("Profiles/Test/Logging.mdb");
    QVERIFY(f.server.waitForDatagrams(1));
    QPointer<frmMainSub> window(f.window);
    const bool open = end == "kept open";
    if (end == "closed")
        f.window->close();
    else if (end == "taken down")
        delete f.window;
    if (!open) f.window = nullptr;
    // Past the answer and the question's deadline.
    QTest::qWait(1500);
    QCOMPARE(bool(window), open);
    QCOMPARE(f.server.commands(), QList<QByteArray>{command});
    QCOMPARE(f.server.repliesSent(), 1);
    const auto logged = Database::Select(folder + "/Logging.mdb", "SELECT PlayerName FROM PlayerLogger");
    QVERIFY(logged);
    QCOMPARE(logged->size(), open && !team ? 1 : 0);
    if (!open) QVERIFY(f.home.read("Profiles/Test/Logging.mdb") == before);
    if (open && team) QCOMPARE(PageOf<TeamStatusPage>(window)->lvTeamStatus->topLevelItemCount(), 1);
}

void tst_ServerWindows::contextAsksTheWindowToConnect() {
    ServerWindowFixture f;
    AnswerConnect(f.server);
    const ServerWindow window = ServerWindows::Active();
    QVERIFY(!window.Connection()->Connecting());
    window.Context()->Run(WindowOperation::Connect);
    QVERIFY(window.Connection()->Connecting());
    QVERIFY(f.finishConnect());
    QCOMPARE(window.Connection()->Game(), QString("cod4"));
    window.Context()->Run(WindowOperation::Disconnect);
    QCOMPARE(window.Connection()->Game(), Games::kNotConnected);
}

// The main window installs what makes a new server window and what shows
// one: a window made through the registry is open there before it is on
// screen, and shown it comes to the front in the main window. Once the main
// window is gone nothing is made.
void tst_ServerWindows::mainWindowMakesAndShowsNewWindows() {
    {
        ServerWindowFixture f;
        QVERIFY(ServerWindows::HasHost());
        const ServerWindow made = ServerWindows::Make();
        QVERIFY(made);
        QVERIFY(made.Connection());
        QCOMPARE(ServerWindows::All().size(), 2);
        QVERIFY(!qobject_cast<QMdiSubWindow*>(made.Widget()->parentWidget()));
        QVERIFY(ServerWindows::Show(made));
        QVERIFY(qobject_cast<QMdiSubWindow*>(made.Widget()->parentWidget()));
        QVERIFY(ServerWindows::Active() == made);
        QCOMPARE(f.main->ServerWindows().size(), 2);
    }
    QVERIFY(!ServerWindows::HasHost());
    QVERIFY(!ServerWindows::Make());
    QVERIFY(ServerWindows::All().isEmpty());
}

QTEST_MAIN(tst_ServerWindows)
#include "tst_ServerWindows.moc"
