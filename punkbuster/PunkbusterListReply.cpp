#include "punkbuster/PunkbusterListReply.h"

#include "server/connection/RconProtocol.h"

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

// The text after the line that holds the start text, blanks collapsed; no
// text when the start text is missing.
std::optional<QString> BodyAfter(const QString& console, QLatin1StringView start) {
    const qsizetype at = console.indexOf(start);
    if (at < 0) return std::nullopt;
    const qsizetype lineEnd = console.indexOf(QLatin1Char('\n'), at + start.size());
    if (lineEnd < 0) return QString();
    QString body = console.mid(lineEnd + 1);
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    body.replace(blanks, QStringLiteral(" "));
    return body;
}

// The rows of a body, LF or CR LF ended, empty ones left out.
QStringList Rows(const QString& body) {
    QStringList rows;
    for (QString row : body.split(QLatin1Char('\n'))) {
        while (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        if (!row.isEmpty()) rows << row;
    }
    return rows;
}

// Where field i of a row split at single blanks starts.
qsizetype FieldStart(const QStringList& fields, int i) {
    qsizetype at = 0;
    for (int f = 0; f < i; ++f)
        at += fields.at(f).size() + 1;
    return at;
}

QString WithoutQuotes(QString text) {
    return text.remove(QLatin1Char('"'));
}

// PunkBuster numbers the entries of its lists. A row whose entry number is
// no number is none of its entries: a list's header line ("Ban List: [Slot
// #] [GUID] [Name] ..."), its closing line or an event line PunkBuster
// printed meanwhile ("Player GUID Computed ...").
bool IsEntryNumber(const QString& field) {
    if (field.isEmpty()) return false;
    for (const QChar c : field)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// PunkBuster's closing line of a list: "End of ... (<n> Entries)".
bool IsClosingLine(const QStringList& fields) {
    return fields.size() > 2 && fields.at(2) == QLatin1String("End");
}

} // namespace

QList<QStringList> Read(const QString& console, const Reading& reading) {
    QList<QStringList> rows;
    const auto body = BodyAfter(console, QLatin1StringView(reading.header));
    if (!body) return rows;
    const int k = reading.lastField;
    bool closed = false;
    for (QString row : Rows(*body)) {
        for (const QString& removal : reading.removals)
            row.remove(removal);
        const QStringList fields = row.split(QLatin1Char(' '));
        // The list ends at its closing line; what PunkBuster printed after
        // it belongs to no list.
        if (IsClosingLine(fields)) {
            closed = true;
            break;
        }
        if (fields.size() - 1 < k) continue;
        QStringList columns;
        for (int f : reading.fields)
            columns << fields.at(f);
        // A longer row's last column is the rest of the row from field K's
        // own place: a search for its text could stop in an earlier field.
        columns << (fields.size() - 1 == k ? fields.at(k) : row.mid(FieldStart(fields, k)));
        if (reading.slotWithoutColons && !columns.isEmpty()) columns.first().remove(QLatin1Char(':'));
        if (reading.lastWithoutQuotes) columns.last() = WithoutQuotes(columns.last());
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

// The text between the first two double quotes from position `from` on;
// nothing when there are not two.
std::optional<QString> FirstQuoted(const QString& row, qsizetype from) {
    const qsizetype open = row.indexOf(QLatin1Char('"'), from);
    if (open < 0) return std::nullopt;
    const qsizetype close = row.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) return std::nullopt;
    return row.mid(open + 1, close - open - 1);
}

// The field after the GUID in PunkBuster's rows: "{<elapsed>/<duration>}".
bool IsDurationField(const QString& field) {
    return field.size() >= 3 && field.startsWith(QLatin1Char('{')) && field.endsWith(QLatin1Char('}'));
}

} // namespace

QList<Ban> ReadBanList(const QString& console) {
    QList<Ban> bans;
    const auto body = BodyAfter(console, QLatin1StringView("----------------------"));
    if (!body) return bans;
    for (const QString& line : Rows(*body)) {
        const QString row = Rcon::WithoutLeadingColourCodes(line).toString();
        if (row.startsWith(QLatin1String("PunkBuster Server: End of Ban List"))) break;
        const QStringList fields = row.split(QLatin1Char(' '));
        const int n = int(fields.size()) - 1;
        // A lifted ban: "(UnBanned)" stands before the GUID.
        if (n >= 3 && fields.at(3) == QLatin1String("(UnBanned)")) continue;
        // PunkBuster's rows: the entry number, the GUID, "{elapsed/duration}",
        // the name in double quotes, then the quoted address and the reasons,
        // each of any number of words. The name is the first quoted text
        // behind the GUID.
        if (n >= 5 && IsDurationField(fields.at(4))) {
            if (const auto name = FirstQuoted(row, FieldStart(fields, 4))) {
                if (IsEntryNumber(fields.at(2))) bans << Ban{*name, fields.at(2), fields.at(3)};
                continue;
            }
        }
        if (n < 7) continue;
        if (fields.at(5) == QLatin1String("List")) break;
        if (!IsEntryNumber(fields.at(2))) continue;
        if (n == 7) {
            bans << Ban{WithoutQuotes(fields.at(5)), fields.at(2), fields.at(3)};
            continue;
        }
        // The name runs from field 5 up to the last four fields; in a row of
        // nine fields those four begin at field 5, and the name is all of them.
        const qsizetype from = FieldStart(fields, 5);
        const qsizetype to = n == 8 ? row.size() : FieldStart(fields, n - 4) + fields.at(n - 4).size();
        bans << Ban{WithoutQuotes(row.mid(from, to - from)), fields.at(2), fields.at(3)};
    }
    return bans;
}

} // namespace PunkbusterList
