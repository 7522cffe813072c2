/*
 * Makes moderation rows stamped with the current date and time, and writes batches of chat and
 * moderation rows to a profile's Logging.mdb. Store turns each list into rows of values, whose
 * order must match the columns named in its INSERT, and puts both tables' rows into one
 * transaction. An empty batch succeeds without opening the database.
 */
#include "core/ChatTables.h"

#include "core/TimeText.h"
#include "platform/Database.h"

namespace ChatTables {

std::optional<ModerationRow> Moderation(const QString& type, const QString& player, const QString& kickedFor,
                                        const QString& warnings) {
    if (type.isEmpty() || player.isEmpty() || kickedFor.isEmpty()) return std::nullopt;
    return ModerationRow{.date = TimeText::Today(),
                         .time = TimeText::Now(),
                         .player = player,
                         .kickedFor = kickedFor,
                         .type = type,
                         .warnings = warnings};
}

QString LoggingFile(const QString& profileFolder) {
    // Without this an empty folder would give "/Logging.mdb", a file at the root.
    if (profileFolder.isEmpty()) return {};
    return profileFolder + QStringLiteral("/Logging.mdb");
}

bool Store(const QString& loggingFile, const Rows& rows) {
    if (rows.isEmpty()) return true;
    Database::Connection db(loggingFile);
    if (!db.transaction()) return false;
    // The test is for a null action, not an empty one: an empty string that is not null is stored
    // as text.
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
    // The result rests on the transaction's start and this commit, not on how the single inserts
    // went.
    return db.commit();
}

} // namespace ChatTables
