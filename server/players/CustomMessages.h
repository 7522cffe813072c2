#pragma once
// The custom private messages of the team-status menu, kept in Global.mdb
// for every server window, without widgets. Every row has a key of its own:
// the same text may be stored twice, and an edit or a delete must touch the
// row the admin chose, not another with an equal text.
#include <QList>
#include <QString>

#include <optional>

namespace CustomMessages {

struct Message {
    qint64 key = 0;
    QString text;
    bool operator==(const Message&) const = default;
};

// The messages in the order they were added; nothing when the database
// cannot be read. A database made before the table existed gets it.
std::optional<QList<Message>> Load(const QString& databaseFile);

// Each false when the database or the row could not be written.
bool Add(const QString& databaseFile, const QString& text);
bool Edit(const QString& databaseFile, qint64 key, const QString& text);
bool Delete(const QString& databaseFile, qint64 key);

// Every "%pname%" (exact case) replaced by the name.
QString WithName(QString text, const QString& name);

} // namespace CustomMessages
