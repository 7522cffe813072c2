/*
 * Exercises the FTP helpers: turning a raw directory listing into entries, stepping between remote
 * folders, wording failures, and storing FTP access in a profile's Preferences.ini. The listing,
 * folder and message checks are tables: a _data slot names the columns and fills the rows, and the
 * slot it is named after fetches them by the same names. The storage checks write through
 * FtpTools, then look at the file's text, its permissions and what FtpTools reads back. Tests that
 * deal with settings or language texts create a TestHome first.
 */
#include "TestHome.h"
#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "platform/FtpConnection.h"
#include "punkbuster/FtpTools.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Readable and writable by its owner, by nobody else.
static bool isPrivate(const QString& file) {
    const QFileDevice::Permissions p = QFile::permissions(file);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Both owner bits must be set and no bit for group or others may be. Owner execute is not
    // looked at, so mode 0600 and mode 0700 pass while 0640 fails.
    return p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && !(p & others);
}

class tst_FtpTools : public QObject {
    Q_OBJECT
private slots:
    void listingWalk_data();
    void listingWalk();
    void folderSteps_data();
    void folderSteps();
    void failureMessages_data();
    void failureMessages();
    void failureMessagesComeFromTheLanguageFile();
    void writeKeepsTheKeysInOrderAndThePasswordScrambledAndPrivate();
    void handWrittenPasswordReadsAsItStands();
    void emptyFolderReadsAndWritesNothing();
};

// A key is FOLD or FILE followed by the name as listed, slash included; the text is the name
// without the slash. "pb/" thus gives "FOLDpb/|pb".
void tst_FtpTools::listingWalk_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("entries"); // "key|text"

    QTest::newRow("root") << "a b%c/\r\nmain/\r\npb/\r\nreadme.txt\r\n"
                          << QStringList{"FOLDa b%c/|a b%c", "FOLDmain/|main", "FOLDpb/|pb",
                                         "FILEreadme.txt|readme.txt"};
    QTest::newRow("./ and / dropped, ../ kept") << "./\r\n/\r\n../\r\nsvss/\r\n"
                                                << QStringList{"FOLD../|..", "FOLDsvss/|svss"};
    // CR is what ends an entry, so "pbrcon.dat", which has none after it, is lost.
    QTest::newRow("last line without CR dropped")
        << "ban.txt\r\npbrcon.dat" << QStringList{"FILEban.txt|ban.txt"};
    // LF neither ends an entry nor becomes part of it: "ab", LF, "c", CR gives "abc", and the "d"
    // after it has no CR and is dropped.
    QTest::newRow("LF skipped") << "ab\nc\r\nd\n" << QStringList{"FILEabc|abc"};
    QTest::newRow("empty and blank lines") << "\r\n   \r\n\r\nx\r\n" << QStringList{"FILEx|x"};
    QTest::newRow("blanks kept in a name") << " lead \r\n" << QStringList{"FILE lead | lead "};
    // The kind and the slash belong to the key, so folder "a/" and file "a" both stay; only their
    // repeats go.
    QTest::newRow("a duplicate key once") << "a/\r\na\r\na/\r\na\r\n" << QStringList{"FOLDa/|a", "FILEa|a"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void tst_FtpTools::listingWalk() {
    QFETCH(QString, listing);
    QFETCH(QStringList, entries);
    QStringList got;
    // Entries are joined in the order they come back, so the comparison covers order as well as
    // content.
    for (const FtpTools::RemoteEntry& e : FtpTools::ListingEntries(listing))
        got << e.key + "|" + e.text;
    QCOMPARE(got, entries);
}

void tst_FtpTools::folderSteps_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry"); // empty: ParentFolder
    QTest::addColumn<QString>("result");
    QTest::newRow("parent of two levels") << "/pb/svss/"
                                          << ""
                                          << "/pb/";
    QTest::newRow("parent of one level") << "/pb/"
                                         << ""
                                         << "/";
    // Going up from the root gives an empty folder here, whereas entering ".." at the root, in the
    // last row, stays at "/".
    QTest::newRow("parent of the root") << "/"
                                        << ""
                                        << "";
    QTest::newRow("parent of nothing") << ""
                                       << ""
                                       << "";
    QTest::newRow("enter from the root") << "/"
                                         << "pb"
                                         << "/pb/";
    QTest::newRow("enter two levels down") << "/pb/"
                                           << "svss"
                                           << "/pb/svss/";
    QTest::newRow("enter ..") << "/pb/svss/"
                              << ".."
                              << "/pb/";
    QTest::newRow("enter .. at the root") << "/"
                                          << ".."
                                          << "/";
}

void tst_FtpTools::folderSteps() {
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    // An empty entry picks ParentFolder, so a row cannot test EnteredFolder with an empty name.
    QCOMPARE(entry.isEmpty() ? FtpTools::ParentFolder(folder) : FtpTools::EnteredFolder(folder, entry),
             result);
}

void tst_FtpTools::failureMessages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("message");
    QTest::newRow("87") << 87 << ""
                        << "";
    QTest::newRow("not resolved") << FtpError::NameNotResolved << "x"
                                  << "Wrong IP address or port number.";
    QTest::newRow("refused") << FtpError::CannotConnect << "x"
                             << "Wrong IP address or port number.";
    QTest::newRow("login") << FtpError::LoginRefused << "530 Authentication failed."
                           << "Wrong username and password combination.";
    // For a time-out or a refused command the info is kept and the code added in brackets. The
    // rows for a wrong server or login drop the info for a fixed text, whatever the "x" says.
    QTest::newRow("time-out") << FtpError::TimedOut << "Connection timed out after 5001 milliseconds"
                              << "Connection timed out after 5001 milliseconds (12002)";
    QTest::newRow("refused command") << FtpError::Refused << "550 No such file or directory."
                                     << "550 No such file or directory. (12003)";
}

void tst_FtpTools::failureMessages() {
    TestHome home;
    QFETCH(int, code);
    QFETCH(QString, info);
    QFETCH(QString, message);
    QCOMPARE(FtpTools::FailureMessage(code, info), message);
}

void tst_FtpTools::failureMessagesComeFromTheLanguageFile() {
    TestHome home;
    // Lang=Test selects Lang/Test.ini, and the text is looked up there under the section
    // frmSettingsFTP.
    home.write("Preferences.ini", "[Settings]\r\nLang=Test\r\n");
    home.write("Lang/Test.ini", "[frmSettingsFTP]\r\nWrongServer=Falscher Server\r\n");
    QCOMPARE(FtpTools::FailureMessage(FtpError::CannotConnect, "x"), QString("Falscher Server"));
    // A key the file lacks gives an empty text.
    QCOMPARE(FtpTools::FailureMessage(FtpError::LoginRefused, "x"), QString());
}

void tst_FtpTools::writeKeepsTheKeysInOrderAndThePasswordScrambledAndPrivate() {
    TestHome home;
    const QString folder = home.file("Profiles/P");
    QDir().mkpath(folder);
    FtpTools::Access access{"ftp.example.org", "2121", "admin", "hunter2", "/main/", "/pb/"};
    QVERIFY(FtpTools::Write(folder, access, true));

    const QString file = folder + "/Preferences.ini";
    const QByteArray text = home.read("Profiles/P/Preferences.ini");
    QVERIFY(!text.contains("hunter2"));
    // Each search starts at the previous hit. A line that is missing or stands too early gives -1,
    // which is below at, and the check fails naming that line. The directory values differ because
    // "LogsDirectory=" is also the tail of "PBLogsDirectory=".
    qsizetype at = 0;
    for (const char* line :
         {"[FTP Settings]", "IP=ftp.example.org", "Port=2121", "Username=admin",
          "Password=", "LogsDirectory=/main/", "PBLogsDirectory=/pb/", "[PB Settings]", "AutoDownloadSS=1"}) {
        const qsizetype next = text.indexOf(line, at);
        QVERIFY2(next >= at, line);
        at = next;
    }
    const QString stored = modINIFile::ReadIniValue(file, "FTP Settings", "Password");
    // Comparing with a filled optional also fails when the stored text cannot be unscrambled at
    // all.
    QCOMPARE(modEncrypt::UnscrambleExact(stored), std::optional<QString>("hunter2"));
    QVERIFY(isPrivate(file));

    const FtpTools::Access back = FtpTools::Read(folder);
    QCOMPARE(back.ip, access.ip);
    QCOMPARE(back.port, access.port);
    QCOMPARE(back.username, access.username);
    QCOMPARE(back.password, access.password);
    QCOMPARE(back.logsDirectory, access.logsDirectory);
    QCOMPARE(back.pbLogsDirectory, access.pbLogsDirectory);
    QVERIFY(FtpTools::AutoDownloadSS(folder));

    // A file that others could read becomes private at the next write.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The second write goes over the existing file, with the flag now false, so it shows both that
    // the permissions are tightened again and that AutoDownloadSS is turned off.
    QVERIFY(FtpTools::Write(folder, access, false));
    QVERIFY(isPrivate(file));
    QVERIFY(!FtpTools::AutoDownloadSS(folder));
}

void tst_FtpTools::handWrittenPasswordReadsAsItStands() {
    TestHome home;
    home.write("Profiles/P/Preferences.ini", "[FTP Settings]\r\nPassword=hunter2\r\n");
    // A password that was never scrambled comes back unchanged, so users can type one into the
    // file by hand.
    QCOMPARE(FtpTools::Read(home.file("Profiles/P")).password, QString("hunter2"));
}

void tst_FtpTools::emptyFolderReadsAndWritesNothing() {
    TestHome home;
    // With no folder there is nowhere to store: Write reports false, and the reads fall back to an
    // empty address and no automatic download.
    QVERIFY(!FtpTools::Write(QString(), FtpTools::Access{"h", "21", "u", "p", "", ""}, true));
    QCOMPARE(FtpTools::Read(QString()).ip, QString());
    QVERIFY(!FtpTools::AutoDownloadSS(QString()));
}

QTEST_MAIN(tst_FtpTools)
#include "tst_FtpTools.moc"
