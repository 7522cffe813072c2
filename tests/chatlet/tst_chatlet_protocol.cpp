// UCON datagrams: header, commands, heartbeat, challenge exchange and the
// checks on received datagrams, driven in-process against FakeUconServer.
#include "ChatletSession.h"
#include "ChatletState.h"
#include "FakeUconServer.h"
#include "UconCipher.h"
#include "UconProtocol.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <memory>

using chatlet::Options;
using chatlet::Session;

namespace {

// The fake server gets this same password in init(), so it can decipher the commands and check the
// auth block that the client builds from it.
const QByteArray kPassword = "secret";
// Plain text after the 32-byte header in heartbeats and commands alike: own address, login, and a
// semicolon after each. It has to agree with myAddr and login in init(). Its 18 characters enter
// into the size checks below.
const QByteArray kPrefix = "127.0.0.1:0;admin;";

// Most significant byte first, the order in which the header holds a server challenge: 0x11223344
// becomes 11 22 33 44.
QByteArray Be32(quint32 value) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xff));
    return bytes;
}

sockaddr_in Address(const char* ip, quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

} // namespace

// Layout the tests rely on: the client's header is 32 bytes, with 8 bytes of magic, the client
// challenge at 8 to 11 and an auth block at 12 to 31 that starts with the server challenge.
// Session() and Options() are shared by the whole process, so init() and cleanup() must reset them
// around each test.
class ChatletProtocolTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<FakeUconServer> server_;

    // Reads the file afresh on each call. A missing file counts as empty, so a check that some
    // text is absent also passes when nothing was logged; such checks are best paired with one for
    // a message that must be there.
    QByteArray log() const {
        QFile file(dir_.filePath("chatlet.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns a copy of the bytes, so a value kept by a test does not follow later changes to the
    // session's header.
    QByteArray header() const {
        return QByteArray(reinterpret_cast<const char*>(Session().header.data()), 32);
    }
    QByteArray clientChallenge() const { return header().mid(8, 4); }
    sockaddr_in serverAddress() const { return Address("127.0.0.1", server_->port()); }

    // Goes past the socket and passes the sender in directly, so a test can claim any source
    // address and sees the result as soon as the call returns.
    void handle(const QByteArray& datagram, const sockaddr_in& from) {
        chatlet::HandleDatagram(reinterpret_cast<const std::uint8_t*>(datagram.constData()),
                                static_cast<std::size_t>(datagram.size()), from, chatlet::NowMs());
    }
    void handle(const QByteArray& datagram) { handle(datagram, serverAddress()); }

    // The server's datagram for this client with the given challenge and text.
    QByteArray fromServer(quint32 challenge, const QByteArray& text) const {
        // Echoes the client challenge held at the time of the call, which is why these datagrams
        // pass the echo check even after the client has changed its challenge.
        return server_->serverDatagram(clientChallenge(), challenge, text);
    }

    // Sends a heartbeat so that the fake server knows where chatlet listens.
    void introduceClient() {
        // Zero would mean that no heartbeat is armed. The value 1 is armed and so long ago that
        // the 30-second interval is over.
        Session().lastSendMs = 1;
        chatlet::SendHeartbeatIfDue(chatlet::NowMs());
        QVERIFY(server_->waitForDatagrams(1, 3000));
        // Forgets the introducing heartbeat, so that later counts start from zero.
        server_->clear();
    }

private slots:
    // Qt Test runs this before each test function and each data row. The server has to exist
    // before the options are filled, because they take its address and port, and the session
    // starts last, when the options are complete.
    void init() {
        chatlet::ResetState();
        QFile::remove(dir_.filePath("chatlet.log"));
        server_ = std::make_unique<FakeUconServer>(kPassword);
        auto& o = Options();
        o.server = server_->address().toStdString();
        o.serverIp = "127.0.0.1";
        o.serverPort = server_->port();
        o.destination = o.server;
        o.myAddr = "127.0.0.1:0";
        o.login = "admin";
        o.password = kPassword.toStdString();
        o.logFile = dir_.filePath("chatlet.log").toStdString();
        QVERIFY(chatlet::StartSession());
    }
    // Runs after failed tests too, so a session left in an odd state does not reach the next one.
    void cleanup() {
        chatlet::ResetState();
        server_.reset();
    }

    void headerStartsWithMagicAndRandomClientChallenge() {
        QCOMPARE(header().left(8), QByteArray("\xff\xff\xff\xffPB_U", 8));
        QCOMPARE(header().mid(12), QByteArray(20, '\0'));
        QVERIFY(log().contains("] **Console active. Client Challenge = " + clientChallenge().toHex() + "\n"));
        QSet<QByteArray> seen;
        for (int i = 0; i < 200; ++i) {
            // Each call draws a new client challenge. Four nonzero bytes allow about 4.2 billion
            // values, so 200 fair draws hardly ever repeat; the limit of 190 leaves room for
            // chance but fails for a poor random source.
            chatlet::BuildUconHeader();
            QVERIFY(!clientChallenge().contains('\0'));
            seen.insert(clientChallenge());
        }
        QVERIFY(seen.size() > 190);
    }

    void armedHeartbeatIsPlainAndUnchallenged() {
        const qint64 now = chatlet::NowMs();
        // 31000 ms lies past the 30000 ms interval, so the heartbeat is due on the first call.
        Session().lastSendMs = now - 31000;
        chatlet::SendHeartbeatIfDue(now);
        QVERIFY(server_->waitForDatagrams(1, 3000));
        const QByteArray d = server_->datagrams().first().bytes;
        // Unlike a command, a heartbeat ends in a plain NUL. The zero auth block shows that no
        // server challenge has come in yet.
        QCOMPARE(d, header() + kPrefix + QByteArray(1, '\0'));
        QCOMPARE(d.mid(12, 20), QByteArray(20, '\0'));
        QCOMPARE(Session().lastSendMs, now);
    }

    void heartbeatRepeatsAfterInterval() {
        // An invented clock: both functions take the time as an argument, so the interval can be
        // tested to the millisecond without waiting.
        const qint64 t = 5'000'000;
        // A last send time of 0 means not armed, however late it is. The comparison is strict:
        // 30000 ms after the last send is too early, 30001 ms is due.
        QVERIFY(!chatlet::HeartbeatDue(t + 100'000, 0));
        QVERIFY(!chatlet::HeartbeatDue(t + 30000, t));
        QVERIFY(chatlet::HeartbeatDue(t + 30001, t));

        Session().lastSendMs = 0;
        chatlet::SendHeartbeatIfDue(t + 1'000'000); // nothing armed: nothing sent
        // Of the four calls two send. t + 30000 is too early; t + 30001 sends and becomes the new
        // start; t + 60001 is just 30000 ms after that; t + 60002 sends again.
        Session().lastSendMs = t;
        chatlet::SendHeartbeatIfDue(t + 30000);
        chatlet::SendHeartbeatIfDue(t + 30001);
        chatlet::SendHeartbeatIfDue(t + 60001);
        chatlet::SendHeartbeatIfDue(t + 60002);
        // Listens for a while before counting, so that a surplus heartbeat would have time to
        // arrive and break the exact count.
        server_->collectFor(300);
        QCOMPARE(server_->datagrams().size(), 2);
        for (const auto& d : server_->datagrams())
            QVERIFY(server_->decode(d.bytes).heartbeat);
        QCOMPARE(Session().lastSendMs, t + 60002);
    }

    void commandHasPlainPrefixAndEncipheredCommand() {
        const qint64 before = chatlet::NowMs();
        chatlet::SendUconCommand("status");
        QVERIFY(server_->waitForDatagrams(1, 3000));
        const QByteArray d = server_->datagrams().first().bytes;
        QCOMPARE(d.left(32), header());
        QCOMPARE(d.mid(32, kPrefix.size()), kPrefix);
        // One byte per command character and one for the terminator: 32 + 18 + 6 + 1 = 57.
        QCOMPARE(d.size(), 32 + kPrefix.size() + 6 + 1);
        QVERIFY(!d.contains("status"));
        const auto decoded = server_->decode(d);
        QVERIFY(decoded.valid && !decoded.heartbeat);
        QCOMPARE(decoded.command, QByteArray("status"));
        // A command counts as a send too, so the next heartbeat is timed from it.
        QVERIFY(Session().lastSendMs >= before);
    }

    // The terminator of a command is enciphered with the rest. With no characters before it, the
    // NUL meets the first key byte and comes out as that byte. The datagram is as long as a
    // heartbeat, 51 bytes, and differs from it in this last byte. Before any server challenge the
    // key starts from kStartSeed.
    void emptyCommandEndsWithKeyByteZero() {
        chatlet::SendUconCommand("");
        QVERIFY(server_->waitForDatagrams(1, 3000));
        const QByteArray d = server_->datagrams().first().bytes;
        QCOMPARE(d.size(), 32 + kPrefix.size() + 1);
        chatlet::UconKeystream key(chatlet::kStartSeed);
        QCOMPARE(static_cast<std::uint8_t>(d.back()), key.NextByte());
    }

    void longCommandIsCutTo599Characters() {
        chatlet::SendUconCommand(std::string(1000, 'c'));
        QVERIFY(server_->waitForDatagrams(1, 3000));
        const QByteArray d = server_->datagrams().first().bytes;
        // The limit of 599 covers prefix and command together, so 599 - 18 = 581 characters of the
        // command survive. The terminator is added after the cut.
        QCOMPARE(d.size(), 32 + 599 + 1);
        QCOMPARE(server_->decode(d).command, QByteArray(599 - kPrefix.size(), 'c'));
    }

    void serverChallengeSetsAuthBlockAndForcesHeartbeat() {
        // A datagram without text still delivers its challenge.
        handle(fromServer(0x11223344u, {}));
        QCOMPARE(header().mid(12, 4), Be32(0x11223344u));
        QVERIFY(log().contains("] Received Server Challenge, was=00000000, now=11223344\n"));
        QVERIFY(server_->authBlockValid(header()));

        const qint64 now = chatlet::NowMs();
        // Due at once, without the interval having passed: handling the new challenge changed
        // lastSendMs. The heartbeat then shows the server the new auth block.
        QVERIFY(chatlet::HeartbeatDue(now, Session().lastSendMs));
        chatlet::SendHeartbeatIfDue(now);
        QVERIFY(server_->waitForDatagrams(1, 3000));
        const QByteArray heartbeat = server_->datagrams().first().bytes;
        QVERIFY(server_->decode(heartbeat).heartbeat);
        QVERIFY(server_->authBlockValid(heartbeat));

        // Commands now go out with the seed of the password.
        chatlet::SendUconCommand("pb_sv_plist");
        // The list was not cleared, so the heartbeat is still entry 0 and the command is entry 1.
        QVERIFY(server_->waitForDatagrams(2, 3000));
        QCOMPARE(server_->decode(server_->datagrams().at(1).bytes).command, QByteArray("pb_sv_plist"));

        // A later challenge is logged with the one it replaces.
        handle(fromServer(0x55667788u, {}));
        QVERIFY(log().contains("] Received Server Challenge, was=11223344, now=55667788\n"));
        QVERIFY(server_->authBlockValid(header()));
    }

    // The text that arrives together with a new challenge must already be readable, so the
    // challenge has to be taken over before the text is decoded. The repeated challenge must leave
    // the seed usable and is not logged a second time.
    void newChallengeTextUsesNewSeedAndKnownChallengeKeepsIt() {
        handle(fromServer(0x01020304u, "first\n"));
        handle(fromServer(0x01020304u, "second\n"));
        const QByteArray text = log();
        QVERIFY(text.contains("] ->first\n"));
        QVERIFY(text.contains("] ->second\n"));
        QCOMPARE(text.count("Received Server Challenge"), 1);
    }

    void wrongEchoIsAdoptedOnlyWhileNoChallengeHeld() {
        // No server challenge is held yet, so the foreign echo replaces the client challenge
        // instead of being refused, and the text of the same datagram is still logged. That
        // datagram also brings a server challenge, which closes this way for the next one.
        handle(server_->serverDatagram("\x01\x02\x03\x04", 0x55667788u, "hi\n"));
        QCOMPARE(clientChallenge(), QByteArray("\x01\x02\x03\x04"));
        QVERIFY(log().contains("] Auto-resuming prior session, Setting Client Challenge to 01020304\n"));
        QVERIFY(log().contains("] ->hi\n"));

        // The server challenge is the known one and just the echo differs, so the echo alone
        // causes the drop. The message gives the received echo first, then the one held.
        handle(server_->serverDatagram("\x0a\x0b\x0c\x0d", 0x55667788u, "dropped\n"));
        const QByteArray expected =
            "] **Ignoring packet from 127.0.0.1:" + QByteArray::number(server_->port()) +
            " - Bad Client Challenge [0a0b0c0d][01020304]\n";
        QVERIFY2(log().contains(expected), log().constData());
        QVERIFY(!log().contains("dropped"));
        QCOMPARE(clientChallenge(), QByteArray("\x01\x02\x03\x04"));
    }

    // Whether a challenge is held is judged by its first byte in the header. 0x00aabbcc is stored
    // there as 00 aa bb cc and so counts as none, and the next wrong echo is adopted rather than
    // refused.
    void challengeWithZeroFirstByteIsNotHeld() {
        handle(fromServer(0x00aabbccu, {}));
        QCOMPARE(header().mid(12, 4), Be32(0x00aabbccu));
        handle(server_->serverDatagram("\x09\x09\x09\x09", 0x00aabbccu, "taken\n"));
        QVERIFY(log().contains("] ->taken\n"));
        QVERIFY(!log().contains("Bad Client Challenge"));
    }

    void shortDatagramIsDroppedWithMessage() {
        handle(QByteArray("abc"));
        QVERIFY(log().contains(
            "] **Ignoring short packet from 127.0.0.1:" + QByteArray::number(server_->port()) + " [abc]\n"));
        QVERIFY(!log().contains("->"));
    }

    // Rules behind the rows: 0x15, CR, tab and DEL become the separator 0xFA, a line break inside
    // the text becomes a blank, a NUL ends the text, and the record closes with exactly one line
    // end. Other high bytes pass unchanged.
    void receivedTextIsLoggedWithSeparatorBytes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("chat line") << QByteArray("Bob\x15hello\n") << QByteArray("->Bob\xfahello\n");
        // The expected literal is split because b and c are hex digits: written in one piece, they
        // would be read as part of the \xfa escape.
        QTest::newRow("CR, tab and DEL") << QByteArray("a\rb\tc\x7f\n")
                                         << QByteArray("->a\xfa"
                                                       "b\xfa"
                                                       "c\xfa\n");
        QTest::newRow("line end added once") << QByteArray("no end") << QByteArray("->no end\n");
        QTest::newRow("several lines in one record") << QByteArray("one\ntwo\n") << QByteArray("->one two\n");
        // The explicit length keeps the bytes after the NUL, where the plain constructor would
        // stop.
        QTest::newRow("text ends at NUL") << QByteArray("ab\0cd", 5) << QByteArray("->ab\n");
        QTest::newRow("empty text") << QByteArray() << QByteArray("->\n");
        QTest::newRow("high bytes") << QByteArray("\xe9t\xe9\n") << QByteArray("->\xe9t\xe9\n");
        QTest::newRow("accent in a name")
            << QByteArray("Victim\xe9idiot\x15hello\n") << QByteArray("->Victim\xe9idiot\xfahello\n");
        QTest::newRow("DEL in a name")
            << QByteArray("Bob\x7fwww\x15nice map\n") << QByteArray("->Bob\xfawww\xfanice map\n");
        // 0xFA is the log's own separator, so one that arrives in the text is replaced by a
        // question mark and cannot pass for a field boundary.
        QTest::newRow("0xFA typed") << QByteArray("Ra\xfal\x15hi\n") << QByteArray("->Ra?l\xfahi\n");
        // Were the inner line break kept, the rest would stand on a line of its own and look like
        // a genuine time-stamped record.
        QTest::newRow("line break inside forges no record")
            << QByteArray("Carl\x15hi\n[12.15.2026 03:00:00] ->Victim\x15you idiot\n")
            << QByteArray("->Carl\xfahi [12.15.2026 03:00:00] ->Victim\xfayou idiot\n");
    }
    void receivedTextIsLoggedWithSeparatorBytes() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, record);
        handle(fromServer(0x01020304u, text));
        // The text is the log's last line, after its time stamp.
        const QByteArray logged = log();
        QVERIFY(logged.endsWith('\n'));
        // Starts the search at size - 2 to step over the final line end, and so finds the break
        // before the last line. With just one line the result is -1, and adding 1 gives the start
        // of the log.
        const QByteArray last = logged.mid(logged.lastIndexOf('\n', logged.size() - 2) + 1);
        // The stamp, as in [12.15.2026 03:00:00], has its closing bracket at index 20 and a blank
        // at 21, so the record starts at 22.
        QVERIFY2(last.startsWith('[') && last.mid(20, 2) == "] ", logged.constData());
        QCOMPARE(last.mid(22), record);
    }

    // The notice counts when it begins a line of a text that has no 0x15 chat separator anywhere,
    // and when its number is greater than 0.983. Numbers compare by value, so 0.99 is newer
    // although it has fewer digits. Blanks before the number and letters after it are ignored.
    void versionNoticeStopsOnlyForNewerVersion_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("stops");
        QTest::newRow("same version") << QByteArray("CHATLET CURRENT VERSION 0.983\n") << false;
        QTest::newRow("newer version") << QByteArray("CHATLET CURRENT VERSION 0.99\n") << true;
        QTest::newRow("whole number") << QByteArray("CHATLET CURRENT VERSION 1") << true;
        QTest::newRow("blanks and trailing text") << QByteArray("CHATLET CURRENT VERSION   2.5abc\n") << true;
        QTest::newRow("no number") << QByteArray("CHATLET CURRENT VERSION \n") << false;
        QTest::newRow("older version") << QByteArray("CHATLET CURRENT VERSION 0.5\n") << false;
        QTest::newRow("second line of the text")
            << QByteArray("PunkBuster notice\nCHATLET CURRENT VERSION 1.5\n") << true;
        // Split after \x15 because the C of the next word is a hex digit and would be taken into
        // the escape.
        QTest::newRow("typed in chat by a player") << QByteArray("Bob\x15"
                                                                 "CHATLET CURRENT VERSION 9\n")
                                                   << false;
        QTest::newRow("player named like the notice")
            << QByteArray("CHATLET CURRENT VERSION 9\x15hi\n") << false;
        // Here the notice does begin a line, but the separator in the line before marks the whole
        // text as chat.
        QTest::newRow("typed in chat after a line break")
            << QByteArray("Bob\x15hi\nCHATLET CURRENT VERSION 9\n") << false;
        QTest::newRow("not at the start of the line")
            << QByteArray("say CHATLET CURRENT VERSION 9\n") << false;
    }
    void versionNoticeStopsOnlyForNewerVersion() {
        QFETCH(QByteArray, text);
        QFETCH(bool, stops);
        handle(fromServer(0x01020304u, text));
        QCOMPARE(Session().stop, stops);
        // The client's own message may span two lines in the log; the flattening of line breaks
        // concerns received text.
        const QByteArray notice = "] EXIT: This version of CHATLET is outdated.\nVisit " +
                                  QByteArray(chatlet::kDownloadPage) + " to download the latest version.\n";
        QCOMPARE(log().contains(notice), stops);
    }

    void datagramFromOtherAddressIsDropped_data() {
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<int>("portShift");
        QTest::newRow("other host") << QByteArray("127.0.0.2") << 0;
        QTest::newRow("other port") << QByteArray("127.0.0.1") << 1;
    }
    void datagramFromOtherAddressIsDropped() {
        QFETCH(QByteArray, ip);
        QFETCH(int, portShift);
        // Port 65535 plus 1 wraps to 0, which still differs from the server's port.
        const auto from = Address(ip.constData(), static_cast<quint16>(server_->port() + portShift));
        // The echo is right and the challenge is new, so the sender's address is the sole reason
        // to drop this datagram. The zero bytes checked at the end show that its challenge was not
        // taken over either.
        handle(fromServer(0x01020304u, "spoofed\n"), from);
        QVERIFY(!log().contains("spoofed"));
        QVERIFY(log().contains("] **Ignoring packet from " + ip + ":"));
        QCOMPARE(header().mid(12, 4), QByteArray(4, '\0'));
    }

    void receiveTakesOneDatagramPerPassFromTheSocket() {
        // Needed first: sendRaw and sendFromOtherAddress go to the address the server learned from
        // this heartbeat.
        introduceClient();
        server_->sendFromOtherAddress(fromServer(0x01020304u, "stranger\n"));
        server_->sendRaw(fromServer(0x01020304u, "one\n"));
        server_->sendRaw(fromServer(0x01020304u, "two\n"));
        server_->sendRaw(QByteArray(1600, 'x'));
        // Lets all four datagrams reach the socket's queue, so that what each pass leaves behind
        // is due to the client and not to late arrival.
        QTest::qWait(100);

        // A refused datagram uses up its pass as well: the next one, already waiting, must not be
        // logged yet.
        chatlet::ReceiveDatagram(chatlet::NowMs());
        QVERIFY(log().contains("] **Ignoring packet from 127.0.0.2:"));
        QVERIFY(!log().contains("->"));
        chatlet::ReceiveDatagram(chatlet::NowMs());
        QVERIFY(log().contains("] ->one\n"));
        QVERIFY(!log().contains("->two"));
        chatlet::ReceiveDatagram(chatlet::NowMs());
        QVERIFY(log().contains("] ->two\n"));
        chatlet::ReceiveDatagram(chatlet::NowMs());
        QVERIFY(log().contains("] **Ignoring oversized packet from 127.0.0.1:"));
        // With the queue empty the call has to return without blocking; that it comes back is the
        // whole check.
        chatlet::ReceiveDatagram(chatlet::NowMs()); // nothing waiting
    }

    void debugFlagLogsDatagrams() {
        Options().debug = true;
        handle(fromServer(0x01020304u, "x\n"));
        // The 10 bytes are 4 of echoed client challenge, 4 of server challenge and the 2 of the
        // text. The header brackets show the two challenges in that order.
        QVERIFY(log().contains("] received 10 bytes from 127.0.0.1:" + QByteArray::number(server_->port()) +
                               " header=[" + clientChallenge().toHex() + "][01020304]\n"));
        // Due at once because the datagram above brought a new challenge.
        chatlet::SendHeartbeatIfDue(chatlet::NowMs());
        chatlet::SendUconCommand("status");
        QVERIFY(log().contains("] sending heartbeat ...\n"));
        // The bracket right after the prefix tells the heartbeat's line from the command's, which
        // has the command in readable form before it.
        QVERIFY(log().contains("] sending[" + kPrefix + "]\n"));
        QVERIFY(log().contains("] sending[" + kPrefix + "status]\n"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ChatletProtocolTest)
#include "tst_chatlet_protocol.moc"
