// The window judges its server from every question of its conversation,
// whoever asked it: a closed port met by any of them loses the connection
// as a console command's does, and a run of unanswered questions is said
// once in the console, until the server answers again.
#include "ServerWindowFixture.h"
#include "TestWait.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/TimeText.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ConversationWatch.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/overview/ServerOverview.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using Reply = FakeGameServer::Reply;

namespace {

QString consoleText(frmMainSub* w) {
    return w->Features().txtConsole->toPlainText();
}

// The player list's Get clicked, as the admin reads the list: a question
// that never shows in the console.
void clickGetPlayerList(frmMainSub* w) {
    QTest::mouseClick(PageOf<PlayerlistPage>(w)->cmdPlayerlistPGetInfo, Qt::LeftButton);
}

// The same, run until its question has ended, answered or not (stepped
// time: its silence comes without waiting it out).
void readPlayerList(frmMainSub* w) {
    clickGetPlayerList(w);
    RconQueue& queue = RconQueue::Instance();
    TestWait::WaitSeconds(0);
    for (qint64 next = queue.NextEventMs(); next >= 0; next = queue.NextEventMs())
        TestWait::WaitSeconds(double(std::clamp<qint64>(next - queue.NowMs(), 1, 50)) / 1000.0);
}

// How a question meets the closed port.
enum class Asker { Console, List, Overview };

// The window says it lost its server, as it does for a console command.
bool saysLost(ServerWindowFixture& f) {
    return f.main->PaneText(0) == QString("Connection lost with 127.0.0.1:%1").arg(f.server.port()) &&
           !f.window->Connection()->Connected() && f.main->MessageBarVisible() &&
           f.main->MessageBarText() == QString("127.0.0.1:%1 does not respond!").arg(f.server.port());
}

// The ribbon's Disconnect as the ribbon shows it now.
bool disconnectLit(ServerWindowFixture& f) {
    RibbonControl* button = f.main->GetRibbonBar()->findControl(1051);
    f.main->UpdateRibbonControl(button);
    return button->enabled();
}

// The window connected, its ribbon lit; Home > Settings opened as the
// admin opens it, and its Retrieve clicked on a server that answers
// nothing of it: the dialog once the server has its first question
// (nullptr when it did not come so far).
ServerVariableDialog* retrievingSettings(ServerWindowFixture& f) {
    f.connectSockets();
    f.main->MDIForm_Load();
    if (!disconnectLit(f)) return nullptr;
    const QString form = Games::Offered(Games::ByCode(f.game)).value(0).form;
    f.main->GetRibbonBar()->trigger(2061);
    if (!QTest::qWaitFor([&] { return DialogRegistry::Find(form) != nullptr; })) return nullptr;
    auto* dialog = qobject_cast<ServerVariableDialog*>(DialogRegistry::Find(form));
    if (!dialog || !dialog->cmdGetServerInfo->isEnabled()) return nullptr;
    f.server.otherwise({});
    QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
    return f.server.waitForDatagrams(1) ? dialog : nullptr;
}

} // namespace

class tst_ConversationWatch : public QObject {
    Q_OBJECT
private slots:
    void closedPortMetByAnyQuestionLosesTheConnection_data();
    void closedPortMetByAnyQuestionLosesTheConnection();
    void settingsDialogRetrievingFromAClosedPortSaysConnectionLost_data();
    void settingsDialogRetrievingFromAClosedPortSaysConnectionLost();
    void runOfSilenceIsSaidOnceUntilAnAnswer();
    void disconnectIsInReachWhileTheSettingsDialogReads_data();
    void disconnectIsInReachWhileTheSettingsDialogReads();
};

void tst_ConversationWatch::closedPortMetByAnyQuestionLosesTheConnection_data() {
    QTest::addColumn<int>("asker");
    QTest::addColumn<QString>("game");
    QTest::newRow("a console command") << int(Asker::Console) << "cod4";
    QTest::newRow("a list's read") << int(Asker::List) << "cod4";
    QTest::newRow("the overview's serverinfo over rcon") << int(Asker::Overview) << "cod7";
}

void tst_ConversationWatch::closedPortMetByAnyQuestionLosesTheConnection() {
    QFETCH(int, asker);
    QFETCH(QString, game);
    ServerWindowFixture f(game);
    f.connectSockets();
    f.main->MDIForm_Load();
    QVERIFY(disconnectLit(f));
    QSignalSpy lost(f.window->Connection(), &ServerConnection::connectionLost);
    f.server.closePort();
    switch (Asker(asker)) {
    case Asker::Console:
        f.window->Connection()->SendCommand("status");
        break;
    case Asker::List:
        clickGetPlayerList(f.window);
        break;
    case Asker::Overview:
        FireTimer(f.main->tmrServerOverview);
        break;
    }
    // The refusal comes back at once (a wide margin for a loaded machine).
    QTRY_VERIFY_WITH_TIMEOUT(saysLost(f), 3000);
    QVERIFY(!disconnectLit(f));
    // What met the closed port never reached the server: a command is named
    // as not sent, a read is not.
    const QString notSent =
        QString("] status\nNot sent: the connection to 127.0.0.1:%1 was closed.\n").arg(f.server.port());
    QCOMPARE(consoleText(f.window).count(notSent), Asker(asker) == Asker::Console ? 1 : 0);
    QCOMPARE(consoleText(f.window).count("Not sent"), Asker(asker) == Asker::Console ? 1 : 0);
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    // Told once, whichever sockets still held a refusal.
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
}

void tst_ConversationWatch::settingsDialogRetrievingFromAClosedPortSaysConnectionLost_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("cod2") << "cod2";
    QTest::newRow("cod4") << "cod4";
}

// A window whose only talk with its server is a settings dialog's
// retrieval: the server goes (its port closes) while the dialog reads. The
// window says it lost the connection, greys its ribbon and the dialog
// follows, as soon as a console command would have learnt it.
void tst_ConversationWatch::settingsDialogRetrievingFromAClosedPortSaysConnectionLost() {
    QFETCH(QString, game);
    ServerWindowFixture f(game);
    ServerVariableDialog* dialog = retrievingSettings(f);
    QVERIFY(dialog);
    QVERIFY(!f.window->Features().console->tmrConsoleStatus.isActive());
    // Its first question is under way when the server goes.
    f.server.closePort();
    QElapsedTimer took;
    took.start();
    // The question under way is asked again, or the next one leaves, within
    // its deadline; the refusal of either comes back at once. Before, the
    // dialog went on "Retrieving" for 8-25 s and the window stayed lit.
    QTRY_VERIFY_WITH_TIMEOUT(saysLost(f), 6000);
    QVERIFY2(took.elapsed() < 6000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!disconnectLit(f));
    QVERIFY(!dialog->cmdGetServerInfo->isEnabled());
    QVERIFY(dialog->isVisible());
    dialog->reject();
}

// A silent server (its port open), read by the player list's Get: the
// console says once since when no question was answered, and once that the
// server answers again.
void tst_ConversationWatch::runOfSilenceIsSaidOnceUntilAnAnswer() {
    ServerWindowFixture f;
    f.connectSockets();
    f.stepWaits();
    f.server.on("status", QList<Reply>{});
    const QTime before = QTime::currentTime();
    readPlayerList(f.window);
    const QTime afterFirst = QTime::currentTime();
    QVERIFY(f.server.commands().contains("status"));
    // One question alone may have been dropped by a busy server.
    QVERIFY(!consoleText(f.window).contains("No answer"));
    readPlayerList(f.window);
    readPlayerList(f.window);
    // Since the first of them, said once.
    QCOMPARE(consoleText(f.window).count("No answer from the server since"), 1);
    bool sinceTheFirst = false;
    for (QTime t = before.addMSecs(-before.msec()); t <= afterFirst; t = t.addSecs(1))
        sinceTheFirst =
            sinceTheFirst || consoleText(f.window).contains(ConversationWatch::SilenceText(t).trimmed());
    QVERIFY2(sinceTheFirst, qPrintable(consoleText(f.window)));
    QVERIFY(!consoleText(f.window).contains("answers again"));

    f.server.on("status", "map: mp_crash\n");
    readPlayerList(f.window);
    readPlayerList(f.window);
    QCOMPARE(consoleText(f.window).count("The server answers again."), 1);
    // A new run counts afresh: one silence is no run.
    f.server.on("status", QList<Reply>{});
    readPlayerList(f.window);
    QCOMPARE(consoleText(f.window).count("No answer from the server since"), 1);
    // The console's own line under a list's read is never written.
    QVERIFY(!consoleText(f.window).contains("No reply from the server"));
}

void tst_ConversationWatch::disconnectIsInReachWhileTheSettingsDialogReads_data() {
    settingsDialogRetrievingFromAClosedPortSaysConnectionLost_data();
}

// Home > Settings reads from a server that answers nothing: the admin
// clicks the ribbon's Disconnect meanwhile, and the dialog follows.
void tst_ConversationWatch::disconnectIsInReachWhileTheSettingsDialogReads() {
    QFETCH(QString, game);
    ServerWindowFixture f(game);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    ServerVariableDialog* dialog = retrievingSettings(f);
    QVERIFY(dialog);
    RibbonBar* bar = f.main->GetRibbonBar();
    // The ribbon is not held behind the dialog: a click on Disconnect goes.
    QVERIFY(!QApplication::activeModalWidget());
    RibbonControl* disconnect = bar->findControl(1051);
    f.main->UpdateRibbonControl(disconnect);
    QWidget* button = bar->widgetFor(disconnect);
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!f.window->Connection()->Connected());
    QCOMPARE(f.main->PaneText(0), QString("Disconnected from 127.0.0.1:%1").arg(f.server.port()));
    QVERIFY(!disconnectLit(f));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->cmdGetServerInfo->isEnabled());
    dialog->reject();
}

QTEST_MAIN(tst_ConversationWatch)
#include "tst_ConversationWatch.moc"
