/*
 * Keeps the expected commands and retrieval results of a settings dialog in constant tables and
 * turns them into test rows. The switch, box and choice tables, with one slider beside them,
 * describe what a change sends; kReadNames describes the way back, from a listed name to a control
 * and a parse step. During a retrieval, expected gives the value for a position in kReadNames and
 * AnswerEveryListing makes the fake server list that value. Both sides count through kReadNames
 * from 0, so reordering it changes the values but keeps them in agreement.
 */
#pragma once
// The Call of Duty: Black Ops settings dialog written out by hand: its send
// table, what the retrieval reads and the server lists, and the cases a
// retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>
#include <QMap>

namespace GoldenCoD7 {

using namespace GoldenSettings;

// Each row holds the control, its key, the text for switching on and then the text for switching
// off; swapping the last two would reverse what is expected. The last two rows,
// listcustomgametypes and loadusergametype, have no entry in kReadNames, so a retrieval must leave
// them alone.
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

// The last two fields belong together: the value put into the box and the complete command it must
// produce, with the value in double quotes. Spacing is part of the expectation, as
// scr_player_healthregentime and scr_player_sprinttime have two blanks before the quote where the
// other boxes have one. Quotes inside a value, as in the txtMaxHealth row, go out unescaped.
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

// One row per button, so the rows of a group share control and key, and seven rows make only two
// keys. The third field is the button's number and equals the number in the command: 2 in
// optFriendlyFire is Reflect and sends scr_team_fftype 2.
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
inline QByteArray listingOf(const QByteArray& name) {
    // Only the start of the name decides. sv_voiceQuality therefore belongs to "sv_" and
    // g_voiceChatTalkingDuration to "g_", although both contain "voice". The returned text is also
    // what follows "dvarlist " in the command, so AnswerEveryListing can use it as the key of its
    // map.
    for (const char* prefix : {"sv_", "voice", "g_"})
        if (name.startsWith(prefix)) return prefix;
    return "scr";
}

// What the i-th read control shows after a retrieval: switches alternate,
// boxes get numbers of their own.
inline QString expected(int i, const char* control) {
    // Copying the pointer into a QByteArray makes the comparisons below compare text and not
    // addresses.
    const QByteArray c = control;
    // The two button groups and the slider get fixed values, since the on and off pattern at the
    // end would not suit them. 2 is Reflect here, and the 1 for optSpectateType is Team/Players
    // Only.
    if (c == "optFriendlyFire") return "2";
    if (c == "optSpectateType") return "1";
    if (c == "slrVoiceChatQuality") return "6";
    // The position makes the number unique among the boxes: txtTeamKillPunishCount at 8 shows 58,
    // and txtVoiceChatTalkingDuration at 53 shows 103.
    if (c.startsWith("txt")) return QString::number(50 + i);
    // Neighbours in kReadNames get opposite states, which tells similar names apart:
    // scr_hardpoint_allowradar at 35 is on, scr_hardpoint_allowradardirection at 36 is off.
    return i % 2 ? "1" : "0";
}

// Every retrieved name listed in its listing ("dvarlist scr" in three
// datagrams), the longer names beside the shorter ones in either order.
inline void AnswerEveryListing(FakeGameServer& server, bool longFirst) {
    QMap<QByteArray, QByteArray> listings;
    // Counts over the whole table and not per listing, because expected takes the position in
    // kReadNames.
    int i = 0;
    for (const ReadRow& r : kReadNames) {
        const QByteArray name = r.name;
        // The counter moves on here, exactly once per row. The value is tied to the row before the
        // line is placed, so both orders list the same values and Fills can expect the same result
        // from both.
        const QByteArray line = "        " + name + " \"" + expected(i++, r.control).toLatin1() + "\"\n";
        // Reversed, sv_voiceQuality comes before sv_voice and the radar
        // direction before the radar.
        QByteArray& l = listings[listingOf(name)];
        // Putting each line in front reverses the listing. In table order the shorter name of such
        // a pair comes first, so the two orders together catch a reader that takes the beginning
        // of a longer name for the shorter one.
        l = longFirst ? line + l : l + line;
    }
    const QByteArray scr = listings["scr"];
    // The parts cover bytes 0 to 399, 400 to 1099 and the rest, so nothing is lost or sent twice.
    // The cuts ignore line ends: with the shorter names first, eleven lines take 372 bytes, and
    // byte 400 lies inside scr_team_teamkillerplaylistbanpenalty. That setting can only be read
    // after the datagrams are joined.
    server.on("dvarlist scr", QList<FakeGameServer::Reply>{
                                  {scr.left(400), 10}, {scr.mid(400, 700), 60}, {scr.mid(1100), 120}});
    // The three short listings go out whole. These prefixes have to be the ones listingOf returns,
    // otherwise a command would be answered with an empty listing.
    for (const char* prefix : {"sv_", "voice", "g_"})
        server.on(QByteArray("dvarlist ") + prefix, listings[prefix]);
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    DialogRows::SendTable t = DialogRows::FromTable(
        {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"});
    // 41 switches, 14 boxes, 2 button groups and the slider make 58. The number is written out and
    // not computed, so a setting added to or dropped from a table needs a change here too.
    t.keys = 58;
    return t;
}

inline QList<DialogRows::Fill> Fills() {
    QList<DialogRows::Fill> fills;
    // Runs the same retrieval twice, with only the order of the listed names changed. The script
    // lambda captures longFirst by value because it can be called after the loop variable is gone.
    // Seven steps fit four commands, as kReadNames parses on steps 1, 3, 5 and 7.
    for (const bool longFirst : {false, true}) {
        DialogRows::Fill f{.name = longFirst ? "longer names first" : "shorter names first",
                           .script = [longFirst](FakeGameServer& s) { AnswerEveryListing(s, longFirst); },
                           .commands = {"dvarlist scr", "dvarlist sv_", "dvarlist voice", "dvarlist g_"},
                           .shown = {},
                           .steps = 7,
                           .slack = 2000,
                           .took = std::pair{3000, 6000},
                           // The admin's own change stays queued, nothing of the
                           // retrieval joins it.
                           .clicks = {"ckListCustomGametypes"},
                           .queued = {"listcustomgametypes"}};
        // Starts again at 0 for each fill and advances once per row, just as in
        // AnswerEveryListing; a skipped row would shift the expected values of those behind it.
        int i = 0;
        for (const ReadRow& row : kReadNames)
            f.shown << QLatin1String(row.control) + QLatin1Char('=') + expected(i++, row.control);
        // Neither key is in a listing. The first box keeps the tick from the click made
        // beforehand, and the second keeps its unticked state, which shows that the retrieval
        // touches only what it has read.
        f.shown << "ckListCustomGametypes=1"
                << "ckLoadUserGametype=0";
        fills << f;
    }
    return fills;
}

inline QList<DialogRows::RetrievalCase> Cases() {
    // A feed text starts with the step it arrives at, then a bar and the listing. Friendly fire
    // has buttons 0 to 3, so 4 must leave the earlier choice and be reported. The next two cases
    // put the longer name first with a different value: taking scr_hardpoint_allowradardirection
    // for the radar would give 0 instead of 1. In the last case the text comes at step 4 while sv_
    // names are parsed at step 3, so 240 stays and all six sv_ names are reported.
    // listcustomgametypes is not retrieved, so it must never be reported.
    return {
        {.name = "fftype 4 leaves the group",
         .before = {"optFriendlyFire=1"},
         .feed = {"1|scr_team_fftype \"4\"\r\n"},
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_team_fftype"},
         .notNamed = {"listcustomgametypes"}},
        {.name = "radar beside radar direction, each its own",
         .before = {},
         .feed = {"1|scr_hardpoint_allowradardirection \"0\"\r\nscr_hardpoint_allowradar \"1\"\r\n"},
         .expect = {"ckHardpointsRadar=1", "ckHardpointsRadarDirection=0"},
         .notNamed = {"listcustomgametypes"}},
        {.name = "sv_voiceQuality before sv_voice",
         .before = {},
         .feed = {"3|sv_voiceQuality \"4\"\r\nsv_voice \"1\"\r\n"},
         .expect = {"ckVoiceChatEnable=1", "slrVoiceChatQuality=4"},
         .notNamed = {"listcustomgametypes"}},
        // "dvarlist sv_" answered after its step: its rows stay and are named.
        {.name = "a late sv_ listing",
         .before = {"txtTimeOut=240"},
         .feed = {"4|sv_timeout \"300\"\r\n"},
         .expect = {"txtTimeOut=240"},
         .named = {"sv_timeout", "sv_zombietime", "sv_reconnectlimit", "sv_voice", "sv_voiceQuality",
                   "sv_disableClientConsole"},
         .notNamed = {"listcustomgametypes"}},
    };
}

} // namespace GoldenCoD7
