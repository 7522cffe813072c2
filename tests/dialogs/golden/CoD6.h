/*
 * Holds what the settings dialog must send and what it must show after a retrieval, for a shared
 * suite to run. The switch, box and choice tables become the send table, while the table of listed
 * values yields both the fake server's answers and the expected state of the controls, so these
 * two cannot disagree. The listing names set the order of the commands, and with it the parse
 * steps: the listing at index i is read at step 2 * i + 1, the number that stands before the bar
 * in the feeds of the single cases.
 */
#pragma once
// The Call of Duty: Modern Warfare 2 settings dialog written out by hand:
// its send table, what the server lists, the cases a retrieval meets and
// Apply's paced run.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>

namespace GoldenCoD6 {

using namespace GoldenSettings;

// Each row has the control, its key and the chat text for on and for off. The texts must be
// written out, since they follow no single pattern: some say "set to ON", Teamkill Point Loss has
// just ON, and Hardpoints has ENABLED and DISABLED.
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

// The last two columns are a text put in the box and the exact command it must give. The value
// goes in quotes with its outer spaces kept, as " 500 " shows, and an empty box still sends a pair
// of quotes. The health regent and sprint keys are followed by two spaces, the others by one; the
// comparison text has to keep that.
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

// Rows with the same control form one group of options on one key. The number is both the option's
// index and the value sent, so fftype takes 0 to 3 and spectatetype 0 to 2. Cases relies on 5
// being outside the first range.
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

// The position fixes the parse step: scr_player at 3 is read at step 7, scr_team at 4 at step 9,
// sv_ at 6 at step 13 and g_i at 10 at step 21. Moving an entry means changing the step numbers in
// Cases.
const char* const kListings[] = {"scr_game", "scr_hard", "scr_old", "scr_player", "scr_team", "ui_hud",
                                 "sv_",      "winvoice", "g_r",     "g_v",        "g_i",      "g_n"};

// Builds the answer to one dvarlist command from the rows whose listing column equals the prefix
// exactly. An unknown prefix gives an answer with a count of 0.
inline QByteArray listing(const QByteArray& prefix) {
    QByteArray out;
    // Counts the lines written. It also decides the columns before a name: blanks for the first,
    // flags for the second, and so on in turn within this listing.
    int n = 0;
    for (const Listed& l : kListed)
        if (prefix == l.listing)
            out += QByteArray(n++ % 2 ? "S R     " : "        ") + l.name + " \"" + l.value + "\"\n";
    // A longer name that begins with the one read, after it.
    if (prefix == "g_i") out += QByteArray("        g_inactivityspectator \"0\"\n"), ++n;
    // The closing count covers the extra line too: g_i has one row in the table and reports 2,
    // scr_game has seven and reports 7.
    return out + "\n" + QByteArray::number(n) + " total dvars\n";
}

// Every listing answered; the scr_player one in two datagrams.
inline void AnswerEveryListing(FakeGameServer& server) {
    // First gives each command its whole answer in one piece; scr_player is registered again
    // below.
    for (const char* prefix : kListings)
        server.on(QByteArray("dvarlist ") + prefix, listing(prefix));
    const QByteArray player = listing("scr_player");
    // Comes after the loop so that the split answer is the one in force. The first line takes 36
    // characters with its newline, so the cut at 60 falls inside the second name, after
    // "scr_player_suici". The pieces must be joined before scr_player_suicidespawndelay can be
    // found.
    server.on("dvarlist scr_player",
              QList<FakeGameServer::Reply>{{player.left(60), 20}, {player.mid(60), 120}});
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    DialogRows::SendTable t = DialogRows::FromTable(
        {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"});
    // 21 switches, 8 boxes, 2 option groups and the slider make 32 keys. The seven choice rows
    // count as two, since rows of a group share their key. The number is written by hand as a
    // check on the tables, so a new setting must raise it.
    t.keys = 32;
    return t;
}

// One full retrieval with a key already queued. scr_hardcore must still be queued at the end,
// although the scr_hard listing has set its control in the meantime.
inline QList<DialogRows::Fill> Fills() {
    // Twelve commands with a parse step after each put the last one, index 11, at step 2 * 11 + 1
    // = 23.
    DialogRows::Fill f{.name = "twelve listings",
                       .script = AnswerEveryListing,
                       .commands = {},
                       .shown = {},
                       .steps = 23,
                       .slack = 2000,
                       .took = std::pair{10000, 16000},
                       .otherFirst = true,
                       .queue = {"scr_hardcore"},
                       .queued = {"scr_hardcore"}};
    // Filled from the same array that AnswerEveryListing uses, so the expected order of commands
    // is the order of that array.
    for (const char* prefix : kListings)
        f.commands << QByteArray("dvarlist ") + prefix;
    // Gives entries such as optSpectateType=2 or slrVoiceChatQuality=6: the chosen option's index
    // for a group, 0 or 1 for a switch, the text for a box.
    for (const Listed& l : kListed)
        f.shown << QLatin1String(l.control) + QLatin1Char('=') + QLatin1String(l.value);
    return {f};
}

// Feeds one parse step with a prepared buffer, without a server. before sets the control, feed is
// the step and the text, expect is the control afterwards, and named lists the names that must be
// reported as not read.
inline QList<DialogRows::RetrievalCase> Cases() {
    // before differs from what a wrong reading would leave: the group stands at 1 when 5 arrives
    // and at 3 when x arrives, so a fall back to option 0 would show. In the g_inactivity case the
    // longer name has the opposite value, 0, so a match on the beginning of a name could untick
    // the box.
    return {
        {.name = "fftype 2 chooses Reflect",
         .before = {},
         .feed = {"9|        scr_team_fftype \"2\"\r\n"},
         .expect = {"optFriendlyFire=2"},
         .namesExactly = true},
        {.name = "fftype 5 leaves the group",
         .before = {"optFriendlyFire=1"},
         .feed = {"9|        scr_team_fftype \"5\"\r\n"},
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_team_fftype"},
         .namesExactly = true},
        {.name = "fftype x leaves the group",
         .before = {"optFriendlyFire=3"},
         .feed = {"9|        scr_team_fftype \"x\"\r\n"},
         .expect = {"optFriendlyFire=3"},
         .named = {"scr_team_fftype"},
         .namesExactly = true},
        {.name = "g_inactivity beside a longer name",
         .before = {},
         .feed = {"21|g_inactivity \"1\"\r\ng_inactivityspectator \"0\"\r\n"},
         .expect = {"ckInactivity=1"},
         .namesExactly = true},
        // The servers ignore a name's case and list it as it was first set.
        {.name = "the slider's name in other capitals is read",
         .before = {"slrVoiceChatQuality=2"},
         .feed = {"13|sv_voicequality \"8\"\r\n"},
         .expect = {"slrVoiceChatQuality=8"},
         .namesExactly = true},
        // A name missing from the buffer gives a box nothing, not the
        // buffer's first line.
        {.name = "a missing name leaves its box",
         .before = {"txtMaxHealth=90"},
         .feed = {"7|garbage line\r\n"},
         .expect = {"txtMaxHealth=90"},
         .named = {"scr_player_maxhealth"},
         .namesExactly = true},
    };
}

// Checks the order and pace of the commands Apply sends, once with the chat announcement and once
// without.
inline QList<DialogRows::Apply> Applies() {
    // With announce on, one change makes two lines, the chat text before the setting, and the
    // smallest gap is 1900 instead of 540. In the second run the health box opens empty and gets a
    // 7 twice, so a single command with "77" goes out, ahead of the killcam switch because the box
    // was changed first.
    return {
        {.name = "announced",
         .changes = {"ckHardcore"},
         .expected = {"Say \"^7CoD VN 13 ^4||^7 Hardcore set to ON by ^4Admin\"", "scr_hardcore 1"},
         .minGap = 1900,
         .announce = true},
        {.name = "each key once, in the order first changed",
         .changes = {"txtMaxHealth+7", "ckKillcam", "txtMaxHealth+7"},
         .expected = {"scr_player_maxhealth \"77\"", "scr_game_allowkillcam 1"},
         .minGap = 540},
    };
}

} // namespace GoldenCoD6
