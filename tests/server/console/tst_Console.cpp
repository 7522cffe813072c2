#include "DialogModality.h"
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "core/DialogRegistry.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

// Types a line into the command box and presses Enter, as the admin does.
void run(frmMainSub* w, const QString& line) {
    w->Features().console->cbCommand->setFocus();
    w->Features().console->cbCommand->lineEdit()->selectAll();
    if (line.isEmpty())
        w->Features().console->cbCommand->lineEdit()->clear();
    else
        QTest::keyClicks(w->Features().console->cbCommand->lineEdit(), line);
    QTest::keyClick(w->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
}

QStringList history(frmMainSub* w) {
    QStringList items;
    for (int i = 0; i < w->Features().console->cbCommand->count(); ++i)
        items << w->Features().console->cbCommand->itemText(i);
    return items;
}

QString console(frmMainSub* w) {
    return w->Features().txtConsole->toPlainText();
}

QList<QByteArray> rconCommands(const FakeGameServer& server) {
    QList<QByteArray> out;
    for (const auto& r : server.received())
        if (r.rcon) out << r.command;
    return out;
}

const char* const kEnglishHelp = "\n"
                                 "CoD Vantor 13 commandlist::\n"
                                 "==============================\n"
                                 "/clear - clears the console\n"
                                 "/clearall - clears all the fields in the main window\n"
                                 "/mini - minimizes application to the system tray\n"
                                 "/def - goes back to default width and height for the mainwindow\n"
                                 "/connect - connects to the given ip and port\n"
                                 "/disconnect - disconnects from the current server\n"
                                 "/ic debugmode - starts Ingame Chat in debug mode\n"
                                 "/quit - shuts down the application\n"
                                 "==============================\n";

// Stands in for a game dialog: remembers how it was shown.
int g_opened = 0;
bool g_wasModal = false, g_wasShown = false;
QDialog* standIn(QWidget* parent) {
    auto* d = new QDialog(parent);
    QTimer::singleShot(50, d, [d] {
        ++g_opened;
        g_wasShown = d->isVisible();
        g_wasModal = d->isModal() && d->isVisible();
        d->accept();
    });
    return d;
}

// Answers "status" as a CoD4 server with rows players, each reply numbered
// on its last line ("reply 1", "reply 2", ...).
void answerNumberedStatus(FakeGameServer& server, int rows) {
    auto count = std::make_shared<int>(0);
    server.respond([count, rows](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "status") return std::nullopt;
        QByteArray text = "map: mp_crash\nnum score ping guid                             name            "
                          "lastmsg address               qport rate\n--- ----- ---- "
                          "-------------------------------- --------------- ------- "
                          "--------------------- ----- -----\n";
        for (int i = 0; i < rows; ++i)
            text += QByteArray::number(i).rightJustified(3) +
                    "     0   48 1234567890abcdef1234567890abcdef Player" + QByteArray::number(i) +
                    "        0 192.168.1.10:28960    12345 25000\n";
        text += "reply " + QByteArray::number(++*count) + "\n";
        return QList<FakeGameServer::Reply>{{text}};
    });
}

// The window on screen, connected to a server that numbers its status
// replies, with five typed "status" and their replies in its console.
void fiveNumberedReplies(ServerWindowFixture& f) {
    f.server.setEngine(FakeGameServer::Engine::Unlimited);
    answerNumberedStatus(f.server, 20);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.connectSockets();
    for (int i = 0; i < 5; ++i) {
        run(f.window, "status");
        QVERIFY(f.settle());
    }
}

// The last line with text that the console shows in its view.
QString lastVisibleLine(QPlainTextEdit* text) {
    QTextBlock block = text->cursorForPosition(QPoint(0, text->viewport()->height() - 1)).block();
    while (block.isValid() && block.text().isEmpty())
        block = block.previous();
    return block.text();
}

// Whether the line with this text shows in the console's view.
bool inView(QPlainTextEdit* text, const QString& line) {
    const QTextBlock block = text->document()->find(line).block();
    if (!block.isValid()) return false;
    QTextCursor at(block);
    return text->viewport()->rect().contains(text->cursorRect(at).center());
}

// The newest line of the console is in view.
bool showsNewest(QPlainTextEdit* text) {
    const QString all = text->toPlainText();
    const QString newest = all.section(QLatin1Char('\n'), -2, -2);
    return text->verticalScrollBar()->value() == text->verticalScrollBar()->maximum() &&
           lastVisibleLine(text) == newest;
}

} // namespace

class tst_Console : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void clearEmptiesConsoleAndItsView();
    void clearAllAlsoEmptiesConnectionFields();
    void helpListInTheActiveLanguage_data();
    void helpListInTheActiveLanguage();
    void connectAndDisconnectCommands();
    void windowCommandsSendNothing();
    void nearMissesGoToTheServer_data();
    void nearMissesGoToTheServer();
    void openFormOpensDialogWhateverTheGame();
    void openFormWithoutKnownKeyDoesNothing_data();
    void openFormWithoutKnownKeyDoesNothing();
    void historyKeepsEveryLineButQuit();
    void quitClosesTheMainWindow();
    void quickButtonsEmptyTheConsoleViewAndSend_data();
    void quickButtonsEmptyTheConsoleViewAndSend();
    void clearButtonFollowsConsoleText();
    void longRowsStayOneLine();
    void repliesKeepTheAdminsPlace();
    void consoleEmptiedOnlyPastLimit_data();
    void consoleEmptiedOnlyPastLimit();
    void periodicStatusEveryNPlusOneTicks_data();
    void periodicStatusEveryNPlusOneTicks();
    void periodicStatusOffWithoutNumber_data();
    void periodicStatusOffWithoutNumber();
    void loweredIntervalSendsAtNextTick();
    void headerShowsTheMomentItsCommandLeft();
    void heldLinesKeepTheirOrder();
    void consoleFollowsThePeriodicStatus_data();
    void consoleFollowsThePeriodicStatus();
    void typedCommandComesIntoView();
    void ctrlEndGoesToTheEnd();
    void scrollbackKeepsTheNewestWithinItsBound();
    void serverRepliesGoThroughTheBound();
    void scrollbackHolds128KiCharactersOr20000Lines_data();
    void scrollbackHolds128KiCharactersOr20000Lines();
};

void tst_Console::cleanup() {
    DialogRegistry::RegisterFactory("frmDialogCoD4Maps", {});
    g_opened = 0;
    g_wasModal = false;
}

void tst_Console::clearEmptiesConsoleAndItsView() {
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Features().console->AppendConsole("reply\r\n");
    run(f.window, "/clear");
    QCOMPARE(console(f.window), QString());
    QTest::qWait(100);
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(FieldsOf(f.window).txtServerIP->text(), QString("127.0.0.1"));
}

void tst_Console::clearAllAlsoEmptiesConnectionFields() {
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Features().console->AppendConsole("reply\r\n");
    run(f.window, "/clearall");
    QCOMPARE(console(f.window), QString());
    for (QLineEdit* e : {FieldsOf(f.window).txtServerIP, FieldsOf(f.window).txtServerPORT,
                         FieldsOf(f.window).txtServerRCON, FieldsOf(f.window).txtServerNAME})
        QCOMPARE(e->text(), QString());
    QCOMPARE(f.window->Connection()->UDPClient->State(), 1); // the connection stays
}

void tst_Console::helpListInTheActiveLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("built-in") << "" << kEnglishHelp;
    QTest::newRow("English is built-in") << "English" << kEnglishHelp;
    QTest::newRow("language file without Console5")
        << "Deutsch"
        << "\nCoD Vantor 13 Befehle::\n==============================\n/clear - eins\n/clearall - zwei\n"
           "/mini - drei\n/def - \n/connect - fuenf\n/disconnect - sechs\n/ic debugmode - sieben\n"
           "/quit - acht\n==============================\n";
}

void tst_Console::helpListInTheActiveLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, expected);
    ServerWindowFixture f;
    f.home.write("Lang/Deutsch.ini", "[ConsoleMessages]\r\nConsole1=Befehle:\r\nConsole2=eins\r\n"
                                     "Console3=zwei\r\nConsole4=drei\r\nConsole6=fuenf\r\n"
                                     "Console7=sechs\r\nConsole8=sieben\r\nConsole9=acht\r\n");
    f.setPreference("Settings", "Lang", language);
    run(f.window, "/?");
    QCOMPARE(console(f.window), expected);
    QCOMPARE(history(f.window), QStringList{"/?"});
}

void tst_Console::connectAndDisconnectCommands() {
    ServerWindowFixture f;
    run(f.window, "/connect");
    QVERIFY(f.window->Connection()->Connecting());
    QCOMPARE(f.window->Connection()->UDPClient->State(), 1);
    run(f.window, "/disconnect");
    QVERIFY(!f.window->Connection()->Connecting());
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QCOMPARE(history(f.window), (QStringList{"/connect", "/disconnect"}));
}

void tst_Console::windowCommandsSendNothing() {
    ServerWindowFixture f;
    f.connectSockets();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    f.main->showMaximized();
    run(f.window, "/c");
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(prompts.last().text.count("\r\n"), 2);
    run(f.window, "/def");
    QVERIFY(!(f.main->windowState() & Qt::WindowMaximized));
    QCOMPARE(f.main->size(), QSize(1000, 566));
    run(f.window, "/mini");
    run(f.window, "/ic debugmode");
    QVERIFY(f.window->Features().chat->bIngameChatDebug);
    QTest::qWait(100);
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(history(f.window), (QStringList{"/c", "/def", "/mini", "/ic debugmode"}));
}

void tst_Console::nearMissesGoToTheServer_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("blank before") << " /clear";
    QTest::newRow("blank after") << "/clear ";
    QTest::newRow("capital letter") << "/Clear";
    QTest::newRow("help with more") << "/? x";
    QTest::newRow("empty line") << "";
}

void tst_Console::nearMissesGoToTheServer() {
    QFETCH(QString, line);
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Features().console->AppendConsole("kept\r\n");
    run(f.window, line);
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.received().first().bytes, QByteArray("\xFF\xFF\xFF\xFFrcon secret ") + line.toLatin1());
    QVERIFY(console(f.window).startsWith("kept\n"));
    QVERIFY(console(f.window).contains("] " + line + "\n"));
    QCOMPARE(history(f.window), QStringList{line});
    QCOMPARE(f.window->Features().console->cbCommand->currentText(), QString());
}

void tst_Console::openFormOpensDialogWhateverTheGame() {
    ServerWindowFixture f("cod2"); // not connected, another game
    // After the main window, which registers the real dialogs.
    DialogRegistry::RegisterFactory("frmDialogCoD4Maps", standIn);
    run(f.window, "/open form cod4 maps");
    QTRY_COMPARE(g_opened, 1);
    // Beside the window, as a game's dialog stands.
    QVERIFY(g_wasShown);
    QCOMPARE(g_wasModal, !ShownBesideItsWindow("frmDialogCoD4Maps"));
    QCOMPARE(history(f.window), QStringList{"/open form cod4 maps"});
    QTest::qWait(50);
    QVERIFY(f.server.received().isEmpty());
}

void tst_Console::openFormWithoutKnownKeyDoesNothing_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("key one letter short") << "/open form cod4 map";
    QTest::newRow("two blanks after form") << "/open form  cod4 maps";
    QTest::newRow("after other words") << "say /open form cod4 maps";
    QTest::newRow("key run together") << "/open formcod4 maps";
}

void tst_Console::openFormWithoutKnownKeyDoesNothing() {
    QFETCH(QString, line);
    ServerWindowFixture f;
    DialogRegistry::RegisterFactory("frmDialogCoD4Maps", standIn);
    f.connectSockets();
    run(f.window, line);
    QTest::qWait(150);
    QCOMPARE(g_opened, 0);
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(console(f.window), QString());
    QCOMPARE(history(f.window), QStringList{line});
}

void tst_Console::historyKeepsEveryLineButQuit() {
    ServerWindowFixture f;
    f.connectSockets();
    const QStringList before = history(f.window);
    for (const char* line : {"status", "status", "/clear", "", "/mini"})
        run(f.window, line);
    QCOMPARE(history(f.window), before + QStringList({"status", "status", "/clear", "", "/mini"}));
    QVERIFY(f.server.waitForDatagrams(3));
    QTest::qWait(100);
    // "/mini" is the window's own: nothing goes out for it.
    QCOMPARE(rconCommands(f.server), (QList<QByteArray>{"status", "status", ""}));
}

void tst_Console::quitClosesTheMainWindow() {
    ServerWindowFixture f;
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QPointer<frmMainSub> window = f.window;
    run(f.window, "status");
    run(f.window, "/quit");
    QVERIFY(!f.main->isVisible());
    if (window) QCOMPARE(history(window), QStringList{"status"});
    // The ordinary shut-down closes every server window.
    QTRY_VERIFY(!window);
}

void tst_Console::quickButtonsEmptyTheConsoleViewAndSend_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("command");
    for (const char* caption : {"Status", "Server Info", "System Info", "Teamstatus"}) {
        const QString name = "cmd" + QString(caption).remove(' ');
        QTest::newRow(caption) << name << QString(caption).remove(' ').toLower().toLatin1();
    }
}

void tst_Console::quickButtonsEmptyTheConsoleViewAndSend() {
    QFETCH(QString, button);
    QFETCH(QByteArray, command);
    ServerWindowFixture f("cod5");
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.connectSockets();
    f.window->Run(WindowOperation::ApplyLayout); // cod5 shows the Teamstatus button
    auto* b = f.window->findChild<QPushButton*>(button);
    QVERIFY(b && b->isVisible());
    QCOMPARE(b->text(), QString(QTest::currentDataTag()));
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(rconCommands(f.server), QList<QByteArray>{command});
    QVERIFY(console(f.window).contains("] " + command + "\n"));
    QVERIFY(history(f.window).isEmpty());

    // Not connected: nothing goes out.
    f.window->Run(WindowOperation::Disconnect);
    f.server.clearReceived();
    b->click();
    QTest::qWait(100);
    QVERIFY(f.server.received().isEmpty());
}

void tst_Console::clearButtonFollowsConsoleText() {
    ServerWindowFixture f;
    QVERIFY(!f.window->Features().console->cmdConsoleClear->isEnabled());
    f.window->Features().console->AppendConsole("reply\r\n");
    QVERIFY(f.window->Features().console->cmdConsoleClear->isEnabled());
    QTest::mouseClick(f.window->Features().console->cmdConsoleClear, Qt::LeftButton);
    QCOMPARE(console(f.window), QString());
    QVERIFY(!f.window->Features().console->cmdConsoleClear->isEnabled());
}

void tst_Console::longRowsStayOneLine() {
    ServerWindowFixture f;
    f.main->show();
    f.connectSockets();
    f.window->Features().txtConsole->setMinimumSize(0, 0);
    f.window->Features().txtConsole->setMaximumWidth(200); // far narrower than the row
    const QString row = "  3   120   48 1234567890abcdef1234567890abcdef ^1A very long player name^7 0 "
                        "192.168.100.200:28960 12345 25000";
    f.server.on("status", (row + "\n").toLatin1());
    run(f.window, "status");
    QTRY_VERIFY(console(f.window).contains("25000"));
    const QTextBlock block =
        f.window->Features().txtConsole->document()->findBlock(int(console(f.window).indexOf("25000")));
    QVERIFY(block.isValid());
    QCOMPARE(block.layout()->lineCount(), 1);
    QTRY_VERIFY(f.window->Features().txtConsole->horizontalScrollBar()->maximum() > 0);
}

// A reply that arrives while the admin reads further up, or has text
// selected, leaves the view where it is; at the end, the console follows.
void tst_Console::repliesKeepTheAdminsPlace() {
    ServerWindowFixture f;
    f.main->show();
    QPlainTextEdit* text = f.window->Features().txtConsole;
    QScrollBar* bar = text->verticalScrollBar();
    QString lines;
    for (int i = 0; i < 300; ++i)
        lines += QString("line %1\n").arg(i);
    f.window->Features().console->AppendConsole(lines);
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    bar->setValue(bar->maximum() / 3);
    const int readAt = bar->value();
    f.window->Features().console->AppendConsole("a periodic status\n");
    QCOMPARE(bar->value(), readAt);

    QTextCursor selection = text->textCursor();
    selection.setPosition(10);
    selection.setPosition(20, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);
    bar->setValue(bar->maximum());
    f.window->Features().console->AppendConsole("another reply\n");
    QCOMPARE(text->textCursor().selectionStart(), 10);
    QCOMPARE(text->textCursor().selectionEnd(), 20);

    text->moveCursor(QTextCursor::End);
    bar->setValue(bar->maximum());
    f.window->Features().console->AppendConsole(lines);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(console(f.window).endsWith("line 299\n"));
}

void tst_Console::consoleEmptiedOnlyPastLimit_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("at the limit") << "1" << 65500 << false;
    QTest::newRow("one past the limit") << "1" << 65501 << true;
    QTest::newRow("rule off") << "0" << 70000 << false;
    QTest::newRow("rule not set") << "" << 70000 << false;
}

void tst_Console::consoleEmptiedOnlyPastLimit() {
    QFETCH(QString, rule);
    QFETCH(int, size);
    QFETCH(bool, emptied);
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleClear", rule);
    f.window->Features().console->AppendConsole(QString(size - 10, QLatin1Char('x')));
    QCOMPARE(console(f.window).size(), size - 10);
    f.window->Features().console->AppendConsole("0123456789"); // the reply that reaches the size
    QCOMPARE(console(f.window).isEmpty(), emptied);
    QCOMPARE(f.window->Features().console->cmdConsoleClear->isEnabled(), !emptied);
}

void tst_Console::periodicStatusEveryNPlusOneTicks_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<int>("ticksPerStatus");
    QTest::addColumn<QString>("notice"); // the bar's; empty: none
    QTest::newRow("2: every third tick") << "2" << 3 << QString();
    QTest::newRow("1: every second tick") << "1" << 2 << QString();
    // One a second is more than the refreshes' share of the server's
    // budget: every second tick, and the bar says so.
    QTest::newRow("0: every tick as set, every second one in force")
        << "0" << 2
        << "The server takes one rcon command a second: the console's status refreshes every 2 s.";
}

// The window's own timer, its ticks a second apart on the stepped clock:
// the statuses leave a whole number of ticks apart, as many as the
// interval in force, which is the one the bar names.
void tst_Console::periodicStatusEveryNPlusOneTicks() {
    QFETCH(QString, interval);
    QFETCH(int, ticksPerStatus);
    QFETCH(QString, notice);
    ServerWindowFixture f;
    f.connectSockets();
    f.setPreference("Console", "ConsoleStatusTime", interval);
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    QTimer& timer = f.window->Features().console->tmrConsoleStatus;
    QCOMPARE(timer.interval(), 1000);
    timer.start();
    int ticks = 0;
    QList<int> statusTicks; // the tick each status left at
    const auto statuses = [&] { return int(rconCommands(f.server).count("status")); };
    QVERIFY(f.stepTimer(
        timer, [&] { return statuses() < 4; },
        [&] {
            ++ticks;
            FireTimer(timer);
            QVERIFY(f.settle());
            while (statusTicks.size() < statuses())
                statusTicks << ticks;
        },
        20));
    timer.stop();
    QCOMPARE(statusTicks,
             (QList<int>{ticksPerStatus, 2 * ticksPerStatus, 3 * ticksPerStatus, 4 * ticksPerStatus}));
    QStringList told;
    for (const QList<QVariant>& b : bar)
        told << b.at(1).toString();
    QCOMPARE(told, notice.isEmpty() ? QStringList{} : QStringList{notice});
}

void tst_Console::periodicStatusOffWithoutNumber_data() {
    QTest::addColumn<QString>("interval");
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "ten";
    QTest::newRow("negative") << "-1";
    QTest::newRow("beyond the count") << "40000";
}

void tst_Console::periodicStatusOffWithoutNumber() {
    QFETCH(QString, interval);
    ServerWindowFixture f;
    f.connectSockets();
    f.setPreference("Console", "ConsoleStatusTime", interval);
    // Twenty of the timer's ticks, each given as it would come.
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    status.start();
    for (int i = 0; i < 20; ++i)
        FireTimer(status);
    f.settle();
    QVERIFY(f.server.received().isEmpty());
}

void tst_Console::loweredIntervalSendsAtNextTick() {
    ServerWindowFixture f;
    f.connectSockets();
    f.setPreference("Console", "ConsoleStatusTime", "50");
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    status.start();
    for (int i = 0; i < 10; ++i) // ten ticks counted
        FireTimer(status);
    f.settle();
    QVERIFY(f.server.received().isEmpty());
    f.setPreference("Console", "ConsoleStatusTime", "2");
    const qint64 lowered = TestClock::NowMs();
    FireTimer(status); // the next tick
    QVERIFY(f.server.waitForDatagrams(1, 2000));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
    QVERIFY(f.server.received().first().sentMs - lowered < 300);
}

void tst_Console::consoleFollowsThePeriodicStatus_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("first size") << "first size";
    QTest::newRow("window made smaller") << "smaller";
    QTest::newRow("maximized") << "maximized";
    QTest::newRow("after a window switch") << "switch";
}

// With the periodic status on, the console shows the newest reply as it
// arrives, whatever the window's size, and again when it comes back to
// the front.
void tst_Console::consoleFollowsThePeriodicStatus() {
    QFETCH(QString, view);
    ServerWindowFixture f;
    f.server.setEngine(FakeGameServer::Engine::Unlimited);
    answerNumberedStatus(f.server, 20);
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "0");
    if (view == "maximized")
        f.main->showMaximized();
    else
        f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.connectSockets();
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    status.start();
    QPlainTextEdit* text = f.window->Features().txtConsole;
    // The reply to the newest "status" the server answered.
    auto newest = [&f] { return QString("reply %1").arg(rconCommands(f.server).count("status")); };
    for (int i = 0; i < 10; ++i)
        f.tickNow(status);
    QVERIFY(f.settle());
    if (view == "switch") {
        auto* other = new frmMainSub;
        UseProfileName(other, "Other");
        f.main->AddServerWindow(other);
        f.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
    }
    // A smaller window (or a message bar that takes room) leaves less room
    // to the console: its end moves down.
    if (view == "smaller" || view == "switch") {
        f.main->resize(f.main->width(), f.main->height() - 150);
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 15; ++i)
        f.tickNow(status);
    QVERIFY(f.settle());
    if (view == "switch") {
        f.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f.window->parentWidget()));
        QVERIFY(text->isVisible());
        QCoreApplication::processEvents();
    }
    QVERIFY(rconCommands(f.server).count("status") >= 10);
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    QCOMPARE(lastVisibleLine(text), newest());
    QVERIFY(showsNewest(text));
    // And on with the next reply.
    for (int i = 0; i < 3; ++i)
        f.tickNow(status);
    QVERIFY(f.settle());
    QCOMPARE(lastVisibleLine(text), newest());
}

// A command the admin types shows with its answer, also when the admin
// had scrolled back.
void tst_Console::typedCommandComesIntoView() {
    ServerWindowFixture f;
    fiveNumberedReplies(f);
    QPlainTextEdit* text = f.window->Features().txtConsole;
    text->verticalScrollBar()->setValue(0);
    f.server.on("sv_hostname", "\"sv_hostname\" is:\"Test^7\" default:\"CoD4Host^7\"\n");
    run(f.window, "sv_hostname");
    QVERIFY(f.settle());
    QTRY_VERIFY(console(f.window).contains("is:\"Test"));
    QVERIFY(inView(text, "] sv_hostname"));
    QVERIFY(showsNewest(text));
}

// Ctrl+End in the console goes to its end, and the console follows again.
void tst_Console::ctrlEndGoesToTheEnd() {
    ServerWindowFixture f;
    fiveNumberedReplies(f);
    QPlainTextEdit* text = f.window->Features().txtConsole;
    QScrollBar* bar = text->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    f.window->Connection()->SendCommand("status");
    QVERIFY(f.settle());
    QTRY_VERIFY(console(f.window).contains("reply 6\n"));
    QVERIFY(bar->value() < bar->maximum());
    text->setFocus();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(showsNewest(text));
    f.window->Connection()->SendCommand("status");
    QVERIFY(f.settle());
    QTRY_VERIFY(console(f.window).contains("reply 7\n"));
    QCOMPARE(lastVisibleLine(text), QString("reply 7"));
}

// With the clear rule off the console keeps its newest whole lines within
// its bound, however long it runs, and a reader further up keeps the lines
// in view while the oldest ones go.
void tst_Console::scrollbackKeepsTheNewestWithinItsBound() {
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleClear", "0");
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QPlainTextEdit* text = f.window->Features().txtConsole;
    QScrollBar* bar = text->verticalScrollBar();
    auto reply = [](int n) {
        QString r = QString("\n\n[12:00:%1] status\nmap: mp_crash\n").arg(n % 60, 2, 10, QLatin1Char('0'));
        // Rows as long as a padded status table's: the bound in characters
        // comes before the one in lines.
        for (int row = 0; row < 3; ++row)
            r += QString("  %1     0   48 %2 Player%1%3 0 192.168.1.10:28960 12345 25000\r\n")
                     .arg(row)
                     .arg(QString(32, 'a'), QString(40, ' '));
        return r + QString("reply %1\r\n").arg(n);
    };
    const qsizetype bound = ConsolePage::ScrollbackChars;
    auto size = [text] { return qsizetype(text->document()->characterCount() - 1); };
    int n = 0;
    // A little past the bound: the oldest lines have started to go.
    const int fill = int(bound / reply(1).size()) + 200;
    while (n < fill)
        f.window->Features().console->AppendConsole(reply(++n));
    QVERIFY(size() <= bound);
    QVERIFY(!console(f.window).contains("reply 1\n"));
    QVERIFY(showsNewest(text));

    // The admin reads in the middle while more comes.
    bar->setValue(bar->maximum() / 2);
    const QString reading = text->cursorForPosition(QPoint(0, 0)).block().text() + "|" +
                            text->cursorForPosition(QPoint(0, 0)).block().next().next().text();
    const int readAt = bar->value();
    for (int i = 0; i < 50; ++i)
        f.window->Features().console->AppendConsole(reply(++n));
    QVERIFY(size() <= bound);
    QVERIFY(bar->value() < readAt); // the lines above went
    QCOMPARE(text->cursorForPosition(QPoint(0, 0)).block().text() + "|" +
                 text->cursorForPosition(QPoint(0, 0)).block().next().next().text(),
             reading);

    // A long session: a dozen times as much as the bound holds goes
    // through, each reply on its own (the bound is what is checked, not how
    // fast a hundred thousand appends are).
    while (n < 12 * fill) {
        f.window->Features().console->AppendConsole(reply(++n));
        if (n % 500 == 0) QVERIFY2(size() <= bound, qPrintable(QString::number(size())));
    }
    QVERIFY(size() <= bound);
    QVERIFY(size() > bound * 9 / 10);
    QVERIFY(console(f.window).endsWith(QString(reply(n)).replace("\r\n", "\n")));
    // The oldest kept text starts a line.
    static const QRegularExpression line(
        R"(^(|\[12:00:\d\d\] status|map: mp_crash|  \d+     0   48 .* 25000|reply \d+)$)");
    QVERIFY2(line.match(console(f.window).section('\n', 0, 0)).hasMatch(),
             qPrintable(console(f.window).section('\n', 0, 0)));
    // Still where the admin left it, not at the end.
    QVERIFY(bar->value() < bar->maximum());
    QVERIFY(!text->document()->isUndoAvailable());
}

// Replies from the server go through the same bound.
void tst_Console::serverRepliesGoThroughTheBound() {
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleClear", "0");
    f.server.setEngine(FakeGameServer::Engine::Unlimited);
    answerNumberedStatus(f.server, 64);
    f.server.setReplyDatagramSize(1200);
    f.main->show();
    f.connectSockets();
    const qsizetype bound = ConsolePage::ScrollbackChars;
    f.window->Connection()->SendCommand("status");
    QVERIFY(f.settle());
    QTRY_VERIFY(console(f.window).endsWith("reply 1\n"));
    // A fifth more than the bound holds.
    const int replies = int(bound * 6 / 5 / console(f.window).size()) + 1;
    for (int i = 1; i < replies; ++i) {
        f.window->Connection()->SendCommand("status");
        QVERIFY(f.settle());
    }
    QTRY_VERIFY(console(f.window).endsWith(QString("reply %1\n").arg(replies)));
    QVERIFY(f.window->Features().txtConsole->document()->characterCount() - 1 <= bound);
    QVERIFY(console(f.window).contains(QString("map: mp_crash\n")));
    QVERIFY(!console(f.window).contains("reply 1\n"));
}

void tst_Console::scrollbackHolds128KiCharactersOr20000Lines_data() {
    QTest::addColumn<int>("width"); // each line's characters, its line break included
    QTest::addColumn<int>("lines"); // appended
    QTest::addColumn<int>("kept");  // the newest lines the console keeps
    // 2,048 lines of 64 characters are 131,072 characters (128 Ki): the
    // characters' bound comes first.
    QTest::newRow("long lines: 131072 characters") << 64 << 5000 << 2048;
    // 20,000 lines of 6 characters are 120,000: the lines' bound comes first.
    // The empty line under the last one is one of the 20,000.
    QTest::newRow("short lines: 20000 lines") << 6 << 45000 << 19999;
}

// The console's scrollback, as numbers: with the clear rule off it keeps
// the newest 131,072 characters (128 Ki) in at most 20,000 lines, whole
// lines, the oldest dropped first.
void tst_Console::scrollbackHolds128KiCharactersOr20000Lines() {
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(int, kept);
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleClear", "0");
    const auto line = [width](int n) { return QString::number(n).rightJustified(width - 1, '0') + "\n"; };
    for (int n = 1; n <= lines;) {
        QString chunk;
        for (int i = 0; i < 100 && n <= lines; ++i)
            chunk += line(n++);
        f.window->Features().console->AppendConsole(chunk);
    }
    QTextDocument* document = f.window->Features().txtConsole->document();
    const QString text = console(f.window);
    QCOMPARE(text.size(), qsizetype(kept) * width);
    QVERIFY(text.size() <= 131072);
    QVERIFY(document->blockCount() <= 20000);
    QVERIFY(text.endsWith(line(lines)));
    QVERIFY2(text.startsWith(line(lines - kept + 1)), qPrintable(text.left(width)));
    QVERIFY(!text.contains(line(lines - kept)));
}

// Eleven commands typed at once: the server's budget lets eight go at once
// and then one a second, so the last leaves more than three seconds after
// it was typed. Each header shows the second its command left.
void tst_Console::headerShowsTheMomentItsCommandLeft() {
    ServerWindowFixture f;
    f.connectSockets();
    const QTime typed = QTime::currentTime();
    for (int i = 1; i <= 11; ++i)
        run(f.window, QStringLiteral("echo c%1").arg(i));
    QVERIFY(f.server.waitForDatagrams(11, 10000));
    const QTime arrived = QTime::currentTime();
    QTRY_VERIFY(console(f.window).contains("] echo c11\n"));
    const auto shown = [&](const QString& command) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\[(\\d\\d:\\d\\d:\\d\\d)\\] %1\n").arg(command))
                .match(console(f.window));
        return m.hasMatch() ? QTime::fromString(m.captured(1), QStringLiteral("HH:mm:ss")) : QTime();
    };
    const QTime first = shown("echo c1"), last = shown("echo c11");
    QVERIFY(first.isValid() && last.isValid());
    // Whole seconds: the first left in the second it was typed or the next.
    QVERIFY2(typed.secsTo(first) >= 0 && typed.secsTo(first) <= 1, qPrintable(first.toString()));
    QVERIFY2(typed.secsTo(last) >= 2, qPrintable(typed.toString() + " " + last.toString()));
    QVERIFY2(last.secsTo(arrived) >= 0, qPrintable(last.toString() + " " + arrived.toString()));
}

QTEST_MAIN(tst_Console)
#include "tst_Console.moc"

void tst_Console::heldLinesKeepTheirOrder() {
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Features().console->AppendConsole("before\r\n");
    {
        const ConsolePage::Hold outer(f.window->Features().console);
        f.window->Features().console->AppendConsole("one\r\n");
        {
            const ConsolePage::Hold inner(f.window->Features().console);
            f.window->Features().console->AppendConsole("two\r\n");
        }
        // The inner hold's end writes nothing yet: the outer one still holds.
        QCOMPARE(console(f.window), QString("before\n"));
        // Whatever runs the event loop meanwhile sees every line so far.
        QCoreApplication::processEvents();
        QCOMPARE(console(f.window), QString("before\none\ntwo\n"));
        f.window->Features().console->AppendConsole("three\r\n");
    }
    f.window->Features().console->AppendConsole("after\r\n");
    QCOMPARE(console(f.window), QString("before\none\ntwo\nthree\nafter\n"));
    QVERIFY(f.window->Features().console->cmdConsoleClear->isEnabled());
}
