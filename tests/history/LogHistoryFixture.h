#pragma once
// A profile's Logging.mdb with all five tables a log history reads: the
// shipped schema's three and the two the server window makes, filled by
// bound inserts; and a readable form of a log history row.
#include "history/LogHistoryRows.h"
#include "platform/Database.h"
#include "server/logger/PlayerLoggerRows.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace LogFixture {

// Makes Logging.mdb in the folder as a profile has it.
inline bool MakeDatabase(const QString& folder) {
    QDir().mkpath(folder);
    const QString file = folder + "/Logging.mdb";
    if (!QFile::exists(file) && !Database::CreateFromTemplate("Logging.mdb", file)) return false;
    PlayerLogger::CreateTables(file);
    return true;
}

// Adds rows to a table; each row's values go to the fields in order.
inline bool Insert(const QString& file, const QString& table, const QStringList& fields,
                   const QList<QVariantList>& rows) {
    Database::Connection db(file);
    return db.execAllOrNone(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, fields.join(", "), QStringList(fields.size(), "?").join(", ")),
                            rows);
}

inline const QStringList ChatLogFields{"LogType", "LogDate", "LogTime", "PlayerName", "PlayerAction"};
inline const QStringList IngameChatFields{"LogDate", "LogTime", "Player", "KickedFor", "Type", "Warnings"};
inline const QStringList KickCenterFields{"LogDate", "LogTime", "ID", "GUID", "Player", "Address", "Type"};
inline const QStringList PunkbusterFields{"LogDate", "LogTime", "ID",     "GUID",     "Player",
                                          "Address", "Type",    "Reason", "PvtReason"};
inline const QStringList PlayerLoggerFields{"LogType",    "LogDate",    "LogTime", "PlayerID",
                                            "PlayerGUID", "PlayerName", "PlayerIP"};

// One of each kind, and records that make no row, on 01-01-2024. "bob" is
// another player than "Bob".
inline bool FillEveryKind(const QString& file) {
    const QString d = "01-01-2024";
    return Insert(file, "IngameChatLog", ChatLogFields,
                  {{"Chat", d, "10:00:00", "Bob", "hello"},
                   {"Connect", d, "09:59:00", "Bob", "something said"},
                   {"Disconnect", d, "10:05:00", "Bob", QVariant()},
                   {"Timeout", d, "10:06:00", "Ann", QVariant()},
                   {"chat", d, "10:07:00", "Bob", "lower-case type"},
                   {"", d, "10:08:00", "Bob", "no type"},
                   {"Chat", d, "10:09:00", "bob", "hi"}}) &&
           Insert(file, "IngameChat", IngameChatFields,
                  {{d, "11:00:00", "Bob", "noob", "BWK", "3/3"},
                   {d, "11:01:00", "Ann", "www", "ADK", "1/3"},
                   {d, "11:02:00", "Bob", "", "BWB", "MAX (3)"}}) &&
           Insert(file, "KickCenter", KickCenterFields,
                  {{d, "12:00:00", "3", "1234", "Bob", "10.0.0.3:28960", "CK"},
                   {d, "12:01:00", "ALL", "", "All Players", "", "KA"},
                   {d, "12:02:00", "4", "5678", "Bob", "10.0.0.4:28960", "NK"}}) &&
           Insert(file, "Punkbuster", PunkbusterFields,
                  {{d, "13:00:00", "3", "abcd", "Bob", "10.0.0.3:28960", "B", "r", ""},
                   {d, "13:01:00", "3", "abcd", "Bob", "10.0.0.3:28960", "K", "camping", "warned twice"}}) &&
           Insert(file, "PlayerLogger", PlayerLoggerFields,
                  {{"Status", d, "14:00:00", "0", "guid1", "Bob", "1.2.3.4:28960"},
                   {"PB", d, "14:00:01", "0", "guid1", "Bob", "1.2.3.4:28960"},
                   {"Team", d, "14:00:02", "0", "guid1", "Bob", "1.2.3.4:28960"}});
}

// "icon | name | happening | style | tag", the style "bold", "plain" or
// the colour's "r,g,b".
inline QString Describe(const LogHistory::Row& r) {
    QString style = "plain";
    if (r.style == LogHistory::Style::Bold) style = "bold";
    if (r.style == LogHistory::Style::Colour)
        style = QString("%1,%2,%3").arg(qRed(r.colour)).arg(qGreen(r.colour)).arg(qBlue(r.colour));
    return QString("%1 | %2 | %3 | %4 | %5").arg(r.icon).arg(r.name, r.happening, style, r.tag);
}

inline QStringList Describe(const QList<LogHistory::Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << Describe(r);
    return out;
}

} // namespace LogFixture
