/*
 * Describes the Call of Duty 4 gametype settings as constant tables and hands them to the shared
 * dialog class, which does the work. The page table gives the tabs, the settings table ties each
 * control to a page and a server variable, and the step table is the retrieval script. The last
 * two are linked by number: a row's .step is the zero-based index of the Parse entry that follows
 * the listing of its prefix. Adding, removing or moving a step therefore means renumbering the
 * rows that depend on it. Table() and the constructor both use the one descriptor built from these
 * tables.
 */
#include "dialogs/gametypes/frmDialogCoD4Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// Joins the tab to its rows: the page table and the first argument of each FFA row use this same
// constant, so the two cannot drift apart. Its six rows are read at step 1, the Parse right after
// the opening List.
constexpr const char* kFFA = "TabControlPage1";
// The server's prefix for this page is scr_war, not scr_tdm. Step 3 follows by counting: 0 lists
// scr_dm, 1 parses it, 2 lists scr_war, 3 parses that.
constexpr const char* kTDM = "TabControlPage2";
// Values on this page are text and need not be whole numbers: the time limit is given as "2.5".
constexpr const char* kSD = "TabControlPage3";
// Listed at index 6 and parsed at 7. Its six rows mirror the FFA ones; only the prefix, step,
// control names and values differ.
constexpr const char* kDOM = "TabControlPage4";
// The eleven rows match those of SD except for the check box, which is scr_sab_hotpotato here and
// scr_sd_multibomb there.
constexpr const char* kSAB = "TabControlPage5";
// Two prefixes feed this page: seven scr_koth_ rows are parsed at step 11 and seven koth_ rows at
// step 13. A new variable takes its step from its prefix, not from its page.
constexpr const char* kKOTH = "TabControlPage6";

// Here the order of the entries agrees with the page numbers, 1 to 6. Rows refer to a page by its
// .name and not by its position in this array.
constexpr ServerVariables::Page kPages[] = {
    {.name = kFFA, .caption = "FFA"}, {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kDOM, .caption = "DOM"}, {.name = kSAB, .caption = "SAB"}, {.name = kKOTH, .caption = "KOTH"},
};

// ---- Settings ------------------------------------------------------------------------

// The keys are the server's variable names in its own spelling
// ("koth_delayPlayer"): the sender and the retrieval both compare them
// exactly.
constexpr Setting kSettings[] = {
    // FFA
    text(kFFA, "txtDMScoreLimit", "Score limit:", "150", "scr_dm_scorelimit", {.step = 1}),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "10", "scr_dm_timelimit", {.step = 1}),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "1", "scr_dm_roundlimit", {.step = 1}),
    text(kFFA, "txtDMLives", "Lives:", "0", "scr_dm_numlives", {.step = 1}),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player respawn delay:", "0", "scr_dm_playerrespawndelay",
         {.step = 1}),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave respawn delay:", "0", "scr_dm_waverespawndelay", {.step = 1}),
    // TDM
    text(kTDM, "txtWARScoreLimit", "Score limit:", "750", "scr_war_scorelimit", {.step = 3}),
    text(kTDM, "txtWARTimeLimit", "Time limit:", "10", "scr_war_timelimit", {.step = 3}),
    text(kTDM, "txtWARRoundLimit", "Round limit:", "1", "scr_war_roundlimit", {.step = 3}),
    text(kTDM, "txtWARLives", "Lives:", "0", "scr_war_numlives", {.step = 3}),
    text(kTDM, "txtWARPlayerRespawnDelay", "Player respawn delay:", "0", "scr_war_playerrespawndelay",
         {.step = 3}),
    text(kTDM, "txtWARWaveRespawnDelay", "Wave respawn delay:", "0", "scr_war_waverespawndelay", {.step = 3}),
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
    text(kSD, "txtSDPlayerRespawnDelay", "Player respawn delay:", "0", "scr_sd_playerrespawndelay",
         {.step = 5}),
    text(kSD, "txtSDWaveRespawnDelay", "Wave respawn delay:", "0", "scr_sd_waverespawndelay", {.step = 5}),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "200", "scr_dom_scorelimit", {.step = 7}),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "0", "scr_dom_timelimit", {.step = 7}),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "1", "scr_dom_roundlimit", {.step = 7}),
    text(kDOM, "txtDOMLives", "Lives:", "0", "scr_dom_numlives", {.step = 7}),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player respawn delay:", "0", "scr_dom_playerrespawndelay",
         {.step = 7}),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave respawn delay:", "0", "scr_dom_waverespawndelay", {.step = 7}),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "1", "scr_sab_scorelimit", {.step = 9}),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "20", "scr_sab_timelimit", {.step = 9}),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "0", "scr_sab_roundlimit", {.step = 9}),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "1", "scr_sab_roundswitch", {.step = 9}),
    text(kSAB, "txtSABLives", "Lives:", "0", "scr_sab_numlives", {.step = 9}),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "30", "scr_sab_bombtimer", {.step = 9}),
    text(kSAB, "txtSABPlantTime", "Plant time:", "2.5", "scr_sab_planttime", {.step = 9}),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "5", "scr_sab_defusetime", {.step = 9}),
    checkBox(kSAB, "ckSABHotPotato", "Hot potato", "scr_sab_hotpotato", {.step = 9}),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player respawn delay:", "7.5", "scr_sab_playerrespawndelay",
         {.step = 9}),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave respawn delay:", "0", "scr_sab_waverespawndelay", {.step = 9}),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "250", "scr_koth_scorelimit", {.step = 11}),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "15", "scr_koth_timelimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "1", "scr_koth_roundlimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "1", "scr_koth_roundswitch", {.step = 11}),
    text(kKOTH, "txtKOTHLives", "Lives:", "0", "scr_koth_numlives", {.step = 11}),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player respawn delay:", "0", "scr_koth_playerrespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave respawn delay:", "0", "scr_koth_waverespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "60", "koth_autodestroytime", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "0", "koth_spawntime", {.step = 13}),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "0", "koth_kothmode", {.step = 13}),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "20", "koth_capturetime", {.step = 13}),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "10", "koth_destroytime", {.step = 13}),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "0", "koth_delayPlayer", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "60", "koth_spawnDelay", {.step = 13}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per gametype; the buffer keeps every listing of the run, so a
// late reply is still found by the parse steps after it.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr_dm"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_war"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_sd"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_dom"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_sab"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_koth"},
    {.action = Action::Parse},
    // The KOTH mode's own variables carry no scr_ prefix.
    {.action = Action::ListKeepBuffer, .text = "koth"},
    {.action = Action::Parse},
};

// Family is evaluated at compile time, so everything passed to it must be a constant expression.
// kSettings is used twice, as data and as the template argument of ReadBack, so the form and the
// retrieval rest on the same 54 rows. Such an argument needs static storage, which namespace scope
// gives it. The designated initializers must keep the order in which the fields are declared, or
// the code does not compile.
constexpr Descriptor kCoD4Gametype = Family({
    .form = "frmDialogCoD4Gametype",
    .caption = "Call of Duty 4",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Static, so a caller can read the rows without a dialog or a ServerWindow. The descriptor is a
// compile-time constant, so the reference is valid even during program start-up and stays so until
// exit.
const Descriptor& frmDialogCoD4Gametype::Table() {
    return kCoD4Gametype;
}

// Adds no members and no behaviour of its own. The table has to go in as an argument: a virtual
// call made while the base is being constructed would not yet reach this class.
frmDialogCoD4Gametype::frmDialogCoD4Gametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoD4Gametype, window, parent) {}
