/*
 * Describes the Black Ops settings dialog in constant tables: pages, control rows, a reduced view
 * for ranked servers and the steps of a retrieval. A retrieval runs four pairs of listing and
 * parse, and a row names the Parse entry, counted from 0, after which its variable can be read: 1
 * for scr, 3 for sv_, 5 for voice and 7 for g_. The descriptor gathers the tables, and the
 * constructor passes it to the base class before it sizes the window and loads the form. Control
 * names link the rows to the ranked view, so a rename has to be made in both.
 */
#include "dialogs/settings/frmDialogCoD7.h"

#include "dialogs/settings/TeamOptions.h"

using namespace ServerVariables;
using namespace TeamOptions;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
// The rows here all read at step 1, like those of General and the variables of Killstreaks,
// because one listing of "scr" covers the three pages. If that first reply does not arrive, none
// of these pages gets values from the retrieval.
constexpr const char* kSpecials = "TabControlPage2";
// Fourth by name but third on screen, since kPages places it before Voice Chat. The ranked view
// counts positions on screen, not the digits in these names.
constexpr const char* kKillstreaks = "TabControlPage4";
// The rows draw on three listings: sv_voice and the quality at step 3, the two voice switches at
// step 5 and the talking duration at step 7. The page is therefore complete only after the last
// Parse. Of its rows, the quality slider and the talking duration are left out of the ranked view.
constexpr const char* kVoice = "TabControlPage3";
// Values here come from the sv_ listing at step 3 and the g_ listing at step 7. The last two
// switches have an empty read, so no step number ties them to a listing. Over a ranked server this
// page keeps the time-out heading, the time-out and zombie boxes with their labels, and the
// inactivity switch.
constexpr const char* kClient = "TabControlPage6";

// The order matters beyond the look of the dialog. The ranked view refers to tabs by their index
// in this table: General 0, Specials 1, Killstreaks 2, Voice Chat 3, Client 4. Inserting, removing
// or moving an entry means adjusting kRankedHiddenTabs and selectedTab as well, or the wrong tabs
// are hidden.
constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},         {.name = kSpecials, .caption = "Specials"},
    {.name = kKillstreaks, .caption = "Killstreaks"}, {.name = kVoice, .caption = "Voice Chat"},
    {.name = kClient, .caption = "Client"},
};

// ---- Settings ------------------------------------------------------------------------

// A killstreak switch standing beside the one before it, two to a line.
constexpr Setting besides(Setting row) {
    // The row arrives by value, so the flag is set on a copy and the row builders such as
    // announced() need no extra parameter. The flag refers to the row just before it in kSettings:
    // Artillery joins the line of "Enable hardpoints", and Radar joins that of Dogs. A row
    // inserted between such a pair becomes the new neighbour and splits it.
    row.sameLine = true;
    // Page, control, key, texts and read step come back as they were given, so wrapping a row
    // changes its placement and not what it sends or reads. The function is constexpr because
    // kSettings is built at compile time.
    return row;
}

// The rows stand in the order the pages show them. The keys are the
// server's variable names in its own spelling; health regeneration and
// sprint time go out with two blanks after the name.
constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly Fire:", "scr_team_fftype", {.step = 1}, kFriendlyFire),
    radio(kGeneral, "optSpectateType", "Spectate Type:", "scr_game_spectatetype", {.step = 1}, kSpectateType),
    announced(kGeneral, "ckTeamBalance", "Team Balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_game_allowkillcam", {.step = 1, .at = 2},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team Icons", "scr_drawfriend", {.step = 1},
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force Respawn", "scr_player_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckHardcore", "Hardcore", "scr_hardcore", {.step = 1}, "Hardcore set to ON",
              "Hardcore set to OFF"),
    announced(kGeneral, "ckFinalKillcam", "Final killcam", "scr_game_allowfinalkillcam", {.step = 1, .at = 3},
              "Final killcam set to ON", "Final killcam set to OFF"),
    announced(kGeneral, "ckKickTeamKillers", "Kick Teamkillers", "scr_team_kickteamkillers",
              {.step = 1, .at = 11}, "Kick Teamkillers set to ON", "Kick Teamkillers set to OFF"),
    announced(kGeneral, "ckSuicideSpawnDelay", "Suicide Spawn Delay", "scr_player_suicidespawndelay",
              {.step = 1, .at = 16}, "Suicide Spawn Delay set to ON", "Suicide Spawn Delay set to OFF"),
    quoted(kGeneral, "txtMaxHealth", "Max. Health:", "", "scr_player_maxhealth", {.step = 1, .at = 20}),
    withLead("scr_player_healthregentime  ", quoted(kGeneral, "txtHealthRegentTime", "Health Regen Time:", "",
                                                    "scr_player_healthregentime", {.step = 1, .at = 21})),
    withLead("scr_player_sprinttime  ", quoted(kGeneral, "txtSprintTime", "Sprint Time:", "",
                                               "scr_player_sprinttime", {.step = 1, .at = 22})),

    // Specials
    quoted(kSpecials, "txtTeamKillPunishCount", "Teamkill Punish Count:", "", "scr_teamKillPunishCount",
           {.step = 1}),
    quoted(kSpecials, "txtArtilleryTeamkillPenalty", "Artillery Teamkill Penalty:", "",
           "scr_team_artilleryTeamKillPenalty", {.step = 1}),
    quoted(kSpecials, "txtTeamKillersSpawnDelay", "Teamkillers Spawn Delay:", "",
           "scr_team_teamkillspawndelay", {.step = 1, .at = 14}),
    announced(kSpecials, "ckTeamkillerPlaylistBanPenalty", "Teamkiller playlist ban penalty",
              "scr_team_teamkillerplaylistbanpenalty", {.step = 1},
              "Teamkiller playlist ban penalty set to ON", "Teamkiller playlist ban penalty set to OFF"),
    announced(kSpecials, "ckTeamkillerPlaylistBanQuantum", "Teamkiller playlist ban quantum",
              "scr_team_teamkillerplaylistbanquantum", {.step = 1},
              "Teamkiller playlist ban quantum set to ON", "Teamkiller playlist ban quantum set to OFF"),
    announced(kSpecials, "ckTeamKillPointLoss", "Teamkill Point Loss", "scr_team_teamkillpointloss",
              {.step = 1}, "Teamkill Point Loss ON", "Teamkill Point Loss OFF"),
    announced(kSpecials, "ckSuicidePointLoss", "Suicide Point Loss", "scr_game_suicidepointloss", {.step = 1},
              "Suicide Point Loss set to ON", "Suicide Point Loss set to OFF"),
    announced(kSpecials, "ckDeathPointLoss", "Death Point Loss", "scr_game_deathpointloss", {.step = 1},
              "Death Point Loss set to ON", "Death Point Loss set to OFF"),
    announced(kSpecials, "ckOnlyHeadshots", "Only Headshots", "scr_game_onlyheadshots", {.step = 1},
              "Only Headshots set to ON", "Only Headshots set to OFF"),

    // Killstreaks
    heading(kKillstreaks, "lblDogs", "Dogs settings"),
    quoted(kKillstreaks, "txtDogsCount", "Count:", "", "scr_dog_count", {.step = 1, .at = 42}),
    quoted(kKillstreaks, "txtDogsHealth", "Health:", "", "scr_dog_health", {.step = 1, .at = 43}),
    quoted(kKillstreaks, "txtDogsMaxAtOnce", "Max at once:", "", "scr_dog_max_at_once",
           {.step = 1, .at = 44}),
    quoted(kKillstreaks, "txtDogsTime", "Time:", "", "scr_dog_time", {.step = 1, .at = 45}),
    {.page = kKillstreaks, .control = "Line1", .kind = Kind::Line},
    announced(kKillstreaks, "ckHardpointsEnable", "Enable hardpoints", "scr_game_hardpoints", {.step = 1},
              "Hardpoints ENABLED", "Hardpoints DISABLED"),
    besides(announced(kKillstreaks, "ckHardpointsArtillery", "Artillery", "scr_hardpoint_allowartillery",
                      {.step = 1}, "Hardpoints Allow Artillery set to ON",
                      "Hardpoints Allow Artillery set to OFF")),
    announced(kKillstreaks, "ckHardpointsDogs", "Dogs", "scr_hardpoint_allowdogs", {.step = 1, .at = 30},
              "Hardpoints Allow Dogs set to ON", "Hardpoints Allow Dogs set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsRadar", "Radar", "scr_hardpoint_allowradar",
                      {.step = 1, .at = 36}, "Hardpoints Allow Radar set to ON",
                      "Hardpoints Allow Radar set to OFF")),
    announced(kKillstreaks, "ckHardpointsSupply", "Supply", "scr_hardpoint_allowsupply",
              {.step = 1, .at = 40}, "Hardpoints Allow Supply set to ON",
              "Hardpoints Allow Supply set to OFF"),
    // "AUV" is what the players have always been told.
    besides(announced(kKillstreaks, "ckHardpointsAUV", "UAV", "scr_hardpoint_allowuav", {.step = 1, .at = 41},
                      "Hardpoints Allow AUV set to ON", "Hardpoints Allow AUV set to OFF")),
    announced(kKillstreaks, "ckHardpointsAirstrike", "Airstrike", "scr_hardpoint_allowairstrike",
              {.step = 1, .at = 26}, "Hardpoints Allow Airstrike set to ON",
              "Hardpoints Allow Airstrike set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsAutoTurret", "Auto Turret", "scr_hardpoint_allowauto_turret",
                      {.step = 1}, "Hardpoints Allow Auto Turret set to ON",
                      "Hardpoints Allow Auto Turret set to OFF")),
    announced(kKillstreaks, "ckHardpointsCounterUAV", "Counter UAV", "scr_hardpoint_allowcounteruav",
              {.step = 1}, "Hardpoints Allow Counter UAV set to ON",
              "Hardpoints Allow Counter UAV set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsHelicopter", "Helicopter",
                      "scr_hardpoint_allowhelicopter_comlink", {.step = 1},
                      "Hardpoints Allow Helicopter set to ON", "Hardpoints Allow Helicopter set to OFF")),
    announced(kKillstreaks, "ckHardpointsHelicopterGunner", "Helicopter Gunner",
              "scr_hardpoint_allowhelicopter_gunner", {.step = 1},
              "Hardpoints Allow Helicopter Gunner set to ON",
              "Hardpoints Allow Helicopter Gunner set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsHelicopterPlayer", "Helicopter Player",
                      "scr_hardpoint_allowhelicopter_player", {.step = 1},
                      "Hardpoints Allow Helicopter Player set to ON",
                      "Hardpoints Allow Helicopter Player set to OFF")),
    announced(kKillstreaks, "ckHardpointsMortar", "Mortar", "scr_hardpoint_allowmortar", {.step = 1},
              "Hardpoints Allow Mortar set to ON", "Hardpoints Allow Mortar set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsNapalm", "Napalm", "scr_hardpoint_allownapalm", {.step = 1},
                      "Hardpoints Allow Napalm set to ON", "Hardpoints Allow Napalm set to OFF")),
    announced(kKillstreaks, "ckHardpointsRadarDirection", "Radar Direction",
              "scr_hardpoint_allowradardirection", {.step = 1}, "Hardpoints Allow Radar Direction set to ON",
              "Hardpoints Allow Radar Direction set to OFF"),
    besides(announced(kKillstreaks, "ckHardpointsRCXD", "RC-XD", "scr_hardpoint_allowrcbomb", {.step = 1},
                      "Hardpoints Allow RC-XD set to ON", "Hardpoints Allow RC-XD set to OFF")),
    announced(kKillstreaks, "ckRCNoTimeout", "RC Bomb No Timeout", "scr_rcbomb_notimeout", {.step = 1},
              "RC Bomb No Timeout ENABLED", "RC Bomb No Timeout DISABLED"),
    besides(announced(kKillstreaks, "ckKillstreaksEnable", "Allow Killstreaks", "scr_game_killstreaks",
                      {.step = 1, .at = 23}, "Killstreaks ENABLED", "Killstreaks DISABLED")),
    announced(kKillstreaks, "ckKillstreakStacking", "Killstreak Stacking", "scr_killstreak_stacking",
              {.step = 1, .at = 24}, "Killstreak Stacking ENABLED", "Killstreak Stacking DISABLED"),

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
     .read = {.step = 3, .name = "sv_voiceQuality"}},
    quoted(kVoice, "txtVoiceChatTalkingDuration", "Talking duration:", "", "g_voiceChatTalkingDuration",
           {.step = 7, .at = 54}),
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", {.step = 3, .at = 46},
              "Voice Chat ENABLED", "Voice Chat DISABLE"),
    announced(kVoice, "ckVoiceDeadChat", "Voice Deadchat", "voice_deadChat", {.step = 5, .at = 52},
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice Global", "voice_global", {.step = 5, .at = 53},
              "Voice Global ENABLED", "Voice Global DISABLED"),
    {.page = kVoice, .control = "lineVoiceChat", .kind = Kind::Line},

    // Client
    heading(kClient, "lblTimedOut", "Timed Out"),
    quoted(kClient, "txtTimeOut", "Time Out:", "", "sv_timeout", {.step = 3}),
    quoted(kClient, "txtZombieTime", "Zombie Time:", "", "sv_zombietime", {.step = 3}),
    quoted(kClient, "txtReconnectLimit", "Reconnect limit:", "", "sv_reconnectlimit", {.step = 3}),
    announced(kClient, "ckDisableClientConsole", "Disable Clientconsole", "sv_disableClientConsole",
              {.step = 3, .at = 50}, "Disable Client Console set to ON", "Disable Client Console set to OFF"),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", {.step = 7},
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckSmoothClients", "Smooth Clients", "g_smoothClients", {.step = 7},
              "Smooth Clients set to ON", "Smooth Clients set to OFF"),
    // These two are sent but never read back: a retrieval leaves them.
    announced(kClient, "ckListCustomGametypes", "List Custom Gametypes", "listcustomgametypes", {},
              "List Custom Gametypes set to ON", "List Custom Gametypes set to OFF"),
    announced(kClient, "ckLoadUserGametype", "Load User Gametype", "loadusergametype", {},
              "Load User Gametype set to ON", "Load User Gametype set to OFF"),
};

// ---- The view over a ranked server ------------------------------------------------

constexpr const char* kRankedControls[] = {
    "cmdOK",          "cmdCancel",         "cmdApply",      "cmdGetServerInfo",
    "lblWindowTitle", "ckVoiceChatEnable", "lineVoiceChat", "ckVoiceDeadChat",
    "ckVoiceGlobal",  "lblTimedOut",       "lblTimeOut",    "txtTimeOut",
    "lblZombieTime",  "txtZombieTime",     "ckInactivity"};
// Indexes into kPages, counted from 0: General, Specials and Killstreaks. They are the three pages
// whose variables come from the scr listing, which leaves Voice Chat at 3 and Client at 4. The
// entries above name single controls within the remaining pages, so hiding a tab and keeping a
// control are two separate lists that must suit each other.
constexpr int kRankedHiddenTabs[] = {0, 1, 2};
// The selected tab has to be one that is not hidden: 3 is Voice Chat, the first of the two left.
// With a new page placed before it the same tab would be 4. In the list of shown controls a text
// box and its label count separately, which is why lblTimeOut stands beside txtTimeOut. A row
// added to Voice Chat or Client does not join the ranked view until its control name is put in
// that list too.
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

// Brings the tables together, so it has to follow them. ReadBack is given kSettings as a template
// argument and .settings the same array, which keeps the rows shown and the rows read back
// identical. Take ckVoiceGlobal: its read step is 5, entry 4 of kSteps lists "voice", entry 5
// parses the reply, and the switch takes the value of voice_global. The ranked view is passed by
// address, so kRankedView must outlive the descriptor; as a constant at namespace scope it does.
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
    .retrieval = ReadBack<kSettings>,
    .titleAfterLanguage = true,
    .ranked = &kRankedView,
};

} // namespace

// Lets callers read the rows and steps without a server window or a widget. What they get is the
// constant itself and not a copy, so it cannot be changed through this reference and remains valid
// after any dialog has closed.
const Descriptor& frmDialogCoD7::Table() {
    return kCoD7Dialog;
}

// The descriptor goes to the base class together with the server window and the parent. No row is
// handled here by hand: a new setting is added in kSettings, with its read step pointing at a
// Parse entry of kSteps, and the constructor stays as it is.
frmDialogCoD7::frmDialogCoD7(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD7Dialog, window, parent) {
    // Set before the resize below, whose width must not be smaller: Qt raises a smaller request to
    // the minimum, so asking for 500 here would still give 520.
    setMinimumWidth(520);
    // Opens wider than the minimum to leave room for the killstreak switches that share a line.
    // The height follows the size hint as it stands before loading.
    resize(600, sizeHint().height());
    // Kept as the last step, so that loading starts on a fully built base with its size settled.
    // Code placed after it would act on a form that is already loaded, and could overwrite what
    // loading has put into the controls.
    Form_Load();
}
