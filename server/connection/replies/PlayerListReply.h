#pragma once
// The player tables in the replies to "status" and "pb_sv_plist", without
// widgets: the buffer's text in, the table it holds and its rows out.
//
// The text is the player-list socket's buffer: headers gone, every LF the
// server sent turned into CR LF (so a server that ends its lines with CR LF
// arrives as CR CR LF, and one that ends them with CR alone keeps its CRs),
// colour codes kept, the reply possibly still incomplete. PunkBuster prints
// its lists into whatever command runs, so a reply may hold a table of
// another kind around the one its question asked for. Real servers print their columns less neatly than their
// separator lines promise: columns run together when a value fills its
// width, names carry blanks and colour codes, and a PunkBuster line may
// begin with a colour code. The row cutters below read all of these.
#include "core/Games.h"
#include "server/connection/replies/ServerState.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace PlayerList {

// One row of the status list, in column order. The name shows without
// colour codes; `printed` is the same name as the server printed it,
// colour codes and the engine's closing "^7" kept.
struct PlayerRecord {
    QString id, score, ping, guid, player, lastMsg, address, qport, rate;
    QString printed{};
    QStringList cells() const { return {id, score, ping, guid, player, lastMsg, address, qport, rate}; }
    // A row from the cells a list shows, in column order (missing ones empty).
    static PlayerRecord FromCells(const QStringList& c) {
        return {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                c.value(5), c.value(6), c.value(7), c.value(8)};
    }
    bool operator==(const PlayerRecord&) const = default;
};

// One row of the PunkBuster list, in column order; `printed` as above.
struct PunkBusterPlayerRecord {
    QString slot, guid, address, status, power, authRate, recentSs, name;
    QString printed{};
    QStringList cells() const { return {slot, guid, address, status, power, authRate, recentSs, name}; }
    static PunkBusterPlayerRecord FromCells(const QStringList& c) {
        return {c.value(0), c.value(1), c.value(2), c.value(3),
                c.value(4), c.value(5), c.value(6), c.value(7)};
    }
    bool operator==(const PunkBusterPlayerRecord&) const = default;
};

// One row of the team-status list: the team word, then the cells of a
// status row in their order.
struct TeamStatusRecord {
    QString team;
    PlayerRecord player;
    QStringList cells() const { return QStringList{team} + player.cells(); }
    bool operator==(const TeamStatusRecord&) const = default;
};

// ---- Lines ---------------------------------------------------------------------

// The complete lines of a text (Rcon::EndedLines): LF, CR LF, CR CR LF and
// CR alone end a line. What follows the last line end is no line.
QList<QStringView> Lines(QStringView text);

// A table reply is complete once it ends with an empty line, whatever its
// line ends.
bool ReplyComplete(QStringView text);

// ---- Which table a reply holds ------------------------------------------------

enum class Table {
    None,       // no table's start line: nothing to refill
    Status,     // the reply to "status"
    PunkBuster, // the reply to "pb_sv_plist"
    TeamStatus  // the reply to "teamstatus"
};

// The separator line of the team-status table (one column more than status).
inline constexpr QLatin1StringView kTeamStatusSeparator{
    "--- ----- ---- ---------- --------------- ---- ------- --------------------- ------ -----"};

// A table stands between its start line and its end: the empty line behind
// a status or team-status table, the closing line of a PunkBuster list.
// Whatever else the server printed into the same reply (an event line, a
// PunkBuster message) may stand before, inside or after it: only the table's
// own lines start or end it, and a line inside it that is no row is passed
// over by every reader.
struct TableText {
    Table table = Table::None;
    // The table's body: the lines behind its start line up to its end (a
    // view into the buffer); while the end has not come, all that has.
    QStringView text;
    Games::StatusLayout layout; // Table::Status: the layout its header and separator name
    // Table::None: a status header and its separator stand in the buffer,
    // but their columns are none the program can read.
    bool unknownStatusLayout = false;
    // The table's end has come (for an unknown layout: the empty line
    // behind its separator).
    bool complete = false;
    // Table::Status: the separator line it stands under, trailing blanks
    // gone: its runs of dashes draw the widths of the columns.
    QString separator{};
};

// The table a question asked for, found by its start line: the PunkBuster
// list (PunkBusterListTitle), team status (its separator as a line of its
// own) or the status table (see StatusTableText). Tables of the other kinds
// in the same reply (PunkBuster prints its lists into whatever command
// runs) are foreign lines to it, before, inside or after it. Nothing a
// player can name starts any of them: each start line is a whole line of
// the table's own form. Not found: Table::None.
TableText FindTable(QStringView buffer, Table table, const QString& gameCode);

// The PunkBuster list's title: a line that begins, after colour codes and
// blanks, with "PunkBuster Server: Player List:" followed by nothing but
// its bracketed column names ("[Slot #] [GUID] ..."). A line the engine
// printed with a player's name first ("<name>^7: <text>") is none.
bool PunkBusterListTitle(QStringView line);

// The status table and its layout, read from its header line ("num score
// ping ...") and the separator line under it. The header's words give the
// columns: slot, score and ping, none, one or two id columns (the GUID, or
// CoD4X's player id and Steam id), then name, lastmsg, address, qport and
// rate; the separator has a run of dashes per column, at any width (servers
// differ in the widths of their id and address columns). Of the known
// layouts (the window's game first, then the others) the one whose separator
// is this one, else the first with these header words, gives what the words
// cannot tell (whether names are cut). A header of other columns is an
// unknown layout, and so is any other header line over its separator that
// names a score and a ping column (ioquake3's "cl score ping name address
// rate"). Without a header line, a known separator alone starts the
// table. A line counts only once it has ended, and a separator only as a
// whole line, never as the start of a longer one. Table::None when the
// buffer holds no table.
TableText StatusTableText(QStringView buffer, const QString& gameCode);
// A "status" reply is complete once its table is: the empty line behind the
// table's separator has come (a CoD4X server prints an empty line above the
// table too), also behind a header of columns the program cannot read,
// whatever the server printed after it.
bool StatusReplyComplete(QStringView text);
// A "teamstatus" reply is complete once its table is: the empty line behind
// its separator has come, whatever the server printed after it.
bool TeamStatusReplyComplete(QStringView text);
// The PunkBuster list's body (see TableText); nothing when the buffer lacks its title.
std::optional<TableText> PunkBusterTableText(QStringView buffer);
// The PunkBuster list has ended: its closing line (PunkBusterListEnd, where
// its rows end too) stands after its title and has ended, whatever CRs
// stand before the line's LF and whatever event lines PunkBuster printed
// after it.
bool PunkBusterListComplete(QStringView buffer);

// ---- Rows ------------------------------------------------------------------------

// The engines have 64 slots, numbered from 0 (PunkBuster counts from 1): a
// table holds at most this many rows; of a longer reply (a broken or hostile
// server) the rows after the 64th are dropped.
inline constexpr qsizetype kMaxRows = 64;
// A player's slot: one or two digits.
bool IsSlot(QStringView slot);
// Whether a row's slot rises above the slot of the row before it (empty
// before: the first row, which always does); every engine prints its rows
// by rising slot.
bool SlotRises(QStringView before, QStringView slot);

// A name as the engines print it, for comparing two prints of one name: the
// colour codes at its end colour nothing (the "^7" an engine closes a name
// with, or one the player put there) and are left out; every other byte
// counts, colour codes included.
QString ComparableName(QStringView printed);

// A status row of a layout, cut from both ends: slot, score, ping and the id
// column(s) from the left; rate, qport, address and last message from the
// right, each split off where it touches its neighbour; the name is the text
// that remains, as printed: its inner blanks and quotes stay, only the
// padding behind it goes (and, in the name shown, colour codes). A name
// that touches the last message's digits gives the last message as many
// digits as its column is wide (the layout's lastMsgWidth), whether or not
// a colour code closes the name. Of two id columns the first (the player id) is the GUID and
// the second (the Steam id) is dropped; without an id column the GUID is
// empty. The ping may be a word (CNCT, ZMBI,
// PRIM); the address is IPv4 or IPv6 ("[...]:port") with its port, or a
// word ("bot", "loopback"). A line of fewer than two fields gives no row; a
// line that does not read as a whole status row gives the cells its fields
// give when counted by position. A row whose slot is not one or two digits
// standing first in its line (after the padding the engines print before
// it) is none: an event line printed into the table is no row.
std::optional<PlayerRecord> CutStatusRow(QStringView line, const Games::StatusLayout& layout = {});

// A line that begins as a status row: after the padding the engines print
// before a slot, one or two digits and a blank. Such a line of a table is
// one of its rows, whole or not; any other line (an event print) is none.
bool StartsAsStatusRow(QStringView line);
// A line that ends as a status row does: an address with its port (or a
// dotted host), the qport and the rate. A piece of a row whose head was
// lost ends so.
bool EndsAsStatusRow(QStringView line);

// Where the cells of a status row stand in its line (views into it), for a
// line that reads as a whole row of its layout: the slot, the score (a
// whole number), the ping (a whole number, or a word of capitals: CNCT,
// ZMBI, PRIM), the layout's id columns, the name as printed (empty for a
// row without one), the last message, the address (IPv4 or IPv6 with its
// port, or a word such as "bot"), the qport and the rate (whole numbers),
// cut as CutStatusRow cuts them. Nothing for any other line, one that
// CutStatusRow only reads by counting its fields among them. The forms are
// those of the engines' own status code: ioquake3's and the re-implemented
// CoD2 server's SV_Status_f ("%3i " slot, "%5i " score, "%4i " ping or
// CNCT/ZMBI, "%6i " GUID, the name and "^7" padded to 16 drawn characters,
// "%7i " last message, the address padded to 22, "%6i" qport, " %5i"
// rate) and CoD4X's SV_Status_f (src/sv_cmds.c: the player and Steam ids
// each padded to 18, the name and "^7" to 33, the address to 52, " %5i"
// qport and rate, every pad at least one blank).
struct StatusCells {
    QStringView slot, score, ping, name, lastMsg, address, qport, rate;
    QStringView ids[2];
    qsizetype idCount = 0;
};
std::optional<StatusCells> StatusRowCells(QStringView line, const Games::StatusLayout& layout);

// A PunkBuster player line, read by the shape of its fields as PunkBuster
// prints them: its prefix ("PunkBuster Server:", colour codes before it),
// the slot, the GUID with its status in brackets ("(-)", "(VALID)"), the
// address with its port, the status word, power, auth rate, recent
// screenshots, the operating system in brackets and the name in double
// quotes. Servers drop a character of a line now and then (a blank, a
// bracket, a quote, the colon of the address or a letter of the prefix):
// such a line still gives every field it holds, and a slot that touches
// its GUID is told from it by the GUID's 32 characters. Nothing for
// PunkBuster's other lines (the closing line, event lines) and for a line
// that does not read so (see PunkBusterLineUnreadable).
std::optional<PunkBusterPlayerRecord> CutPunkBusterRow(QStringView line);
// A line that begins as a player row (the prefix, then a slot) but whose
// fields do not read as one: it gives no row, and the list names it.
bool PunkBusterLineUnreadable(QStringView line);
// A PunkBuster player line that reads as a row (CutPunkBusterRow) with its
// ends whole: the GUID's 32 hexadecimal digits and the name between its
// two double quotes at the line's end. A line glued from two rows across a
// lost piece has a GUID of other length or a name without its opening
// quote; a character PunkBuster dropped elsewhere (a blank, a bracket) is
// no matter.
bool PunkBusterRowWhole(QStringView line);
// A PunkBuster GUID of the form the ban commands take: 32 hex digits.
bool IsWholeGuid(QStringView guid);

// The PunkBuster list's closing line ("End of Player List (2 Players)"),
// colour codes before its prefix or not. The list's rows stand between its
// start line and this one; PunkBuster's event lines may follow it in the
// same reply.
bool PunkBusterListEnd(QStringView line);

// The word the team-status list shows for a team number. Team 0 holds the
// players of a game without teams ("dm") and the spectators of the others;
// the gametype is the current map's, and a map not read yet counts as "dm".
// A number the table does not know shows itself.
QString TeamWord(QStringView teamNumber, const std::optional<MapStatus>& currentMap);

// A team-status player line: slot, score, ping, GUID, the name (any number
// of words, or none, its blanks and quotes as printed, without colour
// codes), team number, last message, address, qport and rate, separated by
// runs of blanks. Nothing for a line of fewer than nine values and for a
// slot that is not one or two digits.
std::optional<TeamStatusRecord> CutTeamStatusRow(QStringView line,
                                                 const std::optional<MapStatus>& currentMap);

// ---- The whole reply -------------------------------------------------------------

struct Reply {
    Table table = Table::None;
    bool unknownStatusLayout = false;         // see TableText
    Games::StatusLayout layout;               // Table::Status: the layout its rows were read by
    QList<PlayerRecord> players;              // Table::Status
    QList<PunkBusterPlayerRecord> punkBuster; // Table::PunkBuster
    QList<TeamStatusRecord> teamStatus;       // Table::TeamStatus
    // Table::PunkBuster: lines that begin as a player row but do not read
    // as one (PunkBusterLineUnreadable), as printed.
    QStringList unreadable;
    // A row whose slot does not rise above the row's before it (a piece of
    // the reply delivered twice or out of turn: see RowOrder.h) was passed
    // over: a status table is not whole this time; a PunkBuster list lists
    // a slot once.
    bool rowsOutOfOrder = false;
    // Table::Status: a line that begins as a row (StartsAsStatusRow) does
    // not read as a whole one (StatusRowCells): its cells counted by
    // position, or none. A row glued together from two players' pieces
    // reads so: the table is not whole this time.
    bool rowsNotInForm = false;
    // A status table whose rows may all be taken: each in its place and whole.
    bool StatusRowsWhole() const { return !rowsOutOfOrder && !rowsNotInForm; }
};

// The table a question asked for and its rows (at most kMaxRows, in reply
// order, lines of its body that are no rows passed over, and so is a row
// whose slot does not rise: see Reply::rowsOutOfOrder); Reply::table is
// None when the reply does not hold it. The game code chooses the status
// layout looked for first, the current map the team word of team 0.
Reply Parse(QStringView buffer, Table table, const QString& gameCode,
            const std::optional<MapStatus>& currentMap = std::nullopt);

} // namespace PlayerList
