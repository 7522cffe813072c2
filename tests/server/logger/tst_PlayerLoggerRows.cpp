/*
 * Feeds PlayerLogger with hand-written server replies and compares the rows it would store with
 * the expected ones. Small builders put together a status table or a PunkBuster list, cells()
 * flattens each parsed Row to "slot|GUID|name|address", and the data tables pair a buffer with
 * such strings. One test drives both parsers, chosen by a flag. The other asks whether a buffer
 * already holds a whole PunkBuster list, from its start line to an ended closing line. The
 * fixtures hold only text, so neither a server nor a window is needed.
 */
#include "Cod4xStatus.h"
#include "core/Games.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/logger/PlayerLoggerRows.h"

#include <QTest>

using PlayerLogger::Row;

namespace {

// The separator comes from the Games table, the same source the program has, so a change there
// reaches these replies too.
QString separator(const char* game) {
    return QString::fromLatin1(Games::ByCode(game).statusSeparator);
}

// A cod4 "status" reply as the logger's buffer holds it (CR LF line ends).
QString statusReply(const QStringList& rows) {
    // The order is map line, column heads, separator, rows and a blank line. With no rows, the
    // blank line follows the separator directly, which is the "no players" case.
    QString text = "map: mp_backlot\r\nnum score ping guid name lastmsg address qport rate\r\n" +
                   separator("cod4") + "\r\n";
    for (const QString& r : rows)
        text += r + "\r\n";
    // This second line end makes the blank line that closes the table.
    return text + "\r\n";
}

// A plain row: every column is filled and the name ends in a colour code, which has to survive in
// the stored name.
const QString kBob = "  0    15   48 aaaabbbbccccddddeeeeffff00001111 Bob^7                   0 "
                     "10.1.1.1:28960        1111 25000";
// Two blanks stand inside this name. A parser that splits on blanks or squeezes them would lose
// one of them.
const QString kJohn = "  1     2  100 aaaabbbbccccddddeeeeffff00002222 ^1John  Doe^7          50 "
                      "10.1.1.2:28960        2222 25000";
// The name column is blank here, so the number before the address is lastmsg, not a name. The row
// still counts and is stored with an empty name.
const QString kNameless = "  2     7    7 aaaabbbbccccddddeeeeffff00003333                         0 "
                          "10.1.1.3:28960        3333 25000";
// Address and qport run together when the port fills its column.
const QString kGlued =
    " 12     0  999 aaaabbbbccccddddeeeeffff00004444 Long Name Here          0 10.1.1.4:2896065535 25000";
// The engines number their 64 slots from 0: three digits are no slot.
const QString kThreeDigits = "100     0  999 aaaabbbbccccddddeeeeffff00005555 Hundred                 0 "
                             "10.1.1.5:28960        5555 25000";

// Ends in CR LF. A later case cuts exactly these two characters off with chopped(2), so the line
// end has to stay two characters long.
const QString kPunkBusterHead = "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                                "[Auth Rate] [Recent SS] [O/S] [Name]\r\n";
// The three rows differ in what follows the GUID, "(-)", "(VALID)" or nothing, and in the name,
// which is quoted twice and bare once.
const QString kPunkBusterRows =
    "PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"^1John "
    "^7Doe\"\r\n"
    "PunkBuster Server: 2  aaaabbbbccccddddeeeeffff00002222(VALID) 10.1.1.2:28960 OK   1 5.0 0 ( ) \"Max "
    "Power\"\r\n"
    "PunkBuster Server: 3  aaaabbbbccccddddeeeeffff00003333 10.1.1.3:28960 OK   1 5.0 0 (W) Solo\r\n";
const QString kPunkBusterEnd = "PunkBuster Server: End of Player List (3 Players)\r\n";
// A list between PunkBuster's event lines: one before its start line, two
// after its closing line; a row after a colour code, one whose slot touches
// its GUID.
const QString kAroundTheList =
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00001111(-) (slot #1) 10.1.1.1:28960 "
    "Bob\r\n" +
    kPunkBusterHead +
    "^3PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"Bob\"\r\n"
    "PunkBuster Server: 12aaaabbbbccccddddeeeeffff00002222(-) 10.1.1.2:28960 OK   1 5.0 0 (W) \"^1Max\"\r\n"
    "PunkBuster Server: End of Player List (2 Players)\r\n"
    "PunkBuster Server: Lost Connection (slot #3) 10.1.1.3:28960 aaaabbbbccccddddeeeeffff00003333(-) "
    "Solo\r\n"
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00004444(-) (slot #4) 10.1.1.4:28960 "
    "Late\r\n";
// What both rows around the event lines must give: slot 12 is split from the GUID it touches, and
// the GUIDs 3333 and 4444 of the event lines are absent.
const QStringList kTwoOfTheList{"1|aaaabbbbccccddddeeeeffff00001111|Bob|10.1.1.1:28960",
                                "12|aaaabbbbccccddddeeeeffff00002222|^1Max|10.1.1.2:28960"};

// n rows of players (slots 0 to 99 over and over), as a hostile server could
// send them, and the rows the logger stores of the first `stored` of them.
QStringList manyStatusRows(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::asprintf("%3d     0   50 %032d P%-20d 0 10.2.%d.%d:28960 %5d 25000", i % 100, i, i,
                                 i / 100, i % 100, i);
    return out;
}
// Slots run from 1 to 99 here and then start over: row 98 has slot 99 and row 99 has slot 1 again.
QString manyPunkBusterRows(int n) {
    QString out = kPunkBusterHead;
    for (int i = 0; i < n; ++i)
        out +=
            QString::asprintf("PunkBuster Server: %d  %032d(-) 10.2.%d.%d:28960 OK   1 5.0 0 (W) \"P%d\"\r\n",
                              i % 99 + 1, i, i / 100, i % 100, i);
    return out + QString::asprintf("PunkBuster Server: End of Player List (%d Players)\r\n", n);
}
// Has to use the same formulas as the two builders above. For row 63 the status form expects slot
// 63 and the PunkBuster form slot 64; the other fields are equal.
QStringList storedOfMany(int stored, bool punkBuster) {
    QStringList out;
    for (int i = 0; i < stored; ++i)
        out << QString::asprintf("%d|%032d|P%d|10.2.%d.%d:28960", punkBuster ? i % 99 + 1 : i % 100, i, i,
                                 i / 100, i % 100);
    return out;
}

// The rows the logger stores of a CoD4X fixture: slot, GUID (the player id),
// the name as printed, the address.
QStringList stored(const QList<Cod4xStatus::Player>& fixture) {
    QStringList out;
    for (const auto& p : fixture)
        out << QStringList{QString::number(p.slot), p.playerId, p.printed(), p.address}.join('|');
    return out;
}

// Expects bare LF line ends; a reply that already had CR LF would come out with CR CR LF.
QString crLf(const QByteArray& reply) {
    return QString::fromLatin1(reply).replace("\n", "\r\n");
}

// One string per row keeps a failed comparison readable, and an empty name shows as two bars side
// by side.
QStringList cells(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows)
        out << QStringList{r.id, r.guid, r.name, r.address}.join('|');
    return out;
}

} // namespace

// The players the logger stores from a reply.
class tst_PlayerLoggerRows : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void punkBusterListComplete_data();
    void punkBusterListComplete();
};

void tst_PlayerLoggerRows::rows_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("punkBuster"); // read as a PunkBuster list, else as a status reply
    QTest::addColumn<QStringList>("expected");
    // The same GUIDs as in the row constants above, so an expected string can be matched to its
    // row by the last four digits.
    const QString g1 = "aaaabbbbccccddddeeeeffff00001111", g2 = "aaaabbbbccccddddeeeeffff00002222",
                  g3 = "aaaabbbbccccddddeeeeffff00003333";
    QTest::newRow("status: colours and inner blanks kept, an empty name")
        << statusReply({kBob, kJohn, kNameless}) << "cod4" << false
        << QStringList{"0|" + g1 + "|Bob^7|10.1.1.1:28960", "1|" + g2 + "|^1John  Doe^7|10.1.1.2:28960",
                       "2|" + g3 + "||10.1.1.3:28960"};
    QTest::newRow("status: a row as real servers run it together")
        << statusReply({kGlued}) << "cod4" << false
        << QStringList{"12|aaaabbbbccccddddeeeeffff00004444|Long Name Here|10.1.1.4:28960"};
    // A line inside the table that is no row (an event the server printed
    // meanwhile) is passed over, as the lists pass it over.
    QTest::newRow("status: a three-digit slot is passed over")
        << statusReply({kBob, kThreeDigits, kJohn}) << "cod4" << false
        << QStringList{"0|" + g1 + "|Bob^7|10.1.1.1:28960", "1|" + g2 + "|^1John  Doe^7|10.1.1.2:28960"};
    // The first 64 rows have slots 0 to 63, without a repeat, so the cut comes from the number of
    // rows and not from a slot seen twice.
    QTest::newRow("status: 200 rows, the first 64 stored")
        << statusReply(manyStatusRows(200)) << "cod4" << false << storedOfMany(64, false);
    QTest::newRow("PB: 200 rows, the first 64 stored")
        << manyPunkBusterRows(200) << "cod4" << true << storedOfMany(64, true);
    QTest::newRow("status: a garbage line is passed over")
        << statusReply({kBob, "garbage", kJohn}) << "cod4" << false
        << QStringList{"0|" + g1 + "|Bob^7|10.1.1.1:28960", "1|" + g2 + "|^1John  Doe^7|10.1.1.2:28960"};
    // The row itself is well formed; without the separator above it nothing marks the start of a
    // table, so it must not be taken.
    QTest::newRow("status: no separator line, no rows")
        << QString("map: mp_backlot\r\n" + kBob + "\r\n\r\n") << "cod4" << false << QStringList{};
    // statusReply() puts the cod4 separator in, while the parser is told cod2. The table must be
    // recognised by its own shape, not only by the window's game.
    QTest::newRow("status: a CoD4 table on a CoD2 window")
        << statusReply({kBob}) << "cod2" << false << QStringList{"0|" + g1 + "|Bob^7|10.1.1.1:28960"};
    // A server that sends CR LF itself leaves CR CR LF in the buffer. The extra CR must neither
    // hide the separator nor end up in a field.
    QTest::newRow("status: CR LF sent by the server")
        << statusReply({kBob}).replace("\r\n", "\r\r\n") << "cod4" << false
        << QStringList{"0|" + g1 + "|Bob^7|10.1.1.1:28960"};
    QTest::newRow("status: no players") << statusReply({}) << "cod4" << false << QStringList{};
    QTest::newRow("status: CoD4X default layout")
        << crLf(Cod4xStatus::defaultReply()) << "cod4" << false << stored(Cod4xStatus::kDefaultPlayers);
    QTest::newRow("status: CoD4X default layout on a CoD5 window")
        << crLf(Cod4xStatus::defaultReply()) << "cod5" << false << stored(Cod4xStatus::kDefaultPlayers);
    QTest::newRow("status: CoD4X legacy layout")
        << crLf(Cod4xStatus::legacyReply()) << "cod4" << false << stored(Cod4xStatus::kLegacyPlayers);
    QTest::newRow("PB: GUID before its bracket, names whole, not the closing line")
        << kPunkBusterHead + kPunkBusterRows + kPunkBusterEnd << "cod4" << true
        << QStringList{"1|" + g1 + "|^1John ^7Doe|10.1.1.1:28960", "2|" + g2 + "|Max Power|10.1.1.2:28960",
                       "3|" + g3 + "|Solo|10.1.1.3:28960"};
    // Only the outermost pair of quotes is taken off, so the name has to be cut at the last quote
    // of the line, not at the second.
    QTest::newRow("PB: quotes inside a name kept, as printed")
        << kPunkBusterHead +
               "PunkBuster Server: 4  aaaabbbbccccddddeeeeffff00004444(-) 10.1.1.4:28960 OK   1 5.0 0 (W) "
               "\"^1Joe \"Q\" ^7Public\"\r\n" +
               kPunkBusterEnd
        << "cod4" << true
        << QStringList{"4|aaaabbbbccccddddeeeeffff00004444|^1Joe \"Q\" ^7Public|10.1.1.4:28960"};
    QTest::newRow("PB: a status reply holds no PunkBuster rows")
        << statusReply({kBob}) << "cod4" << true << QStringList{};
    // A row counts only after the list's start line, however well formed it is.
    QTest::newRow("PB: no list line, no rows")
        << QString("PunkBuster Server: 1  " + g1 + "(-) 10.1.1.1:28960 OK 1 5.0 0 (W) \"Bob\"\r\n") << "cod4"
        << true << QStringList{};
    QTest::newRow("PB: no players") << kPunkBusterHead +
                                           "PunkBuster Server: End of Player List (0 Players)\r\n"
                                    << "cod4" << true << QStringList{};
    QTest::newRow("PB: event lines around the list, a coloured and a glued row")
        << kAroundTheList << "cod4" << true << kTwoOfTheList;
}

void tst_PlayerLoggerRows::rows() {
    QFETCH(QString, buffer);
    QFETCH(QString, game);
    QFETCH(bool, punkBuster);
    QFETCH(QStringList, expected);
    // The game matters to the status parser alone; the PunkBuster cases carry one just to fill the
    // column.
    const QList<Row> rows =
        punkBuster ? PlayerLogger::PunkBusterRows(buffer) : PlayerLogger::StatusRows(buffer, game);
    QCOMPARE(cells(rows), expected);
}

void tst_PlayerLoggerRows::punkBusterListComplete_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<bool>("complete");
    // Left without a line end on purpose, so that each case can add its own or none.
    const QString end = kPunkBusterHead + "PunkBuster Server: End of Player List (3 Players)";
    QTest::newRow("CR LF") << end + "\r\n" << true;
    QTest::newRow("CR CR LF") << end + "\r\r\n" << true;
    QTest::newRow("LF") << end + "\n" << true;
    QTest::newRow("line not ended") << end << false;
    // The text behind the closing line may be half a line; the list before it is complete all the
    // same.
    QTest::newRow("more behind it") << end + "\r\nPunkBuster Server: 1\r\n" << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("event lines around the list") << kAroundTheList << true;
    // Cuts the text just before the closing line. The start line and both rows remain, which must
    // not be enough.
    QTest::newRow("the rows without their closing line")
        << kAroundTheList.left(kAroundTheList.indexOf("PunkBuster Server: End")) << false;
    QTest::newRow("a closing line without the start line")
        << "PunkBuster Server: End of Player List (3 Players)\r\n"
        << false;
    // Without its CR LF the start line runs into the closing text, so the two are one line and no
    // list has begun.
    QTest::newRow("the start line still unended")
        << kPunkBusterHead.chopped(2) + "PunkBuster Server: End of Player List (3 Players)\r\n"
        << false;
}

void tst_PlayerLoggerRows::punkBusterListComplete() {
    QFETCH(QString, buffer);
    QFETCH(bool, complete);
    QCOMPARE(PlayerList::PunkBusterListComplete(buffer), complete);
}

// Only strings are parsed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_PlayerLoggerRows)
#include "tst_PlayerLoggerRows.moc"
