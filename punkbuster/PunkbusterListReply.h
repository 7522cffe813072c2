#pragma once
// The lists PunkBuster prints in reply to its list commands, read without
// widgets: the text in, the rows out.
//
// The dialogs send a list command on a reply channel of their own and read
// it a second after the command left: the command's echo as the console
// would show it, then the reply's datagrams (each one's text as it came).
// The reply may hold whatever else arrived meanwhile (an error line,
// PunkBuster's event prints), with LF, CR LF or CR line ends. Its rows are
// the lines PunkBuster printed (Rcon::PrintedLines): a row longer than the
// server's print buffer lost its end there, and the next row begins in the
// next datagram, never glued to it. A list is read from the line after its
// start line on; a text without that start line gives no rows, so neither
// an error line nor another command's reply turns into list rows. The
// colour codes are removed as the console removes them.
#include <QList>
#include <QString>
#include <QStringList>

namespace PunkbusterList {

// How one list is read.
struct Reading {
    // The list's start line as PunkBuster prints it.
    const char* header = "";
    // The index of the last fixed field of a row (fields counted from 0, the
    // words "PunkBuster" and "Server:" being fields 0 and 1): a row with fewer
    // fields is no list row; in a row with more, the last column takes the
    // rest of the row from that field on.
    int lastField = 0;
    // The fields of the columns before the last one, in column order.
    QList<int> fields;
    // Cleaning: colons out of the first column, the double quotes PunkBuster
    // puts around the last one (those inside it stay), and a row whose last
    // column then reads "*DELETED*" left out.
    bool slotWithoutColons = false;
    bool lastWithoutQuotes = false;
    bool skipDeleted = false;
    // Texts removed from a row, in this order, before it is split.
    QStringList removals = {};
};

// The bad-name list ("pb_sv_BadNameList"): slot, seconds, name.
extern const Reading BadNames;
// The players with power points ("pb_sv_powerlist"): slot, GUID, points, name.
extern const Reading PowerList;
// The rcon rights power points give ("pb_sv_rlist"): slot, minimum power, command.
extern const Reading Rights;

// The rows of one list, read from the line after its start line (a line that
// begins with the reading's header, after colour codes and blanks). Runs of
// blanks divide the fields; the last column is the rest of the row as
// printed, its blanks kept. Every row whose fields pass the reading's rule
// and whose first column is an entry number is taken, up to the list's
// closing line ("End of ... (2 Entries)"); a row the print buffer cut is
// left out. Neither the closing line nor what follows it is read. A list
// without its closing line is incomplete: its last row taken is left out.
QList<QStringList> Read(const QStringList& datagrams, const Reading& reading);

// One entry of the ban list.
struct Ban {
    QString name, slot, guid;
    bool operator==(const Ban&) const = default;
};

// The ban list ("pb_sv_banlist"), read from the line after the first line
// that begins with 22 dashes, which is the upper line of the command's echo.
// PunkBuster's rows hold, in order: its prefix, the entry number,
// "(UnBanned)" when the ban was lifted, the GUID, "{<elapsed>/<duration>}"
// (some rows lack it), the name in double quotes, "<ip>:<port>" in double
// quotes, the reason and the private reason. Such a row names its player as
// printed between its quotes: quotes and runs of blanks inside it stay, and
// it ends at the quote that the quoted address follows. Other rows (no
// quote where the name starts): a row of eight fields names its player in
// field 5; a longer one from field 5 up to the last four fields (a row of
// nine fields: field 5 to its end); double quotes leave the name. Colour codes before the prefix are passed
// over. Reading stops at the closing line ("End of Ban List ...", or a row whose field 5 is "List"); lifted
// bans are left out, and so is every row whose entry number (field 2) is not a number: the list's header line
// ("Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]") and event lines. A row the print buffer cut (a
// long reason) gives its entry when its quoted name and the quoted address behind it came whole, and is left
// out otherwise; the rows after it are read as their own.
QList<Ban> ReadBanList(const QStringList& datagrams);

} // namespace PunkbusterList
