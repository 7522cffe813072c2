/*
 * Drives FtpConnection against an FTP server inside the test process, checking listings, folder
 * changes, downloads, failures, cancelling and the signals that report them. Execute only starts
 * an operation; the event loop carries it on until StillExecuting turns false and Ended is
 * emitted, after which the result is read from ResponseCode, ResponseInfo and GetChunk. One login
 * serves consecutive operations until the connection is closed, so many tests also count the
 * logins the server saw. Slow transfers come from the server's throttle, which gives a test time
 * to cancel or to watch the event loop.
 */
#include "FtpTestServer.h"
#include "platform/FtpConnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class tst_FtpConnection : public QObject {
    Q_OBJECT
private slots:
    void listsTheLoginFolder();
    void entersAndLeavesFolders();
    void backToBackOperationsNeverStall();
    void fetchesFilesOnOneLogin();
    void reportsTheStatesOfAnOperation();
    void endedComesOnceForEveryOperation();
    void failures_data();
    void failures();
    void badPortOrNameFailsBeforeConnecting();
    void transferNeverFreezesTheEventLoop();
    void cancelLeavesNoFileAndTheConnectionWorksAgain();

private:
    std::unique_ptr<FtpConnection> connectionTo(const FtpTestServer& server);
    static QString listing(FtpConnection& ftp);
    // Runs one operation to its end; false when it could not start or ran
    // past the deadline.
    static bool run(FtpConnection& ftp, const QString& op, const QString& a = QString(),
                    const QString& b = QString(), int deadlineMs = 15000);
};

// The server has to be running already, because its port is copied here. The caller owns the
// connection and can change host, port, password or time-out before the first Execute.
std::unique_ptr<FtpConnection> tst_FtpConnection::connectionTo(const FtpTestServer& server) {
    auto ftp = std::make_unique<FtpConnection>();
    ftp->RemoteHost = QStringLiteral("127.0.0.1");
    ftp->RemotePort = server.port();
    ftp->UserName = server.user;
    ftp->Password = server.password;
    ftp->RequestTimeout = 10;
    return ftp;
}

// Empties the connection's text: pieces are taken until an empty one comes, so a second call for
// the same listing returns nothing.
QString tst_FtpConnection::listing(FtpConnection& ftp) {
    QString text, piece;
    while (!(piece = ftp.GetChunk()).isEmpty()) {
        // A piece over 4096 characters gives a marker instead of the text, so the caller's
        // comparison fails and shows the size.
        if (piece.size() > 4096) return QStringLiteral("<piece of %1>").arg(piece.size());
        text += piece;
    }
    return text;
}

// True means only that the operation ended, not that it succeeded; callers check ResponseCode for
// that. Waiting with qWait keeps the event loop turning, which both the connection and the server
// in this process depend on.
bool tst_FtpConnection::run(FtpConnection& ftp, const QString& op, const QString& a, const QString& b,
                            int deadlineMs) {
    if (!ftp.Execute(op, a, b)) return false;
    QElapsedTimer clock;
    clock.start();
    while (ftp.StillExecuting() && clock.elapsed() < deadlineMs)
        QTest::qWait(10);
    // Asked once more, so an operation still running at the deadline counts as a failure.
    return !ftp.StillExecuting();
}

void tst_FtpConnection::listsTheLoginFolder() {
    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    auto ftp = connectionTo(server);
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QCOMPARE(ftp->ResponseInfo(), QString());
    // Folders carry a trailing slash and each entry ends with CR LF; that is the form in which
    // callers receive a listing.
    QCOMPARE(listing(*ftp), QStringLiteral("a b%c/\r\nmain/\r\npb/\r\nreadme.txt\r\n"));
    QCOMPARE(ftp->GetChunk(), QString());
    QCOMPARE(ftp->LoginFolder(), QStringLiteral("/"));
}

void tst_FtpConnection::entersAndLeavesFolders() {
    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    auto ftp = connectionTo(server);

    QVERIFY(run(*ftp, "CD", "pb"));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(listing(*ftp), QStringLiteral("pbrcon.dat\r\nsvss/\r\n"));
    // The current folder is kept with a slash at both ends, and the root is a single one.
    QCOMPARE(ftp->CurrentFolder(), QStringLiteral("/pb/"));

    QVERIFY(run(*ftp, "CDUP"));
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(listing(*ftp), QStringLiteral("a b%c/\r\nmain/\r\npb/\r\nreadme.txt\r\n"));
    QCOMPARE(ftp->CurrentFolder(), QStringLiteral("/"));

    // The space and the percent sign have to reach the server literally; treated as part of a URL,
    // the name would be changed on the way.
    QVERIFY(run(*ftp, "CD", "a b%c"));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(listing(*ftp), QStringLiteral("inside.txt\r\n"));
    QCOMPARE(ftp->CurrentFolder(), QStringLiteral("/a b%c/"));

    // A folder that is not there leaves the current one as it was.
    QVERIFY(run(*ftp, "CD", "nothere"));
    // The run itself still counts as ended; only the code tells that the server refused.
    QCOMPARE(ftp->ResponseCode(), FtpError::Refused);
    QCOMPARE(ftp->CurrentFolder(), QStringLiteral("/a b%c/"));
    // CDUP at the root stays there.
    QVERIFY(run(*ftp, "CD", "/"));
    QVERIFY(run(*ftp, "CDUP"));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QCOMPARE(ftp->CurrentFolder(), QStringLiteral("/"));
    // All the steps above, the refused one included, went over a single login.
    QCOMPARE(server.logins().size(), 1);
}

// The picker starts each listing the moment the folder step before it has
// ended, and a fast server answers the passive-mode request in the same
// pass: no operation may then wait for its time-out.
void tst_FtpConnection::backToBackOperationsNeverStall() {
    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    auto ftp = connectionTo(server);
    // The four steps go down to pb/svss and back up to the root, so the series can be repeated
    // without a reset. An empty folder is among them, because a listing without any data must end
    // properly too.
    const struct {
        const char* op;
        const char* argument;
        const char* listing; // after the "DIR" that follows
    } steps[] = {
        {.op = "CD", .argument = "pb", .listing = "pbrcon.dat\r\nsvss/\r\n"},
        {.op = "CD", .argument = "svss", .listing = ""},
        {.op = "CDUP", .argument = "", .listing = "pbrcon.dat\r\nsvss/\r\n"},
        {.op = "CDUP", .argument = "", .listing = "a b%c/\r\nmain/\r\npb/\r\nreadme.txt\r\n"},
    };
    // Each operation starts from the end of the one before, as the picker
    // goes on: what each ended with, in order.
    const int total = 10 * int(std::size(steps)) * 2;
    // Filled with one entry for each ended operation. The total is 10 rounds of 4 steps with a
    // listing after each, so 80.
    QStringList ended;
    int next = 0;
    // Even numbers are folder steps, odd ones the listing after them: number 5 is the "DIR" that
    // follows steps[2]. The counter moves on before Execute, so the operation in progress is
    // always next - 1.
    const auto startNext = [&] {
        const auto& step = steps[(next / 2) % std::size(steps)];
        const bool listing = next % 2 == 1;
        ++next;
        return listing ? ftp->Execute("DIR") : ftp->Execute(step.op, step.argument);
    };
    // Queued, so the handler runs from the event loop after the connection has finished emitting
    // Ended, and the next Execute does not start inside that signal.
    connect(
        ftp.get(), &FtpConnection::Ended, this,
        [&] {
            const auto& step = steps[((next - 1) / 2) % std::size(steps)];
            QString result = QString::number(ftp->ResponseCode());
            // The listing is taken here, before the next operation is started.
            if ((next - 1) % 2 == 1)
                result += ' ' + listing(*ftp) + " / " + QString::fromLatin1(step.listing);
            ended << result;
            if (next < total && !startNext()) ended << "could not start";
        },
        Qt::QueuedConnection);
    QVERIFY(startNext());
    // A stalled operation would end with a time-out code after its 10 seconds; the check of the
    // codes below catches that even when the whole series stays within this limit.
    QTRY_COMPARE_WITH_TIMEOUT(int(ended.size()), total, 60000);
    for (qsizetype i = 0; i < ended.size(); ++i) {
        const QString& result = ended[i];
        QVERIFY2(result.startsWith(QString::number(FtpError::None)), qPrintable(result));
        if (i % 2 == 1) {
            // Only the first space is cut off, after the code, since names such as "a b%c" hold
            // spaces too. The rest splits into what came and what was expected; for the empty
            // folder both parts are empty.
            const QStringList parts = result.mid(result.indexOf(' ') + 1).split(" / ");
            QCOMPARE(parts.value(0), parts.value(1));
        }
    }
    QCOMPARE(server.logins().size(), 1);
}

void tst_FtpConnection::fetchesFilesOnOneLogin() {
    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    QTemporaryDir local;
    auto ftp = connectionTo(server);

    QVERIFY(run(*ftp, "DIR"));
    const QString rcon = local.filePath("pbrcon.txt");
    QVERIFY(run(*ftp, "GET", "/pb/pbrcon.dat", rcon));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QFile fetched(rcon);
    QVERIFY(fetched.open(QIODevice::ReadOnly));
    QFile original(server.file("pb/pbrcon.dat"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Compared byte by byte with the server's file, so a transfer that altered line ends or other
    // bytes would fail.
    QCOMPARE(fetched.readAll(), original.readAll());

    // Relative to the current folder, which is the login folder.
    const QString readme = local.filePath("readme.txt");
    QVERIFY(run(*ftp, "GET", "readme.txt", readme));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QFile r(readme);
    QVERIFY(r.open(QIODevice::ReadOnly));
    QCOMPARE(r.readAll(), QByteArray("read me\r\n"));

    // The list holds the user once: the listing and both downloads shared the login.
    QCOMPARE(server.logins(), QStringList{server.user});
    // Exactly the two targets are there, so no working file was left beside them.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files), (QStringList{"pbrcon.txt", "readme.txt"}));
}

void tst_FtpConnection::reportsTheStatesOfAnOperation() {
    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    auto ftp = connectionTo(server);
    QList<int> states;
    connect(ftp.get(), &FtpConnection::StateChanged, this, [&](int s) { states << s; });

    QVERIFY(run(*ftp, "DIR"));
    // The full sequence of a first operation. States 1 to 4 belong to getting connected and logged
    // in, as their absence in the next check shows.
    QCOMPARE(states, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 12}));
    // The next operation reuses the login.
    states.clear();
    QVERIFY(run(*ftp, "CD", "pb"));
    QCOMPARE(states, (QList<int>{5, 6, 7, 8, 12}));
    // Cancel closes the connection: the next operation logs in again.
    states.clear();
    ftp->Cancel();
    // Checked right after the call without running the event loop: Cancel reports its states
    // before it returns, even with no operation under way.
    QCOMPARE(states, (QList<int>{9, 10}));
    states.clear();
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(states.first(), 1);
    QVERIFY(states.contains(4));
    QCOMPARE(states.last(), 12);
    // The new login lists pb, not the root: the current folder outlives the closed connection and
    // is entered again.
    QCOMPARE(listing(*ftp), QStringLiteral("pbrcon.dat\r\nsvss/\r\n"));
    QCOMPARE(server.logins().size(), 2);
}

void tst_FtpConnection::endedComesOnceForEveryOperation() {
    FtpTestServer server;
    server.plantFixtureTree();
    server.throttle = 16 * 1024;
    // The file is 16 times the throttle value, so it is still on its way when the test cancels.
    server.write("big.bin", QByteArray(256 * 1024, 'x'));
    FTP_TEST_SERVER_START(server);
    QTemporaryDir local;
    auto ftp = connectionTo(server);
    QSignalSpy ended(ftp.get(), &FtpConnection::Ended);

    // Done.
    QVERIFY(ftp->Execute("DIR"));
    // Execute returns while the operation runs; its end can only come later, from the event loop.
    QVERIFY(ftp->StillExecuting());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 15000);
    QVERIFY(!ftp->StillExecuting());
    QCOMPARE(ftp->ResponseCode(), FtpError::None);

    // Cancelled while the file comes: told as cancelled, not as done.
    qint64 received = 0;
    connect(ftp.get(), &FtpConnection::Progress, this, [&](qint64 bytes, qint64) { received = bytes; });
    QVERIFY(ftp->Execute("GET", "big.bin", local.filePath("big.bin")));
    // Waits until file data has really arrived, so that Cancel hits the transfer and not the login
    // before it.
    QTRY_VERIFY_WITH_TIMEOUT(received > 0, 15000);
    ftp->Cancel();
    // No event loop runs between Cancel and this line, so Ended has to be emitted from within
    // Cancel.
    QCOMPARE(ended.size(), 2);
    QCOMPARE(ftp->ResponseCode(), FtpError::Cancelled);
    QVERIFY(!ftp->ResponseInfo().isEmpty());

    // Failed, and closed by the handler of the failure: the failure stays
    // what it was, and the end is told once.
    QTcpServer probe;
    // Lets the system pick a free port and then closes it, which leaves a port where nobody
    // listens and a connection is refused.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    ftp->RemotePort = probe.serverPort();
    probe.close();
    // Calls back into the connection while it is still reporting the error. Cancel must then
    // neither replace the failure's code with its own nor emit Ended a second time.
    connect(ftp.get(), &FtpConnection::StateChanged, this, [&](int state) {
        if (state == FtpConnection::icError) ftp->Cancel();
    });
    QVERIFY(ftp->Execute("DIR"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 3, 15000);
    QCOMPARE(ftp->ResponseCode(), FtpError::CannotConnect);
    // Gives a second Ended, should one be queued, the time to arrive before the count is checked
    // again.
    QTest::qWait(200);
    QCOMPARE(ended.size(), 3);
    // Hidden files are included, so a partial download under a dotted working name would be found
    // as well.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Deleting the connection while an operation runs ends it quietly.
    ftp->RemotePort = server.port();
    QVERIFY(ftp->Execute("CD", "pb"));
    // Destroyed in the middle of an operation; the wait afterwards lets late socket events come
    // in, which must not reach the deleted object.
    ftp.reset();
    QTest::qWait(100);
}

// An empty password means the server's own, and an empty text accepts any reason. Both minMs and
// the time-out belong to the measured duration, the first in milliseconds, the second in seconds.
void tst_FtpConnection::failures_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port"); // "server", "closed", "silent"
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minMs");

    QTest::newRow("missing file") << "127.0.0.1"
                                  << "server"
                                  << ""
                                  << "GET"
                                  << "/pb/missing.dat" << 10 << FtpError::Refused << "550 " << 0;
    QTest::newRow("missing folder") << "127.0.0.1"
                                    << "server"
                                    << ""
                                    << "CD"
                                    << "nothere" << 10 << FtpError::Refused << "No such" << 0;
    QTest::newRow("wrong password") << "127.0.0.1"
                                    << "server"
                                    << "wrong"
                                    << "DIR"
                                    << "" << 10 << FtpError::LoginRefused << "" << 0;
    QTest::newRow("closed port") << "127.0.0.1"
                                 << "closed"
                                 << ""
                                 << "DIR"
                                 << "" << 10 << FtpError::CannotConnect << "" << 0;
    // The ending .invalid is reserved and never resolves, so the result does not depend on the
    // network of the machine.
    QTest::newRow("name not resolved") << "nonexistent.invalid"
                                       << "server"
                                       << ""
                                       << "DIR"
                                       << "" << 10 << FtpError::NameNotResolved << "" << 0;
    QTest::newRow("no host name") << "bad host"
                                  << "server"
                                  << ""
                                  << "DIR"
                                  << "" << 10 << FtpError::NameNotResolved << "" << 0;
    // Accepts and never greets: the time-out ends it, no earlier than 10 %
    // under it.
    QTest::newRow("silent listener") << "127.0.0.1"
                                     << "silent"
                                     << ""
                                     << "DIR"
                                     << "" << 2 << FtpError::TimedOut << "" << 1800;
}

// Each row must end in the error state with its own code and a reason, in reasonable time and
// without leaving a file.
void tst_FtpConnection::failures() {
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, password);
    QFETCH(QString, op);
    QFETCH(QString, remote);
    QFETCH(int, timeout);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, minMs);

    FtpTestServer server;
    server.plantFixtureTree();
    FTP_TEST_SERVER_START(server);
    QTcpServer silent;
    QList<QTcpSocket*> held;
    quint16 portNumber = server.port();
    if (port == "closed") {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        portNumber = probe.serverPort();
        probe.close();
    } else if (port == "silent") {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The socket is accepted and kept but nothing is written to it, so the client connects and
        // then waits for a greeting that never comes.
        connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
        portNumber = silent.serverPort();
    }

    QTemporaryDir local;
    const QString target = local.filePath("fetched.dat");
    auto ftp = connectionTo(server);
    ftp->RemoteHost = host;
    ftp->RemotePort = portNumber;
    if (!password.isEmpty()) ftp->Password = password;
    ftp->RequestTimeout = timeout;
    QList<int> states;
    connect(ftp.get(), &FtpConnection::StateChanged, this, [&](int s) { states << s; });

    QElapsedTimer clock;
    clock.start();
    // The deadline of 20 s lies above both time-outs used in the rows, so the operation has to end
    // by itself.
    QVERIFY(run(*ftp, op, remote, op == "GET" ? target : QString(), 20000));
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(states.last(), int(FtpConnection::icError));
    // A failed operation must not pass through the completed state on its way, or a listener would
    // take it for done.
    QVERIFY(!states.contains(FtpConnection::icResponseCompleted));
    QCOMPARE(ftp->ResponseCode(), code);
    QVERIFY2(ftp->ResponseInfo().contains(text), qPrintable(ftp->ResponseInfo()));
    QVERIFY(!ftp->ResponseInfo().isEmpty());
    QVERIFY2(elapsed >= minMs, qPrintable(QString::number(elapsed)));
    // For the rows without a minimum the limit is 8 s, below their time-out of 10 s: a failure
    // found only by waiting would not pass. The silent listener gets 1800 + 8000 = 9800 ms.
    QVERIFY2(elapsed < minMs + 8000, qPrintable(QString::number(elapsed)));
    // The reason is text meant for showing, so the login's password must not appear in it.
    QVERIFY(!ftp->ResponseInfo().contains(server.password));
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Requests that cannot be valid are turned down by Execute itself: it returns false, nothing is
// left running and no state is reported.
void tst_FtpConnection::badPortOrNameFailsBeforeConnecting() {
    FtpConnection ftp;
    QSignalSpy states(&ftp, &FtpConnection::StateChanged);
    ftp.RemoteHost = QStringLiteral("127.0.0.1");
    // Above 65535, the highest port. Cut down to 16 bits it would become 4464 and reach some other
    // service.
    ftp.RemotePort = 70000;
    QVERIFY(!ftp.Execute("DIR"));
    QVERIFY(!ftp.StillExecuting());
    ftp.RemotePort = 0;
    QVERIFY(!ftp.Execute("DIR"));
    ftp.RemotePort = 21;
    // The port is valid again here, so the empty host name alone is the reason for the refusal.
    ftp.RemoteHost.clear();
    QVERIFY(!ftp.Execute("DIR"));
    ftp.RemoteHost = QStringLiteral("127.0.0.1");
    // Host and port are now both fine; the operation is refused because listing is called "DIR"
    // here, not by the FTP command's name.
    QVERIFY(!ftp.Execute("LIST"));
    // A name holding a line break is never sent.
    QVERIFY(!ftp.Execute("CD", QStringLiteral("x\r\nDELE ban.txt")));
    // FTP commands end at a line break, so the rest of such a name would be read as another
    // command. A lone line feed is refused just like the CR LF above.
    QVERIFY(!ftp.Execute("GET", QStringLiteral("a\nb"), QStringLiteral("/tmp/never")));
    // The trailing slash names a folder, which cannot be fetched as a file.
    QVERIFY(!ftp.Execute("GET", QStringLiteral("pb/"), QStringLiteral("/tmp/never")));
    // Time for signals that might have been queued, so that the count of zero means something.
    QTest::qWait(50);
    QCOMPARE(states.size(), 0);
    QCOMPARE(ftp.ResponseCode(), FtpError::BadRequest);
}

void tst_FtpConnection::transferNeverFreezesTheEventLoop() {
    FtpTestServer server;
    // Sent in pieces of 4 KiB, about two seconds in all.
    server.throttle = 6 * 1024;
    // 24 KiB in pieces of 4 KiB makes six pieces, enough for several progress reports.
    server.write("big.bin", QByteArray(24 * 1024, 'x'));
    FTP_TEST_SERVER_START(server);
    QTemporaryDir local;
    auto ftp = connectionTo(server);
    QList<qint64> progress;
    connect(ftp.get(), &FtpConnection::Progress, this, [&](qint64 bytes, qint64) { progress << bytes; });

    QTimer ticker;
    ticker.setInterval(20);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    int ticks = 0;
    // Each tick measures the time since the one before. While the event loop is blocked no tick
    // can come, so the longest gap is the longest freeze.
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++ticks;
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticker.start();
    QVERIFY(run(*ftp, "GET", "big.bin", local.filePath("big.bin"), 30000));
    ticker.stop();
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QCOMPARE(QFileInfo(local.filePath("big.bin")).size(), 24 * 1024);
    // Without a real duration the two checks below would prove nothing.
    QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed))); // it was throttled
    // A frozen loop would show as one gap as long as the transfer.
    QVERIFY2(longestGap < elapsed / 2, qPrintable(QString::number(longestGap)));
    // One tick in four is enough, which leaves room for a busy machine: a transfer of 2000 ms
    // would ideally give 100 ticks and needs 25.
    QVERIFY2(ticks >= elapsed / 20 / 4, qPrintable(QString::number(ticks)));
    // Progress rises step by step to the whole file.
    QVERIFY(progress.size() >= 3);
    // Strictly rising: a report that repeats the previous amount fails too.
    for (qsizetype i = 1; i < progress.size(); ++i)
        QVERIFY(progress[i] > progress[i - 1]);
    QCOMPARE(progress.last(), 24 * 1024);
}

void tst_FtpConnection::cancelLeavesNoFileAndTheConnectionWorksAgain() {
    FtpTestServer server;
    server.throttle = 16 * 1024;
    server.write("big.bin", QByteArray(256 * 1024, 'x'));
    server.write("small.txt", "small");
    FTP_TEST_SERVER_START(server);
    QTemporaryDir local;
    auto ftp = connectionTo(server);
    qint64 received = 0;
    connect(ftp.get(), &FtpConnection::Progress, this, [&](qint64 bytes, qint64) { received = bytes; });

    QVERIFY(ftp->Execute("GET", "big.bin", local.filePath("big.bin")));
    // Cancelling only makes sense to test once part of the file has come in.
    QTRY_VERIFY_WITH_TIMEOUT(received > 0, 15000);
    ftp->Cancel();
    // The operation is over as soon as Cancel returns; the wait that follows is for anything that
    // might still write a file late.
    QVERIFY(!ftp->StillExecuting());
    QTest::qWait(100);
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Uses the same object again, which has to connect and log in anew without any help from the
    // caller.
    QVERIFY(run(*ftp, "DIR"));
    QCOMPARE(ftp->ResponseCode(), FtpError::None);
    QCOMPARE(listing(*ftp), QStringLiteral("big.bin\r\nsmall.txt\r\n"));
    QVERIFY(run(*ftp, "GET", "small.txt", local.filePath("small.txt")));
    // The finished download stands alone, so neither the cancelled file nor a working copy of
    // either one remains.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"small.txt"});
}

// The sockets need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_FtpConnection)
#include "tst_FtpConnection.moc"
