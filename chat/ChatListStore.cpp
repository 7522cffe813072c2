/*
 * Reads and changes the small one- and two-column tables behind the chat lists through SQL built
 * from a Table description. Names go into the statement as quoted text, since SQL cannot bind
 * identifiers, while row values go in as parameters. RemoveFirst and EditFirst first find a rowid
 * and then change that row alone, so duplicates further down stay.
 */
#include "chat/ChatListStore.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace ChatListStore {

namespace {

// Table and column names are this program's own constants, never input.
QString quoted(const char* name) {
    // The quotes let a column be called Trigger, which is an SQL keyword. A name holding a double
    // quote itself would break the statement.
    return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
}

// Gives the column list for both SELECT and INSERT, so values must be bound in this order:
// InfoTriggers yields "Trigger", "Response".
QString columns(const Table& t) {
    return t.second ? quoted(t.first) + QStringLiteral(", ") + quoted(t.second) : quoted(t.first);
}

} // namespace

std::optional<QList<Row>> Rows(const QString& file, const Table& table) {
    const auto records = Database::Select(
        file, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns(table), quoted(table.name)));
    // A failed read stays distinct from an empty table, which gives an empty list.
    if (!records) return std::nullopt;
    QList<Row> rows;
    for (const QSqlRecord& r : *records)
        rows.append({r.value(0).toString(), table.second ? r.value(1).toString() : QString()});
    return rows;
}

qint64 Count(const QString& file, const Table& table) {
    const auto records =
        Database::Select(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table.name)));
    // Failure and an empty table both give 0; Rows tells them apart.
    return records && !records->isEmpty() ? records->first().value(0).toLongLong() : 0;
}

// For a table of one column, second is ignored.
bool Add(const QString& file, const Table& table, const QString& first, const QString& second) {
    if (table.second)
        return Database::Exec(
            file, QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?)").arg(quoted(table.name), columns(table)),
            {first, second});
    return Database::Exec(
        file, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoted(table.name), columns(table)),
        {first});
}

bool RemoveFirst(const QString& file, const Table& table, const QString& first) {
    // One connection serves the search and the deletion. With rows "Foo" and "foo", removing "FOO"
    // deletes only the upper one; NOCASE folds ASCII letters alone.
    Database::Connection db(file);
    const auto found =
        db.select(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? COLLATE NOCASE ORDER BY rowid LIMIT 1")
                      .arg(quoted(table.name), quoted(table.first)),
                  {first});
    if (!found || found->isEmpty()) return false;
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table.name)),
                   {found->first().value(0)});
}

bool EditFirst(const QString& file, const Table& table, const Row& old, const Row& now) {
    // A list of one column has no pair to match, so it is turned down before the database is
    // opened.
    if (!table.second) return false;
    Database::Connection db(file);
    const auto found =
        db.select(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? COLLATE NOCASE AND %3 = ? COLLATE "
                                 "NOCASE ORDER BY rowid LIMIT 1")
                      .arg(quoted(table.name), quoted(table.first), quoted(table.second)),
                  {old.first, old.second});
    if (!found || found->isEmpty()) return false;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                       .arg(quoted(table.name), quoted(table.first), quoted(table.second)),
                   {now.first, now.second, found->first().value(0)});
}

// The table itself stays. Its name becomes part of the statement, so pass one of the constants.
bool Clear(const QString& file, const char* table) {
    return Database::Exec(file, QStringLiteral("DELETE FROM %1").arg(quoted(table)));
}

// Existing binds are kept. The names must agree with the Binds table in the header.
bool EnsureBindTable(const QString& icList) {
    return Database::Exec(icList,
                          QStringLiteral("CREATE TABLE IF NOT EXISTS BKBindList (Bind TEXT, ToKey TEXT)"));
}

} // namespace ChatListStore
