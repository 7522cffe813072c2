/*
 * Describes the United Offensive settings dialog: general rules, weapon and vehicle switches, and
 * weapon presets taken from the Call of Duty tables with two changes. A retrieval makes one
 * listing and two single queries, and a row's read step is the index, from 0, of the Parse entry
 * that follows the right reply. The preset game is built and checked at compile time, then turned
 * into bars and presets. The descriptor joins these tables, and the constructor gives it to the
 * base class and loads the form.
 */
#include "dialogs/settings/frmDialogCoDUO.h"

#include "dialogs/settings/frmDialogCoD.h"

using namespace ServerVariables;
using namespace CoDWeapons;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
// This page holds no setting rows of its own. It carries the inner tab control with the weapon
// pages, and its name is also handed to Presets() below, so the preset tables refer to the same
// page.
constexpr const char* kWeapons = "TabControlPage2";
// Three headings divide the page into cars, tanks and guns. A heading governs the rows after it
// only by their order in kSettings, so a new vehicle has to be placed under the right one.
constexpr const char* kVehicles = "TabControlPage3";
// The Springfield box here carries the read for its variable and names ckEnfieldSniper on the
// British page as its twin.
constexpr const char* kAmerican = "TabControlPage4";
constexpr const char* kGerman = "TabControlPage5";
// ckEnfieldSniper has an empty read on purpose: its value arrives through the twin entry of
// ckSpringfield. Renaming it means changing that entry too, or the box no longer follows the
// retrieval.
constexpr const char* kBritish = "TabControlPage6";
constexpr const char* kRussian = "TabControlPage7";
// No row in kSettings uses this page. Its name goes to Presets() as the second argument, and its
// contents come from the preset tables.
constexpr const char* kOther = "TabControlPage8";
// Weapons that are not tied to one side stand here, so a variable needs one box and no twin.
constexpr const char* kAllSides = "TabControlPage9";

// The first three entries are the outer tabs. The other six name "tcWeapons" as their tab control
// and the Weapons page as the place it stands in, and they follow that page in the table. The tab
// control's name must be spelled the same in the six entries, since it is what groups them.
constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},
    {.name = kWeapons, .caption = "Weapons"},
    {.name = kVehicles, .caption = "Vehicles"},
    // The weapons by the side that carries them; the class switches on
    // "Other".
    {.name = kAmerican, .caption = "American", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kGerman, .caption = "German", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kBritish, .caption = "British", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kRussian, .caption = "Russian", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kOther, .caption = "Other", .tabs = "tcWeapons", .inPage = kWeapons},
    {.name = kAllSides, .caption = "All Sides", .tabs = "tcWeapons", .inPage = kWeapons},
};

// ---- Settings ------------------------------------------------------------------------

// Shown in the order "On", "Off", "Reflect", "Share"; sent by index.
constexpr Option kFriendlyFire[] = {
    {.caption = "Off", .command = "setfriendlyfire 0", .announcement = "Friendlyfire set to OFF"},
    {.caption = "On", .command = "setfriendlyfire 1", .announcement = "Friendlyfire set to ON"},
    {.caption = "Reflect", .command = "setfriendlyfire 2", .announcement = "Friendlyfire set to REFLECT"},
    {.caption = "Share", .command = "setfriendlyfire 3", .announcement = "Friendlyfire set to SHARED"},
};

// A weapon or vehicle switch: its variable, a blank and 1 or 0, unannounced.
constexpr Setting weapon(const char* page, const char* control, const char* caption, const char* key,
                         Read read) {
    // No announcement texts are passed, which is the difference from announced(). The read is
    // handed on unchanged, so an empty one gives a switch that sends its variable but is not
    // filled from a listing by its own row.
    return silent(page, control, caption, key, read);
}

// A row that only shows text. It goes through the same table as the settings, so its place on the
// page is its place in kSettings.
constexpr Setting heading(const char* page, const char* control, const char* text) {
    // Members not named here keep their defaults, so the row gets no key to send and no read step
    // of its own.
    return {.page = page, .control = control, .kind = Kind::Heading, .label = text};
}

// Read steps point into kSteps: 1 is the Parse after the scr listing, 3 the one after the
// sv_obituary query, 5 the one after g_inactivityspectator, and the last two are marked as Query
// sources. Where command and variable differ, the read carries its own name: friendly fire is sent
// as setfriendlyfire but read from scr_friendlyfire. The option order "1023" lists indexes into
// kFriendlyFire, so the first button shown is entry 1, "On", and it sends "setfriendlyfire 1";
// reordering the options would change both the buttons and what they mean.
constexpr Setting kSettings[] = {
    {.page = kGeneral,
     .control = "optFriendlyFire",
     .kind = Kind::RadioGroup,
     .label = "Friendly Fire:",
     .queueOn = QueueOn::OptionClick,
     .key = "setfriendlyfire",
     .form = Form::PerOption,
     .route = Route::SendFunction,
     .options = kFriendlyFire,
     .optionOrder = "1023",
     .read = {.step = 1, .name = "scr_friendlyfire"}},
    announced(kGeneral, "ckKillcam", "Killcam", "setkillcam", {.step = 1, .name = "scr_killcam"},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckFreelook", "Free look", "scr_freelook", {.step = 1}, "Free Look set to ON",
              "Free Look set to OFF"),
    announced(kGeneral, "ckEnemySpectate", "Enemy spectate", "scr_spectateenemy", {.step = 1},
              "Enemy Spectate set to ON", "Enemy Spectate set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons and Battle rank icons", "setdrawfriend",
              {.step = 1, .name = "scr_drawfriend"}, "Draw Friend (Team Icons) set to ON",
              "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckDropHealth", "Drop health", "scr_drophealth", {.step = 1}, "Drop health ENABLED",
              "Drop health DISABLED"),
    announced(kGeneral, "ckShellshock", "Shellshock", "scr_shellshock", {.step = 1}, "Shellshock ENABLED",
              "Shellshock DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "sv_obituary",
              {.step = 3, .at = 50, .source = Source::Query}, "Show Obituaries set to ON",
              "Show Obituaries set to OFF"),
    announced(kGeneral, "ckBattleRank", "Battle rank", "scr_battlerank", {.step = 1, .at = 6},
              "Battle rank ENABLED", "Battle rank DISABLED"),
    heading(kGeneral, "lblIdleSpectatorsKick", "Idle spectators kick"),
    // The seconds go out as typed, unquoted.
    {.page = kGeneral,
     .control = "txtIdleSpectatorsKick",
     .kind = Kind::Text,
     .label = "Seconds:",
     .labelName = "lblSeconds",
     .startText = "300",
     .explain = "Idle spectators will be kicked after being idle for the entered seconds.",
     .explainName = "lblIdleSpectatorsKickExplain",
     .number = true,
     .queueOn = QueueOn::KeyStroke,
     .key = "g_inactivityspectator",
     .form = Form::PlainText,
     .read = {.step = 5, .at = 51, .source = Source::Query}},
    weapon(kAmerican, "ckCarbine", "M1 Carbine", "scr_allow_m1carbine", {.step = 1}),
    weapon(kAmerican, "ckGarant", "M1 Garant", "scr_allow_m1garand", {.step = 1}),
    // The Springfield is the American and the British sniper rifle: one
    // variable behind two boxes, both filled by its read.
    {.page = kAmerican,
     .control = "ckSpringfield",
     .kind = Kind::CheckBox,
     .label = "Springfield",
     .queueOn = QueueOn::Click,
     .key = "scr_allow_springfield",
     .form = Form::ZeroOne,
     .twin = "ckEnfieldSniper",
     .read = {.step = 1}},
    weapon(kAmerican, "ckThompson", "Thompson", "scr_allow_thompson", {.step = 1}),
    weapon(kAmerican, "ckBar", "BAR", "scr_allow_bar", {.step = 1}),
    weapon(kGerman, "ckKar98K", "Kar98K", "scr_allow_kar98k", {.step = 1}),
    weapon(kGerman, "ckSKar98K", "Kar98K Scope", "scr_allow_kar98ksniper", {.step = 1}),
    weapon(kGerman, "ckMP40", "MP40", "scr_allow_mp40", {.step = 1}),
    weapon(kGerman, "ckMP44", "MP44", "scr_allow_mp44", {.step = 1}),
    weapon(kGerman, "ckGewehr43", "Gewehr 43", "scr_allow_gewehr43", {.step = 1, .at = 17}),
    weapon(kGerman, "ckMG34", "MG34", "scr_allow_mg34", {.step = 1}),
    weapon(kBritish, "ckEnfield", "Enfield", "scr_allow_enfield", {.step = 1}),
    weapon(kBritish, "ckEnfieldSniper", "Springfield", "scr_allow_springfield", {}),
    weapon(kBritish, "ckSten", "Sten", "scr_allow_sten", {.step = 1}),
    weapon(kBritish, "ckBren", "Bren", "scr_allow_bren", {.step = 1}),
    weapon(kRussian, "ckNagant", "Mosin Nagant", "scr_allow_nagant", {.step = 1}),
    weapon(kRussian, "ckSNagant", "Mosin Nagant Scope", "scr_allow_nagantsniper", {.step = 1}),
    weapon(kRussian, "ckPpsh", "PPSh", "scr_allow_ppsh", {.step = 1}),
    weapon(kRussian, "ckSVT40", "Tokarev SVT-40", "scr_allow_svt40", {.step = 1, .at = 26}),
    weapon(kRussian, "ckDP28", "Degtyarev DP28", "scr_allow_dp28", {.step = 1}),
    weapon(kAllSides, "ckFG42", "FG42", "scr_allow_fg42", {.step = 1}),
    weapon(kAllSides, "ckPantzerfaust", "Panzerfaust", "scr_allow_panzerfaust", {.step = 1}),
    // Sent with the capitals the game's scripts use; listed in lower case.
    weapon(kAllSides, "ck30Cal", "M1919A6 .30 cal", "scr_allow_MG30cal",
           {.step = 1, .at = 31, .name = "scr_allow_mg30cal"}),
    weapon(kAllSides, "ckPanzerschreck", "Panzerschreck", "scr_allow_panzerschreck", {.step = 1}),
    weapon(kAllSides, "ckBazooka", "Bazooka", "scr_allow_bazooka", {.step = 1}),
    weapon(kAllSides, "ckFlamethrower", "Flamethrower", "scr_allow_flamethrower", {.step = 1}),
    weapon(kAllSides, "ckPistols", "Pistols", "scr_allow_pistols", {.step = 1}),
    weapon(kAllSides, "ckGrenades", "Grenades", "scr_allow_grenades", {.step = 1}),
    weapon(kAllSides, "ckSmokeGrenades", "Smoke grenades", "scr_allow_smoke", {.step = 1}),
    weapon(kAllSides, "ckSatchel", "Satchel charge", "scr_allow_satchel", {.step = 1}),
    weapon(kAllSides, "ckArtillery", "Artillery strikes", "scr_allow_artillery", {.step = 1}),
    heading(kVehicles, "lblJeeps", "Jeeps/Cars"),
    weapon(kVehicles, "ckUSJeep", "American jeep (Willy's Jeep)", "scr_allow_willyjeep", {.step = 1}),
    weapon(kVehicles, "ckRusJeep", "Russian jeep (GAZ-67b)", "scr_allow_gaz67b", {.step = 1}),
    weapon(kVehicles, "ckGerCar", "German car (Horch)", "scr_allow_horch", {.step = 1}),
    heading(kVehicles, "lblTanks", "Tanks"),
    weapon(kVehicles, "ckUSTank", "American tank (Sherman)", "scr_allow_sherman", {.step = 1}),
    weapon(kVehicles, "ckRusTank", "Russian tank (T34)", "scr_allow_t34", {.step = 1}),
    weapon(kVehicles, "ckRusHTank", "Russian heavy tank (SU-152)", "scr_allow_su152", {.step = 1}),
    weapon(kVehicles, "ckGerTank", "German tank (Panzer IV)", "scr_allow_panzeriv", {.step = 1}),
    weapon(kVehicles, "ckGerHTank", "German heavy tank (Elefant)", "scr_allow_elefant", {.step = 1}),
    heading(kVehicles, "lblCanons", "Canons"),
    weapon(kVehicles, "ckFlak88", "Flak88", "scr_allow_flak88", {.step = 1}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing of every scr_ variable, then two bare queries for the
// variables the listing lacks; each query empties the buffer first, so a
// late datagram of the listing cannot answer it.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "sv_obituary"},
    {.action = Action::Parse},
    {.action = Action::Query, .text = "g_inactivityspectator"},
    {.action = Action::Parse},
};

// ---- Weapon presets ----------------------------------------------------------------------

// The sniper rifles switched off with the British scoped Enfield too.
constexpr const char* kSniperRiflesOff[] = {
    "scr_allow_springfield",
    "scr_allow_kar98ksniper",
    "scr_allow_enfieldsniper",
    "scr_allow_nagantsniper",
};

// The Call of Duty weapons and columns; the class groups run the other way.
constexpr WeaponPresets::Game kWeaponPresets = [] {
    // Starts from a complete copy of the Call of Duty presets for these two pages, so only the
    // differences are written out and later changes to the shared tables carry over.
    WeaponPresets::Game game = Presets(kWeapons, kOther);
    // The list contains scr_allow_enfieldsniper, which has no box in kSettings. Switching the
    // snipers off therefore reaches one variable more than the three scoped rifles that the weapon
    // pages show.
    game.sniperRiflesOff = kSniperRiflesOff;
    // Affects the order of the class groups, not which weapons belong to them.
    game.order = WeaponPresets::ClassOrder::SnipersFirst;
    // The lambda is called on the spot, so the result is a constant although it was put together
    // by assignments.
    return game;
}();
// Stops the build if the adjusted game fails the check, before the bars and presets are derived
// from it. Keep it after any further change to the game.
static_assert(WeaponPresets::Fits(kWeaponPresets));

// Built from the same constant as the presets below, so the buttons and what they send cannot be
// based on different games.
constexpr auto kPresetBars = WeaponPresets::Bars(kWeaponPresets);
// Kept as a named constant at namespace scope because the descriptor refers to it; a temporary in
// that place would not last.
constexpr auto kPresets = WeaponPresets::Presets(kWeaponPresets);

// Here resetAtLoad is false, unlike in the Modern Warfare 2 and Black Ops dialogs, which goes with
// a row that brings its own start value: the idle kick box begins with 300. The listing word is
// "cvarlist" where those two use "dvarlist", so their descriptors cannot simply be copied. The
// steps give six entries in three pairs, and the interval applies to the whole table.
constexpr Descriptor kCoDUODialog{
    .form = "frmDialogCoDUO",
    .caption = "Call of Duty: United Offensive",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always reads
    // the United Offensive listing.
    .listingWord = "cvarlist",
    .prompt = PromptVariant::A,
    .resetAtLoad = false,
    .hideRetrieveOnAdminControl = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = ReadBack<kSettings>,
    .presetBars = kPresetBars,
    .presets = kPresets,
};

} // namespace

// The reference is to a compile-time constant, so it can be used before any dialog exists and by
// several callers at once.
const Descriptor& frmDialogCoDUO::Table() {
    return kCoDUODialog;
}

// Rows and presets both reach the base class through the one descriptor, which is why there is no
// preset code here.
frmDialogCoDUO::frmDialogCoDUO(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoDUODialog, window, parent) {
    // Only a lower bound is set, with no resize afterwards as in the two newer dialogs. It is
    // wider than their 520.
    setMinimumWidth(560);
    // Runs after the minimum width is set and the base is complete; keep it at the end of the
    // constructor.
    Form_Load();
}
