// The Call of Duty 4 settings dialog: its send table written out by hand,
// its retrieval against the fake server, its frame and how it is reached.
// The pace is proved in real time by one retrieval and the Apply of an
// announced and of a plain row; the other runs are stepped, and where they
// check a spacing they read it on the stepped clock.
#include "DialogFixture.h"
#include "GoldenSettings.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "dialogs/settings/frmDialogCoD4.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;
using GoldenSettings::Sent;

namespace {

// Every key with every state or option, as the server must receive it.
const Sent kGolden[] = {
    {"optFriendlyFire", "scr_team_fftype", nullptr, 0, "scr_team_fftype 0", "Friendlyfire set to OFF"},
    {"optFriendlyFire", "scr_team_fftype", nullptr, 1, "scr_team_fftype 1", "Friendlyfire set to ON"},
    {"optFriendlyFire", "scr_team_fftype", nullptr, 2, "scr_team_fftype 2", "Friendlyfire set to REFLECT"},
    {"optFriendlyFire", "scr_team_fftype", nullptr, 3, "scr_team_fftype 3", "Friendlyfire set to SHARED"},
    {"optSpectateType", "scr_game_spectatetype", nullptr, 0, "scr_game_spectatetype 0",
     "Spectate Type set to DISABLED"},
    {"optSpectateType", "scr_game_spectatetype", nullptr, 1, "scr_game_spectatetype 1",
     "Spectate Type set to TEAM/PLAYERS ONLY"},
    {"optSpectateType", "scr_game_spectatetype", nullptr, 2, "scr_game_spectatetype 2",
     "Spectate Type set to FREE"},
    {"ckKillcam", "scr_game_allowkillcam", nullptr, 1, "scr_game_allowkillcam 1", "Killcam set to ON"},
    {"ckKillcam", "scr_game_allowkillcam", nullptr, 0, "scr_game_allowkillcam 0", "Killcam set to OFF"},
    {"ckTeamBalance", "scr_teambalance", nullptr, 1, "scr_teambalance 1", "Auto-TeamBalance set to ON"},
    {"ckTeamBalance", "scr_teambalance", nullptr, 0, "scr_teambalance 0", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "scr_drawfriend", nullptr, 1, "scr_drawfriend 1", "Draw Friend (Team Icons) set to ON"},
    {"ckDrawFriend", "scr_drawfriend", nullptr, 0, "scr_drawfriend 0", "Draw Friend (Team Icons) set to OFF"},
    {"ckRedIcon", "g_redCrosshairs", nullptr, 1, "g_redCrosshairs 1", "Red crosshair over enemy set to ON"},
    {"ckRedIcon", "g_redCrosshairs", nullptr, 0, "g_redCrosshairs 0", "Red crosshair over enemy set to OFF"},
    {"ckCompassShowEnemies", "g_compassShowEnemies", nullptr, 1, "g_compassShowEnemies 1",
     "Show Enemies on Compass ENABLED"},
    {"ckCompassShowEnemies", "g_compassShowEnemies", nullptr, 0, "g_compassShowEnemies 0",
     "Show Enemies on Compass DISABLED"},
    {"ckHitIcon", "scr_enable_hiticon", nullptr, 1, "scr_enable_hiticon 1", "Hit Icon ENABLED"},
    {"ckHitIcon", "scr_enable_hiticon", nullptr, 0, "scr_enable_hiticon 0", "Hit Icon DISABLED"},
    {"ckNightVision", "scr_enable_nightvision", nullptr, 1, "scr_enable_nightvision 1",
     "Nightvision ENABLED"},
    {"ckNightVision", "scr_enable_nightvision", nullptr, 0, "scr_enable_nightvision 0",
     "Nightvision DISABLED"},
    {"ckForceRespawn", "scr_player_forcerespawn", nullptr, 1, "scr_player_forcerespawn 1",
     "Force Respawn set to ON"},
    {"ckForceRespawn", "scr_player_forcerespawn", nullptr, 0, "scr_player_forcerespawn 0",
     "Force Respawn set to OFF"},
    {"ckShowObituaries", "ui_hud_obituaries", nullptr, 1, "ui_hud_obituaries 1", "Show Obituaries set to ON"},
    {"ckShowObituaries", "ui_hud_obituaries", nullptr, 0, "ui_hud_obituaries 0",
     "Show Obituaries set to OFF"},
    {"ckShowObjectIcons", "ui_hud_showobjicons", nullptr, 1, "ui_hud_showobjicons 1",
     "Show Object Icons set to ON"},
    {"ckShowObjectIcons", "ui_hud_showobjicons", nullptr, 0, "ui_hud_showobjicons 0",
     "Show Object Icons set to OFF"},
    {"ckHardcore", "scr_hardcore", nullptr, 1, "scr_hardcore 1", "Hardcore set to ON"},
    {"ckHardcore", "scr_hardcore", nullptr, 0, "scr_hardcore 0", "Hardcore set to OFF"},
    {"ckOldschool", "scr_oldschool", nullptr, 1, "scr_oldschool 1", "Oldschool set to ON"},
    {"ckOldschool", "scr_oldschool", nullptr, 0, "scr_oldschool 0", "Oldschool set to OFF"},
    {"ckKickTeamKillers", "scr_team_kickteamkillers", nullptr, 1, "scr_team_kickteamkillers 1",
     "Kick Teamkillers set to ON"},
    {"ckKickTeamKillers", "scr_team_kickteamkillers", nullptr, 0, "scr_team_kickteamkillers 0",
     "Kick Teamkillers set to OFF"},
    {"ckTeamKillPointLoss", "scr_team_teamkillpointloss", nullptr, 1, "scr_team_teamkillpointloss 1",
     "Teamkill Point Loss ON"},
    {"ckTeamKillPointLoss", "scr_team_teamkillpointloss", nullptr, 0, "scr_team_teamkillpointloss 0",
     "Teamkill Point Loss OFF"},
    {"ckSuicideSpawnDelay", "scr_player_suicidespawndelay", nullptr, 1, "scr_player_suicidespawndelay 1",
     "Suicide Spawn Delay set to ON"},
    {"ckSuicideSpawnDelay", "scr_player_suicidespawndelay", nullptr, 0, "scr_player_suicidespawndelay 0",
     "Suicide Spawn Delay set to OFF"},
    {"ckSuicidePointLoss", "scr_game_suicidepointloss", nullptr, 1, "scr_game_suicidepointloss 1",
     "Suicide Point Loss set to ON"},
    {"ckSuicidePointLoss", "scr_game_suicidepointloss", nullptr, 0, "scr_game_suicidepointloss 0",
     "Suicide Point Loss set to OFF"},
    {"ckDeathPointLoss", "scr_game_deathpointloss", nullptr, 1, "scr_game_deathpointloss 1",
     "Death Point Loss set to ON"},
    {"ckDeathPointLoss", "scr_game_deathpointloss", nullptr, 0, "scr_game_deathpointloss 0",
     "Death Point Loss set to OFF"},
    {"ckOnlyHeadshots", "scr_game_onlyheadshots", nullptr, 1, "scr_game_onlyheadshots 1", nullptr},
    {"ckOnlyHeadshots", "scr_game_onlyheadshots", nullptr, 0, "scr_game_onlyheadshots 0", nullptr},
    {"ckForceUAV", "scr_game_forceuav", nullptr, 1, "scr_game_forceuav 1", "Force UAV set to ON"},
    {"ckForceUAV", "scr_game_forceuav", nullptr, 0, "scr_game_forceuav 0", "Force UAV set to OFF"},
    {"ckHardpointsEnable", "scr_game_hardpoints", nullptr, 1, "scr_game_hardpoints 1", "Hardpoints ENABLED"},
    {"ckHardpointsEnable", "scr_game_hardpoints", nullptr, 0, "scr_game_hardpoints 0", "Hardpoints DISABLED"},
    {"ckHardpointsArtillery", "scr_hardpoint_allowartillery", nullptr, 1, "scr_hardpoint_allowartillery 1",
     "Hardpoints Allow Artillery set to ON"},
    {"ckHardpointsArtillery", "scr_hardpoint_allowartillery", nullptr, 0, "scr_hardpoint_allowartillery 0",
     "Hardpoints Allow Artillery set to OFF"},
    {"ckHardpointsAUV", "scr_hardpoint_allowuav", nullptr, 1, "scr_hardpoint_allowuav 1",
     "Hardpoints Allow AUV set to ON"},
    {"ckHardpointsAUV", "scr_hardpoint_allowuav", nullptr, 0, "scr_hardpoint_allowuav 0",
     "Hardpoints Allow AUV set to OFF"},
    {"ckHardpointsHelicopter", "scr_hardpoint_allowhelicopter", nullptr, 1, "scr_hardpoint_allowhelicopter 1",
     "Hardpoints Allow Helicopter set to ON"},
    {"ckHardpointsHelicopter", "scr_hardpoint_allowhelicopter", nullptr, 0, "scr_hardpoint_allowhelicopter 0",
     "Hardpoints Allow Helicopter set to OFF"},
    {"ckVoiceChatEnable", "sv_voice", nullptr, 1, "sv_voice 1", "Voice Chat ENABLED"},
    {"ckVoiceChatEnable", "sv_voice", nullptr, 0, "sv_voice 0", "Voice Chat DISABLE"},
    {"ckVoiceDeadChat", "voice_deadChat", nullptr, 1, "voice_deadChat 1", "Voice Deadchat ENABLED"},
    {"ckVoiceDeadChat", "voice_deadChat", nullptr, 0, "voice_deadChat 0", "Voice Deadchat DISABLED"},
    {"ckVoiceGlobal", "voice_global", nullptr, 1, "voice_global 1", "Voice Global ENABLED"},
    {"ckVoiceGlobal", "voice_global", nullptr, 0, "voice_global 0", "Voice Global DISABLED"},
    {"ckVoiceLocalEcho", "voice_localEcho", nullptr, 1, "voice_localEcho 1", "Voice Local Echo set to ON"},
    {"ckVoiceLocalEcho", "voice_localEcho", nullptr, 0, "voice_localEcho 0", "Voice Local Echo set to OFF"},
    {"ckVoiceMicMute", "winvoice_mic_mute", nullptr, 1, "winvoice_mic_mute 1", "WinVoice Mic Mute set to ON"},
    {"ckVoiceMicMute", "winvoice_mic_mute", nullptr, 0, "winvoice_mic_mute 0",
     "WinVoice Mic Mute set to OFF"},
    {"ckInactivity", "g_inactivity", nullptr, 1, "g_inactivity 1", "Inactivity Timeout set to ON"},
    {"ckInactivity", "g_inactivity", nullptr, 0, "g_inactivity 0", "Inactivity Timeout set to OFF"},
    {"ckSpectatorIncativity", "g_inactivityspectator", nullptr, 1, "g_inactivityspectator 1",
     "Inactivity Spectator Timeout set to ON"},
    {"ckSpectatorIncativity", "g_inactivityspectator", nullptr, 0, "g_inactivityspectator 0",
     "Inactivity Spectator Timeout set to OFF"},
    {"ckDisableClientConsole", "sv_disableClientConsole", nullptr, 1, "sv_disableClientConsole 1",
     "Disable Client Console set to ON"},
    {"ckDisableClientConsole", "sv_disableClientConsole", nullptr, 0, "sv_disableClientConsole 0",
     "Disable Client Console set to OFF"},
    {"ckNoScriptSpam", "g_no_script_spam", nullptr, 1, "g_no_script_spam 1", "No Script Spam set to ON"},
    {"ckNoScriptSpam", "g_no_script_spam", nullptr, 0, "g_no_script_spam 0", "No Script Spam set to OFF"},
    {"ckM16", "weap_allow_m16", nullptr, 1, "weap_allow_m16 1", nullptr},
    {"ckM16", "weap_allow_m16", nullptr, 0, "weap_allow_m16 0", nullptr},
    {"ckAK47", "weap_allow_ak47", nullptr, 1, "weap_allow_ak47 1", nullptr},
    {"ckAK47", "weap_allow_ak47", nullptr, 0, "weap_allow_ak47 0", nullptr},
    {"ckM4", "weap_allow_m4", nullptr, 1, "weap_allow_m4 1", nullptr},
    {"ckM4", "weap_allow_m4", nullptr, 0, "weap_allow_m4 0", nullptr},
    {"ckG3", "weap_allow_g3", nullptr, 1, "weap_allow_g3 1", nullptr},
    {"ckG3", "weap_allow_g3", nullptr, 0, "weap_allow_g3 0", nullptr},
    {"ckG36C", "weap_allow_g36c", nullptr, 1, "weap_allow_g36c 1", nullptr},
    {"ckG36C", "weap_allow_g36c", nullptr, 0, "weap_allow_g36c 0", nullptr},
    {"ckM14", "weap_allow_m14", nullptr, 1, "weap_allow_m14 1", nullptr},
    {"ckM14", "weap_allow_m14", nullptr, 0, "weap_allow_m14 0", nullptr},
    {"ckMP44", "weap_allow_mp44", nullptr, 1, "weap_allow_mp44 1", nullptr},
    {"ckMP44", "weap_allow_mp44", nullptr, 0, "weap_allow_mp44 0", nullptr},
    {"ckMP5", "weap_allow_mp5", nullptr, 1, "weap_allow_mp5 1", nullptr},
    {"ckMP5", "weap_allow_mp5", nullptr, 0, "weap_allow_mp5 0", nullptr},
    {"ckSkorpion", "weap_allow_skorpion", nullptr, 1, "weap_allow_skorpion 1", nullptr},
    {"ckSkorpion", "weap_allow_skorpion", nullptr, 0, "weap_allow_skorpion 0", nullptr},
    {"ckUzi", "weap_allow_uzi", nullptr, 1, "weap_allow_uzi 1", nullptr},
    {"ckUzi", "weap_allow_uzi", nullptr, 0, "weap_allow_uzi 0", nullptr},
    {"ckAK74U", "weap_allow_ak74u", nullptr, 1, "weap_allow_ak74u 1", nullptr},
    {"ckAK74U", "weap_allow_ak74u", nullptr, 0, "weap_allow_ak74u 0", nullptr},
    {"ckP90", "weap_allow_p90", nullptr, 1, "weap_allow_p90 1", nullptr},
    {"ckP90", "weap_allow_p90", nullptr, 0, "weap_allow_p90 0", nullptr},
    {"ckM1014", "weap_allow_m1014", nullptr, 1, "weap_allow_m1014 1", nullptr},
    {"ckM1014", "weap_allow_m1014", nullptr, 0, "weap_allow_m1014 0", nullptr},
    {"ckWinchester1200", "weap_allow_winchester1200", nullptr, 1, "weap_allow_winchester1200 1", nullptr},
    {"ckWinchester1200", "weap_allow_winchester1200", nullptr, 0, "weap_allow_winchester1200 0", nullptr},
    {"ckSAW", "weap_allow_saw", nullptr, 1, "weap_allow_saw 1", nullptr},
    {"ckSAW", "weap_allow_saw", nullptr, 0, "weap_allow_saw 0", nullptr},
    {"ckRPD", "weap_allow_rpd", nullptr, 1, "weap_allow_rpd 1", nullptr},
    {"ckRPD", "weap_allow_rpd", nullptr, 0, "weap_allow_rpd 0", nullptr},
    {"ckM60E4", "weap_allow_m60e4", nullptr, 1, "weap_allow_m60e4 1", nullptr},
    {"ckM60E4", "weap_allow_m60e4", nullptr, 0, "weap_allow_m60e4 0", nullptr},
    {"ckDragunov", "weap_allow_dragunov", nullptr, 1, "weap_allow_dragunov 1", nullptr},
    {"ckDragunov", "weap_allow_dragunov", nullptr, 0, "weap_allow_dragunov 0", nullptr},
    {"ckM40A3", "weap_allow_m40a3", nullptr, 1, "weap_allow_m40a3 1", nullptr},
    {"ckM40A3", "weap_allow_m40a3", nullptr, 0, "weap_allow_m40a3 0", nullptr},
    {"ckBarrett", "weap_allow_barrett", nullptr, 1, "weap_allow_barrett 1", nullptr},
    {"ckBarrett", "weap_allow_barrett", nullptr, 0, "weap_allow_barrett 0", nullptr},
    {"ckRemington700", "weap_allow_remington700", nullptr, 1, "weap_allow_remington700 1", nullptr},
    {"ckRemington700", "weap_allow_remington700", nullptr, 0, "weap_allow_remington700 0", nullptr},
    {"ckM21", "weap_allow_m21", nullptr, 1, "weap_allow_m21 1", nullptr},
    {"ckM21", "weap_allow_m21", nullptr, 0, "weap_allow_m21 0", nullptr},
    {"ckBeretta", "weap_allow_beretta", nullptr, 1, "weap_allow_beretta 1", nullptr},
    {"ckBeretta", "weap_allow_beretta", nullptr, 0, "weap_allow_beretta 0", nullptr},
    {"ckColt45", "weap_allow_colt45", nullptr, 1, "weap_allow_colt45 1", nullptr},
    {"ckColt45", "weap_allow_colt45", nullptr, 0, "weap_allow_colt45 0", nullptr},
    {"ckUSP", "weap_allow_usp", nullptr, 1, "weap_allow_usp 1", nullptr},
    {"ckUSP", "weap_allow_usp", nullptr, 0, "weap_allow_usp 0", nullptr},
    {"ckDesertEagle", "weap_allow_deserteagle", nullptr, 1, "weap_allow_deserteagle 1", nullptr},
    {"ckDesertEagle", "weap_allow_deserteagle", nullptr, 0, "weap_allow_deserteagle 0", nullptr},
    {"ckDesertEagleGold", "weap_allow_deserteaglegold", nullptr, 1, "weap_allow_deserteaglegold 1", nullptr},
    {"ckDesertEagleGold", "weap_allow_deserteaglegold", nullptr, 0, "weap_allow_deserteaglegold 0", nullptr},
    {"ckFragGrenade", "weap_allow_frag_grenade", nullptr, 1, "weap_allow_frag_grenade 1", nullptr},
    {"ckFragGrenade", "weap_allow_frag_grenade", nullptr, 0, "weap_allow_frag_grenade 0", nullptr},
    {"ckConcussionGrenade", "weap_allow_concussion_grenade", nullptr, 1, "weap_allow_concussion_grenade 1",
     nullptr},
    {"ckConcussionGrenade", "weap_allow_concussion_grenade", nullptr, 0, "weap_allow_concussion_grenade 0",
     nullptr},
    {"ckFlashGrenade", "weap_allow_flash_grenade", nullptr, 1, "weap_allow_flash_grenade 1", nullptr},
    {"ckFlashGrenade", "weap_allow_flash_grenade", nullptr, 0, "weap_allow_flash_grenade 0", nullptr},
    {"ckSmokeGrenade", "weap_allow_smoke_grenade", nullptr, 1, "weap_allow_smoke_grenade 1", nullptr},
    {"ckSmokeGrenade", "weap_allow_smoke_grenade", nullptr, 0, "weap_allow_smoke_grenade 0", nullptr},
    {"txtTeamKillPunishCount", "scr_teamKillPunishCount", "5", 0, "scr_teamKillPunishCount \"5\"", nullptr},
    {"txtTeamKillersSpawnDelay", "scr_team_teamkillspawndelay", "20", 0, "scr_team_teamkillspawndelay \"20\"",
     nullptr},
    {"txtMaxHealth", "scr_player_maxhealth", "a \"b\"; c", 0, "scr_player_maxhealth \"a \"b\"; c\"", nullptr},
    {"txtHealthRegentTime", "scr_player_healthregentime", "5", 0, "scr_player_healthregentime  \"5\"",
     nullptr},
    {"txtSprintTime", "scr_player_sprinttime", "4", 0, "scr_player_sprinttime  \"4\"", nullptr},
    {"txtVoiceChatTalkingDuration", "g_voiceChatTalkingDuration", "500", 0,
     "g_voiceChatTalkingDuration \"500\"", nullptr},
    {"txtTimeOut", "sv_timeout", "", 0, "sv_timeout \"\"", nullptr},
    {"txtZombieTime", "sv_zombietime", "2", 0, "sv_zombietime \"2\"", nullptr},
    {"txtReconnectLimit", "sv_reconnectlimit", " 3 ", 0, "sv_reconnectlimit \" 3 \"", nullptr},
    {"slrVoiceChatQuality", "sv_voicequality", nullptr, 5, "sv_voicequality 5", nullptr},
    {"slrVoiceChatQuality", "sv_voicequality", nullptr, 0, "sv_voicequality 0", nullptr},
};

// Values that send nothing: no option chosen, a check box's third state.
const struct {
    const char* key;
    int number;
} kSilent[] = {
    {"scr_team_fftype", -1},
    {"scr_game_spectatetype", -1},
    {"scr_game_allowkillcam", 2},
    {"weap_allow_m16", 2},
};

// ---- The fake server's listings ---------------------------------------------------

QByteArray scrListing() {
    return "S     A scr_team_fftype \"2\"\n"
           "        scr_game_allowkillcam \"1\"\n"
           "        scr_game_spectatetype \"1\"\n"
           "        scr_teambalance \"1\"\n"
           "        scr_drawfriend \"0\"\n"
           "S       scr_player_forcerespawn \"1\"\n"
           "        scr_enable_nightvision \"0\"\n"
           "        scr_enable_hiticon \"1\"\n"
           "S R     scr_hardcore \"0\"\n"
           "        scr_oldschool \"1\"\n"
           // Listed as the admin first set it ("set scr_teamkillpunishcount 5"):
           // the server ignores the case of the name.
           "        scr_teamkillpunishcount \"5\"\n"
           "        scr_team_kickteamkillers \"1\"\n"
           "        scr_team_teamkillspawndelay \"15\"\n"
           "        scr_team_teamkillpointloss \"0\"\n"
           "        scr_player_suicidespawndelay \"1\"\n"
           "        scr_game_suicidepointloss \"0\"\n"
           "        scr_game_deathpointloss \"1\"\n"
           "        scr_game_onlyheadshots \"0\"\n"
           "        scr_game_forceuav \"1\"\n"
           "        scr_player_maxhealth \"30\"\n"
           "        scr_player_healthregentime \"8\"\n"
           "        scr_player_sprinttime \"4 and a half\"\n"
           "        scr_game_hardpoints \"1\"\n"
           "        scr_hardpoint_allowartillery \"0\"\n"
           "        scr_hardpoint_allowuav \"1\"\n"
           "        scr_hardpoint_allowhelicopter \"1\"\n"
           "        scr_hardpoint_allowhelicopter_gunner \"0\"\n"
           "\n27 total dvars\n";
}

// Each listing that holds a name beside a longer one, in either order.
QByteArray pairs(const QList<QByteArray>& shortFirst, bool longFirst) {
    QByteArray out;
    for (int i = 0; i + 1 < shortFirst.size(); i += 2)
        out += longFirst ? shortFirst[i + 1] + shortFirst[i] : shortFirst[i] + shortFirst[i + 1];
    return out;
}

QByteArray weapListing(bool longFirst) {
    return "        weap_allow_m16 \"1\"\n"
           "        weap_allow_ak47 \"0\"\n" +
           pairs({"        weap_allow_m4 \"1\"\n", "        weap_allow_m40a3 \"0\"\n",
                  "        weap_allow_g3 \"0\"\n", "        weap_allow_g36c \"1\"\n",
                  "        weap_allow_deserteagle \"1\"\n", "        weap_allow_deserteaglegold \"0\"\n"},
                 longFirst) +
           "        weap_allow_m14 \"1\"\n"
           "        weap_allow_mp44 \"0\"\n"
           "        weap_allow_mp5 \"1\"\n"
           "        weap_allow_skorpion \"0\"\n"
           "        weap_allow_uzi \"1\"\n"
           "        weap_allow_ak74u \"0\"\n"
           "        weap_allow_p90 \"1\"\n"
           "        weap_allow_m1014 \"0\"\n"
           "        weap_allow_winchester1200 \"1\"\n"
           "        weap_allow_saw \"0\"\n"
           "        weap_allow_rpd \"1\"\n"
           "        weap_allow_m60e4 \"0\"\n"
           "        weap_allow_dragunov \"1\"\n"
           "        weap_allow_barrett \"0\"\n"
           "        weap_allow_remington700 \"1\"\n"
           "        weap_allow_m21 \"0\"\n"
           "        weap_allow_beretta \"1\"\n"
           "        weap_allow_colt45 \"0\"\n"
           "        weap_allow_usp \"1\"\n"
           "        weap_allow_frag_grenade \"0\"\n"
           "        weap_allow_concussion_grenade \"1\"\n"
           "        weap_allow_flash_grenade \"0\"\n"
           "        weap_allow_smoke_grenade \"1\"\n";
}

QByteArray svListing(bool longFirst) {
    return pairs({"S       sv_voice \"1\"\n", "S       sv_voiceQuality \"5\"\n"}, longFirst) +
           "        sv_timeout \"300\"\n"
           "        sv_zombietime \"3\"\n"
           "        sv_disableClientConsole \"1\"\n"
           "        sv_reconnectlimit \"4\"\n";
}

QByteArray gListing(bool longFirst) {
    return "        g_redCrosshairs \"1\"\n"
           "        g_compassShowEnemies \"0\"\n"
           "        g_voiceChatTalkingDuration \"750\"\n" +
           pairs({"        g_inactivity \"1\"\n", "        g_inactivityspectator \"0\"\n"}, longFirst) +
           "        g_no_script_spam \"1\"\n";
}

// What the 75 controls show after a retrieval from that server: a text,
// "0"/"1" for a check box, the option's index or the slider's position.
const struct {
    const char* control;
    const char* value;
} kRetrieved[] = {
    {"optFriendlyFire", "2"},
    {"ckKillcam", "1"},
    {"optSpectateType", "1"},
    {"ckTeamBalance", "1"},
    {"ckDrawFriend", "0"},
    {"ckForceRespawn", "1"},
    {"ckNightVision", "0"},
    {"ckHitIcon", "1"},
    {"ckHardcore", "0"},
    {"ckOldschool", "1"},
    {"txtTeamKillPunishCount", "5"}, // listed in other capitals
    {"ckKickTeamKillers", "1"},
    {"txtTeamKillersSpawnDelay", "15"},
    {"ckTeamKillPointLoss", "0"},
    {"ckSuicideSpawnDelay", "1"},
    {"ckSuicidePointLoss", "0"},
    {"ckDeathPointLoss", "1"},
    {"ckOnlyHeadshots", "0"},
    {"ckForceUAV", "1"},
    {"txtMaxHealth", "30"},
    {"txtHealthRegentTime", "8"},
    {"txtSprintTime", "4 and a half"},
    {"ckHardpointsEnable", "1"},
    {"ckHardpointsArtillery", "0"},
    {"ckHardpointsAUV", "1"},
    {"ckHardpointsHelicopter", "1"},
    {"ckShowObituaries", "1"},
    {"ckShowObjectIcons", "0"},
    {"ckM16", "1"},
    {"ckAK47", "0"},
    {"ckM4", "1"},
    {"ckG3", "0"},
    {"ckG36C", "1"},
    {"ckM14", "1"},
    {"ckMP44", "0"},
    {"ckMP5", "1"},
    {"ckSkorpion", "0"},
    {"ckUzi", "1"},
    {"ckAK74U", "0"},
    {"ckP90", "1"},
    {"ckM1014", "0"},
    {"ckWinchester1200", "1"},
    {"ckSAW", "0"},
    {"ckRPD", "1"},
    {"ckM60E4", "0"},
    {"ckDragunov", "1"},
    {"ckM40A3", "0"},
    {"ckBarrett", "0"},
    {"ckRemington700", "1"},
    {"ckM21", "0"},
    {"ckBeretta", "1"},
    {"ckColt45", "0"},
    {"ckUSP", "1"},
    {"ckDesertEagle", "1"},
    {"ckDesertEagleGold", "0"},
    {"ckFragGrenade", "0"},
    {"ckConcussionGrenade", "1"},
    {"ckFlashGrenade", "0"},
    {"ckSmokeGrenade", "1"},
    {"ckVoiceChatEnable", "1"},
    {"slrVoiceChatQuality", "5"},
    {"txtTimeOut", "300"},
    {"txtZombieTime", "3"},
    {"ckDisableClientConsole", "1"},
    {"txtReconnectLimit", "4"},
    {"ckVoiceDeadChat", "1"},
    {"ckVoiceGlobal", "0"},
    {"ckVoiceLocalEcho", "1"},
    {"ckRedIcon", "1"},
    {"ckCompassShowEnemies", "0"},
    {"txtVoiceChatTalkingDuration", "750"},
    {"ckInactivity", "1"},
    {"ckSpectatorIncativity", "0"},
    {"ckNoScriptSpam", "1"},
    {"ckVoiceMicMute", "1"},
};

const struct {
    const char* control;
    const char* text;
} kStartTexts[] = {
    {"txtMaxHealth", "100"},         {"txtHealthRegentTime", "5"},
    {"txtSprintTime", "4"},          {"txtTeamKillersSpawnDelay", "20"},
    {"txtTeamKillPunishCount", "3"}, {"txtVoiceChatTalkingDuration", "500"},
    {"txtTimeOut", "240"},           {"txtZombieTime", "2"},
    {"txtReconnectLimit", "3"},
};

// A CoD4 settings dialog over a window of the game, connected unless told not.
struct Fixture : DialogFixture<frmDialogCoD4> {
    explicit Fixture(const QString& game = QStringLiteral("cod4"), bool connect = true)
        : DialogFixture(connect, game) {}
    void answerEveryListing(bool longFirst) {
        // The first listing comes in two datagrams.
        const QByteArray scr = scrListing();
        f.server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(300), 50}, {scr.mid(300), 120}});
        f.server.on("dvarlist ui_", "        ui_hud_obituaries \"1\"\n        ui_hud_showobjicons \"0\"\n");
        f.server.on("dvarlist weap", weapListing(longFirst));
        f.server.on("dvarlist sv_", svListing(longFirst));
        f.server.on(
            "dvarlist voice",
            "        voice_deadChat \"1\"\n        voice_global \"0\"\n        voice_localEcho \"1\"\n");
        f.server.on("dvarlist g_", gListing(longFirst));
        f.server.on("winvoice_mic_mute", "\"winvoice_mic_mute\" is:\"1\" default:\"0\"\n");
    }
};

const QList<QByteArray> kRetrievalCommands{"dvarlist scr",     "dvarlist ui_",   "dvarlist weap",
                                           "dvarlist sv_",     "dvarlist voice", "dvarlist g_",
                                           "winvoice_mic_mute"};

} // namespace

class tst_frmDialogCoD4 : public QObject {
    Q_OBJECT
private slots:
    void sendTableIsTheGoldenOne();
    void applySendsAnnouncedRowsLate_data();
    void applySendsAnnouncedRowsLate();
    void retrievalFillsEveryControl_data();
    void retrievalFillsEveryControl();
    void retrievalRefusesValuesTheControlsLack_data();
    void retrievalRefusesValuesTheControlsLack();
    void closedSocketLeavesTheRetrievalRunning();
    void opensWithTheStartTexts();
    void stateLineSaysWhereTheValuesComeFrom();
    void presetKeepsTheChosenOption();
    void ribbonOpensTheGamesDialog_data();
    void ribbonOpensTheGamesDialog();
};

void tst_frmDialogCoD4::sendTableIsTheGoldenOne() {
    const Descriptor& table = frmDialogCoD4::Table();
    QSet<QString> keys;
    QMap<Kind, int> kinds;
    for (const Setting& s : table.settings) {
        if (!s.key) continue;
        keys.insert(QLatin1String(s.key));
        ++kinds[s.kind];
        // What a change by the user queues on, by kind.
        const QueueOn expected = s.kind == Kind::CheckBox     ? QueueOn::Click
                                 : s.kind == Kind::RadioGroup ? QueueOn::OptionClick
                                 : s.kind == Kind::Slider     ? QueueOn::SliderMove
                                                              : QueueOn::KeyStroke;
        QVERIFY2(s.queueOn == expected, s.control);
    }
    QCOMPARE(keys.size(), 75);
    QCOMPARE(kinds.value(Kind::RadioGroup), 2);
    QCOMPARE(kinds.value(Kind::CheckBox), 63);
    QCOMPARE(kinds.value(Kind::Text), 9);
    QCOMPARE(kinds.value(Kind::Slider), 1);

    QSet<QString> covered;
    for (const Sent& g : kGolden) {
        const Setting* row = FindSetting(table, QLatin1String(g.key));
        QVERIFY2(row, g.key);
        QCOMPARE(QLatin1String(row->control), QLatin1String(g.control));
        const ControlValue value{.text = QLatin1String(g.text ? g.text : ""),
                                 .number = g.text ? -1 : g.number};
        const std::optional<Command> c = BuildCommand(*row, value, QStringLiteral("cod4"));
        QVERIFY2(c, g.command);
        QCOMPARE(c->text, QString::fromLatin1(g.command));
        QCOMPARE(c->route == Route::SendFunction, g.announcement != nullptr);
        QCOMPARE(c->announcement, QString::fromLatin1(g.announcement ? g.announcement : ""));
        covered.insert(QLatin1String(g.key));
    }
    QCOMPARE(covered, keys);
    for (const auto& s : kSilent) {
        const Setting* row = FindSetting(table, QLatin1String(s.key));
        QVERIFY(row);
        QVERIFY2(!BuildCommand(*row, ControlValue{.text = {}, .number = s.number}, QStringLiteral("cod4")),
                 s.key);
    }
    // Keys compare exactly.
    QVERIFY(!FindSetting(table, "scr_teamkillpunishcount"));
    QVERIFY(!FindSetting(table, "SV_VOICE"));
}

void tst_frmDialogCoD4::applySendsAnnouncedRowsLate_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("realTime"); // false: the run and its timing on the stepped clock
    QTest::newRow("killcam") << "ckKillcam"
                             << QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Killcam set to ON by ^4Admin\"",
                                                  "scr_game_allowkillcam 1"}
                             << true << true;
    QTest::newRow("weapon") << "ckM16" << QList<QByteArray>{"weap_allow_m16 1"} << false << true;
    // The keyboard moves the slider as well as the mouse does; the weapon
    // row proves the same timing on the real clock.
    QTest::newRow("slider by key") << "slrVoiceChatQuality" << QList<QByteArray>{"sv_voicequality 1"} << false
                                   << false;
}

void tst_frmDialogCoD4::applySendsAnnouncedRowsLate() {
    QFETCH(QString, control);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(bool, announced);
    QFETCH(bool, realTime);
    Fixture t;
    t.open();
    QWidget* w = t.dialog->Control(control);
    if (qobject_cast<QSlider*>(w)) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Right);
    } else {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    QCOMPARE(t.dialog->lstCommandExecuter.Count(), 1);
    if (!realTime) t.f.stepWaits();
    const qint64 clicked = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdApply, Qt::LeftButton);
    if (!realTime) t.stepRun();
    QVERIFY(t.f.server.waitForDatagrams(int(expected.size()), 5000));
    QCOMPARE(t.f.server.commands(), expected);
    const QList<qint64> r = t.f.server.arrivals();
    if (announced)
        QVERIFY(r[1] - r[0] >= 1900);
    else
        QVERIFY(r[0] - clicked < 1500);
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

void tst_frmDialogCoD4::retrievalFillsEveryControl_data() {
    QTest::addColumn<bool>("longFirst");
    QTest::addColumn<bool>("realTime"); // false: the run and its pace on the stepped clock
    QTest::newRow("shorter names first") << false << true;
    QTest::newRow("longer names first") << true << false;
}

void tst_frmDialogCoD4::retrievalFillsEveryControl() {
    QFETCH(bool, longFirst);
    QFETCH(bool, realTime);
    Fixture t;
    // The first row proves the pace on the real clock; the other runs on
    // the stepped one and reads the same pace there.
    if (!realTime) t.f.stepWaits();
    t.answerEveryListing(longFirst);
    t.open();
    t.f.window->txtConsole->setPlainText("before");
    QList<int> progress;
    connect(t.dialog->pbGetServerInfo, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    const qint64 started = t.f.server.now();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    QVERIFY(t.dialog->Retrieving());
    QCOMPARE(t.dialog->pbGetServerInfo->maximum(), 13);
    QVERIFY(t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(!t.dialog->cmdOK->isVisible());
    if (!realTime) t.stepRetrieval();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 15000));

    QCOMPARE(t.f.server.commands(), kRetrievalCommands);
    // One send every two steps, about a second apart, measured from the click.
    const QList<qint64> r = t.f.server.arrivals();
    for (int i = 0; i < r.size(); ++i) {
        const qint64 at = r[i] - started;
        QVERIFY2(at >= i * 900 && at < i * 1000 + 1500, qPrintable(QString::number(at)));
    }
    for (const auto& k : kRetrieved)
        QVERIFY2(t.shown(k.control) == QLatin1String(k.value), k.control);
    QVERIFY2(t.dialog->lblDialogState->text().isEmpty(), qPrintable(t.dialog->lblDialogState->text()));
    QList<int> steps;
    for (int i = 1; i <= 13; ++i)
        steps << i;
    QCOMPARE(progress, steps << 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->cmdOK->isVisible());
    // The console keeps what it showed: the retrieval reads on its own channel.
    QCOMPARE(t.f.window->txtConsole->toPlainText(), QString("before"));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
    QVERIFY(t.dialog->isEnabled());
}

void tst_frmDialogCoD4::retrievalRefusesValuesTheControlsLack_data() {
    QTest::addColumn<QByteArray>("friendlyFire");
    QTest::addColumn<QByteArray>("quality");
    QTest::newRow("out of range") << QByteArray("4") << QByteArray("12");
    QTest::newRow("no numbers") << QByteArray("x") << QByteArray("high");
}

void tst_frmDialogCoD4::retrievalRefusesValuesTheControlsLack() {
    QFETCH(QByteArray, friendlyFire);
    QFETCH(QByteArray, quality);
    Fixture t;
    t.f.server.on("dvarlist scr", "        scr_team_fftype \"" + friendlyFire + "\"\n");
    t.f.server.on("dvarlist sv_", "        sv_voice \"1\"\n        sv_voiceQuality \"" + quality + "\"\n");
    t.open();
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->setValue(3);
    QVERIFY(t.retrieveStepped());
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    QCOMPARE(t.shown("slrVoiceChatQuality"), QString("3"));
    QCOMPARE(t.shown("ckVoiceChatEnable"), QString("1"));
    const QString state = t.dialog->lblDialogState->text();
    QVERIFY2(state.contains("scr_team_fftype") && state.contains("sv_voiceQuality"), qPrintable(state));
    // No answer to the query: the box keeps its state.
    QCOMPARE(t.shown("ckVoiceMicMute"), QString("0"));
}

void tst_frmDialogCoD4::closedSocketLeavesTheRetrievalRunning() {
    Fixture t;
    t.f.stepWaits();
    t.answerEveryListing(false);
    t.open();
    QTest::mouseClick(t.dialog->cmdGetServerInfo, Qt::LeftButton);
    // Its ticks, stepped, until the second command has reached the server
    // and been answered.
    t.f.stepTimer(
        t.dialog->tmrGetServerInfo,
        [&] {
            t.f.settle();
            return t.f.server.commands().size() < 2;
        },
        [&] { t.dialog->tmrGetServerInfo_Timer(); });
    t.dialog->tmrGetServerInfo.stop();
    QVERIFY(QTest::qWaitFor([&] { return t.f.server.commands().size() >= 2; }, 3000));
    t.f.window->DisconnectServer();
    const qsizetype sent = t.f.server.commands().size();
    QVERIFY(t.dialog->isVisible());
    t.stepRetrieval();
    QVERIFY(QTest::qWaitFor([&] { return !t.dialog->Retrieving(); }, 15000));
    QVERIFY(t.dialog->isVisible());
    // Nothing leaves the closed socket; what came before is read.
    QCOMPARE(t.f.server.commands(), kRetrievalCommands.mid(0, sent));
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    QCOMPARE(t.dialog->pbGetServerInfo->value(), 0);
    QVERIFY(!t.dialog->pbGetServerInfo->isVisible());
    QVERIFY(t.dialog->isEnabled());
    QVERIFY(t.dialog->cmdOK->isVisible());
    t.watch();
    QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
}

void tst_frmDialogCoD4::opensWithTheStartTexts() {
    Fixture t("cod4", false);
    QCOMPARE(t.f.window->Tag, Games::kNotConnected);
    for (int opening = 0; opening < 2; ++opening) {
        t.open();
        QCOMPARE(t.dialog->windowTitle(), QString("Call of Duty 4"));
        QCOMPARE(t.dialog->lblWindowTitle->text(), QString("Settings"));
        for (const auto& s : kStartTexts)
            QCOMPARE(t.shown(s.control), QString::fromLatin1(s.text));
        for (QCheckBox* c : t.dialog->findChildren<QCheckBox*>())
            QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        for (QRadioButton* o : t.dialog->findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        QVERIFY(!t.dialog->cmdGetServerInfo->isEnabled());
        // What the first opening showed does not come back.
        for (const auto& k : kRetrieved) {
            QWidget* w = t.c(k.control);
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(k.value);
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(true);
        }
        t.dialog->Options("optSpectateType")[1]->setChecked(true);
        t.dialog->reject();
    }
    // The pages and the weapons' inner pages, in order.
    t.open();
    QStringList pages, weapons;
    for (int i = 0; i < t.dialog->tc1->count(); ++i)
        pages << t.dialog->tc1->tabText(i);
    QTabWidget* inner = t.dialog->Tabs("tcWeapons");
    QVERIFY(inner);
    QVERIFY(t.dialog->Page("TabControlPage4")->isAncestorOf(inner));
    for (int i = 0; i < inner->count(); ++i)
        weapons << inner->tabText(i);
    QCOMPARE(pages,
             QStringList({"General", "Specials", "Hardpoints", "Weapons", "Voice Chat", "Client Settings"}));
    QCOMPARE(weapons, QStringList({"Assault Rifles", "SMG", "Shotguns", "LMG", "Sniper Rifles", "Others"}));
    QVERIFY(t.dialog->Page("TabControlPage11")->isAncestorOf(t.c("ckM40A3")));
    QVERIFY(t.dialog->Page("fgddfg")->isAncestorOf(t.c("slrVoiceChatQuality")));
    QCOMPARE(t.dialog->ControlAs<QSlider>("slrVoiceChatQuality")->maximum(), 9);
    QCOMPARE(t.dialog->findChild<QLabel*>("lblFriendlyFire")->text(), QString("Friendly fire:"));
    QCOMPARE(t.dialog->findChild<QLabel*>("lblSprintTime")->text(), QString("Sprint time:"));
    QCOMPARE(t.dialog->Options("optFriendlyFire").size(), 4);
    // The two groups choose apart.
    t.dialog->Options("optFriendlyFire")[3]->click();
    t.dialog->Options("optSpectateType")[0]->click();
    QVERIFY(t.dialog->Options("optFriendlyFire")[3]->isChecked());
    QCOMPARE(t.dialog->lstCommandExecuter.Keys(), QStringList({"scr_team_fftype", "scr_game_spectatetype"}));
}

void tst_frmDialogCoD4::stateLineSaysWhereTheValuesComeFrom() {
    // Auto-retrieval off: the boxes hold the dialog's own values and the
    // line under the pages says so, whole, until a retrieval reads them all.
    Fixture t;
    t.answerEveryListing(false);
    t.open();
    QLabel* line = t.dialog->lblDialogState;
    QCOMPARE(line->text(), QString("Not read from the server yet: these are the dialog's starting values. "
                                   "Retrieve reads the server's."));
    QVERIFY(line->isVisible());
    QVERIFY2(line->heightForWidth(line->width()) <= line->parentWidget()->height(),
             qPrintable(QString::number(line->parentWidget()->height())));
    QVERIFY(t.dialog->cmdGetServerInfo->isVisible() && t.dialog->cmdGetServerInfo->isEnabled());
    QVERIFY(t.retrieveStepped());
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->isVisible());
}

void tst_frmDialogCoD4::presetKeepsTheChosenOption() {
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Yes);
    Fixture t;
    t.open();
    QDir().mkpath(t.f.home.file("Profiles/Test/FormData"));
    t.dialog->Options("optFriendlyFire")[2]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckM4")->setChecked(true);
    t.dialog->ControlAs<QLineEdit>("txtMaxHealth")->setText("30");
    t.dialog->mnuSave_Click();
    QVERIFY(t.f.home.read("Profiles/Test/FormData/FormData.ini").contains("[frmDialogCoD4]"));

    t.dialog->Options("optFriendlyFire")[0]->setChecked(true);
    t.dialog->ControlAs<QCheckBox>("ckM4")->setChecked(false);
    t.dialog->ControlAs<QLineEdit>("txtMaxHealth")->setText("100");
    t.dialog->mnuLoad_Click();
    QCOMPARE(t.shown("optFriendlyFire"), QString("2"));
    QCOMPARE(t.shown("ckM4"), QString("1"));
    QCOMPARE(t.shown("txtMaxHealth"), QString("30"));
    const QStringList queued = t.dialog->lstCommandExecuter.Keys();
    for (const char* key : {"scr_team_fftype", "weap_allow_m4", "scr_player_maxhealth"})
        QVERIFY2(queued.contains(key), key);
}

void tst_frmDialogCoD4::ribbonOpensTheGamesDialog_data() {
    QTest::addColumn<QString>("game"); // empty: not connected
    QTest::addColumn<bool>("opens");
    QTest::newRow("cod4") << "cod4" << true;
    QTest::newRow("not connected") << "" << false;
}

void tst_frmDialogCoD4::ribbonOpensTheGamesDialog() {
    QFETCH(QString, game);
    QFETCH(bool, opens);
    ServerWindowFixture f(game.isEmpty() ? QStringLiteral("cod4") : game);
    f.main->MDIForm_Load();
    if (!game.isEmpty()) f.connectSockets();
    frmMainSub::SetActive(f.window);
    bool opened = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* d = DialogRegistry::Find("frmDialogCoD4")) {
            opened = qobject_cast<frmDialogCoD4*>(d) && d->isVisible();
            static_cast<QDialog*>(d)->reject();
        }
    });
    timer.start(50);
    QVERIFY(f.main->GetRibbonBar()->trigger(2061));
    QTest::qWait(200);
    QCOMPARE(opened, opens);
}

QTEST_MAIN(tst_frmDialogCoD4)
#include "tst_frmDialogCoD4.moc"
