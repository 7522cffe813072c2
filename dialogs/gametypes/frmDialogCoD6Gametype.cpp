#include "dialogs/gametypes/frmDialogCoD6Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// The pages keep the names they were made with, so the tabs' order and the
// pages' numbers differ from CTF on.
constexpr const char* kFFA = "TabControlPage1";
constexpr const char* kTDM = "TabControlPage2";
constexpr const char* kSD = "TabControlPage3";
constexpr const char* kDOM = "TabControlPage4";
constexpr const char* kSAB = "TabControlPage5";
constexpr const char* kKOTH = "TabControlPage6";
constexpr const char* kARENA = "TabControlPage7";
constexpr const char* kCTF = "TabControlPage8";
constexpr const char* kDD = "TabControlPage9";
constexpr const char* kGTNW = "TabControlPage10";
constexpr const char* kONEFLAG = "TabControlPage11";

constexpr ServerVariables::Page kPages[] = {
    {.name = kFFA, .caption = "FFA"},     {.name = kTDM, .caption = "TDM"},
    {.name = kSD, .caption = "SD"},       {.name = kDOM, .caption = "DOM"},
    {.name = kSAB, .caption = "SAB"},     {.name = kKOTH, .caption = "KOTH"},
    {.name = kCTF, .caption = "CTF"},     {.name = kONEFLAG, .caption = "ONEFLAG"},
    {.name = kARENA, .caption = "ARENA"}, {.name = kDD, .caption = "DD"},
    {.name = kGTNW, .caption = "GTNW"},
};

// ---- Settings ------------------------------------------------------------------------

// The free-for-all controls carry DM in their names and the team deathmatch
// boxes WAR, as the game's variables do, while most team deathmatch labels
// say TDM: presets and language files know them so. The win limits and a
// few times queue when the admin changes their text, not on any key; the
// others on every key pressed in them. Three King of the Hill variables are
// spelled in mixed case and go out as spelled.
constexpr Setting kSettings[] = {
    // FFA
    text(kFFA, "txtDMScoreLimit", "Score limit:", "", "scr_dm_scorelimit", "scr_dm_scorelimit "),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "", "scr_dm_timelimit", "scr_dm_timelimit "),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "", "scr_dm_roundlimit", "scr_dm_roundlimit "),
    text(kFFA, "txtDMLives", "Lives:", "", "scr_dm_numlives", "scr_dm_numlives "),
    text(kFFA, "txtDMWinLimit", "Win limit:", "", "scr_dm_winlimit", "scr_dm_winlimit ", QueueOn::Edit),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dm_playerrespawndelay",
         "scr_dm_playerrespawndelay "),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dm_waverespawndelay",
         "scr_dm_waverespawndelay "),
    // TDM
    text(kTDM, "txtWARScoreLimit", "Score limit:", "", "scr_war_scorelimit", "scr_war_scorelimit ",
         QueueOn::KeyStroke, "lblTDMScoreLimit"),
    text(kTDM, "txtWARTimeLimit", "Time limit:", "", "scr_war_timelimit", "scr_war_timelimit ",
         QueueOn::KeyStroke, "lblTDMTimeLimit"),
    text(kTDM, "txtWARRoundLimit", "Round limit:", "", "scr_war_roundlimit", "scr_war_roundlimit ",
         QueueOn::KeyStroke, "lblTDMRoundLimit"),
    text(kTDM, "txtWARLives", "Lives:", "", "scr_war_numlives", "scr_war_numlives ", QueueOn::KeyStroke,
         "lblTDMLives"),
    text(kTDM, "txtWARWinLimit", "Win limit:", "", "scr_war_winlimit", "scr_war_winlimit ", QueueOn::Edit),
    text(kTDM, "txtWARPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_war_playerrespawndelay",
         "scr_war_playerrespawndelay ", QueueOn::KeyStroke, "lblTDMPlayerRespawnDelay"),
    text(kTDM, "txtWARWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_war_waverespawndelay",
         "scr_war_waverespawndelay ", QueueOn::KeyStroke, "lblTDMWaveRespawnDelay"),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "", "scr_sd_scorelimit", "scr_sd_scorelimit "),
    text(kSD, "txtSDTimeLimit", "Time limit:", "", "scr_sd_timelimit", "scr_sd_timelimit "),
    text(kSD, "txtSDRoundLimit", "Round limit:", "", "scr_sd_roundlimit", "scr_sd_roundlimit "),
    text(kSD, "txtSDRoundSwitch", "Round switch:", "", "scr_sd_roundswitch", "scr_sd_roundswitch "),
    text(kSD, "txtSDLives", "Lives:", "", "scr_sd_numlives", "scr_sd_numlives "),
    text(kSD, "txtSDWinLimit", "Win limit:", "", "scr_sd_winlimit", "scr_sd_winlimit ", QueueOn::Edit),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "", "scr_sd_bombtimer", "scr_sd_bombtimer "),
    text(kSD, "txtSDPlantTime", "Plant time:", "", "scr_sd_planttime", "scr_sd_planttime "),
    text(kSD, "txtSDDefuseTime", "Defuse time:", "", "scr_sd_defusetime", "scr_sd_defusetime "),
    checkBox(kSD, "ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", "scr_sd_multibomb "),
    text(kSD, "txtSDPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sd_playerrespawndelay",
         "scr_sd_playerrespawndelay "),
    text(kSD, "txtSDWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sd_waverespawndelay",
         "scr_sd_waverespawndelay "),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "", "scr_sab_scorelimit", "scr_sab_scorelimit "),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "", "scr_sab_timelimit", "scr_sab_timelimit "),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "", "scr_sab_roundlimit", "scr_sab_roundlimit "),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "", "scr_sab_roundswitch", "scr_sab_roundswitch "),
    text(kSAB, "txtSABLives", "Lives:", "", "scr_sab_numlives", "scr_sab_numlives "),
    text(kSAB, "txtSABWinLimit", "Win limit:", "", "scr_sab_winlimit", "scr_sab_winlimit ", QueueOn::Edit),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "", "scr_sab_bombtimer", "scr_sab_bombtimer "),
    text(kSAB, "txtSABPlantTime", "Plant time:", "", "scr_sab_planttime", "scr_sab_planttime "),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "", "scr_sab_defusetime", "scr_sab_defusetime "),
    checkBox(kSAB, "ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", "scr_sab_hotpotato "),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sab_playerrespawndelay",
         "scr_sab_playerrespawndelay "),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sab_waverespawndelay",
         "scr_sab_waverespawndelay "),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "", "scr_dom_scorelimit", "scr_dom_scorelimit "),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "", "scr_dom_timelimit", "scr_dom_timelimit "),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "", "scr_dom_roundlimit", "scr_dom_roundlimit "),
    text(kDOM, "txtDOMLives", "Lives:", "", "scr_dom_numlives", "scr_dom_numlives "),
    text(kDOM, "txtDOMWinLimit", "Win limit:", "", "scr_dom_winlimit", "scr_dom_winlimit ", QueueOn::Edit),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dom_playerrespawndelay",
         "scr_dom_playerrespawndelay "),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dom_waverespawndelay",
         "scr_dom_waverespawndelay "),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "", "scr_koth_scorelimit", "scr_koth_scorelimit "),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "", "scr_koth_timelimit", "scr_koth_timelimit "),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "", "scr_koth_roundlimit", "scr_koth_roundlimit "),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "", "scr_koth_roundswitch", "scr_koth_roundswitch "),
    text(kKOTH, "txtKOTHLives", "Lives:", "", "scr_koth_numlives", "scr_koth_numlives "),
    text(kKOTH, "txtKOTHWinLimit", "Win limit:", "", "scr_koth_winlimit", "scr_koth_winlimit ",
         QueueOn::Edit),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_koth_playerrespawndelay",
         "scr_koth_playerrespawndelay "),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_koth_waverespawndelay",
         "scr_koth_waverespawndelay "),
    // The koth_ variables list apart from the scr_koth_ ones.
    line(kKOTH, "lineKOTHVariables"),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "", "koth_autodestroytime",
         "koth_autodestroytime "),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "", "koth_spawntime", "koth_spawntime "),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "", "koth_kothmode", "koth_kothmode "),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "", "koth_capturetime", "koth_capturetime "),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "", "koth_destroytime", "koth_destroytime "),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "", "koth_delayPlayer", "koth_delayPlayer "),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "", "koth_spawnDelay", "koth_spawnDelay "),
    text(kKOTH, "txtKOTHExtraDelay", "Extra delay:", "", "koth_extraDelay", "koth_extraDelay ",
         QueueOn::Edit),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "", "scr_ctf_scorelimit", "scr_ctf_scorelimit "),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "", "scr_ctf_timelimit", "scr_ctf_timelimit "),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "", "scr_ctf_roundlimit", "scr_ctf_roundlimit "),
    text(kCTF, "txtCTFHalfTime", "Half time:", "", "scr_ctf_halftime", "scr_ctf_halftime ", QueueOn::Edit),
    text(kCTF, "txtCTFReturnTime", "Return time:", "", "scr_ctf_returntime", "scr_ctf_returntime ",
         QueueOn::Edit),
    text(kCTF, "txtCTFLives", "Lives:", "", "scr_ctf_numlives", "scr_ctf_numlives "),
    text(kCTF, "txtCTFWinLimit", "Win limit:", "", "scr_ctf_winlimit", "scr_ctf_winlimit ", QueueOn::Edit),
    text(kCTF, "txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_ctf_playerrespawndelay",
         "scr_ctf_playerrespawndelay "),
    text(kCTF, "txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_ctf_waverespawndelay",
         "scr_ctf_waverespawndelay "),
    // ONEFLAG
    text(kONEFLAG, "txtONEFLAGScoreLimit", "Score limit:", "", "scr_oneflag_scorelimit",
         "scr_oneflag_scorelimit "),
    text(kONEFLAG, "txtONEFLAGTimeLimit", "Time limit:", "", "scr_oneflag_timelimit",
         "scr_oneflag_timelimit "),
    text(kONEFLAG, "txtONEFLAGRoundLimit", "Round limit:", "", "scr_oneflag_roundlimit",
         "scr_oneflag_roundlimit "),
    text(kONEFLAG, "txtONEFLAGRoundSwitch", "Round switch:", "", "scr_oneflag_roundswitch",
         "scr_oneflag_roundswitch "),
    text(kONEFLAG, "txtONEFLAGLives", "Lives:", "", "scr_oneflag_numlives", "scr_oneflag_numlives "),
    text(kONEFLAG, "txtONEFLAGWinLimit", "Win limit:", "", "scr_oneflag_winlimit", "scr_oneflag_winlimit "),
    text(kONEFLAG, "txtONEFLAGPlayerRespawnDelay", "Player Respawn Delay:", "",
         "scr_oneflag_playerrespawndelay", "scr_oneflag_playerrespawndelay "),
    text(kONEFLAG, "txtONEFLAGWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_oneflag_waverespawndelay",
         "scr_oneflag_waverespawndelay "),
    // DD
    text(kDD, "txtDDScoreLimit", "Score limit:", "", "scr_dd_scorelimit", "scr_dd_scorelimit "),
    text(kDD, "txtDDTimeLimit", "Time limit:", "", "scr_dd_timelimit", "scr_dd_timelimit "),
    text(kDD, "txtDDRoundLimit", "Round limit:", "", "scr_dd_roundlimit", "scr_dd_roundlimit "),
    text(kDD, "txtDDRoundSwitch", "Round switch:", "", "scr_dd_roundswitch", "scr_dd_roundswitch "),
    text(kDD, "txtDDLives", "Lives:", "", "scr_dd_numlives", "scr_dd_numlives "),
    text(kDD, "txtDDWinLimit", "Win limit:", "", "scr_dd_winlimit", "scr_dd_winlimit ", QueueOn::Edit),
    text(kDD, "txtDDBombTimer", "Bomb timer:", "", "scr_dd_bombtimer", "scr_dd_bombtimer "),
    text(kDD, "txtDDAddTime", "Add time:", "", "scr_dd_addtime", "scr_dd_addtime ", QueueOn::Edit),
    text(kDD, "txtDDPlantTime", "Plant time:", "", "scr_dd_planttime", "scr_dd_planttime "),
    text(kDD, "txtDDDefuseTime", "Defuse time:", "", "scr_dd_defusetime", "scr_dd_defusetime "),
    text(kDD, "txtDDPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dd_playerrespawndelay",
         "scr_dd_playerrespawndelay "),
    text(kDD, "txtDDWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dd_waverespawndelay",
         "scr_dd_waverespawndelay "),
    // ARENA
    text(kARENA, "txtARENAScoreLimit", "Score limit:", "", "scr_arena_scorelimit", "scr_arena_scorelimit "),
    text(kARENA, "txtARENATimeLimit", "Time limit:", "", "scr_arena_timelimit", "scr_arena_timelimit "),
    text(kARENA, "txtARENARoundLimit", "Round limit:", "", "scr_arena_roundlimit", "scr_arena_roundlimit "),
    text(kARENA, "txtARENARoundSwitch", "Round switch:", "", "scr_arena_roundswitch",
         "scr_arena_roundswitch "),
    text(kARENA, "txtARENALives", "Lives:", "", "scr_arena_numlives", "scr_arena_numlives "),
    text(kARENA, "txtARENAWinLimit", "Win limit:", "", "scr_arena_winlimit", "scr_arena_winlimit "),
    // GTNW
    text(kGTNW, "txtGTNWScoreLimit", "Score limit:", "", "scr_gtnw_scorelimit", "scr_gtnw_scorelimit "),
    text(kGTNW, "txtGTNWTimeLimit", "Time limit:", "", "scr_gtnw_timelimit", "scr_gtnw_timelimit "),
    text(kGTNW, "txtGTNWRoundLimit", "Round limit:", "", "scr_gtnw_roundlimit", "scr_gtnw_roundlimit "),
    text(kGTNW, "txtGTNWRoundSwitch", "Round switch:", "", "scr_gtnw_roundswitch", "scr_gtnw_roundswitch "),
    text(kGTNW, "txtGTNWLives", "Lives:", "", "scr_gtnw_numlives", "scr_gtnw_numlives "),
    // Stands sixth on its page, while the listing is read for it last.
    text(kGTNW, "txtGTNWWinLimit", "Win limit:", "", "scr_gtnw_winlimit", "scr_gtnw_winlimit ",
         QueueOn::Edit),
    text(kGTNW, "txtGTNWPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_gtnw_playerrespawndelay",
         "scr_gtnw_playerrespawndelay "),
    text(kGTNW, "txtGTNWWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_gtnw_waverespawndelay",
         "scr_gtnw_waverespawndelay "),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing per prefix, kept together in the buffer; King of the Hill
// lists under two.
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
    {.action = Action::ListKeepBuffer, .text = "koth"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_ctf"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_oneflag"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_arena"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_dd"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "scr_gtnw"},
    {.action = Action::Parse},
};

constexpr Retrieval kRetrieval[] = {
    listed("txtDMScoreLimit", 1, "scr_dm_scorelimit"),
    listed("txtDMTimeLimit", 1, "scr_dm_timelimit"),
    listed("txtDMRoundLimit", 1, "scr_dm_roundlimit"),
    listed("txtDMLives", 1, "scr_dm_numlives"),
    listed("txtDMWinLimit", 1, "scr_dm_winlimit"),
    listed("txtDMPlayerRespawnDelay", 1, "scr_dm_playerrespawndelay"),
    listed("txtDMWaveRespawnDelay", 1, "scr_dm_waverespawndelay"),
    listed("txtWARScoreLimit", 3, "scr_war_scorelimit"),
    listed("txtWARTimeLimit", 3, "scr_war_timelimit"),
    listed("txtWARRoundLimit", 3, "scr_war_roundlimit"),
    listed("txtWARLives", 3, "scr_war_numlives"),
    listed("txtWARWinLimit", 3, "scr_war_winlimit"),
    listed("txtWARPlayerRespawnDelay", 3, "scr_war_playerrespawndelay"),
    listed("txtWARWaveRespawnDelay", 3, "scr_war_waverespawndelay"),
    listed("txtSDScoreLimit", 5, "scr_sd_scorelimit"),
    listed("txtSDTimeLimit", 5, "scr_sd_timelimit"),
    listed("txtSDRoundLimit", 5, "scr_sd_roundlimit"),
    listed("txtSDRoundSwitch", 5, "scr_sd_roundswitch"),
    listed("txtSDLives", 5, "scr_sd_numlives"),
    listed("txtSDWinLimit", 5, "scr_sd_winlimit"),
    listed("txtSDBombTimer", 5, "scr_sd_bombtimer"),
    listed("txtSDPlantTime", 5, "scr_sd_planttime"),
    listed("txtSDDefuseTime", 5, "scr_sd_defusetime"),
    listed("ckSDMultiBomb", 5, "scr_sd_multibomb", Reading::State),
    listed("txtSDPlayerRespawnDelay", 5, "scr_sd_playerrespawndelay"),
    listed("txtSDWaveRespawnDelay", 5, "scr_sd_waverespawndelay"),
    listed("txtSABScoreLimit", 9, "scr_sab_scorelimit"),
    listed("txtSABTimeLimit", 9, "scr_sab_timelimit"),
    listed("txtSABRoundLimit", 9, "scr_sab_roundlimit"),
    listed("txtSABRoundSwitch", 9, "scr_sab_roundswitch"),
    listed("txtSABLives", 9, "scr_sab_numlives"),
    listed("txtSABWinLimit", 9, "scr_sab_winlimit"),
    listed("txtSABBombTimer", 9, "scr_sab_bombtimer"),
    listed("txtSABPlantTime", 9, "scr_sab_planttime"),
    listed("txtSABDefuseTime", 9, "scr_sab_defusetime"),
    listed("ckSABHotPotato", 9, "scr_sab_hotpotato", Reading::State),
    listed("txtSABPlayerRespawnDelay", 9, "scr_sab_playerrespawndelay"),
    listed("txtSABWaveRespawnDelay", 9, "scr_sab_waverespawndelay"),
    listed("txtDOMScoreLimit", 7, "scr_dom_scorelimit"),
    listed("txtDOMTimeLimit", 7, "scr_dom_timelimit"),
    listed("txtDOMRoundLimit", 7, "scr_dom_roundlimit"),
    listed("txtDOMLives", 7, "scr_dom_numlives"),
    listed("txtDOMWinLimit", 7, "scr_dom_winlimit"),
    listed("txtDOMPlayerRespawnDelay", 7, "scr_dom_playerrespawndelay"),
    listed("txtDOMWaveRespawnDelay", 7, "scr_dom_waverespawndelay"),
    listed("txtKOTHScoreLimit", 11, "scr_koth_scorelimit"),
    listed("txtKOTHTimeLimit", 11, "scr_koth_timelimit"),
    listed("txtKOTHRoundLimit", 11, "scr_koth_roundlimit"),
    listed("txtKOTHRoundSwitch", 11, "scr_koth_roundswitch"),
    listed("txtKOTHLives", 11, "scr_koth_numlives"),
    listed("txtKOTHWinLimit", 11, "scr_koth_winlimit"),
    listed("txtKOTHPlayerRespawnDelay", 11, "scr_koth_playerrespawndelay"),
    listed("txtKOTHWaveRespawnDelay", 11, "scr_koth_waverespawndelay"),
    listed("txtKOTHAutoDestroyTime", 13, "koth_autodestroytime"),
    listed("txtKOTHSpawnTime", 13, "koth_spawntime"),
    listed("txtKOTHKothMode", 13, "koth_kothmode"),
    listed("txtKOTHCaptureTime", 13, "koth_capturetime"),
    listed("txtKOTHDestroyTime", 13, "koth_destroytime"),
    listed("txtKOTHDelayPlayer", 13, "koth_delayPlayer"),
    listed("txtKOTHSpawnDelay", 13, "koth_spawnDelay"),
    listed("txtKOTHExtraDelay", 13, "koth_extraDelay"),
    listed("txtCTFScoreLimit", 15, "scr_ctf_scorelimit"),
    listed("txtCTFTimeLimit", 15, "scr_ctf_timelimit"),
    listed("txtCTFRoundLimit", 15, "scr_ctf_roundlimit"),
    listed("txtCTFHalfTime", 15, "scr_ctf_halftime"),
    listed("txtCTFReturnTime", 15, "scr_ctf_returntime"),
    listed("txtCTFLives", 15, "scr_ctf_numlives"),
    listed("txtCTFWinLimit", 15, "scr_ctf_winlimit"),
    listed("txtCTFPlayerRespawnDelay", 15, "scr_ctf_playerrespawndelay"),
    listed("txtCTFWaveRespawnDelay", 15, "scr_ctf_waverespawndelay"),
    listed("txtONEFLAGScoreLimit", 17, "scr_oneflag_scorelimit"),
    listed("txtONEFLAGTimeLimit", 17, "scr_oneflag_timelimit"),
    listed("txtONEFLAGRoundLimit", 17, "scr_oneflag_roundlimit"),
    listed("txtONEFLAGRoundSwitch", 17, "scr_oneflag_roundswitch"),
    listed("txtONEFLAGLives", 17, "scr_oneflag_numlives"),
    listed("txtONEFLAGWinLimit", 17, "scr_oneflag_winlimit"),
    listed("txtONEFLAGPlayerRespawnDelay", 17, "scr_oneflag_playerrespawndelay"),
    listed("txtONEFLAGWaveRespawnDelay", 17, "scr_oneflag_waverespawndelay"),
    listed("txtDDScoreLimit", 21, "scr_dd_scorelimit"),
    listed("txtDDTimeLimit", 21, "scr_dd_timelimit"),
    listed("txtDDRoundLimit", 21, "scr_dd_roundlimit"),
    listed("txtDDRoundSwitch", 21, "scr_dd_roundswitch"),
    listed("txtDDLives", 21, "scr_dd_numlives"),
    listed("txtDDWinLimit", 21, "scr_dd_winlimit"),
    listed("txtDDBombTimer", 21, "scr_dd_bombtimer"),
    listed("txtDDAddTime", 21, "scr_dd_addtime"),
    listed("txtDDPlantTime", 21, "scr_dd_planttime"),
    listed("txtDDDefuseTime", 21, "scr_dd_defusetime"),
    listed("txtDDPlayerRespawnDelay", 21, "scr_dd_playerrespawndelay"),
    listed("txtDDWaveRespawnDelay", 21, "scr_dd_waverespawndelay"),
    listed("txtARENAScoreLimit", 19, "scr_arena_scorelimit"),
    listed("txtARENATimeLimit", 19, "scr_arena_timelimit"),
    listed("txtARENARoundLimit", 19, "scr_arena_roundlimit"),
    listed("txtARENARoundSwitch", 19, "scr_arena_roundswitch"),
    listed("txtARENALives", 19, "scr_arena_numlives"),
    listed("txtARENAWinLimit", 19, "scr_arena_winlimit"),
    listed("txtGTNWScoreLimit", 23, "scr_gtnw_scorelimit"),
    listed("txtGTNWTimeLimit", 23, "scr_gtnw_timelimit"),
    listed("txtGTNWRoundLimit", 23, "scr_gtnw_roundlimit"),
    listed("txtGTNWRoundSwitch", 23, "scr_gtnw_roundswitch"),
    listed("txtGTNWLives", 23, "scr_gtnw_numlives"),
    listed("txtGTNWPlayerRespawnDelay", 23, "scr_gtnw_playerrespawndelay"),
    listed("txtGTNWWaveRespawnDelay", 23, "scr_gtnw_waverespawndelay"),
    listed("txtGTNWWinLimit", 23, "scr_gtnw_winlimit"),
};

constexpr Descriptor kCoD6Gametype = Family({
    .form = "frmDialogCoD6Gametype",
    .caption = "Call of Duty: MW2",
    // A chosen language names the title in its general texts.
    .titleKey = "Gametype",
    .tabControl = "TabControl1",
    .listingWord = "dvarlist",
    .prompt = PromptVariant::A,
    // Opens empty: a box shows a value only once the server or a preset
    // gave it one.
    .resetAtLoad = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
});

} // namespace

const Descriptor& frmDialogCoD6Gametype::Table() {
    return kCoD6Gametype;
}

frmDialogCoD6Gametype::frmDialogCoD6Gametype(frmMainSub* window, QWidget* parent)
    : GametypeDialog(kCoD6Gametype, window, parent) {}
