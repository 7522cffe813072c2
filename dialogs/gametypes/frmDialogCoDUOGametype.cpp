#include "dialogs/gametypes/frmDialogCoDUOGametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

constexpr const char* kDM = "TabControlPage1";
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kRE = "TabControlPage4";
constexpr const char* kBEL = "TabControlPage5";
constexpr const char* kHQ = "TabControlPage6";
constexpr const char* kBAS = "TabControlPage7";
constexpr const char* kCTF = "TabControlPage8";
constexpr const char* kDOM = "TabControlPage9";

constexpr ServerVariables::Page kPages[] = {
    {.name = kDM, .caption = "DM"},   {.name = kTDM, .caption = "TDM"}, {.name = kSD, .caption = "SD"},
    {.name = kRE, .caption = "RE"},   {.name = kBEL, .caption = "BEL"}, {.name = kHQ, .caption = "HQ"},
    {.name = kBAS, .caption = "BAS"}, {.name = kCTF, .caption = "CTF"}, {.name = kDOM, .caption = "DOM"},
};

// ---- Settings ------------------------------------------------------------------------

constexpr Setting kSettings[] = {
    // DM
    text(kDM, "txtDMScoreLimit", "Score limit:", "50", "scr_dm_scorelimit", "scr_dm_scorelimit "),
    text(kDM, "txtDMTimeLimit", "Time limit:", "20", "scr_dm_timelimit", "scr_dm_timelimit "),
    // TDM
    text(kTDM, "txtTDMScoreLimit", "Score limit:", "150", "scr_tdm_scorelimit", "scr_tdm_scorelimit "),
    text(kTDM, "txtTDMTimeLimit", "Time limit:", "20", "scr_tdm_timelimit", "scr_tdm_timelimit "),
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
    checkBox(kRE, "ckREShowCarrier", "Show carrier on compass", "scr_re_showcarrier", "scr_re_showcarrier "),
    // BEL
    text(kBEL, "txtBELScoreLimit", "Score limit:", "60", "scr_bel_scorelimit", "scr_bel_scorelimit "),
    text(kBEL, "txtBELTimeLimit", "Time limit:", "20", "scr_bel_timelimit", "scr_bel_timelimit "),
    text(kBEL, "txtBELAlivePointTime", "Alive point time:", "10", "scr_bel_alivepointtime",
         "scr_bel_alivepointtime "),
    // HQ
    text(kHQ, "txtHQScoreLimit", "Score limit:", "350", "scr_hq_scorelimit", "scr_hq_scorelimit "),
    text(kHQ, "txtHQTimeLimit", "Time limit:", "20", "scr_hq_timelimit", "scr_hq_timelimit "),
    // BAS
    text(kBAS, "txtBASScoreLimit", "Score limit:", "200", "scr_bas_scorelimit", "scr_bas_scorelimit "),
    text(kBAS, "txtBASTimeLimit", "Time limit:", "20", "scr_bas_timelimit", "scr_bas_timelimit "),
    text(kBAS, "txtBASRoundLimit", "Round limit:", "7", "scr_bas_roundlimit", "scr_bas_roundlimit "),
    text(kBAS, "txtBASRoundLength", "Round length:", "4", "scr_bas_roundlength", "scr_bas_roundlength "),
    text(kBAS, "txtBASStartRoundDelay", "Start round delay:", "3", "scr_bas_startrounddelay",
         "scr_bas_startrounddelay "),
    text(kBAS, "txtBASEndRoundDelay", "End round delay:", "3", "scr_bas_endrounddelay",
         "scr_bas_endrounddelay "),
    // The game spells the respawn wave with underscores.
    text(kBAS, "txtBASRespawnWaveTime", "Respawn wave time:", "25", "scr_bas_respawn_wave_time",
         "scr_bas_respawn_wave_time "),
    checkBox(kBAS, "ckBASClearScoreEachRound", "Clear score each round", "scr_bas_clearscoreeachround",
             "scr_bas_clearscoreeachround "),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "200", "scr_ctf_scorelimit", "scr_ctf_scorelimit "),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "20", "scr_ctf_timelimit", "scr_ctf_timelimit "),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "7", "scr_ctf_roundlimit", "scr_ctf_roundlimit "),
    text(kCTF, "txtCTFRoundLength", "Round length:", "4", "scr_ctf_roundlength", "scr_ctf_roundlength "),
    text(kCTF, "txtCTFStartRoundDelay", "Start round delay:", "3", "scr_ctf_startrounddelay",
         "scr_ctf_startrounddelay "),
    text(kCTF, "txtCTFEndRoundDelay", "End round delay:", "3", "scr_ctf_endrounddelay",
         "scr_ctf_endrounddelay "),
    checkBox(kCTF, "ckCTFClearScoreEachRound", "Clear score each round", "scr_ctf_clearscoreeachround",
             "scr_ctf_clearscoreeachround "),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "200", "scr_dom_scorelimit", "scr_dom_scorelimit "),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "20", "scr_dom_timelimit", "scr_dom_timelimit "),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "7", "scr_dom_roundlimit", "scr_dom_roundlimit "),
    text(kDOM, "txtDOMRoundLength", "Round length:", "5", "scr_dom_roundlength", "scr_dom_roundlength "),
    text(kDOM, "txtDOMStartRoundDelay", "Start round delay:", "3", "scr_dom_startrounddelay",
         "scr_dom_startrounddelay "),
    text(kDOM, "txtDOMEndRoundDelay", "End round delay:", "3", "scr_dom_endrounddelay",
         "scr_dom_endrounddelay "),
    text(kDOM, "txtDOMRespawnWaveTime", "Respawn wave time:", "25", "scr_dom_respawn_wave_time",
         "scr_dom_respawn_wave_time "),
    checkBox(kDOM, "ckDOMClearScoreEachRound", "Clear score each round", "scr_dom_clearscoreeachround",
             "scr_dom_clearscoreeachround "),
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

constexpr Retrieval kRetrieval[] = {
    listed("txtDMScoreLimit", 1, "scr_dm_scorelimit"),
    listed("txtDMTimeLimit", 1, "scr_dm_timelimit"),
    listed("txtTDMScoreLimit", 3, "scr_tdm_scorelimit"),
    listed("txtTDMTimeLimit", 3, "scr_tdm_timelimit"),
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
    listed("txtBASScoreLimit", 13, "scr_bas_scorelimit"),
    listed("txtBASTimeLimit", 13, "scr_bas_timelimit"),
    listed("txtBASRoundLimit", 13, "scr_bas_roundlimit"),
    listed("txtBASRoundLength", 13, "scr_bas_roundlength"),
    listed("txtBASStartRoundDelay", 13, "scr_bas_startrounddelay"),
    listed("txtBASEndRoundDelay", 13, "scr_bas_endrounddelay"),
    listed("txtBASRespawnWaveTime", 13, "scr_bas_respawn_wave_time"),
    listed("ckBASClearScoreEachRound", 13, "scr_bas_clearscoreeachround", Reading::State),
    listed("txtCTFScoreLimit", 15, "scr_ctf_scorelimit"),
    listed("txtCTFTimeLimit", 15, "scr_ctf_timelimit"),
    listed("txtCTFRoundLimit", 15, "scr_ctf_roundlimit"),
    listed("txtCTFRoundLength", 15, "scr_ctf_roundlength"),
    listed("txtCTFStartRoundDelay", 15, "scr_ctf_startrounddelay"),
    listed("txtCTFEndRoundDelay", 15, "scr_ctf_endrounddelay"),
    listed("ckCTFClearScoreEachRound", 15, "scr_ctf_clearscoreeachround", Reading::State),
    listed("txtDOMScoreLimit", 17, "scr_dom_scorelimit"),
    listed("txtDOMTimeLimit", 17, "scr_dom_timelimit"),
    listed("txtDOMRoundLimit", 17, "scr_dom_roundlimit"),
    listed("txtDOMRoundLength", 17, "scr_dom_roundlength"),
    listed("txtDOMStartRoundDelay", 17, "scr_dom_startrounddelay"),
    listed("txtDOMEndRoundDelay", 17, "scr_dom_endrounddelay"),
    listed("txtDOMRespawnWaveTime", 17, "scr_dom_respawn_wave_time"),
    listed("ckDOMClearScoreEachRound", 17, "scr_dom_clearscoreeachround", Reading::State),
};

constexpr Descriptor kCoDUOGametype = Family({
    .form = "frmDialogCoDUOGametype",
    .caption = "Call of Duty: UO",
    .listingWord = "cvarlist",
    .prompt = PromptVariant::A,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
});

} // namespace

const Descriptor& frmDialogCoDUOGametype::Table() {
    return kCoDUOGametype;
}

frmDialogCoDUOGametype::frmDialogCoDUOGametype(frmMainSub* window, QWidget* parent)
    : GametypeDialog(kCoDUOGametype, window, parent) {}
