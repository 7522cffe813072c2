#include "dialogs/settings/frmDialogCoD5.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kSpecials = "TabControlPage2";
constexpr const char* kHardpoints = "TabControlPage4";
constexpr const char* kWeapons = "TabControlPage5";
constexpr const char* kVoice = "TabControlPage3";
constexpr const char* kClient = "TabControlPage6";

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
    radio(kGeneral, "optFriendlyFire", "Friendly Fire:", "scr_team_fftype", kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", kSpectateType),
    announced(kGeneral, "ckTeamBalance", "Team Balance", "scr_teambalance", "scr_teambalance ",
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", "scr_game_allowkillcam ",
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "scr_drawfriend", "scr_drawfriend ",
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs", "g_redCrosshairs ",
              "Red crosshair over enemy set to ON", "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force Respawn", "scr_player_forcerespawn",
              "scr_player_forcerespawn ", "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckCompassShowEnemies", "Show enemies on compass", "g_compassShowEnemies",
              "g_compassShowEnemies ", "Show Enemies on Compass ENABLED", "Show Enemies on Compass DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show Obituaries", "ui_hud_obituaries", "ui_hud_obituaries ",
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show Object Icons", "ui_hud_showobjicons",
              "ui_hud_showobjicons ", "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", "scr_hardcore ", "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", "scr_oldschool ", "Oldschool set to ON",
              "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. Health:", "100", "scr_player_maxhealth", "scr_player_maxhealth "),
    quoted(kSpecials, "txtHealthRegentTime", "Health Regent Time:", "5", "scr_player_healthregentime",
           "scr_player_healthregentime  "),
    quoted(kSpecials, "txtSprintTime", "Sprint Time:", "4", "scr_player_sprinttime",
           "scr_player_sprinttime  "),
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill Punish Count:", "3", "scr_teamKillPunishCount",
           "scr_teamKillPunishCount "),
    quoted(kSpecials, "txtArtilleryTeamkillPenalty", "Artillery Teamkill Penalty:", "0.25",
           "scr_team_artilleryTeamKillPenalty", "scr_team_artilleryTeamKillPenalty "),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers Spawn Delay:", "20",
           "scr_team_teamkillspawndelay", "scr_team_teamkillspawndelay "),
    announced(kSpecials, "ckKickTeamKillers", "Kick Teamkillers", "scr_team_kickteamkillers",
              "scr_team_kickteamkillers ", "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanPenalty", "Teamkiller playlist ban penalty",
              "scr_team_teamkillerplaylistbanpenalty", "scr_team_teamkillerplaylistbanpenalty ",
              "Teamkiller playlist ban penalty set to ON", "Teamkiller playlist ban penalty set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanQuantum", "Teamkiller playlist ban quantum",
              "scr_team_teamkillerplaylistbanquantum", "scr_team_teamkillerplaylistbanquantum ",
              "Teamkiller playlist ban quantum set to ON", "Teamkiller playlist ban quantum set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill Point Loss", "scr_team_teamkillpointloss",
              "scr_team_teamkillpointloss ", "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicideSpawnDelay", "Suicide Spawn Delay", "scr_player_suicidespawndelay",
              "scr_player_suicidespawndelay ", "Suicide Spawn Delay set to ON",
              "Suicide Spawn Delay set to OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide Point Loss", "scr_game_suicidepointloss",
              "scr_game_suicidepointloss ", "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death Point Loss", "scr_game_deathpointloss",
              "scr_game_deathpointloss ", "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only Headshots", "scr_game_onlyheadshots",
              "scr_game_onlyheadshots ", "Only Headshots set to ON", "Only Headshots set to OFF"),
    announced(kSpecials, "ckVehiclesEnabled", "Enable vehicles", "scr_vehicles_enabled",
              "scr_vehicles_enabled ", "Vehicles ENABLED", "Vehicles DISABLED"),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints",
              "scr_game_hardpoints ", "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              "scr_hardpoint_allowartillery ", "Hardpoints Allow Artillery set to ON",
              "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsDogs", "Allow Dogs", "scr_hardpoint_allowdogs",
              "scr_hardpoint_allowdogs ", "Hardpoints Allow Dogs set to ON",
              "Hardpoints Allow Dogs set to OFF"),
    announced(kHardpoints, "ckHardpointsRadar", "Allow Radar", "scr_hardpoint_allowradar",
              "scr_hardpoint_allowradar ", "Hardpoints Allow Radar set to ON",
              "Hardpoints Allow Radar set to OFF"),
    announced(kHardpoints, "ckHardpointsSupply", "Allow Supply", "scr_hardpoint_allowsupply",
              "scr_hardpoint_allowsupply ", "Hardpoints Allow Supply set to ON",
              "Hardpoints Allow Supply set to OFF"),
    // "AUV" is what the players have always been told.
    announced(kHardpoints, "ckHardpointsAUV", "Allow UAV", "scr_hardpoint_allowuav",
              "scr_hardpoint_allowuav ", "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},
    heading(kHardpoints, "lblDogs", "Dogs settings", true),
    quoted(kHardpoints, "txtDogsCount", "Count:", "8", "scr_dog_count", "scr_dog_count "),
    quoted(kHardpoints, "txtDogsHardpointInterval", "Hardpoint interval:", "180",
           "scr_dog_hardpoint_interval", "scr_dog_hardpoint_interval "),
    quoted(kHardpoints, "txtDogsHealth", "Health:", "100", "scr_dog_health", "scr_dog_health "),
    quoted(kHardpoints, "txtDogsMaxAtOnce", "Max at once:", "4", "scr_dog_max_at_once",
           "scr_dog_max_at_once "),
    quoted(kHardpoints, "txtDogsTime", "Time:", "60", "scr_dog_time", "scr_dog_time "),

    // Weapons
    heading(kWeapons, "lblWeapons", "Weapons", true),
    silent(kWeapons, "ckWeapMines", "Mines", "scr_weapon_allowmines", "scr_weapon_allowmines "),
    silent(kWeapons, "ckWeapFrags", "Frag grenades", "scr_weapon_allowfrags", "scr_weapon_allowfrags "),
    silent(kWeapons, "ckWeapFlash", "Flash grenades", "scr_weapon_allowflash", "scr_weapon_allowflash "),
    silent(kWeapons, "ckWeapC4", "C4", "scr_weapon_allowc4", "scr_weapon_allowc4 "),
    silent(kWeapons, "ckWeapBetty", "Bouncing Betty", "scr_weapon_allowbetty", "scr_weapon_allowbetty "),
    silent(kWeapons, "ckWeapRPG", "RPG's", "scr_weapon_allowrpgs", "scr_weapon_allowrpgs "),
    silent(kWeapons, "ckWeapSatchel", "Satchel", "scr_weapon_allowsatchel", "scr_weapon_allowsatchel "),
    silent(kWeapons, "ckWeapSmoke", "Smoke grenades", "scr_weapon_allowsmoke", "scr_weapon_allowsmoke "),
    heading(kWeapons, "lblBettySettings", "Bouncing Betty settings", true),
    quoted(kWeapons, "txtBettyDetonateRadius", "Detonate Radius:", "150", "bettyDetonateRadius",
           "bettyDetonateRadius "),
    quoted(kWeapons, "txtBettyTimeBeforeDetonate", "Time before detonate:", "0.45", "bettyTimeBeforeDetonate",
           "bettyTimeBeforeDetonate "),
    quoted(kWeapons, "txtBettyUpVelocity", "Up velocity:", "296", "bettyUpVelocity", "bettyUpVelocity "),
    heading(kWeapons, "lblPoisonGas", "Poison gas settings", true),
    quoted(kWeapons, "txtPoisonDuration", "Poison duration:", "8", "poisonDuration", "poisonDuration "),
    quoted(kWeapons, "txtPoisonEffectRadius", "Tabun effect radius:", "150", "tabun_effect_radius",
           "tabun_effect_radius "),
    quoted(kWeapons, "txtPoisonShockRadius", "Tabun shock radius:", "150", "tabun_shock_radius",
           "tabun_shock_radius "),
    quoted(kWeapons, "txtPoisonGasDuration", "Gas duration:", "3", "tabunGasDuration", "tabunGasDuration "),
    quoted(kWeapons, "txtPoisonInitialGasShockDuration", "Initial gas shock duration:", "7",
           "tabunInitialGasShockDuration", "tabunInitialGasShockDuration "),
    quoted(kWeapons, "txtPoisonWalkInGasShockDuration", "Walk in gas shock duration:", "4",
           "tabunWalkInGasShockDuration", "tabunWalkInGasShockDuration "),

    // Voice Chat
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", "sv_voice ", "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
    announced(kVoice, "ckVoiceDeadChat", "Voice Deadchat", "voice_deadChat", "voice_deadChat ",
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice Global", "voice_global", "voice_global ",
              "Voice Global ENABLED", "Voice Global DISABLED"),
    announced(kVoice, "ckVoiceLocalEcho", "Local Echo", "voice_localEcho", "voice_localEcho ",
              "Voice Local Echo set to ON", "Voice Local Echo set to OFF"),
    {.page = kVoice,
     .control = "slrVoiceChatQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "sv_voicequality",
     .lead = "sv_voicequality ",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9},
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "500", "g_voiceChatTalkingDuration",
           "g_voiceChatTalkingDuration "),
    {.page = kVoice, .control = "Line2", .kind = Kind::Line},

    // Client Settings
    heading(kClient, "lblTimedOut", "Time Out", true),
    quoted(kClient, "txtTimeOut", "Time out:", "240", "sv_timeout", "sv_timeout "),
    quoted(kClient, "txtZombieTime", "Zombie time:", "2", "sv_zombietime", "sv_zombietime "),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "3", "sv_reconnectlimit", "sv_reconnectlimit "),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", "g_inactivity ",
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckDisableClientConsole", "Disable clientconsole", "sv_disableClientConsole",
              "sv_disableClientConsole ", "Disable Client Console set to ON",
              "Disable Client Console set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", "g_no_script_spam ",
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

constexpr Reading kState = Reading::State;
constexpr Reading kIndex = Reading::Index;
constexpr Reading kPosition = Reading::Position;

constexpr Retrieval kRetrieval[] = {
    listed("optFriendlyFire", 1, "scr_team_fftype", kIndex),
    listed("ckKillcam", 1, "scr_game_allowkillcam", kState),
    listed("optSpectateType", 1, "scr_game_spectatetype", kIndex),
    listed("ckTeamBalance", 1, "scr_teambalance", kState),
    listed("ckDrawFriend", 1, "scr_drawfriend", kState),
    listed("ckForceRespawn", 1, "scr_player_forcerespawn", kState),
    listed("ckHardcore", 1, "scr_hardcore", kState),
    listed("ckOldschool", 1, "scr_oldschool", kState),
    listed("txtTeamKillPunishCount", 1, "scr_teamKillPunishCount"),
    listed("txtArtilleryTeamkillPenalty", 1, "scr_team_artilleryTeamKillPenalty"),
    listed("ckKickTeamKillers", 1, "scr_team_kickteamkillers", kState),
    listed("ckTeamkillerPlaylistBanPenalty", 1, "scr_team_teamkillerplaylistbanpenalty", kState),
    listed("ckTeamkillerPlaylistBanQuantum", 1, "scr_team_teamkillerplaylistbanquantum", kState),
    listed("txtTeamKillersSpawnDelay", 1, "scr_team_teamkillspawndelay"),
    listed("ckTeamKillPointLoss", 1, "scr_team_teamkillpointloss", kState),
    listed("ckSuicideSpawnDelay", 1, "scr_player_suicidespawndelay", kState),
    listed("ckSuicidePointLoss", 1, "scr_game_suicidepointloss", kState),
    listed("ckDeathPointLoss", 1, "scr_game_deathpointloss", kState),
    listed("ckOnlyHeadshots", 1, "scr_game_onlyheadshots", kState),
    listed("ckVehiclesEnabled", 1, "scr_vehicles_enabled", kState),
    listed("txtMaxHealth", 1, "scr_player_maxhealth"),
    listed("txtHealthRegentTime", 1, "scr_player_healthregentime"),
    listed("txtSprintTime", 1, "scr_player_sprinttime"),
    listed("ckHardpointsEnable", 1, "scr_game_hardpoints", kState),
    listed("ckHardpointsArtillery", 1, "scr_hardpoint_allowartillery", kState),
    listed("ckHardpointsDogs", 1, "scr_hardpoint_allowdogs", kState),
    listed("ckHardpointsRadar", 1, "scr_hardpoint_allowradar", kState),
    listed("ckHardpointsSupply", 1, "scr_hardpoint_allowsupply", kState),
    listed("ckHardpointsAUV", 1, "scr_hardpoint_allowuav", kState),
    listed("txtDogsCount", 1, "scr_dog_count"),
    listed("txtDogsHardpointInterval", 1, "scr_dog_hardpoint_interval"),
    listed("txtDogsHealth", 1, "scr_dog_health"),
    listed("txtDogsMaxAtOnce", 1, "scr_dog_max_at_once"),
    listed("txtDogsTime", 1, "scr_dog_time"),
    listed("ckWeapBetty", 3, "scr_weapon_allowbetty", kState),
    listed("ckWeapC4", 3, "scr_weapon_allowc4", kState),
    listed("ckWeapFlash", 3, "scr_weapon_allowflash", kState),
    listed("ckWeapFrags", 3, "scr_weapon_allowfrags", kState),
    listed("ckWeapMines", 3, "scr_weapon_allowmines", kState),
    listed("ckWeapRPG", 3, "scr_weapon_allowrpgs", kState),
    listed("ckWeapSatchel", 3, "scr_weapon_allowsatchel", kState),
    listed("ckWeapSmoke", 3, "scr_weapon_allowsmoke", kState),
    listed("txtBettyDetonateRadius", 5, "bettyDetonateRadius"),
    listed("txtBettyTimeBeforeDetonate", 5, "bettyTimeBeforeDetonate"),
    listed("txtBettyUpVelocity", 5, "bettyUpVelocity"),
    listed("txtPoisonEffectRadius", 7, "tabun_effect_radius"),
    listed("txtPoisonShockRadius", 7, "tabun_shock_radius"),
    listed("txtPoisonGasDuration", 7, "tabunGasDuration"),
    listed("txtPoisonInitialGasShockDuration", 7, "tabunInitialGasShockDuration"),
    listed("txtPoisonWalkInGasShockDuration", 7, "tabunWalkInGasShockDuration"),
    listed("ckVoiceChatEnable", 9, "sv_voice", kState),
    listed("slrVoiceChatQuality", 9, "sv_voiceQuality", kPosition),
    listed("txtTimeOut", 9, "sv_timeout"),
    listed("txtZombieTime", 9, "sv_zombietime"),
    listed("ckDisableClientConsole", 9, "sv_disableClientConsole", kState),
    listed("txtReconnectLimit", 9, "sv_reconnectlimit"),
    listed("ckVoiceDeadChat", 11, "voice_deadChat", kState),
    listed("ckVoiceGlobal", 11, "voice_global", kState),
    listed("ckVoiceLocalEcho", 11, "voice_localEcho", kState),
    listed("ckRedIcon", 13, "g_redCrosshairs", kState),
    listed("ckCompassShowEnemies", 13, "g_compassShowEnemies", kState),
    listed("txtVoiceChatTalkingDuration", 13, "g_voiceChatTalkingDuration"),
    listed("ckInactivity", 13, "g_inactivity", kState),
    listed("ckNoScriptSpam", 13, "g_no_script_spam", kState),
    listed("ckShowObituaries", 15, "ui_hud_obituaries", kState),
    listed("ckShowObjectIcons", 15, "ui_hud_showobjicons", kState),
    // The answer to a query wins over the listing's value; a missing or
    // unreadable answer leaves what the listing gave.
    {.control = "ckVehiclesEnabled",
     .step = 17,
     .source = Source::Query,
     .name = "scr_vehicles_enabled",
     .reading = Reading::OneTicks},
    {.control = "txtDogsMaxAtOnce", .step = 19, .source = Source::Query, .name = "scr_dog_max_at_once"},
    {.control = "txtPoisonDuration", .step = 21, .source = Source::Query, .name = "poisonDuration"},
};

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
    .retrieval = kRetrieval,
    .titleAfterLanguage = true,
};

} // namespace

const Descriptor& frmDialogCoD5::Table() {
    return kCoD5Dialog;
}

frmDialogCoD5::frmDialogCoD5(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoD5Dialog, window, parent) {
    setMinimumWidth(520);
    resize(600, sizeHint().height());
    Form_Load();
}
