/*
 * Checks the Admin Control file format and its helpers without any window. Texts are built from
 * Entries by BuildPlainText(), encrypted by cipherOf() and given to DecodeAdminControlFile(),
 * whose status separates a wrong password, a damaged file and text that is no cipher at all. Other
 * tests cover the side file that remembers a password, the rules for names and file ids, and the
 * removal of folder trees. Tests that touch the disk create their own TestHome first, because the
 * paths of the module lead into it.
 */
#include "PromptScript.h"
#include "TestHome.h"
#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "profiles/modAdminControl.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace modAdminControl;

class tst_modAdminControl : public QObject {
    Q_OBJECT
private slots:
    void fileWithoutRightsHasTwentyOneLines();
    void flagLinesFollowTheSwitchOrder();
    void decodeGivesTheLinesOfTheFile_data();
    void decodeGivesTheLinesOfTheFile();
    void wrongPasswordIsToldAsSuch_data();
    void wrongPasswordIsToldAsSuch();
    void textWithoutFileLayoutCountsAsWrongPassword_data();
    void textWithoutFileLayoutCountsAsWrongPassword();
    void damagedFileSaysAnErrorOccured();
    void textThatIsNoCipherSaysSo_data();
    void textThatIsNoCipherSaysSo();
    void formIsToldWithoutThePassword();
    void lastFlagLineDecidesTheSwitch();
    void nameRules_data();
    void nameRules();
    void fileIdRules_data();
    void fileIdRules();
    void sidePasswordReadsBackExactly_data();
    void sidePasswordReadsBackExactly();
    void earlierSidePasswordStillReads_data();
    void earlierSidePasswordStillReads();
    void deleteFolderTreeRemovesNestedFolders();
    void deleteFolderTreeLeavesLinkedFoldersAlone();
    void deleteFolderTreeStopsAtHiddenEntries();
};

namespace {

// Uses the two-character blank in the rcon password, a file id, one manual right and both the
// first and the last switch, so that mistakes at either end of the file are noticed.
Entries sample() {
    Entries e;
    e.rcon = "rc0n pass";
    e.address = "127.0.0.1";
    e.port = "28960";
    e.fileId = "alpha";
    e.granted = {"ckKick", "ckIngameChat", "ckServerToolsNextMapNotification"};
    e.manualRights = {"sv_hostname"};
    return e;
}

// Stops the whole run when encryption fails. QVERIFY cannot be used here, because it returns
// without a value and this function has to return a string.
QString cipherOf(const QString& plain, const QString& password) {
    QString out;
    if (!modEncrypt::EncryptWithPassword(plain, password, out)) qFatal("password too long");
    return out + "\r\n"; // as the file holds it
}

} // namespace

void tst_modAdminControl::fileWithoutRightsHasTwentyOneLines() {
    Entries e;
    e.rcon = "r";
    e.address = "a";
    e.port = "p";
    const QStringList lines = BuildPlainText(e).split("\r\n");
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.mid(0, 11), (QStringList{"r", "a", "p", "none", "say", "tell", "status", "systeminfo",
                                            "serverinfo", "dir", "mapname"}));
    for (const QString& line : lines.mid(11))
        QVERIFY2(line.endsWith("=0"), qPrintable(line));
    // Lines are separated by line ends, not closed by them. A trailing one would give a 22nd,
    // empty line when split, and the layout check would no longer find the switches at the end.
    QVERIFY(!BuildPlainText(e).endsWith("\r\n"));
    QVERIFY(HasFileLayout(lines));
}

void tst_modAdminControl::flagLinesFollowTheSwitchOrder() {
    QCOMPARE(
        FlagNames(),
        (QStringList{"IngameChat", "IngameChatWelcome", "IngameChatBadWordsWarn", "IngameChatBadWordsKick",
                     "IngameChatBadWordsBan", "IngameChatAdvertisingWarn", "IngameChatAdvertisingKick",
                     "IngameChatAdvertisingBan", "IngameChatCallAdmin", "NextMapNotification"}));
    // Switches are read from the end of the text, because the number of lines before them depends
    // on the rights granted.
    const QStringList lines = BuildPlainText(sample()).split("\r\n");
    QCOMPARE(lines.mid(lines.size() - 10),
             (QStringList{"IngameChat=1", "IngameChatWelcome=0", "IngameChatBadWordsWarn=0",
                          "IngameChatBadWordsKick=0", "IngameChatBadWordsBan=0",
                          "IngameChatAdvertisingWarn=0", "IngameChatAdvertisingKick=0",
                          "IngameChatAdvertisingBan=0", "IngameChatCallAdmin=0", "NextMapNotification=1"}));
}

// Only the sum of the character codes enters the cipher: "ad" is 97 + 100 and "bc" is 98 + 99,
// both 197. Either one therefore decodes the file to the same text.
void tst_modAdminControl::decodeGivesTheLinesOfTheFile_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("the file password") << "ad";
    QTest::newRow("another password with the same sum") << "bc";
}

void tst_modAdminControl::decodeGivesTheLinesOfTheFile() {
    QFETCH(QString, password);
    TestHome home;
    PromptScript prompts;
    const QString plain = BuildPlainText(sample());
    const Decoded d = DecodeAdminControlFile(cipherOf(plain, "ad"), password);
    QCOMPARE(d.status, DecodeStatus::Decoded);
    QCOMPARE(d.plainText, plain);
    QCOMPARE(d.rcon(), QString("rc0n pass"));
    QCOMPARE(d.address(), QString("127.0.0.1"));
    QCOMPARE(d.port(), QString("28960"));
    QCOMPARE(d.fileId(), QString("alpha"));
    // The list starts at the file id, the fourth line, so the rcon password, address and port are
    // left out of what counts as a command. The switch lines stay in it.
    const QStringList allowed = d.allowedCommands();
    QCOMPARE(allowed.first(), QString("alpha"));
    QVERIFY(!allowed.contains("rc0n pass") && !allowed.contains("28960"));
    QVERIFY(allowed.contains("clientkick") && allowed.contains("sv_hostname") &&
            allowed.contains("IngameChat=1"));
    QVERIFY(d.flag("IngameChat"));
    QVERIFY(!d.flag("IngameChatCallAdmin"));
    QVERIFY(d.flag("NextMapNotification"));
    QVERIFY(prompts.asked().isEmpty());
}

void tst_modAdminControl::wrongPasswordIsToldAsSuch_data() {
    QTest::addColumn<QString>("password");
    // "b" is one below "c": every code moves one up and stays a character.
    QTest::newRow("codes shifted but in range") << "b";
    // Decoding subtracts the password's sum from each field. A long password has a far larger sum
    // than "c", so the results fall below zero and are no characters.
    QTest::newRow("codes out of range") << "a much longer password";
    QTest::newRow("empty") << "";
}

void tst_modAdminControl::wrongPasswordIsToldAsSuch() {
    // The decoder only tells; the limited open shows the message.
    QFETCH(QString, password);
    TestHome home;
    const Decoded d = DecodeAdminControlFile(cipherOf(BuildPlainText(sample()), "c"), password);
    QCOMPARE(d.status, DecodeStatus::WrongPassword);
    // The accessors must cope with a Decoded that has no lines and return an empty string, as
    // rcon() does here.
    QVERIFY(d.lines.isEmpty() && d.plainText.isEmpty() && d.rcon().isEmpty());
    const auto message = MessageFor(d.status);
    QCOMPARE(message.text, QString("You entered the wrong password for this Admin Control file."));
    QCOMPARE(message.title, QString("Failed"));
}

// Here the password is right and the checksum fits, so only the line layout can reject the text.
// That layout check is what exposes a wrong password whose shifted codes are still valid
// characters.
void tst_modAdminControl::textWithoutFileLayoutCountsAsWrongPassword_data() {
    QTest::addColumn<QString>("plain");
    QStringList good = BuildPlainText(sample()).split("\r\n");
    QTest::newRow("empty plain text") << "";
    // Leaves out the file id at index 3. Every later line moves up by one, so "say" stands where
    // the id belongs and the default commands no longer match their places.
    QTest::newRow("twenty lines") << good.mid(0, 3).join("\r\n") + "\r\n" + good.mid(4).join("\r\n");
    QStringList swappedDefaults = good;
    swappedDefaults.swapItemsAt(4, 5);
    QTest::newRow("default commands out of order") << swappedDefaults.join("\r\n");
    QStringList swappedFlags = good;
    swappedFlags.swapItemsAt(good.size() - 1, good.size() - 2);
    QTest::newRow("flag lines out of order") << swappedFlags.join("\r\n");
    QStringList badFlag = good;
    badFlag.last() = "NextMapNotification=2";
    QTest::newRow("flag neither 0 nor 1") << badFlag.join("\r\n");
    // Splitting gives an additional empty line, so the last ten lines are no longer the ten
    // switches.
    QTest::newRow("line end after the last line") << good.join("\r\n") + "\r\n";
}

void tst_modAdminControl::textWithoutFileLayoutCountsAsWrongPassword() {
    QFETCH(QString, plain);
    TestHome home;
    const Decoded d = DecodeAdminControlFile(cipherOf(plain, "pw"), "pw");
    QCOMPARE(d.status, DecodeStatus::WrongPassword);
    QVERIFY(d.lines.isEmpty());
}

void tst_modAdminControl::damagedFileSaysAnErrorOccured() {
    TestHome home;
    QDir().mkpath(home.file("ProfilesAC"));
    // Stores the right password beforehand, to show at the end that a damaged file does not make
    // the program forget it.
    QVERIFY(WriteSideFileValue("alpha", "pw", "pw"));
    QString cipher = cipherOf(BuildPlainText(sample()), "pw");
    // Raise the first field by one: still a character, but the sum is off.
    const qsizetype end = cipher.indexOf('.', 1);
    const int first = cipher.mid(1, end - 1).toInt();
    cipher.replace(1, end - 1, QString::number(first + 1));
    const Decoded d = DecodeAdminControlFile(cipher, "pw");
    QCOMPARE(d.status, DecodeStatus::Damaged);
    QVERIFY(d.lines.isEmpty());
    QVERIFY(MessageFor(d.status).text.startsWith("An error occured.\r\n"));
    QVERIFY(MessageFor(d.status).text.contains("damaged"));
    QCOMPARE(MessageFor(d.status).title, QString("Failed"));
    QCOMPARE(CheckFileForm(cipher), DecodeStatus::Damaged); // told without the password
    QCOMPARE(modINIFile::ReadIniValue(SideFilePath("alpha"), "alpha (LIMITED CONTROL)", "pw"), QString("pw"));
}

// These are passwords that a plain INI value could alter: blanks at the ends, surrounding quotes,
// backslashes that look like escapes, and line ends.
void tst_modAdminControl::sidePasswordReadsBackExactly_data() {
    QTest::addColumn<QString>("password");
    for (const char* p :
         {" secret", "secret ", "\"quoted\"", "'q'", "a\\nb\\", "two\r\nlines", "\"", "plain"})
        QTest::newRow(p) << QString(p);
}

void tst_modAdminControl::sidePasswordReadsBackExactly() {
    QFETCH(QString, password);
    TestHome home;
    QDir().mkpath(home.file("ProfilesAC"));
    QVERIFY(WriteSideFileValue("alpha", "Name", "Max"));
    QVERIFY(WriteSidePassword("alpha", password));
    QCOMPARE(ReadSidePassword("alpha"), password);
    // The other key of the side file is untouched, the password stays one line.
    QCOMPARE(modINIFile::ReadIniValue(SideFilePath("alpha"), "alpha (LIMITED CONTROL)", "Name"),
             QString("Max"));
    QFile side(SideFilePath("alpha"));
    QVERIFY(side.open(QIODevice::ReadOnly));
    // Three line ends: the section header, Name and pw. The password with a line break in it must
    // not add a fourth.
    QCOMPARE(side.readAll().count('\n'), 3);
    // Cleared after a wrong password: asked again next time.
    QVERIFY(WriteSidePassword("alpha", QString()));
    QCOMPARE(ReadSidePassword("alpha"), QString());
}

// Lines holding the password just as it is, without the form WriteSidePassword() gives it. Their
// backslashes are taken literally, so "\n" stays two characters, and blanks around the value are
// dropped.
void tst_modAdminControl::earlierSidePasswordStillReads_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QByteArray("pw=secret") << "secret";
    QTest::newRow("backslashes") << QByteArray("pw=a\\nb\\") << "a\\nb\\";
    QTest::newRow("blanks around") << QByteArray("pw = s p ") << "s p";
    QTest::newRow("empty") << QByteArray("pw=") << "";
}

void tst_modAdminControl::earlierSidePasswordStillReads() {
    QFETCH(QByteArray, line);
    QFETCH(QString, password);
    TestHome home;
    home.write("ProfilesAC/alpha (LIMITED CONTROL).ini",
               "[alpha (LIMITED CONTROL)]\r\n" + line + "\r\nName=Max\r\n");
    QCOMPARE(ReadSidePassword("alpha"), password);
}

void tst_modAdminControl::textThatIsNoCipherSaysSo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<DecodeStatus>("status");
    // NoFields means that no dotted field was found at all; Error means that fields are there but
    // cannot be read as a cipher.
    QTest::newRow("empty file") << "" << DecodeStatus::NoFields;
    QTest::newRow("no dot") << "hello\r\n" << DecodeStatus::NoFields;
    QTest::newRow("field not a number") << ".1x2.#3\r\n" << DecodeStatus::Error;
    // "pw" has the sum 245: 310 and 311 are the codes 65 and 66.
    QTest::newRow("no checksum") << ".310.311\r\n" << DecodeStatus::Error;
    // The digits exceed what an integer can hold. The conversion has to fail and be reported, not
    // wrap round to some character.
    QTest::newRow("field longer than any number") << ".310.99999999999999999999.#310\r\n"
                                                  << DecodeStatus::Error;
    QTest::newRow("password far too long") << "tooLong" << DecodeStatus::Error;
}

void tst_modAdminControl::textThatIsNoCipherSaysSo() {
    QFETCH(QString, text);
    QFETCH(DecodeStatus, status);
    TestHome home;
    PromptScript prompts;
    // "tooLong" is a marker and not file content: that row decodes a sound cipher with a password
    // of 400 characters. Its form is in order, so the check without a password is skipped below.
    const bool tooLong = text == "tooLong";
    const QString password = tooLong ? QString(400, 'z') : QString("pw");
    const Decoded d = DecodeAdminControlFile(tooLong ? cipherOf("x", "pw") : text, password);
    QCOMPARE(d.status, status);
    QVERIFY(d.lines.isEmpty());
    // Never silent: the user learns that the file is no Admin Control file.
    QCOMPARE(MessageFor(d.status).title, QString("Failed"));
    QVERIFY(MessageFor(d.status).text.contains("not an Admin Control file"));
    if (!tooLong) QCOMPARE(CheckFileForm(text), status);
}

// The checksum covers the fields as written, so a file can be examined before any password is
// asked for. A blank line at the end does no harm.
void tst_modAdminControl::formIsToldWithoutThePassword() {
    const QString sound = cipherOf(BuildPlainText(sample()), "pw");
    QCOMPARE(CheckFileForm(sound), DecodeStatus::Decoded);
    QCOMPARE(CheckFileForm(sound + "\r\n"), DecodeStatus::Decoded);
    // Cuts off the last digit of the last field, the dot and the whole checksum. Without a
    // checksum the text is no cipher, whereas one that is merely too short counts as damage.
    QCOMPARE(CheckFileForm(sound.left(sound.indexOf('#') - 2)), DecodeStatus::Error); // cut off
    QCOMPARE(CheckFileForm(sound.trimmed().chopped(1)), DecodeStatus::Damaged);       // checksum cut short
    QCOMPARE(MessageFor(DecodeStatus::Decoded).text, QString());
}

// Of several lines for one switch the last decides, so "=1" followed by "=0" means off. Names are
// compared with case, hence the final "ingamechat=1" changes nothing, and a switch without a line
// is off.
void tst_modAdminControl::lastFlagLineDecidesTheSwitch() {
    Decoded d;
    d.lines = {"r",           "a", "p", "none", "IngameChat=1", "IngameChat=0", "NextMapNotification=1",
               "ingamechat=1"};
    QVERIFY(!d.flag("IngameChat"));
    QVERIFY(d.flag("NextMapNotification"));
    QVERIFY(!d.flag("IngameChatWelcome"));
}

// Slashes, backslashes and double periods could lead to another folder, so they are refused
// wherever they stand. A single period between other characters is allowed.
void tst_modAdminControl::nameRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Clan alpha" << true;
    QTest::newRow("inner period") << "v1.2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one period") << "." << false;
    QTest::newRow("periods only") << "..." << false;
    QTest::newRow("two periods inside") << "a..b" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("control character") << QString("a\tb") << false;
    QTest::newRow("line end") << QString("a\r\n") << false;
}

void tst_modAdminControl::nameRules() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(IsValidName(name), valid);
}

void tst_modAdminControl::fileIdRules_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty means no id") << "" << true;
    QTest::newRow("letters digits underscore") << "Co_admin7" << true;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("semicolon") << "a;quit" << false;
    QTest::newRow("quote") << "a\"" << false;
    // A letter by Unicode's reckoning, but outside A to Z. A general letter test would let it
    // through.
    QTest::newRow("non-ascii letter") << QString::fromUtf8("\u00e9") << false;
}

void tst_modAdminControl::fileIdRules() {
    QFETCH(QString, id);
    QFETCH(bool, valid);
    QCOMPARE(IsValidFileId(id), valid);
}

// Covers a folder with several levels below it, a path ending in a slash and a folder that does
// not exist. The file next to the tree must survive.
void tst_modAdminControl::deleteFolderTreeRemovesNestedFolders() {
    TestHome home;
    home.write("tree/a.txt", "a");
    home.write("tree/Chat/chatlet.log", "b");
    home.write("tree/FormData/deep/er/x.ini", "c");
    home.write("keep.txt", "k");
    DeleteFolderTree(home.file("tree") + "/");
    QVERIFY(!QFileInfo::exists(home.file("tree")));
    QVERIFY(QFileInfo::exists(home.file("keep.txt")));
    DeleteFolderTree(home.file("missing")); // quietly nothing
}

// The link is removed as an entry of the tree and not followed, so the folder it points to keeps
// its file.
void tst_modAdminControl::deleteFolderTreeLeavesLinkedFoldersAlone() {
    TestHome home;
    home.write("outside/precious.txt", "p");
    home.write("tree/a.txt", "a");
    QVERIFY(QFile::link(home.file("outside"), home.file("tree/link")));
    DeleteFolderTree(home.file("tree"));
    QVERIFY(!QFileInfo::exists(home.file("tree")));
    QCOMPARE(home.read("outside/precious.txt"), QByteArray("p"));
}

// A name starting with a dot is hidden on Unix. Such an entry is left in place, and with it the
// folder that holds it, while the visible files beside it are deleted.
void tst_modAdminControl::deleteFolderTreeStopsAtHiddenEntries() {
    TestHome home;
    home.write("tree/.hidden", "h");
    home.write("tree/a.txt", "a");
    DeleteFolderTree(home.file("tree"));
    QVERIFY(!QFileInfo::exists(home.file("tree/a.txt")));
    QVERIFY(QFileInfo::exists(home.file("tree/.hidden")));
}

QTEST_MAIN(tst_modAdminControl)
#include "tst_modAdminControl.moc"
