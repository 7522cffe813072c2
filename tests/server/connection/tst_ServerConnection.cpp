#include "AskAndWait.h"
#include "ConnectScript.h"
#include "OnePlayerStatus.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "platform/ElidedLabel.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

using Reply = FakeGameServer::Reply;

namespace {

void typeCommand(frmMainSub* window, const QString& command) {
    QLineEdit* box = window->Features().console->cbCommand->lineEdit();
    box->clear();
    QTest::keyClicks(box, command);
    QTest::keyClick(box, Qt::Key_Return);
}

RconRequest question(const QString& command) {
    RconRequest r;
    r.command = command;
    r.query = true;
    r.colours = RconRequest::Colours::Kept;
    return r;
}

} // namespace

// The one way a window asks its server: the reply, whole, to its asker;
// the silence told; what never went out said as such; and the bound of the
// console's text.
class tst_ServerConnection : public QObject {
    Q_OBJECT
private slots:
    void askEndsOnceTheReplyIsComplete();
    void askWithoutEndMarkEndsWithTheQuietAfterTheLastDatagram();
    void aPieceDeliveredTwiceCountsOnce_data();
    void aPieceDeliveredTwiceCountsOnce();
    void askGivesNothingWhenTheWindowGoesAway();
    void askGivesNothingWhenNothingWasSent();
    void aRequestInNoConversationIsNeverSent();
    void askTellsWhetherItWentOut_data();
    void askTellsWhetherItWentOut();
    void silenceIsToldAndAnActionNeverSentTwice();
    void aDisconnectEndsTheCommandOnItsWay();
    void readsCutOffByADisconnectAreNotNamed();
    void waitingCommandsShowInTheOrderTheyWillLeave();
    void consoleBufferKeepsItsBoundAndNewestText();
    void askedDuringTheConnectGoesAfterIt_data();
    void askedDuringTheConnectGoesAfterIt();
    void commandsWaitingForOneServerNeverReachAnother_data();
    void commandsWaitingForOneServerNeverReachAnother();
    void aLateTailBeginsNoStatusReply();
    void whatBeginsAStatusReply_data();
    void whatBeginsAStatusReply();
    void droppedPeriodicStatusIsToldUnderItsHeader();
    void aReplyAnswersOnlyItsOwnQuestion_data();
    void aReplyAnswersOnlyItsOwnQuestion();
    void doneIsToldOnceForEveryEnding_data();
    void doneIsToldOnceForEveryEnding();
    void leftIsToldEachTimeTheQuestionLeaves();
    void anOwnerThatGoesTakesItsRequestWithIt_data();
    void anOwnerThatGoesTakesItsRequestWithIt();
    void theOwnerMayGoOnHearingTheEnding_data();
    void theOwnerMayGoOnHearingTheEnding();
};

void tst_ServerConnection::askedDuringTheConnectGoesAfterIt_data() {
    QTest::addColumn<bool>("connects");
    QTest::newRow("the connect succeeds") << true;
    QTest::newRow("the connect fails") << false;
}

// A question asked while the connect runs is neither refused nor sent
// between the connect's own: it goes once the connect has ended well, and
// its asker hears that it was not sent when the connect fails.
void tst_ServerConnection::askedDuringTheConnectGoesAfterIt() {
    QFETCH(bool, connects);
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server);
    if (!connects) f.server.setPassword("changed");
    f.server.on("pb_sv_plist", "PunkBuster Server: End of Player List (0 Players)\n");
    f.startConnect();
    QVERIFY(f.tick());
    std::optional<RconReply> heard;
    AskNow(*f.window->Connection(), question("pb_sv_plist"), [&](const RconReply& r) { heard = r; });
    QVERIFY(f.settle());
    QVERIFY(!heard);
    while (f.tick()) {
    }
    QVERIFY(f.settle());
    QVERIFY(heard);
    if (connects) {
        QCOMPARE(RconCommands(f.server), (QList<QByteArray>{"gamename", "g_password", "sv_punkbuster",
                                                            "PB_SV_AutoSs", "pb_sv_plist"}));
        QCOMPARE(heard->sent, RconSent::Yes);
        QVERIFY(heard->text.contains("End of Player List"));
    } else {
        QCOMPARE(RconCommands(f.server), QList<QByteArray>{"gamename"});
        QCOMPARE(heard->sent, RconSent::NotConnected);
    }
}

void tst_ServerConnection::commandsWaitingForOneServerNeverReachAnother_data() {
    QTest::addColumn<bool>("disconnectFirst");
    QTest::newRow("Disconnect, then Connect") << true;
    QTest::newRow("Connect to the new port at once") << false;
}

// Twenty commands typed for server A, most waiting for their turn; the
// window is then aimed at B: B gets none of them, nothing carries A's
// password there, and the console names each one that did not go.
void tst_ServerConnection::commandsWaitingForOneServerNeverReachAnother() {
    QFETCH(bool, disconnectFirst);
    ServerWindowFixture f;
    f.connectSockets();
    f.stepWaits();
    FakeGameServer b;
    b.setPassword("other");
    AnswerConnect(b);
    for (int i = 0; i < 20; ++i)
        f.window->Connection()->SendCommand(QString("say line %1").arg(i));
    // One is on its way; the rest wait for their turn.
    QVERIFY(f.server.waitForDatagrams(1));
    const qsizetype reachedA = f.server.commands().size();
    QVERIFY2(reachedA < 20, qPrintable(QString::number(reachedA)));
    const QString closed =
        QString("Not sent: the connection to 127.0.0.1:%1 was closed.").arg(f.server.port());
    if (disconnectFirst) {
        f.window->Run(WindowOperation::Disconnect);
        QCOMPARE(f.window->Features().txtConsole->toPlainText().count(closed), 20 - reachedA);
    }
    FieldsOf(f.window).txtServerPORT->setText(QString::number(b.port()));
    FieldsOf(f.window).txtServerRCON->setText("other");
    SteppedWindow steps(f.window, b);
    steps.startConnect();
    if (!disconnectFirst) {
        const QString console = f.window->Features().txtConsole->toPlainText();
        QCOMPARE(console.count(closed), 20 - reachedA);
        // Each by its command.
        QVERIFY(console.contains(QString("] say line 19\r\n%1").arg(closed)) ||
                console.contains(QString("] say line 19\n%1").arg(closed)));
    }
    QVERIFY(steps.finishConnect());
    QVERIFY(steps.settle());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QCOMPARE(f.server.commands().size(), reachedA);
    for (const auto& r : b.received()) {
        QVERIFY2(!r.command.startsWith("say "), r.command.constData());
        QVERIFY2(!r.bytes.contains("secret"), r.bytes.constData());
    }
}

// A datagram without the "map" line that comes while a status is on its way
// is the late end of an earlier reply: the status takes its reply from its
// own first datagram on.
void tst_ServerConnection::aLateTailBeginsNoStatusReply() {
    ServerWindowFixture f("cod6");
    f.connectSockets();
    f.stepWaits();
    // The tail of an older reply reaches the question socket first, the
    // reply to this status later.
    f.server.on("status", {Reply{"  7 99 stale row\n\n"}, Reply{"map: mp_crash\nnum score\n  0 12\n", 400}});
    std::optional<RconReply> heard;
    AskNow(*f.window->Connection(), Questions::Status("cod6", RconLane::Admin),
           [&](const RconReply& reply) { heard = reply; });
    QVERIFY(f.settle());
    QVERIFY(heard && heard->answered);
    QCOMPARE(heard->text, QString("map: mp_crash\r\nnum score\r\n  0 12\r\n"));
}

void tst_ServerConnection::askEndsOnceTheReplyIsComplete() {
    ServerWindowFixture f;
    f.connectSockets();
    // The reply comes in two datagrams; the second ends with the empty line.
    f.server.on("status", {Reply{"map: mp_crash\nnum score\n"}, Reply{"  0 12\n\n", 300}});
    RconRequest r = question("status");
    r.complete = [](QStringView b, const QStringList&) { return b.endsWith(QLatin1String("\r\n\r\n")); };
    QElapsedTimer clock;
    clock.start();
    // On the stepped clock: the end mark, not the deadline, ends the reply.
    f.stepWaits();
    const qint64 asked = TestClock::NowMs();
    const RconReply reply = AskAndWait(*f.window->Connection(), r);
    QVERIFY(reply.answered && reply.complete);
    QCOMPARE(reply.text, QString("map: mp_crash\r\nnum score\r\n  0 12\r\n\r\n"));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    const qint64 took = TestClock::NowMs() - asked;
    QVERIFY2(took >= 300 && took < RconQueue::MinDeadlineMs, qPrintable(QString::number(took)));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
}

void tst_ServerConnection::askWithoutEndMarkEndsWithTheQuietAfterTheLastDatagram() {
    ServerWindowFixture f;
    f.connectSockets();
    // Cut inside a line, as a server's full buffer cuts it.
    f.server.on("cvarlist", {Reply{"sv_hostname \"My Ser"}, Reply{"ver\"\ng_gametype \"dm\"\n", 60}});
    QElapsedTimer clock;
    clock.start();
    const RconReply reply = AskAndWait(*f.window->Connection(), question("cvarlist"));
    QVERIFY(reply.answered && reply.complete);
    QCOMPARE(reply.text, QString("sv_hostname \"My Server\"\r\ng_gametype \"dm\"\r\n"));
    QVERIFY2(clock.elapsed() >= 60 + RconQueue::QuietMs - 20, qPrintable(QString::number(clock.elapsed())));
}

void tst_ServerConnection::aPieceDeliveredTwiceCountsOnce_data() {
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("taken");
    // Pieces of a long reply, as a full print buffer cuts them.
    const QByteArray first = "sv_hostname \"A Server Whose Name Runs On And On\"\ng_gametype \"s";
    const QByteArray second = "d\"\nsv_maprotation \"gametype sd map mp_crash map mp_strike\"\n";
    const QString firstText = QString::fromLatin1(first).replace("\n", "\r\n");
    const QString secondText = QString::fromLatin1(second).replace("\n", "\r\n");
    QTest::newRow("a piece delivered twice at once")
        << QList<QByteArray>{first, first, second} << QStringList{firstText, secondText};
    QTest::newRow("a piece delivered again after the next")
        << QList<QByteArray>{first, second, first} << QStringList{firstText, secondText};
    QTest::newRow("two pieces swapped keep the order they came in")
        << QList<QByteArray>{second, first} << QStringList{secondText, firstText};
    // A short print may be printed twice on purpose: it counts each time.
    QTest::newRow("a lone line end twice")
        << QList<QByteArray>{"ok\n", "\n", "\n"} << QStringList{"ok\r\n", "\r\n", "\r\n"};
    QTest::newRow("an empty print twice")
        << QList<QByteArray>{"ok\n", "", ""} << QStringList{"ok\r\n", "", ""};
    QTest::newRow("a short line twice")
        << QList<QByteArray>{"Kicked.\n", "Kicked.\n"} << QStringList{"Kicked.\r\n", "Kicked.\r\n"};
}

void tst_ServerConnection::aPieceDeliveredTwiceCountsOnce() {
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, taken);
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("cvarlist", FakeGameServer::InTurn(sent, 20));
    const RconReply reply = AskAndWait(*f.window->Connection(), question("cvarlist"));
    QVERIFY(reply.answered && reply.complete);
    QCOMPARE(reply.datagrams, taken);
    QCOMPARE(reply.text, taken.join(QString()));
    // Every datagram did reach the program.
    QCOMPARE(f.server.repliesSent(), int(sent.size()));
}

void tst_ServerConnection::askGivesNothingWhenTheWindowGoesAway() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("status", QList<Reply>{});
    QPointer<frmMainSub> window = f.window;
    QPointer<ServerConnection> connection = f.window->Connection();
    QTimer::singleShot(100, f.window, [window] { delete window.data(); });
    const RconReply reply = AskAndWait(*connection, question("status"));
    QVERIFY(!reply.answered);
    QVERIFY(reply.sent != RconSent::Yes);
    QVERIFY(!window);
    QVERIFY(!connection);
}

void tst_ServerConnection::askGivesNothingWhenNothingWasSent() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "none", {"status"});
    f.connectSockets();
    PromptScript prompts; // the lists refuse without a word
    QElapsedTimer clock;
    clock.start();
    RconRequest list = question("pb_sv_plist");
    list.sender = AdminControl::Sender::List;
    QCOMPARE(AskAndWait(*f.window->Connection(), list).sent, RconSent::Refused);
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(prompts.asked().isEmpty());
    f.window->Run(WindowOperation::Disconnect);
    RconRequest typed = question("status");
    typed.console = true;
    QCOMPARE(AskAndWait(*f.window->Connection(), typed).sent, RconSent::NotConnected);
    QVERIFY(f.server.commands().isEmpty());
}

// A question that names no conversation is not sent to whichever server the
// window talks to when it is asked: its asker hears it did not go.
void tst_ServerConnection::aRequestInNoConversationIsNeverSent() {
    ServerWindowFixture f;
    f.connectSockets();
    RconRequest nowhere = question("status");
    nowhere.console = true;
    std::optional<RconReply> heard;
    connect(f.window->Connection()->Ask(nowhere), &AskedRequest::ended, this,
            [&](const RconReply& r) { heard = r; });
    QTRY_VERIFY(heard);
    QCOMPARE(heard->sent, RconSent::Failed);
    QTest::qWait(200);
    QVERIFY(f.server.commands().isEmpty());
}

void tst_ServerConnection::askTellsWhetherItWentOut_data() {
    using Sent = ServerConnection::Sent;
    QTest::addColumn<QString>("server"); // "connected", "silent", "disconnected", "connecting", "limited"
    QTest::addColumn<bool>("console");   // asked as a console command, else as a list's read
    QTest::addColumn<Sent>("sent");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("box"); // the box that says why, if any
    QTest::newRow("answered") << "connected" << false << Sent::Yes << true << "";
    QTest::newRow("no answer") << "silent" << false << Sent::Yes << false << "";
    // The lists say why in a box; the console in a line of its own.
    QTest::newRow("not connected") << "disconnected" << false << Sent::NotConnected << false
                                   << "You are not connected to the server!";
    QTest::newRow("refused") << "limited" << false << Sent::Refused << false << "";
    QTest::newRow("console, answered") << "connected" << true << Sent::Yes << true << "";
    QTest::newRow("console, not connected") << "disconnected" << true << Sent::NotConnected << false << "";
}

void tst_ServerConnection::askTellsWhetherItWentOut() {
    using Sent = ServerConnection::Sent;
    QFETCH(QString, server);
    QFETCH(bool, console);
    QFETCH(Sent, sent);
    QFETCH(bool, answered);
    QFETCH(QString, box);
    ServerWindowFixture f;
    f.server.on("pb_sv_plist",
                server == "silent"
                    ? QList<Reply>{}
                    : QList<Reply>{Reply{"PunkBuster Server: End of Player List (0 Players)\n"}});
    f.connectSockets();
    if (server == "disconnected") f.window->Run(WindowOperation::Disconnect);
    if (server == "limited") f.asAdminControl("secret", "none", {"status"});
    if (server == "connecting") {
        f.window->Run(WindowOperation::Disconnect);
        f.startConnect();
    }
    PromptScript prompts; // an unexpected box fails the test
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    RconRequest r = question("pb_sv_plist");
    r.console = console;
    if (!console) r.sender = AdminControl::Sender::List;
    f.stepWaits(); // a silence passes on the stepped clock
    const RconReply reply = AskAndWait(*f.window->Connection(), r);
    QCOMPARE(reply.sent, sent);
    QCOMPARE(reply.answered, answered);
    if (answered) QVERIFY(reply.text.contains("End of Player List"));
    QCOMPARE(prompts.asked().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) QCOMPARE(prompts.last().text, box);
    // A silent question was asked twice; anything else once at most.
    QCOMPARE(f.server.commands().size(), server == "silent" ? 2 : sent == Sent::Yes ? 1 : 0);
}

// A command the server never answers: the console says so under it, the
// message bar once, and it does not go again.
void tst_ServerConnection::silenceIsToldAndAnActionNeverSentTwice() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("kick 3", QList<Reply>{});
    f.server.on("kick 4", QList<Reply>{});
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    f.stepWaits();
    f.window->Connection()->SendCommand("kick 3");
    f.window->Connection()->SendCommand("kick 4");
    f.window->Connection()->SendCommand("say hello");
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"kick 3", "kick 4", "say hello"}));
    const QString console = f.window->Features().txtConsole->toPlainText();
    const QString silence = "No reply from the server: it may have dropped this command.";
    QCOMPARE(console.count(silence), 2);
    // Each under its own command, before the next one's header.
    QVERIFY(console.indexOf("kick 3") < console.indexOf(silence));
    QVERIFY(console.indexOf(silence) < console.indexOf("kick 4"));
    QVERIFY(console.lastIndexOf(silence) < console.indexOf("say hello"));
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first().at(0).toString(), QString("No reply from the server"));
    QVERIFY(bar.first().at(1).toString().contains("\"kick 3\""));
}

// The admin disconnects while a command waits for its reply: no reply can
// reach the closed sockets, so the command ends there, no silence is told
// and the server's budget stays as it was for the next connect.
void tst_ServerConnection::aDisconnectEndsTheCommandOnItsWay() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("kick 3", QList<Reply>{});
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    f.stepWaits();
    RconQueue& queue = RconQueue::Instance();
    const QString address = f.window->Connection()->QueueAddress();
    const Games::RconPacing pacing = f.window->Connection()->Pacing();
    const int refill = queue.RefillMs(address, pacing);
    f.window->Connection()->SendCommand("kick 3");
    QVERIFY(queue.InFlight(address));
    f.window->Run(WindowOperation::Disconnect);
    QVERIFY(!queue.InFlight(address));
    TestClock::Skip(10000);
    QVERIFY(!f.window->Features().txtConsole->toPlainText().contains("No reply from the server"));
    QCOMPARE(bar.size(), 0);
    QCOMPARE(queue.RefillMs(address, pacing), refill);
}

// On the old engines one command per 550 ms: what waits shows beside the
// console, the admin's own before the periodic status; each header carries
// the moment its command left.
void tst_ServerConnection::waitingCommandsShowInTheOrderTheyWillLeave() {
    ServerWindowFixture f("cod2");
    f.connectSockets();
    f.stepWaits();
    ElidedLabel* label = f.window->Features().console->lblConsoleWaiting;
    f.window->Connection()->SendCommand("say a");
    RconRequest status;
    status.command = "status";
    status.console = true;
    status.query = true;
    status.lane = RconLane::Refresh;
    AskNow(*f.window->Connection(), status);
    f.window->Connection()->SendCommand("say b");
    QCOMPARE(f.window->Features().console->WaitingCommands(), (QStringList{"say b", "status"}));
    QTRY_COMPARE(label->text(), QString("Waiting for the server (2): say b · status"));
    QVERIFY(f.settle());
    QTRY_COMPARE(label->text(), QString());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"say a", "say b", "status"}));
    const QString console = f.window->Features().txtConsole->toPlainText();
    QVERIFY(console.indexOf("] say a\n") < console.indexOf("] say b\n"));
    QVERIFY(console.indexOf("] say b\n") < console.indexOf("] status\n"));
}

// The console keeps at most its bound, and the newest text.
void tst_ServerConnection::consoleBufferKeepsItsBoundAndNewestText() {
    ServerWindowFixture f;
    f.connectSockets();
    // The console keeps no more than its scrollback (the connection's own
    // bound is larger).
    const qsizetype bound = ConsolePage::ScrollbackChars;
    const QTextDocument* console = f.window->Features().txtConsole->document();
    const QByteArray line = QByteArray(6000, 'x') + "\n";
    QString sent;
    f.server.setEngine(FakeGameServer::Engine::Unlimited);
    f.stepWaits();
    for (int i = 0; i < 100; ++i) {
        const QByteArray reply = line.left(line.size() - 8) + QByteArray::number(1000000 + i);
        sent += QString::fromLatin1(reply) + "\r\n";
        f.server.on("dump", reply + "\n");
        RconRequest r = question("dump");
        r.console = true;
        QVERIFY(AskAndWait(*f.window->Connection(), r).answered);
        QVERIFY(console->characterCount() - 1 <= bound);
    }
    // 600 kB went in: the console is full but for the step it trims by,
    // and ends with the newest reply.
    QVERIFY(console->characterCount() - 1 >= bound - bound / 4 - line.size());
    QVERIFY(f.window->Features().txtConsole->toPlainText().endsWith("1000099\n"));
}

void tst_ServerConnection::whatBeginsAStatusReply_data() {
    QTest::addColumn<QString>("datagram");
    QTest::addColumn<bool>("begins");
    QTest::newRow("map line") << "map: mp_crash\r\nnum score ping\r\n" << true;
    QTest::newRow("CoD4X head") << "hostname: ^2My Server\r\nversion : 1.8\r\nmap     : mp_crash\r\n\r\n"
                                << true;
    QTest::newRow("event line first") << "Going to CS_ZOMBIE for Bravo\r\n^7map: mp_crash\r\n" << true;
    QTest::newRow("refusal") << "Bad rconpassword.\r\n" << true;
    QTest::newRow("empty print") << "" << true;
    QTest::newRow("no map loaded") << "Server is not running.\r\n" << true;
    QTest::newRow("rows and the closing line")
        << "  1     2  100 aaaa Bravo 50 10.1.1.2:28960 2222 25000\r\n\r\n"
        << false;
    QTest::newRow("closing line alone") << "\r\n" << false;
    QTest::newRow("cut inside a row") << "ghij Bravo 50 10.1.1.2:28960 2222 25000\r\n\r\n" << false;
    QTest::newRow("a name that says map") << "  3     0   20 aaaa map: x 0 10.1.1.3:28960 1 25000\r\n"
                                          << false;
}

// A status reply begins at its head; the late end of an earlier one
// (rows, the closing empty line) does not, nor does a player's name.
void tst_ServerConnection::whatBeginsAStatusReply() {
    QFETCH(QString, datagram);
    QFETCH(bool, begins);
    const RconRequest status = Questions::Status("cod4", RconLane::Refresh);
    QVERIFY(status.begins);
    QCOMPARE(status.begins(datagram), begins);
}

// The periodic status the server drops is asked once more: it stands once
// in the console, the reply to its second try under its one header, with
// no line of silence (it was answered).
void tst_ServerConnection::droppedPeriodicStatusIsToldUnderItsHeader() {
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleStatusTime", "0");
    f.connectSockets();
    f.stepWaits();
    int asked = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<Reply>> {
        if (command != "status") return std::nullopt;
        if (++asked == 1) return QList<Reply>{};
        return QList<Reply>{Reply{"map: mp_crash\nnum score ping guid name lastmsg address qport rate\n\n"}};
    });
    // The timer's ticks until its status leaves, and no more.
    QTimer& timer = f.window->Features().console->tmrConsoleStatus;
    timer.start();
    for (int i = 0; i < 4 && !f.window->Features().txtConsole->toPlainText().contains("] status"); ++i)
        f.tickNow(timer);
    timer.stop();
    QTRY_COMPARE_WITH_TIMEOUT(asked, 2, 10000);
    QVERIFY(f.settle());
    const QString header = "] status\n----------------------\n";
    QTRY_VERIFY_WITH_TIMEOUT(f.window->Features().txtConsole->toPlainText().contains("map: mp_crash"), 10000);
    const QString console = f.window->Features().txtConsole->toPlainText();
    QCOMPARE(console.count(header), 1);
    QVERIFY(!console.contains("No reply from the server"));
    const qsizetype first = console.indexOf(header);
    QVERIFY2(console.mid(first + header.size()).startsWith("map: mp_crash"), qPrintable(console));
}

// The admin disconnects while the periodic reads (the player list's refresh
// and the console's status) wait behind a command the server is slow to
// answer, with a command typed meanwhile waiting too: the console names
// that command, and none of the reads (each asks again at its next
// refresh once the window is connected).
void tst_ServerConnection::readsCutOffByADisconnectAreNotNamed() {
    ServerWindowFixture f;
    f.setPreference("Console", "ConsoleStatusTime", "0");
    f.server.on("status", OnePlayerStatus("Bob"));
    f.server.on("say slow", QList<Reply>{});
    f.connectSockets();
    // On the stepped clock, which stands still here: the command's wait
    // for its answer does not end.
    f.stepWaits();
    typeCommand(f.window, "say slow");
    QVERIFY(f.server.waitForDatagrams(1));
    // The reads, each started as the admin or its timer starts it.
    const auto waiting = [&f] {
        return RconQueue::Instance().Waiting(f.window->Connection()->QueueAddress());
    };
    PageOf<PlayerlistPage>(f.window)->ckPlayerlistPRefresh->click();
    QCOMPARE(waiting(), 1);
    // The status timer's ticks until its status waits (the refreshes share
    // the server's budget: it may take a few).
    QTimer& status = f.window->Features().console->tmrConsoleStatus;
    status.start();
    for (int tick = 0; tick < 20 && waiting() < 2; ++tick)
        FireTimer(status);
    status.stop();
    QCOMPARE(waiting(), 2);
    typeCommand(f.window, "say after");
    QCOMPARE(waiting(), 3);

    f.window->Run(WindowOperation::Disconnect);
    const QStringList lines = f.window->Features().txtConsole->toPlainText().split('\n');
    QStringList named;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith("Not sent: ")) named << lines[i - 1].mid(lines[i - 1].indexOf("] ") + 2);
    QCOMPARE(named, QStringList{"say after"});
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), QList<QByteArray>{"say slow"});
}

QTEST_MAIN(tst_ServerConnection)
// A question's reply that comes after the question has ended (late, while
// the next question is on its way, or a datagram the network delivered
// twice) answers nothing: the next question, asked right after, takes its
// own reply, whatever it asks.
void tst_ServerConnection::aReplyAnswersOnlyItsOwnQuestion_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("twice"); // the first reply comes twice, else 1.3 s late
    for (const char* command : {"status", "pb_sv_plist", "teamstatus"}) {
        QTest::newRow(qPrintable(QString("%1, 1.3 s late").arg(command))) << QByteArray(command) << false;
        QTest::newRow(qPrintable(QString("%1, delivered twice").arg(command))) << QByteArray(command) << true;
    }
}

void tst_ServerConnection::aReplyAnswersOnlyItsOwnQuestion() {
    QFETCH(QByteArray, command);
    QFETCH(bool, twice);
    ServerWindowFixture f;
    f.connectSockets();
    const auto table = [&command](const char* name) -> QByteArray {
        if (command == "pb_sv_plist")
            return QByteArray("PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                              "[Auth Rate] [Recent SS] [O/S] [Name]\n"
                              "PunkBuster Server: 4  0123456789abcdef0123456789abcdef(VALID) "
                              "10.0.0.4:28960 OK   1 5.0 0 (W) \"") +
                   name + "\"\nPunkBuster Server: End of Player List (1 Players)\n";
        return OnePlayerStatus(name);
    };
    int asked = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != command) return std::nullopt;
        if (++asked == 1)
            return twice ? QList<Reply>{{table("Leaver")}, {table("Leaver"), 200}}
                         : QList<Reply>{{table("Leaver"), 1300}};
        return QList<Reply>{{table("Newcomer"), 600}};
    });
    auto question = [&command] {
        RconRequest r = command == "status"        ? Questions::Status("cod4", RconLane::Refresh)
                        : command == "pb_sv_plist" ? Questions::PunkBusterList(RconLane::Refresh)
                                                   : Questions::Table("teamstatus", RconLane::Refresh);
        // Asked once: the first ends with its silence before its late reply.
        r.query = false;
        return r;
    };
    std::optional<RconReply> first, second;
    AskNow(*f.window->Connection(), question(), [&](const RconReply& reply) {
        first = reply;
        AskNow(*f.window->Connection(), question(), [&](const RconReply& next) { second = next; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), 10000);
    QCOMPARE(asked, 2);
    QCOMPARE(first->answered, twice);
    QVERIFY2(second->answered && second->text.contains("Newcomer") && !second->text.contains("Leaver"),
             qPrintable(second->text));
}

// Every ending reaches done once: answered, silent, refused, not connected,
// its conversation ended, held for a connect that failed.
void tst_ServerConnection::doneIsToldOnceForEveryEnding_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("sent"); // RconSent
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << "answered" << int(RconSent::Yes) << true;
    QTest::newRow("silent") << "silent" << int(RconSent::Yes) << false;
    QTest::newRow("refused by Admin Control") << "refused" << int(RconSent::Refused) << false;
    QTest::newRow("not connected") << "not connected" << int(RconSent::NotConnected) << false;
    QTest::newRow("its conversation ended") << "ended" << int(RconSent::NotConnected) << false;
    QTest::newRow("held for a connect that failed")
        << "connect failed" << int(RconSent::NotConnected) << false;
}

void tst_ServerConnection::doneIsToldOnceForEveryEnding() {
    QFETCH(QString, ending);
    QFETCH(int, sent);
    QFETCH(bool, answered);
    ServerWindowFixture f;
    f.stepWaits();
    f.server.on("say x", ending == "silent" ? QList<Reply>{} : QList<Reply>{{"said\n"}});
    f.connectSockets();
    if (ending == "not connected") f.window->Run(WindowOperation::Disconnect);
    if (ending == "refused") f.asAdminControl("secret", "none", {"status"});
    RconConversation before = f.window->Connection()->Conversation();
    if (ending == "ended") {
        f.window->Run(WindowOperation::Disconnect);
        f.connectSockets();
    }
    if (ending == "connect failed") f.window->Connection()->ConnectStarted();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    QList<RconReply> heard;
    RconRequest r;
    r.command = "say x";
    r.console = true;
    if (ending == "ended") r.conversation = before;
    AskedRequest* asked =
        AskNow(*f.window->Connection(), r, [&heard](const RconReply& reply) { heard << reply; });
    // However soon it ends, its asker hears it after Ask has returned; the
    // object says at once that it did not go.
    QCOMPARE(heard.size(), 0);
    QCOMPARE(asked->EndedUnsent(), ending == "refused" || ending == "not connected" || ending == "ended");
    if (ending == "connect failed") f.window->Connection()->ConnectEnded(false);
    QVERIFY(f.settle());
    QCOMPARE(heard.size(), 1);
    QCOMPARE(int(heard.first().sent), sent);
    QCOMPARE(heard.first().answered, answered);
    QVERIFY(!f.server.commands().contains("say x") || ending == "answered" || ending == "silent");
}

// A question the server did not answer the first time is asked again: each
// departure is told (the first one too, though it left inside Ask), then
// its ending, once.
void tst_ServerConnection::leftIsToldEachTimeTheQuestionLeaves() {
    ServerWindowFixture f;
    f.stepWaits();
    f.connectSockets();
    int received = 0;
    f.server.respond([&received](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "serverinfo") return std::nullopt;
        if (++received == 1) return QList<Reply>{};
        return QList<Reply>{{"sv_hostname Srv\n"}};
    });
    QStringList told;
    AskedRequest* asked = AskNow(*f.window->Connection(), question("serverinfo"));
    connect(asked, &AskedRequest::left, this, [&told] { told << "left"; });
    connect(asked, &AskedRequest::ended, this,
            [&told](const RconReply& reply) { told << (reply.answered ? "answered" : "silent"); });
    QVERIFY(f.settle());
    QCOMPARE(received, 2);
    QCOMPARE(told, (QStringList{"left", "left", "answered"}));
}

void tst_ServerConnection::anOwnerThatGoesTakesItsRequestWithIt_data() {
    QTest::addColumn<QString>("when"); // the owner goes while the question is ...
    QTest::newRow("on its way") << "on its way";
    QTest::newRow("ended at once, not yet told") << "not connected";
    QTest::newRow("held for the connect") << "connecting";
}

// The object Ask hands back belongs to the request's owner: when the owner
// goes, it goes too, and its ending is never told.
void tst_ServerConnection::anOwnerThatGoesTakesItsRequestWithIt() {
    QFETCH(QString, when);
    ServerWindowFixture f;
    f.stepWaits();
    f.connectSockets();
    f.server.on("status", QList<Reply>{{OnePlayerStatus("Bob"), 300}});
    if (when == "not connected") f.window->Run(WindowOperation::Disconnect);
    if (when == "connecting") f.window->Connection()->ConnectStarted();
    auto owner = std::make_unique<QObject>();
    RconRequest r = question("status");
    r.owner = owner.get();
    int ended = 0;
    QPointer<AskedRequest> asked =
        AskNow(*f.window->Connection(), r, [&ended](const RconReply&) { ++ended; });
    if (when == "on its way") QTRY_VERIFY(asked && asked->HasLeft());
    owner.reset();
    QVERIFY(!asked);
    if (when == "connecting") f.window->Connection()->ConnectEnded(true);
    QVERIFY(f.settle());
    QTest::qWait(50);
    QCOMPARE(ended, 0);
    QCOMPARE(f.server.commands().size(), when == "on its way" ? 1 : 0);
}

void tst_ServerConnection::theOwnerMayGoOnHearingTheEnding_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("answered") << "answered";
    QTest::newRow("not connected, told from the event loop") << "not connected";
}

// The asker's owner may go while its asker hears how the question ended (a
// box opened there runs the events that close its window): the object Ask
// handed back goes with the owner, and nothing touches it afterwards.
void tst_ServerConnection::theOwnerMayGoOnHearingTheEnding() {
    QFETCH(QString, ending);
    ServerWindowFixture f;
    f.stepWaits();
    f.connectSockets();
    f.server.on("status", QList<Reply>{{OnePlayerStatus("Bob")}});
    if (ending == "not connected") f.window->Run(WindowOperation::Disconnect);
    auto owner = std::make_unique<QObject>();
    RconRequest r = question("status");
    r.owner = owner.get();
    int ended = 0;
    QPointer<AskedRequest> asked = AskNow(*f.window->Connection(), r, [&](const RconReply&) {
        ++ended;
        owner.reset();
    });
    QTRY_COMPARE(ended, 1);
    QVERIFY(!asked);
    // The deletions it had posted run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.settle());
    QCOMPARE(ended, 1);
}

#include "tst_ServerConnection.moc"
