/*
 * Describes the Call of Duty 2 gametype dialog as constant tables and hands them to the shared
 * dialog class, which does the work. Pages, setting rows and retrieval steps meet in one
 * descriptor. Each row names its page, its server variable and the step that reads its value back.
 */
#include "dialogs/gametypes/frmDialogCoD2Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// Rows and kPages both use these constants, so a row and its tab cannot drift apart through a
// mistyped name.
constexpr const char* kDM = "TabControlPage1";
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kCTF = "TabControlPage4";
constexpr const char* kHQ = "TabControlPage5";

constexpr ServerVariables::Page kPages[] = {
    {.name = kDM, .caption = "DM"},   {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kCTF, .caption = "CTF"}, {.name = kHQ, .caption = "HQ"},
};

// ---- Settings ------------------------------------------------------------------------

constexpr Setting kSettings[] = {
    // DM
    text(kDM, "txtDMScoreLimit", "Score limit:", "", "scr_dm_scorelimit", {.step = 1}),
    text(kDM, "txtDMTimeLimit", "Time limit:", "", "scr_dm_timelimit", {.step = 1}),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "", "scr_tdm_scorelimit", {.step = 3}),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "", "scr_tdm_timelimit", {.step = 3}),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "", "scr_sd_scorelimit", {.step = 5}),
    text(kSD, "txtSDTimeLimit", "Time limit:", "", "scr_sd_timelimit", {.step = 5}),
    text(kSD, "txtSDRoundLimit", "Round limit:", "", "scr_sd_roundlimit", {.step = 5}),
    text(kSD, "txtSDRoundLength", "Round length:", "", "scr_sd_roundlength", {.step = 5}),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "", "scr_sd_bombtimer", {.step = 5}),
    text(kSD, "txtSDGracePeriod", "Grace period:", "", "scr_sd_graceperiod", {.step = 5}),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "", "scr_ctf_scorelimit", {.step = 7}),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "", "scr_ctf_timelimit", {.step = 7}),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "", "scr_hq_scorelimit", {.step = 9}),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "", "scr_hq_timelimit", {.step = 9}),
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
    {.action = Action::ListKeepBuffer, .text = "scr_ctf"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_hq"},
    {.action = Action::Parse},
};

// The step numbers in the rows count from 0 in kSteps: listings sit at even positions and the
// Parse that reads them at the next odd one. The scr_sd rows say 5 because their listing is step
// 4. Inserting or moving a step therefore means renumbering the rows behind it. Family adds the
// title and interval, and ReadBack takes the rows themselves, so a new row needs no second entry
// here.
constexpr Descriptor kCoD2Gametype = Family({
    .form = "frmDialogCoD2Gametype",
    .caption = "Call of Duty 2",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    // Opens empty: a box shows a value only once the server or a preset
    // gave it one.
    .resetAtLoad = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// The table is a namespace constant, so the reference stays valid for the whole run.
const Descriptor& frmDialogCoD2Gametype::Table() {
    return kCoD2Gametype;
}

// The base constructor already runs the opening, so the complete table has to be passed to it;
// code in this body would run after that.
frmDialogCoD2Gametype::frmDialogCoD2Gametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoD2Gametype, window, parent) {}
