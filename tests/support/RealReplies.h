#pragma once
// Replies as real servers print them, each with what its rows hold: written
// from the engines' and PunkBuster's print code, with what a server prints
// into an rcon reply while the command runs (the open CoD4 server takes the
// prints of every thread: event lines, PunkBuster's messages) and the names
// hostile or careless players choose. Every reader of these tables is
// tested over the same captures.
#include "Cod4xStatus.h"

#include <QByteArray>
#include <QList>

namespace RealReplies {

// What a status row holds: the slot, the GUID (or player id) column, the
// name as the server printed it, the address; and the name as the player
// set it, which his chat lines print.
struct Seen {
    int slot;
    QByteArray guid, printed, address, set;
};

struct StatusCapture {
    const char* name;
    const char* game; // the window's game
    QList<QByteArray> datagrams;
    QList<Seen> players;
    // Where the layout cuts names: the PunkBuster list that proves them.
    QByteArray punkBuster{};
};

// A stock row as the engines print it: "%3i %5i %4s ", the GUID padded to
// its column, the name and, in most games, the "^7" that closes it, then
// blanks up to 16 characters counted with the colour codes (none when it is
// that long: a last message of seven digits touches it), "%7i ", the
// address padded to 22, the qport and the rate.
inline QByteArray stockRow(int slot, const char* ping, int guidWidth, const QByteArray& guid,
                           const QByteArray& name, int lastMsg, const QByteArray& address, int qportWidth,
                           const QByteArray& closing = "^7") {
    return Cod4xStatus::printf("%3i %5i %4s ", slot, slot * 3, ping) +
           Cod4xStatus::padTo(guid, guidWidth + 1, int(guid.size())) + name + closing +
           QByteArray(qMax(0, 16 - int(name.size())), ' ') + Cod4xStatus::printf("%7i ", lastMsg) + address +
           QByteArray(qMax(0, 22 - int(address.size())), ' ') +
           Cod4xStatus::printf("%*i %5i\n", qportWidth, 1000 + slot, 25000);
}

inline const QByteArray kCod4Head = "map: mp_crash\n"
                                    "num score ping guid                             name            lastmsg "
                                    "address               qport rate\n"
                                    "--- ----- ---- -------------------------------- --------------- ------- "
                                    "--------------------- ----- -----\n";
// Black Ops as community servers print it: a GUID of 10, a qport of 6, and
// no "^7" behind the name.
inline const QByteArray kBlackOpsHead =
    "map: mp_array\n"
    "num score ping guid       name            lastmsg address               "
    "qport  rate\n"
    "--- ----- ---- ---------- --------------- ------- --------------------- "
    "------ -----\n";

inline QByteArray guidOf(int slot) {
    return "0123456789abcdef01234567" + QByteArray::number(slot).rightJustified(8, '0');
}
inline QByteArray addressOf(int slot) {
    return "10.0.0." + QByteArray::number(slot + 2) + ":28960";
}

// A player whose name holds the PunkBuster list's title, one who copies
// another's name in colours, and that other.
inline const QByteArray kTitleName = "xx Server: Player List: x";
// A player named exactly as the PunkBuster list's title (31 characters,
// which CoD4X allows).
inline const QByteArray kExactTitleName = "PunkBuster Server: Player List:";
inline const QByteArray kColouredCopy = "^1Vic^7tim";
inline const QByteArray kPlain = "Victim";

inline QByteArray cod4Row(int slot, const QByteArray& name) {
    return stockRow(slot, "48", 32, guidOf(slot), name, 0, addressOf(slot), 5);
}
inline Seen cod4Seen(int slot, const QByteArray& name) {
    return {slot, guidOf(slot), name + "^7", addressOf(slot), name};
}

// What the open CoD4 server prints while a command runs, and PunkBuster's messages.
inline const QByteArray kEventLine = "Going to CS_ZOMBIE for Bravo\n";
inline const QByteArray kPunkBusterLine =
    "^3PunkBuster Server: Player GUID Computed 0123456789abcdef0123456789abcdef(-) (slot #5) "
    "10.0.0.9:28960 Bravo\n";
// PunkBuster's notice of a joining player (every connect prints one, the
// name in quotes) and a chat line with quotes: prints that land on the line
// of a value the server's print buffer cut.
inline const QByteArray kPunkBusterJoin =
    "PunkBuster Server: New Connection (slot #8) 11.22.33.44:28960 [?] \"Joiner\" (seq 12)\n";
inline const QByteArray kQuotedChat = "Evil^7: \"hi\"\n";
inline const QByteArray kPunkBusterLeft =
    "^3PunkBuster Server: Lost Connection (slot #6) 10.0.0.8:28960 0123456789abcdef0123456789abcdef(-) "
    "Charlie\n";

inline QByteArray cod4Table() {
    return kCod4Head + cod4Row(0, kColouredCopy) + cod4Row(1, kPlain) + cod4Row(2, kTitleName) + "\n";
}
inline QList<Seen> cod4Players() {
    return {cod4Seen(0, kColouredCopy), cod4Seen(1, kPlain), cod4Seen(2, kTitleName)};
}

inline Cod4xStatus::Player cod4xPlayer(int slot, const QByteArray& name, bool legacy) {
    static QList<QByteArray> kept; // the texts the players point into
    kept << name << (legacy ? guidOf(slot) : "23103466146234791" + QByteArray::number(60 + slot))
         << addressOf(slot);
    const qsizetype n = kept.size();
    return {slot,
            slot * 3,
            "48",
            kept[n - 2].constData(),
            "76561198012345678",
            kept[n - 3].constData(),
            0,
            kept[n - 1].constData(),
            1000 + slot,
            25000};
}

// The PunkBuster list of the given players (status slots), whole names as set.
inline QByteArray punkBusterList(const QList<std::pair<int, QByteArray>>& players,
                                 const QByteArray& between = {}) {
    QByteArray out = "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
                     "[Recent SS] [O/S] [Name]\n";
    for (const auto& [slot, name] : players)
        out += "PunkBuster Server: " + QByteArray::number(slot + 1).leftJustified(3) + guidOf(slot) + "(-) " +
               addressOf(slot) + " OK   1 5.0 0 (W) \"" + name + "\"\n" + between;
    return out + "PunkBuster Server: End of Player List (" + QByteArray::number(players.size()) +
           " Players)\n";
}

inline QList<StatusCapture> statusCaptures() {
    using namespace Cod4xStatus;
    QList<StatusCapture> out;
    out << StatusCapture{"stock CoD4, an event and a PunkBuster line after the table",
                         "cod4",
                         {cod4Table() + kEventLine + kPunkBusterLine},
                         cod4Players()};
    out << StatusCapture{"stock CoD4, the event and PunkBuster lines in a later datagram",
                         "cod4",
                         {cod4Table(), kEventLine + kPunkBusterLine},
                         cod4Players()};
    out << StatusCapture{"stock CoD4, event lines between the rows, cut inside a row",
                         "cod4",
                         {kCod4Head + cod4Row(0, kColouredCopy) + kEventLine + cod4Row(1, kPlain).left(30),
                          cod4Row(1, kPlain).mid(30) + kPunkBusterLeft + cod4Row(2, kTitleName) + "\n"},
                         cod4Players()};
    // PunkBuster prints its lists into whatever command runs: whole lists
    // before and after the status table, a player named as their title.
    const QByteArray list = punkBusterList({{0, kColouredCopy}, {1, kPlain}, {3, kExactTitleName}});
    out << StatusCapture{"stock CoD4, whole PunkBuster lists before and after the table",
                         "cod4",
                         {list + kCod4Head + cod4Row(0, kColouredCopy) + cod4Row(1, kPlain) +
                          cod4Row(3, kExactTitleName) + "\n" + list},
                         {cod4Seen(0, kColouredCopy), cod4Seen(1, kPlain), cod4Seen(3, kExactTitleName)}};
    const QList<Player> byDefault{cod4xPlayer(0, kColouredCopy, false), cod4xPlayer(1, kPlain, false),
                                  cod4xPlayer(4, kTitleName, false)};
    QList<Seen> defaultSeen;
    for (const Player& p : byDefault)
        defaultSeen << Seen{p.slot, p.playerId, p.printed().toLatin1(), p.address, p.name};
    QByteArray defaultText = defaultReply(byDefault) + kEventLine;
    out << StatusCapture{
        "CoD4X default layout, CR LF", "cod4", {defaultText.replace("\n", "\r\n")}, defaultSeen};
    // The legacy layout prints a name's first 15 bytes: the PunkBuster list proves whose row it is.
    const QList<Player> legacy{cod4xPlayer(0, kColouredCopy, true), cod4xPlayer(1, kPlain, true),
                               cod4xPlayer(4, kTitleName, true)};
    QList<Seen> legacySeen;
    for (const Player& p : legacy)
        legacySeen << Seen{p.slot, p.playerId, QByteArray(p.name).left(15) + "^7", p.address, p.name};
    out << StatusCapture{"CoD4X legacy layout",
                         "cod4",
                         {legacyReply(legacy) + kPunkBusterLine},
                         legacySeen,
                         punkBusterList({{0, kColouredCopy}, {1, kPlain}, {4, kTitleName}})};
    // Names of 16 bytes touch a last message of seven digits; one ends in
    // digits and holds a "^7" of its own.
    const QByteArray sixteen = "SixteenCharNames", coloured = "^1Red^7Sniper099";
    out << StatusCapture{"Black Ops without a closing ^7, names touching the last message",
                         "cod7",
                         {kBlackOpsHead +
                          stockRow(0, "50", 10, "1234567890", sixteen, 1234567, addressOf(0), 6, "") +
                          stockRow(1, "50", 10, "1234567891", coloured, 7654321, addressOf(1), 6, "") +
                          stockRow(2, "50", 10, "1234567892", kPlain, 12, addressOf(2), 6, "") + "\n"},
                         {{0, "1234567890", sixteen, addressOf(0), sixteen},
                          {1, "1234567891", coloured, addressOf(1), coloured},
                          {2, "1234567892", kPlain, addressOf(2), kPlain}}};
    return out;
}

// A PunkBuster list with event lines between its rows and after its
// closing line, and what its rows hold (slot, name as printed).
struct PunkBusterCapture {
    const char* name;
    QList<QByteArray> datagrams;
    QList<std::pair<int, QByteArray>> players; // status slot, name as set
};

inline QList<PunkBusterCapture> punkBusterCaptures() {
    const QList<std::pair<int, QByteArray>> players{
        {0, kColouredCopy}, {1, kPlain}, {2, kTitleName}, {3, kExactTitleName}};
    const QByteArray between = punkBusterList(players, kPunkBusterLine);
    return {
        {"PunkBuster list, event lines between the rows and after it", {between + kPunkBusterLeft}, players},
        {"PunkBuster list, cut in two inside a row", {between.left(300), between.mid(300)}, players}};
}

// ---- The PunkBuster dialogs' lists and the team status ----------------------

// pb_sv_banlist: names that begin or end with a double quote, a run of
// blanks, and a row without its "{elapsed/duration}" field.
inline const QByteArray kBanList =
    "PunkBuster Server: Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]\n"
    "PunkBuster Server: 1 0123456789abcdef0123456789abcde1 {5/1440} \"\"Sniper\" \"1.2.3.4:28960\" \"wall "
    "hack\" \"\"\n"
    "PunkBuster Server: 2 0123456789abcdef0123456789abcde2 {0/0} \"Sniper\"\" \"1.2.3.5:28960\" \"aimbot\" "
    "\"\"\n"
    "PunkBuster Server: Player GUID Computed 0123456789abcdef0123456789abcdef(-) (slot #5) 10.0.0.9:28960 "
    "Bravo\n"
    "PunkBuster Server: 3 0123456789abcdef0123456789abcde3 {0/0} \"Two  Blanks\" \"1.2.3.6:28960\" \"\" "
    "\"\"\n"
    "PunkBuster Server: 4 0123456789abcdef0123456789abcde4 \"No Time\" \"1.2.3.7:28960\" \"x\" \"\"\n"
    "PunkBuster Server: End of Ban List (4 of 4 Entries)\n";
// The names the ban list holds, in order, with their entry numbers.
inline const QList<std::pair<QByteArray, QByteArray>> kBanNames{
    {"\"Sniper", "1"}, {"Sniper\"", "2"}, {"Two  Blanks", "3"}, {"No Time", "4"}};

// pb_sv_powerlist: names with quotes and runs of blanks.
inline const QByteArray kPowerList =
    "PunkBuster Server: Player Power List: [Slot #] [GUID] [Points] [Name]\n"
    "PunkBuster Server: 1: 0123456789abcdef0123456789abcde1 10 \"Joe \"Q\"  "
    "Public\"\n"
    "PunkBuster Server: 2: 0123456789abcdef0123456789abcde2 5 \"  Two  Blanks\"\n"
    "PunkBuster Server: End of Player Power List (2 Entries)\n";
inline const QList<QByteArray> kPowerNames{"Joe \"Q\"  Public", "  Two  Blanks"};

// teamstatus: names with quotes and runs of blanks, an event line inside
// the table and one after it.
inline QByteArray teamRow(int slot, const QByteArray& name, const char* team) {
    return Cod4xStatus::printf("%3d %5d %4d %10s ", slot, 10 + slot, 50, "1234567") + name.leftJustified(15) +
           Cod4xStatus::printf(" %4s %7d %-21s %6d %5d\n", team, 0, "10.0.0.9:28960", 4000 + slot, 25000);
}
inline const QByteArray kTeamStatus =
    "map: mp_airfield\n"
    "num score ping guid       name            team lastmsg address               qport  rate\n"
    "--- ----- ---- ---------- --------------- ---- ------- --------------------- ------ -----\n" +
    teamRow(1, "Joe \"Q\"  Public", "1") + kEventLine + teamRow(2, "^1Big  ^2Bob", "2") + "\n" + kEventLine;
inline const QList<QByteArray> kTeamNames{"Joe \"Q\"  Public", "Big  Bob"};

// dvarlist: a value with quotes inside.
inline const QByteArray kDvarList = "S     A sv_hostname \"Say \"hi\" and set sv_hostname x\"\n"
                                    "S R   sv_maxclients \"18\"\n"
                                    "2 total dvars\n";
inline const QByteArray kQuotedHostname = "Say \"hi\" and set sv_hostname x";

} // namespace RealReplies
