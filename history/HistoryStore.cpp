/*
 * Reads and changes the history tables of a logging file, with one static table of descriptions
 * deciding what each list holds. Reading, cell lookup and sort kinds all draw on that table, so
 * they agree on column order without sharing further state. Changes turn the row's text DBID into
 * a number first where one is given, then pass through a single helper whose row count decides
 * success.
 */
#include "history/HistoryStore.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace HistoryStore {

namespace {

// Order matters: Rows selects the fields in this order and Cell adds 2 to the position, so "Ping"
// at index 1 is cell 3. The names are also pasted into the SELECT, so they must match the table's
// columns.
const Field kKickCenterFields[] = {
    {.name = "ID", .sortKind = "NUMBER"},       {.name = "Ping", .sortKind = "NUMBER"},
    {.name = "GUID", .sortKind = "GUID"},       {.name = "Player", .sortKind = ""},
    {.name = "Address", .sortKind = "ADDRESS"}, {.name = "Rate", .sortKind = "NUMBER"},
    {.name = "Type", .sortKind = ""},           {.name = "Reason", .sortKind = ""},
};
const Field kPunkbusterFields[] = {
    {.name = "ID", .sortKind = "NUMBER"},      {.name = "GUID", .sortKind = "GUID"},
    {.name = "Player", .sortKind = ""},        {.name = "Address", .sortKind = "ADDRESS"},
    {.name = "Minutes", .sortKind = "NUMBER"}, {.name = "Type", .sortKind = ""},
    {.name = "PvtReason", .sortKind = ""},     {.name = "Reason", .sortKind = ""},
};
const Field kIngameChatFields[] = {
    {.name = "Player", .sortKind = ""},
    {.name = "KickedFor", .sortKind = ""},
    {.name = "Type", .sortKind = ""},
    {.name = "Warnings", .sortKind = ""},
};

// Table names go into the SQL as text, because a bound value cannot stand for a table name; keep
// them literals.
const Description kLists[] = {
    {.list = List::KickCenter, .table = "KickCenter", .caption = "Kick Center", .fields = kKickCenterFields},
    {.list = List::Punkbuster, .table = "Punkbuster", .caption = "Punkbuster", .fields = kPunkbusterFields},
    {.list = List::IngameChat, .table = "IngameChat", .caption = "Ingame Chat", .fields = kIngameChatFields},
};

QString table(List list) {
    return QLatin1String(Of(list).table);
}

// Blanks around the number are accepted: " 42 " gives 42. Empty text, "4x" or a number beyond 64
// bits gives nothing, and callers then run no SQL.
std::optional<qlonglong> idOf(const QString& dbid) {
    bool ok = false;
    const qlonglong id = dbid.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// Runs one change on the file and says how many rows it changed.
int changedRows(const QString& loggingFile, const QString& sql, const QVariantList& values) {
    // changes() counts for the connection that made the change, so both statements must use this
    // one object. The result is -1 on failure and 0 when the statement ran but touched no row.
    Database::Connection db(loggingFile);
    if (!db.exec(sql, values)) return -1;
    const auto changes = db.select(QStringLiteral("SELECT changes()"));
    return changes && !changes->isEmpty() ? changes->first().value(0).toInt() : -1;
}

} // namespace

std::span<const Description> Lists() {
    return kLists;
}

const Description& Of(List list) {
    for (const Description& d : kLists)
        if (d.list == list) return d;
    // A list without an entry falls back to the first description, so the reference is valid for
    // any value.
    return kLists[0];
}

int Cell(List list, const QString& field) {
    if (field == QLatin1String("DBID")) return 0;
    if (field == QLatin1String("Date/Time")) return 1;
    const auto fields = Of(list).fields;
    for (size_t i = 0; i < fields.size(); ++i)
        if (field == QLatin1String(fields[i].name)) return int(i) + 2;
    return -1;
}

std::optional<QString> SortKind(List list, int column) {
    if (column == 0) return std::nullopt;
    if (column == 1) return QStringLiteral("DATE");
    const auto fields = Of(list).fields;
    // The negative test has to come before the cast to an unsigned size. Kick Center has eight
    // fields, so columns 2 to 9 have a sort kind and 10 gives nothing.
    if (column < 0 || size_t(column - 2) >= fields.size()) return std::nullopt;
    return QLatin1String(fields[size_t(column - 2)].sortKind);
}

std::optional<QList<QStringList>> Rows(const QString& loggingFile, List list, int maxRows) {
    if (loggingFile.isEmpty()) return std::nullopt;
    QStringList columns{QStringLiteral("DBID"), QStringLiteral("LogDate"), QStringLiteral("LogTime")};
    for (const Field& f : Of(list).fields)
        columns << QLatin1String(f.name);
    const QString names = columns.join(QStringLiteral(", "));
    // The newest rows, then back into the table's order.
    auto rows = Database::SelectTexts(
        loggingFile,
        QStringLiteral("SELECT %1 FROM (SELECT %1 FROM %2 ORDER BY DBID DESC LIMIT ?) ORDER BY DBID")
            .arg(names, table(list)),
        {maxRows});
    if (!rows) return std::nullopt;
    // Date and time show as one cell.
    for (QStringList& cells : *rows) {
        // Until this merge the fields start at cell 3; dropping the time cell moves them to 2,
        // where Cell and SortKind expect them.
        cells[1] += QStringLiteral(" - ") + cells.at(2);
        cells.removeAt(2);
    }
    return rows;
}

bool ClearAll(const QString& loggingFile, List list) {
    // Zero deleted rows still counts as success here, so clearing an empty table returns true,
    // while Delete needs at least one.
    return changedRows(loggingFile, QStringLiteral("DELETE FROM ") + table(list), {}) >= 0;
}

bool Delete(const QString& loggingFile, List list, const QString& dbid) {
    const auto id = idOf(dbid);
    if (!id) return false;
    return changedRows(loggingFile, QStringLiteral("DELETE FROM %1 WHERE DBID = ?").arg(table(list)), {*id}) >
           0;
}

std::optional<QString> PvtReason(const QString& loggingFile, const QString& dbid) {
    const auto id = idOf(dbid);
    if (!id || loggingFile.isEmpty()) return std::nullopt;
    const auto rows = Database::Select(
        loggingFile, QStringLiteral("SELECT PvtReason FROM Punkbuster WHERE DBID = ?"), {*id});
    if (!rows || rows->isEmpty()) return std::nullopt;
    return rows->first().value(0).toString();
}

// SQLite counts a matched row as changed even if the text is the same, so saving an unchanged
// reason still returns true.
bool SetPvtReason(const QString& loggingFile, const QString& dbid, const QString& reason) {
    const auto id = idOf(dbid);
    if (!id) return false;
    // Bound as text: an empty reason stays an empty text, not a missing value.
    return changedRows(loggingFile, QStringLiteral("UPDATE Punkbuster SET PvtReason = ? WHERE DBID = ?"),
                       {reason.isNull() ? QStringLiteral("") : reason, *id}) > 0;
}

} // namespace HistoryStore
