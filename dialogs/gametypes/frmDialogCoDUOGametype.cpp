/*
 * Sets out the United Offensive gametype dialog as data: nine tabs, their controls with default
 * values, and the listings that fetch the server's values. The base class receives it all as one
 * descriptor and does the rest. Each tab has one listing and one Parse, in the same order as the
 * tabs, and a settings row names that Parse by its zero-based index. Reordering the steps
 * therefore means renumbering the rows that point at them.
 */
#include "dialogs/gametypes/frmDialogCoDUOGametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// Page n is parsed at step 2n - 1 throughout this dialog: this first page at 1, the sixth at 11,
// the ninth at 17. The rule holds because no tab needs a second listing or a separate query, and
// it gives a quick check on the step number of a new row.
constexpr const char* kDM = "TabControlPage1";
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kRE = "TabControlPage4";
constexpr const char* kBEL = "TabControlPage5";
constexpr const char* kHQ = "TabControlPage6";
// From here on the tabs have no counterpart in the Call of Duty dialog. This page uses step 13, a
// number that there belongs to the team-kill penalty's query, so step numbers carry no meaning
// from one dialog to the other.
constexpr const char* kBAS = "TabControlPage7";
// Parsed at step 15, after the scr_ctf listing at index 14. Its rows match those of the BAS page
// except for the respawn wave time, which has no row here.
constexpr const char* kCTF = "TabControlPage8";
// Parsed at step 17, the last step. The default round length is 5 here against 4 on the BAS and
// CTF pages, so the three groups of rows are not plain copies of each other.
constexpr const char* kDOM = "TabControlPage9";

// The same constant names and table names occur in the sibling dialogs with other contents. The
// unnamed namespace keeps them apart as long as each source is compiled by itself; merged into one
// translation unit they would be redefinitions.
constexpr ServerVariables::Page kPages[] = {
    {.name = kDM, .caption = "DM"},   {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kRE, .caption = "RE"},   {.name = kBEL, .caption = "BEL"}, {.name = kHQ, .caption = "HQ"},
    {.name = kBAS, .caption = "BAS"}, {.name = kCTF, .caption = "CTF"}, {.name = kDOM, .caption = "DOM"},
};

// ---- Settings ------------------------------------------------------------------------

constexpr Setting kSettings[] = {
    // DM
    text(kDM, "txtDMScoreLimit", "Score limit:", "50", "scr_dm_scorelimit", {.step = 1}),
    text(kDM, "txtDMTimeLimit", "Time limit:", "20", "scr_dm_timelimit", {.step = 1}),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "150", "scr_tdm_scorelimit", {.step = 3}),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "20", "scr_tdm_timelimit", {.step = 3}),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "6", "scr_sd_scorelimit", {.step = 5}),
    text(kSD, "txtSDTimeLimit", "Time limit:", "20", "scr_sd_timelimit", {.step = 5}),
    text(kSD, "txtSDRoundLimit", "Round limit:", "11", "scr_sd_roundlimit", {.step = 5}),
    text(kSD, "txtSDRoundLength", "Round length:", "4", "scr_sd_roundlength", {.step = 5}),
    text(kSD, "txtSDGracePeriod", "Grace period:", "15", "scr_sd_graceperiod", {.step = 5}),
    // RE
    text(kRE, "txtREScoreLimit", "Score limit:", "6", "scr_re_scorelimit", {.step = 7}),
    text(kRE, "txtRETimeLimit", "Time limit:", "20", "scr_re_timelimit", {.step = 7}),
    text(kRE, "txtRERoundLimit", "Round limit:", "11", "scr_re_roundlimit", {.step = 7}),
    text(kRE, "txtRERoundLength", "Round length:", "4", "scr_re_roundlength", {.step = 7}),
    text(kRE, "txtREGracePeriod", "Grace period:", "15", "scr_re_graceperiod", {.step = 7}),
    checkBox(kRE, "ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", {.step = 7}),
    // BEL
    text(kBEL, "txtBELScoreLimit", "Score limit:", "60", "scr_bel_scorelimit", {.step = 9}),
    text(kBEL, "txtBELTimeLimit", "Time limit:", "20", "scr_bel_timelimit", {.step = 9}),
    text(kBEL, "txtBELAlivePointTime", "Alive point time:", "10", "scr_bel_alivepointtime", {.step = 9}),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "350", "scr_hq_scorelimit", {.step = 11}),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "20", "scr_hq_timelimit", {.step = 11}),
    // BAS
    text(kBAS, "txtBASScoreLimit", "Score limit:", "200", "scr_bas_scorelimit", {.step = 13}),
    text(kBAS, "txtBASTimeLimit", "Time limit:", "20", "scr_bas_timelimit", {.step = 13}),
    text(kBAS, "txtBASRoundLimit", "Round limit:", "7", "scr_bas_roundlimit", {.step = 13}),
    text(kBAS, "txtBASRoundLength", "Round length:", "4", "scr_bas_roundlength", {.step = 13}),
    text(kBAS, "txtBASStartRoundDelay", "Start round delay:", "3", "scr_bas_startrounddelay", {.step = 13}),
    text(kBAS, "txtBASEndRoundDelay", "End round delay:", "3", "scr_bas_endrounddelay", {.step = 13}),
    // The game spells the respawn wave with underscores.
    text(kBAS, "txtBASRespawnWaveTime", "Respawn wave time:", "25", "scr_bas_respawn_wave_time",
         {.step = 13}),
    checkBox(kBAS, "ckBASClearScoreEachRound", "Clear score each round", "scr_bas_clearscoreeachround",
             {.step = 13}),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "200", "scr_ctf_scorelimit", {.step = 15}),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "20", "scr_ctf_timelimit", {.step = 15}),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "7", "scr_ctf_roundlimit", {.step = 15}),
    text(kCTF, "txtCTFRoundLength", "Round length:", "4", "scr_ctf_roundlength", {.step = 15}),
    text(kCTF, "txtCTFStartRoundDelay", "Start round delay:", "3", "scr_ctf_startrounddelay", {.step = 15}),
    text(kCTF, "txtCTFEndRoundDelay", "End round delay:", "3", "scr_ctf_endrounddelay", {.step = 15}),
    checkBox(kCTF, "ckCTFClearScoreEachRound", "Clear score each round", "scr_ctf_clearscoreeachround",
             {.step = 15}),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "200", "scr_dom_scorelimit", {.step = 17}),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "20", "scr_dom_timelimit", {.step = 17}),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "7", "scr_dom_roundlimit", {.step = 17}),
    text(kDOM, "txtDOMRoundLength", "Round length:", "5", "scr_dom_roundlength", {.step = 17}),
    text(kDOM, "txtDOMStartRoundDelay", "Start round delay:", "3", "scr_dom_startrounddelay", {.step = 17}),
    text(kDOM, "txtDOMEndRoundDelay", "End round delay:", "3", "scr_dom_endrounddelay", {.step = 17}),
    text(kDOM, "txtDOMRespawnWaveTime", "Respawn wave time:", "25", "scr_dom_respawn_wave_time",
         {.step = 17}),
    checkBox(kDOM, "ckDOMClearScoreEachRound", "Clear score each round", "scr_dom_clearscoreeachround",
             {.step = 17}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per gametype, kept together in the buffer.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr_dm"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_tdm"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_sd"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_re"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_bel"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_hq"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_bas"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_ctf"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_dom"},
    {.action = Action::Parse},
};

// Sets neither retrieveOverAdminControl, as the Call of Duty table does, nor resetAtLoad and
// saveLoad, as the Black Ops one does; those stay at the defaults. ReadBack takes the array itself
// as a template argument, so the read-back is tied at compile time to the rows in this file, and a
// row added to kSettings reaches both the controls and the read-back without a further change
// here.
constexpr Descriptor kCoDUOGametype = Family({
    .form = "frmDialogCoDUOGametype",
    .caption = "Call of Duty: UO",
    .listingWord = "cvarlist",
    .prompt = PromptVariant::A,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Callable without a dialog object; it returns the single constant descriptor by reference, so
// repeated calls give the same object.
const Descriptor& frmDialogCoDUOGametype::Table() {
    return kCoDUOGametype;
}

// The descriptor is a compile-time constant and is complete before any dialog can be constructed,
// so the base can use it from its own constructor. The parent goes to the base as well and may be
// null, its default in the header.
frmDialogCoDUOGametype::frmDialogCoDUOGametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoDUOGametype, window, parent) {}
