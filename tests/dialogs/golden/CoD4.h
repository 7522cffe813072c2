/*
 * Supplies the expected commands, listing texts and control values for a settings dialog with 75
 * keys, and passes them to a shared suite through Send(), Fills() and Applies(). kGolden is copied
 * row by row into the send table. The listings are written as text, apart from kRetrieved, which
 * says what they must lead to, so a value changed in one has to be changed in the other. Each
 * retrieval is described twice, with longer names after and before the shorter names they begin
 * with, and must show the same values both times.
 */
#pragma once
// The Call of Duty 4 settings dialog written out by hand: its send table,
// what the server lists and what every control shows after reading it, and
// Apply's paced run.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>

namespace GoldenCoD4 {

using GoldenSettings::Sent;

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
    // Spelt as in kGolden, capitals included, since Send() passes it on as a key.
    const char* key;
    // Below or above what the control can send: an option group starts at 0, so -1 means none
    // chosen, and a check box sends 0 or 1, so 2 is left for its third state.
    int number;
} kSilent[] = {
    {"scr_team_fftype", -1},
    {"scr_game_spectatetype", -1},
    {"scr_game_allowkillcam", 2},
    {"weap_allow_m16", 2},
};

// ---- The fake server's listings ---------------------------------------------------

inline QByteArray scrListing() {
    // Eight flag columns, blank or filled, stand before each name. Of the 27 rows 26 belong to a
    // control; the last one, scr_hardpoint_allowhelicopter_gunner, has none. It begins with the
    // name before it and has the value 0 against 1, so a search that accepts the beginning of a
    // name could show the helicopter box wrongly. The total in the last line is typed by hand and
    // has to follow when a row is added or removed.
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
inline QByteArray pairs(const QList<QByteArray>& shortFirst, bool longFirst) {
    // The list is flat: a shorter name at each even place and its longer partner right after it.
    // The rows bring their own newlines, since nothing is put between them here.
    QByteArray out;
    // Steps by two and swaps within a pair, never the pairs themselves: a, b, c, d becomes b, a,
    // d, c with longFirst. The condition i + 1 < size keeps the second index inside the list, so
    // an empty list gives an empty text and a last row without a partner is dropped.
    for (int i = 0; i + 1 < shortFirst.size(); i += 2)
        out += longFirst ? shortFirst[i + 1] + shortFirst[i] : shortFirst[i] + shortFirst[i + 1];
    return out;
}

// Prints the 31 weapon rows. Just the three pairs in the middle change places with longFirst; the
// rows around them stay where they are.
inline QByteArray weapListing(bool longFirst) {
    // m4 begins m40a3, g3 begins g36c and deserteagle begins deserteaglegold. The two values of a
    // pair are opposite, 1 and 0 or 0 and 1, so taking the neighbour's value shows in the check
    // box. No closing total is printed here; scrListing() is the one that has it.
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

// The voice switch and the voice quality are the pair here, with 1 for the check box and 5 for the
// slider. The other four names are outside the pair and keep their places.
inline QByteArray svListing(bool longFirst) {
    // The quality is listed as sv_voiceQuality, while kGolden sends it as sv_voicequality. The
    // slider must still show 5, so reading may not depend on the capitals of a name.
    return pairs({"S       sv_voice \"1\"\n", "S       sv_voiceQuality \"5\"\n"}, longFirst) +
           "        sv_timeout \"300\"\n"
           "        sv_zombietime \"3\"\n"
           "        sv_disableClientConsole \"1\"\n"
           "        sv_reconnectlimit \"4\"\n";
}

// g_inactivity begins g_inactivityspectator, and the two have opposite values. Reading the longer
// row for the shorter name would leave ckInactivity off where kRetrieved wants it on.
inline QByteArray gListing(bool longFirst) {
    return "        g_redCrosshairs \"1\"\n"
           "        g_compassShowEnemies \"0\"\n"
           "        g_voiceChatTalkingDuration \"750\"\n" +
           pairs({"        g_inactivity \"1\"\n", "        g_inactivityspectator \"0\"\n"}, longFirst) +
           "        g_no_script_spam \"1\"\n";
}

// What the 75 controls show after a retrieval from that server: a text,
// "0"/"1" for a check box, the option's index or the slider's position.
const struct {
    // One row for each of the 75 keys, named by its control. The rows stand in groups that follow
    // the commands, but the names within a group need not follow their listing.
    const char* control;
    // Text for every kind of control, so one comparison serves them all. It is the whole of what
    // stands between the quotes: "4 and a half" for the sprint time shows that a value does not
    // end at its first blank and need not be a number.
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

// Start texts of the nine text boxes. Each differs from the text kRetrieved gives the same box,
// for example 240 against 300 for the time out, so a box that a retrieval filled can be told from
// one it left alone.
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

// Six listings and one query by name, in the order Fills() expects them. Each text is repeated in
// AnswerEveryListing() and must be the same there, or the command finds no scripted reply.
const QList<QByteArray> kRetrievalCommands{"dvarlist scr",     "dvarlist ui_",   "dvarlist weap",
                                           "dvarlist sv_",     "dvarlist voice", "dvarlist g_",
                                           "winvoice_mic_mute"};

// Every listing and the query answered; the first listing in two datagrams.
inline void AnswerEveryListing(FakeGameServer& server, bool longFirst) {
    // Kept in a variable so that both parts are cut from one text.
    const QByteArray scr = scrListing();
    // left(300) and mid(300) together give the listing whole. With the present rows the first part
    // ends after "scr_oldschool " and the second begins with the quoted 1, so the name and its
    // value arrive in different datagrams. A reader that took the first part alone would find a
    // name without a value. Longer or shorter rows before it move the cut.
    server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(300), 50}, {scr.mid(300), 120}});
    // Written in place and not passed longFirst, since neither of the two names begins the other.
    // The values 1 and 0 differ, so mixing up the two check boxes shows.
    server.on("dvarlist ui_", "        ui_hud_obituaries \"1\"\n        ui_hud_showobjicons \"0\"\n");
    // The same longFirst goes to each listing that has a pair, so one fill has all its pairs in
    // one order and the other fill has them all reversed.
    server.on("dvarlist weap", weapListing(longFirst));
    server.on("dvarlist sv_", svListing(longFirst));
    // The three names go to three check boxes with 1, 0 and 1. No pair is among them, so the text
    // is the same in both fills.
    server.on("dvarlist voice",
              "        voice_deadChat \"1\"\n        voice_global \"0\"\n        voice_localEcho \"1\"\n");
    server.on("dvarlist g_", gListing(longFirst));
    // The answer to a name sent by itself has another form than a listing row: the name is in
    // quotes, followed by is: and default: with a value each. The two values differ on purpose of
    // the test data, 1 and 0, and kRetrieved wants 1, so reading the default for the current value
    // shows.
    server.on("winvoice_mic_mute", "\"winvoice_mic_mute\" is:\"1\" default:\"0\"\n");
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    using namespace ServerVariables;
    DialogRows::SendTable t;
    // Copies the 144 rows of kGolden one to one. A null text marks a row that carries a number,
    // and an empty text is still a text: txtTimeOut with "" becomes an empty text with the number
    // -1 and must send sv_timeout "", while ckM16 with a null text keeps its number 1. A null
    // announcement becomes announced = false with an empty string, so having none stays apart from
    // having an empty one. The command is taken as written, blanks included, as in " 3 " for the
    // reconnect limit.
    for (const Sent& g : kGolden)
        t.rows << DialogRows::SendRow{
            .control = QLatin1String(g.control),
            .key = QLatin1String(g.key),
            .value = {.text = QLatin1String(g.text ? g.text : ""), .number = g.text ? -1 : g.number},
            .command = QLatin1String(g.command),
            .announced = g.announcement != nullptr,
            .announcement = QLatin1String(g.announcement ? g.announcement : "")};
    // auto is needed because the struct behind kSilent has no name. Each pair is a key and a
    // number for which nothing may be sent.
    for (const auto& s : kSilent)
        t.silent << qMakePair(QString::fromLatin1(s.key), s.number);
    // Distinct keys, not rows: a check box has two rows in kGolden and the friendly fire group
    // four, yet each counts once here.
    t.keys = 75;
    // The four counts must add up to t.keys: 2 + 63 + 9 + 1 = 75. The rows of kGolden follow from
    // them too: 7 options, 2 x 63 check box states, 9 texts and 2 slider positions make 144.
    t.kinds = {{Kind::RadioGroup, 2}, {Kind::CheckBox, 63}, {Kind::Text, 9}, {Kind::Slider, 1}};
    t.queueByKind = true;
    // Keys compare exactly.
    t.notKeys << "scr_teamkillpunishcount"
              << "SV_VOICE";
    return t;
}

// Gives two retrievals that differ in the order of the paired names and in nothing else that the
// dialog receives. The expected values are the same, which is the point: the order in which a
// server lists its names may not change what the controls show.
inline QList<DialogRows::Fill> Fills() {
    QList<DialogRows::Fill> fills;
    // false comes first, so the fill with the shorter names first leads the list.
    for (const bool longFirst : {false, true}) {
        // longFirst is captured by value because the loop variable ends with its turn while the
        // script is kept in the fill and called later; a reference would then dangle. Thirteen
        // steps for seven commands fits the CoD2 dialog's seven for four, 2n - 1 in both, so a
        // change to kRetrievalCommands calls for a look at this number as well.
        DialogRows::Fill f{.name = longFirst ? "longer names first" : "shorter names first",
                           .script = [longFirst](FakeGameServer& s) { AnswerEveryListing(s, longFirst); },
                           .commands = kRetrievalCommands,
                           .shown = {},
                           .steps = 13};
        // Joins each pair to control=value, for example optFriendlyFire=2 or txtSprintTime=4 and a
        // half. The list is filled after the initialiser, which leaves .shown empty, so it holds
        // the 75 entries once.
        for (const auto& k : kRetrieved)
            f.shown << QLatin1String(k.control) + QLatin1Char('=') + QLatin1String(k.value);
        fills << f;
    }
    return fills;
}

// Three short runs with announcing switched on, one change each. They show that the announcement
// depends on the setting: Killcam has a text in kGolden and sends two lines, while the weapon and
// the slider have a null there and send the command alone.
inline QList<DialogRows::Apply> Applies() {
    // For the killcam the Say line comes first and the command follows no sooner than 1900 later.
    // Its middle part is the announcement of the matching kGolden row, "Killcam set to ON", so a
    // change of wording there has to be made here too. The other two send a single line, so there
    // is no gap to bound and they limit the wait for the first send instead.
    return {
        {.name = "killcam",
         .changes = {"ckKillcam"},
         .expected = {"Say \"^7CoD VN 13 ^4||^7 Killcam set to ON by ^4Admin\"", "scr_game_allowkillcam 1"},
         .minGap = 1900,
         .announce = true},
        {.name = "weapon",
         .changes = {"ckM16"},
         .expected = {"weap_allow_m16 1"},
         .announce = true,
         .firstWithin = 1500},
        // The keyboard moves the slider as well as the mouse does.
        {.name = "slider by key",
         .changes = {"slrVoiceChatQuality"},
         .expected = {"sv_voicequality 1"},
         .announce = true,
         .firstWithin = 1500},
    };
}

} // namespace GoldenCoD4
