#pragma once
// The chat tables of a profile's Logging.mdb, without windows: IngameChatLog
// (the chat lines, joins and leaves the chat monitor saw) and IngameChat (the
// warnings, kicks and bans of the chat rules). The chat monitor writes them,
// the history page and the log windows read them.
#include <QList>
#include <QString>

#include <optional>

namespace ChatTables {

// Logging.mdb in a profile folder.
QString LoggingFile(const QString& profileFolder);

// A row of IngameChatLog. Dates and times are the texts of TimeText.
struct ChatLogRow {
    QString type; // "Chat", "Connect", "Disconnect" or "Timeout"
    QString date, time;
    QString player;
    QString action; // the chat message (empty for the other kinds)
};

// A row of IngameChat.
struct ModerationRow {
    QString date, time;
    QString player, kickedFor, type, warnings;
};

// A row of IngameChat stamped now; nothing when it lacks the type, the
// player or the word.
std::optional<ModerationRow> Moderation(const QString& type, const QString& player, const QString& kickedFor,
                                        const QString& warnings);

// The rows one chat tick (or one moderation action) adds.
struct Rows {
    QList<ChatLogRow> chatLog;
    QList<ModerationRow> moderation;
    bool isEmpty() const { return chatLog.isEmpty() && moderation.isEmpty(); }
};

// Adds the rows to the file in one transaction. A row the database refuses
// (a missing table, say) is left out and the others are kept; false when
// the file could not be opened or the rows not stored.
bool Store(const QString& loggingFile, const Rows& rows);

} // namespace ChatTables
