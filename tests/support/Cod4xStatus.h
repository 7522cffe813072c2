#pragma once
// "status" replies of CoD4X servers as they print them, and what each row
// gives. By default CoD4X prints a player id and a Steam id where the stock
// table has the GUID, pads the name (with the "^7" it appends) to 33 visible
// characters and the address to 52; with sv_legacymode 1 it prints the stock
// CoD4 columns with the address padded to 52 and no more of a name than its
// first 15 bytes, colour codes counted. Every pad is at least one blank.
// Builds of CoD4X 1.8 differ in the player id's column: 20 wide (19 dashes)
// in the newer ones, 18 (17 dashes) in the older.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Cod4xStatus {

inline const QByteArray kDefaultSeparator =
    "--- ----- ---- ------------------- ----------------- -------------------------------- ------- "
    "---------------------------------------------------- ----- -----";
inline const QByteArray kOlderDefaultSeparator =
    "--- ----- ---- ----------------- ----------------- -------------------------------- ------- "
    "---------------------------------------------------- ----- -----";
inline const QByteArray kLegacySeparator =
    "--- ----- ---- -------------------------------- --------------- ------- "
    "---------------------------------------------------- ----- -----";

struct Player {
    int slot, score;
    const char* ping; // a number or CNCT, ZMBI, PRIM
    const char* playerId;
    const char* steamId; // the default layout only
    const char* name;    // as the player set it, colour codes and all
    int lastMsg;
    const char* address;
    int qport, rate;

    // The name as the server printed it, with the "^7" it appends.
    QString printed() const { return QString::fromLatin1(name) + "^7"; }
    // The name without colour codes, as the lists show it.
    QString plain() const {
        QString out;
        const QString p = printed();
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (p[i] == u'^' && i + 1 < p.size() && p[i + 1].isDigit()) {
                ++i;
                continue;
            }
            out += p[i];
        }
        return out;
    }
    // The cells of the status list: slot, score, ping, GUID (the player id),
    // name, last message, address, qport, rate.
    QStringList cells() const {
        return {QString::number(slot),
                QString::number(score),
                ping,
                playerId,
                plain(),
                QString::number(lastMsg),
                address,
                QString::number(qport),
                QString::number(rate)};
    }
};

template <typename... Args> QByteArray printf(const char* format, Args... args) {
    return QString::asprintf(format, args...).toLatin1();
}

// Blanks up to a width, at least one, as the server pads its columns.
inline QByteArray padTo(const QByteArray& text, int width, int length) {
    return text + QByteArray(qMax(1, width - length), ' ');
}

// The visible length of a name: colour codes take none.
inline int visibleLength(const QByteArray& name) {
    int visible = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '^' && i + 1 < name.size() && name[i + 1] >= '0' && name[i + 1] <= '9') {
            ++i;
            continue;
        }
        ++visible;
    }
    return visible;
}

// The player id's width: 20 in the newer builds, 18 in the older.
inline QByteArray defaultRow(const Player& p, int playerIdWidth = 20) {
    const QByteArray name(p.name);
    return printf("%3i %5i %4s ", p.slot, p.score, p.ping) +
           padTo(p.playerId, playerIdWidth, int(qstrlen(p.playerId))) +
           padTo(p.steamId, 18, int(qstrlen(p.steamId))) + padTo(name + "^7", 33, visibleLength(name)) +
           printf("%7i ", p.lastMsg) + padTo(p.address, 52, int(qstrlen(p.address))) +
           printf(" %5i %5i\n", p.qport, p.rate);
}

// The legacy name column: "%.15s" of the name, "^7", then the blanks that
// the whole name's visible length leaves of 16, at least one.
inline QByteArray legacyRow(const Player& p) {
    const QByteArray name(p.name);
    return printf("%3i %5i %4s ", p.slot, p.score, p.ping) + padTo(p.playerId, 33, int(qstrlen(p.playerId))) +
           padTo(name.left(15) + "^7", 16, visibleLength(name)) + printf("%7i ", p.lastMsg) +
           padTo(p.address, 52, int(qstrlen(p.address))) + printf(" %5i %5i\n", p.qport, p.rate);
}

// A two-word name, a player still connecting, a bot, a player id of 20
// digits, an IPv6 address, a name that fills its column.
inline const QList<Player> kDefaultPlayers{
    {0, 12, "48", "2310346614623479164", "76561198012345678", "^1Sniper", 0, "10.0.0.2:28960", 1234, 25000},
    {1, 3, "72", "2310346614623479165", "76561198012345679", "Max   ^2Power", 50, "10.0.0.3:28960", 4321,
     25000},
    {2, 0, "CNCT", "2310346614623479166", "0", "Newcomer", 1450, "10.0.0.4:-2896", 777, 5000},
    {3, 7, "0", "0", "0", "bot3", 0, "bot", 3, 5000},
    {11, -2, "999", "18446744073709551615", "76561198000000011", "Tom&Jerry", 9999, "10.0.0.11:28960", 65535,
     100000},
    {12, 0, "ZMBI", "2310346614623479170", "0", "^3Gone", 0, "[2001:db8::c]:28960", 12, 25000},
    {13, 1, "PRIM", "2310346614623479171", "76561198000000013", "ThirtyThreeCharactersAreTheWidth", 0,
     "10.0.0.13:28960", 13, 25000},
};

inline const QList<Player> kLegacyPlayers{
    {0, 12, "48", "0123456789abcdef0123456789abcdef", "", "^1Sniper", 0, "10.0.0.2:28960", 1234, 25000},
    {1, 3, "72", "fedcba9876543210fedcba9876543210", "", "Max   ^2Power", 50, "10.0.0.3:28960", 4321, 25000},
    {2, 0, "CNCT", "00000000000000000000000000000002", "", "Newcomer", 1450, "10.0.0.4:28960", 777, 5000},
    {3, 7, "0", "0", "", "bot3", 0, "bot", 3, 5000},
};

inline QByteArray defaultHead(bool olderBuild = false) {
    return QByteArray("hostname: ^2My ^7CoD4X Server\n"
                      "version : 1.8 build 1234 linux-i386 Jun  1 2024\n"
                      "map     : mp_crash\n\n") +
           (olderBuild
                ? "num score ping playerid          steamid           name                             "
                : "num score ping playerid            steamid           name                             ") +
           "lastmsg address                                              qport rate\n" +
           (olderBuild ? kOlderDefaultSeparator : kDefaultSeparator) + "\n";
}

inline QByteArray legacyHead() {
    return "map: mp_crash\n"
           "num score ping guid                             name            lastmsg address                  "
           "    "
           "                        qport rate\n" +
           kLegacySeparator + "\n";
}

// Whole replies, LF line ends, closed by an empty line.
inline QByteArray defaultReply(const QList<Player>& players = kDefaultPlayers, bool olderBuild = false) {
    QByteArray out = defaultHead(olderBuild);
    for (const Player& p : players)
        out += defaultRow(p, olderBuild ? 18 : 20);
    return out + "\n";
}

inline QByteArray legacyReply(const QList<Player>& players = kLegacyPlayers) {
    QByteArray out = legacyHead();
    for (const Player& p : players)
        out += legacyRow(p);
    return out + "\n";
}

// ---- The print calls ---------------------------------------------------------
// CoD4X's SV_Status_f (src/sv_cmds.c) prints a row cell by cell: "%3i ",
// "%5i ", the ping ("%4i " or CNCT, ZMBI, PRIM), each id and the name with
// its "^7", each blank of their padding a print of its own, "%7i ", the
// address and each blank of its padding, " %5i" qport, " %5i" rate and the
// line end. Its rcon buffer gathers the prints and sends what it holds when
// the next one does not fit (FakeGameServer::PrintedThroughBuffer), so a
// long table is cut between any two of them, inside a row's padding too.

inline QList<QByteArray> blankPrints(int count) {
    return QList<QByteArray>(qMax(1, count), QByteArray(" "));
}

inline QList<QByteArray> defaultPrints(const Player& p, int playerIdWidth = 20) {
    const QByteArray name(p.name);
    QList<QByteArray> out{printf("%3i ", p.slot), printf("%5i ", p.score), printf("%4s ", p.ping),
                          p.playerId};
    out += blankPrints(playerIdWidth - int(qstrlen(p.playerId)));
    out << p.steamId;
    out += blankPrints(18 - int(qstrlen(p.steamId)));
    out << name << "^7";
    out += blankPrints(33 - visibleLength(name));
    out << printf("%7i ", p.lastMsg) << p.address;
    out += blankPrints(52 - int(qstrlen(p.address)));
    return out << printf(" %5i", p.qport) << printf(" %5i", p.rate) << "\n";
}

// A whole default reply as its prints: each line of the head one print,
// the rows, the closing line end.
inline QList<QByteArray> defaultReplyPrints(const QList<Player>& players) {
    QList<QByteArray> out;
    QList<QByteArray> head = defaultHead().split('\n');
    head.removeLast(); // behind the separator's line end
    for (const QByteArray& line : head)
        out << line + "\n";
    for (const Player& p : players)
        out += defaultPrints(p);
    return out << "\n";
}

// `count` players of the default layout in slots 0, 1, ...: names of
// different lengths, some in colours, one of two words.
inline QList<Player> crowd(int count) {
    static QList<QByteArray> kept; // the texts the players point into
    static const char* const names[] = {"Alpha",       "^1Red^7Fox", "Bravo  Two",      "Charlie", "^4Blue",
                                        "Delta_Force", "Echo",       "^2Green^3Goblin", "Foxtrot", "Golf"};
    QList<Player> out;
    for (int slot = 0; slot < count; ++slot) {
        const QByteArray n = QByteArray::number(slot);
        kept << names[slot % 10] + n << "231034661462347" + n.rightJustified(4, '0')
             << "765611980123" + n.rightJustified(5, '0')
             << "10.0." + n + "." + QByteArray::number(slot * 7 % 250) + ":28960";
        const qsizetype k = kept.size();
        out << Player{slot,
                      slot % 7,
                      slot % 5 == 4 ? "CNCT" : "48",
                      kept[k - 3].constData(),
                      kept[k - 2].constData(),
                      kept[k - 4].constData(),
                      slot % 3 == 0 ? 0 : 50,
                      kept[k - 1].constData(),
                      1000 + slot,
                      25000};
    }
    return out;
}

} // namespace Cod4xStatus
