/*
 * Describes the World at War settings as constexpr rows and leaves building, sending and reading
 * back to the base dialog. Each setting row binds a control to a server variable and names the
 * step of kSteps whose parse fills it. A change in a control travels from its row to the server; a
 * retrieval walks kSteps in order, sending a listing or a query and parsing the reply in the step
 * after it. The descriptor joins the tables, and the constructor passes it to the base, sets the
 * size and then calls Form_Load. Rows and steps depend on each other by position.
 */
#include "dialogs/settings/frmDialogCoD5.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
// Player health, team-kill rules and point losses. Every row here is read at step 1 from the "scr"
// listing, and ckVehiclesEnabled is read a second time at step 17, after its own query at step 16.
// If the listing says 0 and the query answers 1, the box is cleared first and ends up ticked. The
// rows with a doubled blank use withLead for sending only; the key they are compared with on
// reading has no blanks.
constexpr const char* kSpecials = "TabControlPage2";
// All variables on this page begin with "scr_", so the first listing covers them and step 1 reads
// them. The dogs' "Max at once" is the exception that is also asked for by name: step 18 sends the
// query and step 19 reads it, over whatever step 1 put in the box. Its start text "4" remains if
// neither reply holds the variable.
constexpr const char* kHardpoints = "TabControlPage4";
// This page draws on four replies. The weapon switches are read at step 3, the Bouncing Betty
// values at step 5, and the tabun values at step 7. poisonDuration begins with none of the words
// the listings ask for, so it has a query at step 20 and is read only at step 21. The switches are
// silent rows without ON and OFF texts, unlike the announced switches on the other pages, so a new
// weapon switch takes no message.
constexpr const char* kWeapons = "TabControlPage5";
// Page3 in name but fifth in kPages. Its rows are spread over three listings by their prefix:
// "sv_" is read at step 9, "voice_" at step 11 and "g_" at step 13. The quality slider runs from 0
// to 9 and uses two spellings: it sends sv_voicequality but looks for sv_voiceQuality in the
// reply. As names are compared exactly, dropping .name from its .read would leave the slider
// unread.
constexpr const char* kVoice = "TabControlPage3";
// The time-outs and the console switch are "sv_" variables and come from step 9; inactivity and
// script spam are "g_" variables and come from step 13. When a row is added, its prefix decides
// the step: a "g_" variable is listed at step 12, so .step has to be 13, the parse that follows.
// With 9 it would be looked for before its listing had been requested.
constexpr const char* kClient = "TabControlPage6";

// A flat set of six pages: none has .tabs or .inPage, so there are no inner tabs. The order is the
// one kSettings follows, and the digits in the names play no part in it. A new page needs a
// constant, an entry here and rows that use the constant; a row on a page that is not listed here
// would have no page to stand on.
constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},       {.name = kSpecials, .caption = "Specials"},
    {.name = kHardpoints, .caption = "Hardpoints"}, {.name = kWeapons, .caption = "Weapons"},
    {.name = kVoice, .caption = "Voice Chat"},      {.name = kClient, .caption = "Client Settings"},
};

// ---- Settings ------------------------------------------------------------------------

// The rows stand in the order the pages show them. The keys are the
// server's variable names in its own spelling ("scr_teamKillPunishCount",
// "bettyDetonateRadius"): the sender and the retrieval compare them exactly.
// Health regeneration and sprint time go out with two blanks after the name,
// as the server has always been sent them.
constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly Fire:", "scr_team_fftype", {.step = 1}, kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", {.step = 1}, kSpectateType),
    announced(kGeneral, "ckTeamBalance", "Team Balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", {.step = 1, .at = 2},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "scr_drawfriend", {.step = 1},
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs",
              {.step = 13, .at = 60}, "Red crosshair over enemy set to ON",
              "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force Respawn", "scr_player_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckCompassShowEnemies", "Show enemies on compass", "g_compassShowEnemies",
              {.step = 13, .at = 61}, "Show Enemies on Compass ENABLED", "Show Enemies on Compass DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show Obituaries", "ui_hud_obituaries", {.step = 15, .at = 65},
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show Object Icons", "ui_hud_showobjicons",
              {.step = 15, .at = 66}, "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", {.step = 1}, "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", {.step = 1}, "Oldschool set to ON",
              "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. Health:", "100", "scr_player_maxhealth", {.step = 1, .at = 21}),
    withLead("scr_player_healthregentime  ",
             quoted(kSpecials, "txtHealthRegentTime", "Health Regent Time:", "5",
                    "scr_player_healthregentime", {.step = 1, .at = 22})),
    withLead("scr_player_sprinttime  ", quoted(kSpecials, "txtSprintTime", "Sprint Time:", "4",
                                               "scr_player_sprinttime", {.step = 1, .at = 23})),
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill Punish Count:", "3", "scr_teamKillPunishCount",
           {.step = 1}),
    quoted(kSpecials, "txtArtilleryTeamkillPenalty", "Artillery Teamkill Penalty:", "0.25",
           "scr_team_artilleryTeamKillPenalty", {.step = 1}),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers Spawn Delay:", "20",
           "scr_team_teamkillspawndelay", {.step = 1, .at = 14}),
    announced(kSpecials, "ckKickTeamKillers", "Kick Teamkillers", "scr_team_kickteamkillers", {.step = 1},
              "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanPenalty", "Teamkiller playlist ban penalty",
              "scr_team_teamkillerplaylistbanpenalty", {.step = 1},
              "Teamkiller playlist ban penalty set to ON", "Teamkiller playlist ban penalty set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanQuantum", "Teamkiller playlist ban quantum",
              "scr_team_teamkillerplaylistbanquantum", {.step = 1},
              "Teamkiller playlist ban quantum set to ON", "Teamkiller playlist ban quantum set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill Point Loss", "scr_team_teamkillpointloss",
              {.step = 1}, "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicideSpawnDelay", "Suicide Spawn Delay", "scr_player_suicidespawndelay",
              {.step = 1}, "Suicide Spawn Delay set to ON", "Suicide Spawn Delay set to OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide Point Loss", "scr_game_suicidepointloss", {.step = 1},
              "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death Point Loss", "scr_game_deathpointloss", {.step = 1},
              "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only Headshots", "scr_game_onlyheadshots", {.step = 1},
              "Only Headshots set to ON", "Only Headshots set to OFF"),
    // The answer to a query wins over the listing's value; a missing or
    // unreadable answer leaves what the listing gave.
    readAgain({.step = 17, .at = 67, .source = Source::Query, .reading = Reading::OneTicks},
              announced(kSpecials, "ckVehiclesEnabled", "Enable vehicles", "scr_vehicles_enabled",
                        {.step = 1}, "Vehicles ENABLED", "Vehicles DISABLED")),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints", {.step = 1},
              "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              {.step = 1}, "Hardpoints Allow Artillery set to ON", "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsDogs", "Allow Dogs", "scr_hardpoint_allowdogs", {.step = 1},
              "Hardpoints Allow Dogs set to ON", "Hardpoints Allow Dogs set to OFF"),
    announced(kHardpoints, "ckHardpointsRadar", "Allow Radar", "scr_hardpoint_allowradar", {.step = 1},
              "Hardpoints Allow Radar set to ON", "Hardpoints Allow Radar set to OFF"),
    announced(kHardpoints, "ckHardpointsSupply", "Allow Supply", "scr_hardpoint_allowsupply", {.step = 1},
              "Hardpoints Allow Supply set to ON", "Hardpoints Allow Supply set to OFF"),
    // "AUV" is what the players have always been told.
    announced(kHardpoints, "ckHardpointsAUV", "Allow UAV", "scr_hardpoint_allowuav", {.step = 1},
              "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},
    heading(kHardpoints, "lblDogs", "Dogs settings", true),
    quoted(kHardpoints, "txtDogsCount", "Count:", "8", "scr_dog_count", {.step = 1}),
    quoted(kHardpoints, "txtDogsHardpointInterval", "Hardpoint interval:", "180",
           "scr_dog_hardpoint_interval", {.step = 1}),
    quoted(kHardpoints, "txtDogsHealth", "Health:", "100", "scr_dog_health", {.step = 1}),
    readAgain(
        {.step = 19, .at = 68, .source = Source::Query},
        quoted(kHardpoints, "txtDogsMaxAtOnce", "Max at once:", "4", "scr_dog_max_at_once", {.step = 1})),
    quoted(kHardpoints, "txtDogsTime", "Time:", "60", "scr_dog_time", {.step = 1}),

    // Weapons
    heading(kWeapons, "lblWeapons", "Weapons", true),
    silent(kWeapons, "ckWeapMines", "Mines", "scr_weapon_allowmines", {.step = 3}),
    silent(kWeapons, "ckWeapFrags", "Frag grenades", "scr_weapon_allowfrags", {.step = 3, .at = 38}),
    silent(kWeapons, "ckWeapFlash", "Flash grenades", "scr_weapon_allowflash", {.step = 3, .at = 37}),
    silent(kWeapons, "ckWeapC4", "C4", "scr_weapon_allowc4", {.step = 3, .at = 36}),
    silent(kWeapons, "ckWeapBetty", "Bouncing Betty", "scr_weapon_allowbetty", {.step = 3, .at = 35}),
    silent(kWeapons, "ckWeapRPG", "RPG's", "scr_weapon_allowrpgs", {.step = 3}),
    silent(kWeapons, "ckWeapSatchel", "Satchel", "scr_weapon_allowsatchel", {.step = 3}),
    silent(kWeapons, "ckWeapSmoke", "Smoke grenades", "scr_weapon_allowsmoke", {.step = 3}),
    heading(kWeapons, "lblBettySettings", "Bouncing Betty settings", true),
    quoted(kWeapons, "txtBettyDetonateRadius", "Detonate Radius:", "150", "bettyDetonateRadius", {.step = 5}),
    quoted(kWeapons, "txtBettyTimeBeforeDetonate", "Time before detonate:", "0.45", "bettyTimeBeforeDetonate",
           {.step = 5}),
    quoted(kWeapons, "txtBettyUpVelocity", "Up velocity:", "296", "bettyUpVelocity", {.step = 5}),
    heading(kWeapons, "lblPoisonGas", "Poison gas settings", true),
    quoted(kWeapons, "txtPoisonDuration", "Poison duration:", "8", "poisonDuration",
           {.step = 21, .at = 69, .source = Source::Query}),
    quoted(kWeapons, "txtPoisonEffectRadius", "Tabun effect radius:", "150", "tabun_effect_radius",
           {.step = 7}),
    quoted(kWeapons, "txtPoisonShockRadius", "Tabun shock radius:", "150", "tabun_shock_radius", {.step = 7}),
    quoted(kWeapons, "txtPoisonGasDuration", "Gas duration:", "3", "tabunGasDuration", {.step = 7}),
    quoted(kWeapons, "txtPoisonInitialGasShockDuration", "Initial gas shock duration:", "7",
           "tabunInitialGasShockDuration", {.step = 7}),
    quoted(kWeapons, "txtPoisonWalkInGasShockDuration", "Walk in gas shock duration:", "4",
           "tabunWalkInGasShockDuration", {.step = 7}),

    // Voice Chat
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", {.step = 9}, "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
    announced(kVoice, "ckVoiceDeadChat", "Voice Deadchat", "voice_deadChat", {.step = 11},
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice Global", "voice_global", {.step = 11}, "Voice Global ENABLED",
              "Voice Global DISABLED"),
    announced(kVoice, "ckVoiceLocalEcho", "Local Echo", "voice_localEcho", {.step = 11},
              "Voice Local Echo set to ON", "Voice Local Echo set to OFF"),
    {.page = kVoice,
     .control = "slrVoiceChatQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "sv_voicequality",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9,
     .read = {.step = 9, .at = 52, .name = "sv_voiceQuality"}},
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "500", "g_voiceChatTalkingDuration",
           {.step = 13}),
    {.page = kVoice, .control = "Line2", .kind = Kind::Line},

    // Client Settings
    heading(kClient, "lblTimedOut", "Time Out", true),
    quoted(kClient, "txtTimeOut", "Time out:", "240", "sv_timeout", {.step = 9, .at = 53}),
    quoted(kClient, "txtZombieTime", "Zombie time:", "2", "sv_zombietime", {.step = 9, .at = 54}),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "3", "sv_reconnectlimit", {.step = 9, .at = 56}),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", {.step = 13},
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckDisableClientConsole", "Disable clientconsole", "sv_disableClientConsole",
              {.step = 9, .at = 55}, "Disable Client Console set to ON", "Disable Client Console set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", {.step = 13},
              "No Script Spam set to ON", "No Script Spam set to OFF"),
};

// ---- Retrieval -------------------------------------------------------------------------

// Eight listings, each read one step after it went out; the buffer keeps
// growing from the first on, so a later step also sees the earlier replies
// (a weapon switch in both the scr and the scr_weapon listing is read from
// the later one). Three variables no listing holds for certain are asked on
// their own, each into an emptied buffer.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_weapon"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "betty"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "tabun"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "sv_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "voice"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "ui_"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "scr_vehicles_enabled"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "scr_dog_max_at_once"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "poisonDuration"},
    {.action = Action::Parse},
};

// Joins the tables above, which must therefore be defined first. Steps are counted from zero, with
// requests on even numbers and their parses on odd ones: "scr" goes out at 0 and is read at 1,
// "ui_" at 14 and 15, and the last query at 20 and 21. Adding a listing before the queries would
// move their parses from 17, 19 and 21 to 19, 21 and 23, and the .read of the three rows would
// have to follow. A listing added after the queries would disturb no existing number. ReadBack is
// instantiated with kSettings itself, so rows and retrieval cannot name different variables.
constexpr Descriptor kCoD5Dialog{
    .form = "frmDialogCoD5",
    .caption = "Call of Duty: WaW",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always speaks
    // the World at War listing.
    .listingWord = "dvarlist",
    .prompt = PromptVariant::A,
    // The start texts stay until a retrieval or a preset fills the boxes.
    .resetAtLoad = false,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
    .titleAfterLanguage = true,
};

} // namespace

// Static, so the rows can be examined without a server window. The descriptor is local to this
// source file by its unnamed namespace, and this function is how other code gets to it.
const Descriptor& frmDialogCoD5::Table() {
    // Returns the same constant object the constructor passes to the base class, so a caller sees
    // exactly the rows the dialog is built from. It can be read but not changed.
    return kCoD5Dialog;
}

// The base constructor comes first because the size below depends on the controls it builds from
// the table. No control needs adjusting by name here, so a control can be renamed in its row
// without touching this body. Form_Load stays last, after the size is settled.
frmDialogCoD5::frmDialogCoD5(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD5Dialog, window, parent) {
    // The lower limit lies 80 pixels below the opening width of 600, so the user can make the
    // dialog somewhat narrower but not squeeze the labels and boxes further. A limit above 600
    // would override the width asked for in the next call.
    setMinimumWidth(520);
    // The width is fixed but the height comes from the contents, so added rows make the dialog
    // open taller without a change here. The hint is only useful once the pages and rows exist;
    // taken earlier, it would measure an empty dialog. It is also taken before Form_Load, so
    // anything that call changes does not count towards the height.
    resize(600, sizeHint().height());
    Form_Load();
}
