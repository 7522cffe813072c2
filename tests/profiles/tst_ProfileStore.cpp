/*
 * Tests how ProfileStore keeps server profiles on disk, and how it builds and judges the messages
 * that try out a server's password. The storage tests each make their own TestHome, change
 * profiles through ProfileStore and then look at the files directly, so a mistake shared by Write
 * and Read still shows. The datagram and reply tests work on bytes alone and need no home. Tests
 * with several cases take their rows from a table slot of the same name.
 */
#include "TestHome.h"
#include "core/modINIFile.h"
#include "profiles/ProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The values are positional. The new-file test expects them under IP, Port, Rcon, Name and Game,
// in this order, so "Max" is the Name value and not the name of the profile.
ProfileStore::Profile sample(const QString& password = "secret") {
    return {"127.0.0.1", "28960", password, "Max", "cod4"};
}
} // namespace

// Qt Test calls each private slot as a test of its own, except that a slot ending in _data fills
// the table for its namesake, which then runs once per row. The class has no fields, so no state
// passes from one test to the next.
class tst_ProfileStore : public QObject {
    Q_OBJECT
private slots:
    void gameListAndCodesMatch_data();
    void gameListAndCodesMatch();
    void namesThatLeaveTheProfilesFolderAreRefused_data();
    void namesThatLeaveTheProfilesFolderAreRefused();
    void newFileHoldsTheKeysInOrderForItsOwnerOnly();
    void passwordsUpTo39CharactersComeBackWhole();
    void namesDifferingInCaseShareOneFile();
    void renameMovesFileAndFolderAndKeepsTheOldSection();
    void renameNeverOverwritesAnotherProfile();
    void changingOnlyTheLetterCaseIsARename();
    void removeDeletesTheKnownFoldersAndTheFile();
    void removeKeepsAFolderThatHoldsMore();
    void removeNeverFollowsLinks();
    void testDatagramHasTheGamesForm_data();
    void testDatagramHasTheGamesForm();
    void testReplyIsJudgedWithoutHeaders_data();
    void testReplyIsJudgedWithoutHeaders();
};

// For the listed codes the icon is the index plus one: "cod4" has index 4 and icon 5.
void tst_ProfileStore::gameListAndCodesMatch_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("icon");
    QTest::newRow("no game") << "" << 0 << 1;
    QTest::newRow("cod") << "cod" << 1 << 2;
    QTest::newRow("coduo") << "coduo" << 2 << 3;
    QTest::newRow("cod2") << "cod2" << 3 << 4;
    QTest::newRow("cod4") << "cod4" << 4 << 5;
    QTest::newRow("cod5") << "cod5" << 5 << 6;
    QTest::newRow("cod6") << "cod6" << 6 << 7;
    QTest::newRow("cod7") << "cod7" << 7 << 8;
    // The fallback breaks that pattern: the index is 1, the same as for "cod", but the icon is 1,
    // the same as for no game.
    QTest::newRow("unknown code shows Call of Duty") << "quake" << 1 << 1;
    QTest::newRow("codes are exact") << "COD4" << 1 << 1;
}

void tst_ProfileStore::gameListAndCodesMatch() {
    QFETCH(QString, code);
    QFETCH(int, index);
    QFETCH(int, icon);
    QCOMPARE(ProfileStore::GameIndexForCode(code), index);
    QCOMPARE(ProfileStore::GameIcon(code), icon);
    // The indexes in the table are places in this list. Checking entries 0 and 7 ties down both
    // the empty code and "cod7", whose text also selects the other datagram form in
    // testDatagramHasTheGamesForm.
    const auto& games = ProfileStore::Games();
    QCOMPARE(QString(games[0].text), QString("Select a game..."));
    QCOMPARE(QString(games[7].text), QString("Call of Duty: Black Ops"));
}

void tst_ProfileStore::namesThatLeaveTheProfilesFolderAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Alpha" << true;
    QTest::newRow("blanks and digits") << "My Server 2" << true;
    QTest::newRow("one period inside") << "v1.2" << true;
    // Blanks are not trimmed away first, otherwise this name would be refused as empty.
    QTest::newRow("two blanks") << "  " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("period") << "." << false;
    QTest::newRow("two periods") << ".." << false;
    QTest::newRow("only periods") << "...." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // Two periods in a row are refused anywhere in a name, not just when they are the whole of it;
    // the single one in "v1.2" passes.
    QTest::newRow("double period inside") << "a..b" << false;
    QTest::newRow("control character") << QString("a\tb") << false;
    QTest::newRow("line feed") << QString("a\nb") << false;
}

// The valid column serves twice: IsValidName must return it, and Write must succeed for just the
// same names. For a refused name, Rename and Remove must turn it down as well.
void tst_ProfileStore::namesThatLeaveTheProfilesFolderAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    TestHome home;
    QCOMPARE(ProfileStore::IsValidName(name), valid);
    QCOMPARE(ProfileStore::Write(name, sample()), valid);
    if (!valid) {
        QVERIFY(!ProfileStore::InvalidNameMessage(name).isEmpty());
        // This home holds no Alpha, so the answer InvalidName instead of SourceMissing shows that
        // the new name is checked before the old profile is looked up.
        QCOMPARE(ProfileStore::Rename("Alpha", name), ProfileStore::RenameResult::InvalidName);
        QVERIFY(!ProfileStore::Remove(name).fileRemoved);
        // A refused name must leave nothing beside the Profiles folder, nor beside the home folder
        // itself.
        QVERIFY(!QFileInfo::exists(home.file("Profiles.ini")));
        QVERIFY(!QFileInfo::exists(home.path() + ".ini"));
    }
}

// The file is read as raw bytes to fix its layout. Splitting at the line feed leaves the carriage
// return on each piece, so the expected lines also prove CR LF endings. value() gives an empty
// array past the end, so a file that is too short fails a comparison and does not crash.
void tst_ProfileStore::newFileHoldsTheKeysInOrderForItsOwnerOnly() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Alpha", sample("topsecret")));
    const QList<QByteArray> lines = home.read("Profiles/Alpha.ini").split('\n');
    QCOMPARE(lines.value(0), QByteArray("[Alpha]\r"));
    QCOMPARE(lines.value(1), QByteArray("IP=127.0.0.1\r"));
    QCOMPARE(lines.value(2), QByteArray("Port=28960\r"));
    // Only the key and the absence of the plain password are checked, so the stored form may
    // change. The Read further down proves that the password can be recovered from it.
    QVERIFY(lines.value(3).startsWith("Rcon="));
    QVERIFY(!lines.value(3).contains("topsecret"));
    QCOMPARE(lines.value(4), QByteArray("Name=Max\r"));
    QCOMPARE(lines.value(5), QByteArray("Game=cod4\r"));
    const QFileDevice::Permissions mode = QFile::permissions(home.file("Profiles/Alpha.ini"));
    QVERIFY(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Qt keeps the owner bits in 0x7000 and the user bits in 0x0700, while group is 0x0070 and
    // others 0x0007. A mode of 0x6600 therefore leaves 0 under this mask.
    QCOMPARE(int(mode & 0x00FF), 0); // nothing for group and others
    QCOMPARE(ProfileStore::Read("Alpha").password, QString("topsecret"));
    QCOMPARE(ProfileStore::List(), QStringList{"Alpha"});
}

void tst_ProfileStore::passwordsUpTo39CharactersComeBackWhole() {
    TestHome home;
    const QString password = "abcdefghijklmnopqrstuvwxyz0123456789!#$";
    // Guards the literal itself: 26 letters, 10 digits and 3 signs make 39. Without this check a
    // shortened literal would still pass but no longer test the limit.
    QCOMPARE(password.size(), 39);
    QVERIFY(ProfileStore::Write("Alpha", sample(password)));
    QCOMPARE(ProfileStore::Read("Alpha").password, password);
}

// Uses three spellings of one name: the first creates the file, the second must write into that
// same file, and the third must read what the second wrote.
void tst_ProfileStore::namesDifferingInCaseShareOneFile() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Alpha", sample()));
    ProfileStore::Profile other = sample();
    other.ip = "10.0.0.1";
    QVERIFY(ProfileStore::Write("ALPHA", other));
    // The listing shows the exact spelling on disk, so this proves both that there is one file and
    // that it keeps the case it was created with.
    QCOMPARE(QDir(home.file("Profiles")).entryList(QDir::Files), QStringList{"Alpha.ini"});
    QCOMPARE(ProfileStore::Read("alpha").ip, QString("10.0.0.1"));
}

void tst_ProfileStore::renameMovesFileAndFolderAndKeepsTheOldSection() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Alpha", sample()));
    // Files at two depths show that the folder moves with its whole tree.
    home.write("Profiles/Alpha/Logging.mdb", "db");
    home.write("Profiles/Alpha/Chat/CAList.mdb", "chat");
    QCOMPARE(ProfileStore::Rename("Alpha", "Beta"), ProfileStore::RenameResult::Renamed);
    QVERIFY(!QFileInfo::exists(home.file("Profiles/Alpha.ini")));
    QVERIFY(!QFileInfo::exists(home.file("Profiles/Alpha")));
    QCOMPARE(home.read("Profiles/Beta/Logging.mdb"), QByteArray("db"));
    QCOMPARE(home.read("Profiles/Beta/Chat/CAList.mdb"), QByteArray("chat"));
    // Rename leaves the content alone: Beta.ini still has the section [Alpha], so the address is
    // read directly from under the old name.
    QCOMPARE(modINIFile::ReadIniValue(home.file("Profiles/Beta.ini"), "Alpha", "IP"), QString("127.0.0.1"));
    // A profile that was never opened has no folder; its file moves alone.
    QVERIFY(ProfileStore::Write("Gamma", sample()));
    QCOMPARE(ProfileStore::Rename("Gamma", "Delta"), ProfileStore::RenameResult::Renamed);
    QVERIFY(QFileInfo::exists(home.file("Profiles/Delta.ini")));
    QCOMPARE(ProfileStore::Rename("Nobody", "Somebody"), ProfileStore::RenameResult::SourceMissing);
}

void tst_ProfileStore::renameNeverOverwritesAnotherProfile() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Alpha", sample()));
    ProfileStore::Profile beta = sample();
    beta.ip = "10.0.0.2";
    QVERIFY(ProfileStore::Write("Beta", beta));
    QCOMPARE(ProfileStore::Rename("Alpha", "Beta"), ProfileStore::RenameResult::TargetExists);
    // No file is spelled "beta" here, so the refusal shows that the search for a taken name
    // ignores case.
    QCOMPARE(ProfileStore::Rename("Alpha", "beta"), ProfileStore::RenameResult::TargetExists);
    // A folder alone also holds the name.
    QVERIFY(QDir().mkpath(home.file("Profiles/Gamma")));
    QCOMPARE(ProfileStore::Rename("Alpha", "Gamma"), ProfileStore::RenameResult::TargetExists);
    // After three refusals both profiles must be as they were: Beta with its own address, Alpha
    // still under its old name.
    QCOMPARE(ProfileStore::Read("Beta").ip, QString("10.0.0.2"));
    QVERIFY(QFileInfo::exists(home.file("Profiles/Alpha.ini")));
}

// The counterpart to the refusal of "beta" above: without regard to case, "Alpha" matches the
// profile being renamed, and that match must not count as a taken target.
void tst_ProfileStore::changingOnlyTheLetterCaseIsARename() {
    TestHome home;
    QVERIFY(ProfileStore::Write("alpha", sample()));
    QVERIFY(QDir().mkpath(home.file("Profiles/alpha/Chat")));
    QCOMPARE(ProfileStore::Rename("alpha", "Alpha"), ProfileStore::RenameResult::Renamed);
    // Compares exact names, so both the folder and the file must have taken the new spelling, with
    // no leftover of the old one.
    QCOMPARE(QDir(home.file("Profiles")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"Alpha", "Alpha.ini"}));
}

void tst_ProfileStore::removeDeletesTheKnownFoldersAndTheFile() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Beta", sample()));
    // Covers the profile folder itself and its subfolders Chat, FormData and PB Screenshots,
    // including a file without an extension.
    for (const char* f : {"Beta/Logging.mdb", "Beta/Preferences.ini", "Beta/Chat/CAList.mdb",
                          "Beta/Chat/noext", "Beta/FormData/FormData.ini", "Beta/PB Screenshots/shot.png"})
        home.write(QString("Profiles/") + f, "x");
    // Begins with the name being removed, so a deletion that matched by prefix would take it too.
    QVERIFY(ProfileStore::Write("Betamax", sample()));
    const auto result = ProfileStore::Remove("Beta");
    QVERIFY(result.fileRemoved);
    QVERIFY(result.folderRemoved);
    QCOMPARE(QDir(home.file("Profiles")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Betamax.ini"});
}

void tst_ProfileStore::removeKeepsAFolderThatHoldsMore() {
    TestHome home;
    QVERIFY(ProfileStore::Write("Beta", sample()));
    home.write("Profiles/Beta/Logging.mdb", "x");
    home.write("Profiles/Beta/Own/keep.txt", "mine");
    // The two results are independent. The unknown folder Own keeps the profile folder alive, yet
    // Logging.mdb and the profile's ini file still go.
    const auto result = ProfileStore::Remove("Beta");
    QVERIFY(result.fileRemoved);
    QVERIFY(!result.folderRemoved);
    QVERIFY(!QFileInfo::exists(home.file("Profiles/Beta/Logging.mdb")));
    QCOMPARE(home.read("Profiles/Beta/Own/keep.txt"), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(home.file("Profiles/Beta.ini")));
}

// Everything under Outside must survive, while the links that point there may be removed. Deleting
// through a link would destroy files that do not belong to the profile.
void tst_ProfileStore::removeNeverFollowsLinks() {
    TestHome home;
    home.write("Outside/Chat/CAList.mdb", "outside");
    home.write("Outside/file.txt", "outside");
    home.write("Outside/Linked/data.txt", "outside");
    QVERIFY(ProfileStore::Write("Beta", sample()));
    home.write("Profiles/Beta/Logging.mdb", "x");
    // The first argument is the target and the second the new link. Chat is a folder that Remove
    // empties by name, so following this link would delete the outside CAList.mdb.
    QVERIFY(QFile::link(home.file("Outside/Chat"), home.file("Profiles/Beta/Chat")));
    QVERIFY(QFile::link(home.file("Outside/file.txt"), home.file("Profiles/Beta/file.txt")));
    QVERIFY(QFile::link(home.file("Outside/Linked"), home.file("Profiles/Beta/Linked")));
    // A whole profile folder that is a link.
    QVERIFY(ProfileStore::Write("Gamma", sample()));
    QVERIFY(QFile::link(home.file("Outside"), home.file("Profiles/Gamma")));

    QVERIFY(ProfileStore::Remove("Beta").fileRemoved);
    QVERIFY(ProfileStore::Remove("Gamma").fileRemoved);
    QCOMPARE(home.read("Outside/Chat/CAList.mdb"), QByteArray("outside"));
    QCOMPARE(home.read("Outside/file.txt"), QByteArray("outside"));
    QCOMPARE(home.read("Outside/Linked/data.txt"), QByteArray("outside"));
    // Asks about the link itself. exists() would look at the target, and would also be false for a
    // link left behind with its target gone.
    QVERIFY(!QFileInfo(home.file("Profiles/Gamma")).isSymLink());
    QVERIFY(!QFileInfo(home.file("Profiles/Beta/Chat")).isSymLink());
    QVERIFY(!QFileInfo(home.file("Profiles/Beta/file.txt")).isSymLink());
}

void tst_ProfileStore::testDatagramHasTheGamesForm_data() {
    QTest::addColumn<QString>("gameText");
    QTest::addColumn<QByteArray>("datagram");
    // The length must be given, because the text holds a zero byte at which the array would
    // otherwise end after 4 bytes. It is 4 for the FF bytes, 1 for the zero and 10 for "pw
    // mapname", 15 in all.
    QTest::newRow("Black Ops") << "Call of Duty: Black Ops"
                               << QByteArray("\xFF\xFF\xFF\xFF\x00pw mapname", 15);
    QTest::newRow("Call of Duty 4") << "Call of Duty 4" << QByteArray("\xFF\xFF\xFF\xFFrcon pw mapname");
    // Without a chosen game the form with the word "rcon" is used, the same as for Call of Duty 4.
    QTest::newRow("no game chosen") << "Select a game..." << QByteArray("\xFF\xFF\xFF\xFFrcon pw mapname");
}

void tst_ProfileStore::testDatagramHasTheGamesForm() {
    QFETCH(QString, gameText);
    QFETCH(QByteArray, datagram);
    QCOMPARE(ProfileStore::TestDatagram("pw", gameText), datagram);
}

void tst_ProfileStore::testReplyIsJudgedWithoutHeaders_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("verdict");
    // The two headers differ by one byte before "print": 4 + 6 = 10 bytes here, 4 + 1 + 6 = 11 in
    // the flagged one. Neither may count as reply text.
    const QByteArray plain("\xFF\xFF\xFF\xFFprint\n", 10);
    const QByteArray flagged("\xFF\xFF\xFF\xFF\x01print\n", 11);
    const int ok = int(ProfileStore::TestVerdict::Success);
    const int wrong = int(ProfileStore::TestVerdict::WrongPassword);
    const int empty = int(ProfileStore::TestVerdict::EmptyReply);
    QTest::newRow("map name") << plain + "mp_crash\n" << ok;
    QTest::newRow("wrong password") << plain + "Invalid password.\n" << wrong;
    QTest::newRow("wrong password, flagged header") << flagged + "Invalid password.\n" << wrong;
    const int none = int(ProfileStore::TestVerdict::NoPassword);
    // Every refusal a connect knows, with and without a line end.
    const struct {
        const char* text;
        int verdict;
    } refusals[] = {{"Bad rconpassword.", wrong},
                    {"Invalid password.", wrong},
                    {"Bad rcon", wrong},
                    {"No rconpassword set on the server.", none},
                    {"No rconpassword set on server or password is shorter than 8 characters.", none},
                    {"The server must set 'rcon_password' for clients to use 'rcon'.", none}};
    // Six texts with three endings each give 18 rows. The text is part of the row name, so a
    // failure tells which refusal and which ending it was.
    for (const auto& r : refusals) {
        QTest::addRow("%s LF", r.text) << plain + r.text + "\n" << r.verdict;
        QTest::addRow("%s CR LF", r.text) << plain + r.text + "\r\n" << r.verdict;
        QTest::addRow("%s no line end", r.text) << plain + r.text << r.verdict;
    }
    // The header is followed by an empty line, so judging just the first line after it would miss
    // the refusal.
    QTest::newRow("refusal in the second line") << plain + "\nBad rconpassword.\n" << wrong;
    // Contains the refusal "Bad rcon" in the middle of a line, so a plain search for that text
    // anywhere in the reply would wrongly report a bad password.
    QTest::newRow("a map called Bad rcon too") << plain + "map: Bad rcon2\n" << ok;
    QTest::newRow("header only") << plain << empty;
    QTest::newRow("flagged header only") << flagged << empty;
}

void tst_ProfileStore::testReplyIsJudgedWithoutHeaders() {
    QFETCH(QByteArray, reply);
    QFETCH(int, verdict);
    // The verdict is compared as an int because the table column holds ints.
    QCOMPARE(int(ProfileStore::JudgeTestReply(reply)), verdict);
}

// The guiless main creates no window system connection; these tests touch only files and bytes.
QTEST_GUILESS_MAIN(tst_ProfileStore)
#include "tst_ProfileStore.moc"
