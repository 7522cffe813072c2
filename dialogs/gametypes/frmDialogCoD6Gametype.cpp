/*
 * Holds the Call of Duty: MW2 gametype dialog as constant tables: eleven pages, 105 rows of which
 * one is a plain separator line, and twelve pairs of listing and parse steps. The shared dialog
 * class gets them as one descriptor, and the class defined here only passes it on. The three
 * tables are ordered independently: tabs, groups of rows and retrieval steps each have their own
 * sequence. The page name constants and the .step indexes are what connect them, so a step that
 * moves has to take the numbers in its rows with it.
 */
#include "dialogs/gametypes/frmDialogCoD6Gametype.h"

using namespace ServerVariables;
using namespace GametypeRows;

namespace {

// The pages keep the names they were made with, so the tabs' order and the
// pages' numbers differ from CTF on.
constexpr const char* kFFA = "TabControlPage1";
// Six of the seven rows here pass a label name such as "lblTDMScoreLimit", because the label does
// not share the WAR of its text box. They also spell out QueueOn::KeyStroke: the label name is the
// argument after it, and C++ cannot skip an argument in the middle of a call. The win limit row
// gives QueueOn::Edit and no label name.
constexpr const char* kTDM = "TabControlPage2";
// Twelve rows at step 5. As in the whole of this table, the value argument of the text boxes is
// empty, where the Call of Duty 4 and WaW tables give one. Rows copied from those need their
// values blanked to keep to the rule that this dialog opens empty.
constexpr const char* kSD = "TabControlPage3";
// Its rows stand behind the SAB ones in the settings table, although its tab and its step come
// earlier, 7 against 9. The order of the groups there settles neither: tabs follow the page table,
// and replies are matched by .step.
constexpr const char* kDOM = "TabControlPage4";
// Four pairs of steps, 0 to 7, run before this one, so scr_sab is listed at 8 and parsed at 9. The
// twelve rows are those of SD with the hot potato check box in place of multi bomb.
constexpr const char* kSAB = "TabControlPage5";
// Eight scr_koth_ rows are read at step 11 and eight koth_ rows at step 13, with a line between
// the groups. The line names neither a variable nor a step, so it takes a place in the settings
// table but has nothing to send or read back. A row added for this page belongs on the side of the
// line that matches its prefix.
constexpr const char* kKOTH = "TabControlPage6";
// Page 7 by name but the ninth tab, read by the tenth pair: 18 lists scr_arena and 19 parses it.
// Its rows come after those of DD in the settings table, yet are read before them, 19 against 21.
// With six rows it is the shortest page and the one without respawn delays.
constexpr const char* kARENA = "TabControlPage7";
// Page 8 by name, seventh tab, step 15. Its variables are not those of the CTF page in the WaW
// table: here the flag's return is scr_ctf_returntime, there scr_ctf_idleflagreturntime, and half
// time is found only here. Copying rows between the two would address the wrong names.
constexpr const char* kCTF = "TabControlPage8";
// Page 9 by name, tenth tab, step 21. The prefixes scr_dd, scr_dm and scr_dom look alike, but none
// is the beginning of another, so their listings stay apart. The twelve rows are those of SD with
// an add time box in place of the multi bomb check box.
constexpr const char* kDD = "TabControlPage9";
// Page 10 by name but the last tab, with the last pair of steps, 22 and 23. The .at = 104 on its
// win limit equals the number of rows that name a variable, the 105 entries less the separator
// line, which puts it behind the wave respawn delay at the end of the table. Adding or removing a
// variable anywhere in the table changes that count, so the figure has to be checked along with
// it.
constexpr const char* kGTNW = "TabControlPage10";
// The highest number, yet the eighth tab and the ninth pair of steps: 16 lists scr_oneflag and 17
// parses it. All eight rows, the win limit among them, leave the queue trigger at the helper's
// default.
constexpr const char* kONEFLAG = "TabControlPage11";

// In page numbers the tabs run 1 to 6, then 8, 11, 7, 9, 10. Entries can be reordered to move a
// tab without touching rows or steps, since both ignore the position here. The name strings must
// stay distinct, because a row says which page it belongs to by that string alone.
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
    text(kFFA, "txtDMScoreLimit", "Score limit:", "", "scr_dm_scorelimit", {.step = 1}),
    text(kFFA, "txtDMTimeLimit", "Time limit:", "", "scr_dm_timelimit", {.step = 1}),
    text(kFFA, "txtDMRoundLimit", "Round limit:", "", "scr_dm_roundlimit", {.step = 1}),
    text(kFFA, "txtDMLives", "Lives:", "", "scr_dm_numlives", {.step = 1}),
    text(kFFA, "txtDMWinLimit", "Win limit:", "", "scr_dm_winlimit", {.step = 1}, QueueOn::Edit),
    text(kFFA, "txtDMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dm_playerrespawndelay",
         {.step = 1}),
    text(kFFA, "txtDMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dm_waverespawndelay", {.step = 1}),
    // TDM
    text(kTDM, "txtWARScoreLimit", "Score limit:", "", "scr_war_scorelimit", {.step = 3}, QueueOn::KeyStroke,
         "lblTDMScoreLimit"),
    text(kTDM, "txtWARTimeLimit", "Time limit:", "", "scr_war_timelimit", {.step = 3}, QueueOn::KeyStroke,
         "lblTDMTimeLimit"),
    text(kTDM, "txtWARRoundLimit", "Round limit:", "", "scr_war_roundlimit", {.step = 3}, QueueOn::KeyStroke,
         "lblTDMRoundLimit"),
    text(kTDM, "txtWARLives", "Lives:", "", "scr_war_numlives", {.step = 3}, QueueOn::KeyStroke,
         "lblTDMLives"),
    text(kTDM, "txtWARWinLimit", "Win limit:", "", "scr_war_winlimit", {.step = 3}, QueueOn::Edit),
    text(kTDM, "txtWARPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_war_playerrespawndelay",
         {.step = 3}, QueueOn::KeyStroke, "lblTDMPlayerRespawnDelay"),
    text(kTDM, "txtWARWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_war_waverespawndelay", {.step = 3},
         QueueOn::KeyStroke, "lblTDMWaveRespawnDelay"),
    // SD
    text(kSD, "txtSDScoreLimit", "Score limit:", "", "scr_sd_scorelimit", {.step = 5}),
    text(kSD, "txtSDTimeLimit", "Time limit:", "", "scr_sd_timelimit", {.step = 5}),
    text(kSD, "txtSDRoundLimit", "Round limit:", "", "scr_sd_roundlimit", {.step = 5}),
    text(kSD, "txtSDRoundSwitch", "Round switch:", "", "scr_sd_roundswitch", {.step = 5}),
    text(kSD, "txtSDLives", "Lives:", "", "scr_sd_numlives", {.step = 5}),
    text(kSD, "txtSDWinLimit", "Win limit:", "", "scr_sd_winlimit", {.step = 5}, QueueOn::Edit),
    text(kSD, "txtSDBombTimer", "Bomb timer:", "", "scr_sd_bombtimer", {.step = 5}),
    text(kSD, "txtSDPlantTime", "Plant time:", "", "scr_sd_planttime", {.step = 5}),
    text(kSD, "txtSDDefuseTime", "Defuse time:", "", "scr_sd_defusetime", {.step = 5}),
    checkBox(kSD, "ckSDMultiBomb", "Multi bomb", "scr_sd_multibomb", {.step = 5}),
    text(kSD, "txtSDPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sd_playerrespawndelay",
         {.step = 5}),
    text(kSD, "txtSDWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sd_waverespawndelay", {.step = 5}),
    // SAB
    text(kSAB, "txtSABScoreLimit", "Score limit:", "", "scr_sab_scorelimit", {.step = 9}),
    text(kSAB, "txtSABTimeLimit", "Time limit:", "", "scr_sab_timelimit", {.step = 9}),
    text(kSAB, "txtSABRoundLimit", "Round limit:", "", "scr_sab_roundlimit", {.step = 9}),
    text(kSAB, "txtSABRoundSwitch", "Round switch:", "", "scr_sab_roundswitch", {.step = 9}),
    text(kSAB, "txtSABLives", "Lives:", "", "scr_sab_numlives", {.step = 9}),
    text(kSAB, "txtSABWinLimit", "Win limit:", "", "scr_sab_winlimit", {.step = 9}, QueueOn::Edit),
    text(kSAB, "txtSABBombTimer", "Bomb timer:", "", "scr_sab_bombtimer", {.step = 9}),
    text(kSAB, "txtSABPlantTime", "Plant time:", "", "scr_sab_planttime", {.step = 9}),
    text(kSAB, "txtSABDefuseTime", "Defuse time:", "", "scr_sab_defusetime", {.step = 9}),
    checkBox(kSAB, "ckSABHotPotato", "Hot Potato", "scr_sab_hotpotato", {.step = 9}),
    text(kSAB, "txtSABPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_sab_playerrespawndelay",
         {.step = 9}),
    text(kSAB, "txtSABWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_sab_waverespawndelay", {.step = 9}),
    // DOM
    text(kDOM, "txtDOMScoreLimit", "Score limit:", "", "scr_dom_scorelimit", {.step = 7}),
    text(kDOM, "txtDOMTimeLimit", "Time limit:", "", "scr_dom_timelimit", {.step = 7}),
    text(kDOM, "txtDOMRoundLimit", "Round limit:", "", "scr_dom_roundlimit", {.step = 7}),
    text(kDOM, "txtDOMLives", "Lives:", "", "scr_dom_numlives", {.step = 7}),
    text(kDOM, "txtDOMWinLimit", "Win limit:", "", "scr_dom_winlimit", {.step = 7}, QueueOn::Edit),
    text(kDOM, "txtDOMPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dom_playerrespawndelay",
         {.step = 7}),
    text(kDOM, "txtDOMWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dom_waverespawndelay", {.step = 7}),
    // KOTH
    text(kKOTH, "txtKOTHScoreLimit", "Score limit:", "", "scr_koth_scorelimit", {.step = 11}),
    text(kKOTH, "txtKOTHTimeLimit", "Time limit:", "", "scr_koth_timelimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundLimit", "Round limit:", "", "scr_koth_roundlimit", {.step = 11}),
    text(kKOTH, "txtKOTHRoundSwitch", "Round switch:", "", "scr_koth_roundswitch", {.step = 11}),
    text(kKOTH, "txtKOTHLives", "Lives:", "", "scr_koth_numlives", {.step = 11}),
    text(kKOTH, "txtKOTHWinLimit", "Win limit:", "", "scr_koth_winlimit", {.step = 11}, QueueOn::Edit),
    text(kKOTH, "txtKOTHPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_koth_playerrespawndelay",
         {.step = 11}),
    text(kKOTH, "txtKOTHWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_koth_waverespawndelay",
         {.step = 11}),
    // The koth_ variables list apart from the scr_koth_ ones.
    line(kKOTH, "lineKOTHVariables"),
    text(kKOTH, "txtKOTHAutoDestroyTime", "Auto-destroy time:", "", "koth_autodestroytime", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnTime", "Spawn time:", "", "koth_spawntime", {.step = 13}),
    text(kKOTH, "txtKOTHKothMode", "KOTH mode:", "", "koth_kothmode", {.step = 13}),
    text(kKOTH, "txtKOTHCaptureTime", "Capture time:", "", "koth_capturetime", {.step = 13}),
    text(kKOTH, "txtKOTHDestroyTime", "Destroy time:", "", "koth_destroytime", {.step = 13}),
    text(kKOTH, "txtKOTHDelayPlayer", "Delay player:", "", "koth_delayPlayer", {.step = 13}),
    text(kKOTH, "txtKOTHSpawnDelay", "Spawn delay:", "", "koth_spawnDelay", {.step = 13}),
    text(kKOTH, "txtKOTHExtraDelay", "Extra delay:", "", "koth_extraDelay", {.step = 13}, QueueOn::Edit),
    // CTF
    text(kCTF, "txtCTFScoreLimit", "Score limit:", "", "scr_ctf_scorelimit", {.step = 15}),
    text(kCTF, "txtCTFTimeLimit", "Time limit:", "", "scr_ctf_timelimit", {.step = 15}),
    text(kCTF, "txtCTFRoundLimit", "Round limit:", "", "scr_ctf_roundlimit", {.step = 15}),
    text(kCTF, "txtCTFHalfTime", "Half time:", "", "scr_ctf_halftime", {.step = 15}, QueueOn::Edit),
    text(kCTF, "txtCTFReturnTime", "Return time:", "", "scr_ctf_returntime", {.step = 15}, QueueOn::Edit),
    text(kCTF, "txtCTFLives", "Lives:", "", "scr_ctf_numlives", {.step = 15}),
    text(kCTF, "txtCTFWinLimit", "Win limit:", "", "scr_ctf_winlimit", {.step = 15}, QueueOn::Edit),
    text(kCTF, "txtCTFPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_ctf_playerrespawndelay",
         {.step = 15}),
    text(kCTF, "txtCTFWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_ctf_waverespawndelay", {.step = 15}),
    // ONEFLAG
    text(kONEFLAG, "txtONEFLAGScoreLimit", "Score limit:", "", "scr_oneflag_scorelimit", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGTimeLimit", "Time limit:", "", "scr_oneflag_timelimit", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGRoundLimit", "Round limit:", "", "scr_oneflag_roundlimit", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGRoundSwitch", "Round switch:", "", "scr_oneflag_roundswitch", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGLives", "Lives:", "", "scr_oneflag_numlives", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGWinLimit", "Win limit:", "", "scr_oneflag_winlimit", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGPlayerRespawnDelay", "Player Respawn Delay:", "",
         "scr_oneflag_playerrespawndelay", {.step = 17}),
    text(kONEFLAG, "txtONEFLAGWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_oneflag_waverespawndelay",
         {.step = 17}),
    // DD
    text(kDD, "txtDDScoreLimit", "Score limit:", "", "scr_dd_scorelimit", {.step = 21}),
    text(kDD, "txtDDTimeLimit", "Time limit:", "", "scr_dd_timelimit", {.step = 21}),
    text(kDD, "txtDDRoundLimit", "Round limit:", "", "scr_dd_roundlimit", {.step = 21}),
    text(kDD, "txtDDRoundSwitch", "Round switch:", "", "scr_dd_roundswitch", {.step = 21}),
    text(kDD, "txtDDLives", "Lives:", "", "scr_dd_numlives", {.step = 21}),
    text(kDD, "txtDDWinLimit", "Win limit:", "", "scr_dd_winlimit", {.step = 21}, QueueOn::Edit),
    text(kDD, "txtDDBombTimer", "Bomb timer:", "", "scr_dd_bombtimer", {.step = 21}),
    text(kDD, "txtDDAddTime", "Add time:", "", "scr_dd_addtime", {.step = 21}, QueueOn::Edit),
    text(kDD, "txtDDPlantTime", "Plant time:", "", "scr_dd_planttime", {.step = 21}),
    text(kDD, "txtDDDefuseTime", "Defuse time:", "", "scr_dd_defusetime", {.step = 21}),
    text(kDD, "txtDDPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_dd_playerrespawndelay",
         {.step = 21}),
    text(kDD, "txtDDWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_dd_waverespawndelay", {.step = 21}),
    // ARENA
    text(kARENA, "txtARENAScoreLimit", "Score limit:", "", "scr_arena_scorelimit", {.step = 19}),
    text(kARENA, "txtARENATimeLimit", "Time limit:", "", "scr_arena_timelimit", {.step = 19}),
    text(kARENA, "txtARENARoundLimit", "Round limit:", "", "scr_arena_roundlimit", {.step = 19}),
    text(kARENA, "txtARENARoundSwitch", "Round switch:", "", "scr_arena_roundswitch", {.step = 19}),
    text(kARENA, "txtARENALives", "Lives:", "", "scr_arena_numlives", {.step = 19}),
    text(kARENA, "txtARENAWinLimit", "Win limit:", "", "scr_arena_winlimit", {.step = 19}),
    // GTNW
    text(kGTNW, "txtGTNWScoreLimit", "Score limit:", "", "scr_gtnw_scorelimit", {.step = 23}),
    text(kGTNW, "txtGTNWTimeLimit", "Time limit:", "", "scr_gtnw_timelimit", {.step = 23}),
    text(kGTNW, "txtGTNWRoundLimit", "Round limit:", "", "scr_gtnw_roundlimit", {.step = 23}),
    text(kGTNW, "txtGTNWRoundSwitch", "Round switch:", "", "scr_gtnw_roundswitch", {.step = 23}),
    text(kGTNW, "txtGTNWLives", "Lives:", "", "scr_gtnw_numlives", {.step = 23}),
    // Stands sixth on its page, while the listing is read for it last.
    text(kGTNW, "txtGTNWWinLimit", "Win limit:", "", "scr_gtnw_winlimit", {.step = 23, .at = 104},
         QueueOn::Edit),
    text(kGTNW, "txtGTNWPlayerRespawnDelay", "Player Respawn Delay:", "", "scr_gtnw_playerrespawndelay",
         {.step = 23}),
    text(kGTNW, "txtGTNWWaveRespawnDelay", "Wave Respawn Delay:", "", "scr_gtnw_waverespawndelay",
         {.step = 23}),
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

// Sets three fields that the Call of Duty 4 and WaW descriptors leave to the defaults of Family:
// .titleKey, .tabControl and .resetAtLoad. The last works together with the empty values in the
// settings table. The same rows go in as .settings and as the template argument of ReadBack, so
// the retrieval is bound at compile time to this game's table and both have to name the same
// array.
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
    .retrieval = ReadBack<kSettings>,
});

} // namespace

// Needs no dialog, so the rows can be read before one is opened or when none ever is. The
// reference points to a constant with static storage: the caller neither owns nor frees it and can
// keep it for the life of the program.
const Descriptor& frmDialogCoD6Gametype::Table() {
    return kCoD6Gametype;
}

// The class has no members to set up, so the base constructor does all the work, driven by the
// table. The same pattern serves all three games here: what sets one dialog apart from another is
// the descriptor named in this call, and a difference between games belongs in the tables rather
// than in this body.
frmDialogCoD6Gametype::frmDialogCoD6Gametype(const ServerWindow& window, QWidget* parent)
    : GametypeDialog(kCoD6Gametype, window, parent) {}
