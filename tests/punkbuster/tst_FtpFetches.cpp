// The rights file on the PunkBuster dialog's "Rights" page and the game's
// ban list of "Playerlist Unban", fetched from a real FTP server with the
// profile's stored FTP settings; the bounds of every such fetch on size and
// on a server that hardly sends.
#include "FtpWindowFixture.h"
#include "OnEvent.h"
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "platform/FtpConnection.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/FtpTools.h"
#include "punkbuster/frmDialogPlayerlistUnban.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace PunkbusterTest;
using Prompt::Answer;

namespace {

// The third line has neither date nor power, so the rights list is expected to leave it out: three
// lines in, two rows out. The raw text kept beside the list still holds all three.
const QByteArray kRights = "2011.02.11 19:20:00 20 map_restart\r\n"
                           "2011.02.11 19:21:00 50 kick all\r\n"
                           "short line\r\n";
// Its text differs from kRights, so a test can tell which of the two pbrcon.dat files was fetched.
const QByteArray kRootRights = "2012.01.01 10:00:00 5 say\r\n";
// The blank line must not become a row, so four lines give three. In the last one the name itself
// holds a digit and spaces: only the first word is cut off, which leaves "Player 9 Two".
const QByteArray kBans = "1234 Bad Guy\r\n\r\n5678 Solo\r\n9 Player 9 Two\r\n";
constexpr qint64 MB = 1024 * 1024;

// A ban list of the given size, line after line.
QByteArray banList(qint64 size) {
    // One line is 42 bytes: 32 of id, 8 of " Cheater" and the CR LF.
    const QByteArray line = "1234567890abcdef1234567890abcdef Cheater\r\n";
    QByteArray bytes;
    bytes.reserve(size);
    // Whole lines go in only while they still fit, so the result never grows past the size asked
    // for. For 65536 bytes that is 1560 lines, or 65520 bytes.
    while (bytes.size() + line.size() <= size)
        bytes += line;
    // The rest is filled with 'x' to hit the size to the byte, 16 of them for 65536. The bounds
    // tests need this, as they work one byte either side of the limit.
    return bytes + QByteArray(size - bytes.size(), 'x');
}

// A port on which nothing listens.
quint16 closedPort() {
    QTcpServer probe;
    // Without a port given, the system picks a free one.
    probe.listen(QHostAddress::LocalHost);
    // The number has to be read before close(), since a server that no longer listens reports port
    // 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Joins the three columns of each row into one string, so a whole table can be compared with a
// QStringList and a mismatch shows in one message.
QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        out << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
    }
    return out;
}

QStringList lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The fetches' own temporary folders that are still there.
QStringList leftovers() {
    // QDir::temp() follows TMPDIR, which the test class points at a folder of its own. Tests
    // compare this list before and after a fetch rather than expect it to be empty.
    return QDir::temp().entryList({"codvantor-fetch-*"}, QDir::AllEntries | QDir::Hidden);
}

// The largest file in the fetches' own temporary folders right now.
qint64 largestFetchedFile() {
    qint64 largest = 0;
    for (const QString& folder : leftovers()) {
        // Looks at files directly inside each folder, not in subfolders. With no folder or no file
        // the result stays 0.
        QDirIterator files(QDir::temp().filePath(folder), QDir::Files | QDir::Hidden);
        while (files.hasNext()) {
            files.next();
            largest = qMax(largest, files.fileInfo().size());
        }
    }
    return largest;
}

// The login of a server started on its own, without a window around it.
FtpTools::Access accessTo(const FtpTestServer& server) {
    // Both folders stay empty because the callers of fetchNow pass the full remote path
    // themselves.
    return {.ip = "127.0.0.1",
            .port = QString::number(server.port()),
            .username = server.user,
            .password = server.password,
            .logsDirectory = {},
            .pbLogsDirectory = {}};
}

// One fetch to its end, the event loop running meanwhile.
FtpFetch::Fetched fetchNow(QObject* owner, const FtpTools::Access& access, const QString& remote,
                           int timeoutSeconds = FtpFetch::kFileTimeout) {
    // Stays empty until the callback has run, which tells a fetch still under way from one that
    // ended with a failure.
    std::optional<FtpFetch::Fetched> fetched;
    FtpFetch::FetchFile(
        owner, access, remote, [&](const FtpFetch::Fetched& f) { fetched = f; }, timeoutSeconds);
    QElapsedTimer clock;
    clock.start();
    // The fetch needs the event loop, so the wait spins it in steps of 10 ms. The cap of two
    // minutes keeps a fetch that never reports from hanging the test.
    while (!fetched && clock.elapsed() < 120000)
        QTest::qWait(10);
    // If the cap was reached, the caller gets an outcome whose info reads "no end", which then
    // appears in the failure message of the checks.
    return fetched.value_or(FtpFetch::Fetched{.outcome = {.info = "no end"}, .bytes = {}});
}

// Adds the files the two windows fetch to the fixture tree. The server is not started here: each
// test does that itself, and only then stores the login, because the port is taken from the
// server.
struct Fetches : FtpWindowFixture {
    Fetches() {
        server.write("pb/pbrcon.dat", kRights);
        server.write("pbrcon.dat", kRootRights);
        server.write("main/ban.txt", kBans);
    }
    QString profileFolder() const { return fixture.home.file("Profiles/Test"); }
    // Stores the server's login, as the FTP settings window does.
    void storeAccess(const QString& mainFolder, const QString& pbFolder, quint16 port = 0,
                     const QString& password = QString()) const {
        // A port of 0 stands for the server's own port and an empty password for its right one, so
        // a caller names just what it wants to be wrong. A failing QVERIFY leaves only this
        // helper: the test is marked failed but runs on.
        QVERIFY(FtpTools::Write(profileFolder(),
                                {.ip = "127.0.0.1",
                                 .port = QString::number(port ? port : server.port()),
                                 .username = server.user,
                                 .password = password.isEmpty() ? server.password : password,
                                 .logsDirectory = mainFolder,
                                 .pbLogsDirectory = pbFolder},
                                false));
    }
};

// A local copy such as an older fetch could have left behind.
void plantStale(const QString& path, const QByteArray& bytes) {
    // Opening a file for writing does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(bytes);
}

// The boxes a failed fetch shows: title and text.
struct Box {
    QString title;
    QString text;
};

// Each value is used twice: storeFaulty sets the fault up and boxOf gives the message it must lead
// to. A new value needs a case in both and a row in addFaults.
enum class Fault { MissingFile, ClosedPort, WrongPassword, TooLarge };

Box boxOf(Fault fault) {
    switch (fault) {
    case Fault::MissingFile:
        return {"Sorry", "File not found. Check if the file does exist."};
    case Fault::ClosedPort:
        return {"CoD Vantor", "Could not connect to host.\r\nCheck FTP IP and Port."};
    case Fault::WrongPassword:
        return {"CoD Vantor", "Wrong username and password combination."};
    case Fault::TooLarge:
        return {"CoD Vantor", "The file is larger than 8 MB."};
    }
    // Not reached for the four values above; it gives the function a result on every path.
    return {};
}

// Stores an access that fails so.
void storeFaulty(Fetches& f, Fault fault) {
    switch (fault) {
    case Fault::MissingFile:
        // Fetches puts neither pbrcon.dat nor ban.txt into this folder, so login and connection
        // work and just the file is missing.
        f.storeAccess("/pb/svss/", "/pb/svss/");
        return;
    case Fault::ClosedPort:
        // The login is right and only the port is wrong, so the failure comes from connecting.
        f.storeAccess("/main/", "/pb/", closedPort());
        return;
    case Fault::WrongPassword:
        // Port 0 picks the running server's port, so the connection is made and the login is what
        // fails.
        f.storeAccess("/main/", "/pb/", 0, "wrong");
        return;
    case Fault::TooLarge:
        // Both files are replaced, so the same fault serves the rights page and the ban list. 9 MB
        // is clearly above the 8 MB limit.
        f.server.write("pb/pbrcon.dat", banList(9 * MB));
        f.server.write("main/ban.txt", banList(9 * MB));
        f.storeAccess("/main/", "/pb/");
        return;
    }
}

// Shared by both failure tests, so the two windows are held to the same four faults.
void addFaults() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("missing file") << Fault::MissingFile;
    QTest::newRow("closed port") << Fault::ClosedPort;
    QTest::newRow("wrong password") << Fault::WrongPassword;
    QTest::newRow("file of 9 MB") << Fault::TooLarge;
}

// The two windows that fetch a file with a button: the button, the list the
// file fills, and the file on the server.
struct FetchingWindow {
    // Owns the window. The button and the rows function point into it and are valid only while it
    // lives. The window also has a parent, so this struct must go before that parent does; the
    // tests declare it after their Fetches for that reason.
    std::unique_ptr<QDialog> dialog;
    QPushButton* button = nullptr;
    std::function<int()> rows;
    QString remote; // the file, from the server's root
};

enum class Window { BanList, RightsFile };

// Reduces two unrelated dialogs to the same few handles, so one test body can drive either. The
// remote path lets the test replace the very file the window will ask for.
FetchingWindow openWindow(Window which, QWidget* parent) {
    FetchingWindow w;
    if (which == Window::BanList) {
        auto* d = new frmDialogPlayerlistUnban(ServerWindows::Active(), parent);
        w.dialog.reset(d);
        w.button = d->cmdFTPGetBanlist;
        w.rows = [d] { return d->lstFTPUnban->count(); };
        w.remote = "main/ban.txt";
    } else {
        auto* d = new frmDialogPunkbuster(parent);
        w.dialog.reset(d);
        // Despite its name, this button starts the fetch of the rights file, and the list below is
        // the one it fills.
        w.button = d->cmdPPRightsDelete;
        w.rows = [d] { return d->lvPPRightsDelete->topLevelItemCount(); };
        w.remote = "pb/pbrcon.dat";
    }
    w.dialog->show();
    return w;
}

} // namespace

// QFETCH and addColumn carry values in a QVariant, which needs these enums registered. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Window)

class tst_FtpFetches : public QObject {
    Q_OBJECT
public:
    // The fetches' own temporary folders are counted in a temporary folder
    // of this test's own: the tests running beside it make and remove theirs.
    tst_FtpFetches() { qputenv("TMPDIR", QFile::encodeName(ownTemp_.path())); }

private:
    // As a member it is created before the constructor's body runs, so its path is ready when
    // TMPDIR is set to it. It is removed with the test object.
    QTemporaryDir ownTemp_;

private slots:
    void rightsFileIsListed_data();
    void rightsFileIsListed();
    void rightsFailureIsToldAndTheButtonComesBack_data();
    void rightsFailureIsToldAndTheButtonComesBack();

    void banListLinesAndUnbanOfALine_data();
    void banListLinesAndUnbanOfALine();
    void unbanAsksFirst();
    void unbanNeedsANameToUnban();
    void manualUnbanSendsTheTypedName();
    void nameThatCannotBeSentIsWarnedAbout();
    void unbanOnAWindowNotConnectedKeepsTheLine();
    void getBanlistIsEnabledByAnyStoredValue_data();
    void getBanlistIsEnabledByAnyStoredValue();
    void banListFailureIsToldAndTheButtonComesBack_data();
    void banListFailureIsToldAndTheButtonComesBack();

    void fetchTakesNoFileOver8MB_data();
    void fetchTakesNoFileOver8MB();
    void serverThatHardlySendsFailsWithinTheTimeOut();

    void fetchStopsAtOnceAndKeepsNothing_data();
    void fetchStopsAtOnceAndKeepsNothing();
    void transferSlowerThanItsDeadlineEndsAndSaysSo_data();
    void transferSlowerThanItsDeadlineEndsAndSaysSo();
};

// ---- The rights file -----------------------------------------------------------

void tst_FtpFetches::rightsFileIsListed_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    // Two rows for the three lines of kRights; the short one is missing.
    const QStringList pb{"2011.02.11 19:20:00 | 20 | map_restart", "2011.02.11 19:21:00 | 50 | kick all"};
    QTest::newRow("the PB folder") << "/pb/" << kRights << pb;
    // replace() changes its object in place, so it works on a copy of the constant.
    QTest::newRow("LF only") << "/pb/" << QByteArray(kRights).replace("\r\n", "\n") << pb;
    QTest::newRow("no PB folder: the login folder's file")
        << "" << kRootRights << QStringList{"2012.01.01 10:00:00 | 5 | say"};
}

void tst_FtpFetches::rightsFileIsListed() {
    QFETCH(QString, folder);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    Fetches f;
    // Puts the row's bytes where the stored folder leads: an empty folder means the file directly
    // in the login folder. The LF row replaces the file that Fetches had planted.
    f.server.write(folder.isEmpty() ? "pbrcon.dat" : "pb/pbrcon.dat", file);
    FTP_TEST_SERVER_START(f.server);
    f.storeAccess("/main/", folder);
    PromptScript prompts;
    frmDialogPunkbuster d(f.fixture.main.get());
    // A row from before, which the fetched list must replace rather than extend.
    d.lvPPRightsDelete->addTopLevelItem(new QTreeWidgetItem(QStringList{"old", "row", ""}));
    const QStringList before = leftovers();
    d.cmdPPRightsDelete->click();
    QTRY_COMPARE_WITH_TIMEOUT(rows(d.lvPPRightsDelete), expected, 15000);
    // The text is kept as it came, with its line ends and the short line that has no row.
    QCOMPARE(d.txtPPRightsDelete, QString::fromLatin1(file));
    QVERIFY(d.cmdPPRightsDelete->isEnabled());
    // One click must log in exactly once.
    QCOMPARE(f.server.logins(), QStringList{f.server.user});
    QCOMPARE(leftovers(), before);
    QVERIFY(prompts.asked().isEmpty());
}

void tst_FtpFetches::rightsFailureIsToldAndTheButtonComesBack_data() {
    addFaults();
}

void tst_FtpFetches::rightsFailureIsToldAndTheButtonComesBack() {
    QFETCH(Fault, fault);
    Fetches f;
    FTP_TEST_SERVER_START(f.server);
    storeFaulty(f, fault);
    // A copy an older fetch could have left is never taken for the server's.
    plantStale(f.fixture.home.file("Tempfiles/FTP/pbrcon.txt"), "2000.01.01 00:00:00 1 stale_command\r\n");

    PromptScript prompts;
    prompts.answer(Answer::Ok);
    // The access is stored before the window opens, and the stale copy lies ready, so a row in the
    // list could only come from reading the wrong file.
    frmDialogPunkbuster d(f.fixture.main.get());
    const QStringList before = leftovers();
    d.cmdPPRightsDelete->click();
    // The box is the last visible sign of a failed fetch, so its arrival is waited for; the checks
    // after it then run without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 15000);
    QCOMPARE(prompts.last().title, boxOf(fault).title);
    QCOMPARE(prompts.last().text, boxOf(fault).text);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(d.lvPPRightsDelete->topLevelItemCount(), 0);
    QVERIFY(d.cmdPPRightsDelete->isEnabled());
    QCOMPARE(d.cmdPPRightsDelete->text(), QString("Get Playerlist"));
    QCOMPARE(leftovers(), before);
}

// ---- The game's ban list -----------------------------------------------------------

namespace {

// The unban window on the connected server window, its ban list fetched.
struct Unban : Fetches {
    PromptScript prompts;
    // Declared last, so the window is destroyed before the prompts and before the main window of
    // the base class, which is its parent.
    std::unique_ptr<frmDialogPlayerlistUnban> d;
    explicit Unban(bool connect = true) {
        // With false the server window stays unconnected, while the FTP side works as usual.
        if (connect) fixture.connectSockets();
    }
    // With the server started: opens the window and fetches the list.
    void open(const QByteArray& bans = kBans) {
        // Has to come before the click. The file is written anew on each call, so a test can pass
        // its own bans.
        server.write("main/ban.txt", bans);
        storeAccess("/main/", "/pb/");
        d = std::make_unique<frmDialogPlayerlistUnban>(ServerWindows::OfWidget(fixture.window),
                                                       fixture.main.get());
        d->show();
        d->cmdFTPGetBanlist->click();
        // The button offers to cancel while the list comes, and is itself again after.
        QCOMPARE(d->cmdFTPGetBanlist->text(), QString("Cancel"));
        // The caption's return marks the end of the fetch, good or bad. The callers check the
        // lines themselves.
        QTRY_COMPARE_WITH_TIMEOUT(d->cmdFTPGetBanlist->text(), QString("Get Banlist"), 15000);
    }
    void select(int row) const {
        // Sets both the current row and the selection, so the unban button finds the line either
        // way. The row must exist, as item() gives null past the end.
        d->lstFTPUnban->setCurrentRow(row);
        d->lstFTPUnban->item(row)->setSelected(true);
    }
    QList<QByteArray> sentSoon() {
        // Proving that nothing was sent takes a pause, in which a late command would still arrive.
        QTest::qWait(300);
        // fixture.server receives the window's game commands; the inherited server beside it is
        // the FTP server.
        return fixture.server.commands();
    }
};

} // namespace

void tst_FtpFetches::banListLinesAndUnbanOfALine_data() {
    QTest::addColumn<QByteArray>("bans");
    QTest::newRow("CR LF") << kBans;
    QTest::newRow("LF only") << QByteArray(kBans).replace("\r\n", "\n");
}

void tst_FtpFetches::banListLinesAndUnbanOfALine() {
    QFETCH(QByteArray, bans);
    Unban x;
    FTP_TEST_SERVER_START(x.server);
    const QStringList before = leftovers();
    x.open(bans);
    QCOMPARE(lines(x.d->lstFTPUnban), (QStringList{"1234 Bad Guy", "5678 Solo", "9 Player 9 Two"}));
    QVERIFY(x.d->cmdFTPGetBanlist->isEnabled());
    QCOMPARE(leftovers(), before);

    // Row 2 is "9 Player 9 Two", the line where cutting at the wrong place would show: the
    // question and the command must both carry "Player 9 Two".
    x.select(2);
    // The answer is queued before the click, as the question needs one the moment it appears.
    x.prompts.answer(Answer::Yes);
    const qsizetype asked = x.prompts.asked().size();
    x.d->cmdFTPUnban->click();
    // The unban's question is its first step, from the event loop.
    QTRY_COMPARE(x.prompts.asked().size(), asked + 1);
    QCOMPARE(x.prompts.last().text, QString("Are you sure you want to unban Player 9 Two?"));
    QCOMPARE(x.prompts.last().buttons, Prompt::Buttons::YesNo);
    // The whole list is compared, so a second or different command would fail as well.
    QTRY_COMPARE(x.fixture.server.commands(), QList<QByteArray>{"unbanuser \"Player 9 Two\""});
    // The line goes once the command's answer is in.
    QTRY_COMPARE_WITH_TIMEOUT(lines(x.d->lstFTPUnban), (QStringList{"1234 Bad Guy", "5678 Solo"}), 5000);
}

void tst_FtpFetches::unbanAsksFirst() {
    Unban x;
    FTP_TEST_SERVER_START(x.server);
    x.open();
    x.select(0);
    x.prompts.answer(Answer::No);
    const qsizetype asked = x.prompts.asked().size();
    x.d->cmdFTPUnban->click();
    QTRY_COMPARE(x.prompts.asked().size(), asked + 1);
    QCOMPARE(x.prompts.last().text, QString("Are you sure you want to unban Bad Guy?"));
    // Enter and Escape keep the ban.
    QVERIFY(x.prompts.last().defaultAnswer == Prompt::Answer::No);
    QCOMPARE(x.sentSoon(), QList<QByteArray>{});
    // After a No the line stays along with the ban.
    QCOMPARE(x.d->lstFTPUnban->count(), 3);
}

void tst_FtpFetches::unbanNeedsANameToUnban() {
    Unban x;
    FTP_TEST_SERVER_START(x.server);
    x.open();
    x.d->lstFTPUnban->clearSelection();
    // Each of the two buttons puts up its own box, so two answers are needed.
    x.prompts.answer(Answer::Ok).answer(Answer::Ok);
    x.d->cmdFTPUnban->click();
    x.d->cmdManualUnban->click();
    // Compared without waiting: with no name to work on, each box comes up during the click
    // itself.
    QCOMPARE(x.prompts.asked().size(), 2);
    for (const Prompt::Request& r : x.prompts.asked()) {
        QCOMPARE(r.title, QString("Unban"));
        QCOMPARE(r.text, QString("Type or select a username to unban."));
        QCOMPARE(r.icon, Prompt::Icon::Critical);
    }
    QCOMPARE(x.sentSoon(), QList<QByteArray>{});
}

void tst_FtpFetches::manualUnbanSendsTheTypedName() {
    Unban x;
    FTP_TEST_SERVER_START(x.server);
    x.open();
    x.d->txtManualUnban->setText("Bob");
    x.d->cmdManualUnban->click();
    QTRY_COMPARE(x.fixture.server.commands(), QList<QByteArray>{"unbanuser \"Bob\""});
    QCOMPARE(x.d->txtManualUnban->text(), QString("Bob"));
    // A typed name is sent without a question, unlike one picked from the list.
    QVERIFY(x.prompts.asked().isEmpty());
}

void tst_FtpFetches::nameThatCannotBeSentIsWarnedAbout() {
    Unban x;
    FTP_TEST_SERVER_START(x.server);
    // The command puts the name in double quotes, so a quote inside the name would end it early.
    // Such a name must lead to a warning and no command, whether it came from the file or was
    // typed.
    x.open("1 Bo\"b\r\n");
    x.select(0);
    x.prompts.answer(Answer::Ok).answer(Answer::Ok);
    x.d->cmdFTPUnban->click();
    x.d->txtManualUnban->setText("Al\";quit");
    x.d->cmdManualUnban->click();
    QTRY_COMPARE(x.prompts.asked().size(), 2);
    for (const Prompt::Request& r : x.prompts.asked())
        QCOMPARE(r.icon, Prompt::Icon::Warning);
    QCOMPARE(x.sentSoon(), QList<QByteArray>{});
    // The line stays, since nobody was unbanned.
    QCOMPARE(x.d->lstFTPUnban->count(), 1);
}

void tst_FtpFetches::unbanOnAWindowNotConnectedKeepsTheLine() {
    Unban x(false);
    FTP_TEST_SERVER_START(x.server);
    x.open();
    x.select(1);
    x.prompts.answer(Answer::Yes);
    x.d->cmdFTPUnban->click();
    // Even with a Yes ready, no command goes out, and without an answer from the game the line has
    // to stay.
    QCOMPARE(x.sentSoon(), QList<QByteArray>{});
    QCOMPARE(lines(x.d->lstFTPUnban), (QStringList{"1234 Bad Guy", "5678 Solo", "9 Player 9 Two"}));
}

void tst_FtpFetches::getBanlistIsEnabledByAnyStoredValue_data() {
    QTest::addColumn<QString>("key"); // "": nothing stored
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("the port alone") << "Port" << true;
    QTest::newRow("the Main folder alone") << "LogsDirectory" << true;
    QTest::newRow("the PB folder is not one of them") << "PBLogsDirectory" << false;
}

void tst_FtpFetches::getBanlistIsEnabledByAnyStoredValue() {
    QFETCH(QString, key);
    QFETCH(bool, enabled);
    FtpWindowFixture f;
    // The same value is stored under whichever key the row names, a folder included: what counts
    // is that something is there, not whether it makes sense.
    if (!key.isEmpty()) f.store(key, "21");
    frmDialogPlayerlistUnban d(ServerWindows::OfWidget(f.fixture.window), f.fixture.main.get());
    // Read straight after construction, with no FTP server started: the state comes from the
    // stored settings alone.
    QCOMPARE(d.cmdFTPGetBanlist->isEnabled(), enabled);
}

void tst_FtpFetches::banListFailureIsToldAndTheButtonComesBack_data() {
    addFaults();
}

void tst_FtpFetches::banListFailureIsToldAndTheButtonComesBack() {
    QFETCH(Fault, fault);
    Fetches f;
    FTP_TEST_SERVER_START(f.server);
    storeFaulty(f, fault);
    plantStale(f.fixture.home.file("Tempfiles/FTP/ban.txt"), "1 Stale Name\r\n");

    PromptScript prompts;
    prompts.answer(Answer::Ok);
    // Built only after the access is stored, because the button's state is already settled after
    // construction, and click() on a disabled button does nothing.
    frmDialogPlayerlistUnban d(ServerWindows::OfWidget(f.fixture.window), f.fixture.main.get());
    d.cmdFTPGetBanlist->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 15000);
    QCOMPARE(prompts.last().title, boxOf(fault).title);
    QCOMPARE(prompts.last().text, boxOf(fault).text);
    QCOMPARE(d.lstFTPUnban->count(), 0);
    QVERIFY(d.cmdFTPGetBanlist->isEnabled());
    QCOMPARE(d.cmdFTPGetBanlist->text(), QString("Get Banlist"));
}

// ---- Bounds ------------------------------------------------------------------------

void tst_FtpFetches::fetchTakesNoFileOver8MB_data() {
    // The limit is 8388608 bytes: 8388607 must arrive whole and 8388609 must be refused. Each size
    // runs with and without SIZE being answered.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sizeTold"); // SIZE answers; else only the count can stop it
    QTest::addColumn<bool>("whole");
    QTest::newRow("8 MB - 1, size told") << 8 * MB - 1 << true << true;
    QTest::newRow("8 MB - 1, size kept back") << 8 * MB - 1 << false << true;
    QTest::newRow("8 MB + 1, size told") << 8 * MB + 1 << true << false;
    QTest::newRow("8 MB + 1, size kept back") << 8 * MB + 1 << false << false;
    QTest::newRow("9 MB, size told") << 9 * MB << true << false;
    QTest::newRow("9 MB, size kept back") << 9 * MB << false << false;
}

void tst_FtpFetches::fetchTakesNoFileOver8MB() {
    QFETCH(qint64, size);
    QFETCH(bool, sizeTold);
    QFETCH(bool, whole);
    FtpTestServer server;
    server.announceSize = sizeTold;
    const QByteArray bans = banList(size);
    server.write("main/ban.txt", bans);
    FTP_TEST_SERVER_START(server);
    const QStringList before = leftovers();

    // What the fetch has on disk, seen at each progress of its connection.
    qint64 held = 0;
    QObject owner;
    QSet<FtpConnection*> watched;
    // A child is announced while its constructor is still running, when it is not yet an
    // FtpConnection that findChildren could find. The zero timer puts the look off until the event
    // loop is back.
    OnEvent connectionMade(&owner, QEvent::ChildAdded, [&](QObject*) {
        // Looked at once the connection is whole.
        QTimer::singleShot(0, &owner, [&] {
            for (FtpConnection* connection : owner.findChildren<FtpConnection*>()) {
                // The owner may gain several children, each starting its own look, so connections
                // already seen are passed over and none is connected twice.
                if (watched.contains(connection)) continue;
                watched.insert(connection);
                connect(connection, &FtpConnection::Progress, &owner,
                        [&] { held = qMax(held, largestFetchedFile()); });
            }
        });
    });
    const FtpFetch::Fetched fetched = fetchNow(&owner, accessTo(server), "/main/ban.txt");

    if (whole) {
        QVERIFY2(fetched.outcome.ok(), qPrintable(fetched.outcome.info));
        QCOMPARE(fetched.bytes.size(), size);
        QVERIFY(fetched.bytes == bans);
    } else {
        // The outcome is the same whether the announced size or the running count stopped the
        // fetch.
        QCOMPARE(fetched.outcome.failure, FtpFetch::Failure::TooLarge);
        QCOMPARE(fetched.outcome.code, FtpError::TooLarge);
        QCOMPARE(fetched.outcome.info, QString("The file is larger than 8 MB."));
        QVERIFY(fetched.bytes.isEmpty());
    }
    // Holds for refused files too: with the size kept back, the fetch must stop before more than
    // the limit has reached the disk.
    QVERIFY2(held <= 8 * MB, qPrintable(QString::number(held)));
    QCOMPARE(leftovers(), before);
}

void tst_FtpFetches::serverThatHardlySendsFailsWithinTheTimeOut() {
    // 100 bytes a second would take minutes for the file; the fetch gives
    // up once the time-out passed below 1 KB a second.
    FtpTestServer server;
    server.throttle = 100;
    server.write("main/ban.txt", banList(64 * 1024));
    FTP_TEST_SERVER_START(server);
    const QStringList before = leftovers();
    QObject owner;
    QElapsedTimer clock;
    clock.start();
    // The last argument lowers the time-out to 3 seconds, so the stall shows quickly.
    const FtpFetch::Fetched fetched = fetchNow(&owner, accessTo(server), "/main/ban.txt", 3);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(fetched.outcome.code, FtpError::Stalled);
    QCOMPARE(fetched.outcome.failure, FtpFetch::Failure::Stalled);
    QCOMPARE(fetched.outcome.info, QString("The server stopped sending."));
    QVERIFY(!fetched.outcome.ok());
    QVERIFY(fetched.bytes.isEmpty());
    // The lower bound shows that the fetch waited instead of failing at once, and the upper one
    // that it did not go on for the file's full length.
    QVERIFY2(elapsed >= 2000 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    QCOMPARE(leftovers(), before);
}

// ---- Stopping a fetch ----------------------------------------------------------------

void tst_FtpFetches::fetchStopsAtOnceAndKeepsNothing_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("closed"); // the window closes; else its button's Cancel
    QTest::newRow("ban list, Cancel") << Window::BanList << false;
    QTest::newRow("ban list, window closed") << Window::BanList << true;
    QTest::newRow("rights file, Cancel") << Window::RightsFile << false;
    QTest::newRow("rights file, window closed") << Window::RightsFile << true;
}

// While the file comes, the button offers to cancel it: a click (or the
// window's close) ends the fetch at once, keeps nothing of the file, says
// nothing, and the button is itself again.
void tst_FtpFetches::fetchStopsAtOnceAndKeepsNothing() {
    QFETCH(Window, window);
    QFETCH(bool, closed);
    Fetches f;
    // At 4096 bytes a second the 256 KB file below takes 64 seconds, so it is certainly still
    // coming when the test stops it.
    f.server.throttle = 4096;
    FTP_TEST_SERVER_START(f.server);
    f.storeAccess("/main/", "/pb/");
    PromptScript prompts;
    FetchingWindow w = openWindow(window, f.fixture.main.get());
    // Written after the window is open, because only then is the path of its file known, and
    // before the click that asks for it.
    f.server.write(w.remote, banList(256 * 1024));
    const QString caption = w.button->text();
    const QStringList before = leftovers();
    w.button->click();
    QCOMPARE(w.button->text(), QString("Cancel"));
    // Under way: the server was asked for the file and sends it, slowly.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.downloads().size(), 1, 15000);
    // Gives some of the file time to arrive, so there is something on disk to throw away.
    QTest::qWait(500);
    QCOMPARE(w.button->text(), QString("Cancel"));
    if (closed)
        w.dialog->reject();
    else
        w.button->click();
    // The connection has let the transfer go, and goes itself.
    for (const FtpConnection* connection : w.dialog->findChildren<FtpConnection*>())
        QVERIFY(!connection->StillExecuting());
    // Checked without waiting: the temporary folder must be gone by the time the click or the
    // close returns.
    QCOMPARE(leftovers(), before);
    QCOMPARE(w.button->text(), caption);
    QVERIFY(w.button->isEnabled());
    // The connection object may outlive the stop for a moment, so its end is waited for.
    QTRY_VERIFY(w.dialog->findChildren<FtpConnection*>().isEmpty());
    // Nothing of it comes later either.
    QTest::qWait(1500);
    QCOMPARE(w.rows(), 0);
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(leftovers(), before);
    // Still the one download from before, so nothing asked for the file again.
    QCOMPARE(f.server.downloads().size(), 1);
}

void tst_FtpFetches::transferSlowerThanItsDeadlineEndsAndSaysSo_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("ban list") << Window::BanList;
    QTest::newRow("rights file") << Window::RightsFile;
}

// A server that keeps above the stall pace but would take far longer than
// the deadline (here lowered to 2 s from minutes) is stopped there: the box
// names the file and how much of it came, nothing is kept.
void tst_FtpFetches::transferSlowerThanItsDeadlineEndsAndSaysSo() {
    QFETCH(Window, window);
    Fetches f;
    // Fast enough to stay above the stall limit of 1 KB a second, yet 64 seconds for 256 KB, so
    // the deadline is what ends it.
    f.server.throttle = 4096;
    FTP_TEST_SERVER_START(f.server);
    f.storeAccess("/main/", "/pb/");
    // Sets the new deadline and returns the old one in a single step.
    const int deadline = std::exchange(FtpFetch::FileDeadline, 2);
    // A failing check returns from the test early, so the guard puts the deadline back on every
    // way out. It is shared state, and later tests would otherwise run with 2 seconds.
    const auto restore = qScopeGuard([deadline] { FtpFetch::FileDeadline = deadline; });
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    FetchingWindow w = openWindow(window, f.fixture.main.get());
    f.server.write(w.remote, banList(256 * 1024));
    const QString caption = w.button->text();
    const QStringList before = leftovers();
    QElapsedTimer clock;
    clock.start();
    w.button->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 15000);
    const qint64 elapsed = clock.elapsed();
    // The lower bound leaves a little room under the 2 seconds for timer inaccuracy; the upper one
    // is far below the 64 seconds of the whole transfer.
    QVERIFY2(elapsed >= 1800 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    const QString file = QFileInfo(w.remote).fileName();
    // The file name is escaped because its dot would match any character. The total is 256 * 1024
    // = 262144; the count that arrived varies from run to run, so any number is accepted.
    const QRegularExpression told(
        "^" + QRegularExpression::escape(file) +
        R"( came too slowly and was stopped: \d+ of 262144 bytes arrived in 2 seconds\.$)");
    QVERIFY2(told.match(prompts.last().text).hasMatch(), qPrintable(prompts.last().text));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(w.rows(), 0);
    QCOMPARE(w.button->text(), caption);
    QCOMPARE(leftovers(), before);
}

// Creates the QApplication that the windows need and runs each slot. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_FtpFetches)
#include "tst_FtpFetches.moc"
