// The chatlet program end to end: started as the main program starts it,
// against FakeUconServer on loopback.
#include "ChatletRun.h"
#include "FakeUconServer.h"
#include "ReservedPort.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUdpSocket>

#include <unistd.h>

namespace {

// Both sides of a session must hold this same password: the fake server is built with it and the
// option file passes it on, or the server could not read what the program enciphers.
const QByteArray kPassword = "Vn1x127.0.0.1:28961";

// User plus system CPU time of a process, in seconds.
double CpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that is gone has no stat file. If only the second reading fails, the idle test's
    // difference turns negative, which it rejects.
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold spaces or a ")", so the split
    // starts after the last one. Field n is then at index n - 3: utime, field 14, is fields[11].
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Fields after the command name start at field 3 (state): utime is 14, stime 15.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

// Runs the real program as a child process, with a new server and a new run in each test. Evidence
// comes from the datagrams the server collected and from the program's log. Datagram indexes count
// from the first heartbeat, which is number 0.
class ChatletSessionTest : public QObject {
    Q_OBJECT

    QStringList options(const FakeUconServer& server, const QStringList& extra = {}) const {
        return QStringList{"server=" + server.address(), "myaddr=127.0.0.1:0", "login=admin",
                           "password=" + QString::fromLatin1(kPassword)} +
               extra;
    }

    // Starts chatlet as the main program does and waits for its first heartbeat.
    void startAndWaitForHeartbeat(ChatletRun& run, FakeUconServer& server, const QStringList& extra = {}) {
        run.writeOptions("codchat.ini", options(server, extra));
        run.start({"ini=codchat.ini"});
        QVERIFY(server.waitForDatagrams(1, 5000));
        QVERIFY(server.decode(server.datagrams().first().bytes).heartbeat);
    }

private slots:
    void startsWithoutPromptFromOptionFile() {
        FakeUconServer server(kPassword);
        ChatletRun run;
        run.writeOptions("codchat.ini", options(server));
        // Started before the process, so the limit below covers program start as well as the first
        // pass.
        QElapsedTimer timer;
        timer.start();
        run.start({"ini=codchat.ini"});
        QVERIFY(server.waitForDatagrams(1, 5000));
        QVERIFY2(timer.elapsed() < 3000, "the first heartbeat comes in the first pass");

        const QByteArray first = server.datagrams().first().bytes;
        // A datagram has an 8-byte prefix, the client challenge at 8 to 11, the server challenge
        // at 12 to 15, 16 more bytes of auth block up to 31, and text from 32 on.
        QCOMPARE(first.left(8), QByteArray("\xff\xff\xff\xffPB_U", 8));
        // No challenge has come from the server yet, so its four bytes and the 16 after them are
        // all zero.
        QCOMPARE(first.mid(12, 20), QByteArray(20, '\0'));
        QCOMPARE(first.mid(32), QByteArray("127.0.0.1:0;admin;", 18) + QByteArray(1, '\0'));

        // The awaited text ends the last start-up line. Reading the records earlier could catch a
        // log that is still being written.
        QVERIFY(run.waitForLog("exits.\n"));
        // The challenge differs from the fixed lines in that it is taken from the datagram: bytes
        // 8 to 11 as eight hex digits. This ties the log to what was really sent.
        const QList<QByteArray> expected{
            "CHATLET - PunkBuster UDP Console Applet v0.983",
            "Writes the PunkBuster UCON stream of one game server to its log.",
            "",
            "Server Address: " + server.address().toLatin1(),
            "Resolving ...",
            "Server IP: 127.0.0.1",
            "Server Port: " + QByteArray::number(server.port()),
            "My Address: 127.0.0.1:0",
            "Login Name: admin",
            "**Console active. Client Challenge = " + first.mid(8, 4).toHex(),
            "**Press [Enter] to initiate challenge. \"chatletexit\" exits.",
        };
        QCOMPARE(run.records(), expected);
        // With every answer in the option file, none of the three questions may appear.
        QVERIFY(!run.output().contains("Address/Port:"));
        QVERIFY(!run.output().contains("Login Username:"));
        QVERIFY(!run.output().contains("Login Password:"));
    }

    // One session in a fixed order, since each step builds on the datagrams before it: 0 is the
    // heartbeat, 1 the heartbeat with the auth block, 2 the typed command and 3 the exit word.
    void loginChallengeChatAndCommandsEndToEnd() {
        FakeUconServer server(kPassword);
        ChatletRun run;
        startAndWaitForHeartbeat(run, server);

        // The server's challenge brings a heartbeat with the auth block at once.
        server.sendChallenge(0x11223344u);
        QVERIFY(server.waitForDatagrams(2, 3000));
        const QByteArray auth = server.datagrams().at(1).bytes;
        // The client challenge stays the same through the session; the server's is sent back with
        // its high byte first.
        QCOMPARE(auth.mid(8, 4), server.datagrams().first().bytes.mid(8, 4));
        QCOMPARE(auth.mid(12, 4), QByteArray("\x11\x22\x33\x44"));
        QVERIFY(server.authBlockValid(auth));
        QVERIFY(server.decode(auth).heartbeat);
        QVERIFY(run.waitForLog("] Received Server Challenge, was=00000000, now=11223344\n"));

        // A chat line is logged after "->", with 0xFA for its separator and its CR.
        server.sendLine("Bob\x15hello\r\n");
        // The h after \x15 and \xfa ends each hex escape. A text starting with a to f or a digit
        // would be read as part of the escape.
        QVERIFY(run.waitForLog("] ->Bob\xfahello\xfa\n"));

        // A typed command goes out with the plain prefix and enciphered.
        run.type("status\n");
        QVERIFY(server.waitForDatagrams(3, 3000));
        const QByteArray command = server.datagrams().at(2).bytes;
        QCOMPARE(command.mid(32, 18), QByteArray("127.0.0.1:0;admin;"));
        QVERIFY(!command.contains("status"));
        QCOMPARE(server.decode(command).command, QByteArray("status"));
        QVERIFY(run.waitForLog("] status\n"));

        // A datagram from another address is dropped.
        server.sendFromOtherAddress(
            server.serverDatagram(server.clientChallenge(), 0x11223344u, "spoofed\n"));
        // The dropped datagram carries the right challenges, so only its sender's address can be
        // the reason. Waiting for this record first shows that the datagram was handled before the
        // log is searched for its text.
        QVERIFY(run.waitForLog("] **Ignoring packet from 127.0.0.2:"));
        QVERIFY(!run.log().contains("spoofed"));

        // The main program deletes the log; the next record creates it again.
        QVERIFY(QFile::remove(run.path("chatlet.log")));
        server.sendLine("after delete\n");
        QVERIFY(run.waitForLog("->after delete\n"));
        // 20 characters of opening bracket and time stand before "] ". Comparing all the rest
        // shows that the new file holds this one record and nothing from the deleted log.
        QCOMPARE(run.log().mid(20), QByteArray("] ->after delete\n"));

        run.type("chatletexit\n");
        QVERIFY(run.finish(5000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        // The process may end before the server has read its last datagram, so the server goes on
        // collecting for a moment.
        server.collectFor(100);
        const auto last = server.decode(server.datagrams().last().bytes);
        QCOMPARE(last.command, QByteArray("chatletexit"));
        // Heartbeat, auth, "status" and exit: neither the chat lines nor the dropped datagram
        // brought an answer.
        QCOMPARE(server.datagrams().size(), 4);
    }

    void exitWordOverLocalUdpSendsExitDatagram() {
        FakeUconServer server(kPassword);
        ChatletRun run;
        const quint16 udp = ReservedPort();
        startAndWaitForHeartbeat(run, server, {"UDPlistenport=" + QString::number(udp)});
        // A datagram sent to a port nobody has bound yet is lost, so the test waits until the
        // program says it is listening.
        QVERIFY(
            run.waitForLog("Listening for localhost UDP plaintext input on port " + QByteArray::number(udp)));

        QUdpSocket local;
        local.writeDatagram("chatletexit\n", QHostAddress(QHostAddress::LocalHost), udp);
        QVERIFY(run.finish(5000));
        QCOMPARE(run.process.exitCode(), 0);
        server.collectFor(100);
        // The first heartbeat and the exit word. The local input itself needs no password and no
        // challenge from the server.
        QCOMPARE(server.datagrams().size(), 2);
        const auto exit = server.decode(server.datagrams().last().bytes);
        QVERIFY(exit.valid && !exit.heartbeat);
        QCOMPARE(exit.command, QByteArray("chatletexit"));
        QVERIFY(run.log().endsWith("] chatletexit\n"));
    }

    void sigtermEndsAtOnceWithoutExitDatagram() {
        FakeUconServer server(kPassword);
        ChatletRun run;
        startAndWaitForHeartbeat(run, server);
        // The start-up lines must all be written before the log is copied, or a late one would
        // look like output caused by the signal.
        QVERIFY(run.waitForLog("exits.\n"));
        const QByteArray logBefore = run.log();

        QElapsedTimer timer;
        timer.start();
        run.process.terminate();
        QVERIFY(run.finish(3000));
        QVERIFY(timer.elapsed() < 2000);
        // A process killed by an unhandled SIGTERM is reported as CrashExit, so this shows that
        // the program caught the signal and left by itself.
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);

        // Long enough for an unwanted exit datagram to turn up; the count must stay at the one
        // heartbeat.
        server.collectFor(300);
        QCOMPARE(server.datagrams().size(), 1);
        QCOMPARE(run.log(), logBefore);
    }

    void outdatedVersionNoticeEndsSession() {
        FakeUconServer server(kPassword);
        ChatletRun run;
        startAndWaitForHeartbeat(run, server);
        // The notice travels as the text of the datagram that brings the challenge.
        server.sendChallenge(0x01020304u, "CHATLET CURRENT VERSION 1.0\n");
        QVERIFY(run.finish(5000));
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY(run.log().contains("] EXIT: This version of CHATLET is outdated.\nVisit "));
        server.collectFor(100);
        // The program sends the exit word here although nobody typed it. The last datagram is
        // checked, not a fixed index, as other heartbeats may come before it.
        QCOMPARE(server.decode(server.datagrams().last().bytes).command, QByteArray("chatletexit"));
    }

    void bindFailureEndsWithoutSession() {
        FakeUconServer server(kPassword);
        QUdpSocket taken;
        // Holding the port on all IPv4 addresses also blocks it on 127.0.0.1. The number is known
        // only after the bind.
        QVERIFY(taken.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
        const QByteArray port = QByteArray::number(taken.localPort());

        ChatletRun run;
        // Written out because options() asks for port 0, which would find a free port and never
        // fail.
        run.writeOptions("codchat.ini", {"server=" + server.address(), "myaddr=127.0.0.1:" + port,
                                         "login=admin", "password=pw"});
        run.start({"ini=codchat.ini"});
        QVERIFY(run.finish(5000));
        // The exit code is 0 here too, so the log's last record is what tells this end from a
        // normal one.
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY(run.log().endsWith("] ERROR: Unable to bind to UDP port " + port + "\n"));
        server.collectFor(200);
        QCOMPARE(server.datagrams().size(), 0);
    }

    void idleChatletUsesNextToNoCpu_data() {
        QTest::addColumn<int>("input");
        QTest::newRow("input pipe open") << 0;
        QTest::newRow("input pipe closed") << 1;
        QTest::newRow("input from the null device") << 2;
    }
    void idleChatletUsesNextToNoCpu() {
        QFETCH(int, input);
        FakeUconServer server(kPassword);
        ChatletRun run;
        // The input file must be set before the process starts.
        if (input == 2) run.process.setStandardInputFile(QProcess::nullDevice());
        startAndWaitForHeartbeat(run, server);
        // From here on the program's input is at its end. Such an input always counts as readable,
        // so a loop that kept watching it would spin.
        if (input == 1) run.process.closeWriteChannel();
        // Read after the first heartbeat, to leave the cost of starting out of the measure.
        const double before = CpuSeconds(run.process.processId());
        QTest::qWait(1500);
        const double used = CpuSeconds(run.process.processId()) - before;
        // A process that had ended would use no CPU either, so it must still be running.
        QCOMPARE(run.process.state(), QProcess::Running);
        // 0.15 s within a 1.5 s wait is a tenth of one core.
        QVERIFY2(used >= 0 && used < 0.15, QByteArray::number(used).constData());
    }
};

QTEST_GUILESS_MAIN(ChatletSessionTest)
#include "tst_chatlet_session.moc"
