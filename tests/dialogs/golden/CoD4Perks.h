#pragma once
// The Call of Duty 4 perks and attachments dialog written out by hand: its
// settings, what the server lists and answers, and the cases a retrieval
// meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>

namespace GoldenCoD4Perks {

using GoldenSettings::PagedSetting;

// Every setting as the server must receive it: the control, the page it
// stands on, its key (the variable in the game's own spelling), its
// explanation label (nullptr: none), and for a value box its text on
// opening (nullptr: a check box).
const PagedSetting kGolden[] = {
    {"ckPerks", "Perks", "scr_game_perks", nullptr, nullptr},
    {"ckC4", "Perk 1", "perk_allow_c4_mp", "lblC4Explain", nullptr},
    {"ckSpecialGrenades", "Perk 1", "perk_allow_specialty_specialgrenade", "lblSpecialGrenadesExplain",
     nullptr},
    {"ckRPG", "Perk 1", "perk_allow_rpg_mp", "lblRPGExplain", nullptr},
    {"ckClaymore", "Perk 1", "perk_allow_claymore_mp", "lblClaymoreExplain", nullptr},
    {"ckFrag", "Perk 1", "perk_allow_specialty_fraggrenade", "lblFragExplain", nullptr},
    {"ckBandolier", "Perk 1", "perk_allow_specialty_extraammo", "lblBandolierExplain", nullptr},
    {"ckBombSquad", "Perk 1", "perk_allow_specialty_detectexplosive", "lblBombSquadExplain", nullptr},
    {"ckStoppingPower", "Perk 2", "perk_allow_specialty_bulletdamage", "lblStoppingPowerExplain", nullptr},
    {"txtStoppingPower", "Perk 2", "perk_bulletDamage", nullptr, "40"},
    {"ckJuggernaut", "Perk 2", "perk_allow_specialty_armorvest", "lblJuggernautExplain", nullptr},
    {"txtJuggernaut", "Perk 2", "perk_armorVest", nullptr, "75"},
    {"ckSleightOfHand", "Perk 2", "perk_allow_specialty_fastreload", "lblSleightofHandExplain", nullptr},
    {"ckDoubleTap", "Perk 2", "perk_allow_specialty_rof", "lblDoubleTapExplain", nullptr},
    {"ckOverkill", "Perk 2", "perk_allow_specialty_parabolic", "lblOverkillExplain", nullptr},
    {"ckUAVJammer", "Perk 2", "perk_allow_specialty_gpsjammer", "lblUAVJammerExplain", nullptr},
    {"ckSonicBoom", "Perk 2", "perk_allow_specialty_explosivedamage", "lblSonicBoomExplain", nullptr},
    {"txtSonicBoom", "Perk 2", "perk_explosiveDamage", nullptr, "25"},
    {"ckExtremeConditioning", "Perk 3", "perk_allow_specialty_longersprint", "lblExtremeConditioningExplain",
     nullptr},
    {"ckSteadyAim", "Perk 3", "perk_allow_specialty_bulletaccuracy", "lblSteadyAimExplain", nullptr},
    {"ckLastStand", "Perk 3", "perk_allow_specialty_pistoldeath", "lblLastStandExplain", nullptr},
    {"ckMartyrdom", "Perk 3", "perk_allow_specialty_grenadepulldeath", "lblMartyrdomExplain", nullptr},
    {"ckDeepImpact", "Perk 3", "perk_allow_specialty_bulletpenetration", "lblDeepImpactExplain", nullptr},
    {"ckIronLungs", "Perk 3", "perk_allow_specialty_holdbreath", "lblIronLungsExplain", nullptr},
    {"ckDeadSilence", "Perk 3", "perk_allow_specialty_quieter", "lblDeadSilenceExplain", nullptr},
    {"ckAssaultNone", "Assault rifles", "attach_allow_assault_none", "lblAssaultNoneExplain", nullptr},
    {"ckAssaultGL", "Assault rifles", "attach_allow_assault_gl", "lblAssaultGLExplain", nullptr},
    {"ckAssaultSilencer", "Assault rifles", "attach_allow_assault_silencer", "lblAssaultSilencerExplain",
     nullptr},
    {"ckAssaultReflex", "Assault rifles", "attach_allow_assault_reflex", "lblAssaultReflexExplain", nullptr},
    {"ckAssaultACOG", "Assault rifles", "attach_allow_assault_acog", "lblAssaultACOGExplain", nullptr},
    {"ckSMGNone", "SMG", "attach_allow_smg_none", "lblSMGNoneExplain", nullptr},
    {"ckSMGSilencer", "SMG", "attach_allow_smg_silencer", "lblSMGSilencerExplain", nullptr},
    {"ckSMGReflex", "SMG", "attach_allow_smg_reflex", "lblSMGReflexExplain", nullptr},
    {"ckSMGACOG", "SMG", "attach_allow_smg_acog", "lblSMGACOGExplain", nullptr},
    {"ckLMGNone", "LMG", "attach_allow_lmg_none", "lblLMGNoneExplain", nullptr},
    {"ckLMGReflex", "LMG", "attach_allow_lmg_reflex", "lblLMGReflexExplain", nullptr},
    {"ckLMGACOG", "LMG", "attach_allow_lmg_acog", "lblLMGACOGExplain", nullptr},
    {"ckLMGGrip", "LMG", "attach_allow_lmg_grip", "lblLMGGripExplain", nullptr},
    {"ckSGNone", "Shotguns", "attach_allow_shotgun_none", "lblSGNoneExplain", nullptr},
    {"ckSGReflex", "Shotguns", "attach_allow_shotgun_reflex", "lblSGReflexExplain", nullptr},
    {"ckSGGrip", "Shotguns", "attach_allow_shotgun_grip", "lblSGGripExplain", nullptr},
    {"ckSRNone", "Sniper rifles", "attach_allow_sniper_none", "lblSRNoneExplain", nullptr},
    {"ckSRACOG", "Sniper rifles", "attach_allow_sniper_acog", "lblSRACOGExplain", nullptr},
    {"ckPistolsNone", "Pistols", "attach_allow_pistol_none", "lblPistolsNoneExplain", nullptr},
    {"ckPistolsSilencer", "Pistols", "attach_allow_pistol_silencer", "lblPistolsSilencerExplain", nullptr},
};

constexpr int kRows = int(std::size(kGolden));

inline bool isAttachment(const PagedSetting& g) {
    return QByteArray(g.key).startsWith("attach_");
}

inline QString shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    return "?";
}

// The value the fake server lists for row i: a check box alternates between
// "1" and "0", a value box gets a number of its own; perk_bulletDamage is 40.
inline QByteArray listedValue(int i) {
    if (!kGolden[i].startText) return i % 2 ? "1" : "0";
    return QByteArray(kGolden[i].key) == "perk_bulletDamage" ? "40" : QByteArray::number(60 + i) + ".5";
}

// A listing as the game prints it: flags, the name, the value in double
// quotes, one variable a line, and the count at the end.
inline QByteArray listing(bool attachments) {
    QByteArray text;
    for (int i = 1; i < kRows; ++i)
        if (isAttachment(kGolden[i]) == attachments)
            text += QByteArray(i % 3 ? "S R     " : "        ") + kGolden[i].key + " \"" + listedValue(i) +
                    "\"\n";
    return text + "\n" + QByteArray::number(kRows) + " total dvars\n";
}

const QByteArray kPerksOn = "\"scr_game_perks\" is: \"1\" default: \"1\"\n";

inline void scriptServer(FakeGameServer& server) {
    server.on("scr_game_perks", kPerksOn);
    // The perks come in two datagrams, the second a little later, well inside
    // the reply's quiet gap. This row also runs on the real clock, where the
    // server's late piece and the program's quiet gap are timers of one
    // process: a piece due just before the gap ends may, after a stall of the
    // whole process, be sent in the same pass of due timers as the gap ends,
    // which no real server's datagram can (it is in the socket before the
    // pass begins).
    const QByteArray perks = listing(false);
    server.on("dvarlist perk", QList<FakeGameServer::Reply>{{perks.left(300), 10}, {perks.mid(300), 60}});
    server.on("dvarlist attach", listing(true));
}

// ---- The rows of the shared suite -----------------------------------------------------------

// Every switch ticked and cleared, every value box with a number, and
// perk_armorVest emptied; the values as typed, unquoted, never announced.
inline DialogRows::SendTable Send() {
    using DialogRows::Switched;
    using DialogRows::Typed;
    DialogRows::SendTable t;
    for (const PagedSetting& g : kGolden) {
        if (g.startText) {
            const QString text = QByteArray(g.key) == "perk_armorVest" ? "" : "12.5";
            t.rows << Typed(g.control, g.key, text, QLatin1String(g.key) + QLatin1Char(' ') + text);
            continue;
        }
        t.rows << Switched(g.control, g.key, 1, QLatin1String(g.key) + " 1", nullptr)
               << Switched(g.control, g.key, 0, QLatin1String(g.key) + " 0", nullptr);
    }
    t.rows << Typed("txtStoppingPower", "perk_bulletDamage", "40", "perk_bulletDamage 40");
    t.keys = kRows;
    // Keys match only in their own spelling.
    t.notKeys << "perk_bulletdamage"
              << "Perk_allow_c4_mp"
              << "PERK_ARMORVEST"
              << "scr_game_perks ";
    return t;
}

inline QList<DialogRows::Fill> Fills() {
    DialogRows::Fill f{.name = "a query and two listings",
                       .script = scriptServer,
                       .commands = {"scr_game_perks", "dvarlist perk", "dvarlist attach"},
                       .shown = {"ckPerks=1"},
                       .steps = 5,
                       .otherFirst = true,
                       // The dialog's own buffer was emptied once, by the start, and
                       // keeps all three replies.
                       .bufferStarts = "\"scr_game_perks\" is: \"1\"",
                       .bufferHas = {"perk_allow_specialty_quieter", "attach_allow_pistol_silencer"}};
    for (int i = 1; i < kRows; ++i)
        f.shown << QLatin1String(kGolden[i].control) + QLatin1Char('=') + QLatin1String(listedValue(i));
    f.shown << "txtStoppingPower=40";
    return {f};
}

inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::Answer;
    const QString unread = "Not read from the server: scr_game_perks";
    // The perks query answered so (empty: silent), that late.
    auto perks = [](const QByteArray& reply, int late = 0) {
        return Answer{.command = "scr_game_perks",
                      .replies = reply.isEmpty() ? QList<FakeGameServer::Reply>{}
                                                 : QList<FakeGameServer::Reply>{{reply, late}}};
    };
    QList<DialogRows::RetrievalCase> cases{
        {.name = "1 ticks",
         .before = {"ckPerks=0"},
         .answers = {perks(kPerksOn)},
         .script = true,
         .expect = {"ckPerks=1", "txtStoppingPower=40"},
         .state = QString()},
        {.name = "0 clears",
         .before = {"ckPerks=1"},
         .answers = {perks("\"scr_game_perks\" is: \"0\" default: \"1\"\n")},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = QString()},
        {.name = "2 clears",
         .before = {"ckPerks=1"},
         .answers = {perks("\"scr_game_perks\" is: \"2\" default: \"1\"\n")},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = QString()},
        {.name = "silent",
         .before = {"ckPerks=0"},
         .answers = {perks({})},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = unread},
        {.name = "another variable",
         .before = {"ckPerks=0"},
         .answers = {perks("\"sv_hostname\" is: \"1\" default: \"1\"\n")},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = unread},
        {.name = "no number",
         .before = {"ckPerks=0"},
         .answers = {perks("\"scr_game_perks\" is: \"yes\" default: \"1\"\n")},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = unread},
        {.name = "fewer fields",
         .before = {"ckPerks=0"},
         .answers = {perks("1\n")},
         .script = true,
         .expect = {"ckPerks=0", "txtStoppingPower=40"},
         .state = unread},
        // Two seconds of ticks after its query, past its deadline: asked once
        // more, and the step reads the answer when it comes.
        {.name = "late",
         .before = {"ckPerks=0"},
         .answers = {perks(kPerksOn, 2000)},
         .script = true,
         .expect = {"ckPerks=1", "txtStoppingPower=40"},
         .state = QString(),
         .commands =
             QList<QByteArray>{"scr_game_perks", "scr_game_perks", "dvarlist perk", "dvarlist attach"}},
    };
    // The servers ignore a name's case and list it as it was first set.
    // Only the value boxes listed: the switches of the step go unread, the
    // values listed do not.
    const struct {
        const char* name;
        QByteArray listing;
        const char* stoppingPower;
    } lowered[] = {
        {"name in lower case",
         "perk_bulletdamage \"55\"\nperk_armorVest \"80\"\nperk_explosiveDamage \"30\"\n", "55"},
        {"every name in lower case",
         "S       perk_bulletdamage \"40\"\n        perk_armorvest \"80\"\n        perk_explosivedamage "
         "\"30\"\n",
         "40"},
    };
    for (const auto& l : lowered)
        cases << DialogRows::RetrievalCase{
            .name = l.name,
            .before = {"ckPerks=0", "txtStoppingPower=7"},
            .answers = {perks(kPerksOn), {.command = "dvarlist perk", .replies = {{l.listing}}}},
            .script = true,
            .expect = {"ckPerks=1", QStringLiteral("txtStoppingPower=") + l.stoppingPower, "txtJuggernaut=80",
                       "txtSonicBoom=30"},
            .notNamed = {"perk_bulletDamage"},
            .stateStarts = "Not read from the server: "};
    return cases;
}

inline QList<DialogRows::Apply> Applies() {
    // The value each box holds when its turn comes: Stopping Power was
    // typed in again after RPG was ticked.
    return {{.name = "each key once, the state at its turn, paced",
             .changes = {"txtStoppingPower+5", "ckRPG", "txtStoppingPower+0"},
             .queued = {"perk_bulletDamage", "perk_allow_rpg_mp"},
             .expected = {"perk_bulletDamage 4050", "perk_allow_rpg_mp 1"},
             .minGap = 540,
             .maxGap = 1600,
             .firstWithin = 600,
             .back = {{1080, 0}}}};
}

} // namespace GoldenCoD4Perks
