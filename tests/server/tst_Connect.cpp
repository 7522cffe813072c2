#include "ConnectScript.h"
#include "HeldLookups.h"
#include "OnEvent.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

using Reply = FakeGameServer::Reply;

// A connect that ends connected launches the chat, which waits a second on
// the server; the tests that check what the connect found step that wait
// (ServerWindowFixture::stepWaits).

namespace {

// Makes the fixture's window an Admin Control window with that file id.
void asAdminControl(ServerWindowFixture& f, const char* fileId) {
    f.asAdminControl("secret", fileId);
}

} // namespace

class tst_Connect : public QObject {
    Q_OBJECT
private slots:
    void fullCod4Connect();
    void consoleStatusFollowsSetting();
    void wrongPasswordOnTheFirstAnswer();
    void wrongPassword_data();
    void wrongPassword();
    void silentServerFailsAfterThreeTries();
    void forgottenFieldsAreListed();
    void cod7RankedCompletesEarly();
    void cod7RankedStateFollowsTheAnswer_data();
    void cod7RankedStateFollowsTheAnswer();
    void screenshotStateStaysWithoutAnAnswer();
    void cod6HidesChatAndSkipsPunkBuster();
    void gameTable_data();
    void gameTable();
    void adminControlDenied();
    void adminControlUnknownVariableKeepsAccess();
    void adminControlAsksAgainAfterSilence();
    void disconnectTwiceIsLikeOnce();
    void disconnectDuringConnectNeverConnects();
    void secondConnectStartsOver();
    void unknownGameSaysSo();
    void closedPortDuringConnectCannotConnect();
    void failedConnectResetsTheOverview();
    void disconnectNamesTheAddressInUse();
    void connectWaitsForTheNameLookup();
    void unknownNameFailsLikeASilentServer();
    void aQuestionDroppedTwiceEndsTheConnect();
    void consoleClicksDuringTheConnectChangeNothing();
    void aGameQuestionDroppedByTheServerIsAskedAgain();
    void linesTypedDuringTheConnectStayWithTheirServer_data();
    void linesTypedDuringTheConnectStayWithTheirServer();
    void aLineTypedDuringAFailedConnectIsNotSent();
};

void tst_Connect::fullCod4Connect() {
    ServerWindowFixture f;
    // The connect runs on its own timer, as it is timed here; the chat
    // launch's wait after it is not.
    f.stepWaits();
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    auto* other = new QDialog;
    other->setObjectName("frmDialogCoD2");
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    DialogRegistry::Track(other);
    auto* own = new QDialog;
    own->setObjectName("frmDialogCoD4");
    own->show();
    DialogRegistry::Track(own);

    // The spacing is the program's: which tick of its connect timer each
    // query left on, and when those ticks came. Where the fake server reads
    // a datagram, or how long a tick's work took before its query left,
    // says how busy the machine was, not how the program spaces them.
    QElapsedTimer clock;
    QList<qint64> tickAt;
    OnEvent ticks(&ConnectTimer(f.window->Connection()), QEvent::Timer,
                  [&](QObject*) { tickAt << clock.elapsed(); });
    QList<int> leftOnTick;
    TestClock::OnDeparture([&](const QString&) { leftOnTick << int(tickAt.size()); });
    // Told no more once the test ends, however it ends.
    const auto forget = qScopeGuard([] { TestClock::OnDeparture({}); });
    clock.start();
    f.window->Run(WindowOperation::Connect);
    QCOMPARE(f.main->PaneText(0), QString("Connecting..."));
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->Connection()->Connecting(), 8000);

    const QList<QByteArray> expected{"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs"};
    QCOMPARE(RconCommands(f.server), expected);
    // One query every second tick of 500 ms, from the first tick on.
    QCOMPARE(leftOnTick.size(), 4);
    QCOMPARE(leftOnTick.first(), 1);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(leftOnTick[i] - leftOnTick[i - 1], 2);
    // The ticks keep to their 500 ms from the connect: a busy machine makes
    // one late but never brings the next one sooner, and Qt's coarse timers
    // fire at most 5 % early, so tick n comes 10 % under n times 500 ms at
    // the earliest. The ceiling is passed only by a slower timer (tick 7 of a
    // 1 s timer comes at 7 s), not by a late tick.
    for (int n = 1; n <= tickAt.size(); ++n)
        QVERIFY2(tickAt[n - 1] >= n * 450, qPrintable(QString("tick %1 at %2 ms").arg(n).arg(tickAt[n - 1])));
    const int last = leftOnTick.last();
    QVERIFY2(tickAt[last - 1] < last * 500 + 2000, qPrintable(QString::number(tickAt[last - 1])));
    const QString port = QString::number(f.server.port());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(f.main->PaneText(0), QString("Connected to Alpha [127.0.0.1:%1]").arg(port));
    QCOMPARE(f.window->Connection()->StatusIcon(), StatusBarIcon::Public);
    QVERIFY(f.window->Features().autoScreenshots->bPB_AutoSS);
    QCOMPARE(f.window->Connection()->AntiCheat(), AntiCheatState::On);
    QVERIFY(f.window->Features().txtConsole->toPlainText().isEmpty());
    frmTray* tray = f.main->tray();
    QVERIFY(tray->Entry("mnuTrayCoD4")->isEnabled());
    QVERIFY(!tray->Entry("mnuTrayCoD2")->isEnabled());
    QVERIFY(!tray->Entry("mnuTrayWarCenter")->isEnabled());
    QVERIFY(tray->Entry("mnuTrayMapOptionsFastRestart")->isEnabled());
    const frmMain::Balloon b = f.main->LastBalloon();
    QCOMPARE(b.title, QString("CoD Vantor 13 [127.0.0.1:%1]").arg(port));
    QCOMPARE(b.text, QString("Connected to 127.0.0.1:%1\r\nGame: Call of Duty 4\r\nThis server is PUBLIC\r\n"
                             "Punkbuster is turned ON")
                         .arg(port));
    QCOMPARE(b.timeout, 15);
    QCOMPARE(b.icon, 1);
    QVERIFY(!DialogRegistry::IsOpen("frmDialogCoD2"));
    QVERIFY(DialogRegistry::IsOpen("frmDialogCoD4"));
    QVERIFY(!f.window->Features().console->tmrConsoleStatus.isActive());
    // Commands go out again once connected.
    f.window->Connection()->SendCommand("status");
    QTRY_COMPARE(RconCommands(f.server).last(), QByteArray("status"));
    delete own;
}

void tst_Connect::consoleStatusFollowsSetting() {
    ServerWindowFixture f;
    f.stepWaits();
    f.setPreference("Console", "ConsoleStatus", "1");
    AnswerConnect(f.server, "Call of Duty 2", "", "0");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod2"));
    QVERIFY(f.window->Features().console->tmrConsoleStatus.isActive());
    // PunkBuster off: no screenshot query, done at the same tick.
    QVERIFY(!RconCommands(f.server).contains("PB_SV_AutoSs"));
    QCOMPARE(f.main->LastBalloon().text.section("\r\n", 3), QString("Punkbuster is turned OFF"));
}

void tst_Connect::wrongPasswordOnTheFirstAnswer() {
    // A CoD4 server build that answers a wrong password with "Bad rcon" and
    // no line end: the first answer ends the connect, at its own pace.
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.setWrongPasswordText("Bad rcon");
    f.server.setPassword("other");
    QElapsedTimer clock;
    clock.start();
    f.window->Run(WindowOperation::Connect);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->Connection()->Connecting(), 5000);
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 2600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(RconCommands(f.server), QList<QByteArray>{"gamename"});
    const QString port = QString::number(f.server.port());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.main->PaneText(0), QString("Connection error "));
    QVERIFY(f.main->MessageBarVisible());
    QCOMPARE(f.main->MessageBarTitle(), QString("Connection error"));
    QCOMPARE(f.main->MessageBarText(), QString("You have entered the wrong rconpassword for 127.0.0.1:%1. "
                                               "Check your rconpassword and correct it.")
                                           .arg(port));
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QCOMPARE(f.window->Connection()->StatusIcon(), StatusBarIcon::NotConnected);
    QVERIFY(!f.window->Overview()->imgSO_Type->toolTip().contains("password protected"));
}

void tst_Connect::wrongPassword_data() {
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<QString>("message");
    const QString wrong = "You have entered the wrong rconpassword for 127.0.0.1:%1. Check your rconpassword "
                          "and correct it.";
    const QString none = "127.0.0.1:%1 has no rconpassword set.";
    QTest::newRow("Bad rconpassword.") << QByteArray("Bad rconpassword.\n") << wrong;
    QTest::newRow("Invalid password.") << QByteArray("Invalid password.") << wrong;
    QTest::newRow("shorter than 8")
        << QByteArray("No rconpassword set on server or password is shorter than 8 characters.\r\n") << none;
}

void tst_Connect::wrongPassword() {
    QFETCH(QByteArray, refusal);
    QFETCH(QString, message);
    ServerWindowFixture f;
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.setWrongPasswordText(refusal);
    f.server.setPassword("other");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.main->MessageBarTitle(), QString("Connection error"));
    QCOMPARE(f.main->MessageBarText(), message.arg(f.server.port()));
    QVERIFY(!f.main->PaneText(0).startsWith("Connected"));
}

void tst_Connect::silentServerFailsAfterThreeTries() {
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    QVERIFY(f.runConnect());
    QCOMPARE(RconCommands(f.server), (QList<QByteArray>{"gamename", "g_password", "gamename", "g_password",
                                                        "gamename", "g_password"}));
    QCOMPARE(f.main->MessageBarText(),
             QString("Alpha [127.0.0.1:%1] might be down or you have entered a wrong IP addres.")
                 .arg(f.server.port()));
    QCOMPARE(f.main->PaneText(0), QString("Connection error "));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
}

void tst_Connect::forgottenFieldsAreListed() {
    ServerWindowFixture f;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    FieldsOf(f.window).txtServerIP->clear();
    FieldsOf(f.window).txtServerNAME->clear();
    f.window->Run(WindowOperation::Connect);
    QCOMPARE(prompts.last().title, QString("Forgotten fields..."));
    QCOMPARE(prompts.last().text,
             QString("You forgot to fill in this field(s):\r\n -Server IP Address\r\n -Name"));
    QVERIFY(!f.window->Connection()->Connecting());
}

void tst_Connect::cod7RankedCompletesEarly() {
    ServerWindowFixture f("cod7");
    f.server.on("sv_ranked", VariableAnswer("sv_ranked", "2"));
    f.server.on("PB_SV_AutoSs", "x y z w 0\n");
    QVERIFY(f.runConnect());
    for (const auto& r : f.server.received())
        if (r.rcon) QVERIFY(r.cod7Form);
    // No password, access or VAC query; the overview's serverinfo goes out in the same form.
    const QList<QByteArray> sent = RconCommands(f.server);
    QCOMPARE(sent.first(), QByteArray("sv_ranked"));
    QCOMPARE(sent.count("sv_ranked"), 1);
    QVERIFY(sent.contains("PB_SV_AutoSs"));
    QVERIFY(!sent.contains("g_password") && !sent.contains("sv_vac"));
    QCOMPARE(f.window->Connection()->Game(), QString("cod7"));
    QCOMPARE(f.window->Overview()->lblCurrentRankedStatus->text(), QString("[RANKED]"));
    QCOMPARE(f.window->Connection()->Ranked(), RankedState::Ranked);
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Call of Duty: Black Ops"));
    QVERIFY(!f.window->Features().autoScreenshots->bPB_AutoSS);
    QCOMPARE(f.main->LastBalloon().text.section("\r\n", 3), QString("Valve Anti-Cheat is turned ON"));
}

void tst_Connect::cod7RankedStateFollowsTheAnswer_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<RankedState>("state");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2 is ranked") << QByteArray("2") << RankedState::Ranked << "[RANKED]";
    QTest::newRow("3 is unranked") << QByteArray("3") << RankedState::Unranked << "[UNRANKED]";
    QTest::newRow("0 is not known") << QByteArray("0") << RankedState::Unknown << "[UNKNOWN]";
    QTest::newRow("another number is not known") << QByteArray("7") << RankedState::Unknown << "[UNKNOWN]";
    QTest::newRow("no number is not read") << QByteArray("yes") << RankedState::None << "";
}

void tst_Connect::cod7RankedStateFollowsTheAnswer() {
    QFETCH(QByteArray, value);
    QFETCH(RankedState, state);
    QFETCH(QString, caption);
    ServerWindowFixture f("cod7");
    f.stepWaits();
    AnswerConnect(f.server, nullptr);
    f.server.on("sv_ranked", VariableAnswer("sv_ranked", value.constData()));
    f.server.on("sv_vac", VariableAnswer("sv_vac", "1"));
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod7"));
    QCOMPARE(f.window->Connection()->Ranked(), state);
    QCOMPARE(f.window->Overview()->lblCurrentRankedStatus->text(), caption);
    // Only a ranked server skips the password question.
    QCOMPARE(RconCommands(f.server).contains("g_password"), state != RankedState::Ranked);
    // A disconnect the admin asks for forgets the state.
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(f.window->Connection()->Ranked(), RankedState::None);
    QCOMPARE(f.window->Overview()->lblCurrentRankedStatus->text(), QString());
}

void tst_Connect::screenshotStateStaysWithoutAnAnswer() {
    // An answer that says nothing of the state leaves the window's, on or
    // off; one that says it sets it.
    for (const bool before : {true, false}) {
        ServerWindowFixture f;
        f.stepWaits();
        AnswerConnect(f.server, "Call of Duty 4");
        f.server.on("PB_SV_AutoSs",
                    "PunkBuster Server: PB_SV_AutoSsFrom = " + QByteArray(before ? "0" : "1") + "\n");
        f.window->Features().autoScreenshots->bPB_AutoSS = before;
        QVERIFY(f.runConnect());
        QVERIFY(RconCommands(f.server).contains("PB_SV_AutoSs"));
        QCOMPARE(f.window->Features().autoScreenshots->bPB_AutoSS, before);
    }
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: PB_SV_AutoSs = 0\n");
    f.window->Features().autoScreenshots->bPB_AutoSS = true;
    QVERIFY(f.runConnect());
    QVERIFY(!f.window->Features().autoScreenshots->bPB_AutoSS);
}

void tst_Connect::cod6HidesChatAndSkipsPunkBuster() {
    ServerWindowFixture f("cod6");
    AnswerConnect(f.server, "IW4");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod6"));
    QVERIFY(!RconCommands(f.server).contains("sv_punkbuster"));
    QVERIFY(RconCommands(f.server).contains("PB_SV_AutoSs"));
    QCOMPARE(f.window->Connection()->AntiCheat(), AntiCheatState::NotAvailable);
    QCOMPARE(f.window->Overview()->imgSO_AntiCheat->toolTip(), QString("Anti-Cheat is not applicable!"));
    QVERIFY(!f.window->findChild<QTabWidget*>("ts1")->isTabVisible(1));
    QVERIFY(!PageOf<HistoryTab>(f.window)->tsHistory->isTabVisible(1));
    QVERIFY(!PageOf<HistoryTab>(f.window)->tsHistory->isTabVisible(2));
    QVERIFY(!PageOf<PlayerlistPage>(f.window)->tsPlayerlist->isTabVisible(1));
    QCOMPARE(modINIFile::ReadIniValue(f.window->ProfileFolder() + "/Preferences.ini", "IngameChat Settings",
                                      "Enabled"),
             QString("0"));
    QCOMPARE(f.main->LastBalloon().text.section("\r\n", 3),
             QString("No Anti-Cheat system available for this game."));
}

void tst_Connect::gameTable_data() {
    QTest::addColumn<QByteArray>("gamename");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Call of Duty") << QByteArray("Call of Duty") << "cod"
                                  << "mnuTrayCoD";
    QTest::newRow("United Offensive") << QByteArray("CoD:United Offensive") << "coduo"
                                      << "mnuTrayCoDUO";
    QTest::newRow("World at War") << QByteArray("Call of Duty: World at War") << "cod5"
                                  << "mnuTrayCoD5";
    QTest::newRow("other case") << QByteArray("call of duty 4") << QString(Games::kNotConnected) << "";
    QTest::newRow("trailing blank") << QByteArray("Call of Duty 4 ") << QString(Games::kNotConnected) << "";
}

void tst_Connect::gameTable() {
    QFETCH(QByteArray, gamename);
    QFETCH(QString, tag);
    QFETCH(QString, entry);
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, nullptr, "", "0");
    f.server.on("gamename", "\"gamename\" is:\"" + gamename + "\"\n");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), tag);
    for (const char* e : {"mnuTrayCoD", "mnuTrayCoDUO", "mnuTrayCoD2", "mnuTrayCoD4", "mnuTrayCoD5",
                          "mnuTrayCoD6", "mnuTrayCoD7"})
        QCOMPARE(f.main->tray()->Entry(e)->isEnabled(), entry.isEmpty() || entry == e);
    // Only one try of the game query: an unknown game does not restart.
    QCOMPARE(RconCommands(f.server).count("gamename"), 1);
    if (tag == Games::kNotConnected) {
        const QString said = "Connected, game not recognised: " + QString::fromLatin1(gamename);
        QCOMPARE(f.main->PaneText(0), said);
        QCOMPARE(f.window->Overview()->lblGame->text(), said);
    }
}

void tst_Connect::adminControlDenied() {
    ServerWindowFixture f;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    asAdminControl(f, "42");
    FieldsOf(f.window).txtServerIP->clear();
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("codvn_42", VariableAnswer("codvn_42", "0"));
    QVERIFY(f.runConnect());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have access to this server anymore. Ask the headadmin if you "
                     "don't know what this is about."));
    QVERIFY(!f.window->Connection()->Connecting());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QCOMPARE(f.main->PaneText(0), QString("Admin Control denied!"));
    QVERIFY(!f.tick()); // nothing more goes out
    QCOMPARE(RconCommands(f.server), (QList<QByteArray>{"gamename", "codvn_42"}));
}

void tst_Connect::adminControlUnknownVariableKeepsAccess() {
    ServerWindowFixture f;
    f.stepWaits();
    asAdminControl(f, "42");
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("codvn_42", "Unknown command \"codvn_42\"\n");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(RconCommands(f.server).mid(0, 3), (QList<QByteArray>{"gamename", "codvn_42", "g_password"}));
}

void tst_Connect::adminControlAsksAgainAfterSilence() {
    ServerWindowFixture f;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    asAdminControl(f, "42");
    AnswerConnect(f.server, "Call of Duty 4");
    // The first answer is lost; the second says the file is switched off.
    int asked = 0;
    f.server.respond([&asked](const QByteArray& command) -> std::optional<QList<Reply>> {
        if (command != "codvn_42") return std::nullopt;
        if (++asked == 1) return QList<Reply>{};
        return QList<Reply>{Reply{VariableAnswer("codvn_42", "0")}};
    });
    QVERIFY(f.runConnect());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(RconCommands(f.server).count("codvn_42"), 2);
    QVERIFY(!RconCommands(f.server).contains("g_password"));
}

void tst_Connect::disconnectTwiceIsLikeOnce() {
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Run(WindowOperation::Disconnect);
    const QString pane = f.main->PaneText(0);
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(f.main->PaneText(0), pane);
    QCOMPARE(pane, QString("Disconnected from 127.0.0.1:%1").arg(f.server.port()));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    QCOMPARE(f.window->Connection()->StatusIcon(), StatusBarIcon::Error);
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QVERIFY(!f.main->MessageBarVisible());
}

void tst_Connect::disconnectDuringConnectNeverConnects() {
    ServerWindowFixture f;
    AnswerConnect(f.server, "Call of Duty 4");
    f.startConnect();
    while (!RconCommands(f.server).contains("PB_SV_AutoSs"))
        QVERIFY(f.tick());
    f.window->Run(WindowOperation::Disconnect);
    QVERIFY(!f.window->Connection()->Connecting());
    QVERIFY(!f.tick());
    QVERIFY(!f.main->PaneText(0).startsWith("Connected"));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
}

void tst_Connect::secondConnectStartsOver() {
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Call of Duty 4");
    f.startConnect();
    while (!RconCommands(f.server).contains("g_password"))
        QVERIFY(f.tick());
    f.window->Run(WindowOperation::Connect);
    while (f.tick()) {
    }
    QCOMPARE(RconCommands(f.server).count("gamename"), 2);
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
}

void tst_Connect::unknownGameSaysSo() {
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Quake III Arena");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.main->PaneText(0), QString("Connected, game not recognised: Quake III Arena"));
    QCOMPARE(f.window->Connection()->StatusText(),
             QString("Connected, game not recognised: Quake III Arena"));
    QCOMPARE(f.window->Overview()->lblGame->text(),
             QString("Connected, game not recognised: Quake III Arena"));
    QVERIFY(!f.main->MessageBarVisible());
    // The console still reaches the server.
    f.server.on("status", "map: q3dm17\n");
    f.window->Connection()->SendCommand("status");
    QTRY_VERIFY(f.window->Features().txtConsole->toPlainText().contains("q3dm17"));
}

void tst_Connect::closedPortDuringConnectCannotConnect() {
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    f.server.closePort();
    f.startConnect();
    // The first query meets the closed port; the next tick may still run.
    // The refusal comes back at once, long before the query's deadline,
    // which is not passed here.
    for (int i = 0; i < 3 && f.window->Connection()->Connecting(); ++i) {
        FireTimer(ConnectTimer(f.window->Connection()));
        QTest::qWait(100);
    }
    QTRY_VERIFY(!f.window->Connection()->Connecting());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.main->MessageBarTitle(), QString("Connection error"));
    QCOMPARE(f.main->MessageBarText(),
             QString("Alpha [127.0.0.1:%1] might be down or you have entered a wrong IP addres.")
                 .arg(f.server.port()));
    QCOMPARE(f.main->PaneText(0), QString("Connection error "));
    QVERIFY(!f.main->PaneText(0).contains("lost"));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Not connected!"));
}

void tst_Connect::failedConnectResetsTheOverview() {
    // What a first connect showed does not stay when the next one fails.
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Call of Duty 4");
    QVERIFY(f.runConnect());
    f.window->Overview()->lblCurrentPlayersStatus->setText("Players: 3/18");
    f.window->Overview()->lblGame->setText("Call of Duty 4 - 1.7");
    f.window->Overview()->lblSOHostname->setText("My server");
    QVERIFY(!f.window->Overview()->imgSO_AntiCheat->toolTip().isEmpty());
    f.server.setPassword("changed");
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    QCOMPARE(f.window->Overview()->lblGame->text(), QString("Not connected!"));
    QCOMPARE(f.window->Overview()->lblSOHostname->text(), QString("..."));
    QVERIFY(f.window->Overview()->imgSO_AntiCheat->toolTip().isEmpty());
    QVERIFY(f.window->Overview()->imgSO_Type->toolTip().isEmpty());
    QCOMPARE(f.window->Connection()->StatusIcon(), StatusBarIcon::NotConnected);
}

void tst_Connect::disconnectNamesTheAddressInUse() {
    // An Admin Control window has no address in the profile fields.
    ServerWindowFixture f;
    FieldsOf(f.window).txtServerIP->clear();
    FieldsOf(f.window).txtServerPORT->clear();
    f.asAdminControl("secret", "none");
    for (const char* field : {"txtACServerIP", "txtACServerPORT"})
        f.window->findChild<QLineEdit*>(field)->clear();
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(f.main->PaneText(0), QString("Not connected to the server!")); // never "Disconnected from :"
    f.asAdminControl("secret", "none");
    f.window->Run(WindowOperation::Disconnect);
    QCOMPARE(f.main->PaneText(0), QString("Disconnected from 127.0.0.1:%1").arg(f.server.port()));
}

void tst_Connect::connectWaitsForTheNameLookup() {
    HeldLookups lookups;
    ServerWindowFixture f;
    f.stepWaits();
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    FieldsOf(f.window).txtServerIP->setText("game.example");
    f.startConnect();
    // The ticks come and go while the name is looked up; nothing is sent.
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.tick());
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(f.main->PaneText(0), QString("Connecting..."));
    QCOMPARE(f.window->findChild<QProgressBar*>("pbConnectProcess")->value(), 0);
    QVERIFY(lookups.names.contains("game.example"));

    lookups.answer({QHostAddress::LocalHost});
    int ticks = 0;
    while (f.tick())
        QVERIFY(++ticks < 60);
    const QList<QByteArray> expected{"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs"};
    QCOMPARE(RconCommands(f.server), expected);
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(f.main->PaneText(0), QString("Connected to Alpha [127.0.0.1:%1]").arg(f.server.port()));
}

void tst_Connect::unknownNameFailsLikeASilentServer() {
    HeldLookups lookups;
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    FieldsOf(f.window).txtServerIP->setText("nowhere.example");
    f.startConnect();
    QVERIFY(f.window->Connection()->UDPClient->Resolving());
    lookups.answer({});
    QVERIFY(!f.window->Connection()->UDPClient->Resolving());
    // Nothing can be sent and nothing answers: each tick runs at once (what
    // did not go is told from the event loop).
    for (int i = 0; i < 60 && f.window->Connection()->Connecting(); ++i) {
        FireTimer(ConnectTimer(f.window->Connection()));
        QCoreApplication::sendPostedEvents();
    }
    QVERIFY(!f.window->Connection()->Connecting());
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(f.main->MessageBarText(),
             QString("Alpha [nowhere.example:%1] might be down or you have entered a wrong IP addres.")
                 .arg(f.server.port()));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
}

// The console's Clear and a quick button during the connect: the connect
// reads its own answers, and the quick button's command goes after it.
// A server that drops the connect's first question, asked twice: the
// connect ends there, saying the server does not respond, never connected
// with a game left unread.
void tst_Connect::aQuestionDroppedTwiceEndsTheConnect() {
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("gamename", QList<Reply>{});
    QVERIFY(f.runConnect());
    // Asked again and again (the connect does not know the game yet, so it
    // allows for the older engines' gap), then given up.
    QCOMPARE(RconCommands(f.server), QList<QByteArray>(RconQueue::QueryTriesGapEngine, "gamename"));
    QCOMPARE(f.main->MessageBarText(),
             QString("Alpha [127.0.0.1:%1] might be down or you have entered a wrong IP addres.")
                 .arg(f.server.port()));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QVERIFY(!f.main->PaneText(0).startsWith("Connected"));
}

void tst_Connect::consoleClicksDuringTheConnectChangeNothing() {
    ServerWindowFixture f;
    f.stepWaits();
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    f.startConnect();
    QVERIFY(f.tick()); // "gamename" is answered
    f.window->Features().console->cmdConsoleClear->click();
    f.window->Features().console->cmdServerInfo->click();
    QVERIFY(f.tick());
    f.window->Features().console->cmdConsoleClear->click();
    QVERIFY(f.finishConnect());
    QVERIFY(f.settle());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(RconCommands(f.server),
             (QList<QByteArray>{"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs", "serverinfo"}));
    QCOMPARE(f.main->PaneText(0), QString("Connected to Alpha [127.0.0.1:%1]").arg(f.server.port()));
}

// A CoD2 server that another rcon client also talks to: the old engines
// drop any rcon datagram within 500 ms of the one before, from anyone. The
// connect's "gamename" meets that fate once; asked again, the game is known.
void tst_Connect::aGameQuestionDroppedByTheServerIsAskedAgain() {
    ServerWindowFixture f("cod2");
    f.stepWaits();
    f.server.setGame("cod2");
    AnswerConnect(f.server, "Call of Duty 2");
    // The other client's answer goes to it, not to this window.
    f.server.on("status", QList<Reply>{});
    f.startConnect();
    QUdpSocket other;
    other.writeDatagram("\xFF\xFF\xFF\xFFrcon secret status", QHostAddress::LocalHost, f.server.port());
    QVERIFY(f.server.waitForDatagrams(1));
    QVERIFY(f.runConnect());
    QCOMPARE(f.server.dropped(), 1);
    QCOMPARE(RconCommands(f.server).mid(0, 3), (QList<QByteArray>{"status", "gamename", "gamename"}));
    QCOMPARE(f.window->Connection()->Game(), QString("cod2"));
    QVERIFY(f.main->PaneText(0).startsWith("Connected"));
}

// The admin connects to A, whose answers come a little late, and types
// three lines while the connect runs (they wait for its end); then puts B's
// port into the Port field and types "/connect", disconnects first, uses
// the ribbon's Connect, or its Reconnect (a disconnect, then a connect). B
// gets none of the three; A's console names each as not sent once, and
// still does after B's connect has cleared it.
void tst_Connect::linesTypedDuringTheConnectStayWithTheirServer_data() {
    QTest::addColumn<bool>("disconnectFirst");
    QTest::addColumn<int>("ribbon"); // B's connect from a ribbon button; 0: typed "/connect"
    QTest::newRow("/connect to B during the connect") << false << 0;
    QTest::newRow("Disconnect, then /connect to B") << true << 0;
    QTest::newRow("the ribbon's Connect to B during the connect") << false << 1050;
    QTest::newRow("the ribbon's Reconnect to B during the connect") << false << 1052;
}

void tst_Connect::linesTypedDuringTheConnectStayWithTheirServer() {
    QFETCH(bool, disconnectFirst);
    QFETCH(int, ribbon);
    ServerWindowFixture f;
    if (ribbon) f.main->MDIForm_Load();
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("gamename", QList<Reply>{{"\"gamename\" is:\"Call of Duty 4^7\"\n", 400}});
    FakeGameServer b;
    AnswerConnect(b, "Call of Duty 4");
    auto type = [&f](const QString& line) {
        f.window->Features().console->cbCommand->setEditText(line);
        f.window->Features().console->cbCommand_Enter();
    };
    type("/connect");
    QVERIFY(f.server.waitForDatagrams(1)); // the connect's first question is on its way
    for (const char* line : {"clientkick 1", "clientkick 2", "clientkick 3"})
        type(QString::fromLatin1(line));
    // Named once each where the conversation with A ends, and again after
    // each clearing of the console by the next connect.
    auto named = [&f] {
        const QString console = f.window->Features().txtConsole->toPlainText();
        for (const char* line : {"clientkick 1", "clientkick 2", "clientkick 3"})
            if (console.count(QString("%1\nNot sent: the connection to 127.0.0.1:%2 was closed.")
                                  .arg(QLatin1String(line))
                                  .arg(f.server.port())) != 1)
                return false;
        return console.count("Not sent") == 3;
    };
    if (disconnectFirst) {
        type("/disconnect");
        QVERIFY2(named(), qPrintable(f.window->Features().txtConsole->toPlainText()));
    }
    FieldsOf(f.window).txtServerPORT->setText(QString::number(b.port()));
    if (ribbon) {
        RibbonBar* bar = f.main->GetRibbonBar();
        bar->executeControl(bar->findControl(ribbon));
    } else {
        type("/connect");
    }
    // Reconnect's connect comes from the event loop.
    QTRY_VERIFY(f.window->Connection()->Connecting());
    QVERIFY2(named(), qPrintable(f.window->Features().txtConsole->toPlainText()));
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->Connection()->Connecting(), 15000);
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(f.window->Connection()->UDPClient->RemotePort, b.port());
    QVERIFY2(named(), qPrintable(f.window->Features().txtConsole->toPlainText()));
    QTest::qWait(300);
    for (const QByteArray& command : RconCommands(b))
        QVERIFY2(!command.startsWith("clientkick"), command.constData());
    for (const QByteArray& command : RconCommands(f.server))
        QVERIFY2(!command.startsWith("clientkick"), command.constData());
}

void tst_Connect::aLineTypedDuringAFailedConnectIsNotSent() {
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("gamename", QList<Reply>{});
    f.startConnect();
    f.window->Features().console->cbCommand->setEditText("say held");
    f.window->Features().console->cbCommand_Enter();
    QVERIFY(f.finishConnect());
    QVERIFY(f.settle());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QVERIFY(!RconCommands(f.server).contains("say held"));
    QVERIFY2(f.window->Features().txtConsole->toPlainText().contains(
                 "Not sent: You are not connected to the server!"),
             qPrintable(f.window->Features().txtConsole->toPlainText()));
}

QTEST_MAIN(tst_Connect)
#include "tst_Connect.moc"
