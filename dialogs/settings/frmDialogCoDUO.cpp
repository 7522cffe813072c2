#include "dialogs/settings/frmDialogCoDUO.h"

#include "dialogs/settings/frmDialogCoD.h"

using namespace ServerVariables;
using namespace CoDWeapons;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kWeapons = "TabControlPage2";
constexpr const char* kVehicles = "TabControlPage3";
constexpr const char* kAmerican = "TabControlPage4";
constexpr const char* kGerman = "TabControlPage5";
constexpr const char* kBritish = "TabControlPage6";
constexpr const char* kRussian = "TabControlPage7";
constexpr const char* kOther = "TabControlPage8";
constexpr const char* kAllSides = "TabControlPage9";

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
                         const char* lead) {
    return silent(page, control, caption, key, lead);
}

constexpr Setting heading(const char* page, const char* control, const char* text) {
    return {.page = page, .control = control, .kind = Kind::Heading, .label = text};
}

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
     .optionOrder = "1023"},
    announced(kGeneral, "ckKillcam", "Killcam", "setkillcam", "setkillcam ", "Killcam set to ON",
              "Killcam set to OFF"),
    announced(kGeneral, "ckFreelook", "Free look", "scr_freelook", "scr_freelook ", "Free Look set to ON",
              "Free Look set to OFF"),
    announced(kGeneral, "ckEnemySpectate", "Enemy spectate", "scr_spectateenemy", "scr_spectateenemy ",
              "Enemy Spectate set to ON", "Enemy Spectate set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", "scr_teambalance ",
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons and Battle rank icons", "setdrawfriend", "setdrawfriend ",
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_forcerespawn", "scr_forcerespawn ",
              "Force Respawn set to ON", "Force Respawn set to OFF"),
    announced(kGeneral, "ckDropHealth", "Drop health", "scr_drophealth", "scr_drophealth ",
              "Drop health ENABLED", "Drop health DISABLED"),
    announced(kGeneral, "ckShellshock", "Shellshock", "scr_shellshock", "scr_shellshock ",
              "Shellshock ENABLED", "Shellshock DISABLED"),
    announced(kGeneral, "ckShowObituaries", "Show obituaries", "sv_obituary", "sv_obituary ",
              "Show Obituaries set to ON", "Show Obituaries set to OFF"),
    announced(kGeneral, "ckBattleRank", "Battle rank", "scr_battlerank", "scr_battlerank ",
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
     .lead = "g_inactivityspectator ",
     .form = Form::PlainText},

    weapon(kAmerican, "ckCarbine", "M1 Carbine", "scr_allow_m1carbine", "scr_allow_m1carbine "),
    weapon(kAmerican, "ckGarant", "M1 Garant", "scr_allow_m1garand", "scr_allow_m1garand "),
    // The Springfield is the American and the British sniper rifle: one
    // variable behind two boxes.
    {.page = kAmerican,
     .control = "ckSpringfield",
     .kind = Kind::CheckBox,
     .label = "Springfield",
     .queueOn = QueueOn::Click,
     .key = "scr_allow_springfield",
     .lead = "scr_allow_springfield ",
     .form = Form::ZeroOne,
     .twin = "ckEnfieldSniper"},
    weapon(kAmerican, "ckThompson", "Thompson", "scr_allow_thompson", "scr_allow_thompson "),
    weapon(kAmerican, "ckBar", "BAR", "scr_allow_bar", "scr_allow_bar "),
    weapon(kGerman, "ckKar98K", "Kar98K", "scr_allow_kar98k", "scr_allow_kar98k "),
    weapon(kGerman, "ckSKar98K", "Kar98K Scope", "scr_allow_kar98ksniper", "scr_allow_kar98ksniper "),
    weapon(kGerman, "ckMP40", "MP40", "scr_allow_mp40", "scr_allow_mp40 "),
    weapon(kGerman, "ckMP44", "MP44", "scr_allow_mp44", "scr_allow_mp44 "),
    weapon(kGerman, "ckGewehr43", "Gewehr 43", "scr_allow_gewehr43", "scr_allow_gewehr43 "),
    weapon(kGerman, "ckMG34", "MG34", "scr_allow_mg34", "scr_allow_mg34 "),
    weapon(kBritish, "ckEnfield", "Enfield", "scr_allow_enfield", "scr_allow_enfield "),
    weapon(kBritish, "ckEnfieldSniper", "Springfield", "scr_allow_springfield", "scr_allow_springfield "),
    weapon(kBritish, "ckSten", "Sten", "scr_allow_sten", "scr_allow_sten "),
    weapon(kBritish, "ckBren", "Bren", "scr_allow_bren", "scr_allow_bren "),
    weapon(kRussian, "ckNagant", "Mosin Nagant", "scr_allow_nagant", "scr_allow_nagant "),
    weapon(kRussian, "ckSNagant", "Mosin Nagant Scope", "scr_allow_nagantsniper", "scr_allow_nagantsniper "),
    weapon(kRussian, "ckPpsh", "PPSh", "scr_allow_ppsh", "scr_allow_ppsh "),
    weapon(kRussian, "ckSVT40", "Tokarev SVT-40", "scr_allow_svt40", "scr_allow_svt40 "),
    weapon(kRussian, "ckDP28", "Degtyarev DP28", "scr_allow_dp28", "scr_allow_dp28 "),
    weapon(kAllSides, "ckFG42", "FG42", "scr_allow_fg42", "scr_allow_fg42 "),
    weapon(kAllSides, "ckPantzerfaust", "Panzerfaust", "scr_allow_panzerfaust", "scr_allow_panzerfaust "),
    // Sent with the capitals the game's scripts use; listed in lower case.
    weapon(kAllSides, "ck30Cal", "M1919A6 .30 cal", "scr_allow_MG30cal", "scr_allow_MG30cal "),
    weapon(kAllSides, "ckPanzerschreck", "Panzerschreck", "scr_allow_panzerschreck",
           "scr_allow_panzerschreck "),
    weapon(kAllSides, "ckBazooka", "Bazooka", "scr_allow_bazooka", "scr_allow_bazooka "),
    weapon(kAllSides, "ckFlamethrower", "Flamethrower", "scr_allow_flamethrower", "scr_allow_flamethrower "),
    weapon(kAllSides, "ckPistols", "Pistols", "scr_allow_pistols", "scr_allow_pistols "),
    weapon(kAllSides, "ckGrenades", "Grenades", "scr_allow_grenades", "scr_allow_grenades "),
    weapon(kAllSides, "ckSmokeGrenades", "Smoke grenades", "scr_allow_smoke", "scr_allow_smoke "),
    weapon(kAllSides, "ckSatchel", "Satchel charge", "scr_allow_satchel", "scr_allow_satchel "),
    weapon(kAllSides, "ckArtillery", "Artillery strikes", "scr_allow_artillery", "scr_allow_artillery "),

    heading(kVehicles, "lblJeeps", "Jeeps/Cars"),
    weapon(kVehicles, "ckUSJeep", "American jeep (Willy's Jeep)", "scr_allow_willyjeep",
           "scr_allow_willyjeep "),
    weapon(kVehicles, "ckRusJeep", "Russian jeep (GAZ-67b)", "scr_allow_gaz67b", "scr_allow_gaz67b "),
    weapon(kVehicles, "ckGerCar", "German car (Horch)", "scr_allow_horch", "scr_allow_horch "),
    heading(kVehicles, "lblTanks", "Tanks"),
    weapon(kVehicles, "ckUSTank", "American tank (Sherman)", "scr_allow_sherman", "scr_allow_sherman "),
    weapon(kVehicles, "ckRusTank", "Russian tank (T34)", "scr_allow_t34", "scr_allow_t34 "),
    weapon(kVehicles, "ckRusHTank", "Russian heavy tank (SU-152)", "scr_allow_su152", "scr_allow_su152 "),
    weapon(kVehicles, "ckGerTank", "German tank (Panzer IV)", "scr_allow_panzeriv", "scr_allow_panzeriv "),
    weapon(kVehicles, "ckGerHTank", "German heavy tank (Elefant)", "scr_allow_elefant", "scr_allow_elefant "),
    heading(kVehicles, "lblCanons", "Canons"),
    weapon(kVehicles, "ckFlak88", "Flak88", "scr_allow_flak88", "scr_allow_flak88 "),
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

constexpr Reading kState = Reading::State;

constexpr Retrieval kRetrieval[] = {
    listed("optFriendlyFire", 1, "scr_friendlyfire", Reading::Index),
    listed("ckKillcam", 1, "scr_killcam", kState),
    listed("ckFreelook", 1, "scr_freelook", kState),
    listed("ckEnemySpectate", 1, "scr_spectateenemy", kState),
    listed("ckTeamBalance", 1, "scr_teambalance", kState),
    listed("ckBattleRank", 1, "scr_battlerank", kState),
    listed("ckDrawFriend", 1, "scr_drawfriend", kState),
    listed("ckForceRespawn", 1, "scr_forcerespawn", kState),
    listed("ckDropHealth", 1, "scr_drophealth", kState),
    listed("ckShellshock", 1, "scr_shellshock", kState),
    listed("ckCarbine", 1, "scr_allow_m1carbine", kState),
    listed("ckGarant", 1, "scr_allow_m1garand", kState),
    // Fills its twin ckEnfieldSniper too.
    listed("ckSpringfield", 1, "scr_allow_springfield", kState),
    listed("ckThompson", 1, "scr_allow_thompson", kState),
    listed("ckBar", 1, "scr_allow_bar", kState),
    listed("ckKar98K", 1, "scr_allow_kar98k", kState),
    listed("ckGewehr43", 1, "scr_allow_gewehr43", kState),
    listed("ckSKar98K", 1, "scr_allow_kar98ksniper", kState),
    listed("ckMP40", 1, "scr_allow_mp40", kState),
    listed("ckMP44", 1, "scr_allow_mp44", kState),
    listed("ckMG34", 1, "scr_allow_mg34", kState),
    listed("ckEnfield", 1, "scr_allow_enfield", kState),
    listed("ckSten", 1, "scr_allow_sten", kState),
    listed("ckBren", 1, "scr_allow_bren", kState),
    listed("ckNagant", 1, "scr_allow_nagant", kState),
    listed("ckSVT40", 1, "scr_allow_svt40", kState),
    listed("ckSNagant", 1, "scr_allow_nagantsniper", kState),
    listed("ckPpsh", 1, "scr_allow_ppsh", kState),
    listed("ckDP28", 1, "scr_allow_dp28", kState),
    listed("ckFG42", 1, "scr_allow_fg42", kState),
    listed("ck30Cal", 1, "scr_allow_mg30cal", kState),
    listed("ckPantzerfaust", 1, "scr_allow_panzerfaust", kState),
    listed("ckPanzerschreck", 1, "scr_allow_panzerschreck", kState),
    listed("ckBazooka", 1, "scr_allow_bazooka", kState),
    listed("ckFlamethrower", 1, "scr_allow_flamethrower", kState),
    listed("ckPistols", 1, "scr_allow_pistols", kState),
    listed("ckGrenades", 1, "scr_allow_grenades", kState),
    listed("ckSmokeGrenades", 1, "scr_allow_smoke", kState),
    listed("ckSatchel", 1, "scr_allow_satchel", kState),
    listed("ckArtillery", 1, "scr_allow_artillery", kState),
    listed("ckUSJeep", 1, "scr_allow_willyjeep", kState),
    listed("ckRusJeep", 1, "scr_allow_gaz67b", kState),
    listed("ckGerCar", 1, "scr_allow_horch", kState),
    listed("ckUSTank", 1, "scr_allow_sherman", kState),
    listed("ckRusTank", 1, "scr_allow_t34", kState),
    listed("ckRusHTank", 1, "scr_allow_su152", kState),
    listed("ckGerTank", 1, "scr_allow_panzeriv", kState),
    listed("ckGerHTank", 1, "scr_allow_elefant", kState),
    listed("ckFlak88", 1, "scr_allow_flak88", kState),
    {.control = "ckShowObituaries",
     .step = 3,
     .source = Source::Query,
     .name = "sv_obituary",
     .reading = kState},
    {.control = "txtIdleSpectatorsKick",
     .step = 5,
     .source = Source::Query,
     .name = "g_inactivityspectator",
     .reading = Reading::Text},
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
    WeaponPresets::Game game = Presets(kWeapons, kOther);
    game.sniperRiflesOff = kSniperRiflesOff;
    game.order = WeaponPresets::ClassOrder::SnipersFirst;
    return game;
}();
static_assert(WeaponPresets::Fits(kWeaponPresets));

constexpr auto kPresetBars = WeaponPresets::Bars(kWeaponPresets);
constexpr auto kPresets = WeaponPresets::Presets(kWeaponPresets);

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
    .retrieval = kRetrieval,
    .presetBars = kPresetBars,
    .presets = kPresets,
};

} // namespace

const Descriptor& frmDialogCoDUO::Table() {
    return kCoDUODialog;
}

frmDialogCoDUO::frmDialogCoDUO(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoDUODialog, window, parent) {
    setMinimumWidth(560);
    Form_Load();
}
