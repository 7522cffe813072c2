// The Modern Warfare 2 settings dialog: its send table written out by hand,
// its retrieval through twelve narrow listings, its reset at opening, its
// frame and how it is reached.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD6.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;

namespace {

const Switch kSwitches[] = {
    {"ckKillcam", "scr_game_allowkillcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckRedIcon", "g_redCrosshairs", "Red crosshair over enemy set to ON",
     "Red crosshair over enemy set to OFF"},
    {"ckForceRespawn", "scr_player_forcerespawn", "Force Respawn set to ON", "Force Respawn set to OFF"},
    {"ckShowObituaries", "ui_hud_obituaries", "Show Obituaries set to ON", "Show Obituaries set to OFF"},
    {"ckShowObjectIcons", "ui_hud_showobjicons", "Show Object Icons set to ON",
     "Show Object Icons set to OFF"},
    {"ckHardcore", "scr_hardcore", "Hardcore set to ON", "Hardcore set to OFF"},
    {"ckOldschool", "scr_oldschool", "Oldschool set to ON", "Oldschool set to OFF"},
    {"ckKickTeamKillers", "scr_team_kickteamkillers", "Kick Teamkillers set to ON",
     "Kick Teamkillers set to OFF"},
    {"ckTeamKillPointLoss", "scr_team_teamkillpointloss", "Teamkill Point Loss ON",
     "Teamkill Point Loss OFF"},
    {"ckSuicideSpawnDelay", "scr_player_suicidespawndelay", "Suicide Spawn Delay set to ON",
     "Suicide Spawn Delay set to OFF"},
    {"ckSuicidePointLoss", "scr_game_suicidepointloss", "Suicide Point Loss set to ON",
     "Suicide Point Loss set to OFF"},
    {"ckDeathPointLoss", "scr_game_deathpointloss", "Death Point Loss set to ON",
     "Death Point Loss set to OFF"},
    {"ckOnlyHeadshots", "scr_game_onlyheadshots", "Only Headshots set to ON", "Only Headshots set to OFF"},
    {"ckForceUAV", "scr_game_forceuav", "Force UAV set to ON", "Force UAV set to OFF"},
    {"ckHardpointsEnable", "scr_game_hardpoints", "Hardpoints ENABLED", "Hardpoints DISABLED"},
    {"ckHardpointsArtillery", "scr_hardpoint_allowartillery", "Hardpoints Allow Artillery set to ON",
     "Hardpoints Allow Artillery set to OFF"},
    {"ckHardpointsAUV", "scr_hardpoint_allowuav", "Hardpoints Allow AUV set to ON",
     "Hardpoints Allow AUV set to OFF"},
    {"ckHardpointsHelicopter", "scr_hardpoint_allowhelicopter", "Hardpoints Allow Helicopter set to ON",
     "Hardpoints Allow Helicopter set to OFF"},
    {"ckVoiceMicMute", "winvoice_mic_mute", "WinVoice Mic Mute set to ON", "WinVoice Mic Mute set to OFF"},
    {"ckInactivity", "g_inactivity", "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"},
    {"ckNoScriptSpam", "g_no_script_spam", "No Script Spam set to ON", "No Script Spam set to OFF"},
};

const Box kBoxes[] = {
    {"txtTeamKillersSpawnDelay", "scr_team_teamkillspawndelay", "Teamkillers spawn delay:", "", "20",
     "scr_team_teamkillspawndelay \"20\""},
    {"txtMaxHealth", "scr_player_maxhealth", "Max. health:", "", "a \"b\"; c",
     "scr_player_maxhealth \"a \"b\"; c\""},
    {"txtHealthRegentTime", "scr_player_healthregentime", "Health regent time:", "", "5",
     "scr_player_healthregentime  \"5\""},
    {"txtSprintTime", "scr_player_sprinttime", "Sprint time:", "", "4", "scr_player_sprinttime  \"4\""},
    {"txtVoiceChatTalkingDuration", "g_voiceChatTalkingDuration", "Talking duration:", "", " 500 ",
     "g_voiceChatTalkingDuration \" 500 \""},
    {"txtTimeOut", "sv_timeout", "Time out:", "", "", "sv_timeout \"\""},
    {"txtZombieTime", "sv_zombietime", "Zombie time:", "", "2", "sv_zombietime \"2\""},
    {"txtReconnectLimit", "sv_reconnectlimit", "Reconnect limit:", "", "3", "sv_reconnectlimit \"3\""},
};

const Choice kChoices[] = {
    {"optFriendlyFire", "scr_team_fftype", 0, "Off", "scr_team_fftype 0", "Friendlyfire set to OFF"},
    {"optFriendlyFire", "scr_team_fftype", 1, "On", "scr_team_fftype 1", "Friendlyfire set to ON"},
    {"optFriendlyFire", "scr_team_fftype", 2, "Reflect", "scr_team_fftype 2", "Friendlyfire set to REFLECT"},
    {"optFriendlyFire", "scr_team_fftype", 3, "Share", "scr_team_fftype 3", "Friendlyfire set to SHARED"},
    {"optSpectateType", "scr_game_spectatetype", 0, "Disable", "scr_game_spectatetype 0",
     "Spectate Type set to DISABLED"},
    {"optSpectateType", "scr_game_spectatetype", 1, "Team/Players Only", "scr_game_spectatetype 1",
     "Spectate Type set to TEAM/PLAYERS ONLY"},
    {"optSpectateType", "scr_game_spectatetype", 2, "Free", "scr_game_spectatetype 2",
     "Spectate Type set to FREE"},
};

// What the twelve listings hold, and what each control shows after a
// retrieval that read it.
const Listed kListed[] = {
    {"scr_game", "scr_game_allowkillcam", "ckKillcam", "1"},
    {"scr_game", "scr_game_spectatetype", "optSpectateType", "2"},
    {"scr_game", "scr_game_suicidepointloss", "ckSuicidePointLoss", "0"},
    {"scr_game", "scr_game_deathpointloss", "ckDeathPointLoss", "1"},
    {"scr_game", "scr_game_onlyheadshots", "ckOnlyHeadshots", "1"},
    {"scr_game", "scr_game_forceuav", "ckForceUAV", "0"},
    {"scr_game", "scr_game_hardpoints", "ckHardpointsEnable", "1"},
    {"scr_hard", "scr_hardcore", "ckHardcore", "1"},
    {"scr_hard", "scr_hardpoint_allowartillery", "ckHardpointsArtillery", "0"},
    {"scr_hard", "scr_hardpoint_allowuav", "ckHardpointsAUV", "1"},
    {"scr_hard", "scr_hardpoint_allowhelicopter", "ckHardpointsHelicopter", "1"},
    {"scr_old", "scr_oldschool", "ckOldschool", "1"},
    {"scr_player", "scr_player_forcerespawn", "ckForceRespawn", "1"},
    {"scr_player", "scr_player_suicidespawndelay", "ckSuicideSpawnDelay", "0"},
    {"scr_player", "scr_player_maxhealth", "txtMaxHealth", "100"},
    {"scr_player", "scr_player_healthregentime", "txtHealthRegentTime", "5"},
    {"scr_player", "scr_player_sprinttime", "txtSprintTime", "4"},
    {"scr_team", "scr_team_fftype", "optFriendlyFire", "2"},
    {"scr_team", "scr_team_kickteamkillers", "ckKickTeamKillers", "1"},
    {"scr_team", "scr_team_teamkillspawndelay", "txtTeamKillersSpawnDelay", "15"},
    {"scr_team", "scr_team_teamkillpointloss", "ckTeamKillPointLoss", "0"},
    {"ui_hud", "ui_hud_obituaries", "ckShowObituaries", "1"},
    {"ui_hud", "ui_hud_showobjicons", "ckShowObjectIcons", "1"},
    {"sv_", "sv_voiceQuality", "slrVoiceChatQuality", "6"},
    {"sv_", "sv_timeout", "txtTimeOut", "300"},
    {"sv_", "sv_zombietime", "txtZombieTime", "3"},
    {"sv_", "sv_reconnectlimit", "txtReconnectLimit", "4"},
    {"winvoice", "winvoice_mic_mute", "ckVoiceMicMute", "1"},
    {"g_r", "g_redCrosshairs", "ckRedIcon", "1"},
    {"g_v", "g_voiceChatTalkingDuration", "txtVoiceChatTalkingDuration", "750"},
    {"g_i", "g_inactivity", "ckInactivity", "1"},
    {"g_n", "g_no_script_spam", "ckNoScriptSpam", "1"},
};

const char* const kListings[] = {"scr_game", "scr_hard", "scr_old", "scr_player", "scr_team", "ui_hud",
                                 "sv_",      "winvoice", "g_r",     "g_v",        "g_i",      "g_n"};

QByteArray listing(const QByteArray& prefix) {
    QByteArray out;
    int n = 0;
    for (const Listed& l : kListed)
        if (prefix == l.listing)
            out += QByteArray(n++ % 2 ? "S R     " : "        ") + l.name + " \"" + l.value + "\"\n";
    // A longer name that begins with the one read, after it.
    if (prefix == "g_i") out += QByteArray("        g_inactivityspectator \"0\"\n"), ++n;
    return out + "\n" + QByteArray::number(n) + " total dvars\n";
}

struct Fixture : DialogFixture<frmDialogCoD6> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod6")) {}
    void answerEveryListing() {
        for (const char* prefix : kListings)
            f.server.on(QByteArray("dvarlist ") + prefix, listing(prefix));
        // One listing comes in two datagrams.
        const QByteArray player = listing("scr_player");
        f.server.on("dvarlist scr_player",
                    QList<FakeGameServer::Reply>{{player.left(60), 20}, {player.mid(60), 120}});
    }
    // Every box empty, no switch on, no option chosen.
    bool showsNothing() const {
        for (QLineEdit* e : dialog->template findChildren<QLineEdit*>())
            if (!e->text().isEmpty()) return false;
        for (QCheckBox* b : dialog->template findChildren<QCheckBox*>())
            if (b->isChecked()) return false;
        for (QRadioButton* o : dialog->template findChildren<QRadioButton*>())
            if (o->isChecked()) return false;
        return true;
    }
};

} // namespace

class tst_frmDialogCoD6 : public QObject {
    Q_OBJECT
private slots:
    void sendTableIsTheGoldenOne();
    void applySendsTheChangesPaced_data();
    void applySendsTheChangesPaced();
    void retrievalFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void refusedListingEndsTheRetrievalWithOneBox();
    void opensEmpty_data();
    void opensEmpty();
    void presetKeepsTheChosenOption();
};

void tst_frmDialogCoD6::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoD6::Table();
    CheckSendTable(
        table, {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"},
        QStringLiteral("cod6"));
    int keys = 0;
    for (const Setting& s : table.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, 32);
}

void tst_frmDialogCoD6::applySendsTheChangesPaced_data() {
    QTest::addColumn<bool>("announce");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("minGapMs");
    QTest::newRow("announced")
        << true << QStringList{"ckHardcore"}
        << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Hardcore set to ON by ^4Admin\"", "scr_hardcore 1"}
        << 1900;
    QTest::newRow("each key once, in the order first changed")
        << false << QStringList{"txtMaxHealth", "ckKillcam", "txtMaxHealth"}
        << QList<QByteArray>{"scr_player_maxhealth \"77\"", "scr_game_allowkillcam 1"} << 540;
}

void tst_frmDialogCoD6::applySendsTheChangesPaced() {
    QFETCH(bool, announce);
    QFETCH(QStringList, changes);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, minGapMs);
    Fixture t;
    if (!announce) t.f.setPreference("Messages", "IngameMess", "1");
    t.open();
    for (const QString& name : changes) {
        if (auto* e = t.dialog->ControlAs<QLineEdit>(name))
            QTest::keyClicks(e, "7");
        else
            t.dialog->ControlAs<QCheckBox>(name)->click();
    }
    QVERIFY(t.applyAndWait());
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    const auto& r = t.f.server.received();
    for (int i = 1; i < r.size(); ++i)
        QVERIFY2(r[i].atMs - r[i - 1].atMs >= minGapMs,
                 qPrintable(QString::number(r[i].atMs - r[i - 1].atMs)));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD6::retrievalFillsEveryControl() {
    Fixture t;
    t.answerEveryListing();
    t.open();
    for (const Listed& l : kListed)
        t.showOtherThan(l.control, l.value);
    t.dialog->QueueSettingChange("scr_hardcore");
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    const qint64 started = t.f.server.elapsed();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 23);
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 20000));
    const qint64 ended = t.f.server.elapsed() - started;
    QVERIFY2(ended >= 10000 && ended < 16000, qPrintable(QString::number(ended)));

    QList<QByteArray> listings;
    for (const char* prefix : kListings)
        listings << QByteArray("dvarlist ") + prefix;
    QCOMPARE(t.f.server.commands(), listings);
    const auto& r = t.f.server.received();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i].atMs - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    for (const Listed& l : kListed)
        QVERIFY2(t.shown(l.control) == QLatin1String(l.value), l.control);
    QCOMPARE(t.dialog->lblDialogState->text(), QString());
    QList<int> steps;
    for (int i = 1; i <= 23; ++i)
        steps << i;
    QCOMPARE(progress, steps << 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->isEnabled());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_hardcore"});
}

void tst_frmDialogCoD6::retrievalCases_data() {
    QTest::addColumn<QStringList>("before"); // control=value shown first
    QTest::addColumn<QStringList>("feed");   // step|text the buffer gets before that step
    QTest::addColumn<QStringList>("expect"); // control=value shown at the end
    QTest::addColumn<QStringList>("named");  // names the end says it could not read
    QTest::newRow("fftype 2 chooses Reflect")
        << QStringList{} << QStringList{"9|        scr_team_fftype \"2\"\r\n"}
        << QStringList{"optFriendlyFire=2"} << QStringList{};
    QTest::newRow("fftype 5 leaves the group")
        << QStringList{"optFriendlyFire=1"} << QStringList{"9|        scr_team_fftype \"5\"\r\n"}
        << QStringList{"optFriendlyFire=1"} << QStringList{"scr_team_fftype"};
    QTest::newRow("fftype x leaves the group")
        << QStringList{"optFriendlyFire=3"} << QStringList{"9|        scr_team_fftype \"x\"\r\n"}
        << QStringList{"optFriendlyFire=3"} << QStringList{"scr_team_fftype"};
    QTest::newRow("g_inactivity beside a longer name")
        << QStringList{} << QStringList{"21|g_inactivity \"1\"\r\ng_inactivityspectator \"0\"\r\n"}
        << QStringList{"ckInactivity=1"} << QStringList{};
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("the slider's name in other capitals is read")
        << QStringList{"slrVoiceChatQuality=2"} << QStringList{"13|sv_voicequality \"8\"\r\n"}
        << QStringList{"slrVoiceChatQuality=8"} << QStringList{};
    // A name missing from the buffer gives a box nothing, not the buffer's
    // first line.
    QTest::newRow("a missing name leaves its box")
        << QStringList{"txtMaxHealth=90"} << QStringList{"7|garbage line\r\n"}
        << QStringList{"txtMaxHealth=90"} << QStringList{"scr_player_maxhealth"};
}

void tst_frmDialogCoD6::retrievalCases() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, feed);
    QFETCH(QStringList, expect);
    QFETCH(QStringList, named);
    Fixture t;
    t.open();
    for (const QString& b : before)
        t.show(b.section('=', 0, 0), b.section('=', 1));
    t.runSteps(feed);
    QVERIFY(!t.dialog->Retrieving());
    for (const QString& e : expect)
        QCOMPARE(e.section('=', 0, 0) + "=" + t.shown(qPrintable(e.section('=', 0, 0))), e);
    const QStringList notRead = t.dialog->NotRead();
    for (const QString& n : named)
        QVERIFY2(notRead.contains(n), qPrintable(n));
    for (const QString& e : expect) {
        const Retrieval* row = nullptr;
        for (const Retrieval& r : frmDialogCoD6::Table().retrieval)
            if (e.section('=', 0, 0) == QLatin1String(r.control)) row = &r;
        QVERIFY(row);
        QCOMPARE(notRead.contains(QLatin1String(row->name)), named.contains(QLatin1String(row->name)));
    }
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD6::refusedListingEndsTheRetrievalWithOneBox() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    Fixture t(false);
    t.answerEveryListing();
    t.f.asAdminControl("secret", "none", {"status", "scr_"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.open();
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    // The first listing's box is the only one; once it is closed the
    // dialog is idle at once, not after the eleven listings' time.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-dvarlist scr_game"));
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->tmrGetServerInfo.isActive());
    QStringList names;
    for (const Listed& l : kListed)
        names << QString::fromLatin1(l.name);
    QCOMPARE(t.dialog->NotRead(), names);
    QCOMPARE(t.dialog->lblDialogState->text(), "Not read from the server: " + names.join(", "));
    QVERIFY(t.showsNothing());
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_frmDialogCoD6::opensEmpty_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("over a window not connected") << QString(Games::kNotConnected);
    QTest::newRow("connected, no auto-retrieval") << "connected";
    QTest::newRow("a second time after a retrieval") << "again";
}

void tst_frmDialogCoD6::opensEmpty() {
    QFETCH(QString, how);
    Fixture t(how != Games::kNotConnected);
    if (how == Games::kNotConnected)
        t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    if (how == "again") {
        t.open();
        t.runSteps({"13|sv_timeout \"300\"\r\n", "9|scr_team_fftype \"1\"\r\n", "3|scr_hardcore \"1\"\r\n"});
        QCOMPARE(t.shown("txtTimeOut"), QString("300"));
        QCOMPARE(t.shown("ckHardcore"), QString("1"));
        t.dialog->reject();
    }
    t.open();
    QVERIFY(t.showsNothing());
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("0"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: MW2"));
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i) + "=" + t.dialog->tc1->widget(i)->objectName();
    QCOMPARE(pages,
             QStringList({"General=TabControlPage1", "Specials=TabControlPage2", "Hardpoints=TabControlPage3",
                          "Voice Chat=fgddfg", "Client Settings=TabControlPage6"}));
    for (const Box& b : kBoxes)
        QCOMPARE(t.dialog->findChild<QLabel*>(QStringLiteral("lbl") + QString(b.control).mid(3))->text(),
                 QString(b.label));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly fire:"));
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    // A tick of the connection watch, now, as the window stands.
    t.f.settle();
    t.dialog->tmrCheckIfConnected_Timer();
    // The reset queued nothing: Apply stays off, nothing was sent.
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(!t.dialog->cmdApply->isEnabled());
    QVERIFY(!t.dialog->Retrieving());
}

void tst_frmDialogCoD6::presetKeepsTheChosenOption() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.show("optFriendlyFire", "3");
    t.show("txtMaxHealth", "60");
    t.dialog->mnuSave_Click();
    QVERIFY(t.f.home.read("Profiles/Test/FormData/FormData.ini").contains("[frmDialogCoD6]"));
    t.show("optFriendlyFire", "0");
    t.show("txtMaxHealth", "");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optFriendlyFire"), QString("3"));
    QCOMPARE(t.shown("txtMaxHealth"), QString("60"));
}

QTEST_MAIN(tst_frmDialogCoD6)
#include "tst_frmDialogCoD6.moc"
