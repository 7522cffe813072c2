/*
 * Reads the triggers, call-admin words and welcome dates that the chat works with from the
 * databases in a chat folder, and records new welcomes. The reading functions turn a failed query
 * into an empty result, so callers cannot tell it from a list without rows.
 */
#include "chat/ChatLists.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace ChatLists {

namespace {

QString file(const QString& chatFolder, const char* name) {
    return chatFolder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// Pairs come in rowid order. Trigger is quoted in the query because it is an SQL keyword.
QList<ChatReplies::InfoTrigger> InfoTriggers(const QString& chatFolder) {
    QList<ChatReplies::InfoTrigger> triggers;
    const auto rows =
        Database::Select(file(chatFolder, "SIList.mdb"), QStringLiteral("SELECT \"Trigger\", Response "
                                                                        "FROM Triggers ORDER BY rowid"));
    if (!rows) return triggers;
    for (const QSqlRecord& r : *rows)
        triggers.append({r.value(0).toString(), r.value(1).toString()});
    return triggers;
}

QStringList CallAdminWords(const QString& chatFolder) {
    QStringList words;
    const auto rows = Database::Select(file(chatFolder, "CAList.mdb"),
                                       QStringLiteral("SELECT Words FROM Triggers ORDER BY rowid"));
    if (!rows) return words;
    for (const QSqlRecord& r : *rows)
        words.append(r.value(0).toString());
    return words;
}

// Matches the name exactly and takes the lowest rowid; an empty string means that no welcome was
// found.
QString LastWelcome(const QString& chatFolder, const QString& name) {
    const auto rows = Database::Select(
        file(chatFolder, "IC.mdb"),
        QStringLiteral("SELECT ShowDate FROM Welcome WHERE Player = ? ORDER BY rowid LIMIT 1"), {name});
    return rows && !rows->isEmpty() ? rows->first().value(0).toString() : QString();
}

void RecordWelcome(const QString& chatFolder, const QString& name, const QString& day) {
    Database::Connection db(file(chatFolder, "IC.mdb"));
    // Both statements share this connection's transaction; if it cannot begin, nothing is written.
    if (!db.transaction()) return;
    // The old row has to go, since LastWelcome takes the lowest rowid and would go on returning
    // the old day.
    db.exec(QStringLiteral("DELETE FROM Welcome WHERE rowid = "
                           "(SELECT rowid FROM Welcome WHERE PlayerAsID = ? ORDER BY rowid LIMIT 1)"),
            {name});
    // The name fills both columns because LastWelcome searches Player while the deletion above
    // searches PlayerAsID.
    db.exec(QStringLiteral("INSERT INTO Welcome (Player, PlayerAsID, ShowDate) VALUES (?, ?, ?)"),
            {name, name, day});
    db.commit();
}

} // namespace ChatLists
