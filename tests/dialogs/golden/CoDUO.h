/*
 * Supplies both directions of the dialog's traffic for the tests: the commands each control must
 * send and the texts the controls must show after a retrieval. kAnnounced and kSilent drive Send()
 * and also fullValues(), which makes up the listing that scriptServer() gives the fake server.
 * Fills() joins those same values with kReadPairs to get the expected controls, so the server's
 * side and the expectation stay in step. A switch added to the first two tables therefore needs
 * its row in kReadPairs too, or Fills() expects nothing of it, and the counts in Send() must
 * follow. Cases() stands apart, with short replies of its own.
 */
#pragma once
// The Call of Duty: United Offensive settings dialog written out by hand:
// its send table, what the retrieval reads, what the server lists and
// answers, and the cases a retrieval meets.
#include "../DialogRows.h"
#include "../GoldenSettings.h"
#include "../WeaponDialogs.h"

#include <QByteArray>
#include <QList>

namespace GoldenCoDUO {

using GoldenSettings::AnnouncedSwitch;
using GoldenSettings::ReadRow;
using GoldenSettings::SilentSwitch;

// ---- What the server must receive, written out by hand ------------------------------

// An announced switch of the General page: box, key, listed name (nullptr:
// read by a query), ticked and cleared announcements.
const AnnouncedSwitch kAnnounced[] = {
    {"ckKillcam", "setkillcam", "scr_killcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckFreelook", "scr_freelook", "scr_freelook", "Free Look set to ON", "Free Look set to OFF"},
    {"ckEnemySpectate", "scr_spectateenemy", "scr_spectateenemy", "Enemy Spectate set to ON",
     "Enemy Spectate set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "scr_teambalance", "Auto-TeamBalance set to ON",
     "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "setdrawfriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_forcerespawn", "scr_forcerespawn", "Force Respawn set to ON",
     "Force Respawn set to OFF"},
    {"ckDropHealth", "scr_drophealth", "scr_drophealth", "Drop health ENABLED", "Drop health DISABLED"},
    {"ckShellshock", "scr_shellshock", "scr_shellshock", "Shellshock ENABLED", "Shellshock DISABLED"},
    {"ckShowObituaries", "sv_obituary", nullptr, "Show Obituaries set to ON", "Show Obituaries set to OFF"},
    {"ckBattleRank", "scr_battlerank", "scr_battlerank", "Battle rank ENABLED", "Battle rank DISABLED"},
};

// A weapon or vehicle switch: box, page, key (the command's lead), listed name.
const SilentSwitch kSilent[] = {
    {"ckCarbine", "American", "scr_allow_m1carbine", "scr_allow_m1carbine"},
    {"ckGarant", "American", "scr_allow_m1garand", "scr_allow_m1garand"},
    {"ckSpringfield", "American", "scr_allow_springfield", "scr_allow_springfield"},
    {"ckThompson", "American", "scr_allow_thompson", "scr_allow_thompson"},
    {"ckBar", "American", "scr_allow_bar", "scr_allow_bar"},
    {"ckKar98K", "German", "scr_allow_kar98k", "scr_allow_kar98k"},
    {"ckSKar98K", "German", "scr_allow_kar98ksniper", "scr_allow_kar98ksniper"},
    {"ckMP40", "German", "scr_allow_mp40", "scr_allow_mp40"},
    {"ckMP44", "German", "scr_allow_mp44", "scr_allow_mp44"},
    {"ckGewehr43", "German", "scr_allow_gewehr43", "scr_allow_gewehr43"},
    {"ckMG34", "German", "scr_allow_mg34", "scr_allow_mg34"},
    {"ckEnfield", "British", "scr_allow_enfield", "scr_allow_enfield"},
    {"ckSten", "British", "scr_allow_sten", "scr_allow_sten"},
    {"ckBren", "British", "scr_allow_bren", "scr_allow_bren"},
    {"ckNagant", "Russian", "scr_allow_nagant", "scr_allow_nagant"},
    {"ckSNagant", "Russian", "scr_allow_nagantsniper", "scr_allow_nagantsniper"},
    {"ckPpsh", "Russian", "scr_allow_ppsh", "scr_allow_ppsh"},
    {"ckSVT40", "Russian", "scr_allow_svt40", "scr_allow_svt40"},
    {"ckDP28", "Russian", "scr_allow_dp28", "scr_allow_dp28"},
    {"ckFG42", "All Sides", "scr_allow_fg42", "scr_allow_fg42"},
    {"ckPantzerfaust", "All Sides", "scr_allow_panzerfaust", "scr_allow_panzerfaust"},
    {"ck30Cal", "All Sides", "scr_allow_MG30cal", "scr_allow_mg30cal"},
    {"ckPanzerschreck", "All Sides", "scr_allow_panzerschreck", "scr_allow_panzerschreck"},
    {"ckBazooka", "All Sides", "scr_allow_bazooka", "scr_allow_bazooka"},
    {"ckFlamethrower", "All Sides", "scr_allow_flamethrower", "scr_allow_flamethrower"},
    {"ckPistols", "All Sides", "scr_allow_pistols", "scr_allow_pistols"},
    {"ckGrenades", "All Sides", "scr_allow_grenades", "scr_allow_grenades"},
    {"ckSmokeGrenades", "All Sides", "scr_allow_smoke", "scr_allow_smoke"},
    {"ckSatchel", "All Sides", "scr_allow_satchel", "scr_allow_satchel"},
    {"ckArtillery", "All Sides", "scr_allow_artillery", "scr_allow_artillery"},
    {"ckUSJeep", "Vehicles", "scr_allow_willyjeep", "scr_allow_willyjeep"},
    {"ckRusJeep", "Vehicles", "scr_allow_gaz67b", "scr_allow_gaz67b"},
    {"ckGerCar", "Vehicles", "scr_allow_horch", "scr_allow_horch"},
    {"ckUSTank", "Vehicles", "scr_allow_sherman", "scr_allow_sherman"},
    {"ckRusTank", "Vehicles", "scr_allow_t34", "scr_allow_t34"},
    {"ckRusHTank", "Vehicles", "scr_allow_su152", "scr_allow_su152"},
    {"ckGerTank", "Vehicles", "scr_allow_panzeriv", "scr_allow_panzeriv"},
    {"ckGerHTank", "Vehicles", "scr_allow_elefant", "scr_allow_elefant"},
    {"ckFlak88", "Vehicles", "scr_allow_flak88", "scr_allow_flak88"},
};

// What the retrieval reads, in its order, written out: the name, the
// control it fills and the step that parses it.
const ReadRow kReadPairs[] = {
    {"scr_friendlyfire", "optFriendlyFire", 1},
    {"scr_killcam", "ckKillcam", 1},
    {"scr_freelook", "ckFreelook", 1},
    {"scr_spectateenemy", "ckEnemySpectate", 1},
    {"scr_teambalance", "ckTeamBalance", 1},
    {"scr_battlerank", "ckBattleRank", 1},
    {"scr_drawfriend", "ckDrawFriend", 1},
    {"scr_forcerespawn", "ckForceRespawn", 1},
    {"scr_drophealth", "ckDropHealth", 1},
    {"scr_shellshock", "ckShellshock", 1},
    {"scr_allow_m1carbine", "ckCarbine", 1},
    {"scr_allow_m1garand", "ckGarant", 1},
    {"scr_allow_springfield", "ckSpringfield", 1},
    {"scr_allow_thompson", "ckThompson", 1},
    {"scr_allow_bar", "ckBar", 1},
    {"scr_allow_kar98k", "ckKar98K", 1},
    {"scr_allow_gewehr43", "ckGewehr43", 1},
    {"scr_allow_kar98ksniper", "ckSKar98K", 1},
    {"scr_allow_mp40", "ckMP40", 1},
    {"scr_allow_mp44", "ckMP44", 1},
    {"scr_allow_mg34", "ckMG34", 1},
    {"scr_allow_enfield", "ckEnfield", 1},
    {"scr_allow_sten", "ckSten", 1},
    {"scr_allow_bren", "ckBren", 1},
    {"scr_allow_nagant", "ckNagant", 1},
    {"scr_allow_svt40", "ckSVT40", 1},
    {"scr_allow_nagantsniper", "ckSNagant", 1},
    {"scr_allow_ppsh", "ckPpsh", 1},
    {"scr_allow_dp28", "ckDP28", 1},
    {"scr_allow_fg42", "ckFG42", 1},
    {"scr_allow_mg30cal", "ck30Cal", 1},
    {"scr_allow_panzerfaust", "ckPantzerfaust", 1},
    {"scr_allow_panzerschreck", "ckPanzerschreck", 1},
    {"scr_allow_bazooka", "ckBazooka", 1},
    {"scr_allow_flamethrower", "ckFlamethrower", 1},
    {"scr_allow_pistols", "ckPistols", 1},
    {"scr_allow_grenades", "ckGrenades", 1},
    {"scr_allow_smoke", "ckSmokeGrenades", 1},
    {"scr_allow_satchel", "ckSatchel", 1},
    {"scr_allow_artillery", "ckArtillery", 1},
    {"scr_allow_willyjeep", "ckUSJeep", 1},
    {"scr_allow_gaz67b", "ckRusJeep", 1},
    {"scr_allow_horch", "ckGerCar", 1},
    {"scr_allow_sherman", "ckUSTank", 1},
    {"scr_allow_t34", "ckRusTank", 1},
    {"scr_allow_su152", "ckRusHTank", 1},
    {"scr_allow_panzeriv", "ckGerTank", 1},
    {"scr_allow_elefant", "ckGerHTank", 1},
    {"scr_allow_flak88", "ckFlak88", 1},
    {"sv_obituary", "ckShowObituaries", 3},
    {"g_inactivityspectator", "txtIdleSpectatorsKick", 5},
};

// The index is the value sent: Send() pairs entry i with "setfriendlyfire i", so 3 goes with
// SHARED. The order must not change, and its loop needs all four entries.
const char* const kFriendlyFireSay[] = {"Friendlyfire set to OFF", "Friendlyfire set to ON",
                                        "Friendlyfire set to REFLECT", "Friendlyfire set to SHARED"};

// The Enfield sniper variable is named here although it has no row in kSilent or kReadPairs; the
// box ckEnfieldSniper is expected to follow scr_allow_springfield instead.
const QStringList kSnipersOffUO = {"scr_allow_springfield", "scr_allow_kar98ksniper",
                                   "scr_allow_enfieldsniper", "scr_allow_nagantsniper"};

// The listing the fake prints for a full retrieval: friendly fire "Share",
// the switches alternating from "0", and the two queried variables.
inline QList<QPair<QByteArray, QByteArray>> fullValues() {
    // Friendly fire is put in by hand because it is a choice of four, not a switch. The 3 is the
    // highest option, a value that no switch in this listing has.
    QList<QPair<QByteArray, QByteArray>> values{{"scr_friendlyfire", "3"}};
    // One counter runs through both loops, so the alternation carries on from the announced
    // switches into the weapons: the nine listed announced ones take 0 to 8, and the carbine
    // starts at 9 with "1".
    int i = 0;
    // Show Obituaries has no listed name and is left out, as a query reads it. The counter moves
    // only inside the guarded append, so the skipped row leaves no gap: scr_shellshock gets 7 and
    // thus "1", scr_battlerank gets 8 and thus "0".
    for (const AnnouncedSwitch& g : kAnnounced)
        if (g.listed) values.append(qMakePair(QByteArray(g.listed), QByteArray(i++ % 2 ? "1" : "0")));
    // Takes the listed name, not the key, because the two can differ in case: the dialog sends
    // scr_allow_MG30cal while the server lists scr_allow_mg30cal. There is no null check here, so
    // each row of kSilent must have a listed name.
    for (const SilentSwitch& g : kSilent)
        values.append(qMakePair(QByteArray(g.listed), QByteArray(i++ % 2 ? "1" : "0")));
    // 49 pairs: friendly fire, 9 announced switches and 39 weapons and vehicles. They match the 49
    // rows of kReadPairs with step 1.
    return values;
}

// The value is the second quoted text and carries a trailing ^7 that must not reach the control.
// The default differs from the value on purpose of the check: a reader that took the third quoted
// text would tick the box instead of clearing it.
const QByteArray kObituaryOff = "\"sv_obituary\" is:\"0^7\" default:\"1^7\"\n";
// Must show as plain 120 in the box, without the ^7; the default of 0 again tells a wrongly chosen
// quoted text from the right one.
const QByteArray kIdle120 = "\"g_inactivityspectator\" is:\"120^7\" default:\"0^7\"\n";

// Has the signature that Fills() needs to pass it on directly as the script of its retrieval.
inline void scriptServer(FakeGameServer& server) {
    const QByteArray text = listing(fullValues(), "cvars");
    // The cut is made by byte count, not at a line end, and the two parts together give the text
    // unchanged. The second part comes 140 ms after the first, so a retrieval that parsed on the
    // first datagram would miss the switches further down.
    server.on("cvarlist scr", QList<FakeGameServer::Reply>{{text.left(300), 10}, {text.mid(300), 150}});
    // This variable and the next do not begin with scr, the word the listing is asked for, so each
    // has a command and an answer of its own.
    server.on("sv_obituary", kObituaryOff);
    server.on("g_inactivityspectator", kIdle120);
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    using DialogRows::Switched;
    using DialogRows::Typed;
    DialogRows::SendTable t;
    // Each option is a row of its own under the same control and key, for instance 2 with
    // "setfriendlyfire 2" and the REFLECT announcement.
    for (int i = 0; i < 4; ++i)
        t.rows << Switched("optFriendlyFire", "setfriendlyfire", i, QString("setfriendlyfire %1").arg(i),
                           kFriendlyFireSay[i]);
    // Two rows per switch, ticked and cleared, each with its own announcement. The command is
    // built from the key, not the listed name: ckKillcam must send "setkillcam 1", though the
    // server lists scr_killcam.
    for (const AnnouncedSwitch& g : kAnnounced)
        t.rows << Switched(g.control, g.key, 1, QString(g.key) + " 1", g.onSay)
               << Switched(g.control, g.key, 0, QString(g.key) + " 0", g.offSay);
    // The nullptr stands where an announced switch has its chat text: weapons and vehicles change
    // without a word to the players.
    for (const SilentSwitch& g : kSilent)
        t.rows << Switched(g.control, g.key, 1, QString(g.key) + " 1", nullptr)
               << Switched(g.control, g.key, 0, QString(g.key) + " 0", nullptr);
    // An emptied box still sends its command, and the blank after the key stays although no value
    // follows it.
    t.rows << Typed("txtIdleSpectatorsKick", "g_inactivityspectator", "90", "g_inactivityspectator 90")
           << Typed("txtIdleSpectatorsKick", "g_inactivityspectator", "", "g_inactivityspectator ");
    // Cases as an admin reads them.
    t.rows << Switched("optFriendlyFire", "setfriendlyfire", 2, "setfriendlyfire 2",
                       "Friendlyfire set to REFLECT")
           << Switched("ckShellshock", "scr_shellshock", 0, "scr_shellshock 0", "Shellshock DISABLED")
           << Switched("ckBattleRank", "scr_battlerank", 1, "scr_battlerank 1", "Battle rank ENABLED")
           << Switched("ck30Cal", "scr_allow_MG30cal", 1, "scr_allow_MG30cal 1", nullptr)
           << Switched("ckFlak88", "scr_allow_flak88", 0, "scr_allow_flak88 0", nullptr);
    t.settings = 56; // the four headings among them
    // 1 for friendly fire, 10 announced, 39 silent and 1 for the idle spectators. The repeated
    // rows above add no key, but a new row in either table does.
    t.keys = 51;
    // Nothing for a grey box, no option, or a key in another case.
    t.silent << qMakePair(QStringLiteral("scr_allow_flak88"), 2)
             << qMakePair(QStringLiteral("setfriendlyfire"), -1);
    // The lower-case name is the one the server lists, yet it is no key for sending: there the
    // spelling is scr_allow_MG30cal. Reading is looser, as the capitals case in Cases() shows.
    t.notKeys << "scr_allow_mg30cal"
              << "SV_OBITUARY";
    return t;
}

// Describes one complete retrieval against scriptServer(). Its five steps end with the highest
// step in kReadPairs, where the idle spectators' answer is parsed.
inline QList<DialogRows::Fill> Fills() {
    // The two queried controls have to be given by hand here, since fullValues() holds only listed
    // names and the loop below cannot supply them.
    DialogRows::Fill f{.name = "a listing and two queries",
                       .script = scriptServer,
                       .commands = {"cvarlist scr", "sv_obituary", "g_inactivityspectator"},
                       .shown = {"optFriendlyFire=3", "ckShowObituaries=0", "txtIdleSpectatorsKick=120"},
                       .steps = 5,
                       .otherFirst = true,
                       // Queued before: stays queued.
                       .clicks = {"ckFlak88"},
                       .queued = {"scr_allow_flak88"}};
    // Joined by name because the two tables differ in order: kReadPairs has the Gewehr 43 before
    // the Kar98k sniper, kSilent has it after the MP44. The pair scr_allow_flak88 and "1", for
    // example, becomes "ckFlak88=1".
    for (const auto& [name, value] : fullValues())
        for (const ReadRow& r : kReadPairs)
            if (name == QByteArray(r.name))
                f.shown << QLatin1String(r.control) + QLatin1Char('=') + QString::fromLatin1(value);
    // The scope twin shows what the Springfield shows.
    for (const auto& [name, value] : fullValues())
        if (name == "scr_allow_springfield") f.shown << "ckEnfieldSniper=" + QString::fromLatin1(value);
    return {f};
}

// Each case sets controls to known texts, gives the three commands their replies and states what
// the controls show afterwards. Where a reply must be refused, the expected text is the one set
// before, and .named holds the variables that got no usable value.
inline QList<DialogRows::RetrievalCase> Cases() {
    using DialogRows::Answer;
    // The first name is the beginning of the second, and the values are opposite. With the sniper
    // line first, a search by prefix would read its "0" for ckKar98K. Both orders are tried, and
    // both boxes start on the wrong state, so each has to change.
    const QByteArray kar = "scr_allow_kar98k \"1\"\n", karS = "scr_allow_kar98ksniper \"0\"\n";
    // The listing's reply (late: after a first datagram, that many ms late)
    // and the two queries' (empty: silent).
    auto answers = [](const QByteArray& listing, const QByteArray& obituary, const QByteArray& idle,
                      int late = 0) {
        // Empty text gives an empty list, meaning no reply at all, rather than one datagram
        // without content. Only the queries pass through here; an empty listing still goes out as
        // one empty reply.
        auto reply = [](const QByteArray& text) {
            return text.isEmpty() ? QList<FakeGameServer::Reply>{} : QList<FakeGameServer::Reply>{{text}};
        };
        // A late of 0 sends the listing as one reply. With 1200, an MG34 line goes out at once and
        // the listing proper follows 1200 ms later. Both branches spell out the list type because
        // the conditional needs one common type.
        return QList<Answer>{
            {.command = "cvarlist scr",
             .replies = late ? QList<FakeGameServer::Reply>{{"S  scr_allow_mg34 \"1\"\n", 0}, {listing, late}}
                             : QList<FakeGameServer::Reply>{{listing}}},
            {.command = "sv_obituary", .replies = reply(obituary)},
            {.command = "g_inactivityspectator", .replies = reply(idle)}};
    };
    // The refusals each have their own trigger. Friendly fire 7 is outside 0 to 3. The name
    // g_inactivityspectator2 only begins like the one asked for. The replies with too few quotes
    // hold one quoted text, where the value should be the second. In the late listing the second
    // quoted text is the bazooka's "0", which would clear ckShowObituaries if the name were not
    // checked.
    return {
        {.name = "kar98k first",
         .before = {"ckKar98K=0", "ckSKar98K=1"},
         .answers = answers(kar + karS, kObituaryOff, kIdle120),
         .expect = {"ckKar98K=1", "ckSKar98K=0"}},
        {.name = "kar98k sniper first",
         .before = {"ckKar98K=0", "ckSKar98K=1"},
         .answers = answers(karS + kar, kObituaryOff, kIdle120),
         .expect = {"ckKar98K=1", "ckSKar98K=0"}},
        {.name = "friendly fire 2",
         .before = {"optFriendlyFire=1"},
         .answers = answers("scr_friendlyfire \"2\"\n", kObituaryOff, kIdle120),
         .expect = {"optFriendlyFire=2"}},
        {.name = "friendly fire 7",
         .before = {"optFriendlyFire=1"},
         .answers = answers("scr_friendlyfire \"7\"\n", kObituaryOff, kIdle120),
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_friendlyfire"}},
        // The servers ignore a name's case and list it as it was first set.
        {.name = "a name in capitals",
         .before = {"ckFlak88=0"},
         .answers = answers("SCR_ALLOW_FLAK88 \"1\"\n", kObituaryOff, kIdle120),
         .expect = {"ckFlak88=1"}},
        {.name = "silent queries",
         .before = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300"},
         .answers = answers("scr_allow_flak88 \"1\"\n", {}, {}),
         .expect = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300", "ckFlak88=1"},
         .named = {"sv_obituary", "g_inactivityspectator"}},
        {.name = "replies about another variable",
         .before = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300"},
         .answers = answers({}, "\"sv_hostname\" is:\"0^7\" default:\"1^7\"\n",
                            "\"g_inactivityspectator2\" is:\"5^7\"\n"),
         .expect = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300"},
         .named = {"sv_obituary", "g_inactivityspectator"}},
        {.name = "replies with too few quotes",
         .before = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300"},
         .answers = answers({}, "\"sv_obituary\" is 0\n", "g_inactivityspectator \"5\"\n"),
         .expect = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300"},
         .named = {"sv_obituary", "g_inactivityspectator"}},
        // A late listing datagram that lands after step 2 emptied the buffer
        // answers no query.
        {.name = "late listing after the queries' start",
         .before = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300", "ckFlak88=0"},
         .answers = answers("scr_allow_flak88 \"1\"\nscr_allow_bazooka \"0\"\nscr_allow_pistols \"0\"\n", {},
                            {}, 1200),
         .expect = {"ckShowObituaries=1", "txtIdleSpectatorsKick=300", "ckFlak88=0"},
         .named = {"sv_obituary", "g_inactivityspectator"}},
        {.name = "springfield 0 clears both twins",
         .before = {"ckSpringfield=1", "ckEnfieldSniper=1"},
         .answers = answers("scr_allow_springfield \"0\"\n", kObituaryOff, kIdle120),
         .expect = {"ckSpringfield=0", "ckEnfieldSniper=0"}},
    };
}

} // namespace GoldenCoDUO
