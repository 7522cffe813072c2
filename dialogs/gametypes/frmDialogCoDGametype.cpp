/*
 * Supplies the tabs, controls, default values and server requests of the first Call of Duty's
 * gametype dialog, and leaves all the work on them to the shared base class. Text rows carry a
 * default such as 50 for the deathmatch score limit. Each row also names the step whose Parse
 * covers its variable, counted from zero in the step table. All but one of the variables come from
 * listings by prefix; the team-kill penalty is queried by name.
 */
#include "dialogs/gametypes/frmDialogCoDGametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

constexpr const char* kDM = "TabControlPage1";
// Rows of this page come from two places. The score and time limits use step 3, the Parse after
// the scr_tdm listing, while scr_teamscorepenalty uses step 13, the Parse after the Query at index
// 12. That row must also keep Source::Query, which sets it apart from the listed ones.
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kRE = "TabControlPage4";
constexpr const char* kBEL = "TabControlPage5";
constexpr const char* kHQ = "TabControlPage6";

constexpr ServerVariables::Page kPages[] = {
    {.name = kDM, .caption = "DM"}, {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kRE, .caption = "RE"}, {.name = kBEL, .caption = "BEL"}, {.name = kHQ, .caption = "HQ"},
};

// ---- Settings ------------------------------------------------------------------------

constexpr Setting kSettings[] = {
    // DM
    text(kDM, "txtDMScoreLimit", "Score limit:", "50", "scr_dm_scorelimit", {.step = 1}),
    text(kDM, "txtDMTimeLimit", "Time limit:", "20", "scr_dm_timelimit", {.step = 1}),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "150", "scr_tdm_scorelimit", {.step = 3}),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "20", "scr_tdm_timelimit", {.step = 3}),
    // The game keeps the team-kill penalty under a name of no gametype.
    text(kTDM, "txtTDMTeamScorePenalty", "Team score penalty:", "0", "scr_teamscorepenalty",
         {.step = 13, .source = Source::Query}),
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
    checkBox(kRE, "ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", {.step = 7}, true),
    // BEL
    text(kBEL, "txtBELScoreLimit", "Score limit:", "60", "scr_bel_scorelimit", {.step = 9}),
    text(kBEL, "txtBELTimeLimit", "Time limit:", "20", "scr_bel_timelimit", {.step = 9}),
    text(kBEL, "txtBELAlivePointTime", "Alive point time:", "10", "scr_bel_alivepointtime", {.step = 9}),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "350", "scr_hq_scorelimit", {.step = 11}),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "20", "scr_hq_timelimit", {.step = 11}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per gametype, kept together in the buffer; the team-kill
// penalty lists under none of them, so it is asked by its name last.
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
    {.action = Action::Query, .text = "scr_teamscorepenalty"},
    {.action = Action::Parse},
};

// The listing word is cvardump and the prompt variant B, where the United Offensive dialog pairs
// cvarlist with A; both fields describe this game's server, so neither should be copied across.
// The steps hold six listings and one query, each with its own Parse, which makes fourteen
// entries.
constexpr Descriptor kCoDGametype = Family({
    .form = "frmDialogCoDGametype",
    .caption = "Call of Duty",
    .listingWord = "cvardump",
    .prompt = PromptVariant::B,
    // Reads over an Admin Control window as well: a co-administrator's file
    // that allows the listings gets the server's values at once.
    .retrieveOverAdminControl = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Gives access to the constant descriptor without constructing a dialog; the reference remains
// valid until the program ends.
const Descriptor& frmDialogCoDGametype::Table() {
    return kCoDGametype;
}

// Hands over the descriptor that Table() exposes, so an edit to the tables reaches both.
frmDialogCoDGametype::frmDialogCoDGametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoDGametype, window, parent) {}
