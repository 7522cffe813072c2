/*
 * Opens limited admin profiles end to end: an encrypted .vnac file under ProfilesAC is written,
 * OpenLimitedProfile is called, and the resulting window, prompts and side file are checked. Home
 * holds the temporary home, the scripted answers and the main window that the tests share as a
 * setup. A test first writes the file and, where no question is wanted, the remembered password
 * and nickname; then it queues the answers and opens, since a prompt takes its answer during the
 * call. The last test goes on to connect to a fake game server and checks which commands reach it.
 */
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/modEncrypt.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "profiles/frmAdminControlManager.h"
#include "profiles/modAdminControl.h"
#include "profiles/modLimitedProfiles.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Prompt::Answer;
using Prompt::Icon;
using Prompt::Kind;

namespace {

// Blanks at both ends and quotes: the side file keeps it exactly.
const QString kPassword = " file 'pass\" ";
// The question texts are compared whole, so a change of wording in the program must be made here
// too.
const QString kAskPassword = "Enter the password to use this Admin Control file.";
const QString kAskNickname = "Enter a nickname to use with the profile.";
const QString kWrongPassword = "You entered the wrong password for this Admin Control file.";

// The same suffixed name serves as window caption, profile name, side file name, section inside
// that file and folder name, so the tests build it in one place.
QString limited(const QString& name) {
    return name + " (LIMITED CONTROL)";
}

// Fills the entries by position: RCON password, address, port, file id, granted rights, and a last
// member left empty. The default grants nothing; an empty fileId makes a file without an id.
modAdminControl::Entries entries(quint16 port, const QString& fileId = "42",
                                 const QStringList& granted = {}) {
    return {"secret", "127.0.0.1", QString::number(port), fileId, granted, {}};
}

// The window's rights as a row of 1 (granted) and 0.
QList<int> rights(const frmMainSub* w) {
    // The order of this row is the order of the expected lists in rightsFollowTheFlagLines_data:
    // index 0 is the chat right, 8 is call admin and 9 is the next map notice. A flag added or
    // moved here shifts those lists as well.
    QList<int> row;
    const AdminRights& r = w->Connection()->Rights();
    for (bool right :
         {r.ckAC_IC, r.ckAC_IC_Welcome, r.ckAC_IC_BW_Warn, r.ckAC_IC_BW_Kick, r.ckAC_IC_BW_Ban,
          r.ckAC_IC_AD_Warn, r.ckAC_IC_AD_Kick, r.ckAC_IC_AD_Ban, r.ckAC_IC_CallAdmin, r.ckAC_NextMapNotify})
        row << (right ? 1 : 0);
    return row;
}

// Builds a server's reply to a variable query, with the colour reset ^7 inside the quotes.
// var("g_password", "") gives "g_password" is:"^7" default:"^7" and a line feed.
QByteArray var(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// Keeps the order of arrival and leaves out datagrams that are not RCON, so a test can compare the
// list of commands without the server's other queries getting in.
QList<QByteArray> rconCommands(const FakeGameServer& s) {
    QList<QByteArray> out;
    for (const auto& r : s.received())
        if (r.rcon) out << r.command;
    return out;
}

// Looks the notice up by object name among the top-level widgets. One that exists but is hidden
// counts as absent, so null means that the user sees none.
const QWidget* waitNotice() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmWaitProfile" && w->isVisible()) return w;
    return nullptr;
}

bool waitNoticeShown() {
    return waitNotice() != nullptr;
}

// Notes, for every message box, how the wait notice stood: "top" (shown
// above everything), "shown" or "none".
class WatchingPrompts : public PromptScript {
public:
    QStringList waitNoticeAtMessages;
    // The state is noted before the base class answers, because the program may take the notice
    // down as soon as the box returns. Input questions pass through unrecorded, so the list has
    // one entry for each message box.
    Prompt::Reply ask(const Prompt::Request& request) override {
        if (request.kind == Prompt::Kind::Message) {
            // Null is tested first in the chain below, so the window flags are read only when a
            // notice is there.
            const QWidget* w = waitNotice();
            waitNoticeAtMessages << (!w                                            ? "none"
                                     : w->windowFlags() & Qt::WindowStaysOnTopHint ? "top"
                                                                                   : "shown");
        }
        return PromptScript::ask(request);
    }
};

// The order of the members matters: the main window is built after the home and the prompts and
// destroyed before them, so both are there for as long as it lives.
struct Home {
    TestHome home;
    WatchingPrompts prompts;
    frmMain main;

    Home() {
        // The main window's own timers would talk to the fake server too.
        main.tmrServerOverview.stop();
        main.tmrPing.stop();
        // The cipher files and the side files both go into this folder, and some tests write there
        // before anything is opened.
        QDir().mkpath(home.file("ProfilesAC"));
    }

    // Writes ProfilesAC/<name>.vnac as the manager does: the cipher text and CR LF.
    void file(const QString& name, const modAdminControl::Entries& e, const QString& password = kPassword) {
        // The cipher text comes back through the third argument and the return value tells
        // success. A QVERIFY that fails in a helper leaves only the helper: the test is marked as
        // failed, but its body runs on.
        QString cipher;
        QVERIFY(modEncrypt::EncryptWithPassword(modAdminControl::BuildPlainText(e), password, cipher));
        home.write("ProfilesAC/" + name + ".vnac", cipher.toLatin1() + "\r\n");
    }
    // Stores the file password and nickname, so that an open asks nothing.
    void remember(const QString& name, const QString& password = kPassword, const QString& nickname = "Max") {
        // Writes the two values the open would otherwise ask for. Passing a different password
        // here is how a test sets up a wrong one, since the file itself is still encrypted with
        // kPassword.
        QVERIFY(modAdminControl::WriteSidePassword(name, password));
        QVERIFY(modAdminControl::WriteSideFileValue(name, "Name", nickname));
    }
    // What the side file keeps under key ("<missing>" when nothing), the
    // password as the open reads it back.
    QString side(const QString& name, const QString& key) const {
        // The fallback text tells a key that was never written from one that was emptied: a
        // cancelled open leaves "<missing>", a wrong password leaves an empty string. For pw the
        // raw value serves only to see whether the key exists; the password itself comes from
        // ReadSidePassword.
        const QString raw =
            modINIFile::ReadIniValue(modAdminControl::SideFilePath(name), limited(name), key, "<missing>");
        return key == "pw" && raw != "<missing>" ? modAdminControl::ReadSidePassword(name) : raw;
    }
    // Closing may finish only in the event loop, so this waits until the main window lists no
    // server window. An open right after it then isn't refused as a second one of the same
    // profile.
    void closeAll() {
        main.mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main.ServerWindows().isEmpty());
    }
    // Follows the order of ServerWindows(), which the tests expect to be the order of opening.
    QStringList captions() const {
        QStringList out;
        for (const frmMainSub* w : main.ServerWindows())
            out << w->windowTitle();
        return out;
    }
};

} // namespace

// Each test, and each data row, builds a Home of its own, so scripted answers and open windows
// don't carry over. A slot ending in _data supplies the rows for the slot of the same name without
// the ending.
class tst_LimitedOpen : public QObject {
    Q_OBJECT
private slots:
    void firstOpenAsksPasswordThenNicknameAndLaterOpensAskNothing();
    void openFillsTheWindowFromTheDecodedFile();
    void rightsFollowTheFlagLines_data();
    void rightsFollowTheFlagLines();
    void wrongPasswordClosesOnlyThatWindowAndForgetsThePassword_data();
    void wrongPasswordClosesOnlyThatWindowAndForgetsThePassword();
    void fileThatDoesNotDecodeClosesTheWindowAndKeepsThePassword_data();
    void fileThatDoesNotDecodeClosesTheWindowAndKeepsThePassword();
    void unreadableFileIsSaidBeforeAnyQuestion();
    void cancelOnThePasswordCancelsTheOpen();
    void sameFileTwiceIsRefusedAnotherOpensBeside();
    void listSettingsComeFromTheLimitedProfileFolder();
    void connectOnSelectAsksTheFileIdAndTheRightsFilterCommands_data();
    void connectOnSelectAsksTheFileIdAndTheRightsFilterCommands();
};

// Covers the whole way of a file, from the owner's manager to the admin's second open. The first
// open asks two questions and stores the answers; the second must find them in the side file and
// ask nothing.
void tst_LimitedOpen::firstOpenAsksPasswordThenNicknameAndLaterOpensAskNothing() {
    Home h;
    // The owner makes the file with the manager.
    QPointer<frmAdminControlManager> manager =
        frmAdminControlManager::ShowAdminControlManager("127.0.0.1", "28960", "secret");
    manager->txtFilePassword->setText(kPassword);
    manager->txtFileID->setText("42");
    // One box of each sort: kick must come back as an allowed command, call admin as a right of
    // the window. Both are checked after the open.
    manager->RightBox("ckKick")->click();
    manager->RightBox("ckIngameChatCallAdmin")->click();
    // The save asks for the profile's name and then shows a message, both during the click, so the
    // two answers are queued before it.
    h.prompts.answerText("Clan").answer(Answer::Ok);
    QTest::mouseClick(manager->cmdSave, Qt::LeftButton);
    QVERIFY(QFileInfo(h.home.file("ProfilesAC/Clan.vnac")).isFile());
    manager->close();
    // The manager is gone and its prompts are cleared before the open, so the indexes into asked()
    // below count only the open's own questions.
    QTRY_VERIFY(!manager);
    h.prompts.clear();

    // The answers are taken in turn: password first, nickname second. Swapped, the nickname would
    // be tried as the file's password.
    h.prompts.answerText(kPassword).answerText("Max");
    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QCOMPARE(h.prompts.asked().size(), 2);
    const Prompt::Request password = h.prompts.asked()[0];
    QCOMPARE(password.kind, Kind::Input);
    QCOMPARE(password.text, kAskPassword);
    QCOMPARE(password.title, QString("File password"));
    QVERIFY(password.defaultText.isEmpty());
    QVERIFY(password.password);
    const Prompt::Request nickname = h.prompts.asked()[1];
    QCOMPARE(nickname.kind, Kind::Input);
    QCOMPARE(nickname.text, kAskNickname);
    QCOMPARE(nickname.title, QString("Nickname"));
    QVERIFY(!nickname.password);

    // Both answers are kept in the side file, which only the user can read.
    const QString sideFile = h.home.file("ProfilesAC/Clan (LIMITED CONTROL).ini");
    QCOMPARE(modAdminControl::SideFilePath("Clan"), sideFile);
    QCOMPARE(h.side("Clan", "pw"), kPassword);
    QCOMPARE(h.side("Clan", "Name"), QString("Max"));
    // The mask 0x0077 covers the read, write and execute bits of the group and of others; the
    // result must be empty, whatever the owner's bits are.
    QCOMPARE(QFileInfo(sideFile).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(w->windowTitle(), limited("Clan"));
    QCOMPARE(FieldsOf(w).txtACServerNAME->text(), QString("Max"));
    QVERIFY(w->Connection()->Profile().commands.contains("kick"));
    QVERIFY(w->Connection()->Rights().ckAC_IC_CallAdmin);

    // The first window has to go before the file is opened again, because a profile that is
    // already open is refused.
    h.closeAll();
    h.prompts.clear();
    w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    // No answer is queued here, and the empty list shows that none was needed.
    QVERIFY(h.prompts.asked().isEmpty());
    QCOMPARE(w->Connection()->Profile().acPassword, QString("secret"));
    QCOMPARE(FieldsOf(w).txtACServerNAME->text(), QString("Max"));
    // Rewrites of the side file keep it private.
    QCOMPARE(QFileInfo(sideFile).permissions() & 0x0077, QFileDevice::Permissions());
}

// Password and nickname are remembered, so the open runs without questions and the test can look
// at the window alone: its place in the main window, its fields, and the files made on disk.
void tst_LimitedOpen::openFillsTheWindowFromTheDecodedFile() {
    Home h;
    const modAdminControl::Entries e = entries(28960, "42", {"ckMapChange"});
    h.file("Clan", e);
    h.remember("Clan");
    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QCOMPARE(h.main.ServerWindows(), QList<frmMainSub*>{w});
    QCOMPARE(frmMain::ActiveForm(), w);
    // A server window sits inside an MDI subwindow, and it's that parent which carries the
    // maximized state.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub && sub->isMaximized());
    QCOMPARE(w->windowTitle(), limited("Clan"));
    QCOMPARE(w->Connection()->ProfileName(), limited("Clan"));
    QCOMPARE(w->Connection()->Profile().adminControl, true);
    QCOMPARE(w->ProfileFolder(), h.home.file("ProfilesAC/Clan (LIMITED CONTROL)"));

    const QString plain = modAdminControl::BuildPlainText(e);
    // The decoded text has one entry to a line: password, address and port come first, then the
    // file id and the commands. That's why mid(3) below must equal the window's command list, with
    // "42" at its head.
    const QStringList lines = plain.split("\r\n");
    QCOMPARE(w->Connection()->Profile().acPassword, QString("secret"));
    QCOMPARE(w->findChild<QLineEdit*>("txtACServerIP")->text(), QString("127.0.0.1"));
    QCOMPARE(w->findChild<QLineEdit*>("txtACServerPORT")->text(), QString("28960"));
    QCOMPARE(w->Connection()->Profile().fileId, QString("42"));
    QCOMPARE(FieldsOf(w).txtACServerNAME->text(), QString("Max"));
    // The allowed commands begin with the file id; no secret is among them.
    QCOMPARE(w->Connection()->Profile().commands, lines.mid(3));
    QCOMPARE(w->Connection()->Profile().commands.first(), QString("42"));
    // The command map is there because the file grants ckMapChange.
    QVERIFY(w->Connection()->Profile().commands.contains("map"));
    for (const char* secret : {"secret", "127.0.0.1", "28960"})
        QVERIFY(!w->Connection()->Profile().commands.contains(secret));

    // The window has two sets of connection fields. A limited profile shows the admin control
    // frame and hides the ordinary one, whose boxes must not receive the address or password.
    QVERIFY(!FieldsOf(w).frameACConnection->isHidden());
    QVERIFY(FieldsOf(w).frameConnection->isHidden());
    // The ordinary connection fields stay empty, and so does the game.
    for (const QLineEdit* box : {FieldsOf(w).txtServerIP, FieldsOf(w).txtServerPORT,
                                 FieldsOf(w).txtServerRCON, FieldsOf(w).txtServerNAME})
        QVERIFY(box->text().isEmpty());
    QVERIFY(w->Connection()->Profile().game.isEmpty());
    QCOMPARE(w->Connection()->UDPClient->State(), 0); // ConnectOnSelect missing: not connected
    QVERIFY(!waitNoticeShown());

    // The limited profile's folder is made ready; nothing of an ordinary profile is made.
    for (const char* item : {"FormData", "Chat", "Logging.mdb", "HistoryPlayers.mdb", "Chat/PlayerWarns.mdb",
                             "Chat/CAList.mdb", "Chat/SIList.mdb"})
        QVERIFY2(QFileInfo::exists(h.home.file(QString("ProfilesAC/Clan (LIMITED CONTROL)/") + item)), item);
    // The folder under Profiles belongs to ordinary profiles; a limited one keeps everything under
    // ProfilesAC.
    QVERIFY(!QFileInfo::exists(h.home.file("Profiles/Clan (LIMITED CONTROL)")));
}

// The granted column holds the manager's box names, the expected column the ten values in the
// order of rights().
void tst_LimitedOpen::rightsFollowTheFlagLines_data() {
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("nothing granted") << QStringList{} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("next map only") << QStringList{"ckServerToolsNextMapNotification"}
                                   << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Grants everything in the row except call admin, so only index 8 stays 0. A shift by one
    // between flag lines and rights would show up here.
    QTest::newRow("chat without call admin") << QStringList{"ckIngameChat",
                                                            "ckIngameChatWelcome",
                                                            "ckIngameChatBadWordsWarn",
                                                            "ckIngameChatBadWordsKick",
                                                            "ckIngameChatBadWordsBan",
                                                            "ckIngameChatAdvertisingWarn",
                                                            "ckIngameChatAdvertisingKick",
                                                            "ckIngameChatAdvertisingBan",
                                                            "ckServerToolsNextMapNotification"}
                                             << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    // Three grants land at 0, 2 and 5; the kick and ban rights beside the warnings must stay 0.
    QTest::newRow("chat and warnings")
        << QStringList{"ckIngameChat", "ckIngameChatBadWordsWarn", "ckIngameChatAdvertisingWarn"}
        << QList<int>{1, 0, 1, 0, 0, 1, 0, 0, 0, 0};
}

void tst_LimitedOpen::rightsFollowTheFlagLines() {
    QFETCH(QStringList, granted);
    QFETCH(QList<int>, expected);
    Home h;
    h.file("Clan", entries(28960, "42", granted));
    h.remember("Clan");
    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QCOMPARE(rights(w), expected);
}

void tst_LimitedOpen::wrongPasswordClosesOnlyThatWindowAndForgetsThePassword_data() {
    QTest::addColumn<QString>("stored");
    // Codes out of range.
    QTest::newRow("far off") << "a";
    // Every code stays in range and the checksum matches: only the layout
    // of the decoded lines tells the password is wrong.
    QTest::newRow("one off") << "file pasr";
}

// The wrong password is stored in the side file, not typed, so the open meets it without asking. A
// second profile is open meanwhile to show that the failure touches neither its window nor its
// stored password.
void tst_LimitedOpen::wrongPasswordClosesOnlyThatWindowAndForgetsThePassword() {
    QFETCH(QString, stored);
    Home h;
    h.file("Other", entries(28960));
    h.remember("Other");
    frmMainSub* other = HubOf(modLimitedProfiles::OpenLimitedProfile("Other"));
    QVERIFY(other);

    // A port other than the first file's 28960 lets the end of the test tell that the window came
    // from this file.
    h.file("Clan", entries(28961));
    h.remember("Clan", stored);
    h.prompts.answer(Answer::Ok);
    QVERIFY(!modLimitedProfiles::OpenLimitedProfile("Clan"));
    const Prompt::Request message = h.prompts.last();
    QCOMPARE(message.kind, Kind::Message);
    QCOMPARE(message.text, kWrongPassword);
    QCOMPARE(message.title, QString("Failed"));
    QCOMPARE(message.icon, Icon::Critical);
    // The message shows above the wait notice, which goes afterwards.
    QCOMPARE(h.prompts.waitNoticeAtMessages, QStringList{"shown"});
    QVERIFY(!waitNoticeShown());

    // Only the window being opened goes; the garbage never became a password.
    QTRY_COMPARE(h.main.ServerWindows(), QList<frmMainSub*>{other});
    QCOMPARE(other->Connection()->Profile().acPassword, QString("secret"));
    // Empty, not "<missing>": the key stays and its value is wiped, which is enough for the next
    // open to ask again. The nickname is kept, so that open needs a single answer.
    QCOMPARE(h.side("Clan", "pw"), QString());
    QCOMPARE(h.side("Clan", "Name"), QString("Max"));
    QCOMPARE(h.side("Other", "pw"), kPassword);

    // The next open asks for the password again, and the right one opens.
    h.prompts.clear();
    h.prompts.answerText(kPassword);
    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QCOMPARE(h.prompts.asked().size(), 1);
    QCOMPARE(h.prompts.asked()[0].text, kAskPassword);
    QCOMPARE(w->Connection()->Profile().acPassword, QString("secret"));
    QCOMPARE(w->findChild<QLineEdit*>("txtACServerPORT")->text(), QString("28961"));
}

// Three values of content are instructions to the test and not file contents: "-" writes no file,
// "#" damages the checksum of a good file and "cut" shortens a good file. Any other value is
// written as it stands.
void tst_LimitedOpen::fileThatDoesNotDecodeClosesTheWindowAndKeepsThePassword_data() {
    QTest::addColumn<QByteArray>("content"); // "-": no file
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("file missing") << QByteArray("-")
                                  << QStringList{"File not found. Check if the file does exist."}
                                  << QStringList{"Sorry"};
    const QString empty = "This Admin Control file is empty or is not an Admin Control file. Ask the head "
                          "admin for the file again.";
    const QString unreadable = "This Admin Control file cannot be read: it is not an Admin Control file, or "
                               "it was cut off. Ask the head admin for the file again.";
    const QString damaged = "An error occured.\r\n\r\nThis Admin Control file is damaged: its checksum does "
                            "not match its content.";
    // The file exists here with no bytes in it, unlike the row before, where there is no file.
    QTest::newRow("empty file") << QByteArray() << QStringList{empty} << QStringList{"Failed"};
    QTest::newRow("checksum changed") << QByteArray("#") << QStringList{damaged} << QStringList{"Failed"};
    QTest::newRow("checksum cut off")
        << QByteArray("cut") << QStringList{unreadable} << QStringList{"Failed"};
    QTest::newRow("no cipher text") << QByteArray(".ab.12.#3\r\n") << QStringList{unreadable}
                                    << QStringList{"Failed"};
    // This text and the words in the next row both lack cipher text, yet they get different
    // messages: the lines of a decoded file are called unreadable, plain words not an Admin
    // Control file.
    QTest::newRow("plain text") << QByteArray("secret\r\n127.0.0.1\r\n28960\r\nnone\r\n")
                                << QStringList{unreadable} << QStringList{"Failed"};
    QTest::newRow("words") << QByteArray("Hello, this is my file\r\n") << QStringList{empty}
                           << QStringList{"Failed"};
}

void tst_LimitedOpen::fileThatDoesNotDecodeClosesTheWindowAndKeepsThePassword() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, titles);
    Home h;
    // With both values remembered no question is asked, so each prompt counted below is a message
    // about the file.
    h.remember("Clan");
    if (content == "#") {
        h.file("Clan", entries(28960));
        QByteArray damaged = h.home.read("ProfilesAC/Clan.vnac");
        // Puts a digit straight after the # and leaves the cipher text alone: a checksum of 345,
        // say, becomes 1345. The text still decodes, and only the comparison fails.
        damaged.insert(damaged.indexOf('#') + 1, '1');
        h.home.write("ProfilesAC/Clan.vnac", damaged);
    } else if (content == "cut") {
        h.file("Clan", entries(28960));
        const QByteArray whole = h.home.read("ProfilesAC/Clan.vnac");
        // Drops the checksum with its # and the last three characters of the cipher text. With #
        // at position 200, the first 197 bytes remain.
        h.home.write("ProfilesAC/Clan.vnac", whole.left(whole.indexOf('#') - 3));
    } else if (content != "-") {
        h.home.write("ProfilesAC/Clan.vnac", content);
    }
    for (int i = 0; i < messages.size(); ++i)
        h.prompts.answer(Answer::Ok);

    QVERIFY(!modLimitedProfiles::OpenLimitedProfile("Clan"));
    // The count is compared as well as the texts, so a further box after the expected one fails
    // the test.
    QCOMPARE(h.prompts.asked().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        QCOMPARE(h.prompts.asked()[i].text, messages[i]);
        QCOMPARE(h.prompts.asked()[i].title, titles[i]);
    }
    QTRY_VERIFY(h.main.ServerWindows().isEmpty());
    QVERIFY(!waitNoticeShown());
    // The fault lies in the file and says nothing about the password, so it's kept; contrast the
    // wrong password, which is forgotten.
    QCOMPARE(h.side("Clan", "pw"), kPassword);
    // What the file itself says is told before a window, a folder or the
    // wait notice comes.
    QCOMPARE(h.prompts.waitNoticeAtMessages, QStringList(messages.size(), "none"));
    QVERIFY(!QFileInfo::exists(modAdminControl::LimitedProfileFolder("Clan")));
}

// The order of the checks is the point: an admin shouldn't be made to type a password for a file
// that cannot be opened anyway.
void tst_LimitedOpen::unreadableFileIsSaidBeforeAnyQuestion() {
    Home h; // nothing remembered: an open would ask the password first
    h.home.write("ProfilesAC/Clan.vnac", "");
    h.prompts.answer(Answer::Ok);
    QVERIFY(!modLimitedProfiles::OpenLimitedProfile("Clan"));
    // One prompt in all, and of the Message kind, means that the password question never came. The
    // side file therefore holds no password either.
    QCOMPARE(h.prompts.asked().size(), 1);
    QCOMPARE(h.prompts.asked().first().kind, Kind::Message);
    QCOMPARE(h.side("Clan", "pw"), QString("<missing>"));
}

// Cancel isn't treated as an empty password: the open ends there, with no window left and nothing
// stored.
void tst_LimitedOpen::cancelOnThePasswordCancelsTheOpen() {
    Home h;
    h.file("Clan", entries(28960));
    h.prompts.cancel();
    QVERIFY(!modLimitedProfiles::OpenLimitedProfile("Clan"));
    QCOMPARE(h.prompts.asked().size(), 1); // no nickname, no wrong-password message
    QCOMPARE(h.prompts.asked().first().text, kAskPassword);
    QTRY_VERIFY(h.main.ServerWindows().isEmpty());
    QCOMPARE(h.side("Clan", "pw"), QString("<missing>"));
}

// The refusal goes by profile and not by server: both files name the same address and port, yet
// the second opens beside the first.
void tst_LimitedOpen::sameFileTwiceIsRefusedAnotherOpensBeside() {
    Home h;
    for (const char* name : {"Clan", "Other"}) {
        h.file(name, entries(28960));
        h.remember(name);
    }
    QVERIFY(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(modLimitedProfiles::OpenLimitedProfile("Other"));
    QCOMPARE(h.captions(), QStringList({limited("Clan"), limited("Other")}));

    // This answers the notice of refusal. The captions are compared again afterwards, since the
    // refused open must neither add a window nor close the one already there.
    h.prompts.answer(Answer::Ok);
    QVERIFY(!modLimitedProfiles::OpenLimitedProfile("Clan"));
    QCOMPARE(h.prompts.asked().size(), 1);
    QCOMPARE(h.prompts.last().text, QString("This profile is already open."));
    QCOMPARE(h.prompts.last().icon, Icon::Information);
    QCOMPARE(h.captions(), QStringList({limited("Clan"), limited("Other")}));
}

void tst_LimitedOpen::listSettingsComeFromTheLimitedProfileFolder() {
    Home h;
    const QString own = h.home.file("ProfilesAC/Clan (LIMITED CONTROL)/Preferences.ini");
    // The settings must be on disk before the open, which would otherwise make this folder itself,
    // so the test creates it first.
    QDir().mkpath(QFileInfo(own).absolutePath());
    QVERIFY(modINIFile::WriteIniValue(own, "Playerlist Settings", "PRefreshTime", "45"));
    QVERIFY(modINIFile::WriteIniValue(own, "Playerlist Settings", "PBRefreshTime", "1000"));
    QVERIFY(modINIFile::WriteIniValue(own, "Settings", "KickDelay", "5"));
    h.file("Clan", entries(28960));
    h.remember("Clan");
    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QCOMPARE(FieldsOf(w).txtPlayerlistPRefresh->text(), QString("45"));
    // The stored 1000 isn't taken over: the box shows 30. The 45 above is accepted as it stands,
    // and KickDelay, from another section, fills the delay box with 5.
    QCOMPARE(FieldsOf(w).txtPlayerlistPBRefresh->text(), QString("30"));
    QCOMPARE(FieldsOf(w).txtPlayerlistPDelay->text(), QString("5"));
}

void tst_LimitedOpen::connectOnSelectAsksTheFileIdAndTheRightsFilterCommands_data() {
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<bool>("asksFileId");
    QTest::newRow("file id") << "42" << true;
    QTest::newRow("no file id") << "" << false;
}

// Runs a real connect against the fake server, then sends one command outside the file's rights
// and one within them. The file grants ckMapChange alone, so map may pass and kick may not.
void tst_LimitedOpen::connectOnSelectAsksTheFileIdAndTheRightsFilterCommands() {
    QFETCH(QString, fileId);
    QFETCH(bool, asksFileId);
    Home h;
    FakeGameServer server;
    server.setGame("cod4");
    server.on("gamename", var("gamename", "Call of Duty 4"));
    server.on("codvn_42", QByteArray("\"codvn_42\" is:\"1^7\" default:\"1^7\"\n"));
    server.on("g_password", var("g_password", ""));
    server.on("sv_punkbuster", var("sv_punkbuster", "0"));
    // The switch is set in the program's own Preferences.ini, not in the limited profile's folder,
    // and must be there before the open, which starts the connect itself.
    QVERIFY(modINIFile::WriteIniValue(h.home.file("Preferences.ini"), "Settings", "ConnectOnSelect", "1"));
    // The file carries the fake server's port, so the window connects there without any field
    // being filled in.
    h.file("Clan", entries(server.port(), fileId, {"ckMapChange"}));
    h.remember("Clan");

    frmMainSub* w = HubOf(modLimitedProfiles::OpenLimitedProfile("Clan"));
    QVERIFY(w);
    QVERIFY(w->Connection()->Connecting());
    // Its ticks one after another, each once the server has answered the
    // one before; the program's pacing waits (the chat launch's after the
    // connect) pass as soon as the server has answered.
    SteppedWindow steps(w, server);
    steps.stepWaits();
    steps.finishConnect();
    QTRY_VERIFY_WITH_TIMEOUT(!w->Connection()->Connecting(), 8000);
    QCOMPARE(w->Connection()->Game(), QString("cod4"));
    const QList<QByteArray> commands = rconCommands(server);
    // value(0) gives an empty array when nothing was sent, so the comparison fails cleanly where
    // an index would run past the end.
    QCOMPARE(commands.value(0), QByteArray("gamename"));
    // With id 42 the window asks the server for codvn_42. Without an id it must ask for no such
    // variable, and codvn_none, checked next, must not be sent in either row.
    QCOMPARE(commands.contains("codvn_42"), asksFileId);
    QCOMPARE(commands.contains("codvn_none"), false);
    for (const auto& r : server.received())
        if (r.rcon) QCOMPARE(r.password, QByteArray("secret"));

    // A command outside the rights is refused and never sent.
    server.clearReceived();
    h.prompts.answer(Answer::Ok);
    // The refusal is counted from here, because asked() keeps the earlier prompts too. Its answer
    // is queued before the command goes in, as the box may come during the call.
    const qsizetype asked = h.prompts.asked().size();
    w->Connection()->SendCommand("kick Max");
    QTRY_COMPARE(h.prompts.asked().size(), asked + 1);
    QCOMPARE(h.prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-kick Max"));
    QCOMPARE(h.prompts.last().icon, Icon::Critical);
    // A granted one goes out.
    w->Connection()->SendCommand("map mp_crash");
    QVERIFY(server.waitForDatagrams(1));
    // One datagram has already arrived; the extra 200 ms give a late one, such as the refused
    // kick, time to show up. The list must then hold the map command alone.
    QTest::qWait(200);
    QCOMPARE(rconCommands(server), QList<QByteArray>{"map mp_crash"});
}

// The tests open real widgets, so this main creates a QApplication. The moc include after it is
// needed because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_LimitedOpen)
#include "tst_LimitedOpen.moc"
