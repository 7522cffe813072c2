#include "dialogs/gametypes/frmDialogCoD4Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

constexpr const char* kFFA = "TabControlPage1";
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kDOM = "TabControlPage4";
constexpr const char* kSAB = "TabControlPage5";
constexpr const char* kKOTH = "TabControlPage6";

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
    text(kFFA, "txtDMScoreLimit", "Score limit:", "150", "scr_dm_scorelimit", "scr_dm_scorelimit "),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "10", "scr_dm_timelimit", "scr_dm_timelimit "),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "1", "scr_dm_roundlimit", "scr_dm_roundlimit "),
    text(kFFA, "txtDMLives", "Lives:", "0", "scr_dm_numlives", "scr_dm_numlives "),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player respawn delay:", "0", "scr_dm_playerrespawndelay",
         "scr_dm_playerrespawndelay "),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave respawn delay:", "0", "scr_dm_waverespawndelay",
         "scr_dm_waverespawndelay "),
    // TDM
    text(kTDM, "txtWARScoreLimit", "Score limit:", "750", "scr_war_scorelimit", "scr_war_scorelimit "),
    text(kTDM, "txtWARTimeLimit", "Time limit:", "10", "scr_war_timelimit", "scr_war_timelimit "),
    text(kTDM, "txtWARRoundLimit", "Round limit:", "1", "scr_war_roundlimit", "scr_war_roundlimit "),
    text(kTDM, "txtWARLives", "Lives:", "0", "scr_war_numlives", "scr_war_numlives "),
    text(kTDM, "txtWARPlayerRespawnDelay", "Player respawn delay:", "0", "scr_war_playerrespawndelay",
         "scr_war_playerrespawndelay "),
    text(kTDM, "txtWARWaveRespawnDelay", "Wave respawn delay:", "0", "scr_war_waverespawndelay",
         "scr_war_waverespawndelay "),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "4", "scr_sd_scorelimit", "scr_sd_scorelimit "),
    text(kSD, "txtSDTimeLimit", "Time limit:", "2.5", "scr_sd_timelimit", "scr_sd_timelimit "),
    text(kSD, "txtSDRoundLimit", "Round limit:", "0", "scr_sd_roundlimit", "scr_sd_roundlimit "),
    text(kSD, "txtSDRoundSwitch", "Round switch:", "3", "scr_sd_roundswitch", "scr_sd_roundswitch "),
    text(kSD, "txtSDLives", "Lives:", "1", "scr_sd_numlives", "scr_sd_numlives "),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "45", "scr_sd_bombtimer", "scr_sd_bombtimer "),
    text(kSD, "txtSDPlantTime", "Plant time:", "5", "scr_sd_planttime", "scr_sd_planttime "),
    text(kSD, "txtSDDefuseTime", "Defuse time:", "5", "scr_sd_defusetime", "scr_sd_defusetime "),
    checkBox(kSD, "ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", "scr_sd_multibomb "),
    text(kSD, "txtSDPlayerRespawnDelay", "Player respawn delay:", "0", "scr_sd_playerrespawndelay",
         "scr_sd_playerrespawndelay "),
    text(kSD, "txtSDWaveRespawnDelay", "Wave respawn delay:", "0", "scr_sd_waverespawndelay",
         "scr_sd_waverespawndelay "),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "200", "scr_dom_scorelimit", "scr_dom_scorelimit "),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "0", "scr_dom_timelimit", "scr_dom_timelimit "),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "1", "scr_dom_roundlimit", "scr_dom_roundlimit "),
    text(kDOM, "txtDOMLives", "Lives:", "0", "scr_dom_numlives", "scr_dom_numlives "),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player respawn delay:", "0", "scr_dom_playerrespawndelay",
         "scr_dom_playerrespawndelay "),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave respawn delay:", "0", "scr_dom_waverespawndelay",
         "scr_dom_waverespawndelay "),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "1", "scr_sab_scorelimit", "scr_sab_scorelimit "),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "20", "scr_sab_timelimit", "scr_sab_timelimit "),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "0", "scr_sab_roundlimit", "scr_sab_roundlimit "),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "1", "scr_sab_roundswitch", "scr_sab_roundswitch "),
    text(kSAB, "txtSABLives", "Lives:", "0", "scr_sab_numlives", "scr_sab_numlives "),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "30", "scr_sab_bombtimer", "scr_sab_bombtimer "),
    text(kSAB, "txtSABPlantTime", "Plant time:", "2.5", "scr_sab_planttime", "scr_sab_planttime "),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "5", "scr_sab_defusetime", "scr_sab_defusetime "),
    checkBox(kSAB, "ckSABHotPotato", "Hot potato", "scr_sab_hotpotato", "scr_sab_hotpotato "),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player respawn delay:", "7.5", "scr_sab_playerrespawndelay",
         "scr_sab_playerrespawndelay "),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave respawn delay:", "0", "scr_sab_waverespawndelay",
         "scr_sab_waverespawndelay "),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "250", "scr_koth_scorelimit", "scr_koth_scorelimit "),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "15", "scr_koth_timelimit", "scr_koth_timelimit "),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "1", "scr_koth_roundlimit", "scr_koth_roundlimit "),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "1", "scr_koth_roundswitch", "scr_koth_roundswitch "),
    text(kKOTH, "txtKOTHLives", "Lives:", "0", "scr_koth_numlives", "scr_koth_numlives "),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player respawn delay:", "0", "scr_koth_playerrespawndelay",
         "scr_koth_playerrespawndelay "),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave respawn delay:", "0", "scr_koth_waverespawndelay",
         "scr_koth_waverespawndelay "),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "60", "koth_autodestroytime",
         "koth_autodestroytime "),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "0", "koth_spawntime", "koth_spawntime "),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "0", "koth_kothmode", "koth_kothmode "),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "20", "koth_capturetime", "koth_capturetime "),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "10", "koth_destroytime", "koth_destroytime "),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "0", "koth_delayPlayer", "koth_delayPlayer "),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "60", "koth_spawnDelay", "koth_spawnDelay "),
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

constexpr Retrieval kRetrieval[] = {
    listed("txtDMScoreLimit", 1, "scr_dm_scorelimit"),
    listed("txtDMTimeLimit", 1, "scr_dm_timelimit"),
    listed("txtDMRoundLimit", 1, "scr_dm_roundlimit"),
    listed("txtDMLives", 1, "scr_dm_numlives"),
    listed("txtDMPlayerRespawnDelay", 1, "scr_dm_playerrespawndelay"),
    listed("txtDMWaveRespawnDelay", 1, "scr_dm_waverespawndelay"),
    listed("txtWARScoreLimit", 3, "scr_war_scorelimit"),
    listed("txtWARTimeLimit", 3, "scr_war_timelimit"),
    listed("txtWARRoundLimit", 3, "scr_war_roundlimit"),
    listed("txtWARLives", 3, "scr_war_numlives"),
    listed("txtWARPlayerRespawnDelay", 3, "scr_war_playerrespawndelay"),
    listed("txtWARWaveRespawnDelay", 3, "scr_war_waverespawndelay"),
    listed("txtSDScoreLimit", 5, "scr_sd_scorelimit"),
    listed("txtSDTimeLimit", 5, "scr_sd_timelimit"),
    listed("txtSDRoundLimit", 5, "scr_sd_roundlimit"),
    listed("txtSDRoundSwitch", 5, "scr_sd_roundswitch"),
    listed("txtSDLives", 5, "scr_sd_numlives"),
    listed("txtSDBombTimer", 5, "scr_sd_bombtimer"),
    listed("txtSDPlantTime", 5, "scr_sd_planttime"),
    listed("txtSDDefuseTime", 5, "scr_sd_defusetime"),
    listed("ckSDMultiBomb", 5, "scr_sd_multibomb", Reading::State),
    listed("txtSDPlayerRespawnDelay", 5, "scr_sd_playerrespawndelay"),
    listed("txtSDWaveRespawnDelay", 5, "scr_sd_waverespawndelay"),
    listed("txtDOMScoreLimit", 7, "scr_dom_scorelimit"),
    listed("txtDOMTimeLimit", 7, "scr_dom_timelimit"),
    listed("txtDOMRoundLimit", 7, "scr_dom_roundlimit"),
    listed("txtDOMLives", 7, "scr_dom_numlives"),
    listed("txtDOMPlayerRespawnDelay", 7, "scr_dom_playerrespawndelay"),
    listed("txtDOMWaveRespawnDelay", 7, "scr_dom_waverespawndelay"),
    listed("txtSABScoreLimit", 9, "scr_sab_scorelimit"),
    listed("txtSABTimeLimit", 9, "scr_sab_timelimit"),
    listed("txtSABRoundLimit", 9, "scr_sab_roundlimit"),
    listed("txtSABRoundSwitch", 9, "scr_sab_roundswitch"),
    listed("txtSABLives", 9, "scr_sab_numlives"),
    listed("txtSABBombTimer", 9, "scr_sab_bombtimer"),
    listed("txtSABPlantTime", 9, "scr_sab_planttime"),
    listed("txtSABDefuseTime", 9, "scr_sab_defusetime"),
    listed("ckSABHotPotato", 9, "scr_sab_hotpotato", Reading::State),
    listed("txtSABPlayerRespawnDelay", 9, "scr_sab_playerrespawndelay"),
    listed("txtSABWaveRespawnDelay", 9, "scr_sab_waverespawndelay"),
    listed("txtKOTHScoreLimit", 11, "scr_koth_scorelimit"),
    listed("txtKOTHTimeLimit", 11, "scr_koth_timelimit"),
    listed("txtKOTHRoundLimit", 11, "scr_koth_roundlimit"),
    listed("txtKOTHRoundSwitch", 11, "scr_koth_roundswitch"),
    listed("txtKOTHLives", 11, "scr_koth_numlives"),
    listed("txtKOTHPlayerRespawnDelay", 11, "scr_koth_playerrespawndelay"),
    listed("txtKOTHWaveRespawnDelay", 11, "scr_koth_waverespawndelay"),
    listed("txtKOTHAutoDestroyTime", 13, "koth_autodestroytime"),
    listed("txtKOTHSpawnTime", 13, "koth_spawntime"),
    listed("txtKOTHKothMode", 13, "koth_kothmode"),
    listed("txtKOTHCaptureTime", 13, "koth_capturetime"),
    listed("txtKOTHDestroyTime", 13, "koth_destroytime"),
    listed("txtKOTHDelayPlayer", 13, "koth_delayPlayer"),
    listed("txtKOTHSpawnDelay", 13, "koth_spawnDelay"),
};

constexpr Descriptor kCoD4Gametype = Family({
    .form = "frmDialogCoD4Gametype",
    .caption = "Call of Duty 4",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
});

} // namespace

const Descriptor& frmDialogCoD4Gametype::Table() {
    return kCoD4Gametype;
}

frmDialogCoD4Gametype::frmDialogCoD4Gametype(frmMainSub* window, QWidget* parent)
    : GametypeDialog(kCoD4Gametype, window, parent) {}
