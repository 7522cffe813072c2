#include "dialogs/gametypes/frmDialogCoDGametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

constexpr const char* kDM = "TabControlPage1";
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
    text(kDM, "txtDMScoreLimit", "Score limit:", "50", "scr_dm_scorelimit", "scr_dm_scorelimit "),
    text(kDM, "txtDMTimeLimit", "Time limit:", "20", "scr_dm_timelimit", "scr_dm_timelimit "),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "150", "scr_tdm_scorelimit", "scr_tdm_scorelimit "),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "20", "scr_tdm_timelimit", "scr_tdm_timelimit "),
    // The game keeps the team-kill penalty under a name of no gametype.
    text(kTDM, "txtTDMTeamScorePenalty", "Team score penalty:", "0", "scr_teamscorepenalty",
         "scr_teamscorepenalty "),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "6", "scr_sd_scorelimit", "scr_sd_scorelimit "),
    text(kSD, "txtSDTimeLimit", "Time limit:", "20", "scr_sd_timelimit", "scr_sd_timelimit "),
    text(kSD, "txtSDRoundLimit", "Round limit:", "11", "scr_sd_roundlimit", "scr_sd_roundlimit "),
    text(kSD, "txtSDRoundLength", "Round length:", "4", "scr_sd_roundlength", "scr_sd_roundlength "),
    text(kSD, "txtSDGracePeriod", "Grace period:", "15", "scr_sd_graceperiod", "scr_sd_graceperiod "),
    // RE
    text(kRE, "txtREScoreLimit", "Score limit:", "6", "scr_re_scorelimit", "scr_re_scorelimit "),
    text(kRE, "txtRETimeLimit", "Time limit:", "20", "scr_re_timelimit", "scr_re_timelimit "),
    text(kRE, "txtRERoundLimit", "Round limit:", "11", "scr_re_roundlimit", "scr_re_roundlimit "),
    text(kRE, "txtRERoundLength", "Round length:", "4", "scr_re_roundlength", "scr_re_roundlength "),
    text(kRE, "txtREGracePeriod", "Grace period:", "15", "scr_re_graceperiod", "scr_re_graceperiod "),
    checkBox(kRE, "ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", "scr_re_showcarrier ",
             true),
    // BEL
    text(kBEL, "txtBELScoreLimit", "Score limit:", "60", "scr_bel_scorelimit", "scr_bel_scorelimit "),
    text(kBEL, "txtBELTimeLimit", "Time limit:", "20", "scr_bel_timelimit", "scr_bel_timelimit "),
    text(kBEL, "txtBELAlivePointTime", "Alive point time:", "10", "scr_bel_alivepointtime",
         "scr_bel_alivepointtime "),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "350", "scr_hq_scorelimit", "scr_hq_scorelimit "),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "20", "scr_hq_timelimit", "scr_hq_timelimit "),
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

constexpr Retrieval kRetrieval[] = {
    listed("txtDMScoreLimit", 1, "scr_dm_scorelimit"),
    listed("txtDMTimeLimit", 1, "scr_dm_timelimit"),
    listed("txtTDMScoreLimit", 3, "scr_tdm_scorelimit"),
    listed("txtTDMTimeLimit", 3, "scr_tdm_timelimit"),
    queried("txtTDMTeamScorePenalty", 13, "scr_teamscorepenalty"),
    listed("txtSDScoreLimit", 5, "scr_sd_scorelimit"),
    listed("txtSDTimeLimit", 5, "scr_sd_timelimit"),
    listed("txtSDRoundLimit", 5, "scr_sd_roundlimit"),
    listed("txtSDRoundLength", 5, "scr_sd_roundlength"),
    listed("txtSDGracePeriod", 5, "scr_sd_graceperiod"),
    listed("txtREScoreLimit", 7, "scr_re_scorelimit"),
    listed("txtRETimeLimit", 7, "scr_re_timelimit"),
    listed("txtRERoundLimit", 7, "scr_re_roundlimit"),
    listed("txtRERoundLength", 7, "scr_re_roundlength"),
    listed("txtREGracePeriod", 7, "scr_re_graceperiod"),
    listed("ckREShowCarrier", 7, "scr_re_showcarrier", Reading::State),
    listed("txtBELScoreLimit", 9, "scr_bel_scorelimit"),
    listed("txtBELTimeLimit", 9, "scr_bel_timelimit"),
    listed("txtBELAlivePointTime", 9, "scr_bel_alivepointtime"),
    listed("txtHQScoreLimit", 11, "scr_hq_scorelimit"),
    listed("txtHQTimeLimit", 11, "scr_hq_timelimit"),
};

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
    .retrieval = kRetrieval,
});

} // namespace

const Descriptor& frmDialogCoDGametype::Table() {
    return kCoDGametype;
}

frmDialogCoDGametype::frmDialogCoDGametype(frmMainSub* window, QWidget* parent)
    : GametypeDialog(kCoDGametype, window, parent) {}
