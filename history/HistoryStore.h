#pragma once
// The three history tables of a profile's Logging.mdb as the History tab
// lists them, without widgets: which fields each list shows and how its
// columns sort, the rows a list shows, and the changes its buttons make.
// A row is known by its DBID; every value travels bound.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace HistoryStore {

enum class List { KickCenter, Punkbuster, IngameChat };

struct Field {
    const char* name = "";     // the table's field
    const char* sortKind = ""; // how a click on its column sorts (a modSorting kind, "" text)
};

// A list: its table and the fields of its columns after the first two,
// which every list has: "DBID" (never sorted) and "Date/Time" (LogDate
// " - " LogTime, sorted as a date).
struct Description {
    List list = List::KickCenter;
    const char* table = "";
    const char* caption = ""; // the list's name in messages
    std::span<const Field> fields;
};

std::span<const Description> Lists();
const Description& Of(List list);

// The cell of a field in a list's rows: 0 for "DBID", 1 for "Date/Time",
// then the fields in order; -1 for a field the list does not show.
int Cell(List list, const QString& field);

// The sort kind of a 0-based column; nothing for the DBID column, which
// does not sort.
std::optional<QString> SortKind(List list, int column);

// A list shows at most this many rows of its table: the newest.
constexpr int MaxRows = 32767;

// The list's rows in table order, each the texts of its cells (a field
// without a value reads empty); the newest maxRows when the table holds
// more. Nothing when the file or table cannot be read.
std::optional<QList<QStringList>> Rows(const QString& loggingFile, List list, int maxRows = MaxRows);

// Deletes every row of the list's table; false when it could not.
bool ClearAll(const QString& loggingFile, List list);
// Deletes the row with that DBID; false when no row went.
bool Delete(const QString& loggingFile, List list, const QString& dbid);

// The stored private reason of a Punkbuster row; nothing when the row
// cannot be read.
std::optional<QString> PvtReason(const QString& loggingFile, const QString& dbid);
// Stores a Punkbuster row's private reason (an empty one too); false when
// no row was changed.
bool SetPvtReason(const QString& loggingFile, const QString& dbid, const QString& reason);

} // namespace HistoryStore
