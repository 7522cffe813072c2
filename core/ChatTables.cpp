#include "core/ChatTables.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace ChatTables {

QString LoggingFile(const QString& profileFolder) {
    if (profileFolder.isEmpty()) return {};
    return profileFolder + QStringLiteral("/Logging.mdb");
}

bool CreateChatLog(const QString& loggingFile) {
    Database::Connection db(loggingFile);
    return db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS IngameChatLog (LogType TEXT, LogDate DATE, "
                                  "LogTime TIME, LogStatus TEXT, PlayerName TEXT, PlayerAction TEXT)"));
}

bool Store(const QString& loggingFile, const Rows& rows) {
    if (rows.isEmpty()) return true;
    Database::Connection db(loggingFile);
    if (!db.transaction()) return false;
    QList<QVariantList> chatLog;
    chatLog.reserve(rows.chatLog.size());
    // A row of another kind than a chat line has no message.
    for (const ChatLogRow& r : rows.chatLog)
        chatLog.append(
            {r.type, r.date, r.time, r.player, r.action.isNull() ? QVariant() : QVariant(r.action)});
    db.execEach(
        QStringLiteral("INSERT INTO IngameChatLog (LogType, LogDate, LogTime, PlayerName, PlayerAction) "
                       "VALUES (?, ?, ?, ?, ?)"),
        chatLog);
    QList<QVariantList> moderation;
    moderation.reserve(rows.moderation.size());
    for (const ModerationRow& r : rows.moderation)
        moderation.append({r.date, r.time, r.player, r.kickedFor, r.type, r.warnings});
    db.execEach(QStringLiteral("INSERT INTO IngameChat (LogDate, LogTime, Player, KickedFor, Type, Warnings) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                moderation);
    return db.commit();
}

std::optional<QList<ModerationRow>> ModerationRows(const QString& loggingFile) {
    const auto records = Database::Select(
        loggingFile, QStringLiteral("SELECT DBID, LogDate, LogTime, Player, KickedFor, Type, Warnings FROM "
                                    "IngameChat ORDER BY DBID"));
    if (!records) return std::nullopt;
    QList<ModerationRow> rows;
    rows.reserve(records->size());
    for (const QSqlRecord& r : *records)
        rows.append({.dbid = r.value(0).toLongLong(),
                     .date = r.value(1).toString(),
                     .time = r.value(2).toString(),
                     .player = r.value(3).toString(),
                     .kickedFor = r.value(4).toString(),
                     .type = r.value(5).toString(),
                     .warnings = r.value(6).toString()});
    return rows;
}

} // namespace ChatTables
