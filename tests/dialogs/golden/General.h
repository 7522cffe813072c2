/*
 * Supplies the General dialog's two sets of expectations. Send turns kGolden into rows that pair a
 * control's value with the command and announcement it must give. Fills describes a retrieval for
 * three games: AnswerEverything loads a fake server with the listings and single replies, and
 * kRetrieved says what each control then shows. The listings and kRetrieved describe the same
 * server, so a value changed in one must be changed in the other. The commands listed in Fills
 * must likewise match the ones AnswerEverything answers.
 */
#pragma once
// The General dialog written out by hand: its send table for each game and
// what the server lists and every control shows after reading it.
#include "../DialogRows.h"
#include "../GoldenSettings.h"

#include <QByteArray>
#include <QList>

namespace GoldenGeneral {

using GoldenSettings::SentForGame;

// The send table as the dialog must send it, written out here by hand.
const SentForGame kGolden[] = {
    {"txtServername", "sv_hostname", "My \"Server\"", 0, "cod4", "sv_hostname \"My \"Server\"\"", false, ""},
    {"txtSlots", "sv_maxclients", "18", 0, "cod4", "sv_maxclients \"18\"", false, ""},
    {"txtMinPing", "sv_minPing", "0", 0, "cod4", "sv_minPing \"0\"", false, ""},
    {"txtMaxPing", "sv_maxPing", "250", 0, "cod4", "sv_maxPing \"250\"", false, ""},
    {"txtMaxRate", "sv_maxRate", "25000", 0, "cod4", "sv_maxRate \"25000\"", false, ""},
    {"txtMotd", "scr_motd", "", 0, "cod4", "scr_motd \"\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod", "rconpassword \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "coduo", "rconpassword \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod2", "rcon_password \"pw\"", false, ""},
    {"txtRconPassword", "rconpassword", "pw", 0, "cod7", "rcon_password \"pw\"", false, ""},
    {"txtFloodProtect", "sv_floodProtect", "1", 0, "cod4", "sv_floodProtect \"1\"", false, ""},
    {"txtReconnectLimit", "sv_reconnectlimit", "3", 0, "cod4", "sv_reconnectlimit \"3\"", false, ""},
    {"txtPvtSlotNumber", "sv_privateClients", "2", 0, "cod4", "sv_privateClients \"2\"", false, ""},
    {"txtTeamNameAllies", "g_teamname_allies", "Red Devils", 0, "cod4", "g_teamname_allies \"Red Devils\"",
     false, ""},
    {"txtTeamNameAxis", "g_teamname_axis", "Blue", 0, "cod4", "g_teamname_axis \"Blue\"", false, ""},
    {"txtWWWBaseURL", "sv_wwwBaseURL", "http://x/y", 0, "cod4", "sv_wwwBaseURL \"http://x/y\"", false, ""},
    {"txtNumberTimeOut", "g_timeoutsAllowed", "2", 0, "cod", "g_timeoutsAllowed \"2\"", false, ""},
    {"txtLenghtTimeOut", "g_timeoutLength", "90", 0, "cod", "g_timeoutLength \"90\"", false, ""},
    {"txtTimeBetweenTimeOut", "g_timeoutRecovery", "60", 0, "cod", "g_timeoutRecovery \"60\"", false, ""},
    {"txtAmoutTimeOut", "g_timeoutBank", "300", 0, "cod", "g_timeoutBank \"300\"", false, ""},
    {"ckConsoleChat", "sv_disableClientConsole", nullptr, 1, "cod4", "sv_disableClientConsole 1", false, ""},
    {"ckConsoleChat", "sv_disableClientConsole", nullptr, 0, "cod4", "sv_disableClientConsole 0", false, ""},
    {"ckWWWDownload", "sv_wwwDownload", nullptr, 1, "cod4", "sv_wwwDownload 1", false, ""},
    {"ckWWWDownload", "sv_wwwDownload", nullptr, 0, "cod4", "sv_wwwDownload 0", false, ""},
    {"ckWWWDlDisconnected", "sv_wwwDlDisconnected", nullptr, 1, "cod4", "sv_wwwDlDisconnected 1", false, ""},
    {"ckWWWDlDisconnected", "sv_wwwDlDisconnected", nullptr, 0, "cod4", "sv_wwwDlDisconnected 0", false, ""},
    {"ckAllowDownload", "sv_allowDownload", nullptr, 1, "cod4", "sv_allowDownload 1", true,
     "Allow Download ENABLED"},
    {"ckAllowDownload", "sv_allowDownload", nullptr, 0, "cod4", "sv_allowDownload 0", true,
     "Allow Download DISABLED"},
    {"ckAllowAnonymous", "sv_allowAnonymous", nullptr, 1, "cod4", "sv_allowAnonymous 1", true,
     "Allow Anonymous set to YES"},
    {"ckAllowAnonymous", "sv_allowAnonymous", nullptr, 0, "cod4", "sv_allowAnonymous 0", true,
     "Allow Anonymous set to NO"},
    {"ckPure", "sv_pure", nullptr, 1, "cod4", "sv_pure 1", true, "Pure set to YES"},
    {"ckPure", "sv_pure", nullptr, 0, "cod4", "sv_pure 0", true, "Pure set to NO"},
    {"ckDeadChat", "g_deadChat", nullptr, 1, "cod4", "g_deadChat 1", true, "Dead people chat set to ON"},
    {"ckDeadChat", "g_deadChat", nullptr, 0, "cod4", "g_deadChat 0", true, "Dead people chat set to OFF"},
    {"ckAllowVote", "g_allowvote", nullptr, 1, "cod4", "g_allowvote 1", true, "Vote set to ON"},
    {"ckAllowVote", "g_allowvote", nullptr, 0, "cod4", "g_allowvote 0", true, "Vote set to OFF"},
    {"ckVoteGandM", "g_allowvotetypemap", nullptr, 1, "cod", "g_allowvotetypemap 1", true,
     "Vote Gametype and map set to ON"},
    {"ckVoteGandM", "g_allowvotetypemap", nullptr, 0, "cod", "g_allowvotetypemap 0", true,
     "Vote Gametype and map set to OFF"},
    {"ckVoteG", "g_allowvotegametype", nullptr, 1, "cod", "g_allowvotegametype 1", true,
     "Vote Gametype set to ON"},
    {"ckVoteG", "g_allowvotegametype", nullptr, 0, "cod", "g_allowvotegametype 0", true,
     "Vote Gametype set to OFF"},
    {"ckVoteNext", "g_allowvotemaprotate", nullptr, 1, "cod", "g_allowvotemaprotate 1", true,
     "Vote Next map set to ON"},
    {"ckVoteNext", "g_allowvotemaprotate", nullptr, 0, "cod", "g_allowvotemaprotate 0", true,
     "Vote Next map set to OFF"},
    {"ckVoteMap", "g_allowvotemap", nullptr, 1, "cod", "g_allowvotemap 1", true, "Vote Map set to ON"},
    {"ckVoteMap", "g_allowvotemap", nullptr, 0, "cod", "g_allowvotemap 0", true, "Vote Map set to OFF"},
    {"ckVoteRestart", "g_allowvotemaprestart", nullptr, 1, "cod", "g_allowvotemaprestart 1", true,
     "Vote Map restart set to ON"},
    {"ckVoteRestart", "g_allowvotemaprestart", nullptr, 0, "cod", "g_allowvotemaprestart 0", true,
     "Vote Map restart set to OFF"},
    {"ckVoteNKick", "g_allowvotekick", nullptr, 1, "cod", "g_allowvotekick 1", true, "Vote Kick set to ON"},
    {"ckVoteNKick", "g_allowvotekick", nullptr, 0, "cod", "g_allowvotekick 0", true, "Vote Kick set to OFF"},
    {"ckVoteCKick", "g_allowvoteclientkick", nullptr, 1, "cod", "g_allowvoteclientkick 1", true,
     "Vote Kick client set to ON"},
    {"ckVoteCKick", "g_allowvoteclientkick", nullptr, 0, "cod", "g_allowvoteclientkick 0", true,
     "Vote Kick client set to OFF"},
    {"ckVoteNBan", "g_allowvotetempbanuser", nullptr, 1, "cod", "g_allowvotetempbanuser 1", true,
     "Vote Tempban User set to ON"},
    {"ckVoteNBan", "g_allowvotetempbanuser", nullptr, 0, "cod", "g_allowvotetempbanuser 0", true,
     "Vote Tempban User set to OFF"},
    {"ckVoteCBan", "g_allowvotetempbanclient", nullptr, 1, "cod", "g_allowvotetempbanclient 1", true,
     "Vote Tempban client set to ON"},
    {"ckVoteCBan", "g_allowvotetempbanclient", nullptr, 0, "cod", "g_allowvotetempbanclient 0", true,
     "Vote Tempban client set to OFF"},
    {"ckVoteKillcam", "g_allowVoteKillCam", nullptr, 1, "cod", "g_allowVoteKillCam 1", true,
     "Vote Killcam set to ON"},
    {"ckVoteKillcam", "g_allowVoteKillCam", nullptr, 0, "cod", "g_allowVoteKillCam 0", true,
     "Vote Killcam set to OFF"},
};

// Replies of a server holding every General setting but sv_reconnectlimit.
inline QByteArray svListing() {
    // A latched variable lists the value it takes at the next map behind
    // its own.
    return "      sv_maxclients \"20\" -- latched \"24\"\n"
           "      A sv_minping \"0\"\n"
           "        sv_maxping \"250\"\n"
           "        sv_maxrate \"25000\"\n"
           "S       sv_allowdownload \"1\"\n"
           "        sv_allowanonymous \"0\"\n"
           "S R     sv_pure \"1\"\n"
           "        sv_floodprotect \"1\"\n"
           "        sv_disableclientconsole \"1\"\n"
           "        sv_privatepassword \"Pvt Pass\"\n"
           "S       sv_privateclients \"2\"\n"
           "        sv_wwwDownload \"1\"\n"
           "        sv_wwwDlDisconnected \"0\"\n"
           "        sv_wwwBaseURL \"HTTP://Files.Local/Maps\"\n"
           "\n14 total cvars\n";
}

// cod4 servers have no match time-outs.
inline QByteArray gListing(bool timeouts = true) {
    // The four time-out lines must stay last, because the cut below drops everything from the
    // first of them on. g_allowvotekick stands ahead of g_allowvote, so a search for the shorter
    // name by prefix alone would stop at the wrong line. Some names differ in case from the send
    // table, such as g_deadchat against g_deadChat.
    const QByteArray listing = "        g_allowvotekick \"1\"\n"
                               "        g_allowvote \"1\"\n"
                               "        g_password \"Join Me\"\n"
                               "        g_deadchat \"0\"\n"
                               "        g_teamname_allies \"Red Devils\"\n"
                               "        g_teamname_axis \"Blue\"\n"
                               "        g_allowvotetypemap \"1\"\n"
                               "        g_allowvotegametype \"0\"\n"
                               "        g_allowvoteclientkick \"0\"\n"
                               "        g_allowVoteKillCam \"1\"\n"
                               "        g_allowvotemaprotate \"0\"\n"
                               "        g_allowvotemaprestart \"0\"\n"
                               "        g_allowvotemap \"1\"\n"
                               "        g_allowvotetempbanuser \"1\"\n"
                               "        g_allowvotetempbanclient \"0\"\n"
                               "        g_timeoutsAllowed \"2\"\n"
                               "        g_timeoutLength \"90\"\n"
                               "        g_timeoutRecovery \"60\"\n"
                               "        g_timeoutBank \"300\"\n";
    // Without time-outs the text is cut where the g_timeoutsAllowed line begins, its eight leading
    // spaces included. That leaves 15 of the 19 lines, the last being g_allowvotetempbanclient
    // with its line break intact. The search string must match the listing's spacing exactly.
    return timeouts ? listing : listing.left(listing.indexOf("        g_timeoutsAllowed"));
}

// What the 37 controls show after a retrieval from that server.
const struct {
    // The ending of the name matters: Fills blanks controls ending in "TimeOut" for a game without
    // match time-outs.
    const char* control;
    // The values follow the listings above. txtSlots expects "20", the current value, and not the
    // latched "24"; txtReconnectLimit stays empty because svListing leaves its variable out.
    const char* value; // a text box's text, or "0"/"1" for a check box
} kRetrieved[] = {
    {"txtSlots", "20"},
    {"txtMinPing", "0"},
    {"txtMaxPing", "250"},
    {"txtMaxRate", "25000"},
    {"ckAllowDownload", "1"},
    {"ckAllowAnonymous", "0"},
    {"ckPure", "1"},
    {"txtFloodProtect", "1"},
    {"txtReconnectLimit", ""},
    {"ckConsoleChat", "1"},
    {"txtPvtSlotPass", "Pvt Pass"},
    {"txtPvtSlotNumber", "2"},
    {"ckWWWDownload", "1"},
    {"ckWWWDlDisconnected", "0"},
    {"txtWWWBaseURL", "HTTP://Files.Local/Maps"},
    {"ckAllowVote", "1"},
    {"txtServerPassword", "Join Me"},
    {"ckDeadChat", "0"},
    {"txtTeamNameAllies", "Red Devils"},
    {"txtTeamNameAxis", "Blue"},
    {"ckVoteGandM", "1"},
    {"ckVoteG", "0"},
    {"ckVoteNKick", "1"},
    {"ckVoteCKick", "0"},
    {"ckVoteKillcam", "1"},
    {"ckVoteNext", "0"},
    {"ckVoteMap", "1"},
    {"ckVoteRestart", "0"},
    {"ckVoteNBan", "1"},
    {"ckVoteCBan", "0"},
    {"txtNumberTimeOut", "2"},
    {"txtLenghtTimeOut", "90"},
    {"txtTimeBetweenTimeOut", "60"},
    {"txtAmoutTimeOut", "300"},
    {"txtMotd", "Welcome ^8home"},
    // As printed, less the "^7" the engines append: the colours are the name's.
    {"txtServername", "^1My ^7Server"},
    {"txtRconPassword", "Rcon Secret"},
};

// The server's answers for a game: its listing word, the name its rcon
// password is asked by, and whether it has match time-outs.
inline void AnswerEverything(FakeGameServer& server, const QByteArray& word, const QByteArray& rconName,
                             bool timeouts) {
    // The listing word goes in front of the prefix, so coduo is asked "cvarlist sv" and cod4
    // "dvarlist sv". The text must equal the command that Fills expects.
    server.on(word + " sv", svListing());
    // The g_ listing comes late in two datagrams, inside its tick.
    const QByteArray g = gListing(timeouts);
    // Byte 120 falls inside a variable name: the first part ends in "g_teamna" and the second
    // starts with "me_allies". The parts must be joined before the lines are read, or
    // txtTeamNameAllies cannot show "Red Devils". The cut lies well ahead of the time-out lines,
    // so it is the same for each game.
    server.on(word + " g_", QList<FakeGameServer::Reply>{{g.left(120), 100}, {g.mid(120), 150}});
    server.on("scr_motd", "\"scr_motd\" is:\"Welcome ^8home^7\" default:\"\"\n");
    // Only the closing "^7" of the value is to go: "^1My ^7Server^7" must show as "^1My ^7Server",
    // with the inner code kept. The default is a different name, so taking the wrong quoted part
    // shows up as well.
    server.on("sv_hostname", "\"sv_hostname\" is:\"^1My ^7Server^7\" default:\"CoD Host^7\"\n");
    // The reply names the variable in lower case whatever the case of the question:
    // "rcon_Password" is answered as "rcon_password".
    server.on(rconName, "\"" + rconName.toLower() + "\" is:\"Rcon Secret^7\" default:\"\"\n");
}

// ---- The rows of the shared suite -----------------------------------------------------------

inline DialogRows::SendTable Send() {
    using namespace ServerVariables;
    DialogRows::SendTable t;
    // Whether a row is text or a check box depends on the text pointer being null, not on the text
    // being empty. The scr_motd row has an empty text and still counts as text, with number -1. A
    // ckPure row has a null text, so it gets an empty text and its state, 1 or 0, as the number.
    // Each row carries its own game because the command can depend on it: the key rconpassword is
    // sent as "rconpassword" to cod but as "rcon_password" to cod2.
    for (const SentForGame& g : kGolden)
        t.rows << DialogRows::SendRow{
            .control = QLatin1String(g.control),
            .key = QLatin1String(g.key),
            .value = {.text = QLatin1String(g.text ? g.text : ""), .number = g.text ? -1 : g.state},
            .command = QLatin1String(g.command),
            .announced = g.announced,
            .announcement = QLatin1String(g.announcement),
            .game = QLatin1String(g.game)};
    // The number of different keys in kGolden, not of its rows. There are 56 rows, since each of
    // the 18 check boxes has one for on and one for off, and rconpassword has one for each of four
    // games. Adding a new key means raising this number.
    t.keys = 35;
    // What a user change of each control queues.
    t.queueByKind = true;
    // Sets txtWWWBaseURL apart with a trigger of its own, a change of its text.
    t.queueOn = {{"txtWWWBaseURL", QueueOn::TextChange}};
    return t;
}

// Gives one fill for each game in the table below. The games differ in the word that asks for a
// listing, the name the rcon password is asked by and whether time-outs exist; the rest of the
// expected result is shared.
inline QList<DialogRows::Fill> Fills() {
    const struct {
        const char* game;
        QByteArray word, rconName;
        bool timeouts; // cod4 servers have no match time-outs
    } games[] = {
        {"cod", "cvardump", "rconPassword", true},
        {"coduo", "cvarlist", "rconPassword", true},
        {"cod4", "dvarlist", "rcon_Password", false},
    };
    QList<DialogRows::Fill> fills;
    for (const auto& g : games) {
        // The script and the shown values start empty and are filled in further down. The commands
        // are the five questions AnswerEverything has replies for; for cod4 they are "dvarlist
        // sv", "dvarlist g_", "scr_motd", "sv_hostname" and "rcon_Password".
        DialogRows::Fill f{
            .name = QLatin1String(g.game),
            .game = QLatin1String(g.game),
            .script = {},
            .commands = {g.word + " sv", g.word + " g_", "scr_motd", "sv_hostname", g.rconName},
            .shown = {},
            .steps = 9,
            // What the dialog does not show for the game is not missed.
            .state = "Not read from the server: sv_reconnectlimit"};
        // Copies for the script below to capture, since g refers into an array that is gone once
        // Fills returns.
        const QByteArray word = g.word, rconName = g.rconName;
        const bool timeouts = g.timeouts;
        // The captures must be by value: the script leaves this function inside the fill and runs
        // later, when a server is there to be loaded.
        f.script = [word, rconName, timeouts](FakeGameServer& s) {
            AnswerEverything(s, word, rconName, timeouts);
        };
        for (const auto& k : kRetrieved) {
            // The ending is matched with its case and picks out exactly four controls of
            // kRetrieved, the ones fed by the g_timeout variables.
            const bool timeout = QByteArray(k.control).endsWith("TimeOut");
            // Builds one "control=value" string, as + binds tighter than <<. For cod this gives
            // "txtNumberTimeOut=2", for cod4 "txtNumberTimeOut=". The control is kept with an
            // empty value rather than left out, so each fill lists all 37 controls and a time-out
            // box showing something on cod4 would not match.
            f.shown << QLatin1String(k.control) + QLatin1Char('=') +
                           QLatin1String(g.timeouts || !timeout ? k.value : "");
        }
        fills << f;
    }
    return fills;
}

} // namespace GoldenGeneral
