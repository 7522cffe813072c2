#include "dialogs/settings/frmDialogCoD6.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kSpecials = "TabControlPage2";
constexpr const char* kHardpoints = "TabControlPage3";
constexpr const char* kVoice = "fgddfg";
constexpr const char* kClient = "TabControlPage6";

constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},        {.name = kSpecials, .caption = "Specials"},
    {.name = kHardpoints, .caption = "Hardpoints"},  {.name = kVoice, .caption = "Voice Chat"},
    {.name = kClient, .caption = "Client Settings"},
};

// ---- Settings ------------------------------------------------------------------------

// The rows stand in the order the pages show them. The keys are the
// server's variable names in its own spelling ("g_redCrosshairs"); health
// regeneration and sprint time go out with two blanks after the name, as
// the server has always been sent them.
constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly fire:", "scr_team_fftype", kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", kSpectateType),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", "scr_game_allowkillcam ",
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs", "g_redCrosshairs ",
              "Red crosshair over enemy set to ON", "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_player_forcerespawn",
              "scr_player_forcerespawn ", "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "ui_hud_obituaries", "ui_hud_obituaries ",
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show object icons", "ui_hud_showobjicons",
              "ui_hud_showobjicons ", "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", "scr_hardcore ", "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", "scr_oldschool ", "Oldschool set to ON",
              "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. health:", "", "scr_player_maxhealth", "scr_player_maxhealth "),
    quoted(kSpecials, "txtHealthRegentTime", "Health regent time:", "", "scr_player_healthregentime",
           "scr_player_healthregentime  "),
    quoted(kSpecials, "txtSprintTime", "Sprint time:", "", "scr_player_sprinttime",
           "scr_player_sprinttime  "),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers spawn delay:", "",
           "scr_team_teamkillspawndelay", "scr_team_teamkillspawndelay "),
    announced(kSpecials, "ckKickTeamKillers", "Kick teamkillers", "scr_team_kickteamkillers",
              "scr_team_kickteamkillers ", "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill point loss", "scr_team_teamkillpointloss",
              "scr_team_teamkillpointloss ", "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicideSpawnDelay", "Suicide spawn delay", "scr_player_suicidespawndelay",
              "scr_player_suicidespawndelay ", "Suicide Spawn Delay set to ON",
              "Suicide Spawn Delay set to OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide point loss", "scr_game_suicidepointloss",
              "scr_game_suicidepointloss ", "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death point loss", "scr_game_deathpointloss",
              "scr_game_deathpointloss ", "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only headshots", "scr_game_onlyheadshots",
              "scr_game_onlyheadshots ", "Only Headshots set to ON", "Only Headshots set to OFF"),
    announced(kSpecials, "ckForceUAV", "Force UAV", "scr_game_forceuav", "scr_game_forceuav ",
              "Force UAV set to ON", "Force UAV set to OFF"),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints",
              "scr_game_hardpoints ", "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              "scr_hardpoint_allowartillery ", "Hardpoints Allow Artillery set to ON",
              "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsAUV", "Allow AUV", "scr_hardpoint_allowuav",
              "scr_hardpoint_allowuav ", "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    announced(kHardpoints, "ckHardpointsHelicopter", "Allow Helicopter", "scr_hardpoint_allowhelicopter",
              "scr_hardpoint_allowhelicopter ", "Hardpoints Allow Helicopter set to ON",
              "Hardpoints Allow Helicopter set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},

    // Voice Chat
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
    announced(kVoice, "ckVoiceMicMute", "WinVoice mic mute", "winvoice_mic_mute", "winvoice_mic_mute ",
              "WinVoice Mic Mute set to ON", "WinVoice Mic Mute set to OFF"),
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "", "g_voiceChatTalkingDuration",
           "g_voiceChatTalkingDuration "),

    // Client Settings
    quoted(kClient, "txtTimeOut", "Time out:", "", "sv_timeout", "sv_timeout "),
    quoted(kClient, "txtZombieTime", "Zombie time:", "", "sv_zombietime", "sv_zombietime "),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "", "sv_reconnectlimit", "sv_reconnectlimit "),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", "g_inactivity ",
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", "g_no_script_spam ",
              "No Script Spam set to ON", "No Script Spam set to OFF"),
};

// ---- Retrieval -------------------------------------------------------------------------

// Twelve narrow listings, each read one step after it went out; the buffer
// keeps every reply from the first on.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr_game"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_hard"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_old"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_player"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_team"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "ui_hud"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "sv_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "winvoice"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_r"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_v"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_i"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_n"},
    {.action = Action::Parse},
};

constexpr Reading kState = Reading::State;
constexpr Reading kIndex = Reading::Index;

constexpr Retrieval kRetrieval[] = {
    listed("ckKillcam", 1, "scr_game_allowkillcam", kState),
    listed("optSpectateType", 1, "scr_game_spectatetype", kIndex),
    listed("ckSuicidePointLoss", 1, "scr_game_suicidepointloss", kState),
    listed("ckDeathPointLoss", 1, "scr_game_deathpointloss", kState),
    listed("ckOnlyHeadshots", 1, "scr_game_onlyheadshots", kState),
    listed("ckForceUAV", 1, "scr_game_forceuav", kState),
    listed("ckHardpointsEnable", 1, "scr_game_hardpoints", kState),
    listed("ckHardcore", 3, "scr_hardcore", kState),
    listed("ckHardpointsArtillery", 3, "scr_hardpoint_allowartillery", kState),
    listed("ckHardpointsAUV", 3, "scr_hardpoint_allowuav", kState),
    listed("ckHardpointsHelicopter", 3, "scr_hardpoint_allowhelicopter", kState),
    listed("ckOldschool", 5, "scr_oldschool", kState),
    listed("ckForceRespawn", 7, "scr_player_forcerespawn", kState),
    listed("ckSuicideSpawnDelay", 7, "scr_player_suicidespawndelay", kState),
    listed("txtMaxHealth", 7, "scr_player_maxhealth"),
    listed("txtHealthRegentTime", 7, "scr_player_healthregentime"),
    listed("txtSprintTime", 7, "scr_player_sprinttime"),
    listed("optFriendlyFire", 9, "scr_team_fftype", kIndex),
    listed("ckKickTeamKillers", 9, "scr_team_kickteamkillers", kState),
    listed("txtTeamKillersSpawnDelay", 9, "scr_team_teamkillspawndelay"),
    listed("ckTeamKillPointLoss", 9, "scr_team_teamkillpointloss", kState),
    listed("ckShowObituaries", 11, "ui_hud_obituaries", kState),
    listed("ckShowObjectIcons", 11, "ui_hud_showobjicons", kState),
    // The listing spells it with a capital Q; the command does not.
    listed("slrVoiceChatQuality", 13, "sv_voiceQuality", Reading::Position),
    listed("txtTimeOut", 13, "sv_timeout"),
    listed("txtZombieTime", 13, "sv_zombietime"),
    listed("txtReconnectLimit", 13, "sv_reconnectlimit"),
    listed("ckVoiceMicMute", 15, "winvoice_mic_mute", kState),
    listed("ckRedIcon", 17, "g_redCrosshairs", kState),
    listed("txtVoiceChatTalkingDuration", 19, "g_voiceChatTalkingDuration"),
    listed("ckInactivity", 21, "g_inactivity", kState),
    listed("ckNoScriptSpam", 23, "g_no_script_spam", kState),
};

constexpr Descriptor kCoD6Dialog{
    .form = "frmDialogCoD6",
    .caption = "Call of Duty: MW2",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always speaks
    // the Modern Warfare 2 listing.
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    // Nothing shows a value the server has not given or a preset holds.
    .resetAtLoad = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
};

} // namespace

const Descriptor& frmDialogCoD6::Table() {
    return kCoD6Dialog;
}

frmDialogCoD6::frmDialogCoD6(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoD6Dialog, window, parent) {
    setMinimumWidth(520);
    resize(600, sizeHint().height());
    Form_Load();
}
