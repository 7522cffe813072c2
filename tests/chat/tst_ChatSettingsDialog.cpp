// The chat settings dialog as an admin uses it: what a profile's keys show,
// what Apply refuses and stores, the chat it starts and stops on the window
// it was opened for, the Admin Control rights, the lock while the chat runs,
// the rules of the warn, kick and ban boxes, the number keys, the own-IP
// lookup against a local web server, the info boxes and the sound.
#include "ChatWindow.h"
#include "FakeHttpServer.h"
#include "OnEvent.h"
#include "chat/ChatSettingsTable.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "platform/Sound.h"
#include "server/console/ConsolePage.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using Prompt::Answer;

namespace {

// The controls that are greyed while the chat runs, by object name. The lock tests require the
// whole list to be in one state, so a control newly put under the lock belongs here, and one that
// stays usable belongs in kSettingsBoxes.
const char* const kLockedControls[] = {"txtIngameChatIP",
                                       "txtIngameChatPort",
                                       "cmdIngameChatRetrieveIP",
                                       "cbIngameChatRetrieveIP",
                                       "ckIngameChatRetrieveIP",
                                       "lstIngameChatBadWords",
                                       "cmdImportBW",
                                       "cmdIngameChatBadWordsRemove",
                                       "cmdIngameChatBadWordsAdd",
                                       "lstIngameChatAdvertising",
                                       "cmdImportAD",
                                       "cmdIngameChatAdvertisingRemove",
                                       "cmdIngameChatAdvertisingAdd",
                                       "cmdClearBadWords",
                                       "cmdClearAdvertising",
                                       "lstCallAdminTriggers",
                                       "cmdCallAdminTriggersAdd",
                                       "cmdCallAdminTriggersRemove",
                                       "lvStaticInfoTriggers",
                                       "cmdStaticInfoTriggersAdd",
                                       "cmdStaticInfoTriggersEdit",
                                       "cmdStaticInfoTriggersRemove"};

// Boxes the lock leaves alone.
const char* const kSettingsBoxes[] = {
    "ckIngameChat",      "ckIngameChatLogs", "ckIngameChatWelcome", "ckIngameChatBadWordsWarn",
    "ckCallAdminEnable", "ckStaticInfo",     "cbWarnsBeforeKick",   "txtCallAdminSound"};

QString profileFile(const frmMainSub* w) {
    return w->ProfileFolder() + "/Preferences.ini";
}

// Owns one dialog bound to the given window and shows it at once, since mouse clicks need a
// visible widget. The dialog is destroyed at the end of the scope, so a second Dialog in a test
// reads the stored values afresh.
struct Dialog {
    std::unique_ptr<frmSettingsIngameChat> d;
    explicit Dialog(frmMainSub* w) : d(new frmSettingsIngameChat(ServerWindows::Of(w))) { d->show(); }
    frmSettingsIngameChat* operator->() const { return d.get(); }
    // findChild gives null when no child has that name and that type. numberKeys relies on this to
    // tell a line edit from a combo box.
    QCheckBox* box(const QString& name) const { return d->findChild<QCheckBox*>(name); }
    QLineEdit* edit(const QString& name) const { return d->findChild<QLineEdit*>(name); }
    QComboBox* combo(const QString& name) const { return d->findChild<QComboBox*>(name); }
    QWidget* control(const QString& name) const { return d->Control(name); }
    // The click lands near the left edge, where a check box has its mark, because the middle of a
    // wide box may lie beyond its text and miss. A failed QVERIFY2 here leaves only this helper,
    // so the test goes on though it is marked as failed.
    void click(const QString& name) const {
        QWidget* w = control(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    // Ticks or unticks a box as a click would.
    void set(const QString& name, bool on) const {
        // Clicks only if the state differs, so the box ends as asked and its click handler runs as
        // it would for a user. A box that already stands right gets no click and no handler.
        if (box(name)->isChecked() != on) click(name);
    }
};

} // namespace

class tst_ChatSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void newProfileShowsDefaults();
    void missingChatDatabasesAreMade();
    void olderWarnNamesComeBackWhenItOpens();
    void applyRefusals_data();
    void applyRefusals();
    void applyWritesEveryKey();
    void applyEmptyTexts();
    void applyStartsOrStopsTheChat_data();
    void applyStartsOrStopsTheChat();
    void rights_data();
    void rights();
    void lockFollowsTheChat();
    void lockFollowsEachChangeAtOnce_data();
    void lockFollowsEachChangeAtOnce();
    void rules_data();
    void rules();
    void numberKeys_data();
    void numberKeys();
    void chatPortTakesOnlyPorts_data();
    void chatPortTakesOnlyPorts();
    void redAddressTurnsBack();
    void lookup_data();
    void lookup();
    void retrieveButtonRestsWhileTheLookupRuns();
    void boundToItsWindow();
    void infoBoxes_data();
    void infoBoxes();
    void sound();
    void ribbonOpensTheDialog();
};

// Runs after every test and every data row. It removes a dialog made through Open, which no Dialog
// object owns; deleting null is harmless. The sound player must go too, since the one set in
// sound() refers to a local list, and the lookup host is put back from the local server.
void tst_ChatSettingsDialog::cleanup() {
    delete frmSettingsIngameChat::Instance();
    Sound::SetPlayer({});
    ChatSettings::SetPublicLookupHost(QStringLiteral("api.ipify.org"));
}

void tst_ChatSettingsDialog::newProfileShowsDefaults() {
    ServerWindowFixture f;
    PromptScript prompts;
    Dialog d(f.window);
    QCOMPARE(d->windowTitle(), QString("Ingame Chat settings"));
    // All check boxes are asked, not a list of names, so a box added later that starts ticked on a
    // new profile fails here.
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(d.edit("txtIngameChatIP")->text(), QString());
    QCOMPARE(d.edit("txtIngameChatPort")->text(), QString("28880"));
    QCOMPARE(d.edit("txtWelcomeMessage")->text(), QString("Welcome on the server %pname%.  Have fun!"));
    QCOMPARE(d.edit("txtCallAdminAfformation")->text(), QString());
    // The amounts run from 0 to 10, eleven entries, but none is chosen: the text is empty. That
    // emptiness is what Apply refuses when warnings before a kick are ticked.
    for (const char* amount : {"cbWarnsBeforeKick", "cbWarnsBeforeKickAdvertising"}) {
        QComboBox* c = d.combo(amount);
        QCOMPARE(c->currentText(), QString());
        QCOMPARE(c->count(), 11);
        QCOMPARE(c->itemText(0), QString("0"));
        QCOMPARE(c->itemText(10), QString("10"));
    }
    // Without a web host there is no echo page to offer.
    QComboBox* lookup = d.combo("cbIngameChatRetrieveIP");
    // Two entries, because no web host is set in this test. lookup() sets one, and the echo page
    // then takes the first place and moves the public service to index 1.
    QCOMPARE(lookup->count(), 2);
    QCOMPARE(lookup->currentText(), QString());
    QCOMPARE(lookup->itemText(0), QString("api.ipify.org"));
    QCOMPARE(lookup->itemText(1), QString("Use my local (LAN)"));
    const QStringList tabs{"General", "Warn/Kick", "Admin", "Static Info", "Bind Kicker"};
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(d->tsIngameChat->tabText(i), tabs.at(i));
    QCOMPARE(d->tsWarnKick->tabText(2), QString("Clear warnings"));
    QCOMPARE(d->TabControl1->tabText(1), QString("Remote Control"));
    QVERIFY(!d.control("ckBindKickerEnable")->isEnabled());
    // A second load fills the amounts anew rather than twice.
    d->Form_Load();
    // Eleven again after the second Form_Load: the list is emptied before it is filled, or there
    // would be 22.
    QCOMPARE(d.combo("cbWarnsBeforeKick")->count(), 11);
    QVERIFY(prompts.asked().isEmpty());
}

void tst_ChatSettingsDialog::missingChatDatabasesAreMade() {
    ServerWindowFixture f;
    const QString chat = f.window->ProfileFolder() + "/Chat/";
    {
        // The first dialog lives only in this block. Without a Chat folder, opening it must not
        // create one.
        Dialog d(f.window);
        QVERIFY(!QDir(chat).exists()); // the folder is the launch's to make
    }
    QDir().mkpath(chat);
    // The text is no database, which makes any overwriting visible: it has to come back byte for
    // byte while the two databases that are absent get made.
    f.home.write("Profiles/Test/Chat/CAList.mdb", "mine");
    Dialog d(f.window);
    for (const char* database : {"PlayerWarns.mdb", "SIList.mdb"})
        QVERIFY2(QFile::exists(chat + database), database);
    QCOMPARE(f.home.read("Profiles/Test/Chat/CAList.mdb"), QByteArray("mine"));
    // IC.mdb is missing as well, but opening the dialog doesn't make that one.
    QVERIFY(!QFile::exists(chat + "IC.mdb"));
}

void tst_ChatSettingsDialog::olderWarnNamesComeBackWhenItOpens() {
    ServerWindowFixture f;
    QDir().mkpath(f.window->ProfileFolder() + "/Chat");
    const QString warns = f.window->ProfileFolder() + "/Chat/PlayerWarns.mdb";
    // Each row is table, player, warnings. The older names carry CHR(34) where the apostrophe
    // belongs, so "OCHR(34)Neil" has to become "O'Neil" when the dialog opens, with the count
    // kept.
    MakeOlderWarns(warns, {{"Swearing", "OCHR(34)Neil", "3"}, {"Advertising", "DCHR(34)Arcy", "1"}});
    { Dialog d(f.window); }
    const QList<QStringList> back{{"Swearing", "O'Neil", "3"}, {"Advertising", "D'Arcy", "1"}};
    QCOMPARE(WarnRows(warns), back);
    // Once only: a player named so since keeps his name.
    QVERIFY(
        Database::Exec(warns, "INSERT INTO Swearing (Player, Warns, KickDate) VALUES ('XCHR(34)Y', 2, '')"));
    { Dialog d(f.window); }
    // The player added after the first opening keeps "XCHR(34)Y". The conversion therefore has to
    // remember that it was done; going by the look of a name would rename this player.
    QCOMPARE(WarnRows(warns), QList<QStringList>({{"Swearing", "O'Neil", "3"},
                                                  {"Swearing", "XCHR(34)Y", "2"},
                                                  {"Advertising", "D'Arcy", "1"}}));
}

void tst_ChatSettingsDialog::applyRefusals_data() {
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("badAmount");
    QTest::addColumn<QString>("adAmount");
    QTest::addColumn<QString>("message");
    // Kick is ticked, so the missing amount is the only thing wrong. The next row turns it round:
    // an amount is there, but neither kick nor ban.
    QTest::newRow("bad words without amount")
        << QStringList{"ckWarnsBeforeKick", "ckIngameChatBadWordsKick"} << ""
        << ""
        << "You have to choose an amount of warnings before kick/ban a player using bad words.";
    QTest::newRow("bad words neither kick nor ban")
        << QStringList{"ckWarnsBeforeKick"} << "3"
        << ""
        << "You have to choose if you want to kick or ban players after 3 bad words warnings!";
    QTest::newRow("advertising without amount")
        << QStringList{"ckWarnsBeforeKickAdvertising", "ckIngameChatAdvertisingBan"} << ""
        << ""
        << "You have to choose an amount of warnings before kick/ban an advertising player.";
    // Bad words are complete here, with ban and an amount of 2, so the check gets as far as
    // advertising. The message quotes the advertising amount 5 and not the 2.
    QTest::newRow("advertising neither kick nor ban")
        << QStringList{"ckWarnsBeforeKick", "ckIngameChatBadWordsBan", "ckWarnsBeforeKickAdvertising"} << "2"
        << "5"
        << "You have to choose if you want to kick or ban players after 5 advertisement warnings!";
    // Both halves lack an amount, but the check ends at its first refusal and shows one box, not
    // two.
    QTest::newRow("both wrong: bad words only")
        << QStringList{"ckWarnsBeforeKick", "ckWarnsBeforeKickAdvertising"} << ""
        << ""
        << "You have to choose an amount of warnings before kick/ban a player using bad words.";
}

void tst_ChatSettingsDialog::applyRefusals() {
    QFETCH(QStringList, ticks);
    QFETCH(QString, badAmount);
    QFETCH(QString, adAmount);
    QFETCH(QString, message);
    ServerWindowFixture f;
    PromptScript prompts;
    Dialog d(f.window);
    for (const QString& name : ticks)
        d.set(name, true);
    // The amounts are typed as text after the ticks, and an empty string stands for no choice.
    d.combo("cbWarnsBeforeKick")->setEditText(badAmount);
    d.combo("cbWarnsBeforeKickAdvertising")->setEditText(adAmount);
    // Two answers are queued because the refusal is asked for twice, once through Apply and once
    // through OK.
    prompts.answer(Answer::Ok).answer(Answer::Ok);
    d.click("cmdApply");
    QCOMPARE(d->bApplyFailed, 1);
    d.click("cmdOK");
    QCOMPARE(prompts.asked().size(), 2);
    for (const Prompt::Request& r : prompts.asked()) {
        QCOMPARE(r.text, message);
        QCOMPARE(r.icon, Prompt::Icon::Critical);
        QCOMPARE(r.title, QString("CoD Vantor"));
    }
    // OK closes the dialog only after a successful Apply, so a refused one leaves the entries on
    // the screen.
    QVERIFY(d->isVisible());
    // All checks come before the first write. Neither the profile file nor the program's own
    // preferences may hold a part of a refused set.
    QVERIFY(!QFile::exists(profileFile(f.window)));
    QVERIFY(!f.home.read("Preferences.ini").contains("AutoRetrieveIP"));
}

void tst_ChatSettingsDialog::applyWritesEveryKey() {
    ServerWindowFixture f;
    PromptScript prompts;
    Dialog d(f.window);
    // Bad words get the plain warning and advertising gets the kick with warnings. Within one
    // group the two can't be ticked by clicks, since either choice greys the other.
    for (const char* name :
         {"ckIngameChatRetrieveIP", "ckIngameChatShowJoinLeave", "ckIngameChatWelcome",
          "ckIngameChatBadWordsWarn", "ckIngameChatAdvertisingKick", "ckWarnsBeforeKickAdvertising",
          "ckIngameChatLogs", "ckStaticInfo", "ckCallAdminAfformation", "ckCallAdminNudge"})
        d.set(name, true);
    d.combo("cbWarnsBeforeKickAdvertising")->setEditText("4");
    d.edit("txtWelcomeMessage")->setText("Hi %pname%");
    d.edit("txtIngameChatIP")->setText("10.0.0.7");
    d.edit("txtIngameChatPort")->setText("28881");
    d.edit("txtCallAdminAfformation")->setText("On my way, %pname%");
    d.edit("txtCallAdminSound")->setText("/sounds/alert.wav");
    d.click("cmdOK");
    QVERIFY(prompts.asked().isEmpty());
    // OK applies first and reads this flag to decide about closing: 0 lets the dialog go, 1 keeps
    // it open as in applyRefusals.
    QCOMPARE(d->bApplyFailed, 0);
    QVERIFY(!d->isVisible());

    // The whole file is compared, so the order of sections and keys and the \r\n line ends count
    // too. Unticked boxes are written as 0 rather than left out, and the bad-word amount, which
    // nobody chose, is stored as 0.
    QCOMPARE(
        QString::fromLatin1(f.home.read("Profiles/Test/Preferences.ini")),
        QString("[IngameChat Settings]\r\n"
                "Enabled=0\r\nConnectNotes=1\r\nWelcomeMessage=1\r\nWelcomeMessageText=Hi %pname%\r\n"
                "WelcomeMessageOncePerDay=0\r\n"
                "[IngameChatBadWords Settings]\r\n"
                "WarnPlayer=1\r\nWarnBeforeKickPlayer=0\r\nWarnBeforeKickPlayerAmount=0\r\nKickPlayer=0\r\n"
                "BanPlayer=0\r\n"
                "[IngameChatAdvertising Settings]\r\n"
                "WarnPlayer=0\r\nWarnBeforeKickPlayer=1\r\nWarnBeforeKickPlayerAmount=4\r\nKickPlayer=1\r\n"
                "BanPlayer=0\r\n"
                "[IngameChat]\r\n"
                "Port=28881\r\nIP=10.0.0.7\r\nLogs=1\r\nClear=0\r\nStaticInfo=1\r\nCallAdminEnable=0\r\n"
                "CallAdminAfformationEnable=1\r\nCallAdminAfformation=On my way, %pname%\r\n"
                "CallAdminSoundEnable=0\r\nCallAdminSound=/sounds/alert.wav\r\nCallAdminNudgeEnable=1\r\n"));
    // The automatic address is kept for the whole program and not for the profile, which is why it
    // is absent from the text above.
    QVERIFY(f.home.read("Preferences.ini").contains("[IngameChat Settings]\r\nAutoRetrieveIP=1\r\n"));

    // The next opening shows what was stored.
    Dialog again(f.window);
    QVERIFY(again.box("ckIngameChatAdvertisingKick")->isChecked());
    QCOMPARE(again.combo("cbWarnsBeforeKickAdvertising")->currentText(), QString("4"));
    QCOMPARE(again.edit("txtIngameChatPort")->text(), QString("28881"));
    QVERIFY(again.box("ckIngameChatRetrieveIP")->isChecked());
}

void tst_ChatSettingsDialog::applyEmptyTexts() {
    ServerWindowFixture f;
    Dialog d(f.window);
    d.edit("txtWelcomeMessage")->clear();
    d.edit("txtCallAdminAfformation")->clear();
    d.click("cmdApply");
    auto stored = [&](const char* section, const char* key) {
        return modINIFile::ReadIniValue(profileFile(f.window), section, key);
    };
    // The two empty texts are stored differently. The welcome stays empty in the file, and the
    // dialog fills in its default on the next opening; the confirmation is stored as the full
    // built-in sentence.
    QCOMPARE(stored("IngameChat Settings", "WelcomeMessageText"), QString());
    QCOMPARE(stored("IngameChat", "CallAdminAfformation"),
             QString("%pname%, an admin will be here for you a.s.a.p."));
    QCOMPARE(stored("IngameChatBadWords Settings", "WarnBeforeKickPlayerAmount"), QString("0"));
    // Apply writes the built-in sentence to the file but doesn't put it into the open field. It
    // shows only in a newly opened dialog.
    QCOMPARE(d.edit("txtCallAdminAfformation")->text(), QString());
    Dialog again(f.window);
    QCOMPARE(again.edit("txtCallAdminAfformation")->text(),
             QString("%pname%, an admin will be here for you a.s.a.p."));
    QCOMPARE(again.edit("txtWelcomeMessage")->text(), QString("Welcome on the server %pname%.  Have fun!"));
}

void tst_ChatSettingsDialog::applyStartsOrStopsTheChat_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<bool>("runningAfter");
    QTest::addColumn<int>("pbCommands");
    QTest::newRow("ticked starts") << "connected" << true << false << true << 2;
    QTest::newRow("unticked stops") << "connected" << false << true << false << 2;
    // Without the anti-cheat or a connection nothing starts and no command is sent, yet the tick
    // is still stored as Enabled. Saving the setting and starting the chat are separate steps.
    QTest::newRow("ticked without anti-cheat") << "anti-cheat 0" << true << false << false << 0;
    QTest::newRow("not connected") << "not connected" << true << false << false << 0;
}

void tst_ChatSettingsDialog::applyStartsOrStopsTheChat() {
    QFETCH(QString, situation);
    QFETCH(bool, tick);
    QFETCH(bool, runningBefore);
    QFETCH(bool, runningAfter);
    QFETCH(int, pbCommands);
    ChatWindow f;
    // The launch's pacing seconds are stepped: what Apply starts or stops
    // is checked here, not how fast.
    f.stepWaits();
    if (runningBefore) {
        // The row that stops the chat needs one that truly runs. launchEnded has to be awaited, or
        // Apply would meet a launch still under way.
        f.window->Features().chat->IngameChatCheck();
        QVERIFY(f.launchEnded());
    }
    QCOMPARE(f.page()->chatlet()->Running(), runningBefore);
    if (situation == "anti-cheat 0") ServerWindowFixture::setAntiCheat(f.window, AntiCheatState::Off);
    if (situation == "not connected") f.window->Run(WindowOperation::Disconnect);
    // The opposite of the wanted state is stored, so that d.set really clicks and the value read
    // after Apply can only come from Apply.
    f.profile("IngameChat Settings", "Enabled", tick ? "0" : "1");
    Dialog d(f.window);
    d.set("ckIngameChat", tick);
    // Form_Resize puts the team-status button back as the game wants it.
    const bool teams = Games::ByCode(f.window->Connection()->Game()).teamStatus;
    // The button is first put in the wrong state. If it is right after Apply, something has set it
    // anew; had it been right from the start, the check below would pass without that.
    f.window->Features().console->cmdTeamstatus->setVisible(!teams);
    d.click("cmdApply");
    QVERIFY(f.launchEnded());
    QCOMPARE(f.profileValue("IngameChat Settings", "Enabled"), QString(tick ? "1" : "0"));
    QCOMPARE(f.page()->chatlet()->Running(), runningAfter);
    QCOMPARE(f.window->Features().chat->tmrIngameChat.isActive(), runningAfter);
    QCOMPARE(int(f.pbCommands().size()), pbCommands);
    // isHidden looks at the button's own flag. isVisible would also be false when a parent isn't
    // shown, and the check would then depend on the page in front.
    QCOMPARE(!f.window->Features().console->cmdTeamstatus->isHidden(), teams);
    if (runningAfter) {
        // A running flag alone would not prove much, so the row also waits up to five seconds for
        // a datagram from the chat process and then looks for the process itself.
        QVERIFY(f.ucon.waitForDatagrams(1, 5000));
        QVERIFY(ProcessExists(f.chatletPid()));
    }
}

void tst_ChatSettingsDialog::rights_data() {
    QTest::addColumn<QStringList>("denied"); // the rights the Admin Control file withholds
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("stillTicked"); // stored "1", shown despite the right
    // Without the chat right the tabs and the main box are greyed, but the stored tick still shows
    // and OK and Apply stay usable.
    QTest::newRow("no chat right") << QStringList{"IngameChat"} << QStringList{"ckIngameChat", "tsIngameChat"}
                                   << QStringList{"cmdOK", "cmdApply"} << QStringList{"ckIngameChat"};
    // Only when both kick and ban are denied do the warnings before them go grey as well. With ban
    // left, as in the next row, they stay usable.
    QTest::newRow("neither bad-word kick nor ban")
        << QStringList{"IngameChatBadWordsKick", "IngameChatBadWordsBan"}
        << QStringList{"ckWarnsBeforeKick", "cbWarnsBeforeKick", "ckIngameChatBadWordsKick",
                       "ckIngameChatBadWordsBan"}
        << QStringList{"tsIngameChat", "ckIngameChat", "ckIngameChatAdvertisingKick"}
        << QStringList{"ckWarnsBeforeKick"};
    QTest::newRow("no bad-word kick")
        << QStringList{"IngameChatBadWordsKick"} << QStringList{"ckIngameChatBadWordsKick"}
        << QStringList{"ckIngameChatBadWordsBan", "ckWarnsBeforeKick"} << QStringList{};
    // The right covers the box, its text and the info button, but not the once-a-day box, which
    // remains enabled.
    QTest::newRow("no welcome") << QStringList{"IngameChatWelcome"}
                                << QStringList{"ckIngameChatWelcome", "txtWelcomeMessage",
                                               "cmdWelcomeMessageInfo"}
                                << QStringList{"ckIngameChatWelcomeOnce"} << QStringList{};
    // The sound's path field stays enabled although the boxes and buttons around it are greyed, so
    // this right can't be tested on the whole tab at once.
    QTest::newRow("no call admin") << QStringList{"IngameChatCallAdmin"}
                                   << QStringList{"ckCallAdminEnable", "ckCallAdminSound", "cmdCallAdminTest",
                                                  "cmdCallAdminSoundBrowse", "txtCallAdminAfformation"}
                                   << QStringList{"txtCallAdminSound", "ckStaticInfo"} << QStringList{};
    QTest::newRow("every right") << QStringList{} << QStringList{}
                                 << QStringList{"ckIngameChat", "tsIngameChat", "ckWarnsBeforeKick",
                                                "ckIngameChatBadWordsKick", "ckCallAdminEnable"}
                                 << QStringList{"ckIngameChat", "ckWarnsBeforeKick"};
}

void tst_ChatSettingsDialog::rights() {
    QFETCH(QStringList, denied);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, stillTicked);
    ServerWindowFixture f;
    f.asAdminControl("secret", "none", ChatRightsBut(denied));
    QDir().mkpath(f.window->ProfileFolder());
    auto write = [&](const char* section, const char* key, const char* value) {
        modINIFile::WriteIniValue(profileFile(f.window), section, key, value);
    };
    // Written before the dialog is made, since it reads the profile when it opens. These are the
    // ticks that have to show even where the right is missing.
    write("IngameChat Settings", "Enabled", "1");
    write("IngameChatBadWords Settings", "WarnBeforeKickPlayer", "1");
    Dialog d(f.window);
    for (const QString& name : disabled)
        QVERIFY2(!d.control(name)->isEnabled(), qPrintable(name));
    for (const QString& name : enabled)
        QVERIFY2(d.control(name)->isEnabled(), qPrintable(name));
    for (const QString& name : stillTicked)
        QVERIFY2(d.box(name)->isChecked(), qPrintable(name));
}

void tst_ChatSettingsDialog::lockFollowsTheChat() {
    ChatWindow f;
    Dialog d(f.window);
    // True only if every control in the list has the asked state. lockedAre(false) is therefore
    // not the opposite of lockedAre(true): with a mixed state both are false.
    auto lockedAre = [&](bool enabled) {
        for (const char* name : kLockedControls)
            if (d.control(name)->isEnabled() != enabled) return false;
        return true;
    };
    QVERIFY(lockedAre(true));
    // The launch's own seconds are stepped; the lock's pace is measured from
    // the end of the launch on.
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    // The clock starts after the launch has ended, so the stepped launch can't hide a slow lock.
    // qWaitFor allows two seconds and the next check narrows that to one.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([&] { return lockedAre(false); }, 2000));
    // Wide margin: the lock runs every 100 ms on a shared machine.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The lock takes addresses, lists and their buttons only. The settings themselves can be
    // changed while the chat runs.
    for (const char* name : kSettingsBoxes)
        QVERIFY2(d.control(name)->isEnabled(), name);
    f.window->Features().chat->CHATLETShutDown();
    QTRY_VERIFY_WITH_TIMEOUT(lockedAre(true), 2000);
}

void tst_ChatSettingsDialog::lockFollowsEachChangeAtOnce_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("locked");
    QTest::newRow("chat starts") << QStringList{"start"} << true;
    QTest::newRow("chat stops") << QStringList{"start", "stop"} << false;
    // The lock has the last word on the address part.
    QTest::newRow("automatic address ticked") << QStringList{"auto"} << false;
    // Ticking the automatic address has its own effect on the address controls. Starting the chat
    // afterwards must still grey all of them, so the lock has to be applied last.
    QTest::newRow("automatic address ticked, chat starts") << QStringList{"auto", "start"} << true;
}

// The lock follows each change as it happens: no event of the loop runs
// between the change and the look.
void tst_ChatSettingsDialog::lockFollowsEachChangeAtOnce() {
    QFETCH(QStringList, changes);
    QFETCH(bool, locked);
    ChatWindow f;
    f.stepWaits();
    Dialog d(f.window);
    // The changes run in the order of the row, and "start" waits for the launch, so a "stop" after
    // it meets a running chat.
    for (const QString& change : changes) {
        if (change == "start") {
            f.window->Features().chat->IngameChatCheck();
            QVERIFY(f.launchEnded());
            QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
        }
        if (change == "stop") f.window->Features().chat->CHATLETShutDown();
        if (change == "auto") d.click("ckIngameChatRetrieveIP");
    }
    // The state is read at once, with no waiting macro. A lock that was set only by its timer
    // would pass lockFollowsTheChat and fail here.
    for (const char* name : kLockedControls)
        QVERIFY2(d.control(name)->isEnabled() == !locked, name);
    for (const char* name : kSettingsBoxes)
        QVERIFY2(d.control(name)->isEnabled(), name);
}

void tst_ChatSettingsDialog::rules_data() {
    QTest::addColumn<bool>("adminControl");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("unticked");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("enabled");
    // Kick and ban exclude each other: ticking ban takes the tick from kick. The next row goes the
    // other way round and uses the advertising group, so both groups are covered.
    QTest::newRow("kick then ban") << false
                                   << QStringList{"ckIngameChatBadWordsKick", "ckIngameChatBadWordsBan"}
                                   << QStringList{"ckIngameChatBadWordsBan"}
                                   << QStringList{"ckIngameChatBadWordsKick"} << QStringList{}
                                   << QStringList{};
    QTest::newRow("ban then kick, advertising")
        << false << QStringList{"ckIngameChatAdvertisingBan", "ckIngameChatAdvertisingKick"}
        << QStringList{"ckIngameChatAdvertisingKick"} << QStringList{"ckIngameChatAdvertisingBan"}
        << QStringList{} << QStringList{};
    // Ban is clicked twice, ticked and then unticked. Kick lost its tick at the first of these
    // clicks and doesn't get it back at the second.
    QTest::newRow("ban unticked leaves kick unticked")
        << false
        << QStringList{"ckIngameChatBadWordsKick", "ckIngameChatBadWordsBan", "ckIngameChatBadWordsBan"}
        << QStringList{} << QStringList{"ckIngameChatBadWordsKick", "ckIngameChatBadWordsBan"}
        << QStringList{} << QStringList{};
    // Kick is ticked, the warnings before it are ticked and unticked again, and only then is warn
    // clicked. The unticking matters, since ticked warnings would keep warn grey and swallow the
    // click. Warn then greys the other four controls, but kick keeps its tick.
    QTest::newRow("warn after kick and warnings")
        << false
        << QStringList{"ckIngameChatBadWordsKick", "ckWarnsBeforeKick", "ckWarnsBeforeKick",
                       "ckIngameChatBadWordsWarn"}
        << QStringList{"ckIngameChatBadWordsKick"} << QStringList{"ckWarnsBeforeKick"}
        << QStringList{"ckWarnsBeforeKick", "cbWarnsBeforeKick", "ckIngameChatBadWordsKick",
                       "ckIngameChatBadWordsBan"}
        << QStringList{"ckIngameChatBadWordsWarn"};
    // Unticking warn gives back all four controls it had greyed.
    QTest::newRow("warn unticked again")
        << false << QStringList{"ckIngameChatAdvertisingWarn", "ckIngameChatAdvertisingWarn"} << QStringList{}
        << QStringList{"ckIngameChatAdvertisingWarn"} << QStringList{}
        << QStringList{"ckWarnsBeforeKickAdvertising", "cbWarnsBeforeKickAdvertising",
                       "ckIngameChatAdvertisingKick", "ckIngameChatAdvertisingBan"};
    QTest::newRow("warnings before kick")
        << false << QStringList{"ckWarnsBeforeKick"} << QStringList{"ckWarnsBeforeKick"} << QStringList{}
        << QStringList{"ckIngameChatBadWordsWarn"} << QStringList{};
    // Under Admin Control the warn box isn't greyed by ticking the warnings before a kick, unlike
    // in the row above.
    QTest::newRow("warnings before kick, Admin Control")
        << true << QStringList{"ckWarnsBeforeKickAdvertising"} << QStringList{"ckWarnsBeforeKickAdvertising"}
        << QStringList{} << QStringList{} << QStringList{"ckIngameChatAdvertisingWarn"};
}

void tst_ChatSettingsDialog::rules() {
    QFETCH(bool, adminControl);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, unticked);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, enabled);
    ServerWindowFixture f;
    if (adminControl) {
        f.asAdminControl("secret", "none", ChatRightsBut({}));
        QDir().mkpath(f.window->ProfileFolder());
        // Stored as on the warn box's side: ticked and still usable.
        modINIFile::WriteIniValue(profileFile(f.window), "IngameChatAdvertising Settings", "WarnPlayer", "1");
    }
    Dialog d(f.window);
    // Makes sure that the stored tick has reached the box before any click; without it the check
    // at the end would say nothing.
    if (adminControl) QVERIFY(d.box("ckIngameChatAdvertisingWarn")->isChecked());
    for (const QString& name : clicks)
        d.click(name);
    // The stored tick has to survive the clicks, so under Admin Control the warn box joins the
    // boxes that must be ticked.
    if (adminControl) ticked << "ckIngameChatAdvertisingWarn";
    for (const QString& name : ticked)
        QVERIFY2(d.box(name)->isChecked(), qPrintable(name));
    for (const QString& name : unticked)
        QVERIFY2(!d.box(name)->isChecked(), qPrintable(name));
    for (const QString& name : disabled)
        QVERIFY2(!d.control(name)->isEnabled(), qPrintable(name));
    for (const QString& name : enabled)
        QVERIFY2(d.control(name)->isEnabled(), qPrintable(name));
}

void tst_ChatSettingsDialog::numberKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The port starts as 28880, so "shown" is the text after the keys and not the keys alone. A
    // refused key leaves all five digits.
    QTest::newRow("letter in the port") << "txtIngameChatPort"
                                        << "a"
                                        << "28880";
    QTest::newRow("minus in the port") << "txtIngameChatPort"
                                       << "-"
                                       << "28880";
    // A sixth digit is no port: the port keeps its five.
    QTest::newRow("digits and point in the port") << "txtIngameChatPort"
                                                  << "1.5"
                                                  << "28880";
    // Refused characters are dropped one by one and the rest goes in: from "10. 0x1" the blank and
    // the x fall out and 10.01 remains. The field filters keys; it doesn't check for a whole
    // address here.
    QTest::newRow("address with blanks") << "txtIngameChatIP"
                                         << "10. 0x1"
                                         << "10.01";
    // The amount takes a point although its list has whole numbers only, so its key filter is
    // wider than the port's.
    QTest::newRow("point in an amount") << "cbWarnsBeforeKick"
                                        << "1.5"
                                        << "1.5";
    QTest::newRow("letters in an amount") << "cbWarnsBeforeKickAdvertising"
                                          << "x2y"
                                          << "2";
}

void tst_ChatSettingsDialog::numberKeys() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ServerWindowFixture f;
    Dialog d(f.window);
    d->activateWindow();
    QLineEdit* edit = d.edit(field);
    // The amounts are combo boxes, for which the lookup by line edit gives null. Their inner line
    // edit receives the keys instead.
    if (!edit) edit = d.combo(field)->lineEdit();
    edit->setFocus();
    // Puts the cursor behind the text and drops any selection; otherwise the first key could
    // replace the port instead of being added to it.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Enter is no number key either: it neither types nor presses a button.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(d->isVisible());
    QCOMPARE(edit->text(), shown);
    // Backspace has to get through the key filter, or a wrong digit could not be removed. One
    // character goes: 28880 becomes 2888, and 10.01 becomes 10.0.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), shown.chopped(1));
}

void tst_ChatSettingsDialog::chatPortTakesOnlyPorts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keys"); // typed key by key after "28880"; else pasted over it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");      // the box said its range as the text was refused
    QTest::addColumn<bool>("red");       // the box is marked: a number out of the range
    QTest::addColumn<QString>("stored"); // what OK stores; "<none>": OK refuses, nothing stored
    // The port already has five digits, so none of the typed ones fits and the range is shown as a
    // tip.
    QTest::newRow("typed on after the port") << "29150" << true << "28880" << true << false << "28880";
    // Pasted text that can't be a port is refused as a whole, and the old port stays. It isn't cut
    // down to its first five digits, which would have given 28880 here by chance as well, so the
    // tip is what tells the two apart.
    QTest::newRow("pasted: ten digits") << "2888029150" << false << "28880" << true << false << "28880";
    // 0 is made of allowed characters and so gets into the box, as does 65536 below. Both are only
    // marked red, and it is OK that refuses them. Thus a field can show a number that isn't
    // stored.
    QTest::newRow("pasted: 0") << "0" << false << "0" << false << true << "<none>";
    QTest::newRow("pasted: -1") << "-1" << false << "28880" << true << false << "28880";
    QTest::newRow("pasted: abc") << "abc" << false << "28880" << true << false << "28880";
    QTest::newRow("pasted: 65536") << "65536" << false << "65536" << false << true << "<none>";
    QTest::newRow("pasted: 29150") << "29150" << false << "29150" << false << false << "29150";
    // The upper bound itself is a valid port, and 65536 is the first one beyond it.
    QTest::newRow("pasted: 65535") << "65535" << false << "65535" << false << false << "65535";
}

void tst_ChatSettingsDialog::chatPortTakesOnlyPorts() {
    QFETCH(QString, typed);
    QFETCH(bool, keys);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    QFETCH(bool, red);
    QFETCH(QString, stored);
    ServerWindowFixture f;
    PromptScript prompts;
    Dialog d(f.window);
    d->activateWindow();
    QLineEdit* port = d.edit("txtIngameChatPort");
    QCOMPARE(port->text(), QString("28880"));
    // A tip left over from an earlier row would look like this row's refusal, so it is taken away
    // before anything is typed.
    QToolTip::hideText();
    port->setFocus();
    if (keys) {
        port->end(false);
        QTest::keyClicks(port, typed);
    } else {
        // Pasted from the box's menu.
        QGuiApplication::clipboard()->setText(typed);
        // Selecting all makes the paste replace the port, so the row tests the pasted text alone
        // and not the old digits with it.
        port->selectAll();
        port->paste();
    }
    QCOMPARE(port->text(), shown);
    // The text is asked along with the visibility, because another tip on the screen would not
    // mean that the port was refused.
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == "A whole number from 1 to 65535", told);
    QCOMPARE(port->styleSheet().contains("rgb(255, 0, 0)"), red);
    if (stored == "<none>") prompts.answer(Answer::Ok);
    d.click("cmdOK");
    const QString file = profileFile(f.window);
    if (stored == "<none>") {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text, QString("Port: the chat port must be a whole number from 1 to 65535."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
        QVERIFY(d->isVisible());
        // The refusal also leads to the mistake: the first tab is in front and the port has the
        // focus. The dialog stays open and no file is written, not even for the other valid
        // settings.
        QCOMPARE(d->tsIngameChat->currentIndex(), 0);
        QCOMPARE(d->focusWidget(), port);
        QVERIFY(!QFile::exists(file));
    } else {
        QVERIFY(prompts.asked().isEmpty());
        QVERIFY(!d->isVisible());
        QCOMPARE(modINIFile::ReadIniValue(file, "IngameChat", "Port"), stored);
    }
    QToolTip::hideText();
}

void tst_ChatSettingsDialog::redAddressTurnsBack() {
    ChatWindow f;
    // Opened through Open and not through Dialog, because the mark is given there. No local object
    // owns this dialog; cleanup deletes it.
    frmSettingsIngameChat* d =
        frmSettingsIngameChat::Open(ServerWindows::Of(f.window), frmSettingsIngameChat::Mark::MissingAddress);
    const QColor red(255, 0, 0);
    QCOMPARE(d->txtIngameChatIP->palette().color(QPalette::Base), red);
    // A filtered key changes no text and leaves the colour.
    QTest::keyClick(d->txtIngameChatIP, Qt::Key_A);
    QCOMPARE(d->txtIngameChatIP->palette().color(QPalette::Base), red);
    // The first key that changes the text takes the red away. The letter before it was filtered
    // out, so the missing address was still missing and the colour stayed.
    QTest::keyClick(d->txtIngameChatIP, Qt::Key_1);
    QVERIFY(d->txtIngameChatIP->palette().color(QPalette::Base) != red);
    frmSettingsIngameChat::Open(ServerWindows::Of(f.window), frmSettingsIngameChat::Mark::MissingAddress);
    // Open finds the dialog that is already there and marks it again, instead of making a second
    // one for the same window.
    QCOMPARE(frmSettingsIngameChat::Instance(), d);
    QCOMPARE(d->txtIngameChatIP->palette().color(QPalette::Base), red);
    // A click into the field is enough, even without typing.
    QTest::mouseClick(d->txtIngameChatIP, Qt::LeftButton);
    QVERIFY(d->txtIngameChatIP->palette().color(QPalette::Base) != red);
}

void tst_ChatSettingsDialog::lookup_data() {
    QTest::addColumn<int>("item"); // -1: no choice
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<QString>("ip"); // empty: the field keeps its text
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("requests");
    const QString error = "Could not retrieve the IP address from the website. Try another host please.";
    QTest::newRow("no choice") << -1 << QByteArrayList{} << ""
                               << QStringList{"Choose a website to retrieve your IP address from."} << 0;
    // The line end after the address is trimmed, as are the blanks around it in the next row.
    QTest::newRow("echo service") << 0 << QByteArrayList{"10.1.2.3\n"} << "10.1.2.3" << QStringList{} << 1;
    // An empty answer is no final failure: the page is asked again and the second answer counts,
    // hence two requests.
    QTest::newRow("public service after an empty answer")
        << 1 << QByteArrayList{"", " 192.0.2.9 "} << "192.0.2.9" << QStringList{} << 2;
    // Three tries are the limit. The fourth answer is a good address, put there to show that it is
    // never fetched: the field keeps its text and an error box comes up.
    QTest::newRow("three empty answers")
        << 0 << QByteArrayList{"", "", "", "10.1.2.3"} << "" << QStringList{error} << 3;
    // An answer that has text but no address ends the lookup at once, with one request. Only an
    // empty answer is worth another try.
    QTest::newRow("a page that is no address")
        << 1 << QByteArrayList{"<html>"} << "" << QStringList{error} << 1;
    QTest::newRow("no page") << 0 << QByteArrayList{} << "" << QStringList{error} << 1;
}

void tst_ChatSettingsDialog::lookup() {
    QFETCH(int, item);
    QFETCH(QByteArrayList, answers);
    QFETCH(QString, ip);
    QFETCH(QStringList, boxes);
    QFETCH(int, requests);
    ServerWindowFixture f;
    FakeHttpServer web;
    // The host must be set before the dialog opens, because that is when the echo page gets into
    // the list. Only then is item 0 the echo page and item 1 the public service; both lead to the
    // local server.
    f.setPreference("Settings", "WebHost", web.host());
    ChatSettings::SetPublicLookupHost(web.host());
    const QByteArray path = item == 0 ? "/remoteip.php" : "/";
    // Without answers no page is set up on the server, so the "no page" row still makes its one
    // request and gets no address back.
    if (!answers.isEmpty()) web.onEach(path, answers);
    Dialog d(f.window);
    // The text is no address, so it is easy to see whether a failed lookup left the field alone.
    d.edit("txtIngameChatIP")->setText("kept");
    if (item >= 0) d.combo("cbIngameChatRetrieveIP")->setCurrentIndex(item);
    PromptScript prompts;
    for (int i = 0; i < boxes.size(); ++i)
        prompts.answer(Answer::Ok);
    d.click("cmdIngameChatRetrieveIP");
    // The lookup's end: the box, or the address.
    QTRY_VERIFY_WITH_TIMEOUT(prompts.asked().size() == boxes.size() &&
                                 d.edit("txtIngameChatIP")->text() == (ip.isEmpty() ? QString("kept") : ip),
                             15000);
    // Asked again after the wait, so that a mismatch shows both numbers instead of a bare
    // time-out.
    QCOMPARE(prompts.asked().size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(prompts.asked().at(i).text, boxes.at(i));
    // A lookup that never started because nothing was chosen is only information. One that made a
    // request and failed is an error.
    if (!boxes.isEmpty())
        QCOMPARE(prompts.asked().last().icon,
                 requests > 0 ? Prompt::Icon::Critical : Prompt::Icon::Information);
    QCOMPARE(d.edit("txtIngameChatIP")->text(), ip.isEmpty() ? QString("kept") : ip);
    QCOMPARE(int(web.requests().size()), requests);
}

void tst_ChatSettingsDialog::retrieveButtonRestsWhileTheLookupRuns() {
    ServerWindowFixture f;
    FakeHttpServer web;
    ChatSettings::SetPublicLookupHost(web.host());
    FakeHttpServer::Response slow;
    slow.body = "192.0.2.9";
    // The delay keeps the lookup open long enough for the chat to be stopped in the middle of it.
    // A quick answer could end the lookup first and leave nothing to test.
    slow.delayMs = 350;
    web.on("/", slow);
    Dialog d(f.window);
    // No web host is set here, so index 0 is the public service, unlike in lookup().
    d.combo("cbIngameChatRetrieveIP")->setCurrentIndex(0);
    QPushButton* button = d->cmdIngameChatRetrieveIP;
    // Once the lookup has greyed the button, the window's chat stops while
    // the page is still asked, which sets the lock anew: the button as it
    // leaves the button.
    QList<bool> enabledMeanwhile;
    bool ticked = false;
    // The event comes on greying and on enabling alike, and later changes would bring it again.
    // The two conditions let only the first greying through, so the list below gets one entry.
    OnEvent greyed(button, QEvent::EnabledChange, [&](QObject*) {
        if (button->isEnabled() || ticked) return;
        ticked = true;
        // The zero timer puts the shutdown after the event that is being handled. Done inside it,
        // the lock would change the button in the middle of its own change.
        QTimer::singleShot(0, button, [&] {
            f.window->Features().chat->CHATLETShutDown();
            enabledMeanwhile << button->isEnabled();
        });
    });
    d.click("cmdIngameChatRetrieveIP");

    QTRY_COMPARE_WITH_TIMEOUT(d.edit("txtIngameChatIP")->text(), QString("192.0.2.9"), 15000);
    // One entry, and it is false: the shutdown frees the locked controls, but the button stays
    // grey while its lookup is under way. If it were enabled, a second lookup could start beside
    // the first.
    QCOMPARE(enabledMeanwhile, QList<bool>{false});
    QCOMPARE(d.edit("txtIngameChatIP")->text(), QString("192.0.2.9"));
    QVERIFY(button->isEnabled());
    QCOMPARE(int(web.requests().size()), 1);
}

void tst_ChatSettingsDialog::boundToItsWindow() {
    ChatWindow f;
    f.profile("IngameChat Settings", "Enabled", "0");
    f.stepWaits();
    auto* other = new frmMainSub;
    f.main->AddServerWindow(other);
    UseProfileName(other, "Other");
    QDir().mkpath(other->ProfileFolder());
    frmSettingsIngameChat* d = frmSettingsIngameChat::Open(ServerWindows::Of(f.window));
    // The other window is made the active one while the dialog is open. Code in Apply that asked
    // for the active window would then store and start the chat in the wrong place.
    ServerWindows::SetActive(ServerWindows::Of(other));
    d->ckIngameChat->setChecked(true);
    QTest::mouseClick(d->cmdApply, Qt::LeftButton);
    QVERIFY(f.launchEnded());
    QCOMPARE(f.profileValue("IngameChat Settings", "Enabled"), QString("1"));
    // The other window's own settings file holds no chat key.
    auto otherFile = [&] {
        // If the file can't be opened the result is empty, which counts as holding no chat key.
        // The other profile may well have no file at all.
        QFile file(profileFile(other));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY(!otherFile().contains("IngameChat"));
    QVERIFY(f.page()->chatlet()->Running());
    QVERIFY(!other->Features().chat->tmrIngameChat.isActive());

    // The window closes: nothing is left to apply to.
    f.window->Features().chat->CHATLETShutDown();
    delete f.window;
    // The window has just been deleted, so the fixture's pointer is cleared and nothing can use or
    // delete it a second time.
    f.window = nullptr;
    QVERIFY(!d->cmdApply->isEnabled());
    QVERIFY(!d->cmdOK->isEnabled());
    // Called directly, since a disabled button takes no click. The handler itself has to notice
    // that its window is gone and must not turn to the other one.
    d->cmdApply_Click();
    QVERIFY(!otherFile().contains("IngameChat"));
}

void tst_ChatSettingsDialog::infoBoxes_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("welcome")
        << "cmdWelcomeMessageInfo"
        << "%pname% will be replaced with the playername.\r\n\r\nWhen leaving the field blank "
           "the message ''Welcome on the server %pname%. Have fun!'' will be used.";
    QTest::newRow("confirmation")
        << "cmdCallAdminAfformationInfo"
        << "%pname% will be replaced with the playername.\r\n\r\nWhen leaving the field "
           "blank the message ''%pname%, an admin will be here for you a.s.a.p.'' will be "
           "used.";
}

void tst_ChatSettingsDialog::infoBoxes() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    ServerWindowFixture f;
    Dialog d(f.window);
    d->TabControl1->setCurrentIndex(0);
    // The button's tab has to be in front, or the click would go to a widget that isn't shown: the
    // welcome is on General, the confirmation on Admin.
    d->tsIngameChat->setCurrentIndex(button == "cmdWelcomeMessageInfo" ? 0 : 2);
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    d.click(button);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, text);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
}

void tst_ChatSettingsDialog::sound() {
    ServerWindowFixture f;
    QStringList played;
    // The player is replaced by a list that notes each path, so the test needs neither a sound
    // device nor a file. The list is local, which is why cleanup takes the player away again.
    Sound::SetPlayer([&](const QString& file) { played << file; });
    Dialog d(f.window);
    d->tsIngameChat->setCurrentIndex(2);
    PromptScript prompts;
    // Test: the path goes to the player; a missing file shows no box.
    d.edit("txtCallAdminSound")->setText("/nowhere/missing.wav");
    d.click("cmdCallAdminTest");
    // The path is passed on unchecked: the file doesn't exist, but the player is still called
    // once, and no message comes up.
    QCOMPARE(played, QStringList{"/nowhere/missing.wav"});
    QVERIFY(prompts.asked().isEmpty());
    // Browse: cancelled keeps the path, a choice replaces it.
    prompts.cancel();
    d.click("cmdCallAdminSoundBrowse");
    QCOMPARE(prompts.last().kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.last().filter, QString("*.wav"));
    // Both paths are cleaned before comparing, so a doubled or trailing slash makes no difference.
    // The file box starts in the Sounds folder and not in that of the path shown.
    QCOMPARE(QDir::cleanPath(prompts.last().defaultText), QDir::cleanPath(f.home.file("Sounds")));
    QCOMPARE(d.edit("txtCallAdminSound")->text(), QString("/nowhere/missing.wav"));
    prompts.answerText(f.home.file("Sounds/alert.wav"));
    d.click("cmdCallAdminSoundBrowse");
    QCOMPARE(d.edit("txtCallAdminSound")->text(), f.home.file("Sounds/alert.wav"));
}

void tst_ChatSettingsDialog::ribbonOpensTheDialog() {
    ChatWindow f;
    PromptScript prompts;
    // A QPointer turns null when its object is deleted. That is how the last line sees that the
    // closed dialog was really destroyed and not just hidden.
    QPointer<frmSettingsIngameChat> seen;
    bool modal = false;
    // Set before the dialog is opened, because OpenModal may hold the control until the dialog
    // closes. The timer fires as soon as an event loop runs, notes whether the dialog is modal and
    // closes it. If no dialog is found, modal stays false and the wait below fails.
    QTimer::singleShot(0, f.main.get(), [&] {
        seen = frmSettingsIngameChat::Instance();
        if (!seen) return;
        modal = seen->isModal();
        seen->reject();
    });
    QVERIFY(DialogRegistry::OpenModal("frmSettingsIngameChat", f.main.get()));
    QTRY_VERIFY(modal);
    QTRY_VERIFY(!seen);
}

QTEST_MAIN(tst_ChatSettingsDialog)
#include "tst_ChatSettingsDialog.moc"
