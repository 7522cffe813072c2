/*
 * Describes the Call of Duty settings dialog as constant tables and hands them to the shared
 * engine. A row of kSettings names its page, its control, the server variable behind it and the
 * retrieval step it reads from; kSteps holds those steps, and kWeaponPresets turns the weapon
 * lists into buttons and progress bars. kCoDDialog ties the tables together, and the constructor
 * passes it to the base class before calling Form_Load. The tables refer to each other by text and
 * by index, so a renamed control or a moved step must be followed in the rows that use it.
 */
#include "dialogs/settings/frmDialogCoD.h"

using namespace ServerVariables;
using namespace CoDWeapons;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kWeapons = "TabControlPage2";
constexpr const char* kAmerican = "TabControlPage3";
constexpr const char* kGerman = "TabControlPage4";
constexpr const char* kBritish = "TabControlPage5";
constexpr const char* kRussian = "TabControlPage6";
// No row of kSettings stands on this page: the On and Off switches and their bars reach it through
// kWeaponPresets.
constexpr const char* kOther = "TabControlPage7";
// The FG42 and the Panzerfaust on this page are in neither kTypeOrder nor a class list, so no
// preset changes them; even "No weapons" leaves them as they were.
constexpr const char* kAllSides = "TabControlPage8";

constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},
    {.name = kWeapons, .caption = "Weapons"},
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

// The game sets friendly fire, the killcam and the team icons through
// command words of their own; the listing shows them as scr_ variables.
constexpr Option kFriendlyFire[] = {
    {.caption = "Off", .command = "setfriendlyfire 0", .announcement = "Friendlyfire set to OFF"},
    {.caption = "On", .command = "setfriendlyfire 1", .announcement = "Friendlyfire set to ON"},
    {.caption = "Reflect", .command = "setfriendlyfire 2", .announcement = "Friendlyfire set to REFLECT"},
    {.caption = "Share", .command = "setfriendlyfire 3", .announcement = "Friendlyfire set to SHARED"},
};

// A weapon switch: its variable, a blank and 1 or 0, unannounced.
constexpr Setting weapon(const char* page, const char* control, const char* caption, const char* key,
                         Read read) {
    // The read goes through unchanged, so the empty one of ckEnfieldSniper gives that box no step
    // of its own; it depends on ckSpringfield naming it as its twin.
    return silent(page, control, caption, key, read);
}

// The step in a read is a zero-based index into kSteps: 1 is the Parse that follows the "scr"
// listing at 0. Where the word sent differs from the name listed, the read carries the listed
// name: "setkillcam" is sent, "scr_killcam" is looked up. Eighteen weapon boxes stand for
// seventeen variables, because the Springfield has two.
constexpr Setting kSettings[] = {
    {.page = kGeneral,
     .control = "optFriendlyFire",
     .kind = Kind::RadioGroup,
     .label = "Friendly fire:",
     .queueOn = QueueOn::OptionClick,
     .key = "setfriendlyfire",
     .form = Form::PerOption,
     .route = Route::SendFunction,
     .options = kFriendlyFire,
     .read = {.step = 1, .name = "scr_friendlyfire"}},
    announced(kGeneral, "ckKillcam", "Killcam", "setkillcam", {.step = 1, .name = "scr_killcam"},
              "Killcam set to ON", "Killcam set to OFF"),
    announced(kGeneral, "ckEnemySpectate", "Enemy spectate", "scr_spectateenemy", {.step = 1},
              "Enemy Spectate set to ON", "Enemy Spectate set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "setdrawfriend", {.step = 1, .name = "scr_drawfriend"},
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckFreelook", "Free look", "scr_freelook", {.step = 1, .at = 3},
              "Free Look set to ON", "Free Look set to OFF"),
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
    weapon(kBritish, "ckEnfield", "Enfield", "scr_allow_enfield", {.step = 1}),
    weapon(kBritish, "ckEnfieldSniper", "Springfield", "scr_allow_springfield", {}),
    weapon(kBritish, "ckSten", "Sten", "scr_allow_sten", {.step = 1}),
    weapon(kBritish, "ckBren", "Bren", "scr_allow_bren", {.step = 1}),
    weapon(kRussian, "ckNagant", "Mosin Nagant", "scr_allow_nagant", {.step = 1}),
    weapon(kRussian, "ckSNagant", "Mosin Nagant Scope", "scr_allow_nagantsniper", {.step = 1}),
    weapon(kRussian, "ckPpsh", "PPSh", "scr_allow_ppsh", {.step = 1}),
    weapon(kAllSides, "ckFG42", "FG42", "scr_allow_fg42", {.step = 1}),
    weapon(kAllSides, "ckPantzerfaust", "Panzerfaust", "scr_allow_panzerfaust", {.step = 1}),
};

// ---- Retrieval -------------------------------------------------------------------------

// One listing of every scr_ variable, read at the first tick.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
};

// ---- Weapon presets ----------------------------------------------------------------------

constexpr WeaponPresets::Game kWeaponPresets = Presets(kWeapons, kOther);
// Stops the build when a weapon joins kTypeOrder without a fifteenth-plus-one digit in all six
// columns, or a class outgrows the seven digits of kOn and kOff. Only lengths are compared: two
// names swapped in kTypeOrder would pass and give each other's values.
static_assert(WeaponPresets::Fits(kWeaponPresets));

constexpr auto kPresetBars = WeaponPresets::Bars(kWeaponPresets);
// Qualified, because the using directive above also brings in CoDWeapons::Presets, which builds
// the Game rather than the buttons. Names and digits pair by position: for "Rifle only", position
// 2 gives scr_allow_kar98k a 1 and position 3 gives scr_allow_mp40 a 0.
constexpr auto kPresets = WeaponPresets::Presets(kWeaponPresets);

// ReadBack takes kSettings as a template argument, so it must name the same table as .settings, or
// the boxes shown and the boxes filled would differ. Designated initializers have to keep the
// order in which Descriptor declares its members.
constexpr Descriptor kCoDDialog{
    .form = "frmDialogCoD",
    .caption = "Call of Duty",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always reads
    // the Call of Duty listing.
    .listingWord = "cvardump",
    .prompt = PromptVariant::B,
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

const Descriptor& frmDialogCoD::Table() {
    // The descriptor has static storage, so the reference stays valid for the whole run, with or
    // without an open dialog.
    return kCoDDialog;
}

frmDialogCoD::frmDialogCoD(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoDDialog, window, parent) {
    setMinimumWidth(520);
    // Comes last, once the base class has the table. Called from a constructor, it can't reach an
    // override in a class derived from this one.
    Form_Load();
}
