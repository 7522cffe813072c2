#include "dialogs/settings/frmDialogCoD4.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kSpecials = "TabControlPage2";
constexpr const char* kHardpoints = "TabControlPage3";
constexpr const char* kWeapons = "TabControlPage4";
constexpr const char* kVoice = "fgddfg";
constexpr const char* kClient = "TabControlPage6";
constexpr const char* kAssault = "TabControlPage7";
constexpr const char* kSMG = "TabControlPage8";
constexpr const char* kShotguns = "TabControlPage9";
constexpr const char* kLMG = "TabControlPage10";
constexpr const char* kSniper = "TabControlPage11";
constexpr const char* kOthers = "TabControlPage12";

constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},
    {.name = kSpecials, .caption = "Specials"},
    {.name = kHardpoints, .caption = "Hardpoints"},
    {.name = kWeapons, .caption = "Weapons"},
    {.name = kVoice, .caption = "Voice Chat"},
    {.name = kClient, .caption = "Client Settings"},
    // The weapons, one inner page per kind.
    {.name = kAssault, .caption = "Assault Rifles", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kSMG, .caption = "SMG", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kShotguns, .caption = "Shotguns", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kLMG, .caption = "LMG", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kSniper, .caption = "Sniper Rifles", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kOthers, .caption = "Others", .tabs = "tcWeapons", .inPage = kWeapons},
};

// ---- Settings ------------------------------------------------------------------------

constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly fire:", "scr_team_fftype", kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", kSpectateType),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", "scr_game_allowkillcam ",
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", "scr_teambalance ",
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "scr_drawfriend", "scr_drawfriend ",
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs", "g_redCrosshairs ",
              "Red crosshair over enemy set to ON", "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckCompassShowEnemies", "Show enemies on compass", "g_compassShowEnemies",
              "g_compassShowEnemies ", "Show Enemies on Compass ENABLED", "Show Enemies on Compass DISABLED"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_player_forcerespawn",
              "scr_player_forcerespawn ", "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckHitIcon", "Hit icon", "scr_enable_hiticon", "scr_enable_hiticon ",
              "Hit Icon ENABLED", "Hit Icon DISABLED"),
    announced(kGeneral, "ckNightVision", "Nightvision", "scr_enable_nightvision", "scr_enable_nightvision ",
              "Nightvision ENABLED", "Nightvision DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "ui_hud_obituaries", "ui_hud_obituaries ",
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show object icons", "ui_hud_showobjicons",
              "ui_hud_showobjicons ", "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", "scr_hardcore ", "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", "scr_oldschool ", "Oldschool set to ON",
              "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. health:", "100", "scr_player_maxhealth", "scr_player_maxhealth "),
    quoted(kSpecials, "txtHealthRegentTime", "Health regent time:", "5", "scr_player_healthregentime",
           "scr_player_healthregentime  "),
    quoted(kSpecials, "txtSprintTime", "Sprint time:", "4", "scr_player_sprinttime",
           "scr_player_sprinttime  "),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers spawn delay:", "20",
           "scr_team_teamkillspawndelay", "scr_team_teamkillspawndelay "),
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill punish count:", "3", "scr_teamKillPunishCount",
           "scr_teamKillPunishCount "),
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
    silent(kSpecials, "ckOnlyHeadshots", "Only headshots", "scr_game_onlyheadshots",
           "scr_game_onlyheadshots "),
    announced(kSpecials, "ckForceUAV", "Force UAV", "scr_game_forceuav", "scr_game_forceuav ",
              "Force UAV set to ON", "Force UAV set to OFF"),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints",
              "scr_game_hardpoints ", "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              "scr_hardpoint_allowartillery ", "Hardpoints Allow Artillery set to ON",
              "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsAUV", "Allow UAV", "scr_hardpoint_allowuav",
              "scr_hardpoint_allowuav ", "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    announced(kHardpoints, "ckHardpointsHelicopter", "Allow Helicopter", "scr_hardpoint_allowhelicopter",
              "scr_hardpoint_allowhelicopter ", "Hardpoints Allow Helicopter set to ON",
              "Hardpoints Allow Helicopter set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},

    // Weapons
    silent(kAssault, "ckM16", "M16", "weap_allow_m16", "weap_allow_m16 "),
    silent(kAssault, "ckAK47", "AK47", "weap_allow_ak47", "weap_allow_ak47 "),
    silent(kAssault, "ckM4", "M4", "weap_allow_m4", "weap_allow_m4 "),
    silent(kAssault, "ckG3", "G3", "weap_allow_g3", "weap_allow_g3 "),
    silent(kAssault, "ckG36C", "G36 C", "weap_allow_g36c", "weap_allow_g36c "),
    silent(kAssault, "ckM14", "M14", "weap_allow_m14", "weap_allow_m14 "),
    silent(kAssault, "ckMP44", "MP44", "weap_allow_mp44", "weap_allow_mp44 "),
    silent(kSMG, "ckMP5", "MP5", "weap_allow_mp5", "weap_allow_mp5 "),
    silent(kSMG, "ckSkorpion", "Skorpion", "weap_allow_skorpion", "weap_allow_skorpion "),
    silent(kSMG, "ckUzi", "Uzi", "weap_allow_uzi", "weap_allow_uzi "),
    silent(kSMG, "ckAK74U", "AK74 U", "weap_allow_ak74u", "weap_allow_ak74u "),
    silent(kSMG, "ckP90", "P90", "weap_allow_p90", "weap_allow_p90 "),
    silent(kShotguns, "ckM1014", "M1014", "weap_allow_m1014", "weap_allow_m1014 "),
    silent(kShotguns, "ckWinchester1200", "Winchester 1200", "weap_allow_winchester1200",
           "weap_allow_winchester1200 "),
    silent(kLMG, "ckSAW", "SAW", "weap_allow_saw", "weap_allow_saw "),
    silent(kLMG, "ckRPD", "RPD", "weap_allow_rpd", "weap_allow_rpd "),
    silent(kLMG, "ckM60E4", "M60 E4", "weap_allow_m60e4", "weap_allow_m60e4 "),
    silent(kSniper, "ckDragunov", "Dragunov", "weap_allow_dragunov", "weap_allow_dragunov "),
    silent(kSniper, "ckM40A3", "M40 A3", "weap_allow_m40a3", "weap_allow_m40a3 "),
    silent(kSniper, "ckBarrett", "Barrett", "weap_allow_barrett", "weap_allow_barrett "),
    silent(kSniper, "ckRemington700", "Remington 700", "weap_allow_remington700", "weap_allow_remington700 "),
    silent(kSniper, "ckM21", "M21", "weap_allow_m21", "weap_allow_m21 "),
    {.page = kOthers, .control = "lblPistols", .kind = Kind::Heading, .label = "Pistols"},
    silent(kOthers, "ckBeretta", "Beretta", "weap_allow_beretta", "weap_allow_beretta "),
    silent(kOthers, "ckColt45", "Colt 45", "weap_allow_colt45", "weap_allow_colt45 "),
    silent(kOthers, "ckUSP", "USP", "weap_allow_usp", "weap_allow_usp "),
    silent(kOthers, "ckDesertEagle", "Desert Eagle", "weap_allow_deserteagle", "weap_allow_deserteagle "),
    silent(kOthers, "ckDesertEagleGold", "Desert Eagle Gold", "weap_allow_deserteaglegold",
           "weap_allow_deserteaglegold "),
    {.page = kOthers, .control = "lblGrenades", .kind = Kind::Heading, .label = "Grenades"},
    silent(kOthers, "ckFragGrenade", "Frag grenade", "weap_allow_frag_grenade", "weap_allow_frag_grenade "),
    silent(kOthers, "ckConcussionGrenade", "Concussion grenade", "weap_allow_concussion_grenade",
           "weap_allow_concussion_grenade "),
    silent(kOthers, "ckFlashGrenade", "Flash grenade", "weap_allow_flash_grenade",
           "weap_allow_flash_grenade "),
    silent(kOthers, "ckSmokeGrenade", "Smoke grenade", "weap_allow_smoke_grenade",
           "weap_allow_smoke_grenade "),

    // Voice Chat
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", "sv_voice ", "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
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
    announced(kVoice, "ckVoiceDeadChat", "Voice deadchat", "voice_deadChat", "voice_deadChat ",
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice global", "voice_global", "voice_global ",
              "Voice Global ENABLED", "Voice Global DISABLED"),
    announced(kVoice, "ckVoiceLocalEcho", "Local echo", "voice_localEcho", "voice_localEcho ",
              "Voice Local Echo set to ON", "Voice Local Echo set to OFF"),
    announced(kVoice, "ckVoiceMicMute", "WinVoice mic mute", "winvoice_mic_mute", "winvoice_mic_mute ",
              "WinVoice Mic Mute set to ON", "WinVoice Mic Mute set to OFF"),
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "500", "g_voiceChatTalkingDuration",
           "g_voiceChatTalkingDuration "),
    {.page = kVoice, .control = "Line2", .kind = Kind::Line},

    // Client Settings
    {.page = kClient, .control = "lblTimedOut", .kind = Kind::Heading, .label = "Time Out"},
    quoted(kClient, "txtTimeOut", "Time out:", "240", "sv_timeout", "sv_timeout "),
    quoted(kClient, "txtZombieTime", "Zombie time:", "2", "sv_zombietime", "sv_zombietime "),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "3", "sv_reconnectlimit", "sv_reconnectlimit "),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", "g_inactivity ",
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckSpectatorIncativity", "Spectator inactivity", "g_inactivityspectator",
              "g_inactivityspectator ", "Inactivity Spectator Timeout set to ON",
              "Inactivity Spectator Timeout set to OFF"),
    announced(kClient, "ckDisableClientConsole", "Disable clientconsole", "sv_disableClientConsole",
              "sv_disableClientConsole ", "Disable Client Console set to ON",
              "Disable Client Console set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", "g_no_script_spam ",
              "No Script Spam set to ON", "No Script Spam set to OFF"),
};

// ---- Retrieval -------------------------------------------------------------------------

// Six listings, each read one step after it went out; the buffer keeps
// growing from the first on, so a later step also sees the earlier replies.
// The microphone switch is a bare query of its own.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "ui_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "weap"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "sv_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "voice"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "winvoice_mic_mute"},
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
    listed("ckNightVision", 1, "scr_enable_nightvision", kState),
    listed("ckHitIcon", 1, "scr_enable_hiticon", kState),
    listed("ckHardcore", 1, "scr_hardcore", kState),
    listed("ckOldschool", 1, "scr_oldschool", kState),
    listed("txtTeamKillPunishCount", 1, "scr_teamKillPunishCount"),
    listed("ckKickTeamKillers", 1, "scr_team_kickteamkillers", kState),
    listed("txtTeamKillersSpawnDelay", 1, "scr_team_teamkillspawndelay"),
    listed("ckTeamKillPointLoss", 1, "scr_team_teamkillpointloss", kState),
    listed("ckSuicideSpawnDelay", 1, "scr_player_suicidespawndelay", kState),
    listed("ckSuicidePointLoss", 1, "scr_game_suicidepointloss", kState),
    listed("ckDeathPointLoss", 1, "scr_game_deathpointloss", kState),
    listed("ckOnlyHeadshots", 1, "scr_game_onlyheadshots", kState),
    listed("ckForceUAV", 1, "scr_game_forceuav", kState),
    listed("txtMaxHealth", 1, "scr_player_maxhealth"),
    listed("txtHealthRegentTime", 1, "scr_player_healthregentime"),
    listed("txtSprintTime", 1, "scr_player_sprinttime"),
    listed("ckHardpointsEnable", 1, "scr_game_hardpoints", kState),
    listed("ckHardpointsArtillery", 1, "scr_hardpoint_allowartillery", kState),
    listed("ckHardpointsAUV", 1, "scr_hardpoint_allowuav", kState),
    listed("ckHardpointsHelicopter", 1, "scr_hardpoint_allowhelicopter", kState),
    listed("ckShowObituaries", 3, "ui_hud_obituaries", kState),
    listed("ckShowObjectIcons", 3, "ui_hud_showobjicons", kState),
    listed("ckM16", 5, "weap_allow_m16", kState),
    listed("ckAK47", 5, "weap_allow_ak47", kState),
    listed("ckM4", 5, "weap_allow_m4", kState),
    listed("ckG3", 5, "weap_allow_g3", kState),
    listed("ckG36C", 5, "weap_allow_g36c", kState),
    listed("ckM14", 5, "weap_allow_m14", kState),
    listed("ckMP44", 5, "weap_allow_mp44", kState),
    listed("ckMP5", 5, "weap_allow_mp5", kState),
    listed("ckSkorpion", 5, "weap_allow_skorpion", kState),
    listed("ckUzi", 5, "weap_allow_uzi", kState),
    listed("ckAK74U", 5, "weap_allow_ak74u", kState),
    listed("ckP90", 5, "weap_allow_p90", kState),
    listed("ckM1014", 5, "weap_allow_m1014", kState),
    listed("ckWinchester1200", 5, "weap_allow_winchester1200", kState),
    listed("ckSAW", 5, "weap_allow_saw", kState),
    listed("ckRPD", 5, "weap_allow_rpd", kState),
    listed("ckM60E4", 5, "weap_allow_m60e4", kState),
    listed("ckDragunov", 5, "weap_allow_dragunov", kState),
    listed("ckM40A3", 5, "weap_allow_m40a3", kState),
    listed("ckBarrett", 5, "weap_allow_barrett", kState),
    listed("ckRemington700", 5, "weap_allow_remington700", kState),
    listed("ckM21", 5, "weap_allow_m21", kState),
    listed("ckBeretta", 5, "weap_allow_beretta", kState),
    listed("ckColt45", 5, "weap_allow_colt45", kState),
    listed("ckUSP", 5, "weap_allow_usp", kState),
    listed("ckDesertEagle", 5, "weap_allow_deserteagle", kState),
    listed("ckDesertEagleGold", 5, "weap_allow_deserteaglegold", kState),
    listed("ckFragGrenade", 5, "weap_allow_frag_grenade", kState),
    listed("ckConcussionGrenade", 5, "weap_allow_concussion_grenade", kState),
    listed("ckFlashGrenade", 5, "weap_allow_flash_grenade", kState),
    listed("ckSmokeGrenade", 5, "weap_allow_smoke_grenade", kState),
    listed("ckVoiceChatEnable", 7, "sv_voice", kState),
    listed("slrVoiceChatQuality", 7, "sv_voiceQuality", kPosition),
    listed("txtTimeOut", 7, "sv_timeout"),
    listed("txtZombieTime", 7, "sv_zombietime"),
    listed("ckDisableClientConsole", 7, "sv_disableClientConsole", kState),
    listed("txtReconnectLimit", 7, "sv_reconnectlimit"),
    listed("ckVoiceDeadChat", 9, "voice_deadChat", kState),
    listed("ckVoiceGlobal", 9, "voice_global", kState),
    listed("ckVoiceLocalEcho", 9, "voice_localEcho", kState),
    listed("ckRedIcon", 11, "g_redCrosshairs", kState),
    listed("ckCompassShowEnemies", 11, "g_compassShowEnemies", kState),
    listed("txtVoiceChatTalkingDuration", 11, "g_voiceChatTalkingDuration"),
    listed("ckInactivity", 11, "g_inactivity", kState),
    listed("ckSpectatorIncativity", 11, "g_inactivityspectator", kState),
    listed("ckNoScriptSpam", 11, "g_no_script_spam", kState),
    {.control = "ckVoiceMicMute",
     .step = 13,
     .source = Source::Query,
     .name = "winvoice_mic_mute",
     .reading = Reading::State},
};

constexpr Descriptor kCoD4Dialog{
    .form = "frmDialogCoD4",
    .caption = "Call of Duty 4",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always speaks
    // the Call of Duty 4 listing.
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    // The start texts stay until a retrieval or a preset fills the boxes.
    .resetAtLoad = false,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
};

} // namespace

const Descriptor& frmDialogCoD4::Table() {
    return kCoD4Dialog;
}

frmDialogCoD4::frmDialogCoD4(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoD4Dialog, window, parent) {
    setMinimumWidth(520);
    resize(600, sizeHint().height());
    Form_Load();
}
