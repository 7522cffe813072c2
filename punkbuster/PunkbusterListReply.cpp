#include "punkbuster/PunkbusterListReply.h"

#include "server/connection/rcon/RconProtocol.h"

#include <QRegularExpression>

#include <optional>

namespace PunkbusterList {

const Reading BadNames{
    .header = "PunkBuster Server: Slot: Grace Filter",
    .lastField = 4,
    .fields = {2, 3},
    .slotWithoutColons = true,
    .lastWithoutQuotes = true,
    .skipDeleted = true,
};

const Reading PowerList{
    .header = "PunkBuster Server: Player Power List: [Slot #] [GUID] [Points] [Name]",
    .lastField = 5,
    .fields = {2, 3, 4},
    .slotWithoutColons = true,
    .lastWithoutQuotes = true,
    .skipDeleted = true,
};

// The rights rows wear brackets: "PunkBuster Server: [ 1] [20] map". Only the
// lower-case spelling of the prefix is removed, so that field 2 stays the slot.
const Reading Rights{
    .header = "PunkBuster Server: PB Rcon Commands: [slot #] [Min. Power] [command]",
    .lastField = 4,
    .fields = {2, 3},
    .removals = {QStringLiteral("Punkbuster Server: "), QStringLiteral("]"), QStringLiteral("[  "),
                 QStringLiteral("[ "), QStringLiteral("[")},
};

namespace {

// The reply's lines as PunkBuster printed them (Rcon::PrintedLines), a line
// its print buffer cut marked so, the colour codes gone as the console
// removes them.
QList<Rcon::PrintedLine> printedLines(const QStringList& datagrams) {
    QList<Rcon::PrintedLine> lines = Rcon::PrintedLines(datagrams);
    for (Rcon::PrintedLine& line : lines)
        line.text = Rcon::RemoveColourCodes(Rcon::RemoveColourCodes(line.text));
    return lines;
}

// The lines after the list's start line: the first whole line that begins
// with the start text, after colour codes and blanks, so that a start text
// inside another line (a player's name, a chat line) starts nothing; the
// empty ones left out. Nothing when no line starts so.
std::optional<QList<Rcon::PrintedLine>> bodyAfter(const QStringList& datagrams, QLatin1StringView start) {
    const QList<Rcon::PrintedLine> lines = printedLines(datagrams);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].cut || !Rcon::WithoutLeadingColourCodes(lines[i].text).startsWith(start)) continue;
        QList<Rcon::PrintedLine> body;
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            if (!lines[j].text.isEmpty()) body.append(lines[j]);
        return body;
    }
    return std::nullopt;
}

// The fields of a row: its words, any run of blanks dividing two (a blank
// at the start gives an empty first field), each a view into the row, so
// that a column that runs to the row's end is taken as printed.
QList<QStringView> Fields(QStringView row) {
    QList<QStringView> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= row.size(); ++i) {
        if (i < row.size() && row[i] != u' ') continue;
        fields << row.mid(start, i - start);
        while (i + 1 < row.size() && row[i + 1] == u' ')
            ++i;
        start = i + 1;
    }
    return fields;
}

// The row from field i on, without the blanks behind it.
QString FromField(QStringView row, const QList<QStringView>& fields, int i) {
    QStringView rest = row.mid(fields.at(i).data() - row.data());
    while (rest.endsWith(u' '))
        rest.chop(1);
    return rest.toString();
}

QString WithoutQuotes(QString text) {
    return text.remove(QLatin1Char('"'));
}

// A name PunkBuster put between double quotes, without those two: the
// quotes and blanks inside it stay.
QString WithoutEnclosingQuotes(const QString& text) {
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// PunkBuster numbers the entries of its lists. A row whose entry number is
// no number is none of its entries: a list's header line ("Ban List: [Slot
// #] [GUID] [Name] ..."), its closing line or an event line PunkBuster
// printed meanwhile ("Player GUID Computed ...").
bool IsEntryNumber(QStringView field) {
    if (field.isEmpty()) return false;
    for (const QChar c : field)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// PunkBuster's closing line of a list: "End of ... (<n> Entries)".
bool IsClosingLine(const QList<QStringView>& fields) {
    return fields.size() > 2 && fields.at(2) == QLatin1String("End");
}

} // namespace

QList<QStringList> Read(const QStringList& datagrams, const Reading& reading) {
    QList<QStringList> rows;
    const auto body = bodyAfter(datagrams, QLatin1StringView(reading.header));
    if (!body) return rows;
    const int k = reading.lastField;
    bool closed = false;
    for (const Rcon::PrintedLine& line : *body) {
        // A row the print buffer cut lost its end: its last column would
        // be shown cut. The rows after it are read as their own.
        if (line.cut) continue;
        QString row = line.text;
        for (const QString& removal : reading.removals)
            row.remove(removal);
        const QList<QStringView> fields = Fields(row);
        // The list ends at its closing line; what PunkBuster printed after
        // it belongs to no list.
        if (IsClosingLine(fields)) {
            closed = true;
            break;
        }
        if (fields.size() - 1 < k) continue;
        QStringList columns;
        for (int f : reading.fields)
            columns << fields.at(f).toString();
        // The last column is the rest of the row from field K's own place,
        // its blanks as printed.
        columns << FromField(row, fields, k);
        if (reading.slotWithoutColons && !columns.isEmpty()) columns.first().remove(QLatin1Char(':'));
        if (reading.lastWithoutQuotes) columns.last() = WithoutEnclosingQuotes(columns.last());
        if (reading.skipDeleted && columns.last() == QLatin1String("*DELETED*")) continue;
        if (!IsEntryNumber(columns.first())) continue;
        rows << columns;
    }
    // Without its closing line the list may have been cut short: its last
    // row taken may be cut too, and is left out.
    if (!closed && !rows.isEmpty()) rows.removeLast();
    return rows;
}

namespace {

// The name of a ban row, given as the row from its opening quote on.
// PunkBuster prints the name between double quotes as the player set it
// (quotes and runs of blanks included) and the address behind it, quoted
// too: the name ends at the first quote that a blank and a quoted address
// (no blanks, no quotes) follow (closed: the name came whole); without an
// address behind it, at the row's last quote.
struct QuotedName {
    QString text;
    bool closed = false;
};
QuotedName QuotedBanName(QStringView rest) {
    static const QRegularExpression addressBehind(QStringLiteral("\" +\"[^\" ]*\"(?= |$)"));
    const QRegularExpressionMatch m = addressBehind.match(rest.toString(), 1);
    const qsizetype close = m.hasMatch() ? m.capturedStart() : rest.lastIndexOf(u'"');
    if (close < 1) return {rest.mid(1).toString(), false};
    return {rest.mid(1, close - 1).toString(), m.hasMatch()};
}

// The field after the GUID in PunkBuster's rows: "{<elapsed>/<duration>}".
bool IsDurationField(QStringView field) {
    return field.size() >= 3 && field.startsWith(u'{') && field.endsWith(u'}');
}

// One row of the ban list: its entry, none (an event line, the list's
// header line, a lifted ban), or the list's closing line.
struct BanRow {
    std::optional<Ban> ban;
    bool closes = false;
};

// A row the print buffer cut gives its entry only when its name came whole,
// closed by its quote and the quoted address behind it (its reasons are not
// shown), and never closes the list.
BanRow readBanRow(QStringView row, bool cut) {
    if (!cut && row.startsWith(QLatin1String("PunkBuster Server: End of Ban List"))) return {{}, true};
    const QList<QStringView> fields = Fields(row);
    const int n = int(fields.size()) - 1;
    // A lifted ban: "(UnBanned)" stands before the GUID.
    if (n >= 3 && fields.at(3) == QLatin1String("(UnBanned)")) return {};
    // PunkBuster's rows: the entry number, the GUID, "{elapsed/duration}"
    // (missing in some), the name in double quotes, then the quoted
    // address and the reasons, each of any number of words.
    const int nameField = n >= 4 && IsDurationField(fields.at(4)) ? 5 : 4;
    if (n >= nameField && fields.at(nameField).startsWith(u'"')) {
        if (!IsEntryNumber(fields.at(2))) return {};
        const QuotedName name = QuotedBanName(row.mid(fields.at(nameField).data() - row.data()));
        if (cut && !name.closed) return {};
        return {Ban{name.text, fields.at(2).toString(), fields.at(3).toString()}};
    }
    if (cut || n < 7) return {};
    if (fields.at(5) == QLatin1String("List")) return {{}, true};
    if (!IsEntryNumber(fields.at(2))) return {};
    const QString slot = fields.at(2).toString(), guid = fields.at(3).toString();
    if (n == 7) return {Ban{WithoutQuotes(fields.at(5).toString()), slot, guid}};
    // The name runs from field 5 up to the last four fields; in a row of
    // nine fields those four begin at field 5, and the name is all of them.
    const QChar* from = fields.at(5).data();
    const QChar* to = n == 8 ? fields.at(n).data() + fields.at(n).size()
                             : fields.at(n - 4).data() + fields.at(n - 4).size();
    return {Ban{WithoutQuotes(QStringView(from, to).toString()), slot, guid}};
}

} // namespace

QList<Ban> ReadBanList(const QStringList& datagrams) {
    QList<Ban> bans;
    const auto body = bodyAfter(datagrams, QLatin1StringView("----------------------"));
    if (!body) return bans;
    for (const Rcon::PrintedLine& line : *body) {
        BanRow row = readBanRow(Rcon::WithoutLeadingColourCodes(line.text), line.cut);
        if (row.closes) break;
        if (row.ban) bans << std::move(*row.ban);
    }
    return bans;
}

} // namespace PunkbusterList
