// The status logger: its texts without a window, and the "Status logs"
// window against a fake game server on loopback: the interval and name
// checks, the queries and the log file they grow, the list of logs with
// View and Remove, Hide and the Logger tab's button.
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "history/StatusLog.h"
#include "history/frmLogConsole.h"
#include "history/frmLogViewer.h"
#include "platform/FileStamp.h"
#include "platform/UdpSocket.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"
#include "shell/frmMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Matches one header block with any date and time. It opens with a line break but ends right at
// the last dash, so the reply after it has to bring its own "\r\n". It is unanchored: the tests
// add "^" and "$" where the whole file must match.
const QString kBlock = R"(\r\n-{22}\r\n\[\d\d-\d\d-\d{4} - \d\d:\d\d:\d\d\] \r\n-{22})";

// Counts since the server began and is never reset, so callers compare with an earlier count or
// expect an absolute one in a fresh fixture. Only an rcon request whose command is exactly
// "status" adds one.
int statusQueries(const FakeGameServer& server) {
    int n = 0;
    for (const auto& r : server.received())
        n += r.rcon && r.command == "status";
    return n;
}

// A server window connected to the fake server, with the log window already open and every
// "status" answered by one map line. The log window belongs to the DialogRegistry, so w is only
// borrowed. The destructor's body runs before f is destroyed, which means the run is stopped and
// the window closed while the server and the home folder still exist.
struct Logger {
    ServerWindowFixture f;
    frmLogConsole* w = nullptr;
    explicit Logger(const QString& game = "cod4") : f(game) {
        f.connectSockets();
        f.server.on("status", "map: mp_crash\n");
        w = open();
    }
    ~Logger() {
        // Stop comes before Close because a running log keeps the window's own Close button
        // disabled.
        if (w) w->cmdStop->click();
        DialogRegistry::Close("frmLogConsole");
    }
    // As the admin opens it: the Logger tab's "Status logs".
    frmLogConsole* open() const {
        // Goes through the button each time, so a second call also shows what the button does with
        // a window that is already there. The cast gives null when no such window is registered.
        PageOf<LoggerPage>(f.window)->cmdPlayerLoggerStatusLogs->click();
        return qobject_cast<frmLogConsole*>(DialogRegistry::Find("frmLogConsole"));
    }
    QString file(const QString& name) const { return f.home.file("Logs/Status/" + name + ".log"); }
    // Latin-1 turns each byte into one character, so lengths and the "\r\n" counts in the text are
    // those of the file.
    QString read(const QString& name) const {
        return QString::fromLatin1(f.home.read("Logs/Status/" + name + ".log"));
    }
    // Does not check that logging began: the tests of refused intervals and names use it too and
    // look at Logging() afterwards.
    void start(const QString& seconds, const QString& name) const {
        w->txtSec->setText(seconds);
        w->txtSave->setText(name);
        w->cmdStart->click();
    }
    // One interval of the logger's seconds, without waiting for them.
    void query() const {
        // Five ticks make one query only with an interval of 5, so a test that calls this must
        // start with "5". It waits until the request has reached the server, not until the reply
        // is in the file; callers wait for the file themselves. A failed comparison leaves only
        // this helper, not the test that called it.
        const int before = statusQueries(f.server);
        for (int i = 0; i < 5; ++i)
            w->tmrStatus_Timer();
        QTRY_COMPARE(statusQueries(f.server), before + 1);
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// test of the same name. Each test that needs a window builds its own, so a log or a setting from
// one test is not there in the next.
class tst_StatusLogger : public QObject {
    Q_OBJECT
private slots:
    void headerBlock();
    void cleanReply_data();
    void cleanReply();
    void interval_data();
    void interval();
    void intervalInTheWindow_data();
    void intervalInTheWindow();
    void namesStayInTheFolder_data();
    void namesStayInTheFolder();
    void queriesOneIntervalApart();
    void blocksAndRepliesReachTheFile();
    void replyCutAnywhereLogsTheSame_data();
    void replyCutAnywhereLogsTheSame();
    void blackOpsForm();
    void otherActiveWindowGetsNoPassword();
    void secondRunKeepsTheFirst();
    void longLogGrowsByTheNewTextAlone();
    void removedLogBeginsAgain();
    void hideKeepsLoggingAndTheButtonShowsItAgain();
    void listViewAndRemove();
    void noServerWindow();
    void messagesInAnotherLanguage();
};

void tst_StatusLogger::headerBlock() {
    // Day 14 cannot be a month, which pins the day-first order, and 9:05:07 shows that the hour,
    // minute and second are padded to two digits.
    QCOMPARE(StatusLog::HeaderBlock(QDate(2026, 12, 14), QTime(9, 5, 7)),
             QString("\r\n----------------------\r\n[14-12-2026 - 09:05:07] \r\n----------------------"));
}

void tst_StatusLogger::cleanReply_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("text");
    // The four 0xff bytes and the "print" line go, and each "\n" becomes "\r\n".
    QTest::newRow("print header") << QByteArray("\xff\xff\xff\xffprint\nmap: mp_crash\n")
                                  << "map: mp_crash\r\n";
    QTest::newRow("flagged header") << QByteArray("\xff\xff\xff\xff\x01print\nnum score\n")
                                    << "num score\r\n";
    // Without a header nothing is cut off, and no line break is added to a text that ends without
    // one.
    QTest::newRow("no header") << QByteArray("two\nlines") << "two\r\nlines";
    // Byte 0xf6 alone is "ö" in Windows-1252 but not valid UTF-8, so a reply decoded as UTF-8
    // would lose the letter.
    QTest::newRow("Windows-1252") << QByteArray("\xff\xff\xff\xffprint\nJ\xf6rg\n")
                                  << QString::fromUtf8("Jörg\r\n");
}

void tst_StatusLogger::cleanReply() {
    QFETCH(QByteArray, datagram);
    QFETCH(QString, text);
    // As the status question's reply reaches the log.
    QCOMPARE(Rcon::CleanPlayerlistReply(datagram), text);
}

void tst_StatusLogger::interval_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds"); // 0: refused
    // 4 is the highest refused whole number, just below the minimum of 5; "05" shows that the text
    // is read as a number, with the zero ignored.
    QTest::newRow("4") << "4" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("fraction") << "5.5" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("leading zero") << "05" << 5;
    QTest::newRow("10") << "10" << 10;
}

void tst_StatusLogger::interval() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    // An empty result becomes 0, which cannot be confused with an accepted interval because those
    // start at 5.
    QCOMPARE(StatusLog::Interval(text).value_or(0), seconds);
}

void tst_StatusLogger::intervalInTheWindow_data() {
    // The same rows as for the bare function, so the window cannot accept or refuse anything the
    // function judges otherwise.
    interval_data();
}

void tst_StatusLogger::intervalInTheWindow() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    Logger l;
    PromptScript prompts;
    // Only a refused row brings up a message, so only then is an answer laid ready.
    if (!seconds) prompts.answer(Prompt::Answer::Ok);
    l.start(text, "log1");
    QCOMPARE(l.w->Logging(), seconds > 0);
    if (seconds) {
        // The bar runs over one interval: with "10" its maximum is 10.
        QCOMPARE(l.w->pbStatus->maximum(), seconds);
        QVERIFY(!l.w->cmdStart->isEnabled() && !l.w->cmdClose->isEnabled() && !l.w->txtSec->isEnabled());
        return;
    }
    QCOMPARE(prompts.last().text, QString("Enter an interval of at least 5 seconds!"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QVERIFY(l.w->cmdStart->isEnabled() && l.w->cmdStop->isEnabled() && l.w->cmdHide->isEnabled() &&
            l.w->cmdClose->isEnabled());
}

void tst_StatusLogger::namesStayInTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("back slash") << "a\\b";
    QTest::newRow("empty") << "";
}

void tst_StatusLogger::namesStayInTheFolder() {
    QFETCH(QString, name);
    Logger l;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    l.start("5", name);
    QCOMPARE(prompts.last().text, QString("Enter a log name without folders or special characters."));
    QVERIFY(!l.w->Logging());
    // Where "../x" would land if it were joined to Logs/Status unchecked. For the other rows this
    // holds anyway; their check is the message and Logging().
    QVERIFY(!QFile::exists(l.f.home.file("Logs/x.log")));
    // The counterpart: a space and a digit are allowed, so the check does not refuse ordinary
    // names.
    QVERIFY(StatusLog::ValidName("log 2"));
}

void tst_StatusLogger::queriesOneIntervalApart() {
    Logger l;
    QElapsedTimer clock;
    l.start("5", "timed");
    clock.start();
    // Qt's default wait of 5 seconds is as long as the interval itself, so both waits get 15.
    QTRY_COMPARE_WITH_TIMEOUT(statusQueries(l.f.server), 1, 15000);
    // The first query one interval after Start, not at Start (Qt's coarse
    // timers may fire up to 5 % early).
    QVERIFY2(clock.elapsed() >= 4500, qPrintable(QString::number(clock.elapsed())));
    // Read only once the polling has noticed the query, so it may be a little late and make the
    // next gap look shorter. Five percent of 5000 ms is 250 ms, and the limit of 4500 leaves as
    // much again for this.
    const qint64 first = clock.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(statusQueries(l.f.server), 2, 15000);
    QVERIFY2(clock.elapsed() - first >= 4500, qPrintable(QString::number(clock.elapsed() - first)));
    const auto& r = l.f.server.received().last();
    QVERIFY(!r.cod7Form);
    QCOMPARE(r.password, QByteArray("secret"));
    QVERIFY(r.bytes.startsWith("\xff\xff\xff\xffrcon secret status"));
}

void tst_StatusLogger::blocksAndRepliesReachTheFile() {
    Logger l;
    // Two datagrams, the second with the 0x01 header.
    l.f.server.on("status", {FakeGameServer::Reply{.text = "map: mp_crash\n"},
                             FakeGameServer::Reply{.text = "players: 0\n", .delayMs = 50, .flagged = true}});
    l.start("5", "log1");
    l.query();
    // Waits for the end of the second datagram, which comes 50 ms after the first. The last "\r\n"
    // is not the server's: the log closes with an extra line break after the reply.
    QTRY_VERIFY(l.read("log1").endsWith("players: 0\r\n\r\n"));
    QVERIFY(QRegularExpression("^" + kBlock + R"(\r\nmap: mp_crash\r\nplayers: 0\r\n\r\n$)")
                .match(l.read("log1"))
                .hasMatch());
    // All of it is in the file; the window keeps none of it.
    QCOMPARE(l.w->UnwrittenSize(), 0);
    // A silent server: the block waits in the log for the next reply.
    l.f.server.on("status", QList<FakeGameServer::Reply>{});
    l.query();
    // That nothing is written cannot be waited for as a condition, so a fixed time has to pass
    // before the file is looked at.
    QTest::qWait(300);
    // Each block has two dashed lines, so 2 means the first block alone: the silent query's block
    // is not in the file yet.
    QCOMPARE(l.read("log1").count("----------------------"), 2);
    l.f.server.on("status", "map: mp_backlot\n");
    l.query();
    QTRY_VERIFY(l.read("log1").contains("mp_backlot"));
    // Three blocks of two lines: the first, the one that waited through the silence, and the one
    // of this query.
    QCOMPARE(l.read("log1").count("----------------------"), 6);
}

void tst_StatusLogger::replyCutAnywhereLogsTheSame_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << false;
    QTest::newRow("three datagrams") << true;
}

// One reply, whole or cut inside a row and between a colour code's "^" and
// its digit: the log holds it as the server printed it, rows unbroken.
void tst_StatusLogger::replyCutAnywhereLogsTheSame() {
    QFETCH(bool, cut);
    const QByteArray text = "map: mp_crash\nnum score ping name\n  0    10   50 ^1Red^7Baron^7\n\n";
    QList<FakeGameServer::Reply> replies{{text}};
    if (cut) {
        // Three spaces stand between "10" and "50", and the match starts at the second, so the
        // first datagram ends in the middle of the gap. A log that trimmed the pieces or put a
        // line break between them would show it here.
        const qsizetype inRow = text.indexOf("  50 ");
        // The 1 added steps past the "^", which stays at the end of the second piece while its "7"
        // opens the third.
        const qsizetype inCode = text.indexOf("^7Baron") + 1;
        replies = {{text.left(inRow)}, {text.mid(inRow, inCode - inRow)}, {text.mid(inCode)}};
    }
    Logger l;
    l.f.server.on("status", replies);
    l.start("5", "cut");
    l.query();
    // Two of the three line breaks are the reply's own and the third closes the log.
    QTRY_VERIFY(l.read("cut").endsWith("Baron^7\r\n\r\n\r\n"));
    const QString logged = "map: mp_crash\r\nnum score ping name\r\n  0    10   50 ^1Red^7Baron^7\r\n\r\n";
    // The reply is escaped because its "^" colour codes would otherwise be read as anchors.
    QVERIFY2(QRegularExpression("^" + kBlock + "\\r\\n" + QRegularExpression::escape(logged) + "\\r\\n$")
                 .match(l.read("cut"))
                 .hasMatch(),
             qPrintable(l.read("cut")));
}

void tst_StatusLogger::blackOpsForm() {
    Logger l("cod7");
    l.start("5", "bo");
    l.query();
    QVERIFY(l.f.server.received().last().cod7Form);
}

void tst_StatusLogger::otherActiveWindowGetsNoPassword() {
    Logger l;
    l.start("5", "kept");
    // The admin turns to another server's window while the log runs: the
    // logged server still gets its own password, never the other one.
    auto* other = new frmMainSub;
    l.f.main->AddServerWindow(other);
    FieldsOf(other).txtServerRCON->setText("elsewhere");
    // Makes the other window the active one, so a query that took its password from the active
    // window would send "elsewhere" and fail below.
    ServerWindows::SetActive(ServerWindows::Of(other));
    l.query();
    QCOMPARE(l.f.server.received().last().password, QByteArray("secret"));
    for (const auto& r : l.f.server.received())
        QVERIFY(r.password != "elsewhere");
    // The active window is not part of the fixture, so it is set back to none here.
    ServerWindows::SetActive({});
}

void tst_StatusLogger::secondRunKeepsTheFirst() {
    Logger l;
    // A file already there under the second name: starting with that name must replace its text,
    // not add to it.
    l.f.home.write("Logs/Status/second.log", "an older log of that name");
    l.start("5", "first");
    l.query();
    QTRY_VERIFY(l.read("first").contains("mp_crash"));
    l.w->cmdStop->click();
    QVERIFY(!l.w->Logging());
    QVERIFY(l.w->txtSec->isEnabled() && l.w->txtSave->isEnabled());
    const QString first = l.read("first");
    l.start("5", "second");
    l.query();
    // One "mp_crash" comes from the first log carried over and one from the new reply.
    QTRY_COMPARE(l.read("second").count("mp_crash"), 2);
    QVERIFY(!l.read("second").contains("older"));
    // The first log, then the new block and reply, as one log.
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(first.chopped(2)) + kBlock +
                                R"(\r\nmap: mp_crash\r\n\r\n$)")
                 .match(l.read("second"))
                 .hasMatch(),
             qPrintable(l.read("second")));
    // The text was copied to the new name; the first file itself stays as it was at Stop.
    QCOMPARE(l.read("first"), first);
}

// A logger left running for days: each reply adds its own bytes to the file
// and the window holds only what is not written yet, however long the log.
void tst_StatusLogger::longLogGrowsByTheNewTextAlone() {
    Logger l;
    l.start("5", "days");
    l.query();
    QTRY_VERIFY(l.read("days").endsWith("mp_crash\r\n\r\n"));
    // Days of blocks and replies since.
    QByteArray log = l.f.home.read("Logs/Status/days.log");
    // Takes off the closing "\r\n", so the repeated blocks follow straight on the last reply as
    // they would in a running log. It is put back after the loop.
    log.chop(2);
    const QByteArray day = "\r\n----------------------\r\n[14-12-2026 - 09:05:07] \r\n----------------------"
                           "\r\nmap: mp_crash\r\nnum score ping name\r\n  0    10   50 Player\r\n";
    while (log.size() < 20 * 1024 * 1024)
        log += day;
    log += "\r\n";
    {
        QFile f(l.file("days"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(log), log.size());
    }
    // Taken after the test's own rewrite, so the inode compared at the end is that of the file the
    // logger found.
    const FileStamp before = FileStamp::Of(l.file("days"));

    // A silent server first: its block waits in the window, and only it.
    l.f.server.on("status", QList<FakeGameServer::Reply>{});
    l.query();
    // The size does not depend on the moment: with every field padded a block is 2 + 22 + 2 + 24 +
    // 2 + 22 = 74 characters. A larger number would mean the window still holds text that is
    // already in the file.
    QCOMPARE(l.w->UnwrittenSize(), StatusLog::HeaderBlock(QDate::currentDate(), QTime::currentTime()).size());
    l.f.server.on("status", "map: mp_backlot\n");
    l.query();
    QTRY_VERIFY(QFileInfo(l.file("days")).size() > log.size());
    QCOMPARE(l.w->UnwrittenSize(), 0);
    const QByteArray after = l.f.home.read("Logs/Status/days.log");
    // The closing "\r\n" is the one part of the old text that may be overwritten: new text starts
    // in its place and brings its own at the end.
    QVERIFY(after.startsWith(log.chopped(2)));
    const QString added = QString::fromLatin1(after.mid(log.size() - 2));
    QVERIFY2(
        QRegularExpression("^" + kBlock + kBlock + R"(\r\nmap: mp_backlot\r\n\r\n$)").match(added).hasMatch(),
        qPrintable(added));
    // The same file, grown in place: not written anew.
    QCOMPARE(FileStamp::Of(l.file("days")).inode, before.inode);
}

// The admin removes the running log: the next reply begins it again, with
// what is not written yet.
void tst_StatusLogger::removedLogBeginsAgain() {
    Logger l;
    l.start("5", "gone");
    l.query();
    QTRY_VERIFY(l.read("gone").contains("mp_crash"));
    // Adds the entry itself and selects the last row, so Remove works on "gone" whatever else the
    // list holds.
    l.w->lstLogs->addItem("gone");
    l.w->lstLogs->setCurrentRow(l.w->lstLogs->count() - 1);
    l.w->cmdRemoveLog->click();
    QVERIFY(!QFile::exists(l.file("gone")));
    l.f.server.on("status", "map: mp_backlot\n");
    l.query();
    QTRY_VERIFY(QFile::exists(l.file("gone")));
    QVERIFY2(
        QRegularExpression("^" + kBlock + R"(\r\nmap: mp_backlot\r\n\r\n$)").match(l.read("gone")).hasMatch(),
        qPrintable(l.read("gone")));
}

void tst_StatusLogger::hideKeepsLoggingAndTheButtonShowsItAgain() {
    Logger l;
    l.start("5", "hidden");
    l.w->cmdHide->click();
    QVERIFY(l.w->isHidden());
    l.query();
    QTRY_VERIFY(QFile::exists(l.file("hidden")));
    // Measured while the window is hidden, so the growth after the next query shows that hiding
    // did not stop the log.
    const qint64 size = QFileInfo(l.file("hidden")).size();
    l.query();
    QTRY_VERIFY(QFileInfo(l.file("hidden")).size() > size);
    // The same pointer: the button brings back the hidden window with its run instead of making a
    // second one.
    QCOMPARE(l.open(), l.w);
    QVERIFY(l.w->isVisible());
    QVERIFY(l.w->Logging());
}

void tst_StatusLogger::listViewAndRemove() {
    // Uses the plain fixture because Logger opens the window in its constructor, and here the
    // files must exist before that.
    ServerWindowFixture f;
    f.home.write("Logs/Status/alpha.log", "\r\nmap: mp_crash\r\n");
    f.home.write("Logs/Status/beta.log", "beta");
    f.home.write("Logs/Status/notes.txt", "not a log");
    // A "log" that cannot be deleted.
    QDir().mkpath(f.home.file("Logs/Status/stuck.log"));
    PageOf<LoggerPage>(f.window)->cmdPlayerLoggerStatusLogs->click();
    auto* w = qobject_cast<frmLogConsole*>(DialogRegistry::Find("frmLogConsole"));
    QVERIFY(w);
    QStringList names;
    for (int i = 0; i < w->lstLogs->count(); ++i)
        names << w->lstLogs->item(i)->text();
    // The names come without ".log"; notes.txt and the folder stuck.log are both left out.
    QCOMPARE(names, QStringList({"alpha", "beta"}));
    // The buttons may follow the selection with a delay, so their state is waited for here and
    // below.
    QTRY_VERIFY(!w->cmdViewLog->isEnabled() && !w->cmdRemoveLog->isEnabled());
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    w->lstLogs_DblClick();
    QCOMPARE(prompts.last().text, QString("Select a log file first!"));

    w->lstLogs->setCurrentRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(w->cmdViewLog->isEnabled() && w->cmdRemoveLog->isEnabled(), 2000);
    w->cmdViewLog->click();
    auto* viewer = qobject_cast<frmLogViewer*>(DialogRegistry::Find("frmLogViewer"));
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->sb1Panel1->text(), QString("alpha"));
    QVERIFY(viewer->rtb1->toPlainText().contains("map: mp_crash"));

    w->cmdRemoveLog->click();
    QVERIFY(!QFile::exists(f.home.file("Logs/Status/alpha.log")));
    QCOMPARE(w->lstLogs->count(), 1);
    // The folder posing as a log stays, and so does its entry.
    w->lstLogs->addItem("stuck");
    // Removing alpha left beta in row 0, so the entry just added is row 1.
    w->lstLogs->setCurrentRow(1);
    prompts.answer(Prompt::Answer::Ok);
    w->cmdRemoveLog->click();
    QCOMPARE(prompts.last().text, QString("Error deleting file."));
    QCOMPARE(w->lstLogs->count(), 2);
    w->lstLogs->clearSelection();
    QTRY_VERIFY(!w->cmdViewLog->isEnabled());
    // No Logger here whose destructor would clean up, so the test closes both windows before its
    // fixture goes.
    DialogRegistry::Close("frmLogViewer");
    DialogRegistry::Close("frmLogConsole");
}

void tst_StatusLogger::noServerWindow() {
    TestHome home;
    frmLogConsole w;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    // A valid interval, so the refusal cannot come from that check and must come from the missing
    // server.
    w.txtSec->setText("5");
    w.cmdStart->click();
    QCOMPARE(prompts.last().text, QString("You are not connected to the server!"));
    QVERIFY(!w.Logging());
}

void tst_StatusLogger::messagesInAnotherLanguage() {
    TestHome home;
    home.write("Preferences.ini", "[Settings]\r\nLang=Test\r\n");
    // 0xe4 is "ä" in Windows-1252, so the message comes out right only if the language file is
    // read in that encoding. Both files are written before the window is made.
    home.write("Lang/Test.ini", "[frmLog]\r\nSelectLog=Erst eine Logdatei w\xe4hlen!\r\n");
    frmLogConsole w;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w.lstLogs_DblClick();
    QCOMPARE(prompts.last().text, QString::fromUtf8("Erst eine Logdatei wählen!"));
    // A message the language file has no key for stays English.
    w.txtSec->setText("4");
    // There is no server window here either, yet the message is about the interval: that check
    // comes before the one for the connection.
    w.cmdStart->click();
    QCOMPARE(prompts.last().text, QString("Enter an interval of at least 5 seconds!"));
}

QTEST_MAIN(tst_StatusLogger)
#include "tst_StatusLogger.moc"
