/*
 * Checks what a server window sends over RCON and what it makes of the reply, mostly with a real
 * window talking over local UDP to a fake game server. A test scripts the server's answers, opens
 * the sockets, and then sends either a typed command, which the console shows, or a request built
 * by one of the two helpers. It then compares the received bytes, the console text or the text
 * handed to the asker. The cleaning and colour tests call the Rcon functions directly and need no
 * window. Replies have to be scripted before the command that asks for them is sent.
 */
#include "AskAndWait.h"
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/frmMainSub.h"
#include "server/overview/ServerOverview.h"
#include "shell/frmMain.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

using Reply = FakeGameServer::Reply;

namespace {
const QByteArray FF("\xFF\xFF\xFF\xFF", 4);
// The widget's plain text separates lines with a bare "\n", so console checks expect "\n" where
// the cleaned reply itself holds "\r\n".
QString consoleText(frmMainSub* w) {
    return w->Features().txtConsole->toPlainText();
}
// A list's read, asked quietly (never in the console).
RconRequest listRead(const QString& command, RconRequest::Colours colours = RconRequest::Colours::Kept) {
    RconRequest r;
    r.command = command;
    r.query = true;
    r.sender = AdminControl::Sender::List;
    r.colours = colours;
    return r;
}
// One of the connect's own questions.
RconRequest connectQuery(const QString& command) {
    RconRequest r;
    r.command = command;
    r.console = true;
    // Marks the request as the connect's own, which lets it leave between ConnectStarted and
    // ConnectEnded while other requests are held back.
    r.connecting = true;
    return r;
}
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" adds. Tests
// that need a window build their own fixture, so no console text or socket state carries over
// between them.
class tst_RconTransport : public QObject {
    Q_OBJECT
private slots:
    void datagramBytes_data();
    void datagramBytes();
    void connectionQueryTakesFormFromProfileGame();
    void replyCleaning_data();
    void replyCleaning();
    void longReplyJoinsDatagramsInOrder();
    void colourStripperJoinsDatagrams_data();
    void colourStripperJoinsDatagrams();
    void replyCutAnywhereLeavesTheSameText_data();
    void replyCutAnywhereLeavesTheSameText();
    void consoleKeepsColoursItsViewDoesNot();
    void colourStrippingFollowsSetting();
    void quietQuestionsStayOutOfTheConsole();
    void echoBlockHasDashesAndTime();
    void nothingGoesOutWhileConnectProcessRuns();
    void closedSocketLeavesGeneralSettingsDialogOpenWithoutABox();
    void listSendWhenClosedWarns();
    void repliesOnlyFromTheServer();
    void closedServerPortEndsConnectionAsLost();
};

void tst_RconTransport::datagramBytes_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>(
        "sender"); // 0 SendCommand, 1 a list's quiet read, 2 the same from another window part
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("rcon form") << "cod4"
                               << "secret" << 0 << FF + "rcon secret status";
    // This form has a zero byte where the other has the word "rcon" and a blank. The byte is built
    // by count because a "\0" inside a C string literal would end the text there.
    QTest::newRow("cod7 form") << "cod7"
                               << "secret" << 0 << FF + QByteArray(1, '\0') + "secret status";
    // The blanks around the password are kept when it is empty, so two stand side by side between
    // "rcon" and "status".
    QTest::newRow("empty password keeps both blanks") << "cod2"
                                                      << "" << 0 << FF + "rcon  status";
    // The é is two bytes in the UTF-8 source text but has to leave as the single byte 0xE9.
    QTest::newRow("windows-1252 password byte")
        << "cod4" << QString::fromUtf8("s\xC3\xA9") << 0 << FF + "rcon s\xE9 status";
    QTest::newRow("player list in cod7 form") << "cod7"
                                              << "secret" << 1 << FF + QByteArray(1, '\0') + "secret status";
    QTest::newRow("logger follows the game") << "cod7"
                                             << "secret" << 2 << FF + QByteArray(1, '\0') + "secret status";
    QTest::newRow("logger rcon form") << "cod5"
                                      << "secret" << 2 << FF + "rcon secret status";
}

void tst_RconTransport::datagramBytes() {
    QFETCH(QString, game);
    QFETCH(QString, password);
    QFETCH(int, sender);
    QFETCH(QByteArray, expected);
    ServerWindowFixture f(game);
    f.connectSockets();
    // The password is set after the sockets are open and is still expected in the datagram, so a
    // send has to use the field's current text.
    FieldsOf(f.window).txtServerRCON->setText(password);
    if (sender == 0) f.window->Connection()->SendCommand("status");
    // Senders 1 and 2 both go out as a quiet list read, so for the same game they expect the same
    // bytes as a typed command.
    if (sender > 0) AskNow(*f.window->Connection(), listRead("status"));
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.received().first().bytes, expected);
}

void tst_RconTransport::connectionQueryTakesFormFromProfileGame() {
    ServerWindowFixture f("cod7");
    f.connectSockets();
    f.window->Connection()->Recognise(Games::kNotConnected); // not yet recognised
    AskNow(*f.window->Connection(), connectQuery("sv_ranked"));
    QVERIFY(f.settle());
    // From here the profile says cod4 while the recognised game is cod7. The two disagree on
    // purpose: the second question has to leave in the "rcon" form, which shows that the profile
    // decides. The first question left in the cod7 form with no game recognised at all.
    UseProfileGame(f.window, "cod4");
    f.window->Connection()->Recognise("cod7");
    AskNow(*f.window->Connection(), connectQuery("gamename"));
    QVERIFY(f.server.waitForDatagrams(2));
    QCOMPARE(f.server.received()[0].bytes, FF + QByteArray(1, '\0') + "secret sv_ranked");
    QCOMPARE(f.server.received()[1].bytes, FF + "rcon secret gamename");
    // A connect question is echoed in the console, unlike a list's read.
    QVERIFY(consoleText(f.window).contains("] sv_ranked\n"));
}

void tst_RconTransport::replyCleaning_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("quiet"); // a quiet question's reply, colour codes kept
    const QByteArray plain = FakeGameServer::Header(false);
    const QByteArray flagged = FakeGameServer::Header(true);
    QTest::newRow("plain header, LF to CRLF") << plain + "map: mp_crash\n"
                                              << "map: mp_crash\r\n"
                                              << "map: mp_crash\r\n"
                                              << "map: mp_crash\r\n";
    // The header is taken out wherever it stands, not just at the start, and the text on both
    // sides closes up.
    QTest::newRow("header in the middle") << QByteArray("a\n") + plain + "b\n"
                                          << "a\r\nb\r\n"
                                          << "a\r\nb\r\n"
                                          << "a\r\nb\r\n";
    QTest::newRow("0x01 header") << flagged + "x\n"
                                 << "x\r\n"
                                 << "x\r\n"
                                 << "x\r\n";
    // Each LF becomes CR LF without a look at what stands before it, so a CR the server sent stays
    // and is doubled.
    QTest::newRow("CRLF from the server becomes CR CR LF") << plain + "a\r\n"
                                                           << "a\r\r\n"
                                                           << "a\r\r\n"
                                                           << "a\r\r\n";
    // The buffer loses "^1" but keeps "^8" and "^9", which are above the highest code removed
    // there. The console and quiet texts keep all three.
    QTest::newRow("^8 and ^9 stay") << plain + "^1red ^8x ^9y"
                                    << "^1red ^8x ^9y"
                                    << "red ^8x ^9y"
                                    << "^1red ^8x ^9y";
    // Taking "^1" out of the middle of "^^11" leaves a new "^1", which is not looked at again.
    QTest::newRow("codes made by a removal stay") << plain + "^^11"
                                                  << "^^11"
                                                  << "^1"
                                                  << "^^11";
    QTest::newRow("no header") << QByteArray("bare\n") << "bare\r\n"
                               << "bare\r\n"
                               << "bare\r\n";
}

void tst_RconTransport::replyCleaning() {
    QFETCH(QByteArray, datagram);
    QFETCH(QString, console);
    QFETCH(QString, buffer);
    QFETCH(QString, quiet);
    // With false the console text keeps its colour codes; the buffer loses them either way.
    const Rcon::ConsoleReply r = Rcon::CleanConsoleReply(datagram, false);
    QCOMPARE(r.console, console);
    QCOMPARE(r.buffer, buffer);
    QCOMPARE(Rcon::CleanPlayerlistReply(datagram), quiet);
}

void tst_RconTransport::longReplyJoinsDatagramsInOrder() {
    ServerWindowFixture f;
    // The delays make the parts arrive apart, and the console has to show them run together, with
    // no header or second echo in between.
    f.server.on("cvarlist",
                {Reply{"first part\n"}, Reply{"second part\n", 50}, Reply{"third part\n", 100, true}});
    f.connectSockets();
    f.window->Connection()->SendCommand("cvarlist");
    QTRY_VERIFY(consoleText(f.window).endsWith("first part\nsecond part\nthird part\n"));
}

void tst_RconTransport::colourStripperJoinsDatagrams_data() {
    QTest::addColumn<QStringList>("texts"); // one datagram's text each
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("joined"); // what the texts give, the "^" still held back released
    QTest::newRow("caret cut from its digit") << QStringList{"ab^", "1cd"} << 7 << "abcd";
    QTest::newRow("caret before no digit stays") << QStringList{"ab^", "xy"} << 7 << "ab^xy";
    // An empty text neither releases nor drops the held "^": it still meets the "2" that comes two
    // datagrams later.
    QTest::newRow("caret waits through an empty datagram") << QStringList{"a^", "", "2b"} << 7 << "ab";
    QTest::newRow("^^11 cut in the middle keeps its rule") << QStringList{"x^^", "11"} << 7 << "x^1";
    // Removal works as if digit by digit, in rising order. In "a^^12b" taking out "^1" leaves
    // "a^2b", and the later turn of "^2" leaves "ab". In "^^11" the new code has the same digit,
    // whose turn is over, so it stays.
    QTest::newRow("caret a removal left at the end") << QStringList{"a^^1", "2b"} << 7 << "ab";
    QTest::newRow("^9 only up to 9") << QStringList{"x^", "9y^", "8z"} << 9 << "xyz";
    QTest::newRow("^9 kept up to 7") << QStringList{"x^", "9y"} << 7 << "x^9y";
    QTest::newRow("caret at the very end") << QStringList{"end^"} << 7 << "end^";
}

void tst_RconTransport::colourStripperJoinsDatagrams() {
    QFETCH(QStringList, texts);
    QFETCH(int, highest);
    QFETCH(QString, joined);
    // The same as the text cleaned whole.
    QCOMPARE(Rcon::RemoveColourCodes(texts.join(QString()), highest), joined);
    Rcon::ColourStripper colours(highest);
    QString got;
    for (const QString& text : texts)
        got += colours.Take(text);
    // A "^" at the end of a text is held back, since the next text may begin with its digit. After
    // the last text one is still held just where the joined result ends in "^", as in the "end^"
    // row; Release then hands it out.
    QCOMPARE(colours.Holding(), joined.endsWith('^'));
    got += colours.Release();
    QCOMPARE(got, joined);
    QVERIFY(!colours.Holding());
    // A "^" whose text is gone is forgotten.
    colours.Take("gone^");
    colours.Reset();
    // Had the "^" outlived Reset, it would have paired with the "1" and left "st".
    QCOMPARE(colours.Take("1st"), QString("1st"));
}

void tst_RconTransport::replyCutAnywhereLeavesTheSameText_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << false;
    QTest::newRow("three datagrams") << true;
}

// One reply, whole or cut where a row goes on in the next datagram and where
// a colour code's digit does: every buffer the reply reaches holds the same.
void tst_RconTransport::replyCutAnywhereLeavesTheSameText() {
    QFETCH(bool, cut);
    const QByteArray text = "map: mp_crash\n"
                            "num score ping name\n"
                            "  0    10   50 ^1Red^7Baron^7\n"
                            "  1     5   75 ^^11Odd^9One\n\n";
    QList<Reply> replies{Reply{text}};
    if (cut) {
        // The first cut falls inside the first player's row, between score and ping.
        const qsizetype inRow = text.indexOf("  50 ");
        // The + 1 puts the cut between "^" and "7", so the second datagram ends in the caret and
        // the third begins with its digit.
        const qsizetype inCode = text.indexOf("^7Baron") + 1;
        replies = {Reply{text.left(inRow)}, Reply{text.mid(inRow, inCode - inRow)}, Reply{text.mid(inCode)}};
        QCOMPARE(replies.at(1).text.right(1), QByteArray("^"));
    }
    ServerWindowFixture f;
    f.setPreference("Console", "ColorNames", "1");
    f.server.on("status", replies);
    f.connectSockets();
    frmMainSub* w = f.window;
    // The texts the reply leaves when it comes in one datagram.
    const QByteArray whole = FakeGameServer::Header() + text;
    const Rcon::ConsoleReply console = Rcon::CleanConsoleReply(whole, true);
    // The flag is true here, and "^^11Odd" ends as "Odd", not as "^1Odd": the buffer shows the
    // result of two removals, "^^11" to "^1" and then "^1" to nothing. "^9" outlasts both.
    QCOMPARE(console.buffer, QString("map: mp_crash\r\nnum score ping name\r\n  0    10   50 RedBaron\r\n"
                                     "  1     5   75 Odd^9One\r\n\r\n"));
    const QString kept = Rcon::CleanPlayerlistReply(whole);

    w->Connection()->SendCommand("status");
    // The reply handlers write into this map by reference, so it has to outlive them; settle below
    // waits for the replies before it is read.
    QMap<RconRequest::Colours, QString> got;
    for (const auto colours :
         {RconRequest::Colours::Kept, RconRequest::Colours::Removed, RconRequest::Colours::AsConsole})
        AskNow(*w->Connection(), listRead("status", colours),
               [&got, colours](const RconReply& reply) { got.insert(colours, reply.text); });
    QVERIFY(f.settle());
    // One typed command and three quiet reads each get the full reply: 4 datagrams when whole, 12
    // when cut in three.
    QCOMPARE(f.server.repliesSent(), 4 * replies.size());

    QVERIFY2(consoleText(w).endsWith(QString(console.console).replace("\r\n", "\n")),
             qPrintable(consoleText(w)));
    QCOMPARE(got.value(RconRequest::Colours::Kept), kept);
    QCOMPARE(got.value(RconRequest::Colours::Removed), console.buffer);
    QCOMPARE(got.value(RconRequest::Colours::AsConsole), console.console);
}

void tst_RconTransport::consoleKeepsColoursItsViewDoesNot() {
    ServerWindowFixture f;
    // With the setting off, the codes have to stay in the console's text.
    f.setPreference("Console", "ColorNames", "0");
    f.server.on("say hi", "^1Hello ^7World\n");
    f.connectSockets();
    f.window->Connection()->SendCommand("say hi");
    QTRY_VERIFY(consoleText(f.window).endsWith("^1Hello ^7World\n"));
}

void tst_RconTransport::colourStrippingFollowsSetting() {
    ServerWindowFixture f;
    f.setPreference("Console", "ColorNames", "1");
    f.server.on("a", "^1Hello\n");
    f.connectSockets();
    f.window->Connection()->SendCommand("a");
    QTRY_VERIFY(consoleText(f.window).endsWith("]"
                                               " a\n----------------------\nHello\n"));
    // The connect process strips too, whatever the setting: its first
    // question's answer shows without its codes.
    f.setPreference("Console", "ColorNames", "0");
    f.server.on("gamename", "^1Hello\n");
    f.startConnect();
    f.tick();
    QTRY_VERIFY(consoleText(f.window).contains("Hello"));
    QCOMPARE(consoleText(f.window).count("^1"), 0);
}

void tst_RconTransport::quietQuestionsStayOutOfTheConsole() {
    ServerWindowFixture f;
    f.server.on("status", {Reply{"list\n"}});
    f.server.on("pb_sv_plist", {Reply{"pb\n", 0, true}});
    f.connectSockets();
    QCOMPARE(AskAndWait(*f.window->Connection(), listRead("status")).text, QString("list\r\n"));
    QCOMPARE(AskAndWait(*f.window->Connection(), listRead("pb_sv_plist")).text, QString("pb\r\n"));
    // The asker has its cleaned text, while the console shows neither the question nor the answer.
    QVERIFY(!consoleText(f.window).contains("list"));
    QVERIFY(!consoleText(f.window).contains("status"));
}

void tst_RconTransport::echoBlockHasDashesAndTime() {
    QCOMPARE(Rcon::CommandEcho("status", QTime(21, 4, 5)),
             QString("\r\n----------------------\r\n[21:04:05] status\r\n----------------------\r\n"));
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Connection()->SendCommand("status");
    // The live echo carries the current time, so its digits are matched by pattern; the fixed time
    // above checks the exact text and the zero padding. The anchors demand that one block is all
    // the console holds.
    static const QRegularExpression block("^\n-{22}\n\\[\\d\\d:\\d\\d:\\d\\d\\] status\n-{22}\n$");
    QVERIFY2(block.match(consoleText(f.window)).hasMatch(), qPrintable(consoleText(f.window)));
}

void tst_RconTransport::nothingGoesOutWhileConnectProcessRuns() {
    // Only the connect's own queries leave while it runs; the rest waits for
    // its end and then goes, in the order it was asked.
    ServerWindowFixture f;
    f.connectSockets();
    f.window->Connection()->ConnectStarted();
    f.window->Connection()->SendCommand("status");
    AskNow(*f.window->Connection(), listRead("pb_sv_plist"));
    AskNow(*f.window->Connection(), connectQuery("gamename"));
    QVERIFY(f.server.waitForDatagrams(1));
    // The wait above proves only that one datagram came; this pause gives the held requests a
    // chance to leave wrongly.
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"gamename"});
    // A held command is not echoed either until it really goes out.
    QVERIFY(!consoleText(f.window).contains("status"));
    f.window->Connection()->ConnectEnded(true);
    QVERIFY(f.server.waitForDatagrams(3));
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"gamename", "status", "pb_sv_plist"}));
}

void tst_RconTransport::closedSocketLeavesGeneralSettingsDialogOpenWithoutABox() {
    ServerWindowFixture f;
    PromptScript prompts;
    // The sockets were never opened in this test, so the command below cannot be sent.
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("frmDialogGeneral");
    dialog->show();
    DialogRegistry::Track(dialog);
    // The dialog deletes itself on close, so a plain pointer could dangle; this one turns null and
    // the check below stays valid.
    QPointer<QDialog> watch(dialog);
    f.window->Connection()->SendCommand("status");
    // The dialog keeps what the admin has changed there.
    QTest::qWait(50);
    QVERIFY(watch && watch->isVisible());
    QVERIFY(DialogRegistry::IsOpen("frmDialogGeneral"));
    QVERIFY(prompts.asked().isEmpty());
    watch->close();
    // No box, but the console says that nothing went out.
    QCOMPARE(consoleText(f.window).trimmed(), QString("Not sent: You are not connected to the server!"));
}

void tst_RconTransport::listSendWhenClosedWarns() {
    ServerWindowFixture f;
    PromptScript prompts;
    // One answer for each box: a list's read on a closed socket warns in a box, where a typed
    // command only leaves a line in the console.
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    AskNow(*f.window->Connection(), listRead("status"));
    AskNow(*f.window->Connection(), listRead("pb_sv_plist"));
    QTRY_COMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, QString("You are not connected to the server!"));
    QCOMPARE(prompts.last().title, QString("Not connected"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QTest::qWait(100);
    QVERIFY(f.server.received().isEmpty());
}

void tst_RconTransport::repliesOnlyFromTheServer() {
    ServerWindowFixture f;
    f.connectSockets();
    QUdpSocket stranger;
    stranger.bind(QHostAddress::LocalHost, 0);
    // The stray text has a proper header and comes from the server's own address straight to the
    // window's port, so only the sender's port tells it from a real reply.
    stranger.writeDatagram(FakeGameServer::Header() + "forged\n", QHostAddress::LocalHost,
                           f.window->Connection()->UDPClient->BoundPort());
    f.server.on("status", "real\n");
    f.window->Connection()->SendCommand("status");
    QTRY_VERIFY(consoleText(f.window).endsWith("real\n"));
    // The stray datagram was sent before the real one; the pause gives it more time to show up.
    QTest::qWait(100);
    QVERIFY(!consoleText(f.window).contains("forged"));
}

void tst_RconTransport::closedServerPortEndsConnectionAsLost() {
    ServerWindowFixture f;
    f.connectSockets();
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    f.server.closePort();
    f.window->Connection()->SendCommand("status");
    // The loss is noticed only once events run, so this check retries. The ones after it do not:
    // socket, status pane, message bar and overview have to be up to date as soon as the game
    // reads as not connected.
    QTRY_COMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    QCOMPARE(f.window->Connection()->UDPClient->State(), 0);
    QCOMPARE(f.main->PaneText(0), QString("Connection lost with 127.0.0.1:%1").arg(f.server.port()));
    QVERIFY(f.main->MessageBarVisible());
    QCOMPARE(f.main->MessageBarTitle(), QString("Connection error"));
    QCOMPARE(f.main->MessageBarText(), QString("127.0.0.1:%1 does not respond!").arg(f.server.port()));
    QCOMPARE(f.window->Overview()->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
}

QTEST_MAIN(tst_RconTransport)
#include "tst_RconTransport.moc"
