// The Black Ops settings dialog: its send table written out by hand, its
// retrieval in seven steps, the reduced view over a ranked server, its frame
// and how it is reached.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "dialogs/settings/frmDialogCoD7.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/ServerState.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

using namespace ServerVariables;
using namespace GoldenSettings;

namespace {

const Switch kSwitches[] = {
    {"ckKillcam", "scr_game_allowkillcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckFinalKillcam", "scr_game_allowfinalkillcam", "Final killcam set to ON", "Final killcam set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_player_forcerespawn", "Force Respawn set to ON", "Force Respawn set to OFF"},
    {"ckHardcore", "scr_hardcore", "Hardcore set to ON", "Hardcore set to OFF"},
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
    {"ckKillstreaksEnable", "scr_game_killstreaks", "Killstreaks ENABLED", "Killstreaks DISABLED"},
    {"ckKillstreakStacking", "scr_killstreak_stacking", "Killstreak Stacking ENABLED",
     "Killstreak Stacking DISABLED"},
    {"ckHardpointsEnable", "scr_game_hardpoints", "Hardpoints ENABLED", "Hardpoints DISABLED"},
    {"ckHardpointsAirstrike", "scr_hardpoint_allowairstrike", "Hardpoints Allow Airstrike set to ON",
     "Hardpoints Allow Airstrike set to OFF"},
    {"ckHardpointsArtillery", "scr_hardpoint_allowartillery", "Hardpoints Allow Artillery set to ON",
     "Hardpoints Allow Artillery set to OFF"},
    {"ckHardpointsAutoTurret", "scr_hardpoint_allowauto_turret", "Hardpoints Allow Auto Turret set to ON",
     "Hardpoints Allow Auto Turret set to OFF"},
    {"ckHardpointsCounterUAV", "scr_hardpoint_allowcounteruav", "Hardpoints Allow Counter UAV set to ON",
     "Hardpoints Allow Counter UAV set to OFF"},
    {"ckHardpointsDogs", "scr_hardpoint_allowdogs", "Hardpoints Allow Dogs set to ON",
     "Hardpoints Allow Dogs set to OFF"},
    {"ckHardpointsHelicopter", "scr_hardpoint_allowhelicopter_comlink",
     "Hardpoints Allow Helicopter set to ON", "Hardpoints Allow Helicopter set to OFF"},
    {"ckHardpointsHelicopterGunner", "scr_hardpoint_allowhelicopter_gunner",
     "Hardpoints Allow Helicopter Gunner set to ON", "Hardpoints Allow Helicopter Gunner set to OFF"},
    {"ckHardpointsHelicopterPlayer", "scr_hardpoint_allowhelicopter_player",
     "Hardpoints Allow Helicopter Player set to ON", "Hardpoints Allow Helicopter Player set to OFF"},
    {"ckHardpointsMortar", "scr_hardpoint_allowmortar", "Hardpoints Allow Mortar set to ON",
     "Hardpoints Allow Mortar set to OFF"},
    {"ckHardpointsNapalm", "scr_hardpoint_allownapalm", "Hardpoints Allow Napalm set to ON",
     "Hardpoints Allow Napalm set to OFF"},
    {"ckHardpointsRadar", "scr_hardpoint_allowradar", "Hardpoints Allow Radar set to ON",
     "Hardpoints Allow Radar set to OFF"},
    {"ckHardpointsRadarDirection", "scr_hardpoint_allowradardirection",
     "Hardpoints Allow Radar Direction set to ON", "Hardpoints Allow Radar Direction set to OFF"},
    {"ckHardpointsRCXD", "scr_hardpoint_allowrcbomb", "Hardpoints Allow RC-XD set to ON",
     "Hardpoints Allow RC-XD set to OFF"},
    {"ckRCNoTimeout", "scr_rcbomb_notimeout", "RC Bomb No Timeout ENABLED", "RC Bomb No Timeout DISABLED"},
    {"ckHardpointsSupply", "scr_hardpoint_allowsupply", "Hardpoints Allow Supply set to ON",
     "Hardpoints Allow Supply set to OFF"},
    {"ckHardpointsAUV", "scr_hardpoint_allowuav", "Hardpoints Allow AUV set to ON",
     "Hardpoints Allow AUV set to OFF"},
    {"ckVoiceChatEnable", "sv_voice", "Voice Chat ENABLED", "Voice Chat DISABLE"},
    {"ckVoiceDeadChat", "voice_deadChat", "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"},
    {"ckVoiceGlobal", "voice_global", "Voice Global ENABLED", "Voice Global DISABLED"},
    {"ckInactivity", "g_inactivity", "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"},
    {"ckDisableClientConsole", "sv_disableClientConsole", "Disable Client Console set to ON",
     "Disable Client Console set to OFF"},
    {"ckSmoothClients", "g_smoothClients", "Smooth Clients set to ON", "Smooth Clients set to OFF"},
    {"ckListCustomGametypes", "listcustomgametypes", "List Custom Gametypes set to ON",
     "List Custom Gametypes set to OFF"},
    {"ckLoadUserGametype", "loadusergametype", "Load User Gametype set to ON",
     "Load User Gametype set to OFF"},
};

const Box kBoxes[] = {
    {"txtTeamKillPunishCount", "scr_teamKillPunishCount", "Teamkill Punish Count:", "", "3",
     "scr_teamKillPunishCount \"3\""},
    {"txtArtilleryTeamkillPenalty", "scr_team_artilleryTeamKillPenalty", "Artillery Teamkill Penalty:", "",
     "2", "scr_team_artilleryTeamKillPenalty \"2\""},
    {"txtTeamKillersSpawnDelay", "scr_team_teamkillspawndelay", "Teamkillers Spawn Delay:", "", "20",
     "scr_team_teamkillspawndelay \"20\""},
    {"txtMaxHealth", "scr_player_maxhealth", "Max. Health:", "", "a \"b\"",
     "scr_player_maxhealth \"a \"b\"\""},
    {"txtHealthRegentTime", "scr_player_healthregentime", "Health Regen Time:", "", "5",
     "scr_player_healthregentime  \"5\""},
    {"txtSprintTime", "scr_player_sprinttime", "Sprint Time:", "", "4", "scr_player_sprinttime  \"4\""},
    {"txtDogsCount", "scr_dog_count", "Count:", "", "8", "scr_dog_count \"8\""},
    {"txtDogsHealth", "scr_dog_health", "Health:", "", "100", "scr_dog_health \"100\""},
    {"txtDogsMaxAtOnce", "scr_dog_max_at_once", "Max at once:", "", "4", "scr_dog_max_at_once \"4\""},
    {"txtDogsTime", "scr_dog_time", "Time:", "", "60", "scr_dog_time \"60\""},
    {"txtVoiceChatTalkingDuration", "g_voiceChatTalkingDuration", "Talking duration:", "", "500",
     "g_voiceChatTalkingDuration \"500\""},
    {"txtTimeOut", "sv_timeout", "Time Out:", "", "", "sv_timeout \"\""},
    {"txtZombieTime", "sv_zombietime", "Zombie Time:", "", "2", "sv_zombietime \"2\""},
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

// What the retrieval reads, written out: the name it is listed under, the
// control it fills and the step that parses it.
const ReadRow kReadNames[] = {
    {"scr_team_fftype", "optFriendlyFire", 1},
    {"scr_game_allowkillcam", "ckKillcam", 1},
    {"scr_game_allowfinalkillcam", "ckFinalKillcam", 1},
    {"scr_game_spectatetype", "optSpectateType", 1},
    {"scr_teambalance", "ckTeamBalance", 1},
    {"scr_drawfriend", "ckDrawFriend", 1},
    {"scr_player_forcerespawn", "ckForceRespawn", 1},
    {"scr_hardcore", "ckHardcore", 1},
    {"scr_teamKillPunishCount", "txtTeamKillPunishCount", 1},
    {"scr_team_artilleryTeamKillPenalty", "txtArtilleryTeamkillPenalty", 1},
    {"scr_team_kickteamkillers", "ckKickTeamKillers", 1},
    {"scr_team_teamkillerplaylistbanpenalty", "ckTeamkillerPlaylistBanPenalty", 1},
    {"scr_team_teamkillerplaylistbanquantum", "ckTeamkillerPlaylistBanQuantum", 1},
    {"scr_team_teamkillspawndelay", "txtTeamKillersSpawnDelay", 1},
    {"scr_team_teamkillpointloss", "ckTeamKillPointLoss", 1},
    {"scr_player_suicidespawndelay", "ckSuicideSpawnDelay", 1},
    {"scr_game_suicidepointloss", "ckSuicidePointLoss", 1},
    {"scr_game_deathpointloss", "ckDeathPointLoss", 1},
    {"scr_game_onlyheadshots", "ckOnlyHeadshots", 1},
    {"scr_player_maxhealth", "txtMaxHealth", 1},
    {"scr_player_healthregentime", "txtHealthRegentTime", 1},
    {"scr_player_sprinttime", "txtSprintTime", 1},
    {"scr_game_killstreaks", "ckKillstreaksEnable", 1},
    {"scr_killstreak_stacking", "ckKillstreakStacking", 1},
    {"scr_game_hardpoints", "ckHardpointsEnable", 1},
    {"scr_hardpoint_allowairstrike", "ckHardpointsAirstrike", 1},
    {"scr_hardpoint_allowartillery", "ckHardpointsArtillery", 1},
    {"scr_hardpoint_allowauto_turret", "ckHardpointsAutoTurret", 1},
    {"scr_hardpoint_allowcounteruav", "ckHardpointsCounterUAV", 1},
    {"scr_hardpoint_allowdogs", "ckHardpointsDogs", 1},
    {"scr_hardpoint_allowhelicopter_comlink", "ckHardpointsHelicopter", 1},
    {"scr_hardpoint_allowhelicopter_gunner", "ckHardpointsHelicopterGunner", 1},
    {"scr_hardpoint_allowhelicopter_player", "ckHardpointsHelicopterPlayer", 1},
    {"scr_hardpoint_allowmortar", "ckHardpointsMortar", 1},
    {"scr_hardpoint_allownapalm", "ckHardpointsNapalm", 1},
    {"scr_hardpoint_allowradar", "ckHardpointsRadar", 1},
    {"scr_hardpoint_allowradardirection", "ckHardpointsRadarDirection", 1},
    {"scr_hardpoint_allowrcbomb", "ckHardpointsRCXD", 1},
    {"scr_rcbomb_notimeout", "ckRCNoTimeout", 1},
    {"scr_hardpoint_allowsupply", "ckHardpointsSupply", 1},
    {"scr_hardpoint_allowuav", "ckHardpointsAUV", 1},
    {"scr_dog_count", "txtDogsCount", 1},
    {"scr_dog_health", "txtDogsHealth", 1},
    {"scr_dog_max_at_once", "txtDogsMaxAtOnce", 1},
    {"scr_dog_time", "txtDogsTime", 1},
    {"sv_voice", "ckVoiceChatEnable", 3},
    {"sv_voiceQuality", "slrVoiceChatQuality", 3},
    {"sv_timeout", "txtTimeOut", 3},
    {"sv_zombietime", "txtZombieTime", 3},
    {"sv_disableClientConsole", "ckDisableClientConsole", 3},
    {"sv_reconnectlimit", "txtReconnectLimit", 3},
    {"voice_deadChat", "ckVoiceDeadChat", 5},
    {"voice_global", "ckVoiceGlobal", 5},
    {"g_voiceChatTalkingDuration", "txtVoiceChatTalkingDuration", 7},
    {"g_inactivity", "ckInactivity", 7},
    {"g_smoothClients", "ckSmoothClients", 7},
};

// The listing a control's value comes from: the slider and the sv_, voice_
// and g_ names from their own listings, everything else from "dvarlist scr".
QByteArray listingOf(const QByteArray& name) {
    for (const char* prefix : {"sv_", "voice", "g_"})
        if (name.startsWith(prefix)) return prefix;
    return "scr";
}

// What the i-th read control shows after a retrieval: switches alternate,
// boxes get numbers of their own.
QString expected(int i, const char* control) {
    const QByteArray c = control;
    if (c == "optFriendlyFire") return "2";
    if (c == "optSpectateType") return "1";
    if (c == "slrVoiceChatQuality") return "6";
    if (c.startsWith("txt")) return QString::number(50 + i);
    return i % 2 ? "1" : "0";
}

struct Fixture : DialogFixture<frmDialogCoD7> {
    explicit Fixture(bool connect = true, RankedState ranked = RankedState::None)
        : DialogFixture(connect, QStringLiteral("cod7")) {
        f.window->lblCurrentRankedStatusTag = ranked;
    }
    // Every retrieved name listed in its listing ("dvarlist scr" in three
    // datagrams), the longer names beside the shorter ones in either order.
    void answerEveryListing(bool longFirst) {
        QMap<QByteArray, QByteArray> listings;
        int i = 0;
        for (const ReadRow& r : kReadNames) {
            const QByteArray name = r.name;
            const QByteArray line = "        " + name + " \"" + expected(i++, r.control).toLatin1() + "\"\n";
            // Reversed, sv_voiceQuality comes before sv_voice and the radar
            // direction before the radar.
            QByteArray& l = listings[listingOf(name)];
            l = longFirst ? line + l : l + line;
        }
        const QByteArray scr = listings["scr"];
        f.server.on("dvarlist scr", QList<FakeGameServer::Reply>{
                                        {scr.left(400), 10}, {scr.mid(400, 700), 60}, {scr.mid(1100), 120}});
        for (const char* prefix : {"sv_", "voice", "g_"})
            f.server.on(QByteArray("dvarlist ") + prefix, listings[prefix]);
    }
    QStringList visibleTabs() const {
        QStringList out;
        for (int i = 0; i < dialog->tc1->count(); ++i)
            if (dialog->tc1->isTabVisible(i)) out << dialog->tc1->tabText(i);
        return out;
    }
};

} // namespace

class tst_frmDialogCoD7 : public QObject {
    Q_OBJECT
private slots:
    void sendTableIsTheGoldenOne();
    void retrievalFillsEveryControl_data();
    void retrievalFillsEveryControl();
    void retrievalCases_data();
    void retrievalCases();
    void rankedView_data();
    void rankedView();
    void rankedViewSendsOnlyWhatItShows();
    void opensEmptyWithItsTitle();
    void okAsksInFixedWords();
};

void tst_frmDialogCoD7::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoD7::Table();
    CheckSendTable(
        table, {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"},
        QStringLiteral("cod7"));
    int keys = 0;
    for (const Setting& s : table.settings)
        keys += s.key ? 1 : 0;
    QCOMPARE(keys, 58);
    // Two switches are sent but never read back.
    QCOMPARE(qsizetype(table.retrieval.size()), qsizetype(56));
    for (const Retrieval& r : table.retrieval)
        QVERIFY(QByteArray(r.control) != "ckListCustomGametypes" &&
                QByteArray(r.control) != "ckLoadUserGametype");
    // Each row reads the name written out here, at its step.
    QCOMPARE(std::size(kReadNames), table.retrieval.size());
    for (std::size_t i = 0; i < table.retrieval.size(); ++i) {
        const Retrieval& r = table.retrieval[i];
        QCOMPARE(QByteArray(r.control), QByteArray(kReadNames[i].control));
        QCOMPARE(r.step, kReadNames[i].step);
        QCOMPARE(QByteArray(r.name), QByteArray(kReadNames[i].name));
        QVERIFY(r.source == Source::Listing);
    }
}

void tst_frmDialogCoD7::retrievalFillsEveryControl_data() {
    QTest::addColumn<bool>("longFirst");
    // In real time, the retrieval's pacing; else stepped, its times read on
    // the stepped clock.
    QTest::addColumn<bool>("paced");
    QTest::newRow("shorter names first") << false << true;
    QTest::newRow("longer names first") << true << false;
}

void tst_frmDialogCoD7::retrievalFillsEveryControl() {
    QFETCH(bool, longFirst);
    QFETCH(bool, paced);
    Fixture t;
    t.answerEveryListing(longFirst);
    t.open();
    t.dialog->ControlAs<QCheckBox>("ckListCustomGametypes")->click();
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    if (!paced) t.f.stepWaits();
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 7);
    if (paced)
        QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 10000));
    else
        QVERIFY(t.stepRetrieval());
    const qint64 ended = t.f.server.now() - started;
    QVERIFY2(ended >= 3000 && ended < 6000, qPrintable(QString::number(ended)));
    QCOMPARE(t.f.server.commands(),
             (QList<QByteArray>{"dvarlist scr", "dvarlist sv_", "dvarlist voice", "dvarlist g_"}));
    const QList<qint64> r = t.f.server.arrivals();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i] - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 2000, qPrintable(QString::number(at)));
    }
    int i = 0;
    for (const ReadRow& row : kReadNames) {
        QVERIFY2(t.shown(row.control) == expected(i++, row.control), row.control);
    }
    QCOMPARE(t.shown("ckListCustomGametypes"), QString("1"));
    QCOMPARE(t.shown("ckLoadUserGametype"), QString("0"));
    QCOMPARE(t.dialog->lblDialogState->text(), QString());
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    // The admin's own change stays queued, nothing of the retrieval joins it.
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList{"listcustomgametypes"});
}

void tst_frmDialogCoD7::retrievalCases_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("feed");
    QTest::addColumn<QStringList>("expect");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("fftype 4 leaves the group")
        << QStringList{"optFriendlyFire=1"} << QStringList{"1|scr_team_fftype \"4\"\r\n"}
        << QStringList{"optFriendlyFire=1"} << QStringList{"scr_team_fftype"};
    QTest::newRow("radar beside radar direction, each its own")
        << QStringList{}
        << QStringList{"1|scr_hardpoint_allowradardirection \"0\"\r\nscr_hardpoint_allowradar \"1\"\r\n"}
        << QStringList{"ckHardpointsRadar=1", "ckHardpointsRadarDirection=0"} << QStringList{};
    QTest::newRow("sv_voiceQuality before sv_voice")
        << QStringList{} << QStringList{"3|sv_voiceQuality \"4\"\r\nsv_voice \"1\"\r\n"}
        << QStringList{"ckVoiceChatEnable=1", "slrVoiceChatQuality=4"} << QStringList{};
    // "dvarlist sv_" answered after its step: its rows stay and are named.
    QTest::newRow("a late sv_ listing")
        << QStringList{"txtTimeOut=240"} << QStringList{"4|sv_timeout \"300\"\r\n"}
        << QStringList{"txtTimeOut=240"}
        << QStringList{"sv_timeout", "sv_zombietime",   "sv_reconnectlimit",
                       "sv_voice",   "sv_voiceQuality", "sv_disableClientConsole"};
}

void tst_frmDialogCoD7::retrievalCases() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, feed);
    QFETCH(QStringList, expect);
    QFETCH(QStringList, named);
    Fixture t;
    t.open();
    for (const QString& b : before)
        t.show(b.section('=', 0, 0), b.section('=', 1));
    t.runSteps(feed);
    for (const QString& e : expect)
        QCOMPARE(e.section('=', 0, 0) + "=" + t.shown(qPrintable(e.section('=', 0, 0))), e);
    for (const QString& n : named)
        QVERIFY2(t.dialog->NotRead().contains(n), qPrintable(n));
    QVERIFY(!t.dialog->NotRead().contains("listcustomgametypes"));
}

void tst_frmDialogCoD7::rankedView_data() {
    QTest::addColumn<RankedState>("status");
    QTest::addColumn<bool>("ranked");
    QTest::newRow("2: ranked") << RankedState::Ranked << true;
    QTest::newRow("3: unranked") << RankedState::Unranked << false;
    QTest::newRow("0: not recognised") << RankedState::Unknown << false;
}

void tst_frmDialogCoD7::rankedView() {
    QFETCH(RankedState, status);
    QFETCH(bool, ranked);
    Fixture t(true, status);
    t.open();
    QCOMPARE(t.dialog->RankedMode(), ranked);
    if (!ranked) {
        QCOMPARE(t.visibleTabs(),
                 QStringList({"General", "Specials", "Killstreaks", "Voice Chat", "Client"}));
        QVERIFY(!t.c("txtReconnectLimit")->isHidden());
        return;
    }
    QCOMPARE(t.visibleTabs(), QStringList({"Voice Chat", "Client"}));
    QCOMPARE(t.dialog->tc1->currentIndex(), 3);
    QStringList visible;
    for (const Setting& s : frmDialogCoD7::Table().settings) {
        if (!s.key) continue;
        // Shown: not hidden itself, on a page whose tab is offered.
        if (!t.c(s.control)->isHidden() &&
            t.dialog->tc1->isTabVisible(t.dialog->tc1->indexOf(t.dialog->Page(s.page))))
            visible << s.control;
    }
    QCOMPARE(visible, QStringList({"slrVoiceChatQuality", "ckVoiceChatEnable", "ckVoiceDeadChat",
                                   "ckVoiceGlobal", "txtTimeOut", "txtZombieTime", "ckInactivity"}));
    for (const char* hidden : {"lblVoiceChatQuality", "lblVoiceChatTalkingDuration", "lblReconnectLimit"})
        QVERIFY2(t.dialog->findChild<QWidget*>(hidden)->isHidden(), hidden);
    for (const char* shown : {"lblTimedOut", "lblTimeOut", "lblZombieTime", "lineVoiceChat", "cmdOK",
                              "cmdApply", "cmdGetServerInfo", "lblWindowTitle"})
        QVERIFY2(!t.dialog->findChild<QWidget*>(shown)->isHidden(), shown);
}

void tst_frmDialogCoD7::rankedViewSendsOnlyWhatItShows() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t(true, RankedState::Ranked);
    t.f.setPreference("Messages", "IngameMess", "1");
    t.open();
    // A retrieval fills the hidden controls too.
    t.runSteps({"1|scr_hardcore \"1\"\r\n", "7|g_inactivity \"0\"\r\n"});
    QCOMPARE(t.shown("ckHardcore"), QString("1"));
    QVERIFY(t.f.server.waitForDatagrams(4));
    // A preset fills the hidden ones without queueing them.
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->mnuSave_Click();
    t.show("ckHardcore", "0");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("ckHardcore"), QString("1"));
    QVERIFY(!t.dialog->lstCommandExecuter.Keys().contains("scr_hardcore"));
    t.f.server.clearReceived();
    t.dialog->ControlAs<QCheckBox>("ckInactivity")->click();
    // The dialog's one Apply in real time, against the fake server.
    QVERIFY(t.applyAndWait());
    QVERIFY(t.f.server.waitForDatagrams(1, 3000));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>{"g_inactivity 1"});
}

void tst_frmDialogCoD7::opensEmptyWithItsTitle() {
    Fixture t(false);
    t.f.home.write("Lang/Deutsch.ini", "[frmDialogCoD7]\r\nlblWindowTitle=Einstellungen\r\ntc14=Spieler\r\n");
    t.f.setPreference("Settings", "Lang", "Deutsch");
    t.f.home.write("Profiles/Test/Preferences.ini", "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
    t.open();
    QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
    QCOMPARE(t.dialog->tc1->tabText(4), QString("Spieler"));
    QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty: BO"));
    for (QLineEdit* e : t.dialog->findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    for (QRadioButton* o : t.dialog->findChildren<QRadioButton*>())
        QVERIFY(!o->isChecked());
    QVERIFY(!t.dialog->Retrieving());
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogCoD7::okAsksInFixedWords() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::No);
    Fixture t;
    t.f.home.write("Lang/Deutsch.ini", "[General]\r\nChangesNotApplied=Nicht gesendet\r\n");
    t.f.setPreference("Settings", "Lang", "Deutsch");
    t.open();
    QTest::keyClicks(t.dialog->ControlAs<QLineEdit>("txtDogsTime"), "9");
    QTest::mouseClick(t.dialog->cmdOK, Qt::LeftButton);
    QCOMPARE(prompts.last().text,
             QString("Some changes aren't send to the server yet.\r\nDo you want to apply them now?"));
    QVERIFY(!t.dialog->isVisible());
}

QTEST_MAIN(tst_frmDialogCoD7)
#include "tst_frmDialogCoD7.moc"
