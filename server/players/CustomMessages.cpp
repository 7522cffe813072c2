/*
 * Keeps the messages as rows of one SQL table and reads them back as a list. Each database call
 * opens its own connection and first creates the table if it is lacking, so the statement that
 * follows can count on it. The three changes share write(), while Load needs the rows themselves
 * and does the same opening on its own.
 */
#include "server/players/CustomMessages.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace CustomMessages {

namespace {

// Global.mdb files made before the messages had a table lack it.
bool openWithTable(Database::Connection& db) {
    return db.isOpen() && db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TeamStatusCustomSay ("
                                                 "ID INTEGER PRIMARY KEY AUTOINCREMENT, SayText TEXT)"));
}

bool write(const QString& databaseFile, const QString& sql, const QVariantList& values) {
    Database::Connection db(databaseFile);
    return openWithTable(db) && db.exec(sql, values);
}

} // namespace

std::optional<QList<Message>> Load(const QString& databaseFile) {
    Database::Connection db(databaseFile);
    if (!openWithTable(db)) return std::nullopt;
    // AUTOINCREMENT hands out rising keys, so sorting by ID gives the order of adding.
    const auto rows = db.select(QStringLiteral("SELECT ID, SayText FROM TeamStatusCustomSay ORDER BY ID"));
    if (!rows) return std::nullopt;
    QList<Message> out;
    out.reserve(rows->size());
    for (const QSqlRecord& r : *rows)
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

bool Add(const QString& databaseFile, const QString& text) {
    return write(databaseFile, QStringLiteral("INSERT INTO TeamStatusCustomSay (SayText) VALUES (?)"),
                 {text});
}

bool Edit(const QString& databaseFile, qint64 key, const QString& text) {
    return write(databaseFile, QStringLiteral("UPDATE TeamStatusCustomSay SET SayText = ? WHERE ID = ?"),
                 {text, key});
}

bool Delete(const QString& databaseFile, qint64 key) {
    return write(databaseFile, QStringLiteral("DELETE FROM TeamStatusCustomSay WHERE ID = ?"), {key});
}

QString WithName(QString text, const QString& name) {
    // The search is not repeated over the inserted name: "Hi %pname%" with Bob gives "Hi Bob",
    // while "%PNAME%" stays as typed.
    return text.replace(QStringLiteral("%pname%"), name, Qt::CaseSensitive);
}

} // namespace CustomMessages
