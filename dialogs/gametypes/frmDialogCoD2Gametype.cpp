#include "dialogs/gametypes/frmDialogCoD2Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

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
    text(kDM, "txtDMScoreLimit", "Score limit:", "", "scr_dm_scorelimit", "scr_dm_scorelimit "),
    text(kDM, "txtDMTimeLimit", "Time limit:", "", "scr_dm_timelimit", "scr_dm_timelimit "),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "", "scr_tdm_scorelimit", "scr_tdm_scorelimit "),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "", "scr_tdm_timelimit", "scr_tdm_timelimit "),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "", "scr_sd_scorelimit", "scr_sd_scorelimit "),
    text(kSD, "txtSDTimeLimit", "Time limit:", "", "scr_sd_timelimit", "scr_sd_timelimit "),
    text(kSD, "txtSDRoundLimit", "Round limit:", "", "scr_sd_roundlimit", "scr_sd_roundlimit "),
    text(kSD, "txtSDRoundLength", "Round length:", "", "scr_sd_roundlength", "scr_sd_roundlength "),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "", "scr_sd_bombtimer", "scr_sd_bombtimer "),
    text(kSD, "txtSDGracePeriod", "Grace period:", "", "scr_sd_graceperiod", "scr_sd_graceperiod "),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "", "scr_ctf_scorelimit", "scr_ctf_scorelimit "),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "", "scr_ctf_timelimit", "scr_ctf_timelimit "),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "", "scr_hq_scorelimit", "scr_hq_scorelimit "),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "", "scr_hq_timelimit", "scr_hq_timelimit "),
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

constexpr Retrieval kRetrieval[] = {
    listed("txtDMScoreLimit", 1, "scr_dm_scorelimit"),   listed("txtDMTimeLimit", 1, "scr_dm_timelimit"),
    listed("txtTDMScoreLimit", 3, "scr_tdm_scorelimit"), listed("txtTDMTimeLimit", 3, "scr_tdm_timelimit"),
    listed("txtSDScoreLimit", 5, "scr_sd_scorelimit"),   listed("txtSDTimeLimit", 5, "scr_sd_timelimit"),
    listed("txtSDRoundLimit", 5, "scr_sd_roundlimit"),   listed("txtSDRoundLength", 5, "scr_sd_roundlength"),
    listed("txtSDBombTimer", 5, "scr_sd_bombtimer"),     listed("txtSDGracePeriod", 5, "scr_sd_graceperiod"),
    listed("txtCTFScoreLimit", 7, "scr_ctf_scorelimit"), listed("txtCTFTimeLimit", 7, "scr_ctf_timelimit"),
    listed("txtHQScoreLimit", 9, "scr_hq_scorelimit"),   listed("txtHQTimeLimit", 9, "scr_hq_timelimit"),
};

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
    .retrieval = kRetrieval,
});

} // namespace

const Descriptor& frmDialogCoD2Gametype::Table() {
    return kCoD2Gametype;
}

frmDialogCoD2Gametype::frmDialogCoD2Gametype(frmMainSub* window, QWidget* parent)
    : GametypeDialog(kCoD2Gametype, window, parent) {}
