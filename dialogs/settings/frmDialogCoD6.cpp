/*
 * Sets up the Modern Warfare 2 settings dialog as constant tables plus a short constructor. The
 * rows say which control stands on which page, what it sends and where its value is read back; the
 * steps ask the server for listings and parse them. The two meet through a number: a row's read
 * step is the index, counted from 0, of the Parse entry in kSteps that follows the listing holding
 * its variable. The descriptor ties the tables together, and the constructor hands it to the base
 * class, sizes the window and then loads the form.
 */
#include "dialogs/settings/frmDialogCoD6.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
// Rows on this page are filled by three different Parse steps: 1 for the scr_game variables, 7 for
// scr_player and 9 for scr_team. A step inserted early in kSteps shifts the later indexes, so the
// numbers in these rows have to move with it.
constexpr const char* kSpecials = "TabControlPage2";
// The enable switch is read at step 1 with the scr_game variables, the allow switches at step 3.
// Step 2 asks for "scr_hard", which covers both scr_hardcore and the scr_hardpoint names, so one
// listing serves a switch on the General page and the three allow switches here.
constexpr const char* kHardpoints = "TabControlPage3";
// The name is only an identifier that joins the page entry to its rows. Both take it from this
// constant, so they stay in agreement whatever the text is, as long as it differs from the other
// page names.
constexpr const char* kVoice = "fgddfg";
// The number in a page name says nothing about its place: this is the fifth tab although its name
// ends in 6. The place comes from the entry's position in kPages.
constexpr const char* kClient = "TabControlPage6";

// Tabs stand in the order of these entries, and the captions are what the user sees. A row refers
// to its page by the name, so a caption can be reworded without touching kSettings, while a page
// name used by a row must have an entry here.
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
    radio(kGeneral, "optFriendlyFire", "Friendly fire:", "scr_team_fftype", {.step = 9, .at = 18},
          kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", {.step = 1}, kSpectateType),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", {.step = 1, .at = 1},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckRedIcon", "Show red crosshair over enemy", "g_redCrosshairs",
              {.step = 17, .at = 29}, "Red crosshair over enemy set to ON",
              "Red crosshair over enemy set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_player_forcerespawn", {.step = 7, .at = 13},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "ui_hud_obituaries", {.step = 11, .at = 22},
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckShowObjectIcons", "Show object icons", "ui_hud_showobjicons",
              {.step = 11, .at = 23}, "Show Object Icons set to ON", "Show Object Icons set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", {.step = 3, .at = 8}, "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckOldschool", "Oldschool", "scr_oldschool", {.step = 5, .at = 12},
              "Oldschool set to ON", "Oldschool set to OFF"),

    // Specials
    quoted(kSpecials, "txtMaxHealth", "Max. health:", "", "scr_player_maxhealth", {.step = 7, .at = 15}),
    withLead("scr_player_healthregentime  ", quoted(kSpecials, "txtHealthRegentTime", "Health regent time:",
                                                    "", "scr_player_healthregentime", {.step = 7, .at = 16})),
    withLead("scr_player_sprinttime  ", quoted(kSpecials, "txtSprintTime", "Sprint time:", "",
                                               "scr_player_sprinttime", {.step = 7, .at = 17})),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers spawn delay:", "",
           "scr_team_teamkillspawndelay", {.step = 9, .at = 20}),
    announced(kSpecials, "ckKickTeamKillers", "Kick teamkillers", "scr_team_kickteamkillers",
              {.step = 9, .at = 19}, "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill point loss", "scr_team_teamkillpointloss",
              {.step = 9, .at = 21}, "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicideSpawnDelay", "Suicide spawn delay", "scr_player_suicidespawndelay",
              {.step = 7, .at = 14}, "Suicide Spawn Delay set to ON", "Suicide Spawn Delay set to OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide point loss", "scr_game_suicidepointloss", {.step = 1},
              "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death point loss", "scr_game_deathpointloss", {.step = 1},
              "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only headshots", "scr_game_onlyheadshots", {.step = 1},
              "Only Headshots set to ON", "Only Headshots set to OFF"),
    announced(kSpecials, "ckForceUAV", "Force UAV", "scr_game_forceuav", {.step = 1}, "Force UAV set to ON",
              "Force UAV set to OFF"),

    // Hardpoints
    announced(kHardpoints, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints", {.step = 1},
              "Hardpoints ENABLED", "Hardpoints DISABLED"),
    announced(kHardpoints, "ckHardpointsArtillery", "Allow Artillery", "scr_hardpoint_allowartillery",
              {.step = 3}, "Hardpoints Allow Artillery set to ON", "Hardpoints Allow Artillery set to OFF"),
    announced(kHardpoints, "ckHardpointsAUV", "Allow AUV", "scr_hardpoint_allowuav", {.step = 3},
              "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF"),
    announced(kHardpoints, "ckHardpointsHelicopter", "Allow Helicopter", "scr_hardpoint_allowhelicopter",
              {.step = 3}, "Hardpoints Allow Helicopter set to ON", "Hardpoints Allow Helicopter set to OFF"),
    {.page = kHardpoints, .control = "Line1", .kind = Kind::Line},

    // Voice Chat
    // The listing spells it with a capital Q; the command does not.
    {.page = kVoice,
     .control = "slrVoiceChatQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "sv_voicequality",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9,
     .read = {.step = 13, .name = "sv_voiceQuality"}},
    announced(kVoice, "ckVoiceMicMute", "WinVoice mic mute", "winvoice_mic_mute", {.step = 15, .at = 28},
              "WinVoice Mic Mute set to ON", "WinVoice Mic Mute set to OFF"),
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "", "g_voiceChatTalkingDuration",
           {.step = 19, .at = 30}),

    // Client Settings
    quoted(kClient, "txtTimeOut", "Time out:", "", "sv_timeout", {.step = 13}),
    quoted(kClient, "txtZombieTime", "Zombie time:", "", "sv_zombietime", {.step = 13}),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "", "sv_reconnectlimit", {.step = 13}),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", {.step = 21},
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", {.step = 23},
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

// The descriptor comes after the tables because it refers to them, and ReadBack takes kSettings
// itself as a template argument, so the read-back is tied to these very rows. As a worked case,
// ckHardcore has read step 3: entry 2 of kSteps lists "scr_hard", entry 3 parses the reply, and
// the switch is then set from scr_hardcore. The fields are designated initialisers, which C++
// accepts only in the order the struct declares them, so a new field has to go in its proper
// place.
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
    .retrieval = ReadBack<kSettings>,
};

} // namespace

// Gives other code the constant description without opening a dialog. The descriptor has static
// storage, so the returned reference stays valid for the whole run; its own name is confined to
// this source by the unnamed namespace.
const Descriptor& frmDialogCoD6::Table() {
    return kCoD6Dialog;
}

// The base class is built first, from the same descriptor that Table() returns, so the window and
// anyone reading the table work from one set of rows.
frmDialogCoD6::frmDialogCoD6(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD6Dialog, window, parent) {
    // This is the lower bound for later resizing by the user: the window opens 600 wide and can be
    // narrowed to 520, but no further.
    setMinimumWidth(520);
    // Only the width is fixed here. The height is whatever the size hint gives at this moment,
    // before Form_Load has run, so changes made while loading are not counted in it.
    resize(600, sizeHint().height());
    // Loading comes last, when the base part is complete and the size is set. The call stands in
    // this constructor's body, so if it reaches virtual functions they resolve to this class,
    // which would not be so from within the base constructor.
    Form_Load();
}
