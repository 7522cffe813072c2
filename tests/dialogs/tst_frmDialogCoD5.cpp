// The World at War settings dialog: its send table written out by hand, its
// retrieval against the fake server and step by step over chosen replies,
// its frame and how it is reached.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD5.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;

namespace {

// ---- The send table ------------------------------------------------------------------

const Switch kSwitches[] = {
    {"ckKillcam", "scr_game_allowkillcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckRedIcon", "g_redCrosshairs", "Red crosshair over enemy set to ON",
     "Red crosshair over enemy set to OFF"},
    {"ckCompassShowEnemies", "g_compassShowEnemies", "Show Enemies on Compass ENABLED",
     "Show Enemies on Compass DISABLED"},
    {"ckForceRespawn", "scr_player_forcerespawn", "Force Respawn set to ON", "Force Respawn set to OFF"},
    {"ckShowObituaries", "ui_hud_obituaries", "Show Obituaries set to ON", "Show Obituaries set to OFF"},
    {"ckShowObjectIcons", "ui_hud_showobjicons", "Show Object Icons set to ON",
     "Show Object Icons set to OFF"},
    {"ckHardcore", "scr_hardcore", "Hardcore set to ON", "Hardcore set to OFF"},
    {"ckOldschool", "scr_oldschool", "Oldschool set to ON", "Oldschool set to OFF"},
    {"ckKickTeamKillers", "scr_team_kickteamkillers", "Kick Teamkillers set to ON",
     "Kick Teamkillers set to OFF"},
    {"ckTeamkillerPlaylistBanPenalty", "scr_team_teamkillerplaylistbanpenalty",
     "Teamkiller playlist ban penalty set to ON", "Teamkiller playlist ban penalty set to OFF"},
    {"ckTeamkillerPlaylistBanQuantum", "scr_team_teamkillerplaylistbanquantum",
     "Teamkiller playlist ban quantum set to ON", "Teamkiller playlist ban quantum set to OFF"},
    {"ckTeamKillPointLoss", "scr_team_teamkillpointloss", "Teamkill Point Loss ON",
     "Teamkill Point Loss OFF"},
    {"ckSuicideSpawnDelay", "scr_player_suicidespawndelay", "Suicide Spawn Delay set to ON",
     "Suicide Spawn Delay set to OFF"},
    {"ckSuicidePointLoss", "scr_game_suicidepointloss", "Suicide Point Loss set to ON",
     "Suicide Point Loss set to OFF"},
    {"ckDeathPointLoss", "scr_game_deathpointloss", "Death Point Loss set to ON",
     "Death Point Loss set to OFF"},
    {"ckOnlyHeadshots", "scr_game_onlyheadshots", "Only Headshots set to ON", "Only Headshots set to OFF"},
    {"ckVehiclesEnabled", "scr_vehicles_enabled", "Vehicles ENABLED", "Vehicles DISABLED"},
    {"ckHardpointsEnable", "scr_game_hardpoints", "Hardpoints ENABLED", "Hardpoints DISABLED"},
    {"ckHardpointsArtillery", "scr_hardpoint_allowartillery", "Hardpoints Allow Artillery set to ON",
     "Hardpoints Allow Artillery set to OFF"},
    {"ckHardpointsDogs", "scr_hardpoint_allowdogs", "Hardpoints Allow Dogs set to ON",
     "Hardpoints Allow Dogs set to OFF"},
    {"ckHardpointsRadar", "scr_hardpoint_allowradar", "Hardpoints Allow Radar set to ON",
     "Hardpoints Allow Radar set to OFF"},
    {"ckHardpointsSupply", "scr_hardpoint_allowsupply", "Hardpoints Allow Supply set to ON",
     "Hardpoints Allow Supply set to OFF"},
    {"ckHardpointsAUV", "scr_hardpoint_allowuav", "Hardpoints Allow AUV set to ON",
     "Hardpoints Allow AUV set to OFF"},
    {"ckWeapBetty", "scr_weapon_allowbetty", nullptr, nullptr},
    {"ckWeapC4", "scr_weapon_allowc4", nullptr, nullptr},
    {"ckWeapFlash", "scr_weapon_allowflash", nullptr, nullptr},
    {"ckWeapFrags", "scr_weapon_allowfrags", nullptr, nullptr},
    {"ckWeapMines", "scr_weapon_allowmines", nullptr, nullptr},
    {"ckWeapRPG", "scr_weapon_allowrpgs", nullptr, nullptr},
    {"ckWeapSatchel", "scr_weapon_allowsatchel", nullptr, nullptr},
    {"ckWeapSmoke", "scr_weapon_allowsmoke", nullptr, nullptr},
    {"ckVoiceChatEnable", "sv_voice", "Voice Chat ENABLED", "Voice Chat DISABLE"},
    {"ckVoiceDeadChat", "voice_deadChat", "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"},
    {"ckVoiceGlobal", "voice_global", "Voice Global ENABLED", "Voice Global DISABLED"},
    {"ckVoiceLocalEcho", "voice_localEcho", "Voice Local Echo set to ON", "Voice Local Echo set to OFF"},
    {"ckInactivity", "g_inactivity", "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"},
    {"ckDisableClientConsole", "sv_disableClientConsole", "Disable Client Console set to ON",
     "Disable Client Console set to OFF"},
    {"ckNoScriptSpam", "g_no_script_spam", "No Script Spam set to ON", "No Script Spam set to OFF"},
};

const Box kBoxes[] = {
    {"txtMaxHealth", "scr_player_maxhealth", "Max. Health:", "100", "a \"b\"; c",
     "scr_player_maxhealth \"a \"b\"; c\""},
    {"txtHealthRegentTime", "scr_player_healthregentime", "Health Regent Time:", "5", "5",
     "scr_player_healthregentime  \"5\""},
    {"txtSprintTime", "scr_player_sprinttime", "Sprint Time:", "4", "", "scr_player_sprinttime  \"\""},
    {"txtTeamKillPunishCount", "scr_teamKillPunishCount", "Teamkill Punish Count:", "3", "3",
     "scr_teamKillPunishCount \"3\""},
    {"txtArtilleryTeamkillPenalty", "scr_team_artilleryTeamKillPenalty",
     "Artillery Teamkill Penalty:", "0.25", "0.5", "scr_team_artilleryTeamKillPenalty \"0.5\""},
    {"txtTeamKillersSpawnDelay", "scr_team_teamkillspawndelay", "Teamkillers Spawn Delay:", "20", "20",
     "scr_team_teamkillspawndelay \"20\""},
    {"txtDogsCount", "scr_dog_count", "Count:", "8", "8", "scr_dog_count \"8\""},
    {"txtDogsHardpointInterval", "scr_dog_hardpoint_interval", "Hardpoint interval:", "180", "180",
     "scr_dog_hardpoint_interval \"180\""},
    {"txtDogsHealth", "scr_dog_health", "Health:", "100", "100", "scr_dog_health \"100\""},
    {"txtDogsMaxAtOnce", "scr_dog_max_at_once", "Max at once:", "4", "4", "scr_dog_max_at_once \"4\""},
    {"txtDogsTime", "scr_dog_time", "Time:", "60", "60", "scr_dog_time \"60\""},
    {"txtBettyDetonateRadius", "bettyDetonateRadius", "Detonate Radius:", "150", "150",
     "bettyDetonateRadius \"150\""},
    {"txtBettyTimeBeforeDetonate", "bettyTimeBeforeDetonate", "Time before detonate:", "0.45", "0.45",
     "bettyTimeBeforeDetonate \"0.45\""},
    {"txtBettyUpVelocity", "bettyUpVelocity", "Up velocity:", "296", "296", "bettyUpVelocity \"296\""},
    {"txtPoisonDuration", "poisonDuration", "Poison duration:", "8", "8", "poisonDuration \"8\""},
    {"txtPoisonEffectRadius", "tabun_effect_radius", "Tabun effect radius:", "150", "150",
     "tabun_effect_radius \"150\""},
    {"txtPoisonShockRadius", "tabun_shock_radius", "Tabun shock radius:", "150", "150",
     "tabun_shock_radius \"150\""},
    {"txtPoisonGasDuration", "tabunGasDuration", "Gas duration:", "3", "3", "tabunGasDuration \"3\""},
    {"txtPoisonInitialGasShockDuration", "tabunInitialGasShockDuration", "Initial gas shock duration:", "7",
     "7", "tabunInitialGasShockDuration \"7\""},
    {"txtPoisonWalkInGasShockDuration", "tabunWalkInGasShockDuration", "Walk in gas shock duration:", "4",
     "4", "tabunWalkInGasShockDuration \"4\""},
    {"txtVoiceChatTalkingDuration", "g_voiceChatTalkingDuration", "Talking duration:", "500", " 500 ",
     "g_voiceChatTalkingDuration \" 500 \""},
    {"txtTimeOut", "sv_timeout", "Time out:", "240", "240", "sv_timeout \"240\""},
    {"txtZombieTime", "sv_zombietime", "Zombie time:", "2", "2", "sv_zombietime \"2\""},
    {"txtReconnectLimit", "sv_reconnectlimit", "Reconnect limit:", "3", "3", "sv_reconnectlimit \"3\""},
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

// ---- The fake server's replies ----------------------------------------------------

// What the server lists, by listing, and what each control shows after a
// retrieval that read it.
const Listed kListed[] = {
    {"scr", "scr_team_fftype", "optFriendlyFire", "3"},
    {"scr", "scr_game_allowkillcam", "ckKillcam", "1"},
    {"scr", "scr_game_spectatetype", "optSpectateType", "2"},
    {"scr", "scr_teambalance", "ckTeamBalance", "0"},
    {"scr", "scr_drawfriend", "ckDrawFriend", "1"},
    {"scr", "scr_player_forcerespawn", "ckForceRespawn", "0"},
    {"scr", "scr_hardcore", "ckHardcore", "1"},
    {"scr", "scr_oldschool", "ckOldschool", "0"},
    {"scr", "scr_teamKillPunishCount", "txtTeamKillPunishCount", "6"},
    {"scr", "scr_team_artilleryTeamKillPenalty", "txtArtilleryTeamkillPenalty", "0.75"},
    {"scr", "scr_team_kickteamkillers", "ckKickTeamKillers", "1"},
    {"scr", "scr_team_teamkillerplaylistbanpenalty", "ckTeamkillerPlaylistBanPenalty", "0"},
    {"scr", "scr_team_teamkillerplaylistbanquantum", "ckTeamkillerPlaylistBanQuantum", "1"},
    {"scr", "scr_team_teamkillspawndelay", "txtTeamKillersSpawnDelay", "15"},
    {"scr", "scr_team_teamkillpointloss", "ckTeamKillPointLoss", "0"},
    {"scr", "scr_player_suicidespawndelay", "ckSuicideSpawnDelay", "1"},
    {"scr", "scr_game_suicidepointloss", "ckSuicidePointLoss", "0"},
    {"scr", "scr_game_deathpointloss", "ckDeathPointLoss", "1"},
    {"scr", "scr_game_onlyheadshots", "ckOnlyHeadshots", "0"},
    {"scr", "scr_player_maxhealth", "txtMaxHealth", "30"},
    {"scr", "scr_player_healthregentime", "txtHealthRegentTime", "8"},
    {"scr", "scr_player_sprinttime", "txtSprintTime", "4 and a half"},
    {"scr", "scr_game_hardpoints", "ckHardpointsEnable", "1"},
    {"scr", "scr_hardpoint_allowartillery", "ckHardpointsArtillery", "0"},
    {"scr", "scr_hardpoint_allowdogs", "ckHardpointsDogs", "1"},
    {"scr", "scr_hardpoint_allowradar", "ckHardpointsRadar", "0"},
    {"scr", "scr_hardpoint_allowsupply", "ckHardpointsSupply", "1"},
    {"scr", "scr_hardpoint_allowuav", "ckHardpointsAUV", "0"},
    {"scr", "scr_dog_count", "txtDogsCount", "10"},
    {"scr", "scr_dog_hardpoint_interval", "txtDogsHardpointInterval", "200"},
    {"scr", "scr_dog_health", "txtDogsHealth", "90"},
    {"scr", "scr_dog_time", "txtDogsTime", "45"},
    {"scr_weapon", "scr_weapon_allowbetty", "ckWeapBetty", "1"},
    {"scr_weapon", "scr_weapon_allowc4", "ckWeapC4", "1"},
    {"scr_weapon", "scr_weapon_allowflash", "ckWeapFlash", "0"},
    {"scr_weapon", "scr_weapon_allowfrags", "ckWeapFrags", "1"},
    {"scr_weapon", "scr_weapon_allowmines", "ckWeapMines", "0"},
    {"scr_weapon", "scr_weapon_allowrpgs", "ckWeapRPG", "1"},
    {"scr_weapon", "scr_weapon_allowsatchel", "ckWeapSatchel", "0"},
    {"scr_weapon", "scr_weapon_allowsmoke", "ckWeapSmoke", "1"},
    {"betty", "bettyDetonateRadius", "txtBettyDetonateRadius", "175"},
    {"betty", "bettyTimeBeforeDetonate", "txtBettyTimeBeforeDetonate", "0.6"},
    {"betty", "bettyUpVelocity", "txtBettyUpVelocity", "300"},
    {"tabun", "tabun_effect_radius", "txtPoisonEffectRadius", "160"},
    {"tabun", "tabun_shock_radius", "txtPoisonShockRadius", "170"},
    {"tabun", "tabunGasDuration", "txtPoisonGasDuration", "5"},
    {"tabun", "tabunInitialGasShockDuration", "txtPoisonInitialGasShockDuration", "9"},
    {"tabun", "tabunWalkInGasShockDuration", "txtPoisonWalkInGasShockDuration", "6"},
    {"sv_", "sv_timeout", "txtTimeOut", "300"},
    {"sv_", "sv_zombietime", "txtZombieTime", "3"},
    {"sv_", "sv_disableClientConsole", "ckDisableClientConsole", "1"},
    {"sv_", "sv_reconnectlimit", "txtReconnectLimit", "5"},
    {"voice", "voice_deadChat", "ckVoiceDeadChat", "1"},
    {"voice", "voice_global", "ckVoiceGlobal", "0"},
    {"voice", "voice_localEcho", "ckVoiceLocalEcho", "1"},
    {"g_", "g_redCrosshairs", "ckRedIcon", "1"},
    {"g_", "g_compassShowEnemies", "ckCompassShowEnemies", "0"},
    {"g_", "g_voiceChatTalkingDuration", "txtVoiceChatTalkingDuration", "750"},
    {"g_", "g_inactivity", "ckInactivity", "1"},
    {"g_", "g_no_script_spam", "ckNoScriptSpam", "1"},
    {"ui_", "ui_hud_obituaries", "ckShowObituaries", "0"},
    {"ui_", "ui_hud_showobjicons", "ckShowObjectIcons", "1"},
};

// Read twice or by a query only: the listing's value and the query's.
const struct {
    const char* name;
    const char* control;
    const char* listed; // nullptr: in no listing
    const char* queried;
    const char* shown;
} kQueried[] = {
    {"scr_vehicles_enabled", "ckVehiclesEnabled", "0", "1", "1"},
    {"scr_dog_max_at_once", "txtDogsMaxAtOnce", "5", "6", "6"},
    {"poisonDuration", "txtPoisonDuration", nullptr, "12", "12"},
};

QByteArray line(int i, const QByteArray& name, const QByteArray& value) {
    // Flag columns as the game prints them, different from line to line.
    static const char* const flags[] = {"S R     ", "        ", "S       ", "  A     "};
    return flags[i % 4] + name + " \"" + value + "\"\n";
}

QByteArray listing(const QByteArray& prefix, bool longFirst) {
    QByteArray out;
    int i = 0;
    for (const Listed& l : kListed)
        if (prefix == l.listing) out += line(i++, l.name, l.value);
    for (const auto& q : kQueried)
        if (q.listed && prefix == "scr") out += line(i++, q.name, q.listed);
    if (prefix == "scr") {
        // The scr listing holds the weapon switches too, with other values:
        // the scr_weapon listing, read later, wins.
        out += line(i++, "scr_weapon_allowc4", "0");
        out += line(i++, "scr_weapon_allowflash", "1");
    }
    if (prefix == "sv_") {
        const QByteArray voice = line(i++, "sv_voice", "1"), quality = line(i++, "sv_voiceQuality", "7");
        out += longFirst ? quality + voice : voice + quality;
    }
    if (prefix == "g_") out += line(i++, "g_inactivityspectator", "0");
    return out + "\n" + QByteArray::number(i) + " total dvars\n";
}

QByteArray queryReply(const QByteArray& name, const QByteArray& value, const QByteArray& standard = "0") {
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + standard + "^7\"\n";
}

const QList<QByteArray> kRetrievalCommands{
    "dvarlist scr",         "dvarlist scr_weapon", "dvarlist betty", "dvarlist tabun",
    "dvarlist sv_",         "dvarlist voice",      "dvarlist g_",    "dvarlist ui_",
    "scr_vehicles_enabled", "scr_dog_max_at_once", "poisonDuration"};

struct Fixture : DialogFixture<frmDialogCoD5> {
    explicit Fixture(bool connect = true) : DialogFixture(connect, QStringLiteral("cod5")) {}

    void answerEveryListing(bool longFirst) {
        // The first listing comes in two datagrams.
        const QByteArray scr = listing("scr", longFirst);
        f.server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(300), 30}, {scr.mid(300), 120}});
        for (const char* prefix : {"scr_weapon", "betty", "tabun", "sv_", "voice", "g_", "ui_"})
            f.server.on(QByteArray("dvarlist ") + prefix, listing(prefix, longFirst));
        for (const auto& q : kQueried)
            f.server.on(q.name, queryReply(q.name, q.queried, "8"));
    }
};

} // namespace

class tst_frmDialogCoD5 : public QObject {
    Q_OBJECT
private slots:
    void sendTableIsTheGoldenOne();
    void applySendsTheChangesPaced_data();
    void applySendsTheChangesPaced();
    void retrievalFillsEveryControl_data();
    void retrievalFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void opensWithTheStartTexts();
    void languageLeavesTheTitle();
    void adminControlKeepsRetrieve();
    void presetKeepsTheChosenOption();
};

void tst_frmDialogCoD5::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoD5::Table();
    CheckSendTable(
        table, {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"},
        QStringLiteral("cod5"));
    int keys = 0;
    for (const Setting& s : table.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, 67);
    QVERIFY(!FindSetting(table, "scr_teamkillpunishcount"));
}

void tst_frmDialogCoD5::applySendsTheChangesPaced_data() {
    QTest::addColumn<QStringList>("changes"); // controls the user changes, in order
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("minGapMs"); // between two datagrams
    // In real time, the announcement's wait and the sender's pacing; else
    // stepped, the gaps read on the stepped clock.
    QTest::addColumn<bool>("paced");
    QTest::newRow("announced")
        << QStringList{"ckHardcore"}
        << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Hardcore set to ON by ^4Admin\"", "scr_hardcore 1"}
        << 1900 << true;
    QTest::newRow("weapon, never announced")
        << QStringList{"ckWeapRPG"} << QList<QByteArray>{"scr_weapon_allowrpgs 1"} << 0 << false;
    // The keyboard moves the slider as well as the mouse does; a paste
    // changes a box as typing does.
    QTest::newRow("slider by key, pasted text")
        << QStringList{"slrVoiceChatQuality", "txtSprintTime"}
        << QList<QByteArray>{"sv_voicequality 1", "scr_player_sprinttime  \"7\""} << 540 << true;
    QTest::newRow("each key once, in the order first changed")
        << QStringList{"ckWeapC4", "txtSprintTime", "ckWeapC4"}
        << QList<QByteArray>{"scr_weapon_allowc4 0", "scr_player_sprinttime  \"7\""} << 540 << false;
}

void tst_frmDialogCoD5::applySendsTheChangesPaced() {
    QFETCH(QStringList, changes);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, minGapMs);
    QFETCH(bool, paced);
    Fixture t;
    t.open();
    for (const QString& name : changes) {
        QWidget* w = t.dialog->Control(name);
        if (qobject_cast<QSlider*>(w)) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Right);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QApplication::clipboard()->setText("7");
            e->setFocus();
            e->selectAll();
            QTest::keySequence(e, QKeySequence::Paste);
            QCOMPARE(e->text(), QString("7"));
        } else {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
        }
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Count(), int(QSet<QString>(changes.begin(), changes.end()).size()));
    if (paced)
        QVERIFY(t.applyAndWait());
    else
        QVERIFY(t.applyStepped());
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    const QList<qint64> r = t.f.server.arrivals();
    for (int i = 1; i < r.size(); ++i)
        QVERIFY2(r[i] - r[i - 1] >= minGapMs, qPrintable(QString::number(r[i] - r[i - 1])));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5::retrievalFillsEveryControl_data() {
    QTest::addColumn<bool>("longFirst");
    // In real time, the retrieval's pacing; else stepped, its times read on
    // the stepped clock.
    QTest::addColumn<bool>("paced");
    QTest::newRow("sv_voice before sv_voiceQuality") << false << true;
    QTest::newRow("sv_voiceQuality before sv_voice") << true << false;
}

void tst_frmDialogCoD5::retrievalFillsEveryControl() {
    QFETCH(bool, longFirst);
    QFETCH(bool, paced);
    Fixture t;
    t.answerEveryListing(longFirst);
    t.open();
    // Every control shows something else first.
    for (const Listed& l : kListed)
        t.showOtherThan(l.control, l.value);
    for (const auto& q : kQueried)
        t.showOtherThan(q.control, q.shown);
    t.showOtherThan("ckVoiceChatEnable", "1");
    t.dialog->QueueSettingChange("scr_hardcore");
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    if (!paced) t.f.stepWaits();
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 21);
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(!t.dialog->cmdOK->isVisible());
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(!t.dialog->isEnabled());
    if (paced)
        QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 20000));
    else
        QVERIFY(t.stepRetrieval());

    QCOMPARE(t.f.server.commands(), kRetrievalCommands);
    // One send every two steps, about a second apart, measured from the click.
    const QList<qint64> r = t.f.server.arrivals();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i] - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    for (const Listed& l : kListed)
        QVERIFY2(t.shown(l.control) == QLatin1String(l.value), l.control);
    for (const auto& q : kQueried)
        QVERIFY2(t.shown(q.control) == QLatin1String(q.shown), q.control);
    QCOMPARE(t.shown("ckVoiceChatEnable"), QString("1"));
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("7"));
    QCOMPARE(t.dialog->lblDialogState->text(), QString());
    QList<int> steps;
    for (int i = 1; i <= 21; ++i)
        steps << i;
    QCOMPARE(progress, steps << 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->lblGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    // The buffer holds the reply as printed, "^7" and all.
    QCOMPARE(t.replies(), QString("\"poisonDuration\" is:\"12^7\" default:\"8^7\"\r\n"));
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"scr_hardcore"});
}

void tst_frmDialogCoD5::retrievalCases_data() {
    QTest::addColumn<QStringList>("before"); // control=value shown first
    QTest::addColumn<QStringList>("feed");   // step|text the buffer gets before that step
    QTest::addColumn<QStringList>("expect"); // control=value shown at the end
    QTest::addColumn<QStringList>("named");  // names the end says it could not read
    QTest::addColumn<QStringList>("notNamed");
    const QString vehicles = "1|S       scr_vehicles_enabled \"%1\"\r\n";
    const QString vehiclesQuery = "17|\"scr_vehicles_enabled\" is:\"%1\" default:\"1\"\r\n";
    QTest::newRow("vehicles listed 0, queried 1: ticked")
        << QStringList{} << QStringList{vehicles.arg(0), vehiclesQuery.arg(1)}
        << QStringList{"ckVehiclesEnabled=1"} << QStringList{} << QStringList{"scr_vehicles_enabled"};
    QTest::newRow("vehicles listed 1, queried 2: cleared")
        << QStringList{} << QStringList{vehicles.arg(1), vehiclesQuery.arg(2)}
        << QStringList{"ckVehiclesEnabled=0"} << QStringList{} << QStringList{"scr_vehicles_enabled"};
    QTest::newRow("vehicles query silent: the listing's value stays")
        << QStringList{} << QStringList{vehicles.arg(1)} << QStringList{"ckVehiclesEnabled=1"}
        << QStringList{} << QStringList{"scr_vehicles_enabled"};
    QTest::newRow("vehicles query says no number: the listing's value stays")
        << QStringList{} << QStringList{vehicles.arg(1), vehiclesQuery.arg("on")}
        << QStringList{"ckVehiclesEnabled=1"} << QStringList{} << QStringList{"scr_vehicles_enabled"};
    QTest::newRow("vehicles read by neither: named")
        << QStringList{"ckVehiclesEnabled=1"} << QStringList{} << QStringList{"ckVehiclesEnabled=1"}
        << QStringList{"scr_vehicles_enabled"} << QStringList{};
    QTest::newRow("dogs query late: the listing's value stays")
        << QStringList{} << QStringList{"1|        scr_dog_max_at_once \"6\"\r\n"}
        << QStringList{"txtDogsMaxAtOnce=6"} << QStringList{} << QStringList{"scr_dog_max_at_once"};
    QTest::newRow("dogs query answered: the query wins")
        << QStringList{}
        << QStringList{"1|        scr_dog_max_at_once \"6\"\r\n",
                       "19|\"scr_dog_max_at_once\" is:\" 7\" default:\"4\"\r\n"}
        << QStringList{"txtDogsMaxAtOnce= 7"} << QStringList{} << QStringList{"scr_dog_max_at_once"};
    QTest::newRow("poison duration silent: named, 8 stays")
        << QStringList{} << QStringList{} << QStringList{"txtPoisonDuration=8"}
        << QStringList{"poisonDuration"} << QStringList{};
    // A late listing datagram, or the answer about another variable, in
    // the buffer of a query.
    QTest::newRow("a reply about another variable is ignored")
        << QStringList{}
        << QStringList{"19|        scr_dog_time \"30\"\r\n        scr_dog_health \"80\"\r\n",
                       "21|\"scr_dog_count\" is:\"9\" default:\"8\"\r\n"}
        << QStringList{"txtDogsMaxAtOnce=4", "txtPoisonDuration=8", "txtDogsTime=60", "txtDogsCount=8"}
        << QStringList{"scr_dog_max_at_once", "poisonDuration"} << QStringList{};
    QTest::newRow("choices the groups lack leave them")
        << QStringList{"optFriendlyFire=2", "optSpectateType=1"}
        << QStringList{"1|scr_team_fftype \"4\"\r\nscr_game_spectatetype \"3\"\r\n"}
        << QStringList{"optFriendlyFire=2", "optSpectateType=1"}
        << QStringList{"scr_team_fftype", "scr_game_spectatetype"} << QStringList{};
    QTest::newRow("Share and Free are chosen")
        << QStringList{} << QStringList{"1|scr_team_fftype \"3\"\r\nscr_game_spectatetype \"2\"\r\n"}
        << QStringList{"optFriendlyFire=3", "optSpectateType=2"} << QStringList{}
        << QStringList{"scr_team_fftype", "scr_game_spectatetype"};
    QTest::newRow("sv_voice before sv_voiceQuality")
        << QStringList{"ckVoiceChatEnable=0"} << QStringList{"9|sv_voice \"1\"\r\nsv_voiceQuality \"3\"\r\n"}
        << QStringList{"ckVoiceChatEnable=1", "slrVoiceChatQuality=3"} << QStringList{}
        << QStringList{"sv_voice", "sv_voiceQuality"};
    QTest::newRow("sv_voiceQuality before sv_voice")
        << QStringList{"ckVoiceChatEnable=1"} << QStringList{"9|sv_voiceQuality \"1\"\r\nsv_voice \"0\"\r\n"}
        << QStringList{"ckVoiceChatEnable=0", "slrVoiceChatQuality=1"} << QStringList{}
        << QStringList{"sv_voice", "sv_voiceQuality"};
    QTest::newRow("g_inactivity beside a longer g_ name")
        << QStringList{"ckInactivity=1"}
        << QStringList{"13|g_inactivityspectator \"1\"\r\ng_inactivity \"0\"\r\n"}
        << QStringList{"ckInactivity=0"} << QStringList{} << QStringList{"g_inactivity"};
    QTest::newRow("a weapon in the scr and the scr_weapon listing: the later wins")
        << QStringList{} << QStringList{"1|scr_weapon_allowc4 \"0\"\r\n", "3|scr_weapon_allowc4 \"1\"\r\n"}
        << QStringList{"ckWeapC4=1"} << QStringList{} << QStringList{"scr_weapon_allowc4"};
    // The servers ignore a name's case and list it as it was first set.
    QTest::newRow("names match in any case")
        << QStringList{} << QStringList{"1|scr_teamkillpunishcount \"9\"\r\n"}
        << QStringList{"txtTeamKillPunishCount=9"} << QStringList{} << QStringList{"scr_teamKillPunishCount"};
}

void tst_frmDialogCoD5::retrievalCases() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, feed);
    QFETCH(QStringList, expect);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    Fixture t;
    t.open();
    for (const QString& b : before)
        t.show(b.section('=', 0, 0), b.section('=', 1));
    t.runSteps(feed);
    QVERIFY(!t.dialog->Retrieving());
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    for (const QString& e : expect)
        QCOMPARE(e.section('=', 0, 0) + "=" + t.shown(qPrintable(e.section('=', 0, 0))), e);
    const QStringList notRead = t.dialog->NotRead();
    for (const QString& n : named)
        QVERIFY2(notRead.contains(n), qPrintable(n));
    for (const QString& n : notNamed)
        QVERIFY2(!notRead.contains(n), qPrintable(n));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD5::opensWithTheStartTexts() {
    Fixture t(false);
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    for (const Box& b : kBoxes) {
        QCOMPARE(t.shown(b.control), QString::fromLatin1(b.start));
        const QString label = QStringLiteral("lbl") + QString::fromLatin1(b.control).mid(3);
        QVERIFY2(t.dialog->findChild<QLabel*>(label), qPrintable(label));
        QCOMPARE(t.dialog->findChild<QLabel*>(label)->text(), QString::fromLatin1(b.label));
    }
    for (QCheckBox* c : t.dialog->findChildren<QCheckBox*>())
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
    for (const Choice& o : kChoices)
        QCOMPARE(t.dialog->Options(o.control).value(o.index)->text(), QString::fromLatin1(o.caption));
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    QCOMPARE(t.dialog->Options("optSpectateType").size(), 3);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly Fire:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSpectateType")->text(), QString("Spectate Type:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblVoiceChatQuality")->text(), QString("Quality:"));
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    QStringList pages;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i) + "=" + t.dialog->tc1->widget(i)->objectName();
    QCOMPARE(pages, QStringList({"General=TabControlPage1", "Specials=TabControlPage2",
                                 "Hardpoints=TabControlPage4", "Weapons=TabControlPage5",
                                 "Voice Chat=TabControlPage3", "Client Settings=TabControlPage6"}));
    // The headings stand out on a grey ground on their pages.
    for (const auto& [heading, page] :
         {std::pair{"lblDogs", "TabControlPage4"}, std::pair{"lblWeapons", "TabControlPage5"},
          std::pair{"lblBettySettings", "TabControlPage5"}, std::pair{"lblPoisonGas", "TabControlPage5"},
          std::pair{"lblTimedOut", "TabControlPage6"}}) {
        auto* label = t.dialog->findChild<QLabel*>(heading);
        QVERIFY2(label && t.dialog->Page(page)->isAncestorOf(label), heading);
        QVERIFY(label->font().bold());
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
    }
    QVERIFY(t.dialog->Page("TabControlPage5")->isAncestorOf(t.c("txtPoisonWalkInGasShockDuration")));
    QVERIFY(t.dialog->Page("TabControlPage3")->isAncestorOf(t.c("slrVoiceChatQuality")));
    // Over a window that is not connected nothing is asked.
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
    t.f.settle();
    QVERIFY(t.f.server.received().isEmpty());
}

void tst_frmDialogCoD5::languageLeavesTheTitle() {
    Fixture t;
    t.f.home.write("Lang/Deutsch.ini", "[frmDialogCoD5]\r\nlblWindowTitle=Einstellungen\r\n"
                                       "ckHardcore=Hardcore-Modus\r\ntc10=Allgemein\r\n");
    t.f.setPreference("Settings", "Lang", "Deutsch");
    t.open();
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->ControlAs<QCheckBox>("ckHardcore")->text(), QString("Hardcore-Modus"));
    QCOMPARE(t.dialog->tc1->tabText(0), QString("Allgemein"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: WaW"));
    QCOMPARE(t.dialog->Options("optSpectateType")[2]->text(), QString("Free"));
    QCOMPARE(t.shown("txtPoisonDuration"), QString("8"));
}

void tst_frmDialogCoD5::adminControlKeepsRetrieve() {
    Fixture t(false);
    t.f.asAdminControl("secret", "none", {"dvarlist", "scr_", "poisonDuration"});
    t.f.window->lblProfile = "Test (LIMITED CONTROL)";
    t.f.connectSockets();
    t.open();
    // A tick of the connection watch, now, leaves the button too.
    t.f.settle();
    t.dialog->tmrCheckIfConnected_Timer();
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdGetServerInfo->isEnabled());
    // The button follows the socket.
    t.f.window->DisconnectServer();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->cmdGetServerInfo->isEnabled(); }, 2000));
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible());
    t.f.connectSockets();
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->cmdGetServerInfo->isEnabled(); }, 2000));
}

void tst_frmDialogCoD5::presetKeepsTheChosenOption() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->Options("optSpectateType")[2]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckWeapBetty")->setChecked(true);
    t.dialog->ControlAs<QLineEdit>("txtBettyUpVelocity")->setText("310");
    t.dialog->mnuSave_Click();
    QCOMPARE(modINIFile::ReadIniValue(t.f.home.file("Profiles/Test/FormData/FormData.ini"), "frmDialogCoD5",
                                      "txtBettyUpVelocity", ""),
             QString("310"));

    t.dialog->Options("optSpectateType")[0]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckWeapBetty")->setChecked(false);
    t.dialog->ControlAs<QLineEdit>("txtBettyUpVelocity")->setText("296");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optSpectateType"), QString("2"));
    QCOMPARE(t.dialog->Options("optSpectateType")[2]->text(), QString("Free"));
    QCOMPARE(t.shown("ckWeapBetty"), QString("1"));
    QCOMPARE(t.shown("txtBettyUpVelocity"), QString("310"));
}

QTEST_MAIN(tst_frmDialogCoD5)
#include "tst_frmDialogCoD5.moc"
