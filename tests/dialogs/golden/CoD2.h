/*
 * Supplies expected commands, listing texts and timings for one settings dialog, and hands them to
 * a shared suite through Send(), Fills(), Cases() and Applies(). The switch, box and choice tables
 * go into Send(). kListed serves two sides at once: listing() prints the fake server's replies
 * from it and Fills() derives the values the controls must show, so both change together.
 * AnswerEveryListing() ties those replies to the commands in kRetrievalCommands. A new setting
 * therefore needs a row in its send table, a row in kListed and a higher t.keys.
 */
#pragma once
// The Call of Duty 2 settings dialog written out by hand: its send table,
// what the server lists, the cases a retrieval meets and Apply's paced run.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>

namespace GoldenCoD2 {

using namespace GoldenSettings;

// ---- The send table, written out by hand ------------------------------------------------

const Switch kSwitches[] = {
    {"ckKillcam", "scr_killcam", "Killcam set to ON", "Killcam set to OFF"},
    {"ckFreeSpectate", "scr_spectatefree", "Free Spectate set to ON", "Free Spectate set to OFF"},
    {"ckEnemySpectate", "scr_spectateenemy", "Enemy Spectate set to ON", "Enemy Spectate set to OFF"},
    {"ckTeamBalance", "scr_teambalance", "Auto-TeamBalance set to ON", "Auto-TeamBalance set to OFF"},
    {"ckDrawFriend", "scr_drawfriend", "Draw Friend (Team Icons) set to ON",
     "Draw Friend (Team Icons) set to OFF"},
    {"ckForceRespawn", "scr_forcerespawn", "Force Respawn set to ON", "Force Respawn set to OFF"},
    {"ckCarbine", "scr_allow_m1carbine", nullptr, nullptr},
    {"ckGarant", "scr_allow_m1garand", nullptr, nullptr},
    {"ckSpringfield", "scr_allow_springfield", nullptr, nullptr},
    {"ckGrease", "scr_allow_greasegun", nullptr, nullptr},
    {"ckThompson", "scr_allow_thompson", nullptr, nullptr},
    {"ckBar", "scr_allow_bar", nullptr, nullptr},
    {"ckKar98K", "scr_allow_kar98k", nullptr, nullptr},
    {"ckG43", "scr_allow_g43", nullptr, nullptr},
    {"ckSKar98K", "scr_allow_kar98ksniper", nullptr, nullptr},
    {"ckMP40", "scr_allow_mp40", nullptr, nullptr},
    {"ckMP44", "scr_allow_mp44", nullptr, nullptr},
    {"ckEnfield", "scr_allow_enfield", nullptr, nullptr},
    {"ckEnfieldSniper", "scr_allow_enfieldsniper", nullptr, nullptr},
    {"ckSten", "scr_allow_sten", nullptr, nullptr},
    {"ckBren", "scr_allow_bren", nullptr, nullptr},
    {"ckNagant", "scr_allow_nagant", nullptr, nullptr},
    {"ckSVT40", "scr_allow_svt40", nullptr, nullptr},
    {"ckSNagant", "scr_allow_nagantsniper", nullptr, nullptr},
    {"ckPPS42", "scr_allow_pps42", nullptr, nullptr},
    {"ckPpsh", "scr_allow_ppsh", nullptr, nullptr},
    {"ckShotgun", "scr_allow_shotgun", nullptr, nullptr},
    {"ckFragNade", "scr_allow_fraggrenades", nullptr, nullptr},
    {"ckSmokeNade", "scr_allow_smokegrenades", nullptr, nullptr},
    {"ckVoiceChatEnable", "sv_voice", "Voice Chat ENABLED", "Voice Chat DISABLE"},
    {"ckVoiceDeadChat", "voice_deadChat", "Voice Deadchat ENABLED", "Voice Deadchat DISABLED"},
    {"ckVoiceGlobal", "voice_global", "Voice Global ENABLED", "Voice Global DISABLED"},
    {"ckVoiceLocalEcho", "voice_localEcho", "Voice Local Echo set to ON", "Voice Local Echo set to OFF"},
    {"ckInactivity", "g_inactivity", "Inactivity Timeout set to ON", "Inactivity Timeout set to OFF"},
    {"ckDisableClientConsole", "sv_disableClientConsole", "Disable Client Console set to ON",
     "Disable Client Console set to OFF"},
    {"ckNoScriptSpam", "g_no_script_spam", "No Script Spam set to ON", "No Script Spam set to OFF"},
    {"ckAntiLag", "g_antilag", "Anti Lag set to ON", "Anti Lag set to OFF"},
};

// The fifth column is the text entered and the sixth the exact line it must give, with the text
// inside double quotes. The second row enters nothing and still expects a command, sv_zombietime
// "", so an emptied box is not the same as an untouched one. The 240 and 2 in the fourth column
// are also the texts the boxes hold beforehand in Cases().
const Box kBoxes[] = {
    {"txtTimeOut", "sv_timeout", "Time out:", "240", "300", "sv_timeout \"300\""},
    {"txtZombieTime", "sv_zombietime", "Zombie time:", "2", "", "sv_zombietime \"\""},
};

// Four rows but one key: the option's number is itself the value sent, so the range is 0 to 3.
// Cases() relies on that range when it feeds a 4 and expects the group to stay as it was. The
// label and the announcement are worded apart, as in Share and SHARED, so neither can be derived
// from the other.
const Choice kChoices[] = {
    {"optFriendlyFire", "scr_friendlyfire", 0, "Off", "scr_friendlyfire 0", "Friendlyfire set to OFF"},
    {"optFriendlyFire", "scr_friendlyfire", 1, "On", "scr_friendlyfire 1", "Friendlyfire set to ON"},
    {"optFriendlyFire", "scr_friendlyfire", 2, "Reflect", "scr_friendlyfire 2",
     "Friendlyfire set to REFLECT"},
    {"optFriendlyFire", "scr_friendlyfire", 3, "Share", "scr_friendlyfire 3", "Friendlyfire set to SHARED"},
};

// ---- What the server lists ----------------------------------------------------------------

// Every listed name with the value the fake gives it and the control that
// shows it, by the listing that holds it.
const Listed kListed[] = {
    {"scr", "scr_friendlyfire", "optFriendlyFire", "3"},
    {"scr", "scr_killcam", "ckKillcam", "1"},
    {"scr", "scr_spectatefree", "ckFreeSpectate", "0"},
    {"scr", "scr_spectateenemy", "ckEnemySpectate", "1"},
    {"scr", "scr_teambalance", "ckTeamBalance", "0"},
    {"scr", "scr_drawfriend", "ckDrawFriend", "1"},
    {"scr", "scr_forcerespawn", "ckForceRespawn", "0"},
    {"scr", "scr_allow_m1carbine", "ckCarbine", "1"},
    {"scr", "scr_allow_m1garand", "ckGarant", "0"},
    {"scr", "scr_allow_springfield", "ckSpringfield", "1"},
    {"scr", "scr_allow_greasegun", "ckGrease", "0"},
    {"scr", "scr_allow_thompson", "ckThompson", "1"},
    {"scr", "scr_allow_bar", "ckBar", "0"},
    {"scr", "scr_allow_kar98k", "ckKar98K", "1"},
    {"scr", "scr_allow_g43", "ckG43", "0"},
    {"scr", "scr_allow_kar98ksniper", "ckSKar98K", "0"},
    {"scr", "scr_allow_mp40", "ckMP40", "1"},
    {"scr", "scr_allow_mp44", "ckMP44", "0"},
    {"scr", "scr_allow_enfield", "ckEnfield", "1"},
    {"scr", "scr_allow_enfieldsniper", "ckEnfieldSniper", "0"},
    {"scr", "scr_allow_sten", "ckSten", "1"},
    {"scr", "scr_allow_bren", "ckBren", "0"},
    {"scr", "scr_allow_nagant", "ckNagant", "0"},
    {"scr", "scr_allow_svt40", "ckSVT40", "1"},
    {"scr", "scr_allow_nagantsniper", "ckSNagant", "1"},
    {"scr", "scr_allow_pps42", "ckPPS42", "0"},
    {"scr", "scr_allow_ppsh", "ckPpsh", "1"},
    {"scr", "scr_allow_shotgun", "ckShotgun", "0"},
    {"scr", "scr_allow_fraggrenades", "ckFragNade", "1"},
    {"scr", "scr_allow_smokegrenades", "ckSmokeNade", "0"},
    {"sv_", "sv_voice", "ckVoiceChatEnable", "1"},
    {"sv_", "sv_voiceQuality", "slrVoiceChatQuality", "5"},
    {"sv_", "sv_timeout", "txtTimeOut", "300"},
    {"sv_", "sv_zombietime", "txtZombieTime", " 4"},
    {"sv_", "sv_disableClientConsole", "ckDisableClientConsole", "1"},
    {"voice", "voice_deadChat", "ckVoiceDeadChat", "1"},
    {"voice", "voice_global", "ckVoiceGlobal", "0"},
    {"voice", "voice_localEcho", "ckVoiceLocalEcho", "1"},
    {"g_", "g_inactivity", "ckInactivity", "0"},
    {"g_", "g_no_script_spam", "ckNoScriptSpam", "1"},
    {"g_", "g_antilag", "ckAntiLag", "0"},
};

// Builds one row of a listing; line(0, "scr_friendlyfire", "3") gives S R in eight columns, then
// scr_friendlyfire "3" and a newline. The value goes between the quotes unchanged, which is how
// the leading blank of sv_zombietime's " 4" reaches the dialog.
inline QByteArray line(int i, const QByteArray& name, const QByteArray& value) {
    // Each string is eight characters wide, so the name starts in the same column whatever flags
    // are set. Taking them in turn by row number puts names behind both blank and filled flag
    // columns; i must not be negative.
    static const char* const flags[] = {"S R     ", "        ", "S       ", "  A     "};
    return flags[i % 4] + name + " \"" + value + "\"\n";
}

// A listing as the server prints it: flag columns, the name, a blank and
// the value in double quotes; the names of other controls besides.
inline QByteArray listing(const QByteArray& prefix) {
    QByteArray out;
    // Counts the rows written. The same number picks the flags of the next row and ends up as the
    // total in the last line, so each row has to go through line(i++, ...).
    int i = 0;
    // Rows keep the order of kListed, and the prefix must equal the listing column in full: "scr"
    // finds 30 rows, while "scr_" would find none and leave just the total.
    for (const Listed& l : kListed)
        if (prefix == l.listing) out += line(i++, l.name, l.value);
    // These two names belong to no row of kListed, so Fills() expects nothing of them; the dialog
    // has to pass over them. They do count in the total: sv_ has five rows in kListed and ends
    // with 6 total dvars, g_ has three and ends with 4.
    if (prefix == "sv_") out += line(i++, "sv_hostname", "Fake");
    if (prefix == "g_") out += line(i++, "g_gametype", "dm");
    return out + "\n" + QByteArray::number(i) + " total dvars\n";
}

// A listing in the frame the IW engines print around it: a heading, the
// rows with seven flag columns before the name, and the counts.
inline QByteArray iwListing(const QByteArray& prefix) {
    // Seven columns here against eight in line(); the single blank added after them below brings
    // the name to the same column. The last two patterns set flags that line() does not use.
    static const char* const flags[] = {"S R    ", "       ", "  A   C", "SR L   "};
    QByteArray rows;
    int n = 0;
    // n++ hands over the old count for the flags and then counts the row, so after the loop n is
    // the number of rows. The QByteArray around the flags is needed because two plain C strings
    // cannot be added. Unlike listing(), no names without a control are mixed in.
    for (const Listed& l : kListed)
        if (prefix == l.listing) rows += QByteArray(flags[n++ % 4]) + " " + l.name + " \"" + l.value + "\"\n";
    // The heading repeats the prefix and the count is that of the rows, for example 3 total dvars
    // for voice. The number of indexes is fixed and does not depend on the rows.
    return "Displaying all dvars starting with: " + prefix + "\n=== Dvar List ===\n" + rows +
           QByteArray::number(n) + " total dvars\n" + "2871 dvar indexes\n";
}

// In the order Fills() expects the commands. Each must match a command in AnswerEveryListing()
// letter for letter, and the part after "dvarlist " is the listing column of kListed.
const QList<QByteArray> kRetrievalCommands{"dvarlist scr", "dvarlist sv_", "dvarlist voice", "dvarlist g_"};

// Every listing answered; the first in two datagrams, the sv_ one that many
// ms late (under 0: never).
inline void AnswerEveryListing(FakeGameServer& server, int svDelayMs = 0) {
    const QByteArray scr = listing("scr");
    // left(400) and mid(400) share the cut, so no byte is lost or doubled. With the present rows
    // the cut falls inside a name: the first part ends with scr_allow_ and the second begins with
    // kar98k. A reader that took each datagram by itself would miss ckKar98K. Changing the rows
    // before it moves the cut.
    server.on("dvarlist scr", QList<FakeGameServer::Reply>{{scr.left(400), 10}, {scr.mid(400), 120}});
    // A negative delay registers an empty list of replies, so the command is known to the server
    // but gets no answer. Both branches spell out the list type because a conditional expression
    // cannot take bare braces.
    server.on("dvarlist sv_", svDelayMs < 0 ? QList<FakeGameServer::Reply>{}
                                            : QList<FakeGameServer::Reply>{{listing("sv_"), svDelayMs}});
    server.on("dvarlist voice", listing("voice"));
    server.on("dvarlist g_", listing("g_"));
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    using DialogRows::Switched;
    using DialogRows::Typed;
    // FromTable() turns the tables into the bulk of the rows. The slider is passed by its control
    // name alone, having no table here; a row for its position 7 is among those added by hand
    // below.
    DialogRows::SendTable t = DialogRows::FromTable(
        {.switches = kSwitches, .boxes = kBoxes, .choices = kChoices, .slider = "slrVoiceChatQuality"});
    // Keys, not rows: 37 switches, 2 boxes, the friendly fire group and the slider make 41. The
    // four friendly fire options share one key, and the hand-written rows below repeat keys
    // already counted.
    t.keys = 41;
    // Cases as an admin reads them.
    t.rows << Switched("optFriendlyFire", "scr_friendlyfire", 3, "scr_friendlyfire 3",
                       "Friendlyfire set to SHARED")
           << Switched("ckFreeSpectate", "scr_spectatefree", 1, "scr_spectatefree 1",
                       "Free Spectate set to ON")
           << Switched("ckVoiceChatEnable", "sv_voice", 0, "sv_voice 0", "Voice Chat DISABLE")
           << Switched("ckVoiceLocalEcho", "voice_localEcho", 1, "voice_localEcho 1",
                       "Voice Local Echo set to ON")
           << Switched("ckDisableClientConsole", "sv_disableClientConsole", 1, "sv_disableClientConsole 1",
                       "Disable Client Console set to ON")
           << Switched("slrVoiceChatQuality", "sv_voicequality", 7, "sv_voicequality 7", nullptr)
           << Typed("txtTimeOut", "sv_timeout", "300", "sv_timeout \"300\"")
           << Typed("txtTimeOut", "sv_timeout", "", "sv_timeout \"\"")
           << Switched("ckEnfieldSniper", "scr_allow_enfieldsniper", 1, "scr_allow_enfieldsniper 1", nullptr);
    // Numbers for which no command may go out: 2 is a check box's third state, neither on nor off,
    // and -1 is a group with no option chosen.
    t.silent << qMakePair(QStringLiteral("scr_allow_enfieldsniper"), 2)
             << qMakePair(QStringLiteral("scr_friendlyfire"), -1);
    // Keys are compared with their capitals. The slider's key is sv_voicequality although the
    // server lists sv_voiceQuality, and the dead chat key is voice_deadChat, so a spelling that
    // differs just in case is not a key. Reading a listing is more lenient, as the lower-case
    // quality in Cases() shows.
    t.notKeys << "sv_voiceQuality"
              << "voice_deadchat"
              << "setfriendlyfire";
    t.noTwins = true;
    return t;
}

inline QList<DialogRows::Fill> Fills() {
    // One undisturbed retrieval. The lambda is needed because a default argument is not part of a
    // function's type: it offers a call with the server alone and leaves the sv_ delay at 0. The
    // count of 4 in the buffer is one closing line for each listing, and the four names in order
    // come one from each listing, in the order of the commands.
    DialogRows::Fill f{
        .name = "every listing in time",
        .script = [](FakeGameServer& s) { AnswerEveryListing(s); },
        .commands = kRetrievalCommands,
        .shown = {},
        .steps = 7,
        .otherFirst = true,
        .queue = {"scr_killcam"},
        .queued = {"scr_killcam"},
        // The buffer still holds what came, the listings' ends among it.
        .bufferCounts = {{" total dvars", 4}},
        .bufferInOrder = {"scr_allow_smokegrenades", "sv_voiceQuality", "voice_localEcho", "g_antilag"}};
    // Writes each expectation as control=value, for example slrVoiceChatQuality=5. For the zombie
    // time this gives "txtZombieTime= 4", blank included, so the box must show the text untrimmed.
    for (const Listed& l : kListed)
        f.shown << QLatin1String(l.control) + QLatin1Char('=') + QLatin1String(l.value);
    return {f};
}

// Each case sets controls through .before, puts text into the buffer and compares the controls
// with .expect. The values before differ from those fed, so a control that was skipped, or wrongly
// written, shows. Pairs such as sv_voice and sv_voiceQuality come in both orders because the
// shorter name begins the longer one: a search for the bare beginning could take the value 5 for
// the check box.
inline QList<DialogRows::RetrievalCase> Cases() {
    // A .feed entry is a step number, a bar and the text that arrives at that step. Lines here end
    // in \r\n while listing() ends them in \n, so reading must cope with both. Names under .named
    // had no usable value in time: 12 is beyond the slider, x is no number, or nothing came. Names
    // under .notNamed were read. In the late sv_ case voice_global, fed at step 5, must still
    // arrive.
    return {
        {.name = "sv_voice before sv_voiceQuality",
         .before = {"ckVoiceChatEnable=0", "slrVoiceChatQuality=2"},
         .feed = {"2|        sv_voice \"1\"\r\nS       sv_voiceQuality \"5\"\r\n"},
         .expect = {"ckVoiceChatEnable=1", "slrVoiceChatQuality=5"},
         .notNamed = {"sv_voice", "sv_voiceQuality"}},
        {.name = "sv_voiceQuality before sv_voice",
         .before = {"ckVoiceChatEnable=0", "slrVoiceChatQuality=2"},
         .feed = {"2|S       sv_voiceQuality \"5\"\r\n        sv_voice \"1\"\r\n"},
         .expect = {"ckVoiceChatEnable=1", "slrVoiceChatQuality=5"},
         .notNamed = {"sv_voice", "sv_voiceQuality"}},
        // The servers ignore a name's case and list it as it was first set.
        {.name = "the quality in lower case is read",
         .before = {"slrVoiceChatQuality=2"},
         .feed = {"2|sv_voicequality \"6\"\r\n"},
         .expect = {"slrVoiceChatQuality=6"},
         .notNamed = {"sv_voiceQuality"}},
        {.name = "a quality beyond the slider",
         .before = {"slrVoiceChatQuality=2"},
         .feed = {"2|sv_voiceQuality \"12\"\r\n"},
         .expect = {"slrVoiceChatQuality=2"},
         .named = {"sv_voiceQuality"}},
        // What the server sent in answer to the start is in the buffer at step 1.
        {.name = "friendly fire 2 is Reflect",
         .before = {"optFriendlyFire=0"},
         .feed = {"1|scr_friendlyfire \"2\"\r\n"},
         .expect = {"optFriendlyFire=2"},
         .notNamed = {"scr_friendlyfire"}},
        {.name = "friendly fire 4 is no option",
         .before = {"optFriendlyFire=1"},
         .feed = {"1|scr_friendlyfire \"4\"\r\n"},
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_friendlyfire"}},
        {.name = "friendly fire x is no number",
         .before = {"optFriendlyFire=1"},
         .feed = {"1|scr_friendlyfire \"x\"\r\n"},
         .expect = {"optFriendlyFire=1"},
         .named = {"scr_friendlyfire"}},
        {.name = "enfield before enfieldsniper",
         .before = {"ckEnfield=0", "ckEnfieldSniper=1"},
         .feed = {"1|scr_allow_enfield \"1\"\r\nscr_allow_enfieldsniper \"0\"\r\n"},
         .expect = {"ckEnfield=1", "ckEnfieldSniper=0"},
         .notNamed = {"scr_allow_enfield", "scr_allow_enfieldsniper"}},
        {.name = "enfieldsniper before enfield",
         .before = {"ckEnfield=0", "ckEnfieldSniper=1"},
         .feed = {"1|scr_allow_enfieldsniper \"0\"\r\nscr_allow_enfield \"1\"\r\n"},
         .expect = {"ckEnfield=1", "ckEnfieldSniper=0"},
         .notNamed = {"scr_allow_enfield", "scr_allow_enfieldsniper"}},
        // Step 3 has read the sv_ names before their listing came; no later
        // step reads them.
        {.name = "the sv_ listing after step 3",
         .before = {"ckVoiceChatEnable=0", "slrVoiceChatQuality=2", "txtTimeOut=240", "txtZombieTime=2",
                    "ckDisableClientConsole=0", "ckVoiceGlobal=0"},
         .feed = {"4|sv_voice \"1\"\r\nsv_voiceQuality \"8\"\r\nsv_timeout \"90\"\r\n"
                  "sv_zombietime \"5\"\r\nsv_disableClientConsole \"1\"\r\n",
                  "5|voice_global \"1\"\r\n"},
         .expect = {"ckVoiceChatEnable=0", "slrVoiceChatQuality=2", "txtTimeOut=240", "txtZombieTime=2",
                    "ckDisableClientConsole=0", "ckVoiceGlobal=1"},
         .named = {"sv_voice", "sv_voiceQuality", "sv_timeout", "sv_zombietime", "sv_disableClientConsole"},
         .notNamed = {"voice_global"}},
        {.name = "a buffer that begins with a listed name",
         .before = {"ckKillcam=0"},
         .feed = {"1|scr_killcam \"1\"\r\n"},
         .expect = {"ckKillcam=1"},
         .notNamed = {"scr_killcam"}},
        {.name = "an empty buffer changes nothing",
         .before = {"ckKillcam=1", "txtTimeOut=240", "slrVoiceChatQuality=3", "optFriendlyFire=2"},
         .expect = {"ckKillcam=1", "txtTimeOut=240", "slrVoiceChatQuality=3", "optFriendlyFire=2"},
         .named = {"scr_killcam", "sv_timeout", "sv_voiceQuality", "scr_friendlyfire", "g_antilag"}},
    };
}

// Each entry changes controls in the order of .changes and expects exactly the lines of .expected,
// in that order. No Say line is expected, even for ckVoiceLocalEcho, which has an announcement in
// kSwitches, because these entries leave .announce unset.
inline QList<DialogRows::Apply> Applies() {
    // The lower bound of .back follows from the gap: three sends have two gaps of 540 between them
    // and one more tick after the last, 3 x 540 = 1620. Adding a change to that entry raises it by
    // another 540. In the second entry the box holds 7 after the first change and 75 after the
    // last; one command with 75 goes out, in the place the first change earned.
    return {
        // The keyboard moves the slider as the mouse does; a paste changes a
        // time box as typing does.
        {.name = "slider by key, pasted time, a weapon",
         .changes = {"slrVoiceChatQuality", "txtTimeOut", "ckShotgun"},
         .expected = {"sv_voicequality 1", "sv_timeout \"7\"", "scr_allow_shotgun 1"},
         .minGap = 540,
         .maxGap = 1500,
         .firstWithin = 400,
         // The dialog comes back one tick after the last send.
         .back = {{1620, 4000}}},
        // The time box, changed first and again last, goes first with its
        // text at its turn.
        {.name = "each key once, in the order first changed",
         .changes = {"txtZombieTime", "ckVoiceLocalEcho", "ckFragNade", "txtZombieTime+5"},
         .expected = {"sv_zombietime \"75\"", "voice_localEcho 1", "scr_allow_fraggrenades 1"},
         .minGap = 540,
         .maxGap = 1500},
    };
}

} // namespace GoldenCoD2
