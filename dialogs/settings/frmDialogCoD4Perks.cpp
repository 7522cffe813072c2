#include "dialogs/settings/frmDialogCoD4Perks.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace ServerVariables;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kPerks = "TabControlPage1";
constexpr const char* kAttachments = "TabControlPage2";
constexpr const char* kPerk1 = "TabControlPage10";
constexpr const char* kPerk2 = "TabControlPage11";
constexpr const char* kPerk3 = "TabControlPage12";
constexpr const char* kAssault = "TabControlPage3";
constexpr const char* kSMG = "TabControlPage4";
constexpr const char* kLMG = "TabControlPage6";
constexpr const char* kShotguns = "TabControlPage7";
constexpr const char* kSniper = "TabControlPage8";
constexpr const char* kPistols = "TabControlPage9";

constexpr ServerVariables::Page kPages[] = {
    {.name = kPerks, .caption = "Perks"},
    {.name = kAttachments, .caption = "Attachments"},
    // The three perk slots a player picks from.
    {.name = kPerk1, .caption = "Perk 1", .tabs = "tcPerks", .inPage = kPerks},
    {.name = kPerk2, .caption = "Perk 2", .tabs = "tcPerks", .inPage = kPerks},
    {.name = kPerk3, .caption = "Perk 3", .tabs = "tcPerks", .inPage = kPerks},
    // The attachments, one inner page per kind of weapon.
    {.name = kAssault, .caption = "Assault rifles", .tabs = "tcAttachments", .inPage = kAttachments},
    {.name = kSMG, .caption = "SMG", .tabs = "tcAttachments", .inPage = kAttachments},
    {.name = kLMG, .caption = "LMG", .tabs = "tcAttachments", .inPage = kAttachments},
    {.name = kShotguns, .caption = "Shotguns", .tabs = "tcAttachments", .inPage = kAttachments},
    {.name = kSniper, .caption = "Sniper rifles", .tabs = "tcAttachments", .inPage = kAttachments},
    {.name = kPistols, .caption = "Pistols", .tabs = "tcAttachments", .inPage = kAttachments},
};

// ---- Settings ------------------------------------------------------------------------

// The strength of a perk, in percent: sent as typed, unquoted.
constexpr Setting strength(const char* control, const char* startText, const char* key, const char* lead) {
    return {.page = kPerk2,
            .control = control,
            .kind = Kind::Text,
            .startText = startText,
            .number = true,
            .queueOn = QueueOn::KeyStroke,
            .key = key,
            .lead = lead,
            .form = Form::PlainText};
}

constexpr const char* kSilencer = "Invisible on GPS when firing, reduced muzzle flash, but shorter range.";
constexpr const char* kReflex = "Replace the iron sights with a precision reflex sight.";
constexpr const char* kACOG = "Enhanced zoom ACOG scope.";
constexpr const char* kGrip = "Vertical foregrip for reduced recoil.";
constexpr const char* kNone = "No Attachment.";

// The keys are the server's variable names in its own spelling
// ("perk_bulletDamage"): the sender and the retrieval compare them exactly.
constexpr Setting kSettings[] = {
    // The master switch goes out as the box's value.
    {.page = kPerks,
     .control = "ckPerks",
     .kind = Kind::CheckBox,
     .label = "Enable perks",
     .queueOn = QueueOn::Click,
     .key = "scr_game_perks",
     .lead = "scr_game_perks ",
     .form = Form::Value},

    // Perk 1
    silent(kPerk1, "ckC4", "C4 x 2", "perk_allow_c4_mp", "perk_allow_c4_mp ", "Remote detonation explosive."),
    silent(kPerk1, "ckSpecialGrenades", "Special Grenades x 3", "perk_allow_specialty_specialgrenade",
           "perk_allow_specialty_specialgrenade ", "3 special grenades. No smoke."),
    silent(kPerk1, "ckRPG", "RPG-7 x 2", "perk_allow_rpg_mp", "perk_allow_rpg_mp ",
           "Rocket Launcher with 2 rockets."),
    silent(kPerk1, "ckClaymore", "Claymore x 2", "perk_allow_claymore_mp", "perk_allow_claymore_mp ",
           "Trip activated explosive mine."),
    silent(kPerk1, "ckFrag", "Frag x 3", "perk_allow_specialty_fraggrenade",
           "perk_allow_specialty_fraggrenade ", "3 Frag grenades."),
    silent(kPerk1, "ckBandolier", "Bandolier", "perk_allow_specialty_extraammo",
           "perk_allow_specialty_extraammo ", "Extra ammunition magazines."),
    silent(kPerk1, "ckBombSquad", "Bomb Squad", "perk_allow_specialty_detectexplosive",
           "perk_allow_specialty_detectexplosive ", "Ability to seek out enemy explosives."),

    // Perk 2
    silent(kPerk2, "ckStoppingPower", "Stopping Power", "perk_allow_specialty_bulletdamage",
           "perk_allow_specialty_bulletdamage ", "Increased bullet damage."),
    strength("txtStoppingPower", "40", "perk_bulletDamage", "perk_bulletDamage "),
    silent(kPerk2, "ckJuggernaut", "Juggernaut", "perk_allow_specialty_armorvest",
           "perk_allow_specialty_armorvest ", "Increased health."),
    strength("txtJuggernaut", "75", "perk_armorVest", "perk_armorVest "),
    {.page = kPerk2,
     .control = "ckSleightOfHand",
     .kind = Kind::CheckBox,
     .label = "Sleight of Hand",
     .explain = "Faster reloading.",
     .explainName = "lblSleightofHandExplain",
     .queueOn = QueueOn::Click,
     .key = "perk_allow_specialty_fastreload",
     .lead = "perk_allow_specialty_fastreload ",
     .form = Form::ZeroOne},
    silent(kPerk2, "ckDoubleTap", "Double Tap", "perk_allow_specialty_rof", "perk_allow_specialty_rof ",
           "Increased rate of fire."),
    silent(kPerk2, "ckOverkill", "Overkill", "perk_allow_specialty_parabolic",
           "perk_allow_specialty_parabolic ", "Carry two primary weapons, no pistol."),
    silent(kPerk2, "ckUAVJammer", "UAV Jammer", "perk_allow_specialty_gpsjammer",
           "perk_allow_specialty_gpsjammer ", "Undetectable on enemy radar."),
    silent(kPerk2, "ckSonicBoom", "Sonic Boom", "perk_allow_specialty_explosivedamage",
           "perk_allow_specialty_explosivedamage ", "Higher explosive weapon damage."),
    strength("txtSonicBoom", "25", "perk_explosiveDamage", "perk_explosiveDamage "),

    // Perk 3
    silent(kPerk3, "ckExtremeConditioning", "Extreme Conditioning", "perk_allow_specialty_longersprint",
           "perk_allow_specialty_longersprint ", "Sprint for longer distances."),
    silent(kPerk3, "ckSteadyAim", "Steady Aim", "perk_allow_specialty_bulletaccuracy",
           "perk_allow_specialty_bulletaccuracy ", "Increased hip-fire accuracy."),
    silent(kPerk3, "ckLastStand", "Last Stand", "perk_allow_specialty_pistoldeath",
           "perk_allow_specialty_pistoldeath ", "Pull out your pistol before dying."),
    silent(kPerk3, "ckMartyrdom", "Martyrdom", "perk_allow_specialty_grenadepulldeath",
           "perk_allow_specialty_grenadepulldeath ", "Drop a live grenade when killed."),
    silent(kPerk3, "ckDeepImpact", "Deep Impact", "perk_allow_specialty_bulletpenetration",
           "perk_allow_specialty_bulletpenetration ", "Deeper bullet penetration."),
    silent(kPerk3, "ckIronLungs", "Iron Lungs", "perk_allow_specialty_holdbreath",
           "perk_allow_specialty_holdbreath ", "Longer breath for steadier sniper shots."),
    silent(kPerk3, "ckDeadSilence", "Dead Silence", "perk_allow_specialty_quieter",
           "perk_allow_specialty_quieter ", "Make less sound when you move."),

    // Attachments
    silent(kAssault, "ckAssaultNone", "No Attachment", "attach_allow_assault_none",
           "attach_allow_assault_none ", kNone),
    silent(kAssault, "ckAssaultGL", "Grenade Launcher", "attach_allow_assault_gl", "attach_allow_assault_gl ",
           "Grenade Launcher attachment for assault rifles."),
    silent(kAssault, "ckAssaultSilencer", "Silencer", "attach_allow_assault_silencer",
           "attach_allow_assault_silencer ", kSilencer),
    silent(kAssault, "ckAssaultReflex", "Red Dot Sight", "attach_allow_assault_reflex",
           "attach_allow_assault_reflex ", kReflex),
    silent(kAssault, "ckAssaultACOG", "ACOG Scope", "attach_allow_assault_acog", "attach_allow_assault_acog ",
           kACOG),
    silent(kSMG, "ckSMGNone", "No Attachment", "attach_allow_smg_none", "attach_allow_smg_none ", kNone),
    silent(kSMG, "ckSMGSilencer", "Silencer", "attach_allow_smg_silencer", "attach_allow_smg_silencer ",
           kSilencer),
    silent(kSMG, "ckSMGReflex", "Red Dot Sight", "attach_allow_smg_reflex", "attach_allow_smg_reflex ",
           kReflex),
    silent(kSMG, "ckSMGACOG", "ACOG Scope", "attach_allow_smg_acog", "attach_allow_smg_acog ", kACOG),
    silent(kLMG, "ckLMGNone", "No Attachment", "attach_allow_lmg_none", "attach_allow_lmg_none ", kNone),
    silent(kLMG, "ckLMGReflex", "Red Dot Sight", "attach_allow_lmg_reflex", "attach_allow_lmg_reflex ",
           kReflex),
    silent(kLMG, "ckLMGACOG", "ACOG Scope", "attach_allow_lmg_acog", "attach_allow_lmg_acog ", kACOG),
    silent(kLMG, "ckLMGGrip", "Grip", "attach_allow_lmg_grip", "attach_allow_lmg_grip ", kGrip),
    silent(kShotguns, "ckSGNone", "No Attachment", "attach_allow_shotgun_none", "attach_allow_shotgun_none ",
           kNone),
    silent(kShotguns, "ckSGReflex", "Red Dot Sight", "attach_allow_shotgun_reflex",
           "attach_allow_shotgun_reflex ", kReflex),
    silent(kShotguns, "ckSGGrip", "Grip", "attach_allow_shotgun_grip", "attach_allow_shotgun_grip ", kGrip),
    silent(kSniper, "ckSRNone", "No Attachment", "attach_allow_sniper_none", "attach_allow_sniper_none ",
           kNone),
    silent(kSniper, "ckSRACOG", "ACOG Scope", "attach_allow_sniper_acog", "attach_allow_sniper_acog ", kACOG),
    silent(kPistols, "ckPistolsNone", "No Attachment", "attach_allow_pistol_none",
           "attach_allow_pistol_none ", kNone),
    silent(kPistols, "ckPistolsSilencer", "Silencer", "attach_allow_pistol_silencer",
           "attach_allow_pistol_silencer ", kSilencer),
};

// ---- Retrieval -------------------------------------------------------------------------

// The master switch is a bare query; the perks and the attachments are one
// listing each. The buffer is emptied by the query alone, so the last step
// still sees every reply.
constexpr Step kSteps[] = {
    {.action = Action::Query, .text = "scr_game_perks"},  {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "perk"},   {.action = Action::Parse},
    {.action = Action::ListKeepBuffer, .text = "attach"}, {.action = Action::Parse},
};

constexpr Reading kState = Reading::State;

constexpr Retrieval kRetrieval[] = {
    // Read from its own query's reply: 1 ticks it, any other number clears
    // it; a reply without the name or a number leaves it as it was.
    {.control = "ckPerks",
     .step = 1,
     .source = Source::Query,
     .name = "scr_game_perks",
     .reading = Reading::OneTicks},
    listed("ckC4", 3, "perk_allow_c4_mp", kState),
    listed("ckSpecialGrenades", 3, "perk_allow_specialty_specialgrenade", kState),
    listed("ckRPG", 3, "perk_allow_rpg_mp", kState),
    listed("ckClaymore", 3, "perk_allow_claymore_mp", kState),
    listed("ckFrag", 3, "perk_allow_specialty_fraggrenade", kState),
    listed("ckBandolier", 3, "perk_allow_specialty_extraammo", kState),
    listed("ckBombSquad", 3, "perk_allow_specialty_detectexplosive", kState),
    listed("ckStoppingPower", 3, "perk_allow_specialty_bulletdamage", kState),
    listed("txtStoppingPower", 3, "perk_bulletDamage"),
    listed("ckJuggernaut", 3, "perk_allow_specialty_armorvest", kState),
    listed("txtJuggernaut", 3, "perk_armorVest"),
    listed("ckSleightOfHand", 3, "perk_allow_specialty_fastreload", kState),
    listed("ckDoubleTap", 3, "perk_allow_specialty_rof", kState),
    listed("ckOverkill", 3, "perk_allow_specialty_parabolic", kState),
    listed("ckUAVJammer", 3, "perk_allow_specialty_gpsjammer", kState),
    listed("ckSonicBoom", 3, "perk_allow_specialty_explosivedamage", kState),
    listed("txtSonicBoom", 3, "perk_explosiveDamage"),
    listed("ckExtremeConditioning", 3, "perk_allow_specialty_longersprint", kState),
    listed("ckSteadyAim", 3, "perk_allow_specialty_bulletaccuracy", kState),
    listed("ckLastStand", 3, "perk_allow_specialty_pistoldeath", kState),
    listed("ckMartyrdom", 3, "perk_allow_specialty_grenadepulldeath", kState),
    listed("ckDeepImpact", 3, "perk_allow_specialty_bulletpenetration", kState),
    listed("ckIronLungs", 3, "perk_allow_specialty_holdbreath", kState),
    listed("ckDeadSilence", 3, "perk_allow_specialty_quieter", kState),
    listed("ckAssaultNone", 5, "attach_allow_assault_none", kState),
    listed("ckAssaultGL", 5, "attach_allow_assault_gl", kState),
    listed("ckAssaultSilencer", 5, "attach_allow_assault_silencer", kState),
    listed("ckAssaultReflex", 5, "attach_allow_assault_reflex", kState),
    listed("ckAssaultACOG", 5, "attach_allow_assault_acog", kState),
    listed("ckSMGNone", 5, "attach_allow_smg_none", kState),
    listed("ckSMGSilencer", 5, "attach_allow_smg_silencer", kState),
    listed("ckSMGReflex", 5, "attach_allow_smg_reflex", kState),
    listed("ckSMGACOG", 5, "attach_allow_smg_acog", kState),
    listed("ckLMGNone", 5, "attach_allow_lmg_none", kState),
    listed("ckLMGReflex", 5, "attach_allow_lmg_reflex", kState),
    listed("ckLMGGrip", 5, "attach_allow_lmg_grip", kState),
    listed("ckLMGACOG", 5, "attach_allow_lmg_acog", kState),
    listed("ckSGNone", 5, "attach_allow_shotgun_none", kState),
    listed("ckSGReflex", 5, "attach_allow_shotgun_reflex", kState),
    listed("ckSGGrip", 5, "attach_allow_shotgun_grip", kState),
    listed("ckSRNone", 5, "attach_allow_sniper_none", kState),
    listed("ckSRACOG", 5, "attach_allow_sniper_acog", kState),
    listed("ckPistolsNone", 5, "attach_allow_pistol_none", kState),
    listed("ckPistolsSilencer", 5, "attach_allow_pistol_silencer", kState),
};

constexpr Descriptor kCoD4Perks{
    .form = "frmDialogCoD4Perks",
    .caption = "Call of Duty 4",
    .title = "Perks/Attachments",
    .interval = 500,
    .listingWord = "dvarlist",
    .prompt = PromptVariant::B,
    .resetAtLoad = false,
    .hideRetrieveOnAdminControl = true,
    .pages = kPages,
    .settings = kSettings,
    .steps = kSteps,
    .retrieval = kRetrieval,
};

} // namespace

const Descriptor& frmDialogCoD4Perks::Table() {
    return kCoD4Perks;
}

frmDialogCoD4Perks::frmDialogCoD4Perks(frmMainSub* window, QWidget* parent)
    : ServerVariableDialog(kCoD4Perks, window, parent) {
    // A percentage needs little room; the box stays under its perk's name.
    for (const char* name : {"txtStoppingPower", "txtJuggernaut", "txtSonicBoom"}) {
        auto* box = ControlAs<QLineEdit>(QLatin1String(name));
        box->setMaximumWidth(80);
        box->parentWidget()->layout()->setAlignment(box, Qt::AlignLeft);
    }
    setMinimumWidth(560);
    Form_Load();
}
