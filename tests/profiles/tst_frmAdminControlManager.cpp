/*
 * Drives the manager window as a user would, with mouse clicks, typed text and scripted answers,
 * and checks the questions it asks and the Admin Control files it writes. Each test opens the
 * window against a temporary home folder, ticks boxes or edits fields, presses a button, then
 * inspects the recorded prompts, the ProfilesAC folder and the decoded lines. Answers are taken
 * from a queue in PromptScript, so a test has to queue them in the order of the questions before
 * it clicks. The home folder, the prompt script, the list of opened targets and the window are
 * shared members, set up anew by init() and released by cleanup(). Expected boxes come from the
 * table behind modAdminControl::Rights(), which also fixes the order of the lines in a file.
 */
#include "PromptScript.h"
#include "TestHome.h"
#include "core/modEncrypt.h"
#include "core/modFormControls.h"
#include "platform/Shell.h"
#include "profiles/frmAdminControlManager.h"
#include "profiles/modAdminControl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using Prompt::Answer;
using Prompt::Icon;

class tst_frmAdminControlManager : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithServerFieldsAndMaskedSecrets();
    void fileWithoutRightsDecodesToTwentyOneLines();
    void grantedRightsWriteTheirLinesInTableOrder();
    void tickingABoxTicksWhatItNeeds_data();
    void tickingABoxTicksWhatItNeeds();
    void clearingIngameChatClearsOnlyTheChatFeatures();
    void clearingKickOrBanClearsNothingElse();
    void fileIdRules_data();
    void fileIdRules();
    void missingFieldsAreNamedOneEach_data();
    void missingFieldsAreNamedOneEach();
    void emptyOrCancelledNameWritesNothing_data();
    void emptyOrCancelledNameWritesNothing();
    void nameThatIsNoFileNameIsRefused();
    void overwriteOnlyAfterYes_data();
    void overwriteOnlyAfterYes();
    void manualRightNeedsTwoCharacters_data();
    void manualRightNeedsTwoCharacters();
    void deleteRemovesSelectedManualRight();
    void passwordTooLongIsASaveError();
    void nulCharacterIsRefusedWithItsMessage();
    void commandBringsOpenManagerToFront();
    void okClosesWithoutSaving();
    void everyQuestionBelongsToTheManager();
    void opensOverTheMainWindowOnTheScreen();

private:
    frmAdminControlManager* open(const QString& fileId = QString());
    void click(QCheckBox* box);
    // Presses Create, names the file and acknowledges the confirmation;
    // returns the decoded file.
    modAdminControl::Decoded save(frmAdminControlManager* w, const QString& name);

    TestHome* home_ = nullptr;
    PromptScript* prompts_ = nullptr;
    // Targets handed to the shell opener since init(), in order. An empty list proves that no
    // folder was shown to the user.
    QStringList opened_;
    // Becomes null by itself when the window is destroyed, so a test can watch for the window's
    // end and cleanup() can delete it without knowing whether it still exists.
    QPointer<frmAdminControlManager> window_;
};

namespace {
const QString kPassword = "file pass";

// A file that cannot be opened reads as empty bytes, just like an empty file. Tests that need to
// tell the two apart look at the folder instead.
QByteArray fileBytes(const QString& name) {
    QFile f(modAdminControl::FilePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Latin-1 loses nothing here because the cipher text consists of digits, dots, a hash sign and a
// line end. If the save failed, the empty text does not decode, so the status check in the test
// reports it.
modAdminControl::Decoded decodeFile(const QString& name) {
    return modAdminControl::DecodeAdminControlFile(QString::fromLatin1(fileBytes(name)), kPassword);
}

// Names in table order, which is also the order of the lines in a file. Looping over all of them
// lets a test notice a box that was ticked by mistake, not just the ones it expects.
QStringList boxNames() {
    QStringList names;
    for (const auto& r : modAdminControl::Rights())
        names << QLatin1String(r.box);
    return names;
}
} // namespace

// Qt Test calls this before every test function and again before every data row, so rows cannot
// see each other's files, answers or window.
void tst_frmAdminControlManager::init() {
    home_ = new TestHome;
    QDir().mkpath(home_->file("ProfilesAC"));
    prompts_ = new PromptScript;
    opened_.clear();
    // Replaces the real desktop call: the target is recorded and reported as opened, so no file
    // manager starts during the run.
    Shell::SetOpener([this](const QString& target) {
        opened_ << target;
        return true;
    });
}

// The window goes first, while the prompts and the home folder it works with still exist. Deleting
// a null window_ does nothing, which covers tests whose window has already closed. The opener is
// reset because its lambda holds a pointer to this object.
void tst_frmAdminControlManager::cleanup() {
    delete window_;
    Shell::SetOpener({});
    delete prompts_;
    delete home_;
}

// Fills in the two fields the command does not supply, so a save succeeds unless the test spoils
// something. The file password has to be kPassword, because decodeFile() uses the same constant.
// An empty fileId leaves the field blank.
frmAdminControlManager* tst_frmAdminControlManager::open(const QString& fileId) {
    window_ = frmAdminControlManager::ShowAdminControlManager("127.0.0.1", "28960", "rc0n");
    window_->txtFilePassword->setText(kPassword);
    window_->txtFileID->setText(fileId);
    return window_;
}

// A check box reacts only on its indicator and label, and the default click position is the
// widget's centre, which can lie beyond a short label. Six pixels from the left edge at half
// height hits the indicator. A click toggles, so clicking a ticked box clears it.
void tst_frmAdminControlManager::click(QCheckBox* box) {
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Queues exactly two answers, the name and then the confirmation, so it suits a name that does not
// exist yet. For an existing file the overwrite question would come in between, and
// overwriteOnlyAfterYes() therefore queues its own answers.
modAdminControl::Decoded tst_frmAdminControlManager::save(frmAdminControlManager* w, const QString& name) {
    prompts_->answerText(name).answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    return decodeFile(name);
}

void tst_frmAdminControlManager::opensWithServerFieldsAndMaskedSecrets() {
    auto* w = open();
    QCOMPARE(w->objectName(), QString("frmAdminControlManager"));
    QCOMPARE(w->windowTitle(), QString("Admin Control Manager"));
    QVERIFY(!w->isModal());
    QCOMPARE(w->txtServerIP->text(), QString("127.0.0.1"));
    QCOMPARE(w->txtServerPORT->text(), QString("28960"));
    QCOMPARE(w->txtServerRCON->text(), QString("rc0n"));
    QCOMPARE(w->txtServerRCON->echoMode(), QLineEdit::Password);
    QCOMPARE(w->txtFilePassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->imgFileIDInfo->toolTip(),
             QString("Use for example the name of the co-admin the file is ment for. "
                     "Something you can recognize on who it is."));
    QVERIFY(w->lblTag->text().startsWith("\"set codvn_<file id> 1\""));
    // Every right in the table must have a box, start unticked, and carry the table's name as its
    // object name, so that RightBox() and findChild() lead to the same widget.
    for (const QString& name : boxNames()) {
        QVERIFY2(w->RightBox(name) && !w->RightBox(name)->isChecked(), qPrintable(name));
        QCOMPARE(w->findChild<QCheckBox*>(name), w->RightBox(name));
    }
}

// The smallest possible file: 4 server lines (rcon password, address, port, file id), 7 default
// commands and 10 switches make 21 lines. The blank file id is written as "none" to keep its
// place.
void tst_frmAdminControlManager::fileWithoutRightsDecodesToTwentyOneLines() {
    auto* w = open();
    const auto d = save(w, "Clan");
    QCOMPARE(d.status, modAdminControl::DecodeStatus::Decoded);
    QCOMPARE(d.lines.size(), 21);
    QCOMPARE(d.lines.mid(0, 11), (QStringList{"rc0n", "127.0.0.1", "28960", "none", "say", "tell", "status",
                                              "systeminfo", "serverinfo", "dir", "mapname"}));
    QCOMPARE(d.lines.mid(11),
             (QStringList{"IngameChat=0", "IngameChatWelcome=0", "IngameChatBadWordsWarn=0",
                          "IngameChatBadWordsKick=0", "IngameChatBadWordsBan=0",
                          "IngameChatAdvertisingWarn=0", "IngameChatAdvertisingKick=0",
                          "IngameChatAdvertisingBan=0", "IngameChatCallAdmin=0", "NextMapNotification=0"}));
    // After a save the window holds the same plain text that the file decodes to, so nothing was
    // lost or changed by encrypting it.
    QCOMPARE(w->txtOutput, d.plainText);

    // One line of cipher text, readable by the owner only.
    const QByteArray bytes = fileBytes("Clan");
    // One dot and number per character, then ".#" and the checksum, then a single line end. A
    // second line or any stray character fails the match.
    static const QRegularExpression shape("^(\\.[0-9]+)+\\.#[0-9]+\r\n$");
    QVERIFY(shape.match(QString::fromLatin1(bytes)).hasMatch());
    // Qt also reports the rights of the current user, which here mirror the owner's, so those two
    // bits are masked out. What remains must be read and write for the owner; any group or other
    // bit makes the comparison fail.
    QCOMPARE(QFile::permissions(modAdminControl::FilePath("Clan")) &
                 ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Without a file id the confirmation is three lines.
    const Prompt::Request confirmation = prompts_->last();
    QCOMPARE(confirmation.icon, Icon::Information);
    QCOMPARE(confirmation.text,
             QString("Succesfully saved ''Clan.vnac''.\n\nSend the ''Clan.vnac'' file to your "
                     "co-admin to let him/her import this file to CoD VN."));
    QCOMPARE(prompts_->asked().first().text, QString("Enter a name for the Admin Control file."));
    QCOMPARE(prompts_->asked().first().title, QString("Save file"));
    // The folder is shown once, and it is the folder rather than the file, so the user can pick up
    // the new file there.
    QCOMPARE(opened_, QStringList{home_->file("ProfilesAC")});
    QVERIFY(w->isVisible()); // ready for another file
}

// The expected file has 171 lines: 11 fixed ones, 22 for maps and game types, 92 in the block
// starting with scr_allow_bazooka, 36 more including the two manual rights, and 10 switches. The
// test cuts these blocks off the front of the list one after another.
void tst_frmAdminControlManager::grantedRightsWriteTheirLinesInTableOrder() {
    auto* w = open("alpha");
    // Tick every box, last row first: the file keeps the table's order.
    QStringList names = boxNames();
    std::reverse(names.begin(), names.end());
    // Ticking a box may already have ticked others that it needs. Clicking one of those again
    // would clear it, so boxes that are ticked by now are skipped.
    for (const QString& name : names)
        if (!w->RightBox(name)->isChecked()) click(w->RightBox(name));
    // Both answers are queued before either click; each click on the button takes one. Accepted
    // commands bring no confirmation, so no Ok is needed in between.
    prompts_->answerText("sv_hostname").answerText("g_speed");
    QTest::mouseClick(w->cmdAddManualRights, Qt::LeftButton);
    QTest::mouseClick(w->cmdAddManualRights, Qt::LeftButton);

    const auto d = save(w, "All");
    QCOMPARE(d.status, modAdminControl::DecodeStatus::Decoded);
    QCOMPARE(d.fileId(), QString("alpha"));
    QStringList rest = d.lines.mid(11);
    // "map" appears twice because two rights each write it. Duplicates are kept, so removing them
    // would shift all later lines and fail here.
    const QStringList before = {"map_restart",    "fast_restart", "map_rotate", "map",      "map",
                                "sv_maprotation", "g_gametype",   "scr_dm",     "scr_tdm",  "scr_war",
                                "scr_sd",         "scr_ctf",      "scr_hq",     "scr_koth", "koth_",
                                "scr_dom",        "scr_sab",      "scr_bel",    "scr_re",   "scr_bas",
                                "scr_twar",       "twar_"};
    QCOMPARE(rest.mid(0, before.size()), before);
    rest = rest.mid(before.size());
    // The long block is checked by its first line, its last line at index 91 and the start of the
    // block after it. A line added or dropped inside it moves at least one of these.
    QCOMPARE(rest.first(), QString("scr_allow_bazooka"));
    QCOMPARE(rest.at(91), QString("tabunWalkInGasShockDuration"));
    rest = rest.mid(92);
    const QStringList after = {"sv_voice",
                               "sv_voicequality",
                               "voice_deadChat",
                               "voice_global",
                               "voice_localEcho",
                               "winvoice_mic_mute",
                               "g_voiceChatTalkingDuration",
                               "sv_timeout",
                               "sv_zombietime",
                               "g_inactivity",
                               "g_inactivityspectator",
                               "sv_disableClientConsole",
                               "g_no_script_spam",
                               "g_antilag",
                               "scr_killcam",
                               "setkillcam",
                               "scr_game_allowkillcam",
                               "scr_spectatefree",
                               "scr_freelook",
                               "scr_spectateenemy",
                               "scr_game_spectatetype",
                               "clientkick",
                               "onlykick",
                               "kick",
                               "tempBanClient",
                               "tempBanUser",
                               "banClient",
                               "banUser",
                               "g_banIPs",
                               "unbanuser",
                               "kick all",
                               "sv_kickBanTime",
                               "pb_sv_usessionlimit",
                               "pb_sv_uconadd",
                               "sv_hostname",
                               "g_speed"};
    QCOMPARE(rest.mid(0, after.size()), after);
    rest = rest.mid(after.size());
    // What is left has to be just the ten switches, all on because every box is ticked. A surplus
    // line anywhere in the file would show up in this count.
    QCOMPARE(rest.size(), 10);
    for (const QString& line : rest)
        QVERIFY2(line.endsWith("=1"), qPrintable(line));

    // With a file id the confirmation tells how to switch the file on and off.
    const QStringList confirmation = prompts_->last().text.split('\n');
    QCOMPARE(confirmation.size(), 9);
    QCOMPARE(confirmation.at(5),
             QString("Execute ''set codvn_alpha 1'' in the console to give the admin control "
                     "access to the server."));
    QCOMPARE(confirmation.at(8), QString("(There is a space between codvn_alpha and the number)"));
}

// Chat features need ckIngameChat, their kick variants also ckKick and their ban variants also
// ckBan, while the next map notification needs ckMapRotation. A ban does not bring in ckKick.
void tst_frmAdminControlManager::tickingABoxTicksWhatItNeeds_data() {
    QTest::addColumn<QString>("box");
    // The complete set of boxes ticked after one click, including the clicked one. Any box not
    // listed must still be clear.
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("bad words warn") << "ckIngameChatBadWordsWarn"
                                    << QStringList{"ckIngameChatBadWordsWarn", "ckIngameChat"};
    QTest::newRow("advertising warn")
        << "ckIngameChatAdvertisingWarn" << QStringList{"ckIngameChatAdvertisingWarn", "ckIngameChat"};
    QTest::newRow("call admin") << "ckIngameChatCallAdmin"
                                << QStringList{"ckIngameChatCallAdmin", "ckIngameChat"};
    QTest::newRow("welcome") << "ckIngameChatWelcome" << QStringList{"ckIngameChatWelcome", "ckIngameChat"};
    QTest::newRow("bad words kick") << "ckIngameChatBadWordsKick"
                                    << QStringList{"ckIngameChatBadWordsKick", "ckIngameChat", "ckKick"};
    QTest::newRow("advertising kick") << "ckIngameChatAdvertisingKick"
                                      << QStringList{"ckIngameChatAdvertisingKick", "ckIngameChat", "ckKick"};
    QTest::newRow("bad words ban") << "ckIngameChatBadWordsBan"
                                   << QStringList{"ckIngameChatBadWordsBan", "ckIngameChat", "ckBan"};
    QTest::newRow("advertising ban") << "ckIngameChatAdvertisingBan"
                                     << QStringList{"ckIngameChatAdvertisingBan", "ckIngameChat", "ckBan"};
    QTest::newRow("next map notification")
        << "ckServerToolsNextMapNotification"
        << QStringList{"ckServerToolsNextMapNotification", "ckMapRotation"};
    // The last three rows check the other direction: ticking a needed box does not tick the
    // features that build on it.
    QTest::newRow("enable ingame chat alone") << "ckIngameChat" << QStringList{"ckIngameChat"};
    QTest::newRow("kick alone") << "ckKick" << QStringList{"ckKick"};
    QTest::newRow("map rotation alone") << "ckMapRotation" << QStringList{"ckMapRotation"};
}

void tst_frmAdminControlManager::tickingABoxTicksWhatItNeeds() {
    QFETCH(QString, box);
    QFETCH(QStringList, ticked);
    auto* w = open();
    click(w->RightBox(box));
    for (const QString& name : boxNames())
        QVERIFY2(w->RightBox(name)->isChecked() == ticked.contains(name), qPrintable(name));
    // The file says the same.
    const auto d = save(w, "deps");
    // One typical line stands for each needed right: clientkick for ckKick, banClient for ckBan
    // and sv_maprotation for ckMapRotation. The chat right is read from its switch.
    QCOMPARE(d.flag("IngameChat"), ticked.contains("ckIngameChat"));
    QCOMPARE(d.lines.contains("clientkick"), ticked.contains("ckKick"));
    QCOMPARE(d.lines.contains("banClient"), ticked.contains("ckBan"));
    QCOMPARE(d.lines.contains("sv_maprotation"), ticked.contains("ckMapRotation"));
}

// The five clicks also tick ckIngameChat, ckBan, ckKick and ckMapRotation as needed boxes, nine in
// all. Clearing ckIngameChat takes its four features with it, and the four boxes named below stay,
// although ckBan and ckKick were ticked only on behalf of chat features.
void tst_frmAdminControlManager::clearingIngameChatClearsOnlyTheChatFeatures() {
    auto* w = open();
    for (const char* name : {"ckIngameChatBadWordsBan", "ckIngameChatWelcome", "ckIngameChatAdvertisingKick",
                             "ckIngameChatCallAdmin", "ckServerToolsNextMapNotification"})
        click(w->RightBox(name));
    QVERIFY(w->RightBox("ckIngameChat")->isChecked());
    click(w->RightBox("ckIngameChat"));
    for (const auto& r : modAdminControl::Rights()) {
        const QString name = QLatin1String(r.box);
        const bool stays = name == "ckBan" || name == "ckKick" ||
                           name == "ckServerToolsNextMapNotification" || name == "ckMapRotation";
        QVERIFY2(w->RightBox(name)->isChecked() == stays, qPrintable(name));
    }
}

// Unlike ckIngameChat, these rights do not pull down the features that needed them. The dependency
// acts when a feature is ticked and is not enforced afterwards, so a feature may stay ticked
// without its right.
void tst_frmAdminControlManager::clearingKickOrBanClearsNothingElse() {
    auto* w = open();
    click(w->RightBox("ckIngameChatBadWordsKick"));
    click(w->RightBox("ckIngameChatBadWordsBan"));
    click(w->RightBox("ckServerToolsNextMapNotification"));
    // These three were ticked as needed boxes by the clicks above, so this click on each one
    // clears it.
    click(w->RightBox("ckKick"));
    click(w->RightBox("ckBan"));
    click(w->RightBox("ckMapRotation"));
    QVERIFY(!w->RightBox("ckKick")->isChecked() && !w->RightBox("ckBan")->isChecked());
    QVERIFY(w->RightBox("ckIngameChatBadWordsKick")->isChecked());
    QVERIFY(w->RightBox("ckIngameChatBadWordsBan")->isChecked());
    QVERIFY(w->RightBox("ckServerToolsNextMapNotification")->isChecked());
    QVERIFY(w->RightBox("ckIngameChat")->isChecked());
}

// An empty refusal means the id is accepted. Only the exact lower-case "none" is reserved, since
// that word is what a file without an id contains; "None" and "NONE" pass and keep their case.
void tst_frmAdminControlManager::fileIdRules_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("none refused") << "none"
                                  << "It is not allowed to use ''none'' as file id!";
    QTest::newRow("None accepted as typed") << "None"
                                            << "";
    QTest::newRow("NONE accepted as typed") << "NONE"
                                            << "";
    QTest::newRow("underscore and digits") << "co_admin_2"
                                           << "";
    QTest::newRow("blank refused") << "co admin"
                                   << "The file id may only contain the letters A to Z, digits and ''_''.";
    QTest::newRow("semicolon refused")
        << "x;quit"
        << "The file id may only contain the letters A to Z, digits and ''_''.";
}

void tst_frmAdminControlManager::fileIdRules() {
    QFETCH(QString, id);
    QFETCH(QString, refusal);
    auto* w = open(id);
    // An accepted id must arrive unchanged both in the file and in the command shown by the
    // confirmation.
    if (refusal.isEmpty()) {
        const auto d = save(w, "id");
        QCOMPARE(d.fileId(), id);
        QVERIFY(prompts_->last().text.contains("set codvn_" + id + " 1"));
        return;
    }
    prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // A single prompt shows that the id is checked before a file name is asked for, so nothing has
    // been written or opened yet.
    QCOMPARE(prompts_->asked().size(), 1);
    QCOMPARE(prompts_->last().text, refusal);
    QCOMPARE(prompts_->last().icon, Icon::Critical);
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
    QVERIFY(opened_.isEmpty());
}

// The message lists the missing fields in a fixed order: address, port, rcon password, file
// password. The two-field row empties the file password first and still expects "-Port" in front
// of it.
void tst_frmAdminControlManager::missingFieldsAreNamedOneEach_data() {
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("lines");
    QTest::newRow("address") << QStringList{"txtServerIP"} << "-IP Address";
    QTest::newRow("port") << QStringList{"txtServerPORT"} << "-Port";
    QTest::newRow("rcon password") << QStringList{"txtServerRCON"} << "-Rcon Password";
    QTest::newRow("file password") << QStringList{"txtFilePassword"} << "-File Password";
    QTest::newRow("port and file password")
        << QStringList{"txtFilePassword", "txtServerPORT"} << "-Port\n-File Password";
    QTest::newRow("address and rcon password")
        << QStringList{"txtServerIP", "txtServerRCON"} << "-IP Address\n-Rcon Password";
    QTest::newRow("all four") << QStringList{"txtServerIP", "txtServerPORT", "txtServerRCON",
                                             "txtFilePassword"}
                              << "-IP Address\n-Port\n-Rcon Password\n-File Password";
}

void tst_frmAdminControlManager::missingFieldsAreNamedOneEach() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, lines);
    auto* w = open();
    w->show();
    // The fields are edited with real clicks and key presses, so the window is shown and waited
    // for before any input is sent.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Emptied as an admin does: select the text and delete it.
    for (const QString& field : emptied) {
        auto* box = w->findChild<QLineEdit*>(field);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        // Makes sure the typing really emptied the field; otherwise a missing line in the message
        // could not be told from an edit that never arrived.
        QVERIFY2(box->text().isEmpty(), qPrintable(field));
    }
    prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // All missing fields are collected into one message, and the file name is not asked for.
    QCOMPARE(prompts_->asked().size(), 1);
    QCOMPARE(prompts_->last().text, "You forgot some of the following fields:\n" + lines);
    QCOMPARE(prompts_->last().icon, Icon::Critical);
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
}

void tst_frmAdminControlManager::emptyOrCancelledNameWritesNothing_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("empty name") << false;
    QTest::newRow("cancelled") << true;
}

// Both ways of giving no name end the save quietly: the name question is the only prompt, with no
// error after it. The ticked box and the password stay, so the user can press Create again.
void tst_frmAdminControlManager::emptyOrCancelledNameWritesNothing() {
    QFETCH(bool, cancel);
    auto* w = open();
    click(w->RightBox("ckKick"));
    if (cancel)
        prompts_->cancel();
    else
        prompts_->answerText("");
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(prompts_->asked().size(), 1);
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
    QVERIFY(opened_.isEmpty());
    QVERIFY(w->RightBox("ckKick")->isChecked());
    QCOMPARE(w->txtFilePassword->text(), kPassword);
}

// Joined to the folder, this name would lead out of ProfilesAC and give outside.vnac in the home
// folder. Both places are checked, since an empty ProfilesAC alone would not prove that nothing
// was written.
void tst_frmAdminControlManager::nameThatIsNoFileNameIsRefused() {
    auto* w = open();
    prompts_->answerText("../outside").answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(prompts_->last().text, QString("''../outside'' cannot be used as a file name."));
    QVERIFY(!QFile::exists(home_->file("outside.vnac")));
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
}

void tst_frmAdminControlManager::overwriteOnlyAfterYes_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes replaces") << true;
    QTest::newRow("no keeps the old file") << false;
}

// Saves Clan without the kick right, ticks it and saves under the same name. Whether clientkick is
// in the file afterwards shows which version survived.
void tst_frmAdminControlManager::overwriteOnlyAfterYes() {
    QFETCH(bool, yes);
    auto* w = open();
    QVERIFY(!save(w, "Clan").lines.contains("clientkick"));
    const QByteArray old = fileBytes("Clan");
    click(w->RightBox("ckKick"));
    prompts_->answerText("Clan").answer(yes ? Answer::Yes : Answer::No);
    // The confirmation follows only a save that took place, so after No there is no further
    // question to answer.
    if (yes) prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Prompts are counted over the whole test: 0 and 1 are the name and confirmation of the first
    // save, 2 is the second name question and 3 the overwrite question. After No the count stays
    // at 4.
    const Prompt::Request question = prompts_->asked().at(3);
    QCOMPARE(question.text, QString("This file already exists. Do you want to overwrite it?"));
    QCOMPARE(question.buttons, Prompt::Buttons::YesNo);
    // No is the default, so pressing Enter without reading keeps the existing file.
    QCOMPARE(question.defaultAnswer, std::optional<Answer>(Answer::No));
    QCOMPARE(question.icon, Icon::Critical);
    if (yes) {
        QVERIFY(decodeFile("Clan").lines.contains("clientkick"));
        // One line end means the new cipher text replaced the old one and was not appended to it.
        QCOMPARE(fileBytes("Clan").count("\r\n"), 1);
    } else {
        QCOMPARE(fileBytes("Clan"), old);
        QCOMPARE(prompts_->asked().size(), 4);
    }
    // A second name writes a second file with the entries of its own save.
    QVERIFY(save(w, "Other").lines.contains("clientkick"));
    // Saving under another name must leave Clan as the answer decided: with the kick right after
    // Yes, without it after No.
    QCOMPARE(decodeFile("Clan").lines.contains("clientkick"), yes);
}

void tst_frmAdminControlManager::manualRightNeedsTwoCharacters_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("added");
    QTest::newRow("two characters") << "sv" << false << true;
    // The blanks belong to the command and are not trimmed, neither in the list nor in the file.
    QTest::newRow("kept as typed") << " sv_ " << false << true;
    QTest::newRow("one character") << "s" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("cancelled") << "" << true << false;
}

void tst_frmAdminControlManager::manualRightNeedsTwoCharacters() {
    QFETCH(QString, answer);
    QFETCH(bool, cancel);
    QFETCH(bool, added);
    auto* w = open();
    if (cancel)
        prompts_->cancel();
    else
        prompts_->answerText(answer);
    // Cancelling gets the same "at least 2 characters" message as an empty answer, so it needs an
    // Ok as well. This differs from the file name question, where cancelling is silent.
    if (!added) prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdAddManualRights, Qt::LeftButton);
    QCOMPARE(prompts_->asked().first().text, QString("Enter the command you want to add."));
    QCOMPARE(prompts_->asked().first().title, QString("Add command"));
    QCOMPARE(w->lstManualRights->count(), added ? 1 : 0);
    if (added) {
        QCOMPARE(w->lstManualRights->item(0)->text(), answer);
        // With no box ticked, a manual right comes directly after the 11 fixed lines, at index 11.
        QCOMPARE(save(w, "manual").lines.at(11), answer);
    } else {
        QCOMPARE(prompts_->last().text, QString("A manual command must contain at least 2 characters!"));
        QCOMPARE(prompts_->last().icon, Icon::Critical);
    }
}

void tst_frmAdminControlManager::deleteRemovesSelectedManualRight() {
    auto* w = open();
    w->lstManualRights->addItems({"aa", "bb", "cc"});
    // Nothing is selected yet, so the button must leave all three entries alone.
    QTest::mouseClick(w->cmdDelManualRights, Qt::LeftButton);
    QCOMPARE(w->lstManualRights->count(), 3);
    w->lstManualRights->item(1)->setSelected(true);
    QTest::mouseClick(w->cmdDelManualRights, Qt::LeftButton);
    QCOMPARE(w->lstManualRights->count(), 2);
    const auto d = save(w, "manual");
    // The entries left close the gap and keep their order, in the file as in the list.
    QCOMPARE(d.lines.mid(11, 2), (QStringList{"aa", "cc"}));
}

void tst_frmAdminControlManager::passwordTooLongIsASaveError() {
    auto* w = open();
    // 400 times "z", code 122, adds up to 48800, more than the encryption accepts. The text itself
    // is fine; it is the password that makes it fail.
    w->txtFilePassword->setText(QString(400, 'z'));
    prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(prompts_->asked().size(), 1);
    // The name in the message is empty because the failure comes before the name question, as the
    // single prompt shows.
    QCOMPARE(prompts_->last().text, QString("An error occured while saving the ''.vnac''."));
    QCOMPARE(prompts_->last().icon, Icon::Critical);
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
}

// A NUL would be written as the password sum itself, which the decoder can
// only take for a wrong password: the file could never be opened.
void tst_frmAdminControlManager::nulCharacterIsRefusedWithItsMessage() {
    auto* w = open();
    // The NUL is put in the middle of the rcon password, so text that was cut off at it would lose
    // the "n" without notice.
    w->txtServerRCON->setText(QString("rc") + QChar(0) + "n");
    prompts_->answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(prompts_->asked().size(), 1);
    QVERIFY(prompts_->last().text.startsWith("An Admin Control file cannot hold the character NUL (code 0)"));
    QCOMPARE(prompts_->last().icon, Icon::Critical);
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
    QString out;
    // The encryption refuses NUL on its own too, and leaves the output empty rather than half
    // filled with the "a" that came before it.
    QVERIFY(!modEncrypt::EncryptWithPassword(QString("a") + QChar(0), kPassword, out));
    QVERIFY(out.isEmpty());
}

// There is at most one manager. A second call returns the open window and ignores the server
// values passed with it, so entries not yet saved are not lost.
void tst_frmAdminControlManager::commandBringsOpenManagerToFront() {
    auto* w = open("kept");
    click(w->RightBox("ckKick"));
    auto* again = frmAdminControlManager::ShowAdminControlManager("10.0.0.1", "1", "other");
    QCOMPARE(again, w);
    QCOMPARE(frmAdminControlManager::Instance(), w);
    QCOMPARE(w->txtServerIP->text(), QString("127.0.0.1"));
    QCOMPARE(w->txtFileID->text(), QString("kept"));
    QVERIFY(w->RightBox("ckKick")->isChecked());
}

void tst_frmAdminControlManager::okClosesWithoutSaving() {
    auto* w = open();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // The window is destroyed some time after the click, once the event loop runs, so the test
    // waits for the pointer to become null instead of checking at once.
    QTRY_VERIFY(window_.isNull());
    QVERIFY(!frmAdminControlManager::Instance());
    QVERIFY(QDir(home_->file("ProfilesAC")).isEmpty());
    // The next opening starts afresh.
    auto* fresh = frmAdminControlManager::ShowAdminControlManager("10.0.0.1", "1", "other");
    window_ = fresh;
    QCOMPARE(fresh->txtServerIP->text(), QString("10.0.0.1"));
    QVERIFY(fresh->txtFilePassword->text().isEmpty());
    QVERIFY(prompts_->asked().isEmpty());
}

void tst_frmAdminControlManager::everyQuestionBelongsToTheManager() {
    // The manager stays in front through its questions: they are its own,
    // not the main window's.
    QWidget mainWindow;
    Prompt::SetOwner(&mainWindow);
    auto* w = open("alpha");
    // Puts a file in the way so that the overwrite question is asked as well. Its content does not
    // matter, as only its existence counts.
    home_->write("ProfilesAC/Clan.vnac", "x");
    prompts_->answerText("Clan").answer(Answer::Yes).answer(Answer::Ok);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // One character is too short, which brings up the refusal as the fifth prompt.
    prompts_->answerText("x").answer(Answer::Ok);
    QTest::mouseClick(w->cmdAddManualRights, Qt::LeftButton);
    QCOMPARE(prompts_->asked().size(), 5); // name, overwrite, saved; command, too short
    for (const Prompt::Request& r : prompts_->asked())
        QCOMPARE(r.owner, static_cast<QWidget*>(w));
    // Other boxes still belong to the main window.
    prompts_->answer(Answer::Ok);
    Prompt::MsgBox("elsewhere");
    QCOMPARE(prompts_->last().owner, &mainWindow);
    // The owner is a plain pointer to a local widget, so it is taken back before that widget goes
    // out of scope and later prompts cannot refer to it.
    Prompt::SetOwner(nullptr);
}

void tst_frmAdminControlManager::opensOverTheMainWindowOnTheScreen() {
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 500, 400);
    mainWindow.show();
    window_ = frmAdminControlManager::ShowAdminControlManager("127.0.0.1", "28960", "rc0n", &mainWindow);
    const QRect available = window_->screen()->availableGeometry();
    QVERIFY(available.contains(window_->pos()));
    // Centred on the main window as far as the screen allows.
    const QRect wanted(QPoint(), window_->size());
    const QRect fitted = modFormControls::FitRect(
        wanted.translated(mainWindow.frameGeometry().center() - wanted.center()), available);
    QCOMPARE(window_->pos(), fitted.topLeft());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_frmAdminControlManager)
#include "tst_frmAdminControlManager.moc"
