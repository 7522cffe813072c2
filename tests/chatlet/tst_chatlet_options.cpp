// Option lines, the option file, the prompts and the start-up checks.
#include "ChatletOptions.h"
#include "ChatletRun.h"
#include "ChatletState.h"
#include "FakeUconServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using chatlet::Options;

namespace {

// Tests option handling on two levels. The tests inside the process pass lines to ParseOptionLine
// and compare the global options or the option file it writes. The others run the chatlet binary
// through ChatletRun with an option file and typed input, and judge it by exit code, output, log
// records and, for the prompts, the datagrams a fake server receives. The global options are reset
// around each test; a started binary has its own.
const QByteArray kHelp = "CHATLET Help\n"
                         " ini=[ini filename] (@ command line only)\n"
                         " server=[server address:port]\n"
                         " myaddr=[my address:port]\n"
                         " login=[username]\n"
                         " password=[password]\n"
                         " chatletwrite [filename] (writes ini file)\n"
                         " chatletlog [log filename]\n"
                         " chatletdebug (to toggle debug mode)\n"
                         " chatletexit (to exit console)\n";

// Turns text, number and flag options alike into bytes, so that one table can check them all. An
// unknown name gives "?", which no row expects, so a misspelt field fails.
QByteArray Field(const QString& name) {
    const chatlet::ChatletOptions& o = Options();
    if (name == "ini") return QByteArray::fromStdString(o.iniFile);
    if (name == "server") return QByteArray::fromStdString(o.server);
    if (name == "myaddr") return QByteArray::fromStdString(o.myAddr);
    if (name == "login") return QByteArray::fromStdString(o.login);
    if (name == "password") return QByteArray::fromStdString(o.password);
    if (name == "tcp") return QByteArray::number(o.tcpListenPort);
    if (name == "udp") return QByteArray::number(o.udpListenPort);
    if (name == "log") return QByteArray::fromStdString(o.logFile);
    if (name == "debug") return o.debug ? "on" : "off";
    return "?";
}

// True when the records hold the expected texts in this order.
bool InOrder(const QList<QByteArray>& records, const QList<QByteArray>& expected) {
    // Counts the expected texts found so far and moves on only at a match, so other records may
    // lie between them. For A, B the records A, x, B reach 2 and pass, while B, A stop at 1 and
    // fail. An empty expectation passes.
    int at = 0;
    for (const QByteArray& record : records)
        if (at < expected.size() && record == expected.at(at)) ++at;
    return at == expected.size();
}

QByteArray logText(const QTemporaryDir& dir) {
    QFile log(dir.filePath("chatlet.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

} // namespace

class ChatletOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { chatlet::ResetState(); }
    void cleanup() { chatlet::ResetState(); }

    void optionLineSetsItsField_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("expected");
        // These three values are longer than the limits of 32, 64 and 256 characters that the rows
        // below check.
        const QString login40 = QString(40, 'L');
        const QString password70 = QString(70, 'p');
        const QString name300 = QString(300, 'n');
        QTest::newRow("server") << QStringList{"server=1.2.3.4:28960"} << "server"
                                << QByteArray("1.2.3.4:28960");
        QTest::newRow("keys in capitals") << QStringList{"SERVER=host:1"} << "server" << QByteArray("host:1");
        QTest::newRow("mixed case key")
            << QStringList{"MyAddr=5.6.7.8:9"} << "myaddr" << QByteArray("5.6.7.8:9");
        // Blanks before the key and before the value are dropped, but those after the value belong
        // to it. A log name is trimmed at both ends.
        QTest::newRow("blanks before key and value")
            << QStringList{" \tlogin= \tbob  "} << "login" << QByteArray("bob  ");
        QTest::newRow("login cut at 32") << QStringList{"login=" + login40} << "login" << QByteArray(32, 'L');
        QTest::newRow("password cut at 64")
            << QStringList{"password=" + password70} << "password" << QByteArray(64, 'p');
        QTest::newRow("server cut at 256")
            << QStringList{"server=" + name300} << "server" << QByteArray(256, 'n');
        QTest::newRow("later line wins")
            << QStringList{"login=first", "login=second"} << "login" << QByteArray("second");
        // The semicolon marks a comment even after blanks, so the login set before it stays.
        QTest::newRow("comment") << QStringList{"login=kept", "  ;login=commented"} << "login"
                                 << QByteArray("kept");
        QTest::newRow("unknown line changes nothing")
            << QStringList{"login=kept", "logon=other"} << "login" << QByteArray("kept");
        // The blank is skipped, 12 is read, the dash is passed over, 34 is added and the x ends
        // the number: 1234.
        QTest::newRow("number rule") << QStringList{"TCPlistenport= 12-34x"} << "tcp" << QByteArray("1234");
        QTest::newRow("no digits give 0") << QStringList{"UDPlistenport=x1"} << "udp" << QByteArray("0");
        QTest::newRow("udp port key in capitals")
            << QStringList{"UDPLISTENPORT=\t27015"} << "udp" << QByteArray("27015");
        // A second debug line does not switch debug off again, unlike the same word typed in a
        // running session.
        QTest::newRow("debug only sets")
            << QStringList{"chatletdebug", "CHATLETDEBUG"} << "debug" << QByteArray("on");
        QTest::newRow("log name trimmed")
            << QStringList{"chatletlog   other.log \t"} << "log" << QByteArray("other.log");
        // The log name is empty after the reset and this line leaves it so. Typed in a running
        // session, the bare word clears the name.
        QTest::newRow("chatletlog without blank is unknown")
            << QStringList{"chatletlog"} << "log" << QByteArray();
        QTest::newRow("ini is stored") << QStringList{"ini=my.ini"} << "ini" << QByteArray("my.ini");
        // Only the key at the start of the line counts; a second key within the value is plain
        // text.
        QTest::newRow("value keeps its rest after the first key")
            << QStringList{"login=server=x"} << "login" << QByteArray("server=x");
    }
    void optionLineSetsItsField() {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QByteArray, expected);
        // The lines act on the same options one after the other, which is what the rows with two
        // lines rely on.
        for (const QString& line : lines)
            chatlet::ParseOptionLine(line.toStdString());
        QCOMPARE(Field(field), expected);
    }

    void numberRule_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("skipBlanks");
        QTest::addColumn<int>("value");
        QTest::newRow("dash is skipped") << QByteArray("12-34x") << false << 1234;
        // The dash is passed over wherever it stands, so a negative number cannot come out of it.
        QTest::newRow("leading dash is no sign") << QByteArray("-5") << false << 5;
        // The flag decides about leading blanks: with it " \t42" gives 42, without it the blank
        // ends the number before a digit is read and the result is 0.
        QTest::newRow("blanks skipped for keys") << QByteArray(" \t42") << true << 42;
        QTest::newRow("blank stops after a colon") << QByteArray(" 42") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        // The reader makes no range check, so a caller gets numbers that do not fit a 16-bit port.
        QTest::newRow("above 65535 kept") << QByteArray("70000") << false << 70000;
    }
    void numberRule() {
        QFETCH(QByteArray, text);
        QFETCH(bool, skipBlanks);
        QFETCH(int, value);
        QCOMPARE(chatlet::ReadNumber(text.toStdString(), skipBlanks), value);
    }

    void writtenOptionFileReadsBack() {
        QTemporaryDir dir;
        const QString file = dir.filePath("out.ini");
        // The log name also appears in the written file, as its first line, so it has to be known
        // for the exact comparison below.
        Options().logFile = dir.filePath("chatlet.log").toStdString();
        for (const char* line : {"server=10.0.0.1:28960", "myaddr=10.0.0.2:1234", "login=admin",
                                 "password=pw", "TCPlistenport=4000"})
            chatlet::ParseOptionLine(line);
        chatlet::ParseOptionLine(("chatletwrite " + file).toStdString());

        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file has a fixed order and plain line feeds. The UDP port was not set and gets no
        // line, so reading the file back leaves it 0. The port key is written with a capital P,
        // which reads back because keys match in any case.
        const QByteArray expected =
            "chatletlog " + dir.filePath("chatlet.log").toLatin1() +
            "\nserver=10.0.0.1:28960\nmyaddr=10.0.0.2:1234\nlogin=admin\npassword=pw\n"
            "TCPlistenPort=4000\n";
        QCOMPARE(written.readAll(), expected);
        // The file holds the password in plain text, so neither group nor others may read it.
        QVERIFY(!(written.permissions() & (QFile::ReadOther | QFile::ReadGroup)));
        written.close();

        // This has to be a copy: a reference would show the cleared options after the reset in the
        // next line.
        const auto before = Options();
        chatlet::ResetState();
        // The text ends in a line feed, so the last piece is an empty line, which the parser must
        // take without changing an option.
        for (const QByteArray& line : expected.split('\n'))
            chatlet::ParseOptionLine(line.toStdString());
        QCOMPARE(Options().server, before.server);
        QCOMPARE(Options().myAddr, before.myAddr);
        QCOMPARE(Options().login, before.login);
        QCOMPARE(Options().password, before.password);
        QCOMPARE(Options().tcpListenPort, 4000);
        QCOMPARE(Options().udpListenPort, 0);
        QCOMPARE(Options().logFile, before.logFile);
    }

    // The option file holds the password: an existing file ends up private.
    void optionFileOverExistingFileIsPrivate() {
        QTemporaryDir dir;
        Options().logFile = dir.filePath("chatlet.log").toStdString();
        chatlet::ParseOptionLine("password=secret");
        const QString file = dir.filePath("open.ini");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The old content is long, so a writer that did not cut the file would leave a run of
            // o behind the new text.
            f.write(QByteArray(500, 'o') + "\n");
        }
        // Sets the mode outright, whatever the umask made of it. A mode given when opening a file
        // applies to new files only, so the writer has to tighten an existing one itself.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
        chatlet::ParseOptionLine(("chatletwrite " + file).toStdString());
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        // The mask drops the file type and keeps the permission bits, which must be read and write
        // for the owner and nothing else.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("password=secret\n"));
        // Looks for a run of 20, as a single o also occurs in ordinary lines such as chatletlog.
        QVERIFY(!text.contains(QByteArray(20, 'o')));
        QVERIFY(logText(dir).contains("Configuration written to file: " + file.toLocal8Bit()));
    }

    // Only a regular file is written: a link, a pipe or a folder is refused
    // and left as it was.
    void optionFileRefusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"link", "dangling link", "pipe", "folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void optionFileRefusesWhatIsNoRegularFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        Options().logFile = dir.filePath("chatlet.log").toStdString();
        chatlet::ParseOptionLine("password=secret");
        const QString target = dir.filePath("target.txt");
        const QString path = dir.filePath("codchat.ini");
        const QByteArray p = QFile::encodeName(path);
        if (kind == "link" || kind == "dangling link") {
            // Both link kinds point to the same target name; only the first creates the target, so
            // the second link leads nowhere.
            if (kind == "link") {
                QFile t(target);
                QVERIFY(t.open(QIODevice::WriteOnly));
                t.write("keep\n");
            }
            QVERIFY(QFile::link(target, path));
        } else if (kind == "pipe") {
            // Opening a pipe for writing normally waits for a reader. This one has none, so a
            // plain open would hang the test.
            QVERIFY(::mkfifo(p.constData(), 0600) == 0);
        } else {
            QVERIFY(QDir(dir.path()).mkdir("codchat.ini"));
        }
        chatlet::ParseOptionLine(("chatletwrite " + path).toStdString());
        // The refusal has a record of its own, and the next line makes sure that success is not
        // reported as well.
        QVERIFY(logText(dir).contains("Configuration not written to file: " + path.toLocal8Bit()));
        QVERIFY(!logText(dir).contains("Configuration written"));
        if (kind == "link") {
            // The file behind the link must keep its content, which would be lost if the writer
            // followed the link.
            QFile t(target);
            QVERIFY(t.open(QIODevice::ReadOnly));
            QCOMPARE(t.readAll(), QByteArray("keep\n"));
        }
        // Opening a dangling link for creation would make the target file, so its absence shows
        // that the link was not followed.
        if (kind == "dangling link") QVERIFY(!QFileInfo::exists(target));
        struct stat info {};
        // lstat describes the entry itself. stat would follow the link, find a regular file for
        // "link" and fail for "dangling link".
        QVERIFY(::lstat(p.constData(), &info) == 0);
        QVERIFY(!S_ISREG(info.st_mode));
    }

    // Command line and option file decide how chatlet starts or why it ends.
    void optionsDecideStartUp_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("iniName");
        QTest::addColumn<QStringList>("iniLines");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("logName");

        // No server has to answer at this address, as these runs end through the typed exit word
        // or at a start-up check.
        const QString server = "server=127.0.0.1:9";
        const QString myaddr = "myaddr=127.0.0.1:0";
        const QStringList base{server, myaddr, "login=admin", "password=pw"};
        const QStringList ini{"ini=codchat.ini"};
        using Records = QList<QByteArray>;

        // This row and the next tell replacing from filling: a login given in both places ends as
        // the file's, while one the file lacks stays as the command line gave it.
        QTest::newRow("option file wins over command line")
            << QStringList{"login=fromcommandline", "ini=codchat.ini"} << "codchat.ini"
            << QStringList{server, myaddr, "login=fromfile", "password=pw"} << 0
            << Records{"Login Name: fromfile"} << false << "chatlet.log";
        QTest::newRow("command line fills what the file lacks")
            << QStringList{"ini=codchat.ini", "login=fromcommandline"} << "codchat.ini"
            << QStringList{server, myaddr, "password=pw"} << 0 << Records{"Login Name: fromcommandline"}
            << false << "chatlet.log";
        QTest::newRow("keys in any case")
            << ini << "codchat.ini"
            << QStringList{"SERVER=127.0.0.1:9", "MyAddr=127.0.0.1:0", "LOGIN=upper", "Password=pw"} << 0
            << Records{"Server Address: 127.0.0.1:9", "Login Name: upper"} << false << "chatlet.log";
        // The line pw=x is the only one here that is no known key, comment or blank line, and the
        // row expects the help text although the start succeeds with 0.
        QTest::newRow("comments and blank lines")
            << ini << "codchat.ini" << QStringList{"; login=commented", "   ",  server,       myaddr,
                                                   "  login=  padded",  "pw=x", "password=pw"}
            << 0 << Records{"Login Name: padded"} << true << "chatlet.log";
        QTest::newRow("login cut at 32")
            << ini << "codchat.ini" << QStringList{server, myaddr, "login=" + QString(40, 'x'), "password=pw"}
            << 0 << Records{"Login Name: " + QByteArray(32, 'x')} << false << "chatlet.log";
        QTest::newRow("number rule for the server port")
            << ini << "codchat.ini"
            << QStringList{"server=127.0.0.1:12-34x", myaddr, "login=a", "password=pw"} << 0
            << Records{"Server IP: 127.0.0.1", "Server Port: 1234"} << false << "chatlet.log";
        // The number is logged as it was read, although a UDP port has only 16 bits, and the run
        // still ends with 0.
        QTest::newRow("port above 65535 logged in full")
            << ini << "codchat.ini" << QStringList{"server=127.0.0.1:70000", myaddr, "login=a", "password=pw"}
            << 0 << Records{"Server Port: 70000"} << false << "chatlet.log";
        // A name leads to a "Resolving ..." record between the address as given and the numeric
        // one, and the order of the three is checked.
        QTest::newRow("host name resolved")
            << ini << "codchat.ini" << QStringList{"server=localhost:9", myaddr, "login=a", "password=pw"}
            << 0 << Records{"Server Address: localhost:9", "Resolving ...", "Server IP: 127.0.0.1"} << false
            << "chatlet.log";
        QTest::newRow("server without port ends with 3")
            << ini << "codchat.ini" << QStringList{"server=127.0.0.1", myaddr, "login=a", "password=pw"} << 3
            << Records{"Server Address: 127.0.0.1", "**Missing Port in Server Address"} << true
            << "chatlet.log";
        // The server address is checked before this one: its port is already logged when the run
        // ends with 4.
        QTest::newRow("my address without port ends with 4")
            << ini << "codchat.ini" << QStringList{server, "myaddr=127.0.0.1", "login=a", "password=pw"} << 4
            << Records{"Server Port: 9", "My Address: 127.0.0.1", "**Missing Port in My Address"} << true
            << "chatlet.log";
        // The colon alone satisfies the check, with no digits after it, while the row above
        // without a colon ends with 4.
        QTest::newRow("my address ending in a colon is accepted")
            << ini << "codchat.ini" << QStringList{server, "myaddr=127.0.0.1:", "login=a", "password=pw"} << 0
            << Records{"My Address: 127.0.0.1:", "Login Name: a"} << false << "chatlet.log";
        // With no arguments at all the binary looks for chatlet.ini in its working folder.
        QTest::newRow("chatlet.ini read by default")
            << QStringList{} << "chatlet.ini" << base << 0 << Records{"Login Name: admin"} << false
            << "chatlet.log";
        // The log name stands in the first line of the file, and the records are then looked for
        // under the trimmed name.
        QTest::newRow("log name from the option file")
            << ini << "codchat.ini" << (QStringList{"chatletlog   other.log  "} + base) << 0
            << Records{"Login Name: admin"} << false << "other.log";
    }
    void optionsDecideStartUp() {
        QFETCH(QStringList, args);
        QFETCH(QString, iniName);
        QFETCH(QStringList, iniLines);
        QFETCH(int, exitCode);
        QFETCH(QList<QByteArray>, records);
        QFETCH(bool, help);
        QFETCH(QString, logName);

        // Each row gets its own temporary folder as working folder, so the bare file names in the
        // options refer to files there.
        ChatletRun run;
        run.writeOptions(iniName, iniLines);
        run.start(args);
        // Written at once and left waiting in standard input until the session reads it. Rows that
        // end with 3 or 4 stop at the start-up checks and do not need it.
        run.process.write("chatletexit\n");
        QVERIFY(run.finish(10000));
        // Tells a crash from a normal end first, because the exit code means nothing after a
        // crash.
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), exitCode);
        QCOMPARE(run.output().contains(kHelp), help);
        // Each row supplies a password, so the prompt for it must not appear.
        QVERIFY(!run.output().contains("Login Password:"));

        // Opens the log by the row's name, since records() of ChatletRun reads chatlet.log only.
        QFile logFile(run.path(logName));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QList<QByteArray> texts;
        // Skips the empty piece after the last line feed and cuts off the 22-byte time stamp.
        for (const QByteArray& line : logFile.readAll().split('\n'))
            if (line.size() >= 22) texts.append(line.mid(22));
        QVERIFY2(InOrder(texts, records), texts.join('|').constData());
        // The help goes to standard output only and must leave no record in the log.
        QVERIFY(!texts.contains("CHATLET Help"));
    }

    void promptsAskForMissingValues_data() {
        QTest::addColumn<QStringList>("iniLines");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("passwordTyped");

        // The fake server's port is known only at run time, so the table holds a marker that the
        // test replaces.
        const QString server = "server=%SERVER%";
        const QString myaddr = "myaddr=127.0.0.1:0";
        // The prompts come in the order server, my address, login, password. Each typed character
        // is echoed, but the two of the password appear as two stars.
        QTest::newRow("all four in order")
            << QStringList{} << QByteArray("%SERVER%\n127.0.0.1:0\nbob\npw\nchatletexit\n") << 0
            << QByteArray("\nServer Address/Port:\n%SERVER%\n\nMy Address/Port:\n127.0.0.1:0\n\nLogin "
                          "Username:\nbob\n"
                          "\nLogin Password:\n**\n")
            << QByteArray("Login Name: bob") << true;
        QTest::newRow("password shown as stars")
            << QStringList{server, myaddr, "login=bob"} << QByteArray("secret\nchatletexit\n") << 0
            << QByteArray("\nLogin Password:\n******\n") << QByteArray() << true;
        // The empty first answer is not accepted: the same prompt is shown a second time and takes
        // bob.
        QTest::newRow("empty answer asked again")
            << QStringList{server, myaddr, "password=pw"} << QByteArray("\nbob\nchatletexit\n") << 0
            << QByteArray("\nLogin Username:\n\n\nLogin Username:\nbob\n") << QByteArray("Login Name: bob")
            << false;
        // The backspace removes the m, and the line is redrawn as bo with a blank over the old
        // letter. The b typed next makes it bob.
        QTest::newRow("backspace removes a character")
            << QStringList{server, myaddr, "password=pw"} << QByteArray("bom\bb\nchatletexit\n") << 0
            << QByteArray("\rbo \b") << QByteArray("Login Name: bob") << false;
        // The 32nd character completes the answer and a line end is shown, so the text that
        // follows is already input for the session and ends it.
        QTest::newRow("login complete at 32 without Enter")
            << QStringList{server, myaddr, "password=pw"} << QByteArray(32, 'a') + "chatletexit\n"
            << 0 << QByteArray("\nLogin Username:\n" + QByteArray(32, 'a') + "\n")
            << QByteArray("Login Name: " + QByteArray(32, 'a')) << false;
        // Esc ends the program at once, without Enter and with the answer half typed.
        QTest::newRow("Esc ends with 2") << QStringList{server, myaddr, "password=pw"} << QByteArray("bo\x1b")
                                         << 2 << QByteArray("\nLogin Username:\nbo") << QByteArray() << false;
        // Nothing is typed and the input is closed, which must end the prompt with the same code 2
        // rather than leave it waiting.
        QTest::newRow("closed input ends with 2")
            << QStringList{server, myaddr, "password=pw"} << QByteArray() << 2
            << QByteArray("\nLogin Username:\n") << QByteArray() << false;
    }
    void promptsAskForMissingValues() {
        QFETCH(QStringList, iniLines);
        QFETCH(QByteArray, typed);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, record);
        QFETCH(bool, passwordTyped);

        FakeUconServer server("pw");
        const QByteArray serverText = server.address().toLatin1();
        // The marker can stand in the typed text, in the expected output and in the option lines,
        // so it is replaced in all three before the run starts.
        typed.replace("%SERVER%", serverText);
        shown.replace("%SERVER%", serverText);
        iniLines.replaceInStrings("%SERVER%", server.address());

        ChatletRun run;
        run.writeOptions("codchat.ini", iniLines);
        run.start({"ini=codchat.ini"});
        run.process.write(typed);
        // After the typed bytes the binary sees the end of its input, which the row with closed
        // input depends on.
        run.process.closeWriteChannel();
        QVERIFY(run.finish(10000));
        QCOMPARE(run.process.exitCode(), exitCode);
        QVERIFY2(run.output().contains(shown), run.output().constData());
        // Rows without an expected record leave it empty, and looking for an empty record would
        // fail them.
        if (!record.isEmpty()) QVERIFY(run.records().contains(record));

        if (exitCode == 0) {
            // A typed password arms no heartbeat: the exit datagram is then the only one.
            server.collectFor(200);
            QCOMPARE(server.datagrams().size(), passwordTyped ? 1 : 2);
            // The exit datagram is the last one in both cases, whether or not a heartbeat was sent
            // before it.
            const auto decoded = server.decode(server.datagrams().last().bytes);
            QVERIFY(decoded.valid && !decoded.heartbeat);
            QCOMPARE(decoded.command, QByteArray("chatletexit"));
        } else {
            QCOMPARE(server.datagrams().size(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(ChatletOptionsTest)
#include "tst_chatlet_options.moc"
