/*
 * Lays out the Call of Duty: WaW gametype settings as constant data: eight pages, 91 rows and a
 * retrieval script of 24 steps, joined into the one descriptor the shared dialog class is
 * constructed with. Each row names the variable it sends and the index of the Parse step that
 * reads it back, so the row table and the step table have to change together. Ten listings are
 * parsed in turn, then two single variables are queried. The file holds no state that changes at
 * run time.
 */
#include "dialogs/gametypes/frmDialogCoD5Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// Seven rows, all read at step 1. The battle chatter probability is given as "100" here, while the
// seven other pages give "0", so this row cannot be copied to another page by changing the prefix
// alone.
constexpr const char* kFFA = "TabControlPage1";
// This game's prefix is scr_tdm, where the Call of Duty 4 table uses scr_war for the page of the
// same caption. Rows carried over from there need new variable names and new control names, since
// the txtWAR controls in this file belong to the WAR page. The prefix is listed at index 2 and
// parsed at 3.
constexpr const char* kTDM = "TabControlPage2";
// Twelve rows at step 5. Two pairs of steps come first, 0 and 1 for scr_dm, 2 and 3 for scr_tdm,
// so scr_sd is listed at 4 and parsed at 5. A further pair put in front of it would turn the 5 in
// each of these rows into 7, and shift the later pages by two as well.
constexpr const char* kSD = "TabControlPage3";
// The listings come in pairs, so the Parse of the nth pair has index 2n - 1. This prefix is the
// fourth, which gives 2 * 4 - 1 = 7, the step its seven rows carry.
constexpr const char* kDOM = "TabControlPage4";
// Read at step 9, the fifth pair. Two of its values have a fraction, "2.5" for the plant time and
// "7.5" for the player respawn delay, so handling them as integers would lose part of the setting.
constexpr const char* kSAB = "TabControlPage5";
// Fifteen rows in two groups: eight scr_koth_ ones at step 11 and seven koth_ ones at step 13. A
// koth_ name does not begin with scr_koth, so one listing by prefix cannot serve both groups.
// koth_delayPlayer and koth_spawnDelay must keep their capitals, while the other five koth_ names
// are all lower case.
constexpr const char* kKOTH = "TabControlPage6";
// Nineteen rows read at four different steps: two scr_twar_ rows at 15, fifteen twar_ rows at 17,
// and one row each at 21 and 23. The last two are the short names: twar_momentumMax also begins
// twar_momentumMaxMultiplier, and twar_momentumMultiplierBonus begins
// twar_momentumMultiplierBonusLimit. They are marked Source::Query and have a Query step each. A
// new variable whose name is the start of another one calls for the same treatment.
constexpr const char* kWAR = "TabControlPage7";
// Twelve rows at step 19, the last of the listings. The two queries come after it at 20 and 22, so
// a listing added behind this one would move their Parse steps, and the .step of the two rows that
// use them, from 21 and 23 to 23 and 25. The wave respawn delay is "15" here, against "0" on each
// other page that has one.
constexpr const char* kCTF = "TabControlPage8";

// A further page takes a new name constant, an entry here and rows that pass the constant. If its
// variables have a prefix not listed so far, it also takes a listing step with a Parse behind it.
// The entries run in page number order, 1 to 8, and .caption can change without touching a row,
// because rows hold only the .name.
constexpr ServerVariables::Page kPages[] = {
    {.name = kFFA, .caption = "FFA"}, {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kDOM, .caption = "DOM"}, {.name = kSAB, .caption = "SAB"}, {.name = kKOTH, .caption = "KOTH"},
    {.name = kWAR, .caption = "WAR"}, {.name = kCTF, .caption = "CTF"},
};

// ---- Settings ------------------------------------------------------------------------

// The free-for-all controls carry DM in their names, and the battle-chatter
// boxes read "Glober": presets and language files know them so. The game
// spells some variables in mixed case; they go out as spelled.
constexpr Setting kSettings[] = {
    // FFA
    text(kFFA, "txtDMScoreLimit", "Score limit:", "150", "scr_dm_scorelimit", {.step = 1}),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "10", "scr_dm_timelimit", {.step = 1}),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "1", "scr_dm_roundlimit", {.step = 1}),
    text(kFFA, "txtDMLives", "Lives:", "0", "scr_dm_numlives", {.step = 1}),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_dm_playerrespawndelay",
         {.step = 1}),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_dm_waverespawndelay", {.step = 1}),
    text(kFFA, "txtDMGloberBattleChatterProbability", "Global battlechatter probability:", "100",
         "scr_dm_globalbattlechatterprobability", {.step = 1}),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "750", "scr_tdm_scorelimit", {.step = 3}),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "10", "scr_tdm_timelimit", {.step = 3}),
    text(kTDM, "txtTDMRoundLimit", "Round limit:", "1", "scr_tdm_roundlimit", {.step = 3}),
    text(kTDM, "txtTDMLives", "Lives:", "0", "scr_tdm_numlives", {.step = 3}),
    text(kTDM, "txtTDMPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_tdm_playerrespawndelay",
         {.step = 3}),
    text(kTDM, "txtTDMWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_tdm_waverespawndelay", {.step = 3}),
    text(kTDM, "txtTDMGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_tdm_globalbattlechatterprobability", {.step = 3}),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "4", "scr_sd_scorelimit", {.step = 5}),
    text(kSD, "txtSDTimeLimit", "Time limit:", "2.5", "scr_sd_timelimit", {.step = 5}),
    text(kSD, "txtSDRoundLimit", "Round limit:", "0", "scr_sd_roundlimit", {.step = 5}),
    text(kSD, "txtSDRoundSwitch", "Round switch:", "3", "scr_sd_roundswitch", {.step = 5}),
    text(kSD, "txtSDLives", "Lives:", "1", "scr_sd_numlives", {.step = 5}),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "45", "scr_sd_bombtimer", {.step = 5}),
    text(kSD, "txtSDPlantTime", "Plant time:", "5", "scr_sd_planttime", {.step = 5}),
    text(kSD, "txtSDDefuseTime", "Defuse time:", "5", "scr_sd_defusetime", {.step = 5}),
    checkBox(kSD, "ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", {.step = 5}),
    text(kSD, "txtSDPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_sd_playerrespawndelay",
         {.step = 5}),
    text(kSD, "txtSDWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_sd_waverespawndelay", {.step = 5}),
    text(kSD, "txtSDGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_sd_globalbattlechatterprobability", {.step = 5}),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "200", "scr_dom_scorelimit", {.step = 7}),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "0", "scr_dom_timelimit", {.step = 7}),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "1", "scr_dom_roundlimit", {.step = 7}),
    text(kDOM, "txtDOMLives", "Lives:", "0", "scr_dom_numlives", {.step = 7}),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_dom_playerrespawndelay",
         {.step = 7}),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_dom_waverespawndelay", {.step = 7}),
    text(kDOM, "txtDOMGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_dom_globalbattlechatterprobability", {.step = 7}),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "1", "scr_sab_scorelimit", {.step = 9}),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "20", "scr_sab_timelimit", {.step = 9}),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "0", "scr_sab_roundlimit", {.step = 9}),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "1", "scr_sab_roundswitch", {.step = 9}),
    text(kSAB, "txtSABLives", "Lives:", "0", "scr_sab_numlives", {.step = 9}),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "30", "scr_sab_bombtimer", {.step = 9}),
    text(kSAB, "txtSABPlantTime", "Plant time:", "2.5", "scr_sab_planttime", {.step = 9}),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "5", "scr_sab_defusetime", {.step = 9}),
    checkBox(kSAB, "ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", {.step = 9}),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player Respawn Delay:", "7.5", "scr_sab_playerrespawndelay",
         {.step = 9}),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_sab_waverespawndelay", {.step = 9}),
    text(kSAB, "txtSABGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_sab_globalbattlechatterprobability", {.step = 9}),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "250", "scr_koth_scorelimit", {.step = 11}),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "15", "scr_koth_timelimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "1", "scr_koth_roundlimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "1", "scr_koth_roundswitch", {.step = 11}),
    text(kKOTH, "txtKOTHLives", "Lives:", "0", "scr_koth_numlives", {.step = 11}),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_koth_playerrespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "0", "scr_koth_waverespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_koth_globalbattlechatterprobability", {.step = 11}),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "60", "koth_autodestroytime", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "0", "koth_spawntime", {.step = 13}),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "0", "koth_kothmode", {.step = 13}),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "20", "koth_capturetime", {.step = 13}),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "10", "koth_destroytime", {.step = 13}),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "0", "koth_delayPlayer", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "60", "koth_spawnDelay", {.step = 13}),
    // WAR
    text(kWAR, "txtWARTimeLimit", "Time limit:", "15", "scr_twar_timelimit", {.step = 15}),
    text(kWAR, "txtWARGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_twar_globalbattlechatterprobability", {.step = 15}),
    text(kWAR, "txtWARCaptureAccelBonus", "Capture accel bonus:", "35", "twar_captureaccelbonus",
         {.step = 17, .name = "twar_captureAccelBonus"}),
    text(kWAR, "txtWARCaptureAccelLimit", "Capture accel limit:", "50", "twar_captureaccellimit",
         {.step = 17, .name = "twar_captureAccelLimit"}),
    text(kWAR, "txtWARCaptureTime", "Capture time:", "40", "twar_captureTime", {.step = 17}),
    text(kWAR, "txtWARFinalFightTimeLimit", "Final fight time limit:", "5", "twar_finalFightTimeLimit",
         {.step = 17}),
    text(kWAR, "txtWARNeutralFlagLockTime", "Neutral flag lock time:", "0", "twar_neutralFlagLockTime",
         {.step = 17}),
    checkBox(kWAR, "ckWAREnable", "Enable Momentum", "twar_momentumEnabled", {.step = 17}, true),
    text(kWAR, "txtWARArtillery", "Artillery:", "10", "twar_momentumArtillery", {.step = 17}),
    text(kWAR, "txtWARBlitzkriegTime", "Blitzkrieg time:", "30", "twar_momentumBlitzkriegTime", {.step = 17}),
    text(kWAR, "txtWARDogs", "Dogs:", "10", "twar_momentumDogs", {.step = 17}),
    text(kWAR, "txtWARFlagCap", "Flag cap:", "25", "twar_momentumFlagCap", {.step = 17}),
    text(kWAR, "txtWARKamikaze", "Kamikaze:", "10", "twar_momentumKamikaze", {.step = 17}),
    text(kWAR, "txtWARKillPlayer", "Kill player:", "5", "twar_momentumKillPlayer", {.step = 17}),
    text(kWAR, "txtWARMax", "Max:", "70", "twar_momentumMax",
         {.step = 21, .at = 90, .source = Source::Query}),
    text(kWAR, "txtWARMaxMultiplier", "Max multiplier:", "3", "twar_momentumMaxMultiplier", {.step = 17}),
    text(kWAR, "txtWARMultiplierBonus", "Multiplier bonus:", "25", "twar_momentumMultiplierBonus",
         {.step = 23, .at = 91, .source = Source::Query}),
    text(kWAR, "txtWARMultiplierBonusLimit", "Multiplier bonus limit:", "75",
         "twar_momentumMultiplierBonusLimit", {.step = 17}),
    text(kWAR, "txtWARRadar", "Radar:", "10", "twar_momentumRadar", {.step = 17}),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "3", "scr_ctf_scorelimit", {.step = 19}),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "5", "scr_ctf_timelimit", {.step = 19}),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "2", "scr_ctf_roundlimit", {.step = 19}),
    text(kCTF, "txtCTFRoundSwitch", "Round switch:", "1", "scr_ctf_roundswitch", {.step = 19}),
    text(kCTF, "txtCTFLives", "Lives:", "0", "scr_ctf_numlives", {.step = 19}),
    checkBox(kCTF, "ckCTFShowEnemyCarrier", "Show enemy carrier on radar", "scr_ctf_enemycarriervisible",
             {.step = 19}),
    text(kCTF, "txtCTFFlagRespawnTime", "Flag respawn time:", "0", "scr_ctf_flagrespawntime", {.step = 19}),
    text(kCTF, "txtCTFIdleFlagReturnTime", "Idle flag return time:", "30", "scr_ctf_idleflagreturntime",
         {.step = 19}),
    checkBox(kCTF, "ckCTFTouchReturn", "Touch return", "scr_ctf_touchreturn", {.step = 19}, true),
    text(kCTF, "txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "0", "scr_ctf_playerrespawndelay",
         {.step = 19}),
    text(kCTF, "txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "15", "scr_ctf_waverespawndelay",
         {.step = 19}),
    text(kCTF, "txtCTFGloberBattleChatterProbability", "Global battlechatter probability:", "0",
         "scr_ctf_globalbattlechatterprobability", {.step = 19}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per prefix, kept together in the buffer. Two momentum values
// are asked by their bare names last: each begins a longer name the twar
// listing holds.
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
    {.action = Action::ListKeepBuffer, .text = "scr_twar"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "twar"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_ctf"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "twar_momentumMax"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "twar_momentumMultiplierBonus"},
    {.action = Action::Parse},
};

// The two capture-acceleration values are listed in mixed case, while
// their settings send the lower-case names.
constexpr Descriptor kCoD5Gametype = Family({
    .form = "frmDialogCoD5Gametype",
    .caption = "Call of Duty: WaW",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::A,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Gives access to the rows without creating a dialog. The result is the very object the
// constructor passes to the base class, so a caller and an open dialog work from the same table,
// and as a constant it cannot be altered through either.
const Descriptor& frmDialogCoD5Gametype::Table() {
    // The two queried rows carry .at = 90 and 91, the last two places among the 91 rows, which
    // agrees with their steps being the last to run. A change in the number of rows means checking
    // both figures. The two capture acceleration rows hold two spellings each:
    // "twar_captureaccelbonus" is what is sent, and .name gives "twar_captureAccelBonus" as the
    // one to find in the reply. The exact case of both matters.
    return kCoD5Gametype;
}

// Only forwards its arguments. The table is a constant at namespace scope, so it exists before any
// dialog is constructed and outlives them all. The nullptr default for the parent stands in the
// class declaration alone, since C++ does not allow a default argument to be repeated here.
frmDialogCoD5Gametype::frmDialogCoD5Gametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoD5Gametype, window, parent) {}
