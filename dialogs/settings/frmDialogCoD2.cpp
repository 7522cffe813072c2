/*
 * Describes the Call of Duty 2 settings dialog as constant tables: pages, setting rows, retrieval
 * steps and weapon presets, joined in kCoD2Dialog and run by the shared engine. Four listings go
 * out in turn, and a row's read names the Parse step whose listing holds its variable: 1 for scr_,
 * 3 for sv_, 5 for voice_ and 7 for g_. The presets work from weapon lists and digit strings that
 * pair by position, so a weapon added to one must be added to the others. The constructor hands
 * the descriptor to the base class and then calls Form_Load.
 */
#include "dialogs/settings/frmDialogCoD2.h"

#include "dialogs/settings/WeaponPresets.h"

using namespace ServerVariables;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kGeneral = "TabControlPage1";
constexpr const char* kWeapons = "TabControlPage2";
// This page fills in two stages: the voice switch and the quality slider at step 3 from the "sv_"
// listing, the other three boxes at step 5 from the "voice" listing.
constexpr const char* kVoice = "TabControlPage3";
// Also filled in two stages: the time-outs and the client console switch at step 3, the three g_
// variables at step 7, the last of the retrieval.
constexpr const char* kClient = "TabControlPage4";
// The page names count per dialog. The voice and client pages come first here, so the American
// page is TabControlPage5, while in the Call of Duty dialog it is TabControlPage3; a row copied
// from there must go by the constant and not by the text.
constexpr const char* kAmerican = "TabControlPage5";
constexpr const char* kGerman = "TabControlPage6";
constexpr const char* kBritish = "TabControlPage7";
constexpr const char* kRussian = "TabControlPage8";
// Holds no row of kSettings; the class switches and their bars are put here through .otherPage of
// kWeaponPresets.
constexpr const char* kOther = "TabControlPage9";
// The three weapons here are treated differently by the presets: the shotgun is in kTypeOrder and
// follows the type presets, but no class switch touches it, and the two grenades follow neither.
constexpr const char* kAllSides = "TabControlPage10";

// The inner pages name their outer page through .inPage and share one tab control, "tcWeapons". A
// page that should sit beside General instead leaves both fields out, as Voice Chat does.
constexpr ServerVariables::Page kPages[] = {
    {.name = kGeneral, .caption = "General"},
    {.name = kWeapons, .caption = "Weapons"},
    {.name = kVoice, .caption = "Voice Chat"},
    {.name = kClient, .caption = "Client Settings"},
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

constexpr Option kFriendlyFire[] = {
    {.caption = "Off", .command = "scr_friendlyfire 0", .announcement = "Friendlyfire set to OFF"},
    {.caption = "On", .command = "scr_friendlyfire 1", .announcement = "Friendlyfire set to ON"},
    {.caption = "Reflect", .command = "scr_friendlyfire 2", .announcement = "Friendlyfire set to REFLECT"},
    {.caption = "Share", .command = "scr_friendlyfire 3", .announcement = "Friendlyfire set to SHARED"},
};

// A weapon switch: its variable, a blank and 1 or 0, unannounced.
constexpr Setting weapon(const char* page, const char* control, const char* caption, const char* key,
                         Read read) {
    // The weapon rows of this dialog all pass step 1, since their scr_allow_ names come with the
    // "scr" listing.
    return silent(page, control, caption, key, read);
}

// The keys are the server's variable names in its own spelling
// ("voice_deadChat", "sv_disableClientConsole"): the sender compares them
// exactly.
constexpr Setting kSettings[] = {
    // General
    radio(kGeneral, "optFriendlyFire", "Friendly Fire:", "scr_friendlyfire", {.step = 1}, kFriendlyFire),
    announced(kGeneral, "ckKillcam", "Killcam", "scr_killcam", {.step = 1}, "Killcam set to ON",
              "Killcam set to OFF"),
    announced(kGeneral, "ckFreeSpectate", "Free spectate", "scr_spectatefree", {.step = 1},
              "Free Spectate set to ON", "Free Spectate set to OFF"),
    announced(kGeneral, "ckEnemySpectate", "Enemy spectate", "scr_spectateenemy", {.step = 1},
              "Enemy Spectate set to ON", "Enemy Spectate set to OFF"),
    announced(kGeneral, "ckTeamBalance", "Team balance", "scr_teambalance", {.step = 1},
              "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"),
    announced(kGeneral, "ckDrawFriend", "Team icons", "scr_drawfriend", {.step = 1},
              "Draw Friend (Team Icons) set to ON", "Draw Friend (Team Icons) set to OFF"),
    announced(kGeneral, "ckForceRespawn", "Force respawn", "scr_forcerespawn", {.step = 1},
              "Force Respawn set to ON", "Force Respawn set to OFF"),

    // Weapons. The British scoped Enfield has a variable of its own here:
    // no box shows another's variable.
    weapon(kAmerican, "ckCarbine", "M1 Carbine", "scr_allow_m1carbine", {.step = 1}),
    weapon(kAmerican, "ckGarant", "M1 Garant", "scr_allow_m1garand", {.step = 1}),
    weapon(kAmerican, "ckSpringfield", "Springfield", "scr_allow_springfield", {.step = 1}),
    weapon(kAmerican, "ckGrease", "Grease Gun", "scr_allow_greasegun", {.step = 1}),
    weapon(kAmerican, "ckThompson", "Thompson", "scr_allow_thompson", {.step = 1}),
    weapon(kAmerican, "ckBar", "BAR", "scr_allow_bar", {.step = 1}),
    weapon(kGerman, "ckKar98K", "Kar98K", "scr_allow_kar98k", {.step = 1}),
    weapon(kGerman, "ckG43", "Gewehr 43", "scr_allow_g43", {.step = 1}),
    weapon(kGerman, "ckSKar98K", "Kar98K Scope", "scr_allow_kar98ksniper", {.step = 1}),
    weapon(kGerman, "ckMP40", "MP40", "scr_allow_mp40", {.step = 1}),
    weapon(kGerman, "ckMP44", "MP44", "scr_allow_mp44", {.step = 1}),
    weapon(kBritish, "ckEnfield", "Enfield", "scr_allow_enfield", {.step = 1}),
    weapon(kBritish, "ckEnfieldSniper", "Enfield Scope", "scr_allow_enfieldsniper", {.step = 1}),
    weapon(kBritish, "ckSten", "Sten", "scr_allow_sten", {.step = 1}),
    weapon(kBritish, "ckBren", "Bren", "scr_allow_bren", {.step = 1}),
    weapon(kRussian, "ckNagant", "Mosin Nagant", "scr_allow_nagant", {.step = 1}),
    weapon(kRussian, "ckSVT40", "Tokarev SVT-40", "scr_allow_svt40", {.step = 1}),
    weapon(kRussian, "ckSNagant", "Mosin Nagant Scope", "scr_allow_nagantsniper", {.step = 1}),
    weapon(kRussian, "ckPPS42", "PPS42", "scr_allow_pps42", {.step = 1}),
    weapon(kRussian, "ckPpsh", "PPSh", "scr_allow_ppsh", {.step = 1}),
    weapon(kAllSides, "ckShotgun", "M1897 Trench Gun", "scr_allow_shotgun", {.step = 1}),
    weapon(kAllSides, "ckFragNade", "Frag grenade", "scr_allow_fraggrenades", {.step = 1}),
    weapon(kAllSides, "ckSmokeNade", "Smoke grenade", "scr_allow_smokegrenades", {.step = 1}),

    // Voice Chat. "DISABLE" is what the players have always been told.
    announced(kVoice, "ckVoiceChatEnable", "Enable voice chat", "sv_voice", {.step = 3}, "Voice Chat ENABLED",
              "Voice Chat DISABLE"),
    announced(kVoice, "ckVoiceDeadChat", "Voice deadchat", "voice_deadChat", {.step = 5},
              "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"),
    announced(kVoice, "ckVoiceGlobal", "Voice global", "voice_global", {.step = 5}, "Voice Global ENABLED",
              "Voice Global DISABLED"),
    announced(kVoice, "ckVoiceLocalEcho", "Local echo", "voice_localEcho", {.step = 5},
              "Voice Local Echo set to ON", "Voice Local Echo set to OFF"),
    // Sent in lower case; the listing spells it "sv_voiceQuality".
    {.page = kVoice,
     .control = "slrVoiceChatQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "sv_voicequality",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9,
     .read = {.step = 3, .at = 32, .name = "sv_voiceQuality"}},
    {.page = kVoice, .control = "Line1", .kind = Kind::Line},

    // Client Settings
    quoted(kClient, "txtTimeOut", "Time out:", "240", "sv_timeout", {.step = 3, .at = 33}),
    quoted(kClient, "txtZombieTime", "Zombie time:", "2", "sv_zombietime", {.step = 3, .at = 34}),
    announced(kClient, "ckInactivity", "Inactivity", "g_inactivity", {.step = 7},
              "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"),
    announced(kClient, "ckDisableClientConsole", "Disable clientconsole", "sv_disableClientConsole",
              {.step = 3, .at = 35}, "Disable Client Console set to ON", "Disable Client Console set to OFF"),
    announced(kClient, "ckNoScriptSpam", "No script spam", "g_no_script_spam", {.step = 7},
              "No Script Spam set to ON", "No Script Spam set to OFF"),
    announced(kClient, "ckAntiLag", "Anti lag", "g_antilag", {.step = 7}, "Anti Lag set to ON",
              "Anti Lag set to OFF"),
};

// ---- Retrieval -------------------------------------------------------------------------

// Four listings, each read one step after it went out. Only the first
// empties the reply buffer: a later step sees the earlier replies too, and
// a late datagram of an earlier listing still counts.
constexpr Step kSteps[] = {
    {.action = Action::List, .text = "scr"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "sv_"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "voice"},
    {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "g_"},
    {.action = Action::Parse},
};

// ---- Weapon presets ----------------------------------------------------------------------

// The 21 class weapons in the order the type presets send them; the
// grenades are left alone.
constexpr const char* kTypeOrder[] = {
    "scr_allow_springfield", "scr_allow_kar98ksniper", "scr_allow_kar98k",   "scr_allow_mp40",
    "scr_allow_mp44",        "scr_allow_nagantsniper", "scr_allow_ppsh",     "scr_allow_nagant",
    "scr_allow_bren",        "scr_allow_enfield",      "scr_allow_sten",     "scr_allow_bar",
    "scr_allow_m1carbine",   "scr_allow_m1garand",     "scr_allow_thompson", "scr_allow_greasegun",
    "scr_allow_g43",         "scr_allow_svt40",        "scr_allow_pps42",    "scr_allow_enfieldsniper",
    "scr_allow_shotgun",
};

// The value each type preset gives them, one column of kTypeOrder each. The
// shotgun belongs to no class: only "All weapons" and "Assault only" allow
// it.
constexpr const char* kAllWeapons = "111111111111111111111";
// Sends a 0 to the 21 weapons of kTypeOrder, the shotgun included. The server may still allow the
// grenades afterwards, because they aren't in that list.
constexpr const char* kNoWeapons = "000000000000000000000";
// Ten ones: the nine weapons of kAssaults and the shotgun. The last six digits, 100101, belong to
// positions 15 to 20: grease gun 1, G43 0, SVT-40 0, PPS42 1, scoped Enfield 0, shotgun 1.
constexpr const char* kAssaultOnly = "000110101011001100101";
// Seven ones, at positions 2, 7, 9, 12, 13, 16 and 17, which are the seven weapons of kRifles. The
// zeros are sent as well, so the preset also switches off what was allowed before.
constexpr const char* kRifleOnly = "001000010100110011000";
// The ones at positions 0, 1, 5 and 19 are the Springfield and the scoped Kar98K, Nagant and
// Enfield, the same four as in kSniperRifles.
constexpr const char* kSniperOnly = "110001000000000000010";
// The two columns above laid over each other: a 1 wherever either has one, eleven in all. A weapon
// moved between classes must be changed here as well as in its own column.
constexpr const char* kRifleSniper = "111001010100110011010";

// The classes, in the order their switches send them.
constexpr const char* kAssaults[] = {
    "scr_allow_greasegun", "scr_allow_thompson", "scr_allow_bar",   "scr_allow_mp40", "scr_allow_mp44",
    "scr_allow_sten",      "scr_allow_bren",     "scr_allow_pps42", "scr_allow_ppsh",
};
// The order here needn't match kTypeOrder: On and Off give the whole class the same digit, so it
// decides only which weapon is sent first.
constexpr const char* kRifles[] = {
    "scr_allow_m1carbine", "scr_allow_m1garand", "scr_allow_kar98k", "scr_allow_g43",
    "scr_allow_enfield",   "scr_allow_nagant",   "scr_allow_svt40",
};
// One list serves both switches: kWeaponPresets leaves .sniperRiflesOff empty, and Off then falls
// back to these names.
constexpr const char* kSniperRifles[] = {
    "scr_allow_springfield",
    "scr_allow_kar98ksniper",
    "scr_allow_enfieldsniper",
    "scr_allow_nagantsniper",
};
// Nine digits for the longest class, kAssaults. The rifles need only the first seven and the
// sniper rifles the first four, so a surplus does no harm, but a tenth assault weapon needs a
// tenth digit here and in kOff.
constexpr const char* kOn = "111111111";
constexpr const char* kOff = "000000000";

// The type presets tick faster than the class switches, still above the
// servers' 500 ms flood floor.
constexpr WeaponPresets::Game kWeaponPresets{
    .weaponsPage = kWeapons,
    .otherPage = kOther,
    .typeOrder = kTypeOrder,
    .allWeapons = kAllWeapons,
    .noWeapons = kNoWeapons,
    .assaultOnly = kAssaultOnly,
    .rifleOnly = kRifleOnly,
    .sniperOnly = kSniperOnly,
    .rifleSniper = kRifleSniper,
    .assaults = kAssaults,
    .rifles = kRifles,
    .sniperRifles = kSniperRifles,
    .on = kOn,
    .off = kOff,
    .assaultTimer = "tmrAssaultOnly",
    .rifleTimer = "tmrRifleOnly",
    .sniperTimer = "tmrSniperOnly",
    .sniperRiflesLabel = "Sniper Rifles",
    .typeInterval = 800,
    .classInterval = 1000,
};
// Checks at compile time that the six columns have exactly 21 digits and that kOn and kOff cover
// the longest class. It doesn't look at the digits themselves, so a 1 in the wrong place still
// builds.
static_assert(WeaponPresets::Fits(kWeaponPresets));

// The order is left at its default, which puts the bars as weapon type, assaults, rifles, sniper
// rifles. A preset finds its bar by name, "pbRifles" for both rifle switches, and both sides come
// from the same Game.
constexpr auto kPresetBars = WeaponPresets::Bars(kWeaponPresets);
// One command goes out per tick, so the length of a list sets the time a preset takes: 21 weapons
// at 800 ms need about 17 seconds, where 1000 ms would need 21, and the nine assaults at 1000 ms
// about 9.
constexpr auto kPresets = WeaponPresets::Presets(kWeaponPresets);

// The rows reach the engine twice, as .settings and as the template argument of ReadBack, and both
// must be the same table. Their reads count on the order of .steps: a listing put in front of
// "sv_" would move its Parse from 3 to 5, and the rows with step 3 would have to follow.
constexpr Descriptor kCoD2Dialog{
    .form = "frmDialogCoD2",
    .caption = "Call of Duty 2",
    .title = "Settings",
    .interval = 500,
    // Opened by name it may run over any game's window; it always reads
    // the Call of Duty 2 listing.
    .listingWord = "dvarlist",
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

const Descriptor& frmDialogCoD2::Table() {
    // Refers to the same constant the constructor uses, so what a caller reads here is what an
    // open dialog runs on; it lives as long as the program.
    return kCoD2Dialog;
}

// Adds no state of its own: what sets this dialog apart is the descriptor and the minimum width.
frmDialogCoD2::frmDialogCoD2(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD2Dialog, window, parent) {
    // A lower limit only; the window can still be made wider.
    setMinimumWidth(540);
    // The table has to be with the base class before this call, which the initializer list sees
    // to.
    Form_Load();
}
