/*
 * Ties each perk and attachment control to one server variable through constexpr tables that the
 * base dialog works from. A row in kSettings names the page, the control, the event that queues a
 * change, the variable it is sent to and the retrieval step that reads it back. kSteps asks the
 * server for those values, and kCoD4Perks joins pages, rows and steps into one descriptor. The
 * constructor hands that descriptor to the base class, adjusts three boxes the base has built, and
 * calls Form_Load last. Step numbers in the rows are positions in kSteps, so the two tables have
 * to change together.
 */
#include "dialogs/settings/frmDialogCoD4Perks.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace ServerVariables;

namespace {

// ---- Pages -----------------------------------------------------------------------

constexpr const char* kPerks = "TabControlPage1";
// Holds no setting of its own: the attachment rows all sit on its six inner pages. The switches
// there are read at step 5, the parse after the "attach" listing goes out at step 4.
constexpr const char* kAttachments = "TabControlPage2";
// The number in a page name is an identifier, not a position: Page10 to Page12 are the inner tabs
// of the first page, listed ahead of Page3. Rows refer to pages through these constants, so a
// rename happens in one place.
constexpr const char* kPerk1 = "TabControlPage10";
// The one page that mixes switches with strength boxes. A strength row has no label and therefore
// has to follow its perk's switch directly. Sleight of Hand is spelled out in full because its
// explanation label carries a name of its own, "lblSleightofHandExplain", with a small "o".
constexpr const char* kPerk2 = "TabControlPage11";
constexpr const char* kPerk3 = "TabControlPage12";
// The only weapon page with a grenade launcher row, which is why that explanation is written in
// the row and not shared as a constant.
constexpr const char* kAssault = "TabControlPage3";
constexpr const char* kSMG = "TabControlPage4";
// Light machine guns have no silencer row. A weapon page lists only the attachments that have a
// variable for that kind of weapon.
constexpr const char* kLMG = "TabControlPage6";
constexpr const char* kShotguns = "TabControlPage7";
constexpr const char* kSniper = "TabControlPage8";
constexpr const char* kPistols = "TabControlPage9";

// Two levels of tabs: a page without .tabs and .inPage is an outer one, and the others name both
// the inner tab control and the outer page it sits in. "tcPerks" thus groups three pages inside
// kPerks, and "tcAttachments" six inside kAttachments. A new inner page must repeat the .tabs name
// of its neighbours to join their group.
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
constexpr Setting strength(const char* control, const char* startText, const char* key, Read read) {
    // The page is fixed, so a strength on another perk page needs a parameter here first. The
    // switch and the strength of a perk are separate variables: for Juggernaut,
    // perk_allow_specialty_armorvest goes with the tick box and perk_armorVest with the box that
    // starts at "75". Changing one row does not queue the other. Edits are queued on key strokes,
    // whereas the switches wait for a click.
    return {.page = kPerk2,
            .control = control,
            .kind = Kind::Text,
            .startText = startText,
            .number = true,
            .queueOn = QueueOn::KeyStroke,
            .key = key,
            .form = Form::PlainText,
            .read = read};
}

// Shared by the assault, SMG and pistol rows, so a change of wording shows on all three pages.
constexpr const char* kSilencer = "Invisible on GPS when firing, reduced muzzle flash, but shorter range.";
// Goes with the rows labelled "Red Dot Sight", whose variables end in "_reflex"; search for that
// word, not for the label.
constexpr const char* kReflex = "Replace the iron sights with a precision reflex sight.";
constexpr const char* kACOG = "Enhanced zoom ACOG scope.";
constexpr const char* kGrip = "Vertical foregrip for reduced recoil.";
// Used once on each of the six weapon pages. "No Attachment" is a variable of its own, such as
// attach_allow_assault_none, and no row links it to the other switches of its page.
constexpr const char* kNone = "No Attachment.";

// The keys are the server's variable names in its own spelling
// ("perk_bulletDamage"): the sender and the retrieval compare them exactly.
constexpr Setting kSettings[] = {
    // The master switch goes out as the box's value.
    // Read from its own query's reply: 1 ticks it, any other number clears
    // it; a reply without the name or a number leaves it as it was.
    {.page = kPerks,
     .control = "ckPerks",
     .kind = Kind::CheckBox,
     .label = "Enable perks",
     .queueOn = QueueOn::Click,
     .key = "scr_game_perks",
     .form = Form::Value,
     .read = {.step = 1, .source = Source::Query, .reading = Reading::OneTicks}},

    // Perk 1
    silent(kPerk1, "ckC4", "C4 x 2", "perk_allow_c4_mp", {.step = 3}, "Remote detonation explosive."),
    silent(kPerk1, "ckSpecialGrenades", "Special Grenades x 3", "perk_allow_specialty_specialgrenade",
           {.step = 3}, "3 special grenades. No smoke."),
    silent(kPerk1, "ckRPG", "RPG-7 x 2", "perk_allow_rpg_mp", {.step = 3}, "Rocket Launcher with 2 rockets."),
    silent(kPerk1, "ckClaymore", "Claymore x 2", "perk_allow_claymore_mp", {.step = 3},
           "Trip activated explosive mine."),
    silent(kPerk1, "ckFrag", "Frag x 3", "perk_allow_specialty_fraggrenade", {.step = 3}, "3 Frag grenades."),
    silent(kPerk1, "ckBandolier", "Bandolier", "perk_allow_specialty_extraammo", {.step = 3},
           "Extra ammunition magazines."),
    silent(kPerk1, "ckBombSquad", "Bomb Squad", "perk_allow_specialty_detectexplosive", {.step = 3},
           "Ability to seek out enemy explosives."),

    // Perk 2
    silent(kPerk2, "ckStoppingPower", "Stopping Power", "perk_allow_specialty_bulletdamage", {.step = 3},
           "Increased bullet damage."),
    strength("txtStoppingPower", "40", "perk_bulletDamage", {.step = 3}),
    silent(kPerk2, "ckJuggernaut", "Juggernaut", "perk_allow_specialty_armorvest", {.step = 3},
           "Increased health."),
    strength("txtJuggernaut", "75", "perk_armorVest", {.step = 3}),
    {.page = kPerk2,
     .control = "ckSleightOfHand",
     .kind = Kind::CheckBox,
     .label = "Sleight of Hand",
     .explain = "Faster reloading.",
     .explainName = "lblSleightofHandExplain",
     .queueOn = QueueOn::Click,
     .key = "perk_allow_specialty_fastreload",
     .form = Form::ZeroOne,
     .read = {.step = 3}},
    silent(kPerk2, "ckDoubleTap", "Double Tap", "perk_allow_specialty_rof", {.step = 3},
           "Increased rate of fire."),
    silent(kPerk2, "ckOverkill", "Overkill", "perk_allow_specialty_parabolic", {.step = 3},
           "Carry two primary weapons, no pistol."),
    silent(kPerk2, "ckUAVJammer", "UAV Jammer", "perk_allow_specialty_gpsjammer", {.step = 3},
           "Undetectable on enemy radar."),
    silent(kPerk2, "ckSonicBoom", "Sonic Boom", "perk_allow_specialty_explosivedamage", {.step = 3},
           "Higher explosive weapon damage."),
    strength("txtSonicBoom", "25", "perk_explosiveDamage", {.step = 3}),

    // Perk 3
    silent(kPerk3, "ckExtremeConditioning", "Extreme Conditioning", "perk_allow_specialty_longersprint",
           {.step = 3}, "Sprint for longer distances."),
    silent(kPerk3, "ckSteadyAim", "Steady Aim", "perk_allow_specialty_bulletaccuracy", {.step = 3},
           "Increased hip-fire accuracy."),
    silent(kPerk3, "ckLastStand", "Last Stand", "perk_allow_specialty_pistoldeath", {.step = 3},
           "Pull out your pistol before dying."),
    silent(kPerk3, "ckMartyrdom", "Martyrdom", "perk_allow_specialty_grenadepulldeath", {.step = 3},
           "Drop a live grenade when killed."),
    silent(kPerk3, "ckDeepImpact", "Deep Impact", "perk_allow_specialty_bulletpenetration", {.step = 3},
           "Deeper bullet penetration."),
    silent(kPerk3, "ckIronLungs", "Iron Lungs", "perk_allow_specialty_holdbreath", {.step = 3},
           "Longer breath for steadier sniper shots."),
    silent(kPerk3, "ckDeadSilence", "Dead Silence", "perk_allow_specialty_quieter", {.step = 3},
           "Make less sound when you move."),

    // Attachments
    silent(kAssault, "ckAssaultNone", "No Attachment", "attach_allow_assault_none", {.step = 5}, kNone),
    silent(kAssault, "ckAssaultGL", "Grenade Launcher", "attach_allow_assault_gl", {.step = 5},
           "Grenade Launcher attachment for assault rifles."),
    silent(kAssault, "ckAssaultSilencer", "Silencer", "attach_allow_assault_silencer", {.step = 5},
           kSilencer),
    silent(kAssault, "ckAssaultReflex", "Red Dot Sight", "attach_allow_assault_reflex", {.step = 5}, kReflex),
    silent(kAssault, "ckAssaultACOG", "ACOG Scope", "attach_allow_assault_acog", {.step = 5}, kACOG),
    silent(kSMG, "ckSMGNone", "No Attachment", "attach_allow_smg_none", {.step = 5}, kNone),
    silent(kSMG, "ckSMGSilencer", "Silencer", "attach_allow_smg_silencer", {.step = 5}, kSilencer),
    silent(kSMG, "ckSMGReflex", "Red Dot Sight", "attach_allow_smg_reflex", {.step = 5}, kReflex),
    silent(kSMG, "ckSMGACOG", "ACOG Scope", "attach_allow_smg_acog", {.step = 5}, kACOG),
    silent(kLMG, "ckLMGNone", "No Attachment", "attach_allow_lmg_none", {.step = 5}, kNone),
    silent(kLMG, "ckLMGReflex", "Red Dot Sight", "attach_allow_lmg_reflex", {.step = 5}, kReflex),
    silent(kLMG, "ckLMGACOG", "ACOG Scope", "attach_allow_lmg_acog", {.step = 5}, kACOG),
    silent(kLMG, "ckLMGGrip", "Grip", "attach_allow_lmg_grip", {.step = 5, .at = 37}, kGrip),
    silent(kShotguns, "ckSGNone", "No Attachment", "attach_allow_shotgun_none", {.step = 5}, kNone),
    silent(kShotguns, "ckSGReflex", "Red Dot Sight", "attach_allow_shotgun_reflex", {.step = 5}, kReflex),
    silent(kShotguns, "ckSGGrip", "Grip", "attach_allow_shotgun_grip", {.step = 5}, kGrip),
    silent(kSniper, "ckSRNone", "No Attachment", "attach_allow_sniper_none", {.step = 5}, kNone),
    silent(kSniper, "ckSRACOG", "ACOG Scope", "attach_allow_sniper_acog", {.step = 5}, kACOG),
    silent(kPistols, "ckPistolsNone", "No Attachment", "attach_allow_pistol_none", {.step = 5}, kNone),
    silent(kPistols, "ckPistolsSilencer", "Silencer", "attach_allow_pistol_silencer", {.step = 5}, kSilencer),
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

// The arrays have to be defined above this point. ReadBack takes kSettings as a template argument,
// so the retrieval works from the same rows that build and send the settings; a new row needs no
// second list, only a correct .read. For example, ckBandolier says step 3: counting kSteps from
// zero, step 2 sends the "perk" listing and step 3 parses it. A pair of steps inserted earlier
// would shift that to 5. Designated initializers must also keep the order in which Descriptor
// declares its members.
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
    .retrieval = ReadBack<kSettings>,
};

} // namespace

// Gives access to the rows without a window or a dialog. The table has static lifetime, so the
// reference stays valid for as long as the program runs.
const Descriptor& frmDialogCoD4Perks::Table() {
    return kCoD4Perks;
}

// The boxes are looked up right after the base constructor, which has built them from the table by
// then. Form_Load comes last so that it meets the dialog with its final widths.
frmDialogCoD4Perks::frmDialogCoD4Perks(const ServerWindow& window, QWidget* parent)
    : ServerVariableDialog(kCoD4Perks, window, parent) {
    // A percentage needs little room; the box stays under its perk's name.
    for (const char* name : {"txtStoppingPower", "txtJuggernaut", "txtSonicBoom"}) {
        // These names must match the .control texts of the three strength rows exactly, because
        // the box is used straight away. A fourth strength row would need its name in the list
        // above to get the same look.
        auto* box = ControlAs<QLineEdit>(QLatin1String(name));
        box->setMaximumWidth(80);
        // Without an alignment the layout would centre a box narrower than its cell, away from the
        // perk's name. The call acts only on a widget that the parent's own layout manages
        // directly, not on one inside a nested layout.
        box->parentWidget()->layout()->setAlignment(box, Qt::AlignLeft);
    }
    // Only the width gets a lower limit; the height is left to the layout, and the user can still
    // widen the dialog.
    setMinimumWidth(560);
    Form_Load();
}
