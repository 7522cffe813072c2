/*
 * Describes the Black Ops gametype dialog as constant tables and hands them to the shared base
 * class, so no behaviour of its own is coded here. The page table names the tabs, the settings
 * table ties a control on a tab to a server variable, and the step table says what to ask the
 * server and when to parse the answer. A setting's step number is the zero-based index of the
 * Parse step that follows the listing for its variable, so settings and steps have to change
 * together. Family() joins the tables into one descriptor, which the constructor and Table() both
 * use.
 */
#include "dialogs/gametypes/frmDialogCoD7Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// These page names are the link between the two tables: kPages gives each one a caption, and a
// settings row puts its control on a tab by passing the same constant. Every row of this page has
// step 1, the Parse right after the scr_dm listing at index 0. Its variables start with scr_dm_
// although the tab reads FFA, so a new row here needs the scr_dm_ prefix to be covered by that
// listing.
constexpr const char* kFFA = "TabControlPage1";
// Index 2 lists scr_tdm and index 3 parses it, hence step 3 on these rows. The rows mirror the
// free-for-all ones one for one, and these two pages are the only ones with a score row for each
// event, such as kill, assist or suicide.
constexpr const char* kTDM = "TabControlPage2";
// The rows wait for step 5, the Parse after the scr_sd listing at index 4. The multi-bomb row is a
// check box among text rows, yet it takes its value from the same listing and so carries the same
// step number.
constexpr const char* kSD = "TabControlPage3";
// The page number belongs to this dialog alone: Domination is the fourth tab here and is parsed at
// step 7, while the United Offensive dialog has it as the ninth tab, parsed at step 17. Rows
// copied between the two need their step numbers changed, and their variables checked as well.
constexpr const char* kDOM = "TabControlPage4";
// Index 8 lists scr_sab and index 9 parses it. Up to the sixth tab, page n has its first Parse at
// step 2n - 1, so this fifth page gives 2 * 5 - 1 = 9.
constexpr const char* kSAB = "TabControlPage5";
// The one page fed by two listings. Rows above the separator line use step 11, the Parse after
// scr_koth; rows below it use step 13, the Parse after koth. The prefix of the variable decides
// the number: scr_koth_numlives belongs to 11 and koth_spawntime to 13. With the numbers swapped,
// a row would point at the Parse for the other prefix.
constexpr const char* kKOTH = "TabControlPage6";
// The extra koth listing pushes the later pages back by one List and Parse pair, so the seventh
// page is parsed at step 15 and not at 2 * 7 - 1 = 13. A pair inserted ahead of scr_dem would move
// that Parse from 15 to 17, and every row here and on the CTF page would need 2 added to its step.
constexpr const char* kDEM = "TabControlPage7";
// The last page, parsed at step 17, the final entry of the eighteen steps. A listing for a new
// gametype is easiest to append after it: its Parse becomes index 19 and no existing row has to be
// renumbered.
constexpr const char* kCTF = "TabControlPage8";

// Pairs each page name with its tab caption. The captions are only display text, whereas the names
// also appear in the settings rows, so a caption can change without touching any row. A new
// gametype needs an entry here, its settings rows, and a List and Parse pair in the steps.
constexpr ServerVariables::Page kPages[] = {
    {.name = kFFA, .caption = "FFA"}, {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kDOM, .caption = "DOM"}, {.name = kSAB, .caption = "SAB"}, {.name = kKOTH, .caption = "KOTH"},
    {.name = kDEM, .caption = "DEM"}, {.name = kCTF, .caption = "CTF"},
};

// ---- Settings ------------------------------------------------------------------------

// The free-for-all controls carry DM in their names, and the battle-chatter
// boxes read "Glober": language files know them so. Two King of the Hill
// variables are spelled in mixed case and go out as spelled.
constexpr Setting kSettings[] = {
    // FFA
    text(kFFA, "txtDMScoreLimit", "Score limit:", "", "scr_dm_scorelimit", {.step = 1}),
    text(kFFA, "txtDMScoreAssist", "Score assist:", "", "scr_dm_score_assist", {.step = 1}),
    text(kFFA, "txtDMScoreDeath", "Score death:", "", "scr_dm_score_death", {.step = 1}),
    text(kFFA, "txtDMScoreHeadshot", "Score headshot:", "", "scr_dm_score_headshot", {.step = 1}),
    text(kFFA, "txtDMScoreKill", "Score kill:", "", "scr_dm_score_kill", {.step = 1}),
    text(kFFA, "txtDMScoreSuicide", "Score suicide:", "", "scr_dm_score_suicide", {.step = 1}),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "", "scr_dm_timelimit", {.step = 1}),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "", "scr_dm_roundlimit", {.step = 1}),
    text(kFFA, "txtDMLives", "Lives:", "", "scr_dm_numlives", {.step = 1}),
    text(kFFA, "txtDMBonusLeader", "Bonus leader:", "", "scr_dm_bonus_leader", {.step = 1}),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dm_playerrespawndelay",
         {.step = 1}),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dm_waverespawndelay", {.step = 1}),
    text(kFFA, "txtDMGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_dm_globalbattlechatterprobability", {.step = 1}),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "", "scr_tdm_scorelimit", {.step = 3}),
    text(kTDM, "txtTDMScoreAssist", "Score assist:", "", "scr_tdm_score_assist", {.step = 3}),
    text(kTDM, "txtTDMScoreDeath", "Score death:", "", "scr_tdm_score_death", {.step = 3}),
    text(kTDM, "txtTDMScoreHeadshot", "Score headshot:", "", "scr_tdm_score_headshot", {.step = 3}),
    text(kTDM, "txtTDMScoreKill", "Score kill:", "", "scr_tdm_score_kill", {.step = 3}),
    text(kTDM, "txtTDMScoreSuicide", "Score suicide:", "", "scr_tdm_score_suicide", {.step = 3}),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "", "scr_tdm_timelimit", {.step = 3}),
    text(kTDM, "txtTDMRoundLimit", "Round limit:", "", "scr_tdm_roundlimit", {.step = 3}),
    text(kTDM, "txtTDMLives", "Lives:", "", "scr_tdm_numlives", {.step = 3}),
    text(kTDM, "txtTDMBonusLeader", "Bonus leader:", "", "scr_tdm_bonus_leader", {.step = 3}),
    text(kTDM, "txtTDMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_tdm_playerrespawndelay",
         {.step = 3}),
    text(kTDM, "txtTDMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_tdm_waverespawndelay", {.step = 3}),
    text(kTDM, "txtTDMGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_tdm_globalbattlechatterprobability", {.step = 3}),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "", "scr_sd_scorelimit", {.step = 5}),
    text(kSD, "txtSDTimeLimit", "Time limit:", "", "scr_sd_timelimit", {.step = 5}),
    text(kSD, "txtSDRoundLimit", "Round limit:", "", "scr_sd_roundlimit", {.step = 5}),
    text(kSD, "txtSDRoundSwitch", "Round switch:", "", "scr_sd_roundswitch", {.step = 5}),
    text(kSD, "txtSDLives", "Lives:", "", "scr_sd_numlives", {.step = 5}),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "", "scr_sd_bombtimer", {.step = 5}),
    text(kSD, "txtSDPlantTime", "Plant time:", "", "scr_sd_planttime", {.step = 5}),
    text(kSD, "txtSDDefuseTime", "Defuse time:", "", "scr_sd_defusetime", {.step = 5}),
    checkBox(kSD, "ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", {.step = 5}),
    text(kSD, "txtSDGameSpectateType", "Game spectate type:", "", "scr_sd_game_spectatetype", {.step = 5}),
    text(kSD, "txtSDPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sd_playerrespawndelay",
         {.step = 5}),
    text(kSD, "txtSDWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sd_waverespawndelay", {.step = 5}),
    text(kSD, "txtSDGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_sd_globalbattlechatterprobability", {.step = 5}),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "", "scr_dom_scorelimit", {.step = 7}),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "", "scr_dom_timelimit", {.step = 7}),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "", "scr_dom_roundlimit", {.step = 7}),
    text(kDOM, "txtDOMLives", "Lives:", "", "scr_dom_numlives", {.step = 7}),
    text(kDOM, "txtDOMFlagCaptureTime", "Flag capture time:", "", "scr_dom_flagcapturetime", {.step = 7}),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dom_playerrespawndelay",
         {.step = 7}),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dom_waverespawndelay", {.step = 7}),
    text(kDOM, "txtDOMGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_dom_globalbattlechatterprobability", {.step = 7}),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "", "scr_sab_scorelimit", {.step = 9}),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "", "scr_sab_timelimit", {.step = 9}),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "", "scr_sab_roundlimit", {.step = 9}),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "", "scr_sab_roundswitch", {.step = 9}),
    text(kSAB, "txtSABLives", "Lives:", "", "scr_sab_numlives", {.step = 9}),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "", "scr_sab_bombtimer", {.step = 9}),
    text(kSAB, "txtSABPlantTime", "Plant time:", "", "scr_sab_planttime", {.step = 9}),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "", "scr_sab_defusetime", {.step = 9}),
    checkBox(kSAB, "ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", {.step = 9}),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sab_playerrespawndelay",
         {.step = 9}),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sab_waverespawndelay", {.step = 9}),
    text(kSAB, "txtSABGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_sab_globalbattlechatterprobability", {.step = 9}),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "", "scr_koth_scorelimit", {.step = 11}),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "", "scr_koth_timelimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "", "scr_koth_roundlimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "", "scr_koth_roundswitch", {.step = 11}),
    text(kKOTH, "txtKOTHLives", "Lives:", "", "scr_koth_numlives", {.step = 11}),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_koth_playerrespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_koth_waverespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_koth_globalbattlechatterprobability", {.step = 11}),
    // The koth_ variables list apart from the scr_koth_ ones.
    line(kKOTH, "lineKOTHVariables"),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "", "koth_autodestroytime", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "", "koth_spawntime", {.step = 13}),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "", "koth_kothmode", {.step = 13}),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "", "koth_capturetime", {.step = 13}),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "", "koth_destroytime", {.step = 13}),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "", "koth_delayPlayer", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "", "koth_spawnDelay", {.step = 13}),
    // DEM
    text(kDEM, "txtDEMScoreLimit", "Score limit:", "", "scr_dem_scorelimit", {.step = 15}),
    text(kDEM, "txtDEMTimeLimit", "Time limit:", "", "scr_dem_timelimit", {.step = 15}),
    text(kDEM, "txtDEMRoundLimit", "Round limit:", "", "scr_dem_roundlimit", {.step = 15}),
    text(kDEM, "txtDEMRoundSwitch", "Round switch:", "", "scr_dem_roundswitch", {.step = 15}),
    text(kDEM, "txtDEMExtraTime", "Extra time:", "", "scr_dem_extratime", {.step = 15}),
    text(kDEM, "txtDEMLives", "Lives:", "", "scr_dem_numlives", {.step = 15}),
    text(kDEM, "txtDEMBombTimer", "Bomb timer:", "", "scr_dem_bombtimer", {.step = 15}),
    text(kDEM, "txtDEMPlantTime", "Plant time:", "", "scr_dem_planttime", {.step = 15}),
    text(kDEM, "txtDEMDefuseTime", "Defuse time:", "", "scr_dem_defusetime", {.step = 15}),
    text(kDEM, "txtDEMGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_dem_globalbattlechatterprobability", {.step = 15}),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "", "scr_ctf_scorelimit", {.step = 17}),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "", "scr_ctf_timelimit", {.step = 17}),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "", "scr_ctf_roundlimit", {.step = 17}),
    text(kCTF, "txtCTFRoundSwitch", "Round switch:", "", "scr_ctf_roundswitch", {.step = 17}),
    text(kCTF, "txtCTFLives", "Lives:", "", "scr_ctf_numlives", {.step = 17}),
    checkBox(kCTF, "ckCTFShowEnemyCarrier", "Show enemy carrier on radar", "scr_ctf_enemycarriervisible",
             {.step = 17}),
    text(kCTF, "txtCTFFlagRespawnTime", "Flag respawn time:", "", "scr_ctf_flagrespawntime", {.step = 17}),
    text(kCTF, "txtCTFIdleFlagReturnTime", "Idle flag return time:", "", "scr_ctf_idleflagreturntime",
         {.step = 17}),
    checkBox(kCTF, "ckCTFTouchReturn", "Touch return", "scr_ctf_touchreturn", {.step = 17}),
    text(kCTF, "txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_ctf_playerrespawndelay",
         {.step = 17}),
    text(kCTF, "txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_ctf_waverespawndelay", {.step = 17}),
    text(kCTF, "txtCTFGloberBattleChatterProbability", "Global battlechatter probability:", "",
         "scr_ctf_globalbattlechatterprobability", {.step = 17}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per prefix, kept together in the buffer; King of the Hill
// lists under two.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr_dm"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_tdm"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_sd"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_dom"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_sab"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_koth"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "koth"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_dem"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_ctf"},
    {.action = Action::Parse},
};

constexpr Descriptor kCoD7Gametype = Family({
    .form = "frmDialogCoD7Gametype",
    .caption = "Call of Duty: BO",
    // A chosen language names the title in its general texts.
    .titleKey = "Gametype",
    .tabControl = "TabControl1",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::A,
    // Opens empty: a box shows a value only once the server gave it one.
    .resetAtLoad = true,
    .saveLoad = false,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Static, so a caller can read the dialog's rows without a ServerWindow or a built widget. The
// reference is to a constant with static storage and stays valid for the whole run; the caller
// must not free it. As the descriptor is initialised at compile time, even code that runs during
// static initialisation gets it complete.
const Descriptor& frmDialogCoD7Gametype::Table() {
    return kCoD7Gametype;
}

// Passes the base the same descriptor that Table() returns, so the dialog on screen and code that
// inspects the table work from one set of rows. The base is given everything it needs here, and
// the body stays empty; a change to a tab, control or variable belongs in the tables and not in
// this constructor.
frmDialogCoD7Gametype::frmDialogCoD7Gametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoD7Gametype, window, parent) {}
