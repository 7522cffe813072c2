#include "dialogs/settings/frmDialogCoD7.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kSpecials = "TabControlPage2";
constexpr const char* kKillstreaks = "TabControlPage4";
constexpr const char* kVoice = "TabControlPage3";
constexpr const char* kClient = "TabControlPage6";

constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},         {.name = kSpecials, .caption = "Specials"},
    {.name = kKillstreaks, .caption = "Killstreaks"}, {.name = kVoice, .caption = "Voice Chat"},
    {.name = kClient, .caption = "Client"},
};

// ---- Settings ------------------------------------------------------------------------

// A killstreak switch standing beside the one before it, two to a line.
constexpr Setting besides(Setting row) {
    row.sameLine = true;
    return row;
}

// The rows stand in the order the pages show them. The keys are the
// server's variable names in its own spelling; health regeneration and
// sprint time go out with two blanks after the name.
constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly Fire:", "scr_team_fftype", kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", kSpectateType),
    announced(kGeneral, "ckTeamBalance", "Team Balance", "scr_teambalance", "scr_teambalance ",
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", "scr_game_allowkillcam ",
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team Icons", "scr_drawfriend", "scr_drawfriend ",
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force Respawn", "scr_player_forcerespawn",
              "scr_player_forcerespawn ", "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", "scr_hardcore ", "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckFinalKillcam", "Final killcam", "scr_game_allowfinalkillcam",
              "scr_game_allowfinalkillcam ", "Final killcam set to ON", "Final killcam set to OFF"),
    announced(kGeneral, "ckKickTeamKillers", "Kick Teamkillers", "scr_team_kickteamkillers",
              "scr_team_kickteamkillers ", "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kGeneral, "ckSuicideSpawnDelay", "Suicide Spawn Delay", "scr_player_suicidespawndelay",
              "scr_player_suicidespawndelay ", "Suicide Spawn Delay set to ON",
              "Suicide Spawn Delay set to OFF"),
    quoted(kGeneral, "txtMaxHealth", "Max. Health:", "", "scr_player_maxhealth", "scr_player_maxhealth "),
    quoted(kGeneral, "txtHealthRegentTime", "Health Regen Time:", "", "scr_player_healthregentime",
           "scr_player_healthregentime  "),
    quoted(kGeneral, "txtSprintTime", "Sprint Time:", "", "scr_player_sprinttime", "scr_player_sprinttime  "),

    // Specials
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill Punish Count:", "", "scr_teamKillPunishCount",
           "scr_teamKillPunishCount "),
    quoted(kSpecials, "txtArtilleryTeamkillPenalty", "Artillery Teamkill Penalty:", "",
           "scr_team_artilleryTeamKillPenalty", "scr_team_artilleryTeamKillPenalty "),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers Spawn Delay:", "",
           "scr_team_teamkillspawndelay", "scr_team_teamkillspawndelay "),
    announced(kSpecials, "ckTeamkillerPlaylistBanPenalty", "Teamkiller playlist ban penalty",
              "scr_team_teamkillerplaylistbanpenalty", "scr_team_teamkillerplaylistbanpenalty ",
              "Teamkiller playlist ban penalty set to ON", "Teamkiller playlist ban penalty set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanQuantum", "Teamkiller playlist ban quantum",
              "scr_team_teamkillerplaylistbanquantum", "scr_team_teamkillerplaylistbanquantum ",
              "Teamkiller playlist ban quantum set to ON", "Teamkiller playlist ban quantum set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill Point Loss", "scr_team_teamkillpointloss",
              "scr_team_teamkillpointloss ", "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide Point Loss", "scr_game_suicidepointloss",
              "scr_game_suicidepointloss ", "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death Point Loss", "scr_game_deathpointloss",
              "scr_game_deathpointloss ", "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only Headshots", "scr_game_onlyheadshots",
              "scr_game_onlyheadshots ", "Only Headshots set to ON", "Only Headshots set to OFF"),

    // Killstreaks
    heading(kKillstreaks, "lblDogs", "Dogs settings"),
    quoted(kKillstreaks, "txtDogsCount", "Count:", "", "scr_dog_count", "scr_dog_count "),
    quoted(kKillstreaks, "txtDogsHealth", "Health:", "", "scr_dog_health", "scr_dog_health "),
    quoted(kKillstreaks, "txtDogsMaxAtOnce", "Max at once:", "", "scr_dog_max_at_once",
           "scr_dog_max_at_once "),
    quoted(kKillstreaks, "txtDogsTime", "Time:", "", "scr_dog_time", "scr_dog_time "),
    {.page = kKillstreaks, .control = "Line1", .kind = Kind::Line},
    announced(kKillstreaks, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints",
              "scr_game_hardpoints ", "Hardpoints ENABLED", "Hardpoints DISABLED"),
    besides(announced(kKillstreaks, "ckHardpointsArtillery", "Artillery", "scr_hardpoint_allowartillery",
                      "scr_hardpoint_allowartillery ", "Hardpoints Allow Artillery set to ON",
                      "Hardpoints Allow Artillery set to OFF")),
    announced(kKillstreaks, "ckHardpointsDogs", "Dogs", "scr_hardpoint_allowdogs", "scr_hardpoint_allowdogs ",
              "Hardpoints Allow Dogs set to ON", "Hardpoints Allow Dogs set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsRadar", "Radar", "scr_hardpoint_allowradar",
                      "scr_hardpoint_allowradar ", "Hardpoints Allow Radar set to ON",
                      "Hardpoints Allow Radar set to OFF")),
    announced(kKillstreaks, "ckHardpointsSupply", "Supply", "scr_hardpoint_allowsupply",
              "scr_hardpoint_allowsupply ", "Hardpoints Allow Supply set to ON",
              "Hardpoints Allow Supply set to OFF"),
    // "AUV" is what the players have always been told.
    besides(announced(kKillstreaks, "ckHardpointsAUV", "UAV", "scr_hardpoint_allowuav",
                      "scr_hardpoint_allowuav ", "Hardpoints Allow AUV set to ON",
                      "Hardpoints Allow AUV set to OFF")),
    announced(kKillstreaks, "ckHardpointsAirstrike", "Airstrike", "scr_hardpoint_allowairstrike",
              "scr_hardpoint_allowairstrike ", "Hardpoints Allow Airstrike set to ON",
              "Hardpoints Allow Airstrike set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsAutoTurret", "Auto Turret", "scr_hardpoint_allowauto_turret",
                      "scr_hardpoint_allowauto_turret ", "Hardpoints Allow Auto Turret set to ON",
                      "Hardpoints Allow Auto Turret set to OFF")),
    announced(kKillstreaks, "ckHardpointsCounterUAV", "Counter UAV", "scr_hardpoint_allowcounteruav",
              "scr_hardpoint_allowcounteruav ", "Hardpoints Allow Counter UAV set to ON",
              "Hardpoints Allow Counter UAV set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsHelicopter", "Helicopter",
                      "scr_hardpoint_allowhelicopter_comlink", "scr_hardpoint_allowhelicopter_comlink ",
                      "Hardpoints Allow Helicopter set to ON", "Hardpoints Allow Helicopter set to OFF")),
    announced(kKillstreaks, "ckHardpointsHelicopterGunner", "Helicopter Gunner",
              "scr_hardpoint_allowhelicopter_gunner", "scr_hardpoint_allowhelicopter_gunner ",
              "Hardpoints Allow Helicopter Gunner set to ON",
              "Hardpoints Allow Helicopter Gunner set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsHelicopterPlayer", "Helicopter Player",
                      "scr_hardpoint_allowhelicopter_player", "scr_hardpoint_allowhelicopter_player ",
                      "Hardpoints Allow Helicopter Player set to ON",
                      "Hardpoints Allow Helicopter Player set to OFF")),
    announced(kKillstreaks, "ckHardpointsMortar", "Mortar", "scr_hardpoint_allowmortar",
              "scr_hardpoint_allowmortar ", "Hardpoints Allow Mortar set to ON",
              "Hardpoints Allow Mortar set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsNapalm", "Napalm", "scr_hardpoint_allownapalm",
                      "scr_hardpoint_allownapalm ", "Hardpoints Allow Napalm set to ON",
                      "Hardpoints Allow Napalm set to OFF")),
    announced(kKillstreaks, "ckHardpointsRadarDirection", "Radar Direction",
              "scr_hardpoint_allowradardirection", "scr_hardpoint_allowradardirection ",
              "Hardpoints Allow Radar Direction set to ON", "Hardpoints Allow Radar Direction set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsRCXD", "RC-XD", "scr_hardpoint_allowrcbomb",
                      "scr_hardpoint_allowrcbomb ", "Hardpoints Allow RC-XD set to ON",
                      "Hardpoints Allow RC-XD set to OFF")),
    announced(kKillstreaks, "ckRCNoTimeout", "RC Bomb No Timeout", "scr_rcbomb_notimeout",
              "scr_rcbomb_notimeout ", "RC Bomb No Timeout ENABLED", "RC Bomb No Timeout DISABLED"),
    besides(announced(kKillstreaks, "ckKillstreaksEnable", "Allow Killstreaks", "scr_game_killstreaks",
                      "scr_game_killstreaks ", "Killstreaks ENABLED", "Killstreaks DISABLED")),
    announced(kKillstreaks, "ckKillstreakStacking", "Killstreak Stacking", "scr_killstreak_stacking",
              "scr_killstreak_stacking ", "Killstreak Stacking ENABLED", "Killstreak Stacking DISABLED"),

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
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "", "g_voiceChatTalkingDuration",
           "g_voiceChatTalkingDuration "),
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", "sv_voice ", "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
    announced(kVoice, "ckVoiceDeadChat", "Voice Deadchat", "voice_deadChat", "voice_deadChat ",
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice Global", "voice_global", "voice_global ",
              "Voice Global ENABLED", "Voice Global DISABLED"),
    {.page = kVoice, .control = "lineVoiceChat", .kind = Kind::Line},

    // Client
    heading(kClient, "lblTimedOut", "Timed Out"),
    quoted(kClient, "txtTimeOut", "Time Out:", "", "sv_timeout", "sv_timeout "),
    quoted(kClient, "txtZombieTime", "Zombie Time:", "", "sv_zombietime", "sv_zombietime "),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "", "sv_reconnectlimit", "sv_reconnectlimit "),
    announced(kClient, "ckDisableClientConsole", "Disable Clientconsole", "sv_disableClientConsole",
              "sv_disableClientConsole ", "Disable Client Console set to ON",
              "Disable Client Console set to OFF"),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", "g_inactivity ",
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckSmoothClients", "Smooth Clients", "g_smoothClients", "g_smoothClients ",
              "Smooth Clients set to ON", "Smooth Clients set to OFF"),
    // These two are sent but never read back: a retrieval leaves them.
    announced(kClient, "ckListCustomGametypes", "List Custom Gametypes", "listcustomgametypes",
              "listcustomgametypes ", "List Custom Gametypes set to ON", "List Custom Gametypes set to OFF"),
    announced(kClient, "ckLoadUserGametype", "Load User Gametype", "loadusergametype", "loadusergametype ",
              "Load User Gametype set to ON", "Load User Gametype set to OFF"),
};

// ---- The view over a ranked server ------------------------------------------------

constexpr const char* kRankedControls[] = {
    "cmdOK",          "cmdCancel",         "cmdApply",      "cmdGetServerInfo",
    "lblWindowTitle", "ckVoiceChatEnable", "lineVoiceChat", "ckVoiceDeadChat",
    "ckVoiceGlobal",  "lblTimedOut",       "lblTimeOut",    "txtTimeOut",
    "lblZombieTime",  "txtZombieTime",     "ckInactivity"};
constexpr int kRankedHiddenTabs[] = {0, 1, 2};
constexpr ReducedView kRankedView{
    .shown = kRankedControls, .hiddenTabs = kRankedHiddenTabs, .selectedTab = 3};

// ---- Retrieval -------------------------------------------------------------------------

// Four listings; the buffer keeps every reply from the first on.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "sv_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "voice"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_"},
    {.action = Action::Parse},
};

constexpr Reading kState = Reading::State;
constexpr Reading kIndex = Reading::Index;

constexpr Retrieval kRetrieval[] = {
    listed("optFriendlyFire", 1, "scr_team_fftype", kIndex),
    listed("ckKillcam", 1, "scr_game_allowkillcam", kState),
    listed("ckFinalKillcam", 1, "scr_game_allowfinalkillcam", kState),
    listed("optSpectateType", 1, "scr_game_spectatetype", kIndex),
    listed("ckTeamBalance", 1, "scr_teambalance", kState),
    listed("ckDrawFriend", 1, "scr_drawfriend", kState),
    listed("ckForceRespawn", 1, "scr_player_forcerespawn", kState),
    listed("ckHardcore", 1, "scr_hardcore", kState),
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
    listed("txtMaxHealth", 1, "scr_player_maxhealth"),
    listed("txtHealthRegentTime", 1, "scr_player_healthregentime"),
    listed("txtSprintTime", 1, "scr_player_sprinttime"),
    listed("ckKillstreaksEnable", 1, "scr_game_killstreaks", kState),
    listed("ckKillstreakStacking", 1, "scr_killstreak_stacking", kState),
    listed("ckHardpointsEnable", 1, "scr_game_hardpoints", kState),
    listed("ckHardpointsAirstrike", 1, "scr_hardpoint_allowairstrike", kState),
    listed("ckHardpointsArtillery", 1, "scr_hardpoint_allowartillery", kState),
    listed("ckHardpointsAutoTurret", 1, "scr_hardpoint_allowauto_turret", kState),
    listed("ckHardpointsCounterUAV", 1, "scr_hardpoint_allowcounteruav", kState),
    listed("ckHardpointsDogs", 1, "scr_hardpoint_allowdogs", kState),
    listed("ckHardpointsHelicopter", 1, "scr_hardpoint_allowhelicopter_comlink", kState),
    listed("ckHardpointsHelicopterGunner", 1, "scr_hardpoint_allowhelicopter_gunner", kState),
    listed("ckHardpointsHelicopterPlayer", 1, "scr_hardpoint_allowhelicopter_player", kState),
    listed("ckHardpointsMortar", 1, "scr_hardpoint_allowmortar", kState),
    listed("ckHardpointsNapalm", 1, "scr_hardpoint_allownapalm", kState),
    listed("ckHardpointsRadar", 1, "scr_hardpoint_allowradar", kState),
    listed("ckHardpointsRadarDirection", 1, "scr_hardpoint_allowradardirection", kState),
    listed("ckHardpointsRCXD", 1, "scr_hardpoint_allowrcbomb", kState),
    listed("ckRCNoTimeout", 1, "scr_rcbomb_notimeout", kState),
    listed("ckHardpointsSupply", 1, "scr_hardpoint_allowsupply", kState),
    listed("ckHardpointsAUV", 1, "scr_hardpoint_allowuav", kState),
    listed("txtDogsCount", 1, "scr_dog_count"),
    listed("txtDogsHealth", 1, "scr_dog_health"),
    listed("txtDogsMaxAtOnce", 1, "scr_dog_max_at_once"),
    listed("txtDogsTime", 1, "scr_dog_time"),
    listed("ckVoiceChatEnable", 3, "sv_voice", kState),
    // The listing spells it with a capital Q; the command does not.
    listed("slrVoiceChatQuality", 3, "sv_voiceQuality", Reading::Position),
    listed("txtTimeOut", 3, "sv_timeout"),
    listed("txtZombieTime", 3, "sv_zombietime"),
    listed("ckDisableClientConsole", 3, "sv_disableClientConsole", kState),
    listed("txtReconnectLimit", 3, "sv_reconnectlimit"),
    listed("ckVoiceDeadChat", 5, "voice_deadChat", kState),
    listed("ckVoiceGlobal", 5, "voice_global", kState),
    listed("txtVoiceChatTalkingDuration", 7, "g_voiceChatTalkingDuration"),
    listed("ckInactivity", 7, "g_inactivity", kState),
    listed("ckSmoothClients", 7, "g_smoothClients", kState),
};

constexpr Descriptor kCoD7Dialog{
    .form = "frmDialogCoD7",
    .caption = "Call of Duty: BO",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always speaks
    // the Black Ops listing.
    .listingWord = "dvarlist",
    .prompt = PromptVariant::A,
    // Nothing shows a value the server has not given or a preset holds.
    .resetAtLoad = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
    .titleAfterLanguage = true,
    .ranked = &kRankedView,
};

} // namespace

const Descriptor& frmDialogCoD7::Table() {
    return kCoD7Dialog;
}

frmDialogCoD7::frmDialogCoD7(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoD7Dialog, window, parent) {
    setMinimumWidth(520);
    resize(600, sizeHint().height());
    Form_Load();
}
