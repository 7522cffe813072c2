/*
 * Feeds printed replies of "status", the PunkBuster player list and team status to the parser, and
 * compares the cells that come out with the cells that went in. Small builders print rows,
 * buffered() puts a header before each datagram and cleans it, PlayerList::Parse reads the joined
 * text, and rowsOf() flattens the result into lists of strings. Other readers of the same buffer
 * (say box, logger, kick check, chat monitor) are held to the same rows. Each test has a _data
 * function that fills a table; the test function runs once per row of it. The columns a data
 * function adds, the values streamed into each row and the QFETCH names and types must stay in
 * step. Test players hold bare character pointers, so text made at run time lives in static lists.
 */
#include "Cod4xStatus.h"
#include "FakeGameServer.h"
#include "RealReplies.h"
#include "chat/WordRules.h"
#include "core/Games.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/RowOrder.h"
#include "server/logger/PlayerLoggerRows.h"
#include "server/players/PlayerMessages.h"
#include "server/players/PlayerTarget.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace PlayerMessages {
// Failures name the players that differ.
char* toString(const Player& p) {
    // QCOMPARE finds this overload through the namespace of its argument, so it must stay beside
    // Player's type. It must return a heap array, as QTest::toString does, because the test
    // library frees the result with delete[].
    return QTest::toString(p.slot + " | " + p.name);
}
} // namespace PlayerMessages

namespace PlayerLogger {
// Found through Row's namespace in the same way. Without it a failed comparison of logger rows
// would not print the fields that differ.
char* toString(const Row& r) {
    return QTest::toString(r.id + " | " + r.guid + " | " + r.name + " | " + r.address);
}
} // namespace PlayerLogger

using PlayerList::Table;
using Rows = QList<QStringList>;
// QFETCH and addColumn carry values through Qt's meta type system, which has to know these types.
// The macro specialises a template of Qt's, so it has to stand outside the namespaces around it.
Q_DECLARE_METATYPE(QList<RealReplies::Seen>)
Q_DECLARE_METATYPE(PlayerList::Table)

namespace {

// The lines a status reply begins with, up to the game's separator.
QByteArray statusHead(const char* game) {
    // The line of column names is the same for every game here; only the separator under it
    // changes, and that is looked up by the game's code. The line end behind the separator
    // matters: a separator whose line has not ended is not taken for a table's start, as
    // tableByStartLine_data checks.
    return QByteArray("map: mp_crash\nnum score ping guid name lastmsg address qport rate\n") +
           Games::ByCode(QLatin1String(game)).statusSeparator + "\n";
}

// The rows bring their own line ends, so the one added here makes an empty line, which ends the
// table. A case that needs a table without its end joins statusHead() and rows itself.
QByteArray statusReply(const char* game, const QByteArray& rows) {
    return statusHead(game) + rows + "\n";
}

// Its first words, up to "Player List:", start a list when they stand at the start of a line. The
// columns in brackets may differ: tableByStartLine_data reads a list under another set of them.
const QByteArray kPunkBusterHead =
    "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
    "[Auth Rate] [Recent SS] [O/S] [Name]\n";

// The closing line is put straight behind the rows, so the last row must end with a line end of
// its own. The count is only printed, not taken from the rows; callers pass the number that fits.
QByteArray punkBusterReply(const QByteArray& rows, int players) {
    return kPunkBusterHead + rows + "PunkBuster Server: End of Player List (" + QByteArray::number(players) +
           " Players)\n";
}

// A status row as the server prints it, the GUID right-aligned in its column.
QByteArray statusRow(int slot, int score, const char* ping, int guidWidth, const char* guid, const char* name,
                     int lastMsg, const char* address, int qport, int rate) {
    // The star takes the GUID's width from the argument before it, so one format serves every
    // game: slot 5, score 10, ping "50" and width 6 give "  5    10   50 123456 " before the name.
    // The widths are minimums: a longer name or address pushes what follows to the right and is
    // not cut. No "^7" is added behind the name; a caller who wants one writes it into the name.
    return QString::asprintf("%3d %5d %4s %*s %-15s %7d %-21s %5d %5d\n", slot, score, ping, guidWidth, guid,
                             name, lastMsg, address, qport, rate)
        .toLatin1();
}

// The buffer the player-list socket makes of these datagrams.
QString buffered(const QList<QByteArray>& datagrams, bool flagged = false) {
    // Each datagram gets its header and is cleaned on its own before the texts are joined, so a
    // row cut between two datagrams closes up again with nothing in between. Cleaning the joined
    // text once would be another test: the headers would then stand inside rows.
    QString buffer;
    for (const QByteArray& d : datagrams)
        buffer += Rcon::CleanPlayerlistReply(FakeGameServer::Header(flagged) + d);
    return buffer;
}

// Status rows come first, then PunkBuster rows; a reply asked for one table fills just one of the
// two lists. Team status rows are left out, so a team table gives no rows here even when it was
// read: teamStatusRows() collects them itself.
Rows rowsOf(const PlayerList::Reply& reply) {
    Rows rows;
    for (const auto& r : reply.players)
        rows << r.cells();
    for (const auto& r : reply.punkBuster)
        rows << r.cells();
    return rows;
}

// Drops which table was found and keeps the cells. A test that must tell an empty table from no
// table calls PlayerList::Parse itself.
Rows parse(const QString& buffer, Table table, const QString& game) {
    return rowsOf(PlayerList::Parse(buffer, table, game));
}

// The text is taken by value because replace() changes it in place, and the caller's copy must
// keep its LF ends. Give it text with LF alone: a CR LF in it would become CR CR LF.
QByteArray crLf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// 32 characters, the length of a whole GUID, and it begins with digits. A slot printed without a
// blank before it can therefore be told only by counting: in "12" and this GUID the last 32
// characters are the GUID and "12" is the slot.
const char* const kGuid = "0123456789abcdef0123456789abcdef";

Rows cellsOf(const QList<Cod4xStatus::Player>& players) {
    Rows rows;
    for (const auto& p : players)
        rows << p.cells();
    return rows;
}

// Three players of a CoD4 server and the cells they give.
QByteArray threePlayers() {
    // Each row has its own hard spot: colour codes around the name, a run of three blanks inside
    // the name, and a bot whose ping and address are words and whose GUID is "0".
    return statusRow(0, 12, "48", 32, kGuid, "^1Sniper^7", 0, "10.0.0.2:28960", 1234, 25000) +
           statusRow(1, 3, "72", 32, "fedcba9876543210fedcba9876543210", "Max   Power", 50, "10.0.0.3:28960",
                     4321, 25000) +
           statusRow(2, 0, "CNCT", 32, "0", "bot2", 0, "loopback", 12345, 5000);
}

Rows threePlayerCells() {
    // Row for row what threePlayers() prints, so both change together. The colour codes of
    // "^1Sniper^7" are gone, while the three blanks in "Max   Power" stay.
    return {{"0", "12", "48", kGuid, "Sniper", "0", "10.0.0.2:28960", "1234", "25000"},
            {"1", "3", "72", "fedcba9876543210fedcba9876543210", "Max   Power", "50", "10.0.0.3:28960",
             "4321", "25000"},
            {"2", "0", "CNCT", "0", "bot2", "0", "loopback", "12345", "5000"}};
}

// Players with names of blanks and colour codes.
QByteArray statusPlayers(int count, Rows* cells = nullptr) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        // The remainder keeps the colour code to one digit. With 12 written out in full, the 2
        // would be left behind as part of the name.
        const QByteArray name = "^" + QByteArray::number(i % 10) + "Player  " + QByteArray::number(i) + "^7";
        const QByteArray address = "192.168.1." + QByteArray::number(i + 1) + ":28960";
        rows +=
            statusRow(i, i * 3, "50", 32, kGuid, name.constData(), i, address.constData(), 1000 + i, 25000);
        if (cells)
            *cells << QStringList{QString::number(i),
                                  QString::number(i * 3),
                                  "50",
                                  kGuid,
                                  "Player  " + QString::number(i),
                                  QString::number(i),
                                  QString::fromLatin1(address),
                                  QString::number(1000 + i),
                                  "25000"};
    }
    return rows;
}

QByteArray punkBusterPlayers(int count, Rows* cells = nullptr) {
    // Eight cells come of each row: the "(-)" behind the GUID is dropped, the "(W)" has no cell,
    // and the name loses its quotes and colour codes, so row 2 ends in "Max Power 2".
    QByteArray rows;
    // PunkBuster counts its slots from 1, where the status table counts from 0.
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        rows += "PunkBuster Server: " + n + "  " + kGuid + "(-) 192.168.1." + n +
                ":28960 OK   1 5.0 0 (W) \"^1Max ^7Power " + n + "\"\n";
        if (cells)
            *cells << QStringList{QString::number(i),
                                  kGuid,
                                  "192.168.1." + QString::number(i) + ":28960",
                                  "OK",
                                  "1",
                                  "5.0",
                                  "0",
                                  "Max Power " + QString::number(i)};
    }
    return rows;
}

// The current map of a team-status test: mp_airfield in this gametype.
std::optional<MapStatus> playing(const char* gametype) {
    // The result always holds a map. An empty gametype, playing(""), is a different case from an
    // empty optional: the first means a map known without its gametype, the second that nothing is
    // known yet, and team 0 is named differently in the two.
    return MapStatus{QStringLiteral("mp_airfield"), QString::fromLatin1(gametype)};
}

// A team-status reply: what stands before the separator is not read.
QByteArray teamReply(const QByteArray& rows) {
    // The separator is the parser's own constant, so a change to it reaches these replies too. The
    // line end behind the rows makes the empty line that closes the table.
    return QByteArray("map: mp_airfield\nnum score ping guid       name            team lastmsg address "
                      "              qport  rate\n") +
           QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" + rows + "\n";
}

QByteArray teamRow(int slot, const char* name, const char* team, int lastMsg = 0) {
    // Score and qport are derived from the slot so that each row differs and a shifted cell shows:
    // slot 3 gives score 13 and qport 4003. The name is printed without a "^7" of its own.
    return QString::asprintf("%3d %5d %4d %10s %-15s %4s %7d %-21s %6d %5d\n", slot, 10 + slot, 50, "1234567",
                             name, team, lastMsg, "10.0.0.9:28960", 4000 + slot, 25000)
        .toLatin1();
}

QStringList teamCells(const char* team, int slot, const char* name, int lastMsg = 0) {
    // Repeats the sums of teamRow(), so the two must change together. The team comes first here
    // although it is printed behind the name, and it is the word shown, "Allies", where teamRow()
    // takes the number printed, "2".
    return {team,
            QString::number(slot),
            QString::number(10 + slot),
            "50",
            "1234567",
            name,
            QString::number(lastMsg),
            "10.0.0.9:28960",
            QString::number(4000 + slot),
            "25000"};
}

// ---- Every layout, names as players choose them ----------------------------------

using Cod4xStatus::Player;

// A stock row as the engines print it: the GUID and a blank, the name and
// the "^7" that closes it, then blanks up to 16 characters counted with the
// colour codes and none when it is that long (so a last message of seven
// digits touches it), the address padded to 22 without a blank when it
// fills them, then qport and rate.
QByteArray stockRow(const Player& p, int guidWidth, int qportWidth) {
    // The padding counts the name without its closing "^7": "bot3" gets 12 blanks, a name of 16
    // characters or more none. A 16-character name with a last message of 1234567 is thus printed
    // as "GoneForAWhileNow^71234567 ", where only the "^7" parts the two. qMax keeps the count
    // from going below zero for longer names.
    const QByteArray name(p.name), address(p.address);
    return Cod4xStatus::printf("%3i %5i %4s ", p.slot, p.score, p.ping) +
           Cod4xStatus::padTo(p.playerId, guidWidth + 1, int(qstrlen(p.playerId))) + name + "^7" +
           QByteArray(qMax(0, 16 - int(name.size())), ' ') + Cod4xStatus::printf("%7i ", p.lastMsg) +
           address + QByteArray(qMax(0, 22 - int(address.size())), ' ') +
           Cod4xStatus::printf("%*i %5i\n", qportWidth, p.qport, p.rate);
}

// Names players choose: inner blanks, quotes, an ampersand, colour codes,
// 15, 16 and 32 characters, names that touch a last message of seven
// digits; a bot and a player still connecting.
QList<Player> chosenNames(bool ipv6) {
    // The cases are picked for their edges. "^1Red^7 ^4Blue" has a "^7" that is not its end,
    // "^2Green ^3and 99" ends in digits right before a last message of seven digits, and the IPv6
    // address has colons besides the one before its port. The texts are literals, so the pointers
    // in the players stay valid after the return.
    return {
        {0, 12, "48", "2310346614623479164", "76561198012345678", "name with  two blanks", 0,
         "10.0.0.2:28960", 1234, 25000},
        {1, 3, "72", "2310346614623479165", "76561198012345679", "Joe \"Q\" Public", 50, "10.0.0.3:28960",
         4321, 25000},
        {2, 0, "CNCT", "2310346614623479166", "0", "Tom&Jerry", 1450, "10.0.0.4:28960", 777, 5000},
        {3, 7, "0", "0", "0", "bot3", 0, "bot", 3, 5000},
        {4, -2, "999", "2310346614623479168", "76561198000000004", "^1Red^7 ^4Blue", 9999, "10.0.0.5:28960",
         65535, 25000},
        {5, 1, "60", "2310346614623479169", "76561198000000005", "FifteenCharName", 0, "10.0.0.6:28960", 5,
         25000},
        {6, 1, "60", "2310346614623479170", "76561198000000006", "SixteenCharNames", 0, "10.0.0.7:28960", 6,
         25000},
        {7, 1, "60", "2310346614623479171", "76561198000000007", "ThirtyTwoCharactersAreALongName!", 12,
         "10.0.0.8:28960", 7, 25000},
        {8, 0, "ZMBI", "2310346614623479172", "0", "GoneForAWhileNow", 1234567, "10.0.0.9:28960", 8, 25000},
        {9, 0, "ZMBI", "2310346614623479173", "0", "^2Green ^3and 99", 7654321,
         ipv6 ? "[2001:db8::9]:28960" : "10.0.0.10:28960", 9, 25000},
    };
}

// 64 players of those names, in 64 slots.
QList<Player> sixtyFourPlayers(bool ipv6) {
    // The players returned hold bare pointers into these byte arrays, so the list is static, is
    // filled once and is not changed again. A local list would leave each address dangling after
    // the return.
    static QList<QByteArray> addresses;
    if (addresses.isEmpty())
        for (int i = 0; i < 64; ++i)
            addresses << "192.168.1." + QByteArray::number(i + 1) + ":28960";
    const QList<Player> names = chosenNames(ipv6);
    QList<Player> players;
    for (int i = 0; i < 64; ++i) {
        // The ten names come round again with new slots, so slots 3 and 13 are both "bot3". The
        // bot keeps "bot" as its address; every other player gets the address of his slot, so
        // players of the same name still differ.
        Player p = names[i % names.size()];
        p.slot = i;
        if (qstrcmp(p.address, "bot") != 0) p.address = addresses[i].constData();
        players << p;
    }
    return players;
}

// A reply in datagrams of at most `size` bytes, each with its header, cut
// wherever the size falls (inside rows too), as a server sends a long reply.
QString inDatagrams(const QByteArray& reply, int size) {
    // mid() cuts the last piece short by itself, and an empty reply gives no datagram. The size
    // must be above 0, as the loop would not move on otherwise; a caller whose size of 0 means one
    // datagram goes to buffered() instead.
    QList<QByteArray> datagrams;
    for (qsizetype at = 0; at < reply.size(); at += size)
        datagrams << reply.mid(at, size);
    return buffered(datagrams);
}

// The texts the connection keeps of these datagrams, each on its own.
QStringList cleaned(const QList<QByteArray>& datagrams) {
    // The texts stay apart because the checks on whether a table arrived in turn need to know
    // where one datagram ended and the next began. Joined text no longer shows that.
    QStringList out;
    for (const QByteArray& d : datagrams)
        out << Rcon::CleanPlayerlistReply(FakeGameServer::Header() + d);
    return out;
}

// ---- A piece lost in the network ---------------------------------------------------

// Thirty players of CoD4X's default layout as it prints them, and a place
// in one player's row: where the network lost what lay between two such
// places, the text before the first and after the second join.
struct Crowd {
    // The order of these two members matters: members are set up in the order they are declared,
    // and the reply is printed from the players.
    QList<Cod4xStatus::Player> players = Cod4xStatus::crowd(30);
    QByteArray reply = Cod4xStatus::defaultReply(players);
    // The slot is used as the index into the players. The row is printed again rather than stored,
    // and lineStart() finds it by its whole text, so this must print the very bytes that
    // defaultReply() does.
    QByteArray row(int slot) const { return Cod4xStatus::defaultRow(players[slot]); }
    qsizetype lineStart(int slot) const { return reply.indexOf(row(slot)); }
    // The place `offset` characters after a cell of a row: "line" (its
    // start), "name", "pad" (the blanks behind the name's "^7"), "lastmsg",
    // "steamid", "address", "addrpad" (the blanks behind the address),
    // "end" (behind its line end).
    qsizetype at(int slot, const char* cell, int offset = 0) const {
        // The place inside the row is found first, then added to the row's start in the reply.
        // "line", like any word not listed below, leaves it at 0, the row's start, so a misspelt
        // cell name raises no error.
        const Cod4xStatus::Player& p = players[slot];
        const QByteArray r = row(slot);
        const QByteArray what(cell);
        qsizetype in = 0;
        if (what == "name") in = r.indexOf(p.name);
        // The 2 steps over the "^7" behind the name, so offset 3 means three blanks into the
        // padding.
        if (what == "pad") in = r.indexOf(QByteArray(p.name) + "^7") + qstrlen(p.name) + 2;
        // The search starts at the name's closing code, so that equal digits in the columns before
        // it are not found. The number is looked for as it is printed, seven wide, so the place is
        // the start of its column and not its first digit.
        if (what == "lastmsg") in = r.indexOf(Cod4xStatus::printf("%7i ", p.lastMsg), r.indexOf("^7 "));
        if (what == "steamid") in = r.indexOf(p.steamId);
        if (what == "address") in = r.indexOf(p.address);
        if (what == "addrpad") in = r.indexOf(p.address) + qstrlen(p.address);
        if (what == "end") in = r.size();
        return lineStart(slot) + in + offset;
    }
};

} // namespace

// The player tables of "status" and "pb_sv_plist" as real servers print them.
class tst_PlayerListReply : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: it calls x_data first and then x once for each row added. A
    // renamed test needs its data function renamed too, or it runs without the table its QFETCH
    // lines read.
    void statusRows_data();
    void statusRows();
    void cod4xLayouts_data();
    void cod4xLayouts();
    void namesAsPrintedInEveryLayout_data();
    void namesAsPrintedInEveryLayout();
    void everyReaderReadsTheSameRows_data();
    void everyReaderReadsTheSameRows();
    void punkBusterReadersReadTheSameRows_data();
    void punkBusterReadersReadTheSameRows();
    void unknownLayoutGivesNoRows_data();
    void unknownLayoutGivesNoRows();
    void punkBusterRows_data();
    void punkBusterRows();
    void punkBusterRowsMissingACharacter_data();
    void punkBusterRowsMissingACharacter();
    void punkBusterRowsOnlyInsideTheList_data();
    void punkBusterRowsOnlyInsideTheList();
    void aRowGluedAcrossALostPieceIsNoPlayer_data();
    void aRowGluedAcrossALostPieceIsNoPlayer();
    void punkBusterListInTurn_data();
    void punkBusterListInTurn();
    void gluedRowsReadAsTheirTwins_data();
    void gluedRowsReadAsTheirTwins();
    void anyHeaderLineEndAndSplit_data();
    void anyHeaderLineEndAndSplit();
    void tableByStartLine_data();
    void tableByStartLine();
    void linesAndCompleteReplies_data();
    void linesAndCompleteReplies();
    void autoScreenshotState_data();
    void autoScreenshotState();
    void teamStatusRows_data();
    void teamStatusRows();
    void parseTime_data();
    void parseTime();
};

void tst_PlayerListReply::statusRows_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("whole"); // every line that begins as a row reads in its forms

    // Every game with its own separator and GUID column.
    const struct {
        // The GUID width belongs to the game, since each separator has a GUID column of its own.
        // The last entry stands for a window that is not connected, which has a separator as well.
        const char* game;
        int guidWidth;
        const char* guid;
    } games[] = {{"cod", 6, "123456"},       {"coduo", 6, "42"},
                 {"cod2", 6, "654321"},      {"cod4", 32, kGuid},
                 {"cod5", 10, "1234567890"}, {"cod6", 32, "0123456789abcdef"},
                 {"cod7", 10, "987654321"},  {Games::kNotConnected.data(), 6, "1"}};
    for (const auto& g : games) {
        QTest::addRow("one-word name, %s", g.game)
            << g.game
            << statusReply(g.game, statusRow(5, 10, "50", g.guidWidth, g.guid, "Sniper", 0, "1.2.3.4:28960",
                                             1234, 25000))
            << Rows{{"5", "10", "50", g.guid, "Sniper", "0", "1.2.3.4:28960", "1234", "25000"}} << true;
    }
    // The "^7" inside the name does not end it: the name runs on to the last one, and the four
    // blanks before "Power" stay while both colour codes go.
    QTest::newRow("two words, blanks and colour codes")
        << "cod4"
        << statusReply("cod4", "  3    20   60 " + QByteArray(kGuid) +
                                   " ^1Max    ^7Power^7   50 "
                                   "10.0.0.1:28960   777 25000\n")
        << Rows{{"3", "20", "60", kGuid, "Max    Power", "50", "10.0.0.1:28960", "777", "25000"}} << true;
    // The name begins with a number of its own, so a reader that takes the first numbers it meets
    // for columns would move the cells. The 0 has to stay in the name.
    QTest::newRow("name 0 Cool behind a score of 0")
        << "cod2"
        << statusReply("cod2", statusRow(4, 0, "40", 6, "123", "0 Cool", 100, "1.2.3.4:28960", 1, 2))
        << Rows{{"4", "0", "40", "123", "0 Cool", "100", "1.2.3.4:28960", "1", "2"}} << true;
    // With no name printed, the name cell is empty and the last message keeps its own cell. If the
    // fields were simply counted from the left, every cell behind the GUID would be one off.
    QTest::newRow("nine fields: no name")
        << "cod2" << statusReply("cod2", "  7     1   30 123456 0 1.2.3.4:28960 1234 25000\n")
        << Rows{{"7", "1", "30", "123456", "", "0", "1.2.3.4:28960", "1234", "25000"}} << true;
    // The stray line stands between two rows to show that it neither ends the table nor spoils the
    // row behind it. It does not begin as a row, so the table still counts as whole.
    QTest::newRow("a one-field line is no row")
        << "cod2"
        << statusReply("cod2", statusRow(1, 0, "40", 6, "1", "A", 0, "1.1.1.1:1", 1, 2) + "garbage\n" +
                                   statusRow(2, 0, "40", 6, "2", "B", 0, "1.1.1.2:1", 1, 2))
        << Rows{{"1", "0", "40", "1", "A", "0", "1.1.1.1:1", "1", "2"},
                {"2", "0", "40", "2", "B", "0", "1.1.1.2:1", "1", "2"}}
        << true;
    // One pass over the colour codes is not enough: taking "^1" out of "^^12" leaves "^2", which
    // is a colour code again and goes too. The name cell is then empty.
    QTest::newRow("^^12 is no name") << "cod2"
                                     << statusReply("cod2", statusRow(1, 0, "40", 6, "1", "^^12", 0,
                                                                      "1.1.1.1:1", 1, 2))
                                     << Rows{{"1", "0", "40", "1", "", "0", "1.1.1.1:1", "1", "2"}} << true;
    // chopped(1) takes off the last line end. statusReply() cannot be used here, as the line end
    // it adds would finish the second row.
    QTest::newRow("text after the last line end is no row")
        << "cod2"
        << statusHead("cod2") + statusRow(1, 0, "40", 6, "1", "A", 0, "1.1.1.1:1", 1, 2) +
               statusRow(2, 0, "40", 6, "2", "B", 0, "1.1.1.2:1", 1, 2).chopped(1)
        << Rows{{"1", "0", "40", "1", "A", "0", "1.1.1.1:1", "1", "2"}} << true;
    // Three fields fill the first three cells from the front and the last three from the back, so
    // "9", "ZMBI" and "x" show up twice, with empty cells between. The row is still listed, but
    // the table is not whole, which is what tells the caller to doubt it.
    QTest::newRow("a short line counts its fields by position")
        << "cod2" << statusReply("cod2", "  9 ZMBI x\n")
        << Rows{{"9", "ZMBI", "x", "", "", "", "9", "ZMBI", "x"}} << false;
    // The engines have 64 slots, numbered from 0.
    const QByteArray a = statusRow(1, 0, "40", 6, "1", "A", 0, "1.1.1.1:1", 1, 2);
    // The good row that stands before each bad line below. Getting back just this row shows that
    // the bad line was skipped and took nothing else with it.
    const Rows aCells{{"1", "0", "40", "1", "A", "0", "1.1.1.1:1", "1", "2"}};
    // 100 fills the slot's three columns, so it is printed without a blank before it and is
    // otherwise a row in good form. Only the range of the slot rules it out.
    QTest::newRow("a slot of three digits is no row")
        << "cod2" << statusReply("cod2", a + statusRow(100, 0, "40", 6, "9", "C", 0, "1.1.1.3:1", 1, 2))
        << aCells << true;
    // The lines have as many fields as a row with a name, so the field count does not keep them
    // out. Their first word begins with a digit but is not a number to its end.
    QTest::newRow("a command after the slot is no row")
        << "cod2" << statusReply("cod2", a + "3;quit a b c d e f g h i\n" + " 3;quit a b c d e f g h i\n")
        << aCells << true;
    // replace() changes each "  2 " it finds. The GUID column, which is right-aligned and also
    // holds 2, is therefore printed as "2x" along with the slot.
    QTest::newRow("a letter for a slot is no row")
        << "cod2"
        << statusReply("cod2",
                       a + statusRow(2, 0, "40", 6, "2", "B", 0, "1.1.1.2:1", 1, 2).replace("  2 ", " 2x "))
        << aCells << true;
    // Three times 64 and 8 more make 200 rows, each in good form. The later ones repeat slots
    // already read, so what is kept must be the first 64 in the order printed.
    Rows first64;
    const QByteArray sixtyFour = statusPlayers(64, &first64);
    QTest::newRow("200 rows: the first 64")
        << "cod4" << statusReply("cod4", sixtyFour + sixtyFour + sixtyFour + statusPlayers(8)) << first64
        << true;
}

void tst_PlayerListReply::statusRows() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(Rows, rows);
    QFETCH(bool, whole);
    // The table is compared before the rows, so a reply that was not recognised fails there and
    // not as a missing row.
    const PlayerList::Reply parsed = PlayerList::Parse(buffered({reply}), Table::Status, game);
    QCOMPARE(parsed.table, Table::Status);
    QCOMPARE(rowsOf(parsed), rows);
    QCOMPARE(parsed.StatusRowsWhole(), whole);
}

void tst_PlayerListReply::cod4xLayouts_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("idColumns");
    QTest::addColumn<Rows>("rows");
    // The layouts differ in their id columns: the default one prints two, the legacy one a single
    // column. The window's game varies in the rows below to show that the reply's own header
    // decides the layout.
    const QByteArray byDefault = Cod4xStatus::defaultReply(), legacy = Cod4xStatus::legacyReply();
    const Rows defaultCells = cellsOf(Cod4xStatus::kDefaultPlayers);
    const Rows legacyCells = cellsOf(Cod4xStatus::kLegacyPlayers);
    QTest::newRow("default layout") << "cod4" << byDefault << 2 << defaultCells;
    QTest::newRow("default layout, CR LF") << "cod4" << crLf(byDefault) << 2 << defaultCells;
    QTest::newRow("default layout on a CoD2 window") << "cod2" << byDefault << 2 << defaultCells;
    QTest::newRow("legacy layout") << "cod4" << legacy << 1 << legacyCells;
    QTest::newRow("legacy layout on a CoD5 window") << "cod5" << legacy << 1 << legacyCells;
    // A header without players is still a status table, with its two id columns and no rows. That
    // is not the same as finding no table at all.
    QTest::newRow("only the header") << "cod4" << Cod4xStatus::defaultReply({}) << 2 << Rows{};
}

void tst_PlayerListReply::cod4xLayouts() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(int, idColumns);
    QFETCH(Rows, rows);
    const QString buffer = buffered({reply});
    // Three ways into the parser are asked about the same buffer: the table of a wanted kind, the
    // text of the status table, and the parsed rows. They must agree on the table's text and
    // layout, or two readers of one reply would show different players.
    const PlayerList::TableText table = PlayerList::FindTable(buffer, Table::Status, game);
    QCOMPARE(table.table, Table::Status);
    QCOMPARE(table.layout.idColumns, idColumns);
    const PlayerList::TableText status = PlayerList::StatusTableText(buffer, game);
    QCOMPARE(status.table, Table::Status);
    QCOMPARE(status.text, table.text);
    QCOMPARE(status.layout.idColumns, idColumns);
    const PlayerList::Reply parsed = PlayerList::Parse(buffer, Table::Status, game);
    QCOMPARE(parsed.table, Table::Status);
    QCOMPARE(rowsOf(parsed), rows);
}

void tst_PlayerListReply::namesAsPrintedInEveryLayout_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("datagramSize"); // 0: one datagram
    QTest::addColumn<QList<Player>>("players");

    // The GUID and qport widths each stock game prints; "cod5" and "cod7" differ from the others
    // in both.
    const struct {
        const char* game;
        int guidWidth, qportWidth;
    } stock[] = {{"cod", 6, 5},   {"coduo", 6, 5}, {"cod2", 6, 5}, {"cod4", 32, 5},
                 {"cod5", 10, 6}, {"cod6", 32, 5}, {"cod7", 10, 6}};
    for (const auto& g : stock) {
        for (const bool full : {false, true}) {
            // The full list is also sent in pieces of 1000 bytes, so that datagrams end inside
            // rows, while the short list goes in one.
            const QList<Player> players = full ? sixtyFourPlayers(false) : chosenNames(false);
            QByteArray reply = statusHead(g.game);
            for (const Player& p : players)
                reply += stockRow(p, g.guidWidth, g.qportWidth);
            reply += "\n";
            if (full)
                QTest::addRow("stock %s, 64 players in datagrams", g.game)
                    << g.game << reply << 1000 << players;
            else
                QTest::addRow("stock %s", g.game) << g.game << reply << 0 << players;
        }
    }
    for (const bool full : {false, true}) {
        const QList<Player> players = full ? sixtyFourPlayers(true) : chosenNames(true);
        const char* tag = full ? ", 64 players in datagrams" : "";
        const int size = full ? 1200 : 0;
        QTest::addRow("CoD4X default%s", tag)
            << "cod4" << Cod4xStatus::defaultReply(players) << size << players;
        // The last argument picks the older build's form of the same layout. The expected players
        // do not change with it.
        QTest::addRow("CoD4X default, older build%s", tag)
            << "cod4" << Cod4xStatus::defaultReply(players, true) << size << players;
        // The legacy layout prints a name's first 15 bytes, colour codes counted.
        static QList<QByteArray> cutNames;
        // A copy of the players, since the names and ids below are changed for this layout alone.
        // The single id column holds a GUID of 32 characters here.
        QList<Player> legacy = full ? sixtyFourPlayers(false) : chosenNames(false);
        for (Player& p : legacy) {
            p.playerId = "0123456789abcdef0123456789abcdef";
            if (qstrlen(p.name) > 15) {
                // p.name is a bare pointer, so the shortened name is kept in the static list. The
                // list may move its byte arrays as it grows, but their characters stay where they
                // are, and pointers taken earlier remain valid. "^2Green ^3and 99", 16 characters
                // with its codes, becomes "^2Green ^3and 9".
                cutNames << QByteArray(p.name).left(15);
                p.name = cutNames.back().constData();
            }
        }
        QTest::addRow("CoD4X legacy%s", tag) << "cod4" << Cod4xStatus::legacyReply(legacy) << size << legacy;
    }
    // The window's game need not be the server's.
    QTest::newRow("CoD4X older build on a CoD2 window")
        << "cod2" << Cod4xStatus::defaultReply(chosenNames(true), true) << 0 << chosenNames(true);
}

// A row is read the same by the status list, the say box and the logger:
// the list without colour codes, the say box without "^7", the logger as
// printed; inner blanks and quotes stay in all three.
void tst_PlayerListReply::namesAsPrintedInEveryLayout() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(int, datagramSize);
    QFETCH(QList<Player>, players);
    const QString buffer = datagramSize > 0 ? inDatagrams(reply, datagramSize) : buffered({reply});
    // Whether the reply is complete is checked on the joined buffer before any row is, since the
    // rows of an unfinished table would prove little.
    QVERIFY(PlayerList::StatusReplyComplete(buffer));

    const PlayerList::Reply parsed = PlayerList::Parse(buffer, Table::Status, game);
    QCOMPARE(parsed.table, Table::Status);
    QCOMPARE(rowsOf(parsed), cellsOf(players));

    QList<PlayerMessages::Player> sayBox;
    QList<PlayerLogger::Row> logger;
    for (const Player& p : players) {
        // remove() takes out each "^7", not just the closing one: "^1Red^7 ^4Blue" is offered in
        // the say box as "^1Red ^4Blue", while the list shows "Red Blue" and the logger keeps the
        // text as printed.
        sayBox << PlayerMessages::Player{QString::number(p.slot), QString(p.printed()).remove("^7")};
        logger << PlayerLogger::Row{QString::number(p.slot), p.playerId, p.printed(), p.address};
    }
    QCOMPARE(PlayerMessages::PlayersInConsole(buffer, game), sayBox);
    QCOMPARE(PlayerLogger::StatusRows(buffer, game), logger);
}

void tst_PlayerListReply::everyReaderReadsTheSameRows_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QList<RealReplies::Seen>>("players");
    QTest::addColumn<QString>("punkBuster"); // the list that proves cut names, else empty
    QTest::addColumn<QStringList>("datagrams");
    // The same datagrams go in twice: joined, as the readers see them, and cleaned one by one, for
    // the check that the table came in turn. An empty PunkBuster text means that the capture has
    // no such list.
    for (const RealReplies::StatusCapture& c : RealReplies::statusCaptures())
        QTest::newRow(c.name) << c.game << buffered(c.datagrams) << c.players
                              << (c.punkBuster.isEmpty() ? QString() : buffered({c.punkBuster}))
                              << cleaned(c.datagrams);
}

// Whatever stands before, inside or after a status table, the reply is
// whole at the table's end, and the status list, the say box, the logger,
// the kick check and the chat monitor read the same rows, each name as
// printed: a name holding the PunkBuster list's title is a name, and a name
// that equals another only without its colour codes is another player's.
void tst_PlayerListReply::everyReaderReadsTheSameRows() {
    QFETCH(QString, game);
    QFETCH(QString, buffer);
    QFETCH(QList<RealReplies::Seen>, players);
    QFETCH(QString, punkBuster);
    QFETCH(QStringList, datagrams);
    QVERIFY(PlayerList::StatusReplyComplete(buffer));
    QVERIFY(PlayerList::StatusInTurn(datagrams, {}, game));

    const PlayerList::Reply parsed = PlayerList::Parse(buffer, Table::Status, game);
    QCOMPARE(parsed.table, Table::Status);
    // Just the slot, GUID, name and address are compared, the fields the captured players are
    // described by here.
    Rows listed, shown;
    QList<PlayerMessages::Player> sayBox;
    QList<PlayerLogger::Row> logger;
    for (const PlayerList::PlayerRecord& r : parsed.players)
        listed << QStringList{r.id, r.guid, r.player, r.address};
    for (const RealReplies::Seen& p : players) {
        const QString slot = QString::number(p.slot), printed = QString::fromLatin1(p.printed);
        shown << QStringList{slot, p.guid, Rcon::RemoveColourCodes(printed, 9), p.address};
        sayBox << PlayerMessages::Player{slot, QString(printed).remove("^7")};
        logger << PlayerLogger::Row{slot, p.guid, printed, p.address};
    }
    QCOMPARE(listed, shown);
    QCOMPARE(PlayerMessages::PlayersInConsole(buffer, game), sayBox);
    QCOMPARE(PlayerLogger::StatusRows(buffer, game), logger);

    // QVERIFY leaves the function when it fails, so the lists may be used below without another
    // check.
    std::optional<NameProof::Lists> lists = PlayerTarget::ReadStatus(buffer, game);
    QVERIFY(lists);
    for (const RealReplies::Seen& p : players) {
        // The kick check is given the slot, the GUID and the name without colour codes, as the
        // player list shows them. Each player must come back as himself, two players with equal
        // plain names included.
        const auto target = PlayerTarget::Target::BySlot(QString::number(p.slot), p.guid,
                                                         Rcon::RemoveColourCodes(p.printed, 9));
        QCOMPARE(PlayerTarget::Check(target, *lists), PlayerTarget::Outcome::Ok);
    }
    // Joined in after the kick check, which therefore passes on the status table alone. The lookup
    // below goes by the name in p.set and not by the printed one, and for a name the table cut
    // short the PunkBuster list is the proof it needs.
    if (!punkBuster.isEmpty()) lists->punkBuster = PlayerTarget::ReadPunkBuster(punkBuster);
    for (const RealReplies::Seen& p : players)
        QCOMPARE(WordRules::SlotOf(QString::fromLatin1(p.set), *lists).slot, QString::number(p.slot));
}

void tst_PlayerListReply::punkBusterReadersReadTheSameRows_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QList<std::pair<int, QByteArray>>>("players");
    for (const RealReplies::PunkBusterCapture& c : RealReplies::punkBusterCaptures())
        QTest::newRow(c.name) << buffered(c.datagrams) << c.players;
}

// The PunkBuster list, its rows among PunkBuster's messages, reads the same
// in the list and the logger.
void tst_PlayerListReply::punkBusterReadersReadTheSameRows() {
    QFETCH(QString, buffer);
    using Players = QList<std::pair<int, QByteArray>>;
    // The alias is needed because QFETCH is a macro: the comma inside std::pair would split the
    // type into two arguments.
    QFETCH(Players, players);
    QVERIFY(PlayerList::PunkBusterListComplete(buffer));
    Rows listed, shown;
    QList<PlayerLogger::Row> logger;
    for (const PlayerList::PunkBusterPlayerRecord& r :
         PlayerList::Parse(buffer, Table::PunkBuster, "cod4").punkBuster)
        listed << QStringList{r.slot, r.guid, r.name, r.address, r.printed};
    for (const auto& [slot, name] : players) {
        // Slots of the captures count from 0 as in the status table, and PunkBuster's from 1, so
        // the player in slot 0 is expected in PunkBuster slot "1". GUID and address are still
        // derived from the slot that starts at 0.
        const QString pbSlot = QString::number(slot + 1), printed = QString::fromLatin1(name);
        const QString guid = RealReplies::guidOf(slot), address = RealReplies::addressOf(slot);
        shown << QStringList{pbSlot, guid, Rcon::RemoveColourCodes(printed, 9), address, printed};
        logger << PlayerLogger::Row{pbSlot, guid, printed, address};
    }
    QCOMPARE(listed, shown);
    QCOMPARE(PlayerLogger::PunkBusterRows(buffer), logger);
}

void tst_PlayerListReply::unknownLayoutGivesNoRows_data() {
    QTest::addColumn<QByteArray>("reply");
    // In the stock form, so that the header alone makes the tables below unreadable. Going by the
    // row, a reader would find nothing wrong.
    const QByteArray row = "  0    12   48 1234567 Sniper^7           0 10.0.0.2:28960   1234 25000\n";
    QTest::newRow("a column the program does not know")
        << "num score ping guid name country lastmsg address qport rate\n"
           "--- ----- ---- ------- --------------- ------- ------- --------------------- ----- -----\n" +
               row + "\n";
    // Score and ping have changed places, and both are numbers. Read by position, the rows would
    // look right and show each value under the other's name.
    QTest::newRow("columns in another order")
        << "num ping score guid name lastmsg address qport rate\n"
           "--- ---- ----- ------- --------------- ------- --------------------- ----- -----\n" +
               row + "\n";
    // One and two id columns are known layouts, three are not, so no cell can be tied to a column
    // with certainty.
    QTest::newRow("three id columns")
        << "num score ping a b c name lastmsg address qport rate\n"
           "--- ----- ---- - - - --------------- ------- --------------------- ----- -----\n" +
               row + "\n";
    // The event line stands behind the empty line. The reply has to count as complete at that
    // empty line even though the buffer does not end with it.
    QTest::newRow("ioquake3's header, text after the table")
        << "cl score ping name            address                                 rate \n"
           "-- ----- ---- --------------- --------------------------------------- -----\n"
           " 0     0   21 ^1Sniper^7       127.0.0.1:27960                         25000\n\n" +
               RealReplies::kEventLine;
}

// A status header of columns the program cannot read gives no rows
// anywhere, and says so; the reply is complete at its empty line.
void tst_PlayerListReply::unknownLayoutGivesNoRows() {
    QFETCH(QByteArray, reply);
    const QString buffer = buffered({"map: mp_crash\n" + reply});
    QVERIFY(PlayerList::StatusReplyComplete(buffer));
    const PlayerList::Reply parsed = PlayerList::Parse(buffer, Table::Status, QStringLiteral("cod4"));
    // No table and the mark for an unknown layout belong together: the first alone would look the
    // same as a reply that holds no status table, and the user could not be told why the list is
    // empty.
    QCOMPARE(parsed.table, Table::None);
    QVERIFY(parsed.unknownStatusLayout);
    QVERIFY(parsed.players.isEmpty());
    QVERIFY(PlayerMessages::PlayersInConsole(buffer, QStringLiteral("cod4")).isEmpty());
    QVERIFY(PlayerLogger::StatusRows(buffer, QStringLiteral("cod4")).isEmpty());
}

void tst_PlayerListReply::punkBusterRows_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<Rows>("rows");
    const QByteArray p = "PunkBuster Server: ";
    QTest::newRow("GUID with its suffix")
        << p + "1  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W) \"Sniper\"\n"
        << Rows{{"1", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Sniper"}};
    QTest::newRow("GUID without suffix")
        << p + "2  " + kGuid + " 1.2.3.4:28960 OK   1 5.0 0 (W) \"Sniper\"\n"
        << Rows{{"2", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Sniper"}};
    QTest::newRow("quoted coloured name of two words")
        << p + "3  " + kGuid + "(VALID) 1.2.3.4:28960 OK   1 5.0 0 (W) \"^1Max ^7Power\"\n"
        << Rows{{"3", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Max Power"}};
    // Counted with the two words of the prefix: the row ends at the operating system. The name
    // cell is then empty, and the row still counts as a player.
    QTest::newRow("ten fields: no name") << p + "4  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W)\n"
                                         << Rows{{"4", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", ""}};
    // Lines with PunkBuster's prefix but no slot number behind it. Words that look like a status
    // or a count do not make them rows.
    QTest::newRow("no row: closing line, OK third, Of fourth")
        << p + "End of Player List (0 Players)\n" + p + "OK done\n" + p + "x Of y\n"
        << Rows{};
    QTest::newRow("end in small letters: no slot, no row") << p + "end x y\n" << Rows{};
    // The blank splits "(W )" into two words, so a name found by counting words would begin with
    // the bracket. The opening quote is what marks its start.
    QTest::newRow("name behind an operating system with a blank")
        << p + "5  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W ) \"^2Max Power\"\n"
        << Rows{{"5", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Max Power"}};
    // PunkBuster prints a name between double quotes and keeps the quotes
    // and blanks a player put in it: the name ends at the line's last quote.
    QTest::newRow("quotes inside a coloured name")
        << p + "6  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W) \"^1Joe \"Q\" ^7Public\"\n"
        << Rows{{"6", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Joe \"Q\" Public"}};
    // Just the outer pair of quotes is PunkBuster's: of \"\"Q\" Joe\" the cell keeps "Q" with its
    // quotes, a blank and Joe.
    QTest::newRow("a name that starts with its own quote, behind \"( )\"")
        << p + "7  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 ( ) \"\"Q\" Joe\"\n"
        << Rows{{"7", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "\"Q\" Joe"}};
    // Blanks between the outer quotes belong to the name, even at its start and end; the two
    // blanks behind the last quote are dropped.
    QTest::newRow("runs of blanks inside a quoted name, blanks after it")
        << p + "9  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W) \"  Joe  \"Q\"   Public \"  \n"
        << Rows{{"9", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "  Joe  \"Q\"   Public "}};
    // With no closing quote to find, the name runs to the end of the line.
    QTest::newRow("an opening quote without its closing one")
        << p + "8  " + kGuid + "(-) 1.2.3.4:28960 OK   1 5.0 0 (W) \"Joe Q\n"
        << Rows{{"8", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Joe Q"}};
    Rows first64;
    const QByteArray sixtyFour = punkBusterPlayers(64, &first64);
    QTest::newRow("200 rows: the first 64")
        << sixtyFour + sixtyFour + sixtyFour + punkBusterPlayers(8) << first64;
}

void tst_PlayerListReply::punkBusterRows() {
    QFETCH(QByteArray, lines);
    QFETCH(Rows, rows);
    // No closing line is added behind the rows, so apart from the case that brings its own they
    // are read from a list that is still open.
    const PlayerList::Reply parsed =
        PlayerList::Parse(buffered({kPunkBusterHead + lines}), Table::PunkBuster, "cod4");
    QCOMPARE(parsed.table, Table::PunkBuster);
    QCOMPARE(rowsOf(parsed), rows);
}

void tst_PlayerListReply::punkBusterRowsMissingACharacter_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Rows>("rows");              // every cell
    QTest::addColumn<QStringList>("unreadable"); // rows named, not shown
    // Real servers drop a character of a row now and then: each row of
    // this list lacks another one. Its status, power, auth rate and recent
    // screenshots are read as printed, "OK 1 5.0 0", unless said here.
    const QHash<QByteArray, QStringList> numbers{
        {" K ", {"K", "1", "5.0", "0"}},
        // The dot tells the auth rate from the count behind it, not from
        // the power before it: the cell that cannot be told stays empty.
        {" 15.0", {"OK", "", "15.0", "0"}},
        {"5.00", {"OK", "1", "5.0", "0"}},
    };
    // The order counts, since entry i is applied to the row of slot i + 1. "Server: 11" exists
    // only in the eleventh row, where a slot of two digits fills its column; an entry put in
    // before it would move it to another slot, and the check below would stop the test.
    const QList<std::pair<QByteArray, QByteArray>> dropped{
        {"^3P", "3P"},
        {"^3P", "^P"},
        {"^3PunkBuster", "^3unkBuster"},
        {"PunkBuster Server", "PunkBusterServer"},
        {"Server:", "erver:"},
        {"Server:", "Server"},
        {" 9876", "9876"}, // the slot touches its GUID
        {"(-)", "-)"},
        {"(-)", "(-"},
        {"(-) ", "(-)"},
        {"Server: 11", "Server:11"},
        {":-28960", "-28960"},
        {"28960 OK", "28960OK"},
        {" OK ", " K "},
        {" 1 5.0", " 15.0"},
        {"5.0 0", "5.00"},
        {"0 (W)", "0(W)"},
        {"(W)", "W)"},
        {"(W)", "(W"},
        {"(W) \"", "(W)\""},
        {"(W) \"", "(W) "},
        {"\"\n", "\n"}, // the closing quote
    };
    QByteArray lines;
    Rows rows;
    for (qsizetype i = 0; i < dropped.size(); ++i) {
        const QByteArray slot = QByteArray::number(i + 1);
        // 30 characters and two hex digits make 32. Counting from 0x10 keeps it at two digits for
        // all 22 rows, up to 0x25, and gives each row a GUID of its own.
        const QByteArray guid = "9876543210abcdef0123456789abcd" + QByteArray::number(0x10 + i, 16);
        const QByteArray address = "10.0.0." + slot + ":-28960";
        const QByteArray name = "Name " + slot;
        QByteArray line = "^3PunkBuster Server: " + slot.rightJustified(2) + " " + guid + "(-) " + address +
                          " OK   1 5.0 0 (W) \"" + name + "\"\n";
        // Guards the table itself: a text that is not in the line would leave the row whole, and
        // the case would pass without testing anything.
        QVERIFY2(line.contains(dropped[i].first), dropped[i].first.constData());
        // Replaces the first place alone, by position and length. A plain replace by text would
        // change every place in the line where the same characters occur.
        lines += line.replace(line.indexOf(dropped[i].first), dropped[i].first.size(), dropped[i].second);
        rows << QStringList{slot, guid, address} +
                    numbers.value(dropped[i].second, QStringList{"OK", "1", "5.0", "0"}) + QStringList{name};
    }
    QTest::newRow("22 rows, each missing a character") << punkBusterReply(lines, 22) << rows << QStringList{};
    const QByteArray whole =
        "PunkBuster Server: 1  " + QByteArray(kGuid) + "(-) 10.0.0.2:28960 OK   1 5.0 0 (W) \"Alpha\"\n";
    // The first of these is read in spite of the list's name, with its short GUID and no port. The
    // others have an address of three parts, a GUID of 34 characters and a slot of three digits
    // touching the GUID.
    const QList<QByteArray> unreadable{
        "PunkBuster Server: 2  0123456789(-) 10.0.0.3 OK 1 5.0 0 (W) \"Bravo\"", // no port, short GUID: read
        "PunkBuster Server: 3  " + QByteArray(kGuid) + "(-) 10.0.3:28960 OK 1 5.0 0 (W) \"Charlie\"",
        "PunkBuster Server: 4 " + QByteArray(kGuid) + "ff(-) 10.0.0.5:28960 OK 1 5.0 0 (W) \"Delta\"",
        "PunkBuster Server: 123" + QByteArray(kGuid) + "(-) 10.0.0.6:28960 OK 1 5.0 0 (W) \"Echo\""};
    // The row of slot 5 stands last to show that rows that cannot be read do not disturb the one
    // behind them. The unreadable ones are expected as whole lines without their line ends.
    QTest::newRow("rows that cannot be read are named, not shifted")
        << punkBusterReply(whole + unreadable[0] + "\n" + unreadable[1] + "\n" + unreadable[2] + "\n" +
                               unreadable[3] + "\n" + "PunkBuster Server: 5  " + QByteArray(kGuid) +
                               "(-) loopback:28960 OK   1 5.0 0 (W) \"Host\"\n",
                           6)
        << Rows{{"1", kGuid, "10.0.0.2:28960", "OK", "1", "5.0", "0", "Alpha"},
                {"2", "0123456789", "10.0.0.3", "OK", "1", "5.0", "0", "Bravo"},
                {"5", kGuid, "loopback:28960", "OK", "1", "5.0", "0", "Host"}}
        << QStringList{QString(unreadable[1]), QString(unreadable[2]), QString(unreadable[3])};
}

// Each row gives the fields it holds, in their cells, in the list and the
// logger alike; a row that cannot be read is named, never shifted.
void tst_PlayerListReply::punkBusterRowsMissingACharacter() {
    QFETCH(QByteArray, reply);
    QFETCH(Rows, rows);
    QFETCH(QStringList, unreadable);
    const QString buffer = buffered({reply});
    const PlayerList::Reply parsed = PlayerList::Parse(buffer, Table::PunkBuster, "cod4");
    Rows got;
    QList<PlayerLogger::Row> logger;
    for (const PlayerList::PunkBusterPlayerRecord& r : parsed.punkBuster) {
        got << r.cells();
        // The logger keeps names as printed, but the names of these rows have no colour codes, so
        // the plain name serves for both.
        logger << PlayerLogger::Row{r.slot, r.guid, r.name, r.address};
    }
    QCOMPARE(got, rows);
    QCOMPARE(parsed.unreadable, unreadable);
    // The expected logger rows are built from the parsed ones, so this line says just that the two
    // readers agree; the comparison with rows above is what fixes the values.
    QCOMPARE(PlayerLogger::PunkBusterRows(buffer), logger);
    // Only the rows of whole GUIDs may be banned by GUID.
    for (const QStringList& row : rows)
        QCOMPARE(PlayerList::IsWholeGuid(row[1]), row[1].size() == 32);
}

void tst_PlayerListReply::punkBusterRowsOnlyInsideTheList_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Rows>("rows");
    const QByteArray p = "PunkBuster Server: ";
    const QByteArray g1 = "aaaabbbbccccddddeeeeffff00001111", g2 = "aaaabbbbccccddddeeeeffff00002222";
    // Holds a prefix, a whole GUID and an address, nearly all a row has. It is an event print, and
    // its place before the list's title keeps it out.
    const QByteArray before = p + "Player GUID Computed " + g1 + "(-) (slot #1) 10.1.1.1:28960 Alpha\n";
    // The first row has a colour code before the prefix, and the second has no blank between slot
    // 12 and its GUID. Both are rows.
    const QByteArray rows = "^3" + p + "1  " + g1 + "(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"Alpha\"\n" + p +
                            "12" + g2 + "(-) 10.1.1.2:28960 OK   1 5.0 0 (W) \"Bravo Two\"\n";
    const QByteArray after = p + "Lost Connection (slot #3) 10.1.1.3:28960 " + g1 + "(-) Charlie\n" + p +
                             "Player GUID Computed " + g2 + "(-) (slot #4) 10.1.1.4:28960 Delta\n";
    const Rows two{{"1", QString(g1), "10.1.1.1:28960", "OK", "1", "5.0", "0", "Alpha"},
                   {"12", QString(g2), "10.1.1.2:28960", "OK", "1", "5.0", "0", "Bravo Two"}};
    QTest::newRow("event lines before and after the list")
        << before + kPunkBusterHead + rows + p + "End of Player List (2 Players)\n" + after << two;
    QTest::newRow("closing line after a colour code")
        << kPunkBusterHead + rows + "^3" + p + "End of Player List (2 Players)\n" + after << two;
    // With no closing line, the list is still open when the event lines come. Their form has to
    // keep them out, as their place cannot.
    QTest::newRow("no closing line yet: event lines are no rows") << kPunkBusterHead + rows + after << two;
    QTest::newRow("a slot of three digits is no row")
        << kPunkBusterHead + p + "123 " + g1 + "(-) 10.1.1.1:28960 OK 1 5.0 0 (W) \"X\"\n" + p +
               "End of Player List (1 Players)\n"
        << Rows{};
}

void tst_PlayerListReply::punkBusterRowsOnlyInsideTheList() {
    QFETCH(QByteArray, reply);
    QFETCH(Rows, rows);
    // The loop variable hides the function of the same name, hence the leading colons in the call
    // below.
    for (bool crLf : {false, true}) {
        const PlayerList::Reply parsed =
            PlayerList::Parse(buffered({crLf ? ::crLf(reply) : reply}), Table::PunkBuster, "cod4");
        QCOMPARE(parsed.table, Table::PunkBuster);
        QCOMPARE(rowsOf(parsed), rows);
    }
}

void tst_PlayerListReply::aRowGluedAcrossALostPieceIsNoPlayer_data() {
    QTest::addColumn<qsizetype>("lostFrom"); // the text the network lost, in the reply
    QTest::addColumn<qsizetype>("lostTo");
    QTest::addColumn<bool>("read"); // the table is read, every row its own player's
    const Crowd c;
    // Equal places mean that nothing was lost and the reply is only cut there. The reply's text
    // itself is cut at these offsets, so they count bytes before any header is added.
    const auto lost = [&](const char* name, qsizetype from, qsizetype to, bool read) {
        QTest::newRow(name) << from << to << read;
    };
    // A row cut in two but with nothing missing must be accepted; otherwise each long reply would
    // be refused.
    lost("nothing lost, the datagrams cut in a name's padding", c.at(8, "pad", 3), c.at(8, "pad", 3), true);
    lost("nothing lost, the datagrams cut at a line's end", c.at(8, "end"), c.at(8, "end"), true);
    // From the end of row 8 to the start of row 14, so five rows are gone, 9 to 13. Each row left
    // is whole, and the gap cannot be seen in any of them, so the table is read.
    lost("whole rows lost", c.at(8, "end"), c.at(14, "line"), true);
    // The engines pad every cell to its column: glued inside a padding,
    // the row's columns stand where no other row has them.
    lost("in two names' paddings", c.at(8, "pad", 3), c.at(14, "pad", 10), false);
    // Taking too many blanks moves the columns to the right where the case before moves them to
    // the left, so both directions are covered.
    lost("in two names' paddings, the other way", c.at(8, "pad", 10), c.at(14, "pad", 3), false);
    lost("in two addresses' paddings", c.at(8, "addrpad", 5), c.at(14, "addrpad", 20), false);
    lost("in a name's padding, up to another's last message", c.at(8, "pad", 3), c.at(14, "lastmsg"), false);
    // The rest of one row behind the head of another: a name that runs far
    // past its column, with another's padding behind it.
    lost("in a name's padding, up to another's Steam id", c.at(8, "pad", 3), c.at(14, "steamid"), false);
    lost("in a name's padding, up to another row's start", c.at(8, "pad", 3), c.at(14, "line"), false);
    // Cells in the wrong places: no row of the layout's forms.
    lost("in a name, up to another's address", c.at(8, "name", 2), c.at(14, "address"), false);
    lost("in an address's padding, up to another's name", c.at(8, "addrpad", 4), c.at(14, "name"), false);
    // A datagram that begins with a row's end and no head.
    lost("behind a line's end, up to another's address", c.at(8, "end"), c.at(14, "address"), false);
    lost("behind a line's end, up to another's last message", c.at(8, "end"), c.at(14, "lastmsg"), false);
}

// The reply came in two datagrams, the text between two places lost: the
// row glued from one player's head and another's end is never read as a
// player (the table is not whole this time). A piece lost between the same
// cell of two rows, both printed up to the same column, leaves a row of
// the layout's forms that nothing tells from a player's own.
void tst_PlayerListReply::aRowGluedAcrossALostPieceIsNoPlayer() {
    QFETCH(qsizetype, lostFrom);
    QFETCH(qsizetype, lostTo);
    QFETCH(bool, read);
    const Crowd c;
    QByteArray printed;
    // The reply put together from its single prints must equal the text the places were measured
    // in; otherwise the cuts would fall elsewhere than their names say.
    for (const QByteArray& print : Cod4xStatus::defaultReplyPrints(c.players))
        printed += print;
    QCOMPARE(printed, c.reply);
    const QStringList datagrams = cleaned({c.reply.left(lostFrom), c.reply.mid(lostTo)});
    QCOMPARE(PlayerList::StatusInTurn(datagrams, {}, "cod4"), read);
    // Where the table did not come in turn its rows are not used, so there is nothing more to
    // compare.
    if (!read) return;
    // The whole group of slot, GUID, name and address is looked up, so a row with one player's
    // head and another's address is not found. Membership is tested and not equality, because rows
    // lost as a whole are allowed to be absent.
    QSet<QStringList> own;
    for (const Cod4xStatus::Player& p : c.players)
        own << QStringList{QString::number(p.slot), p.playerId, p.plain(), p.address};
    const PlayerList::Reply parsed = PlayerList::Parse(datagrams.join(QString()), Table::Status, "cod4");
    // Without this, a parser that returned nothing would pass the loop below.
    QVERIFY(!parsed.players.isEmpty());
    for (const PlayerList::PlayerRecord& r : parsed.players)
        QVERIFY2(own.contains(QStringList{r.id, r.guid, r.player, r.address}),
                 qPrintable(r.cells().join('|')));
}

void tst_PlayerListReply::punkBusterListInTurn_data() {
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<bool>("inTurn");
    QTest::addColumn<int>("rows"); // the rows the list reads
    const QList<std::pair<int, QByteArray>> players{{0, "Alpha"}, {1, "Bravo"}, {2, "Charlie"}, {3, "Delta"}};
    const QByteArray list = RealReplies::punkBusterList(players);
    // The first place is right before Bravo's quoted name, the second at Delta's address. Both lie
    // inside rows.
    const qsizetype bravo = list.indexOf("\"Bravo"), delta = list.indexOf("10.0.0.5");
    // Its second line begins with a number behind the prefix, as a player's row does, and must
    // still not be counted as a fifth player.
    const QByteArray task = "PunkBuster Server: PB Scheduled Task List: [slot #] [first] [every] [command]\n"
                            "PunkBuster Server: 1 60 300 say \"hi\"\n"
                            "PunkBuster Server: End of Scheduled Task List (1 Tasks)\n";
    QTest::newRow("in one datagram") << QList<QByteArray>{list} << true << 4;
    QTest::newRow("cut inside a row") << QList<QByteArray>{list.left(bravo), list.mid(bravo)} << true << 4;
    QTest::newRow("an event print after it, in a datagram of its own")
        << QList<QByteArray>{list, RealReplies::kPunkBusterLeft} << true << 4;
    QTest::newRow("the task list after it, in a datagram of its own")
        << QList<QByteArray>{list, task} << true << 4;
    // The rows read are Alpha's and the glued one, which begins as Bravo and ends as Delta. The
    // parser alone counts it, so a caller has to ask whether the list came in turn before using
    // the rows.
    QTest::newRow("a row glued across a lost piece")
        << QList<QByteArray>{list.left(bravo), list.mid(delta)} << false << 2;
    // Charlie's row came after the list's end: it belongs before it.
    const qsizetype charlie = list.lastIndexOf('\n', list.indexOf("\"Charlie")) + 1;
    // The datagrams are put in the order Alpha and Bravo, then Delta with the closing line, then
    // Charlie. Charlie's row stands behind the closing line and is not read, which leaves 3.
    const qsizetype end = list.indexOf("PunkBuster Server: End");
    const qsizetype deltaRow = list.lastIndexOf('\n', delta) + 1;
    QTest::newRow("a row after its closing line")
        << QList<QByteArray>{list.left(charlie), list.mid(deltaRow), list.mid(charlie, deltaRow - charlie)}
        << false << 3;
    QTest::newRow("no closing line") << QList<QByteArray>{list.left(end)} << false << 4;
}

// A PunkBuster list is whole when its closing line came and every row that
// came in two datagrams holds every field PunkBuster prints: one glued
// across a lost piece does not. What PunkBuster prints after its closing
// line is no part of it.
void tst_PlayerListReply::punkBusterListInTurn() {
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(bool, inTurn);
    QFETCH(int, rows);
    const QStringList texts = cleaned(datagrams);
    // This check gets the datagrams apart, the parser below gets them joined. The rows are counted
    // even when the list is not in turn, because the parser does not see where the datagrams met.
    QCOMPARE(PlayerList::PunkBusterInTurn(texts, {}), inTurn);
    QCOMPARE(PlayerList::Parse(texts.join(QString()), Table::PunkBuster, "cod4").punkBuster.size(), rows);
}

void tst_PlayerListReply::gluedRowsReadAsTheirTwins_data() {
    QTest::addColumn<bool>("punkBuster");
    QTest::addColumn<QByteArray>("glued");
    QTest::addColumn<QByteArray>("twin");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("sayBoxName"); // the name the say box's menu offers (status rows)
    // The part all these rows share, in good form up to the blank behind the name. Only the last
    // message, address and qport behind it vary.
    const QByteArray left = "  5    10   50 1234567890 ^1Max Power^7 ";
    const QStringList head{"5", "10", "50", "1234567890", "Max Power"};
    // The minus sign can only begin a new number, so the qport starts there.
    QTest::newRow("address touching a negative qport")
        << false << left + "0 192.168.100.200:28960-1234 25000"
        << left + "0 192.168.100.200:28960 -1234 25000"
        << head + QStringList{"0", "192.168.100.200:28960", "-1234", "25000"} << "^1Max Power";
    // Ten digits follow the sign: the first five, 28960, belong to the port and the rest, 12345,
    // are the qport.
    QTest::newRow("negative port touching the qport")
        << false << left + "0 192.168.100.200:-2896012345 25000"
        << left + "0 192.168.100.200:-28960 12345 25000"
        << head + QStringList{"0", "192.168.100.200:-28960", "12345", "25000"} << "^1Max Power";
    // The last message keeps the seven digits its column is wide, and 192 is left to begin the
    // address.
    QTest::newRow("last message touching the address")
        << false << left + "9999999192.168.1.2:28960 12345 25000"
        << left + "9999999 192.168.1.2:28960 12345 25000"
        << head + QStringList{"9999999", "192.168.1.2:28960", "12345", "25000"} << "^1Max Power";
    // 15 digits in one run: the first ten are the port, the last five the qport. 4294938336 is 2
    // to the 32nd less 28960, the unsigned form of the port -28960.
    QTest::newRow("unsigned port of ten digits touching the qport")
        << false << left + "0 10.0.0.2:429493833665535 25000" << left + "0 10.0.0.2:4294938336 65535 25000"
        << head + QStringList{"0", "10.0.0.2:4294938336", "65535", "25000"} << "^1Max Power";
    QTest::newRow("bot row, last message touching its address")
        << false << QByteArray("  7     0  999 0 bot7 50loopback 12345  5000")
        << QByteArray("  7     0  999 0 bot7 50 loopback 12345  5000")
        << QStringList{"7", "0", "999", "0", "bot7", "50", "loopback", "12345", "5000"} << "bot7";
    const QByteArray rest = "(-) 1.2.3.4:28960 OK 1 5.0 0 (W) \"Sniper\"";
    const QStringList pbCells{"12", kGuid, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Sniper"};
    QTest::newRow("slot touching its GUID")
        << true << "PunkBuster Server: 12" + QByteArray(kGuid) + rest
        << "PunkBuster Server: 12 " + QByteArray(kGuid) + rest << pbCells << QString();
    QTest::newRow("colour code before the prefix")
        << true << "^3 PunkBuster Server: 12 " + QByteArray(kGuid) + rest
        << "PunkBuster Server: 12 " + QByteArray(kGuid) + rest << pbCells << QString();
    // A slot touches its GUID when the blank between them was dropped: the
    // GUID keeps its 32 characters, and the slot is what stands before them.
    const QByteArray nines = "9876543210abcdef0123456789abcdef";
    QTest::newRow("slot of one digit touching a GUID that starts with digits")
        << true << "PunkBuster Server:  1" + nines + rest << "PunkBuster Server:  1 " + nines + rest
        << QStringList{"1", nines, "1.2.3.4:28960", "OK", "1", "5.0", "0", "Sniper"} << QString();
}

void tst_PlayerListReply::gluedRowsReadAsTheirTwins() {
    QFETCH(bool, punkBuster);
    QFETCH(QByteArray, glued);
    QFETCH(QByteArray, twin);
    QFETCH(QStringList, cells);
    QFETCH(QString, sayBoxName);
    // Returns a list of one odd cell when the line gives no row. The comparison then fails with a
    // readable text, and an empty optional is not used.
    auto cut = [&](const QByteArray& line) -> QStringList {
        const QString text = QString::fromLatin1(line);
        if (punkBuster) {
            const auto row = PlayerList::CutPunkBusterRow(text);
            return row ? row->cells() : QStringList{"no row"};
        }
        const auto row = PlayerList::CutStatusRow(text);
        return row ? row->cells() : QStringList{"no row"};
    };
    // The twin goes first: if it fails, the expected cells are wrong, and the glued row says
    // nothing yet.
    QCOMPARE(cut(twin), cells);
    QCOMPARE(cut(glued), cells);
    if (punkBuster) return;
    // The say box reads the same rows from a console that holds the table.
    const QList<PlayerMessages::Player> player{{cells[0], sayBoxName}};
    for (const QByteArray& line : {twin, glued}) {
        // The line comes without its line end, so the first "\n" ends the row and the second makes
        // the empty line behind the table.
        const QString console = QString::fromLatin1(statusHead("cod4") + line + "\n\n");
        QCOMPARE(PlayerMessages::PlayersInConsole(console, "cod4"), player);
    }
}

void tst_PlayerListReply::anyHeaderLineEndAndSplit_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<Rows>("rows");
    const QByteArray status = statusReply("cod4", threePlayers());
    QTest::newRow("status, LF") << "cod4" << status << false << threePlayerCells();
    QTest::newRow("status, CR LF") << "cod4" << status << true << threePlayerCells();
    Rows pb;
    // The call fills pb with the expected cells as it prints, so it has to stay before the rows
    // that use pb.
    const QByteArray threePb = punkBusterReply(punkBusterPlayers(3, &pb), 3);
    QTest::newRow("PunkBuster, LF") << "cod4" << threePb << false << pb;
    QTest::newRow("PunkBuster, CR LF") << "cod4" << threePb << true << pb;
    QTest::newRow("PunkBuster, no players") << "cod2" << punkBusterReply({}, 0) << true << Rows{};
    // Filled by statusPlayers() inside the row below. The last << reads it after that call has
    // returned.
    Rows sixtyFour;
    QTest::newRow("64 players, CR LF")
        << "cod4" << statusReply("cod4", statusPlayers(64, &sixtyFour)) << true << sixtyFour;
    QTest::newRow("CoD4X default layout, CR LF")
        << "cod4" << Cod4xStatus::defaultReply() << true << cellsOf(Cod4xStatus::kDefaultPlayers);
    QTest::newRow("CoD4X legacy layout, LF")
        << "cod4" << Cod4xStatus::legacyReply() << false << cellsOf(Cod4xStatus::kLegacyPlayers);
}

void tst_PlayerListReply::anyHeaderLineEndAndSplit() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(bool, crLf);
    QFETCH(Rows, rows);
    const QByteArray text = crLf ? ::crLf(reply) : reply;
    // The table is told from the text alone, so a status case added here must not hold the word
    // "PunkBuster", not even in a player's name.
    const bool status = !reply.contains("PunkBuster");
    const Table table = status ? Table::Status : Table::PunkBuster;

    for (bool flagged : {false, true}) {
        const QString whole = buffered({text}, flagged);
        QCOMPARE(parse(whole, table, game), rows);
        if (status) QVERIFY(PlayerList::StatusReplyComplete(whole));
    }
    // Two datagrams, split at every byte in turn, each with its own header:
    // complete only with the second, and the first alone never gives a row
    // the whole would not give.
    for (qsizetype at = 1; at < text.size(); ++at) {
        // The two remainders mix the header forms: split 1 has neither datagram flagged, 2 the
        // first, 3 the second and 6 both, and so on in turn.
        const QString first = buffered({text.left(at)}, at % 2 == 0);
        // In a CR LF reply some of these splits fall between CR and LF. The two must still count
        // as one line end once joined, or an empty line would appear and end the table early.
        const QString both = first + buffered({text.mid(at)}, at % 3 == 0);
        const Rows early = parse(first, table, game);
        // The rows of the first datagram must be the beginning of the full list, in order and
        // complete in each cell. A row cut in its rate would otherwise show a shorter number.
        // QFAIL names the split, which a plain comparison would not.
        if (early != rows.mid(0, early.size())) QFAIL(qPrintable(QString("split at %1").arg(at)));
        if (parse(both, table, game) != rows) QFAIL(qPrintable(QString("split at %1").arg(at)));
        // At the last split just one byte is still to come. With CR LF the first part then ends in
        // a lone CR, and it must not pass for the empty line already.
        if (status && PlayerList::StatusReplyComplete(first))
            QFAIL(qPrintable(QString("complete at %1").arg(at)));
    }
    // Five datagrams.
    QList<QByteArray> pieces;
    // Each length is the difference of two rounded places, so the pieces meet without gap or
    // overlap even when the size does not divide by five: 12 bytes are cut at 2, 4, 7 and 9.
    for (int i = 0; i < 5; ++i)
        pieces << text.mid(i * text.size() / 5, (i + 1) * text.size() / 5 - i * text.size() / 5);
    QCOMPARE(parse(buffered(pieces, true), table, game), rows);
}

void tst_PlayerListReply::tableByStartLine_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("asked"); // the table the question asked for
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("rowCount");
    const int status = int(Table::Status), punkBuster = int(Table::PunkBuster), team = int(Table::TeamStatus),
              none = int(Table::None);
    const QByteArray table = statusReply("cod4", threePlayers());
    const QByteArray list = punkBusterReply(punkBusterPlayers(2), 2);
    QTest::newRow("status") << "cod4" << table << status << status << 3;
    // PunkBuster prints its lists into whatever rcon command runs: each
    // question reads its own table, the other is foreign lines to it.
    QTest::newRow("status, a PunkBuster list behind the table")
        << "cod4" << table + list << status << status << 3;
    QTest::newRow("status, a PunkBuster list before the table")
        << "cod4" << list + table << status << status << 3;
    // Cut behind the first row's line end, so the foreign list stands between whole rows. Its
    // lines must neither end the table nor be counted.
    QTest::newRow("status, a PunkBuster list inside the table")
        << "cod4"
        << statusHead("cod4") + threePlayers().left(threePlayers().indexOf('\n') + 1) + list +
               threePlayers().mid(threePlayers().indexOf('\n') + 1) + "\n"
        << status << status << 3;
    QTest::newRow("PunkBuster, the list behind a status table")
        << "cod4" << table + list << punkBuster << punkBuster << 2;
    QTest::newRow("PunkBuster, the list before a status table")
        << "cod4" << list + table << punkBuster << punkBuster << 2;
    QTest::newRow("PunkBuster, a status table and no list") << "cod4" << table << punkBuster << none << 0;
    // The status table brings its own empty line and three rows into the open list. The list goes
    // on to its closing line and still has one row.
    QTest::newRow("PunkBuster, a status table inside the list")
        << "cod4"
        << kPunkBusterHead + punkBusterPlayers(1) + table +
               "PunkBuster Server: End of Player List (1 Players)\n"
        << punkBuster << punkBuster << 1;
    QTest::newRow("another PunkBuster header")
        << "cod4"
        << QByteArray("PunkBuster Server: Player List: [Slot] [GUID] [IP] [Name]\n") + punkBusterPlayers(1)
        << punkBuster << punkBuster << 1;
    // The count is 0 for the team cases because rowsOf() leaves team rows out. They check which
    // table was recognised, not its rows.
    const QByteArray teamTable = QByteArray("num score ping guid name team lastmsg address qport rate\n") +
                                 PlayerList::kTeamStatusSeparator.latin1() + "\n  0 1 2 3 a 4 5 6 7 8\n\n";
    QTest::newRow("team status") << "cod5" << teamTable << team << team << 0;
    QTest::newRow("team status, a PunkBuster list before it")
        << "cod5" << list + teamTable << team << team << 0;
    // Its columns are not those of a status table, and a question for one kind does not fall back
    // on the other.
    QTest::newRow("team status asked as status") << "cod5" << teamTable << status << none << 0;
    QTest::newRow("status asked as team status") << "cod4" << table << team << none << 0;
    QTest::newRow("empty") << "cod4" << QByteArray() << status << none << 0;
    QTest::newRow("error text") << "cod4" << QByteArray("Unknown command \"status\"\n") << status << none
                                << 0;
    // The separator in the reply settles the layout, whatever game the window is set to.
    QTest::newRow("a CoD4 table on a CoD2 window") << "cod2" << table << status << status << 3;
    QTest::newRow("a CoD2 table on a CoD5 window")
        << "cod5" << statusReply("cod2", statusRow(1, 0, "40", 6, "1", "A", 0, "1.1.1.1:1", 1, 2)) << status
        << status << 1;
    QTest::newRow("CoD4X default layout") << "cod4" << Cod4xStatus::defaultReply() << status << status
                                          << int(Cod4xStatus::kDefaultPlayers.size());
    QTest::newRow("CoD4X legacy layout on a CoD2 window")
        << "cod2" << Cod4xStatus::legacyReply() << status << status
        << int(Cod4xStatus::kLegacyPlayers.size());
    // A layout with a column more than the stock one begins with the stock
    // separator: its rows would be cut wrongly.
    QTest::newRow("a separator line longer than a known one")
        << "cod4"
        << QByteArray("map: mp_crash\n") + Games::ByCode("cod4").statusSeparator + " ----\n" +
               threePlayers() + "\n"
        << status << none << 0;
    // Without its line end the separator could still grow into a longer one, as in the case
    // before, so it starts no table yet.
    QTest::newRow("a separator line whose end has not arrived")
        << "cod4" << QByteArray("map: mp_crash\n") + Games::ByCode("cod4").statusSeparator << status << none
        << 0;
    // A player may take a list's title for his name (31 characters):
    // standing anywhere but at the start of a line, it starts no list.
    const QByteArray title = "PunkBuster Server: Player List:";
    const QByteArray titled = statusReply(
        "cod4", statusRow(4, 0, "48", 32, kGuid, title.constData(), 0, "10.0.0.5:28960", 1234, 25000));
    QTest::newRow("status, a player named as the PunkBuster list's title")
        << "cod4" << titled << status << status << 1;
    QTest::newRow("PunkBuster, a status table with a player named as its title")
        << "cod4" << titled << punkBuster << none << 0;
    // A title starts its line: one a player says is a chat line.
    QTest::newRow("PunkBuster, a player says its title before it")
        << "cod4"
        << "Bob^7: PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
           "[Recent SS] [O/S] [Name]\n" +
               punkBusterPlayers(2) + punkBusterReply(punkBusterPlayers(1), 1)
        << punkBuster << punkBuster << 1;
    // The title stands inside the quotes of a row and not at the start of its line, so it does not
    // begin the list anew and the row stays in it.
    QTest::newRow("PunkBuster, a player named as its title")
        << "cod4"
        << punkBusterReply("PunkBuster Server: 1  " + QByteArray(kGuid) +
                               "(-) 10.0.0.5:28960 OK   1 5.0 0 (W) \"" + title + "\"\n",
                           1)
        << punkBuster << punkBuster << 1;
}

void tst_PlayerListReply::tableByStartLine() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(int, asked);
    QFETCH(int, table);
    QFETCH(int, rowCount);
    // The third form replaces each LF by a lone CR. The reply itself must stay as it is for the
    // other forms, so a copy is changed.
    for (const QByteArray& text : {reply, crLf(reply), QByteArray(reply).replace('\n', '\r')}) {
        const PlayerList::Reply parsed = PlayerList::Parse(buffered({text}), Table(asked), game);
        QCOMPARE(int(parsed.table), table);
        QCOMPARE(rowsOf(parsed).size(), rowCount);
    }
}

void tst_PlayerListReply::linesAndCompleteReplies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("complete");
    QTest::newRow("LF") << "a\nb\n\n" << QStringList{"a", "b", ""} << true;
    QTest::newRow("CR LF") << "a\r\nb\r\n\r\n" << QStringList{"a", "b", ""} << true;
    // A run of CR before an LF is one line end together with it. With no LF behind it each CR
    // counts by itself: "b\r\r" gives "b" and an empty line, "b\r\r\n" gives "b" alone.
    QTest::newRow("CR CR LF") << "a\r\r\nb\r\r\n\r\r\n" << QStringList{"a", "b", ""} << true;
    QTest::newRow("unended last line") << "a\r\nb" << QStringList{"a"} << false;
    // One line end finishes a line but not the reply; that takes an empty line behind it.
    QTest::newRow("one line end") << "a\r\n" << QStringList{"a"} << false;
    // The last CR may be half of a CR LF, so it is not yet an empty line. With CR alone as the
    // line end of the whole text, as further down, the same byte does end one.
    QTest::newRow("CR of the last line end still to come") << "a\r\n\r" << QStringList{"a"} << false;
    QTest::newRow("empty") << "" << QStringList{} << false;
    // A server that ends its lines with CR alone.
    QTest::newRow("CR") << "a\rb\r\r" << QStringList{"a", "b", ""} << true;
    QTest::newRow("CR, unended last line") << "a\rb" << QStringList{"a"} << false;
    QTest::newRow("CR, one line end") << "a\r" << QStringList{"a"} << false;
    QTest::newRow("LF, then CR alone inside") << "a\rb\n\n" << QStringList{"a", "b", ""} << true;
}

void tst_PlayerListReply::linesAndCompleteReplies() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(bool, complete);
    // Lines() gives views into the text, so each is copied into a string before it is compared.
    QStringList got;
    for (QStringView l : PlayerList::Lines(text))
        got << l.toString();
    QCOMPARE(got, lines);
    QCOMPARE(PlayerList::ReplyComplete(text), complete);
}

void tst_PlayerListReply::autoScreenshotState_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<std::optional<bool>>("on"); // nothing: the state stays as it was
    // Three outcomes, not two: an empty optional is unequal to one that holds false, so "no
    // answer" cannot be mistaken for "off".
    const std::optional<bool> on = true, off = false, kept;
    const QString status = QString::fromLatin1(crLf(statusReply("cod4", threePlayers())));
    QTest::newRow("fifth word 1 with its line end") << "PunkBuster Server: AutoSs = 1\r\n" << on;
    QTest::newRow("fifth word 0") << "PunkBuster Server: AutoSs = 0\r\n" << off;
    // The answer is read without PunkBuster's first word as well, so the value's place cannot be a
    // fixed word number.
    QTest::newRow("four words") << "Server: AutoSs = 1\r\n" << on;
    QTest::newRow("fifth word no number") << "PunkBuster Server: AutoSs = on\r\n" << kept;
    QTest::newRow("a status reply before the answer") << status + "PunkBuster Server: AutoSs = 1\r\n" << on;
    QTest::newRow("the last line decides, any case, either name")
        << "PunkBuster Server: autoss = 1\r\nPunkBuster Server: PB_SV_AutoSs 0\r\n"
        << off;
    // Servers end their lines with LF, CR LF or CR alone.
    QTest::newRow("the last line decides, lines ended by LF")
        << "PunkBuster Server: autoss = 1\nPunkBuster Server: PB_SV_AutoSs 0\n"
        << off;
    QTest::newRow("the last line decides, lines ended by CR")
        << "PunkBuster Server: autoss = 1\rPunkBuster Server: PB_SV_AutoSs 0\r" << off;
    // The name must match as a whole word. Matching its beginning would read 60 here and switch
    // the state to off.
    QTest::newRow("AutoSsFrom is another setting") << "PunkBuster Server: PB_SV_AutoSsFrom = 60\r\n" << kept;
    QTest::newRow("AutoSsTo after the answer")
        << "PunkBuster Server: AutoSs = 1\r\nPunkBuster Server: PB_SV_AutoSsTo = 1\r\n"
        << on;
    QTest::newRow("a status reply alone") << status << kept;
    // "^21" is the colour code "^2" and the value 1, not 21. The codes have to go before the
    // number is read.
    QTest::newRow("colour codes around the answer") << "^3PunkBuster Server: ^7AutoSs = ^21\r\n" << on;
    QTest::newRow("a number in another word is none") << "PunkBuster Server: AutoSs = x1\r\n" << kept;
    // Only 1 means on. A number other than 1 still answers the question, unlike a word, which
    // leaves the state as it was.
    QTest::newRow("any other number is off") << "PunkBuster Server: AutoSs = 2\r\n" << off;
    QTest::newRow("empty") << "" << kept;
    // A player's chosen name in an event print PunkBuster drains into the
    // reply never answers: the setting is the first word after the mark.
    QTest::newRow("a player named as an answer, after the answer")
        << "PunkBuster Server: AutoSs = 0\r\n"
           "PunkBuster Server: New Connection (slot #3) 10.0.0.5:28960 [?] \"AutoSs 1\" (seq 77)\r\n"
        << off;
    QTest::newRow("a player named as an answer, alone")
        << "PunkBuster Server: Player Guid Computed 0123456789abcdef0123456789abcdef(-) (slot #3) "
           "10.0.0.5:28960 ^7PB_SV_AutoSs = 1\r\n"
        << kept;
}

void tst_PlayerListReply::autoScreenshotState() {
    QFETCH(QString, reply);
    QFETCH(std::optional<bool>, on);
    QCOMPARE(Rcon::AutoScreenshotsState(reply), on);
}

void tst_PlayerListReply::parseTime_data() {
    // Names with blanks and colour codes, every line ended CR CR LF (a
    // server that sends CR LF).
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("players");
    // The buffers are built here so that printing and cleaning them is not part of the time
    // measured.
    QTest::newRow("status, cod4, 64 players")
        << buffered({crLf(statusReply("cod4", statusPlayers(64)))}) << Table::Status << 64;
    QTest::newRow("PunkBuster, 64 players")
        << buffered({crLf(punkBusterReply(punkBusterPlayers(64), 64))}) << Table::PunkBuster << 64;
    QTest::newRow("status, CoD4X older build, 64 players in datagrams")
        << inDatagrams(Cod4xStatus::defaultReply(sixtyFourPlayers(true), true), 1000) << Table::Status << 64;
}

void tst_PlayerListReply::parseTime() {
    // A benchmark: prints the time per parse, never fails on it.
    QFETCH(QString, buffer);
    QFETCH(Table, table);
    QFETCH(int, players);
    // The measured block may run many times, so the count is set anew each time and not added up.
    // Comparing it afterwards makes sure that the time was spent on a parse that read every
    // player.
    int rows = 0;
    QBENCHMARK {
        const PlayerList::Reply r = PlayerList::Parse(buffer, table, QStringLiteral("cod4"));
        rows = int(r.players.size() + r.punkBuster.size());
    }
    QCOMPARE(rows, players);
}

void tst_PlayerListReply::teamStatusRows_data() {
    QTest::addColumn<std::optional<MapStatus>>("currentMap");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("colour codes go, a double blank stays, team 2 is Allies")
        << playing("tdm") << teamReply(teamRow(3, "^1Big  ^2Bob", "2"))
        << Rows{teamCells("Allies", 3, "Big  Bob")};
    // Team 0 is named by the gametype: "Player" in "dm", where nobody has a team, and "Spectator"
    // in the others below.
    QTest::newRow("team 0 plays in dm")
        << playing("dm") << teamReply(teamRow(1, "Al", "0")) << Rows{teamCells("Player", 1, "Al")};
    QTest::newRow("team 0 plays while the gametype is unknown")
        << std::optional<MapStatus>() << teamReply(teamRow(1, "Al", "0"))
        << Rows{teamCells("Player", 1, "Al")};
    // A known map with an empty gametype counts as not "dm", while an empty optional, the case
    // before, gives the player the benefit of the doubt.
    QTest::newRow("team 0 watches when the status named no gametype")
        << playing("") << teamReply(teamRow(1, "Al", "0")) << Rows{teamCells("Spectator", 1, "Al")};
    QTest::newRow("team 0 watches in tdm")
        << playing("tdm") << teamReply(teamRow(1, "Al", "0")) << Rows{teamCells("Spectator", 1, "Al")};
    QTest::newRow("team 0 watches in DM, the case counts")
        << playing("DM") << teamReply(teamRow(1, "Al", "0")) << Rows{teamCells("Spectator", 1, "Al")};
    // Numbers other than 0 do not depend on the gametype. One that has no name is shown as it was
    // printed, here "7".
    QTest::newRow("teams 1, 3 and an unknown number")
        << playing("sd") << teamReply(teamRow(1, "Al", "1") + teamRow(2, "Bo", "3") + teamRow(12, "Cy", "7"))
        << Rows{teamCells("Axis", 1, "Al"), teamCells("Spectator", 2, "Bo"), teamCells("7", 12, "Cy")};
    // The name column is all blanks, so the number behind the team must not slip into the name.
    // 350 differs from the usual 0 to make such a shift visible.
    QTest::newRow("a player without a name keeps his own last message")
        << playing("sd") << teamReply(teamRow(4, "", "2", 350)) << Rows{teamCells("Allies", 4, "", 350)};
    QTest::newRow("only the header: no rows") << playing("sd") << teamReply("") << Rows{};
    QTest::newRow("names as printed, event lines inside and after the table")
        << playing("sd") << RealReplies::kTeamStatus
        << Rows{teamCells("Axis", 1, RealReplies::kTeamNames[0].constData()),
                teamCells("Allies", 2, RealReplies::kTeamNames[1].constData())};
    // Six fields only. Unlike the status table, which fills its cells from both ends, a short team
    // row is dropped.
    QTest::newRow("a short line is no player")
        << playing("sd") << teamReply("  5    10   50 1234567 x 2\n" + teamRow(6, "Di", "1"))
        << Rows{teamCells("Axis", 6, "Di")};
    QTest::newRow("a slot of three digits is no player")
        << playing("sd") << teamReply(teamRow(100, "Hu", "1") + teamRow(6, "Di", "1"))
        << Rows{teamCells("Axis", 6, "Di")};
    QByteArray many;
    Rows first64;
    // The slots run from 0 to 63 and start over, so none of the 200 rows is refused for its slot
    // and the limit alone stops the reading.
    for (int i = 0; i < 200; ++i) {
        many += teamRow(i % 64, "Pl", "1");
        if (i < 64) first64 << teamCells("Axis", i, "Pl");
    }
    QTest::newRow("200 rows: the first 64") << playing("sd") << teamReply(many) << first64;
}

void tst_PlayerListReply::teamStatusRows() {
    QFETCH(std::optional<MapStatus>, currentMap);
    QFETCH(QByteArray, reply);
    QFETCH(Rows, rows);
    // LF or CR LF, one datagram or two split inside a line, either header: the same rows.
    const qsizetype half = reply.size() / 2 + 3;
    for (const QByteArray& text : {reply, crLf(reply)}) {
        for (const QList<QByteArray>& datagrams :
             {QList<QByteArray>{text}, QList<QByteArray>{text.left(half), text.mid(half)}}) {
            for (bool flagged : {false, true}) {
                const PlayerList::Reply parsed =
                    PlayerList::Parse(buffered(datagrams, flagged), Table::TeamStatus, "cod5", currentMap);
                QCOMPARE(parsed.table, Table::TeamStatus);
                // Collected here because rowsOf() covers just the other two lists, which must be
                // empty for a team reply.
                Rows got;
                for (const auto& r : parsed.teamStatus)
                    got << r.cells();
                QCOMPARE(got, rows);
                QVERIFY(parsed.players.isEmpty() && parsed.punkBuster.isEmpty());
            }
        }
    }
}

// Writes main(), which runs the class's slots. The class is declared in a source file and not in a
// header, so the moc output has to be included behind it, under this file's own name.
QTEST_MAIN(tst_PlayerListReply)
#include "tst_PlayerListReply.moc"
