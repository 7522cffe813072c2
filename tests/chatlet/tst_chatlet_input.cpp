// Local input of a running session: console keys, the local TCP connection
// and local UDP datagrams feeding one line editor with its command words.
#include "ChatletConsole.h"
#include "ChatletSession.h"
#include "ChatletState.h"
#include "ConsoleCapture.h"
#include "FakeUconServer.h"
#include "ReservedPort.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using chatlet::Options;
using chatlet::Session;

namespace {

// Runs a session inside the test process and feeds it through a pipe used as console input, a
// local TCP connection and local UDP datagrams. A test starts the session, puts bytes into one of
// the inputs and calls pump to run input passes. It then looks at the session's line, the log file
// and the commands the fake server deciphered. Options and session are global state, so init
// resets and fills them before each test and cleanup resets them afterwards.
QByteArray BoundAddress(int fd) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

} // namespace

class ChatletInputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Made anew for each test, so its list of datagrams starts empty and commands() can compare
    // the whole list.
    std::unique_ptr<FakeUconServer> server_;
    // The session reads from pipe_[0] and the tests type into pipe_[1].
    int pipe_[2] = {-1, -1};

    QByteArray log() const {
        QFile file(dir_.filePath("chatlet.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void type(const QByteArray& keys) const {
        QCOMPARE(::write(pipe_[1], keys.constData(), static_cast<size_t>(keys.size())), ssize_t(keys.size()));
    }

    // Tests count their passes, because a carriage return from TCP or UDP ends a pass and leaves
    // the rest for the next one.
    void pump(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            chatlet::PumpLocalInput(chatlet::NowMs());
    }

    // Commands the fake server received, deciphered.
    QList<QByteArray> commands(int expected) {
        // When commands are expected, the wait ends once they are in, and 20 ms more can reveal a
        // surplus one. When none is expected there is nothing to wait for, so 150 ms are spent
        // listening for a command sent by mistake.
        if (expected > 0) server_->waitForDatagrams(expected, 3000);
        server_->collectFor(expected > 0 ? 20 : 150);
        QList<QByteArray> result;
        for (const auto& d : server_->datagrams())
            result.append(server_->decode(d.bytes).command);
        return result;
    }

    // The ports have to be in the options before StartSession runs. Tests pass 0 for an input they
    // do not use.
    void startSession(qint32 tcpPort, qint32 udpPort) {
        Options().tcpListenPort = tcpPort;
        Options().udpListenPort = udpPort;
        QVERIFY(chatlet::StartSession());
    }

private slots:
    void init() {
        // The reset comes first, as it would otherwise wipe the options filled in below.
        chatlet::ResetState();
        QFile::remove(dir_.filePath("chatlet.log"));
        server_ = std::make_unique<FakeUconServer>("pw");
        auto& o = Options();
        o.server = o.destination = server_->address().toStdString();
        o.myAddr = "127.0.0.1:0";
        o.login = "admin";
        o.password = "pw";
        o.logFile = dir_.filePath("chatlet.log").toStdString();
        QCOMPARE(::pipe(pipe_), 0);
        chatlet::SetConsoleInputFd(pipe_[0]);
    }
    void cleanup() {
        // The session lets go of the pipe before its ends are closed, so it keeps no descriptor
        // number that the system may hand out again.
        chatlet::SetConsoleInputFd(-1);
        ::close(pipe_[0]);
        ::close(pipe_[1]);
        chatlet::ResetState();
        server_.reset();
    }

    void lineEditorAndCommandWords_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<bool>("stops");
        using Sent = QList<QByteArray>;
        QTest::newRow("command") << QByteArray("status\n") << Sent{"status"} << false;
        QTest::newRow("Enter alone sends an empty command") << QByteArray("\n") << Sent{""} << false;
        QTest::newRow("carriage return ends the line") << QByteArray("a\r") << Sent{"a"} << false;
        // Command words match in any case but only as the whole line: the blank in the next row
        // turns the word into an ordinary command, sent with its blank.
        QTest::newRow("exit word in capitals stops") << QByteArray("CHATLETEXIT\n") << Sent{} << true;
        QTest::newRow("exit word with a blank is a command")
            << QByteArray("chatletexit \n") << Sent{"chatletexit "} << false;
        // The backspace takes away the c, so the d follows ab.
        QTest::newRow("backspace") << QByteArray("abc\bd\n") << Sent{"abd"} << false;
        QTest::newRow("backspace on empty line") << QByteArray("\b\bx\n") << Sent{"x"} << false;
        // The 256th character submits the line without Enter. The b then starts a new line, so one
        // line feed yields two commands.
        QTest::newRow("256 characters submit at once") << QByteArray(256, 'a') + "b\n"
                                                       << Sent{QByteArray(256, 'a'), "b"} << false;
        QTest::newRow("two lines") << QByteArray("one\ntwo\n") << Sent{"one", "two"} << false;
        // Esc is an ordinary character in a running session, while at the start-up prompts it ends
        // the program.
        QTest::newRow("control characters are kept") << QByteArray("\x1bx\n") << Sent{"\x1bx"} << false;
        QTest::newRow("debug word is not sent") << QByteArray("ChatletDebug\n") << Sent{} << false;
    }
    void lineEditorAndCommandWords() {
        QFETCH(QByteArray, typed);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(bool, stops);
        startSession(0, 0);
        type(typed);
        // One pass has to take all typed bytes, both lines of the "two lines" row included. The
        // capture keeps the echo out of the test's own output.
        CapturedConsole([this] { pump(); });
        QCOMPARE(commands(sent.size()), sent);
        QCOMPARE(Session().stop, stops);
        QVERIFY(Session().line.empty());
    }

    void debugWordToggles() {
        startSession(0, 0);
        type("chatletdebug\n");
        pump();
        QVERIFY(Options().debug);
        // The second word switches debug off again. As an option line the same word can only
        // switch it on.
        type("CHATLETDEBUG\n");
        pump();
        QVERIFY(!Options().debug);
    }

    void logWordChangesLogFile() {
        startSession(0, 0);
        const QByteArray other = dir_.filePath("other.log").toLocal8Bit();
        // The tab and blanks around the name are dropped. The switch takes effect at once, so
        // hello, typed in the same go, is already logged in the new file.
        type("chatletlog \t" + other + "  \nhello\n");
        pump();
        QCOMPARE(QByteArray::fromStdString(Options().logFile), other);
        QFile file(QString::fromLocal8Bit(other));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("] hello\n"));

        // Without a name the word turns the log file off, and the next line is still sent to the
        // server.
        type("chatletlog\nquiet\n");
        pump();
        QVERIFY(Options().logFile.empty());
        QCOMPARE(commands(2), (QList<QByteArray>{"hello", "quiet"}));
    }

    void writeWordWritesOptionFile() {
        startSession(0, 0);
        type("chatletwrite " + dir_.filePath("typed.ini").toLocal8Bit() + "\n");
        pump();
        QFile file(dir_.filePath("typed.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("login=admin\npassword=pw\n"));
        QVERIFY(log().contains(
            "] Configuration written to file: " + dir_.filePath("typed.ini").toLocal8Bit() + "\n"));
        // The word is handled locally, so the file name does not reach the server as a command.
        QCOMPARE(commands(0), QList<QByteArray>{});
    }

    void typedCharactersAreShownOnceAndLineIsLogged() {
        startSession(0, 0);
        type("status\n");
        const QByteArray console = CapturedConsole([this] { pump(); });
        // The exact comparison shows that the keys are echoed once and that the log record of the
        // submitted line is not printed as a second copy.
        QCOMPARE(console, QByteArray("status\n"));
        QVERIFY(log().endsWith("] status\n"));
    }

    void backspaceRedrawsTheLine() {
        startSession(0, 0);
        type("\b");
        // On an empty line the backspace itself is echoed, with no redraw after it.
        QCOMPARE(CapturedConsole([this] { pump(); }), QByteArray("\b"));
        type("ab\b");
        // After the echoed backspace come a carriage return, the shortened line, a blank that
        // wipes the old b and a backspace that puts the cursor behind the a.
        QCOMPARE(CapturedConsole([this] { pump(); }), QByteArray("ab\b\ra \b"));
        QCOMPARE(QByteArray::fromStdString(Session().line), QByteArray("a"));
    }

    void localInputsListenOnLoopbackOnly() {
        const quint16 tcp = ReservedPort();
        const quint16 udp = ReservedPort();
        startSession(tcp, udp);
        QCOMPARE(BoundAddress(Session().tcpListener), QByteArray("127.0.0.1"));
        QCOMPARE(BoundAddress(Session().udpInput), QByteArray("127.0.0.1"));
        // Only the two plaintext inputs are tied to loopback; this socket is bound to all local
        // addresses.
        QCOMPARE(BoundAddress(Session().uconSocket), QByteArray("0.0.0.0"));
        QVERIFY(log().contains("] Listening for localhost TCP plaintext input on port " +
                               QByteArray::number(tcp) + ".\n"));
        QVERIFY(log().contains("] Listening for localhost UDP plaintext input on port " +
                               QByteArray::number(udp) + ".\n"));
    }

    void unusableInputPortIsDroppedWithoutMessage() {
        QUdpSocket taken;
        // The socket holds the port until the test ends, so the session cannot bind it.
        // StartSession still has to succeed, and -1 marks the input as not open.
        QVERIFY(taken.bind(QHostAddress(QHostAddress::LocalHost), 0));
        startSession(0, taken.localPort());
        QCOMPARE(Session().udpInput, -1);
        QVERIFY(!log().contains("Listening for localhost UDP"));
    }

    void localDatagramWaitsInLineForLineFeed() {
        const quint16 udp = ReservedPort();
        startSession(0, udp);
        QUdpSocket local;
        local.writeDatagram("sta", QHostAddress(QHostAddress::LocalHost), udp);
        QTest::qWait(50);
        pump(2);
        // A datagram is no line of its own: its text stays in the shared line, and the keys typed
        // next complete it to status.
        QCOMPARE(QByteArray::fromStdString(Session().line), QByteArray("sta"));
        type("tus\n");
        pump();
        QCOMPARE(commands(1), QList<QByteArray>{"status"});
    }

    void localDatagramCarriageReturnEndsThePass() {
        const quint16 udp = ReservedPort();
        startSession(0, udp);
        QUdpSocket local;
        local.writeDatagram("ab\rcd\n", QHostAddress(QHostAddress::LocalHost), udp);
        QTest::qWait(50);
        pump(2);
        // The carriage return ends the pass but neither submits the line nor stays in it. The next
        // pass adds cd, and its line feed submits abcd. From the console a carriage return does
        // submit.
        QCOMPARE(QByteArray::fromStdString(Session().line), QByteArray("ab"));
        pump();
        QCOMPARE(commands(1), QList<QByteArray>{"abcd"});
    }

    void longLocalDatagramGivesFirst256() {
        const quint16 udp = ReservedPort();
        startSession(0, udp);
        QUdpSocket local;
        // The first 256 of these 300 bytes fill the line and submit it without a line feed. The
        // other 44 must turn up neither in the line nor in the queue.
        local.writeDatagram(QByteArray(256, 'u') + QByteArray(44, 'v'), QHostAddress(QHostAddress::LocalHost),
                            udp);
        QTest::qWait(50);
        pump(3);
        QCOMPARE(commands(1), QList<QByteArray>{QByteArray(256, 'u')});
        QVERIFY(Session().line.empty());
        QVERIFY(Session().udpQueue.empty());
    }

    void localDatagramFromOtherHostIsDropped() {
        const quint16 udp = ReservedPort();
        startSession(0, udp);
        QUdpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress("127.0.0.2"), 0));
        stranger.writeDatagram("status\n", QHostAddress(QHostAddress::LocalHost), udp);
        QTest::qWait(50);
        pump(3);
        QVERIFY(Session().line.empty());
        QCOMPARE(commands(0), QList<QByteArray>{});
    }

    void tcpInputFeedsLineAndAllowsOneConnection() {
        const quint16 tcp = ReservedPort();
        startSession(tcp, 0);

        QTcpSocket first;
        first.connectToHost(QHostAddress(QHostAddress::LocalHost), tcp);
        QVERIFY(first.waitForConnected(3000));
        first.write("status\r\n");
        QVERIFY(first.waitForBytesWritten(3000));
        QTest::qWait(50);
        pump();
        // A single pass accepts the connection and also reads its first bytes, as the line checked
        // next shows.
        QVERIFY(log().contains("] TCP Listen Socket Opened for local Admin Input\n"));
        QCOMPARE(QByteArray::fromStdString(Session().line), QByteArray("status")); // the CR ended the pass
        pump();
        QCOMPARE(commands(1), QList<QByteArray>{"status"});

        QTcpSocket second;
        second.connectToHost(QHostAddress(QHostAddress::LocalHost), tcp);
        QVERIFY(second.waitForConnected(3000));
        QTest::qWait(50);
        pump();
        QVERIFY(log().contains("] TCP Local Connection Request Denied: TCP Socket already open\n"));

        // The next pass notices the closed connection and sets the descriptor to -1, which makes
        // room for the third client.
        first.disconnectFromHost();
        QTest::qWait(50);
        pump();
        QVERIFY(log().contains("] TCP Listen Socket closed due to broken connection\n"));
        QCOMPARE(Session().tcpConnection, -1);

        QTcpSocket third;
        third.connectToHost(QHostAddress(QHostAddress::LocalHost), tcp);
        QVERIFY(third.waitForConnected(3000));
        QTest::qWait(50);
        pump();
        // The first and third clients count; the refused second one must not have produced this
        // record.
        QCOMPARE(log().count("TCP Listen Socket Opened for local Admin Input"), 2);
    }
};

QTEST_GUILESS_MAIN(ChatletInputTest)
#include "tst_chatlet_input.moc"
