/*
 * Writes down, as literal data, how a settings dialog has to behave and turns it into rows for a
 * shared test suite. One set of tables pairs the dialog's controls with server variables and the
 * exact commands they send. A second set holds the values a fake server gives back, printed as
 * server text by small helpers. The retrieval rows take both the server's replies and the expected
 * control states from that second set, so the two stay in step. Hand-written cases feed text
 * straight into numbered retrieval steps, and those numbers follow from the order of the retrieval
 * commands, so reordering the commands means renumbering the cases.
 */
#pragma once
// The Call of Duty: World at War settings dialog written out by hand: its
// send table, what the server lists and answers, the cases a retrieval
// meets and Apply's paced run.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>

namespace GoldenCoD5 {

using namespace GoldenSettings;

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

// The columns are control, variable, label, the text shown before anything is read, the text typed
// in the test, and the command expected for it. Spacing is part of the expectation:
// scr_player_healthregentime and scr_player_sprinttime have two spaces before the quoted value,
// the other rows one. Text travels as typed, so " 500 " keeps both its spaces, and an emptied box
// still sends its variable with "". The fourth column matters to Cases() too: with no reply for
// poisonDuration, the box has to go on showing 8.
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

// One row per button, so the seven rows make only two keys: scr_team_fftype with the values 0 to 3
// and scr_game_spectatetype with 0 to 2. The number is both the button's id and the value sent. A
// value outside its group's range selects nothing; Cases() feeds 4 and 3 to check that the earlier
// choice survives.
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
    // Serves as the variable in the scr listing, as the whole text of the query command and as the
    // name quoted in the reply, so its spelling has to match the entry in kRetrievalCommands.
    const char* name;
    // Control whose state is compared with the shown value once the retrieval has ended.
    const char* control;
    const char* listed; // nullptr: in no listing
    // Differs from the listed value wherever there is one (1 against 0, 6 against 5), so the test
    // can tell which of the two readings reached the control.
    const char* queried;
    // Equals the queried value in each row, because the queries run after the listings and the
    // later reading wins.
    const char* shown;
} kQueried[] = {
    {"scr_vehicles_enabled", "ckVehiclesEnabled", "0", "1", "1"},
    {"scr_dog_max_at_once", "txtDogsMaxAtOnce", "5", "6", "6"},
    {"poisonDuration", "txtPoisonDuration", nullptr, "12", "12"},
};

// Prints one listing line: eight characters of flags, the name, a space and the quoted value. For
// example, line(0, "scr_team_fftype", "3") gives the flags "S R     " followed by scr_team_fftype
// "3" and a newline. The value is put between the quotes unchanged.
inline QByteArray line(int i, const QByteArray& name, const QByteArray& value) {
    // Flag columns as the game prints them, different from line to line.
    static const char* const flags[] = {"S R     ", "        ", "S       ", "  A     "};
    // The index wraps after four lines, so i may grow without limit but must not be negative. Keep
    // the four flag strings equally long: the place where AnswerEveryListing() cuts the scr reply
    // depends on the line lengths.
    return flags[i % 4] + name + " \"" + value + "\"\n";
}

// Builds the full reply to one "dvarlist" command from the tables, plus a few extra lines that
// make the reading harder. The prefix selects rows by exact comparison with their listing column,
// not by how the names begin, so "scr" does not pull in the scr_weapon rows. longFirst changes the
// sv_ listing only. An unknown prefix gives no variables, just the closing count of 0.
inline QByteArray listing(const QByteArray& prefix, bool longFirst) {
    QByteArray out;
    // Counts the lines printed so far. It picks the flags of each line and ends up as the total in
    // the last line, so every added line has to advance it.
    int i = 0;
    // Rows keep their table order, which puts scr_team_fftype first in the scr reply.
    for (const Listed& l : kListed)
        if (prefix == l.listing) out += line(i++, l.name, l.value);
    // Adds the variables that are also queried, with their older values: scr_vehicles_enabled as 0
    // and scr_dog_max_at_once as 5. poisonDuration has no listed value and is left out, so only
    // its query can fill its box. The null check has to come before the value is used.
    for (const auto& q : kQueried)
        if (q.listed && prefix == "scr") out += line(i++, q.name, q.listed);
    // These lines are added for scr alone and have no rows of their own under that listing in
    // kListed, since Fills() would otherwise expect two different values for one control.
    if (prefix == "scr") {
        // The scr listing holds the weapon switches too, with other values:
        // the scr_weapon listing, read later, wins.
        out += line(i++, "scr_weapon_allowc4", "0");
        // The opposite of the 0 that kListed gives this switch under scr_weapon, so a dialog that
        // kept the first reading would show it ticked and fail.
        out += line(i++, "scr_weapon_allowflash", "1");
    }
    // One of these two names is the beginning of the other, so a search for sv_voice that ignores
    // where the name ends could stop at sv_voiceQuality. Trying both orders catches that whichever
    // line comes first.
    if (prefix == "sv_") {
        // The values 1 and 7 differ, so a mix-up shows in the controls. Both lines are made before
        // their order is chosen, so each keeps its own flags when they are swapped.
        const QByteArray voice = line(i++, "sv_voice", "1"), quality = line(i++, "sv_voiceQuality", "7");
        // With longFirst the quality line precedes the voice line; nothing else in the reply
        // changes.
        out += longFirst ? quality + voice : voice + quality;
    }
    // Another name that merely starts like a wanted one. Its 0 stands against the 1 of
    // g_inactivity, so confusing the two would leave ckInactivity cleared.
    if (prefix == "g_") out += line(i++, "g_inactivityspectator", "0");
    // Closes with an empty line and the count. For scr that is 32 table rows, 2 queried variables
    // and 2 weapon lines, hence "36 total dvars". The reader has to pass over this text without
    // taking it for a variable.
    return out + "\n" + QByteArray::number(i) + " total dvars\n";
}

// Prints the answer to a bare variable name, a different form from a listing line: the name is
// quoted and a default follows the current value.
inline QByteArray queryReply(const QByteArray& name, const QByteArray& value,
                             const QByteArray& standard = "0") {
    // The colour code ^7 sits inside the quotes, right after the value, so a reader must drop it:
    // "12^7" has to reach the box as 12. The default comes second and must not be mistaken for the
    // current value.
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + standard + "^7\"\n";
}

// The commands a retrieval is expected to send, in this order. Their replies belong to the odd
// steps: the command at index k is read at step 2k + 1. So scr is step 1, scr_weapon 3, sv_ 9, g_
// 13, and the three queries 17, 19 and 21. Cases() writes these numbers into its feeds and Fills()
// uses the last as its step count. The order also decides who wins: scr_weapon follows scr, and
// the queries follow the listings.
const QList<QByteArray> kRetrievalCommands{
    "dvarlist scr",         "dvarlist scr_weapon", "dvarlist betty", "dvarlist tabun",
    "dvarlist sv_",         "dvarlist voice",      "dvarlist g_",    "dvarlist ui_",
    "scr_vehicles_enabled", "scr_dog_max_at_once", "poisonDuration"};

// Every listing and query answered; the first listing in two datagrams.
inline void AnswerEveryListing(FakeGameServer& server, bool longFirst) {
    // Built once and then cut, so that the two parts joined together are exactly one listing.
    const QByteArray scr = listing("scr", longFirst);
    // The cut at byte 300 falls inside the tenth line. The first nine lines take 274 bytes, then
    // come 8 flag characters and the 18 of "scr_team_artillery"; the second datagram starts with
    // "TeamKillPenalty". The 0.75 expected in that box can only be read if the dialog joins the
    // parts before it looks for names.
    server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(300), 30}, {scr.mid(300), 120}});
    // The remaining listings go out whole. A new listing needs its prefix here, its command in
    // kRetrievalCommands and its rows in kListed; the three have to agree.
    for (const char* prefix : {"scr_weapon", "betty", "tabun", "sv_", "voice", "g_", "ui_"})
        server.on(QByteArray("dvarlist ") + prefix, listing(prefix, longFirst));
    // The default is 8 for all three queries and equals none of the queried values 1, 6 and 12, so
    // showing the default instead of the value would fail. The buffer text in Fills() contains
    // this same 8.
    for (const auto& q : kQueried)
        server.on(q.name, queryReply(q.name, q.queried, "8"));
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    // The slider is passed by control name alone, having no table of its own. Its command,
    // sv_voicequality, appears in Applies().
    DialogRows::SendTable t = DialogRows::FromTable(
        {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"});
    // 40 switches, 24 boxes, 2 choice groups and 1 slider make 67. A choice group counts once
    // however many buttons it has. Adding or removing a control means changing this number as
    // well.
    t.keys = 67;
    // The key is spelled with capitals, scr_teamKillPunishCount, and the lower-case form is not a
    // second one. Retrieval is looser: the last row of Cases() lists the lower-case name and still
    // expects the box to be filled.
    t.notKeys << "scr_teamkillpunishcount";
    return t;
}

// Makes two full retrievals that differ only in the order of the two sv_voice lines. Both expect
// the same commands and the same final state of the dialog.
inline QList<DialogRows::Fill> Fills() {
    QList<DialogRows::Fill> fills;
    // The lambda below captures longFirst by value because it is stored in the row and called
    // after this loop variable is gone; a reference would dangle.
    for (const bool longFirst : {false, true}) {
        DialogRows::Fill f{.name = longFirst ? "sv_voiceQuality before sv_voice"
                                             : "sv_voice before sv_voiceQuality",
                           .script = [longFirst](FakeGameServer& s) { AnswerEveryListing(s, longFirst); },
                           .commands = kRetrievalCommands,
                           .shown = {},
                           .steps = 21,
                           .slack = 2000,
                           .otherFirst = true,
                           .queue = {"scr_hardcore"},
                           .queued = {"scr_hardcore"},
                           // The buffer holds the reply as printed, "^7" and all.
                           .buffer = "\"poisonDuration\" is:\"12^7\" default:\"8^7\"\r\n"};
        // The expected state is the listed value itself, with no conversion. Table values must
        // therefore be written as the control shows them: 0 or 1 for a switch, the button's number
        // for a choice, and the plain text for a box, as in "txtSprintTime=4 and a half".
        for (const Listed& l : kListed)
            f.shown << QLatin1String(l.control) + QLatin1Char('=') + QLatin1String(l.value);
        // Uses the shown column, not the listed one, so the vehicles switch is expected as 1
        // although the scr listing says 0.
        for (const auto& q : kQueried)
            f.shown << QLatin1String(q.control) + QLatin1Char('=') + QLatin1String(q.shown);
        // These two are missing from kListed because listing() writes them itself to control their
        // order, so the values 1 and 7 must match the ones there. With them the list covers 62
        // listed, 3 queried and 2 voice controls, the same 67 as the keys in Send().
        f.shown << "ckVoiceChatEnable=1"
                << "slrVoiceChatQuality=7";
        // Appended only after the expectations are complete, since the list stores a copy.
        fills << f;
    }
    return fills;
}

// Small retrievals with hand-made buffers. The number before the bar in a feed is the step whose
// buffer gets the text, and steps without a feed stand for silence. "named" lists variables the
// dialog must report as not read, "notNamed" those it must not; the other variables are left
// unchecked. An empty "before" starts from the dialog's initial state, hence the 4, 8, 60 and 8
// expected when a reply concerns another variable. A value that fits no button also counts as not
// read, so its variable is named.
inline QList<DialogRows::RetrievalCase> Cases() {
    // A listing line for step 1, the scr listing; %1 takes the value. Together with the query
    // below it covers agreement, conflict, silence and an unusable answer.
    const QString vehicles = "1|S       scr_vehicles_enabled \"%1\"\r\n";
    // Step 17 is the vehicles query. Only a number may replace the listing's value: 1 ticks the
    // switch and 2 clears it, while "on" is ignored and the listed 1 stays. The default is fixed
    // at 1, so the row that queries 2 would fail if the default were read.
    const QString vehiclesQuery = "17|\"scr_vehicles_enabled\" is:\"%1\" default:\"1\"\r\n";
    return {
        {.name = "vehicles listed 0, queried 1: ticked",
         .before = {},
         .feed = {vehicles.arg(0), vehiclesQuery.arg(1)},
         .expect = {"ckVehiclesEnabled=1"},
         .notNamed = {"scr_vehicles_enabled"}},
        {.name = "vehicles listed 1, queried 2: cleared",
         .before = {},
         .feed = {vehicles.arg(1), vehiclesQuery.arg(2)},
         .expect = {"ckVehiclesEnabled=0"},
         .notNamed = {"scr_vehicles_enabled"}},
        {.name = "vehicles query silent: the listing's value stays",
         .before = {},
         .feed = {vehicles.arg(1)},
         .expect = {"ckVehiclesEnabled=1"},
         .notNamed = {"scr_vehicles_enabled"}},
        {.name = "vehicles query says no number: the listing's value stays",
         .before = {},
         .feed = {vehicles.arg(1), vehiclesQuery.arg("on")},
         .expect = {"ckVehiclesEnabled=1"},
         .notNamed = {"scr_vehicles_enabled"}},
        {.name = "vehicles read by neither: named",
         .before = {"ckVehiclesEnabled=1"},
         .expect = {"ckVehiclesEnabled=1"},
         .named = {"scr_vehicles_enabled"}},
        {.name = "dogs query late: the listing's value stays",
         .before = {},
         .feed = {"1|        scr_dog_max_at_once \"6\"\r\n"},
         .expect = {"txtDogsMaxAtOnce=6"},
         .notNamed = {"scr_dog_max_at_once"}},
        {.name = "dogs query answered: the query wins",
         .before = {},
         .feed = {"1|        scr_dog_max_at_once \"6\"\r\n",
                  "19|\"scr_dog_max_at_once\" is:\" 7\" default:\"4\"\r\n"},
         .expect = {"txtDogsMaxAtOnce= 7"},
         .notNamed = {"scr_dog_max_at_once"}},
        {.name = "poison duration silent: named, 8 stays",
         .before = {},
         .expect = {"txtPoisonDuration=8"},
         .named = {"poisonDuration"}},
        // A late listing datagram, or the answer about another variable, in
        // the buffer of a query.
        {.name = "a reply about another variable is ignored",
         .before = {},
         .feed = {"19|        scr_dog_time \"30\"\r\n        scr_dog_health \"80\"\r\n",
                  "21|\"scr_dog_count\" is:\"9\" default:\"8\"\r\n"},
         .expect = {"txtDogsMaxAtOnce=4", "txtPoisonDuration=8", "txtDogsTime=60", "txtDogsCount=8"},
         .named = {"scr_dog_max_at_once", "poisonDuration"}},
        {.name = "choices the groups lack leave them",
         .before = {"optFriendlyFire=2", "optSpectateType=1"},
         .feed = {"1|scr_team_fftype \"4\"\r\nscr_game_spectatetype \"3\"\r\n"},
         .expect = {"optFriendlyFire=2", "optSpectateType=1"},
         .named = {"scr_team_fftype", "scr_game_spectatetype"}},
        {.name = "Share and Free are chosen",
         .before = {},
         .feed = {"1|scr_team_fftype \"3\"\r\nscr_game_spectatetype \"2\"\r\n"},
         .expect = {"optFriendlyFire=3", "optSpectateType=2"},
         .notNamed = {"scr_team_fftype", "scr_game_spectatetype"}},
        {.name = "sv_voice before sv_voiceQuality",
         .before = {"ckVoiceChatEnable=0"},
         .feed = {"9|sv_voice \"1\"\r\nsv_voiceQuality \"3\"\r\n"},
         .expect = {"ckVoiceChatEnable=1", "slrVoiceChatQuality=3"},
         .notNamed = {"sv_voice", "sv_voiceQuality"}},
        {.name = "sv_voiceQuality before sv_voice",
         .before = {"ckVoiceChatEnable=1"},
         .feed = {"9|sv_voiceQuality \"1\"\r\nsv_voice \"0\"\r\n"},
         .expect = {"ckVoiceChatEnable=0", "slrVoiceChatQuality=1"},
         .notNamed = {"sv_voice", "sv_voiceQuality"}},
        {.name = "g_inactivity beside a longer g_ name",
         .before = {"ckInactivity=1"},
         .feed = {"13|g_inactivityspectator \"1\"\r\ng_inactivity \"0\"\r\n"},
         .expect = {"ckInactivity=0"},
         .notNamed = {"g_inactivity"}},
        {.name = "a weapon in the scr and the scr_weapon listing: the later wins",
         .before = {},
         .feed = {"1|scr_weapon_allowc4 \"0\"\r\n", "3|scr_weapon_allowc4 \"1\"\r\n"},
         .expect = {"ckWeapC4=1"},
         .notNamed = {"scr_weapon_allowc4"}},
        // The servers ignore a name's case and list it as it was first set.
        {.name = "names match in any case",
         .before = {},
         .feed = {"1|scr_teamkillpunishcount \"9\"\r\n"},
         .expect = {"txtTeamKillPunishCount=9"},
         .notNamed = {"scr_teamKillPunishCount"}},
    };
}

// Each row changes some controls and gives the exact commands Apply must send, in order. An
// announcement goes before its own command, and its wording comes from the ON or OFF text in
// kSwitches. Weapon switches have null texts there, so they send only their command even with
// announcing on; the slider and the boxes add no message either. Repeated changes collapse into
// one command that keeps the first position but carries the latest text: 7 is typed, C4 is ticked,
// 5 is added, and "75" goes out first. minGap is set only where two commands are sent, as a single
// one leaves no gap to measure.
inline QList<DialogRows::Apply> Applies() {
    return {
        {.name = "announced",
         .changes = {"ckHardcore"},
         .expected = {"Say \"^7CoD VN 13 ^4||^7 Hardcore set to ON by ^4Admin\"", "scr_hardcore 1"},
         .minGap = 1900,
         .announce = true},
        {.name = "weapon, never announced",
         .changes = {"ckWeapRPG"},
         .expected = {"scr_weapon_allowrpgs 1"},
         .announce = true},
        // The keyboard moves the slider as well as the mouse does; a paste
        // changes a box as typing does.
        {.name = "slider by key, pasted text",
         .changes = {"slrVoiceChatQuality", "txtSprintTime"},
         .expected = {"sv_voicequality 1", "scr_player_sprinttime  \"7\""},
         .minGap = 540,
         .announce = true},
        // The text box, changed first and again last, goes first with its
        // text at its turn.
        {.name = "each key once, in the order first changed",
         .changes = {"txtSprintTime", "ckWeapC4", "txtSprintTime+5"},
         .expected = {"scr_player_sprinttime  \"75\"", "scr_weapon_allowc4 1"},
         .minGap = 540,
         .announce = true},
    };
}

} // namespace GoldenCoD5
