/*
 * Describes the Call of Duty 4 settings dialog as constant tables that the shared engine builds
 * and runs. The rows of kSettings place switches, text fields, radio groups and a slider on the
 * pages, and their reads point into kSteps, where six listings and one single query alternate with
 * the Parse steps that evaluate them. kCoD4Dialog joins pages, rows and steps; it has no weapon
 * presets, so weapons are switched one box at a time. The constructor passes the descriptor to the
 * base class, sets the window size and then calls Form_Load.
 */
#include "dialogs/settings/frmDialogCoD4.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
// The text fields here start with fixed texts such as "100" for the maximum health, which are not
// values from the server. The health regeneration and sprint time rows are wrapped in withLead,
// whose text repeats the key and ends in two blanks; if such a variable is renamed, the lead and
// the key must change together.
constexpr const char* kSpecials = "TabControlPage2";
// The switch for hardpoints as a whole and the three Allow boxes are four separate variables, and
// their rows state no link between them: none names another as its twin. The four are read at step
// 1 with the rest of the scr_ names.
constexpr const char* kHardpoints = "TabControlPage3";
// The outer page for the weapons has no setting row of its own. The boxes stand on the six inner
// pages below, which name this constant in .inPage.
constexpr const char* kWeapons = "TabControlPage4";
// The name doesn't follow the pattern of the others, so a page name can't be worked out from its
// position; the rows have to use the constant. The page fills over four steps: the voice switch
// and quality at 7, the three voice_ switches at 9, the talking duration at 11 and the microphone
// switch at 13. That last one is asked for singly: "winvoice_mic_mute" begins with none of the six
// listing words.
constexpr const char* kVoice = "fgddfg";
// Two listings feed this page: the sv_ variables, such as the time-outs and the reconnect limit,
// at step 7, and the g_ variables, such as the inactivity switches, at step 11.
constexpr const char* kClient = "TabControlPage6";
// The weapons of this game have names beginning with weap_allow_, so they come with the "weap"
// listing and are read at step 5. The MP44 shows the difference from the older games: the box is
// called ckMP44 there too, but the variable here is weap_allow_mp44 and not scr_allow_mp44.
constexpr const char* kAssault = "TabControlPage7";
constexpr const char* kSMG = "TabControlPage8";
constexpr const char* kShotguns = "TabControlPage9";
constexpr const char* kLMG = "TabControlPage10";
// This page only groups the boxes of the five rifles. No class list stands behind it, so a sniper
// rifle added here needs just its one row in kSettings.
constexpr const char* kSniper = "TabControlPage11";
// Pistols and grenades share this page under two headings. A Heading row has a label but neither
// key nor read, so it sends nothing and no step fills it; in kSettings it stands directly before
// its group, and a new pistol belongs ahead of lblGrenades.
constexpr const char* kOthers = "TabControlPage12";

// A setting belongs to a page through the name in its .page field, so a page can change its
// caption without touching the rows. The rows without .tabs and .inPage are the outer pages; the
// six that have them go into "tcWeapons" on the Weapons page, and their .inPage must be the same
// name as that page's own.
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
    radio(kGeneral, "optFriendlyFire", "Friendly fire:", "scr_team_fftype", {.step = 1}, kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", {.step = 1}, kSpectateType),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", {.step = 1, .at = 2},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "scr_drawfriend", {.step = 1},
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs",
              {.step = 11, .at = 69}, "Red crosshair over enemy set to ON",
              "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckCompassShowEnemies", "Show enemies on compass", "g_compassShowEnemies",
              {.step = 11, .at = 70}, "Show Enemies on Compass ENABLED", "Show Enemies on Compass DISABLED"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_player_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckHitIcon", "Hit icon", "scr_enable_hiticon", {.step = 1}, "Hit Icon ENABLED",
              "Hit Icon DISABLED"),
    announced(kGeneral, "ckNightVision", "Nightvision", "scr_enable_nightvision", {.step = 1, .at = 7},
              "Nightvision ENABLED", "Nightvision DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "ui_hud_obituaries", {.step = 3, .at = 27},
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show object icons", "ui_hud_showobjicons",
              {.step = 3, .at = 28}, "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", {.step = 1}, "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", {.step = 1}, "Oldschool set to ON",
              "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. health:", "100", "scr_player_maxhealth", {.step = 1, .at = 20}),
    withLead("scr_player_healthregentime  ",
             quoted(kSpecials, "txtHealthRegentTime", "Health regent time:", "5",
                    "scr_player_healthregentime", {.step = 1, .at = 21})),
    withLead("scr_player_sprinttime  ", quoted(kSpecials, "txtSprintTime", "Sprint time:", "4",
                                               "scr_player_sprinttime", {.step = 1, .at = 22})),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers spawn delay:", "20",
           "scr_team_teamkillspawndelay", {.step = 1, .at = 13}),
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill punish count:", "3", "scr_teamKillPunishCount",
           {.step = 1}),
    announced(kSpecials, "ckKickTeamKillers", "Kick teamkillers", "scr_team_kickteamkillers", {.step = 1},
              "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill point loss", "scr_team_teamkillpointloss",
              {.step = 1}, "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicideSpawnDelay", "Suicide spawn delay", "scr_player_suicidespawndelay",
              {.step = 1}, "Suicide Spawn Delay set to ON", "Suicide Spawn Delay set to OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide point loss", "scr_game_suicidepointloss", {.step = 1},
              "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death point loss", "scr_game_deathpointloss", {.step = 1},
              "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    silent(kSpecials, "ckOnlyHeadshots", "Only headshots", "scr_game_onlyheadshots", {.step = 1}),
    announced(kSpecials, "ckForceUAV", "Force UAV", "scr_game_forceuav", {.step = 1}, "Force UAV set to ON",
              "Force UAV set to OFF"),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints", {.step = 1},
              "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              {.step = 1}, "Hardpoints Allow Artillery set to ON", "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsAUV", "Allow UAV", "scr_hardpoint_allowuav", {.step = 1},
              "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    announced(kHardpoints, "ckHardpointsHelicopter", "Allow Helicopter", "scr_hardpoint_allowhelicopter",
              {.step = 1}, "Hardpoints Allow Helicopter set to ON", "Hardpoints Allow Helicopter set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},

    // Weapons
    silent(kAssault, "ckM16", "M16", "weap_allow_m16", {.step = 5}),
    silent(kAssault, "ckAK47", "AK47", "weap_allow_ak47", {.step = 5}),
    silent(kAssault, "ckM4", "M4", "weap_allow_m4", {.step = 5}),
    silent(kAssault, "ckG3", "G3", "weap_allow_g3", {.step = 5}),
    silent(kAssault, "ckG36C", "G36 C", "weap_allow_g36c", {.step = 5}),
    silent(kAssault, "ckM14", "M14", "weap_allow_m14", {.step = 5}),
    silent(kAssault, "ckMP44", "MP44", "weap_allow_mp44", {.step = 5}),
    silent(kSMG, "ckMP5", "MP5", "weap_allow_mp5", {.step = 5}),
    silent(kSMG, "ckSkorpion", "Skorpion", "weap_allow_skorpion", {.step = 5}),
    silent(kSMG, "ckUzi", "Uzi", "weap_allow_uzi", {.step = 5}),
    silent(kSMG, "ckAK74U", "AK74 U", "weap_allow_ak74u", {.step = 5}),
    silent(kSMG, "ckP90", "P90", "weap_allow_p90", {.step = 5}),
    silent(kShotguns, "ckM1014", "M1014", "weap_allow_m1014", {.step = 5}),
    silent(kShotguns, "ckWinchester1200", "Winchester 1200", "weap_allow_winchester1200", {.step = 5}),
    silent(kLMG, "ckSAW", "SAW", "weap_allow_saw", {.step = 5}),
    silent(kLMG, "ckRPD", "RPD", "weap_allow_rpd", {.step = 5}),
    silent(kLMG, "ckM60E4", "M60 E4", "weap_allow_m60e4", {.step = 5}),
    silent(kSniper, "ckDragunov", "Dragunov", "weap_allow_dragunov", {.step = 5}),
    silent(kSniper, "ckM40A3", "M40 A3", "weap_allow_m40a3", {.step = 5}),
    silent(kSniper, "ckBarrett", "Barrett", "weap_allow_barrett", {.step = 5}),
    silent(kSniper, "ckRemington700", "Remington 700", "weap_allow_remington700", {.step = 5}),
    silent(kSniper, "ckM21", "M21", "weap_allow_m21", {.step = 5}),
    {.page = kOthers, .control = "lblPistols", .kind = Kind::Heading, .label = "Pistols"},
    silent(kOthers, "ckBeretta", "Beretta", "weap_allow_beretta", {.step = 5}),
    silent(kOthers, "ckColt45", "Colt 45", "weap_allow_colt45", {.step = 5}),
    silent(kOthers, "ckUSP", "USP", "weap_allow_usp", {.step = 5}),
    silent(kOthers, "ckDesertEagle", "Desert Eagle", "weap_allow_deserteagle", {.step = 5}),
    silent(kOthers, "ckDesertEagleGold", "Desert Eagle Gold", "weap_allow_deserteaglegold", {.step = 5}),
    {.page = kOthers, .control = "lblGrenades", .kind = Kind::Heading, .label = "Grenades"},
    silent(kOthers, "ckFragGrenade", "Frag grenade", "weap_allow_frag_grenade", {.step = 5}),
    silent(kOthers, "ckConcussionGrenade", "Concussion grenade", "weap_allow_concussion_grenade",
           {.step = 5}),
    silent(kOthers, "ckFlashGrenade", "Flash grenade", "weap_allow_flash_grenade", {.step = 5}),
    silent(kOthers, "ckSmokeGrenade", "Smoke grenade", "weap_allow_smoke_grenade", {.step = 5}),

    // Voice Chat
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", {.step = 7}, "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
    {.page = kVoice,
     .control = "slrVoiceChatQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "sv_voicequality",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9,
     .read = {.step = 7, .name = "sv_voiceQuality"}},
    announced(kVoice, "ckVoiceDeadChat", "Voice deadchat", "voice_deadChat", {.step = 9},
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice global", "voice_global", {.step = 9}, "Voice Global ENABLED",
              "Voice Global DISABLED"),
    announced(kVoice, "ckVoiceLocalEcho", "Local echo", "voice_localEcho", {.step = 9},
              "Voice Local Echo set to ON", "Voice Local Echo set to OFF"),
    announced(kVoice, "ckVoiceMicMute", "WinVoice mic mute", "winvoice_mic_mute",
              {.step = 13, .at = 75, .source = Source::Query}, "WinVoice Mic Mute set to ON",
              "WinVoice Mic Mute set to OFF"),
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "500", "g_voiceChatTalkingDuration",
           {.step = 11}),
    {.page = kVoice, .control = "Line2", .kind = Kind::Line},

    // Client Settings
    {.page = kClient, .control = "lblTimedOut", .kind = Kind::Heading, .label = "Time Out"},
    quoted(kClient, "txtTimeOut", "Time out:", "240", "sv_timeout", {.step = 7, .at = 62}),
    quoted(kClient, "txtZombieTime", "Zombie time:", "2", "sv_zombietime", {.step = 7, .at = 63}),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "3", "sv_reconnectlimit", {.step = 7, .at = 65}),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", {.step = 11},
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckSpectatorIncativity", "Spectator inactivity", "g_inactivityspectator", {.step = 11},
              "Inactivity Spectator Timeout set to ON", "Inactivity Spectator Timeout set to OFF"),
    announced(kClient, "ckDisableClientConsole", "Disable clientconsole", "sv_disableClientConsole",
              {.step = 7, .at = 64}, "Disable Client Console set to ON", "Disable Client Console set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", {.step = 11},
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

// The reads in .settings index .steps from zero, with each listing at an even place and its Parse
// at the odd one after it: "scr" is sent at 0 and read at 1, "weap" sent at 4 and read at 5. A
// listing put in before "weap" would move that Parse to 7, and all 31 weapon rows would have to
// follow. New listings are cheapest at the end. ReadBack must be given the same table as
// .settings. .hideRetrieveOnAdminControl, which the two older games set, is left at its default
// here.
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
    .retrieval = ReadBack<kSettings>,
};

} // namespace

// Being static, it gives access to the rows without a dialog or a server window.
const Descriptor& frmDialogCoD4::Table() {
    // The constant has static storage and isn't changed after it is built, so callers may keep the
    // reference.
    return kCoD4Dialog;
}

// The window and the parent go straight to the base class; this class keeps neither and adds only
// the sizes set below.
frmDialogCoD4::frmDialogCoD4(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD4Dialog, window, parent) {
    // The floor for the width when the user makes the window smaller; the opening width is set
    // separately.
    setMinimumWidth(520);
    // Opens the dialog 600 wide, above the minimum of 520, and takes the height from the size
    // hint. The hint is asked for before Form_Load runs, so a change of layout made by that call
    // isn't part of this height.
    resize(600, sizeHint().height());
    // Stays the last statement, so that it finds the table in the base class and the size already
    // set. During construction the object is still a frmDialogCoD4 and nothing more, so an
    // override in a further derived class would not be called.
    Form_Load();
}
