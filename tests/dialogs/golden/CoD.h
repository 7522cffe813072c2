/*
 * Holds the expected data for one settings dialog and turns it into the tables a shared test suite
 * takes. The switch table is the common source: one walk over it makes the fake server's listing,
 * another the commands and announcements expected on sending, a third the box states expected
 * after a retrieval. The listing and the expected states agree only because both walks alternate
 * the values by position in the same way, so the two must be changed together. The single
 * retrieval cases stand apart from the table and write out their own short server replies. No
 * state is kept between calls.
 */
#pragma once
// The Call of Duty settings dialog written out by hand: its send table,
// what the server lists and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"
#include "../WeaponDialogs.h"

#include <QByteArray>
#include <QList>
#include <QMap>

namespace GoldenCoD {

using GoldenSettings::ListedSwitch;
using GoldenSettings::SaidOption;

// ---- What the server must receive, written out by hand ------------------------------

// A switch: its box, key, listed name, and command and announcement for
// ticked and cleared (nullptr: sent unannounced).
const ListedSwitch kSwitches[] = {
    {"ckKillcam", "setkillcam", "scr_killcam", "setkillcam 1", "Killcam set to ON", "setkillcam 0",
     "Killcam set to OFF"},
    {"ckFreelook", "scr_freelook", "scr_freelook", "scr_freelook 1", "Free Look set to ON", "scr_freelook 0",
     "Free Look set to OFF"},
    {"ckEnemySpectate", "scr_spectateenemy", "scr_spectateenemy", "scr_spectateenemy 1",
     "Enemy Spectate set to ON", "scr_spectateenemy 0", "Enemy Spectate set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "scr_teambalance", "scr_teambalance 1", "Auto-TeamBalance set to ON",
     "scr_teambalance 0", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "setdrawfriend", "scr_drawfriend", "setdrawfriend 1",
     "Draw Friend (Team Icons) set to ON", "setdrawfriend 0", "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_forcerespawn", "scr_forcerespawn", "scr_forcerespawn 1",
     "Force Respawn set to ON", "scr_forcerespawn 0", "Force Respawn set to OFF"},
    {"ckCarbine", "scr_allow_m1carbine", "scr_allow_m1carbine", "scr_allow_m1carbine 1", nullptr,
     "scr_allow_m1carbine 0", nullptr},
    {"ckGarant", "scr_allow_m1garand", "scr_allow_m1garand", "scr_allow_m1garand 1", nullptr,
     "scr_allow_m1garand 0", nullptr},
    {"ckSpringfield", "scr_allow_springfield", "scr_allow_springfield", "scr_allow_springfield 1", nullptr,
     "scr_allow_springfield 0", nullptr},
    {"ckThompson", "scr_allow_thompson", "scr_allow_thompson", "scr_allow_thompson 1", nullptr,
     "scr_allow_thompson 0", nullptr},
    {"ckBar", "scr_allow_bar", "scr_allow_bar", "scr_allow_bar 1", nullptr, "scr_allow_bar 0", nullptr},
    {"ckKar98K", "scr_allow_kar98k", "scr_allow_kar98k", "scr_allow_kar98k 1", nullptr, "scr_allow_kar98k 0",
     nullptr},
    {"ckSKar98K", "scr_allow_kar98ksniper", "scr_allow_kar98ksniper", "scr_allow_kar98ksniper 1", nullptr,
     "scr_allow_kar98ksniper 0", nullptr},
    {"ckMP40", "scr_allow_mp40", "scr_allow_mp40", "scr_allow_mp40 1", nullptr, "scr_allow_mp40 0", nullptr},
    {"ckMP44", "scr_allow_mp44", "scr_allow_mp44", "scr_allow_mp44 1", nullptr, "scr_allow_mp44 0", nullptr},
    {"ckEnfield", "scr_allow_enfield", "scr_allow_enfield", "scr_allow_enfield 1", nullptr,
     "scr_allow_enfield 0", nullptr},
    {"ckSten", "scr_allow_sten", "scr_allow_sten", "scr_allow_sten 1", nullptr, "scr_allow_sten 0", nullptr},
    {"ckBren", "scr_allow_bren", "scr_allow_bren", "scr_allow_bren 1", nullptr, "scr_allow_bren 0", nullptr},
    {"ckNagant", "scr_allow_nagant", "scr_allow_nagant", "scr_allow_nagant 1", nullptr, "scr_allow_nagant 0",
     nullptr},
    {"ckSNagant", "scr_allow_nagantsniper", "scr_allow_nagantsniper", "scr_allow_nagantsniper 1", nullptr,
     "scr_allow_nagantsniper 0", nullptr},
    {"ckPpsh", "scr_allow_ppsh", "scr_allow_ppsh", "scr_allow_ppsh 1", nullptr, "scr_allow_ppsh 0", nullptr},
    {"ckFG42", "scr_allow_fg42", "scr_allow_fg42", "scr_allow_fg42 1", nullptr, "scr_allow_fg42 0", nullptr},
    {"ckPantzerfaust", "scr_allow_panzerfaust", "scr_allow_panzerfaust", "scr_allow_panzerfaust 1", nullptr,
     "scr_allow_panzerfaust 0", nullptr},
};

// An entry's position is also the option's number: Send passes the index as the value, so entry 2
// has to be the one that sends "setfriendlyfire 2". Reordering the entries would pair a value with
// another option's command.
const SaidOption kFriendlyFire[] = {
    {"Off", "setfriendlyfire 0", "Friendlyfire set to OFF"},
    {"On", "setfriendlyfire 1", "Friendlyfire set to ON"},
    {"Reflect", "setfriendlyfire 2", "Friendlyfire set to REFLECT"},
    {"Share", "setfriendlyfire 3", "Friendlyfire set to SHARED"},
};

// The weapon page each box stands on.
const QMap<QString, QStringList> kWeaponPages = {
    {"American", {"ckCarbine", "ckGarant", "ckSpringfield", "ckThompson", "ckBar"}},
    {"German", {"ckKar98K", "ckSKar98K", "ckMP40", "ckMP44"}},
    {"British", {"ckEnfield", "ckEnfieldSniper", "ckSten", "ckBren"}},
    {"Russian", {"ckNagant", "ckSNagant", "ckPpsh"}},
    {"All Sides", {"ckFG42", "ckPantzerfaust"}},
};

// ---- The server's listing ---------------------------------------------------------------

// A value for every listed name, unlike the dialog's start: friendly fire
// "Reflect", the switches alternating from "1".
inline QList<QPair<QByteArray, QByteArray>> fullValues() {
    // Friendly fire stands ahead of the switches and outside their count, so the alternation below
    // begins with the first switch and not with this entry.
    QList<QPair<QByteArray, QByteArray>> values{{"scr_friendlyfire", "2"}};
    int i = 0;
    // The value hangs on the switch's position: ckKillcam at 0 gets "1", ckFreelook at 1 gets "0",
    // ckSpringfield at 8 gets "1". Inserting a switch flips the value of each one after it.
    for (const ListedSwitch& g : kSwitches)
        values.append(qMakePair(QByteArray(g.listed), QByteArray(i++ % 2 ? "0" : "1")));
    return values;
}

// The listing in two datagrams, the second one a little later.
inline void AnswerTheDump(FakeGameServer& server) {
    // The listed names alone come to more than 200 bytes, so both datagrams carry text.
    const QByteArray text = listing(fullValues(), "cvars");
    // The cut is made by bytes, not by lines, so it may fall inside a name or a value. The two
    // parts neither overlap nor leave a gap, and the reader gets the full listing only by joining
    // them in order.
    server.on("cvardump scr", QList<FakeGameServer::Reply>{{text.left(200), 10}, {text.mid(200), 60}});
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    using DialogRows::Switched;
    DialogRows::SendTable t;
    // The bound is written out and must follow the size of kFriendlyFire: an option added there
    // gets no row until it is raised.
    for (int i = 0; i < 4; ++i)
        t.rows << Switched("optFriendlyFire", "setfriendlyfire", i, kFriendlyFire[i].command,
                           kFriendlyFire[i].say);
    // Two rows a switch, ticked then cleared, which makes 46 for the 23 switches and 50 with
    // friendly fire. A null announcement is handed on as it is, which marks the weapon switches as
    // sent unannounced.
    for (const ListedSwitch& g : kSwitches)
        t.rows << Switched(g.control, g.key, 1, g.on, g.onSay)
               << Switched(g.control, g.key, 0, g.off, g.offSay);
    // The controls named in this header come to 25: the 23 boxes of kSwitches, ckEnfieldSniper,
    // which has a place on the British page but no entry there, and optFriendlyFire.
    t.settings = 25;
    // One key for each of the 23 switches, all different, and "setfriendlyfire".
    t.keys = 24;
    // Nothing for no option, a box in its third state, or a key in other case.
    t.silent << qMakePair(QStringLiteral("setfriendlyfire"), -1)
             << qMakePair(QStringLiteral("setkillcam"), 2);
    // The second name is the one the server lists killcam under, while the key that sends it is
    // "setkillcam". Killcam and draw friend are the switches where these two names differ, so a
    // lookup by listed name must find nothing here.
    t.notKeys << "SetKillcam"
              << "scr_killcam";
    return t;
}

inline QList<DialogRows::Fill> Fills() {
    // The one command expected is the same text AnswerTheDump replies to; if either changes alone,
    // the fake server's script no longer matches.
    DialogRows::Fill f{.name = "Retrieve on a cod window",
                       .script = AnswerTheDump,
                       .commands = {"cvardump scr"},
                       .shown = {},
                       .steps = 1,
                       .took = std::pair{450, 2500},
                       .bufferHas = {"scr_friendlyfire"}};
    // Counts from 0 at the first switch, as fullValues does, so each box is expected with the
    // value listed for it.
    int i = 0;
    for (const ListedSwitch& g : kSwitches)
        f.shown << QLatin1String(g.control) + (i++ % 2 ? QStringLiteral("=0") : QStringLiteral("=1"));
    // The scope twin shows what the Springfield shows.
    f.shown << "ckEnfieldSniper=1"
            << "ckSpringfield=1"
            << "optFriendlyFire=2";
    return {f};
}

// Where a value should be taken, the control starts on a different one, so a retrieval that does
// nothing fails. For the two refused values, "7" and "yes", it starts on what it must keep, and
// the variable is expected by name among those not read.
inline QList<DialogRows::RetrievalCase> Cases() {
    // The plain rifle's name is the beginning of the sniper's. Kept as two lines, they can be
    // joined in either order: with the sniper first, a search for the bare name would stop at its
    // "0" and leave ckKar98K cleared instead of ticked.
    const QByteArray kar = "scr_allow_kar98k \"1\"\n", karS = "scr_allow_kar98ksniper \"0\"\n";
    // Makes the given text the whole reply to the one listing command, so a case's dump holds just
    // the one to three variables it writes out.
    auto dump = [](const QByteArray& reply) {
        return QList<DialogRows::Answer>{{.command = "cvardump scr", .replies = {{reply}}}};
    };
    // Expected at the start of the state text in every case, also where each listed value is
    // taken, because these dumps leave most of the dialog's variables out.
    const QString notRead = "Not read from the server: ";
    // Several replies are built so that a careless reading gives the wrong box. Around
    // "scr_allow_enfield" the longer names both carry "0", so matching part of a name leaves
    // ckEnfield at 0. In the latched case the box starts ticked, so taking the last quoted value,
    // "1", would leave it ticked where 0 is expected. The second springfield reply adds a leading
    // "S" and a carriage return, which must not get into the name or the value.
    return {
        {.name = "friendly fire 2 is Reflect",
         .before = {"optFriendlyFire=0"},
         .answers = dump("scr_friendlyfire \"2\"\n"),
         .expect = {"optFriendlyFire=2"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "friendly fire 7 leaves it",
         .before = {"optFriendlyFire=1"},
         .answers = dump("scr_friendlyfire \"7\"\n"),
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_friendlyfire"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "kar98k before its sniper",
         .before = {"ckKar98K=0", "ckSKar98K=1"},
         .answers = dump(kar + karS),
         .expect = {"ckKar98K=1", "ckSKar98K=0"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "kar98k after its sniper",
         .before = {"ckKar98K=0", "ckSKar98K=1"},
         .answers = dump(karS + kar),
         .expect = {"ckKar98K=1", "ckSKar98K=0"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "nagant pair",
         .before = {"ckNagant=1", "ckSNagant=0"},
         .answers = dump("scr_allow_nagantsniper \"1\"\nscr_allow_nagant \"0\"\n"),
         .expect = {"ckNagant=0", "ckSNagant=1"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "enfield inside longer names",
         .before = {"ckEnfield=0"},
         .answers =
             dump("scr_allow_enfieldsniper \"0\"\nscr_allow_enfield \"1\"\nscr_allow_enfield_x \"0\"\n"),
         .expect = {"ckEnfield=1"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "a name at the buffer's start",
         .before = {"optFriendlyFire=3", "ckKillcam=0"},
         .answers = dump("scr_friendlyfire \"1\"\nscr_killcam \"1\"\n"),
         .expect = {"optFriendlyFire=1", "ckKillcam=1"},
         .namesExactly = true,
         .stateStarts = notRead},
        // The servers ignore a name's case and list it as it was first set.
        {.name = "a name in capitals",
         .before = {"ckKillcam=0"},
         .answers = dump("SCR_KILLCAM \"1\"\n"),
         .expect = {"ckKillcam=1"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "a latched value is not the value",
         .before = {"ckKillcam=1"},
         .answers = dump("      scr_killcam \"0\" -- latched \"1\"\n"),
         .expect = {"ckKillcam=0"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "springfield 0 clears both twins",
         .before = {"ckSpringfield=1", "ckEnfieldSniper=1"},
         .answers = dump("scr_allow_springfield \"0\"\n"),
         .expect = {"ckSpringfield=0", "ckEnfieldSniper=0"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "springfield 1 ticks both twins",
         .before = {"ckSpringfield=0", "ckEnfieldSniper=0"},
         .answers = dump("S  scr_allow_springfield \"1\"\r\n"),
         .expect = {"ckSpringfield=1", "ckEnfieldSniper=1"},
         .namesExactly = true,
         .stateStarts = notRead},
        {.name = "a value that is no state",
         .before = {"ckFreelook=1"},
         .answers = dump("scr_freelook \"yes\"\n"),
         .expect = {"ckFreelook=1"},
         .named = {"scr_freelook"},
         .namesExactly = true,
         .stateStarts = notRead},
    };
}

} // namespace GoldenCoD
