#pragma once
// The lists the chat settings dialogs edit, without widgets: the word lists
// of ICList.mdb (Swearing, Advertising) and its bind list, the call-admin
// words (CAList.mdb), the info triggers (SIList.mdb) and the remote-control
// users (RAList.mdb) of a profile, and the warning counts of PlayerWarns.mdb.
// Every operation opens its database for itself; values are always bound.
// Rows come in table order. A removal or an edit takes the first row that
// matches without regard to case and changes exactly that row.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ChatListStore {

// One list's table: its name and the one or two columns the lists show.
struct Table {
    const char* name = "";
    const char* first = "";
    const char* second = nullptr; // nullptr: a list of one column
};

inline constexpr Table BadWords{.name = "Swearing", .first = "Words"};
inline constexpr Table AdvertisingWords{.name = "Advertising", .first = "Words"};
inline constexpr Table CallAdminWords{.name = "Triggers", .first = "Words"};
inline constexpr Table InfoTriggers{.name = "Triggers", .first = "Trigger", .second = "Response"};
inline constexpr Table RemoteUsers{.name = "Users", .first = "Guid", .second = "Level"};
inline constexpr Table Binds{.name = "BKBindList", .first = "Bind", .second = "ToKey"};

struct Row {
    QString first, second;
};

// The rows, or nothing when the database or its table cannot be read.
std::optional<QList<Row>> Rows(const QString& file, const Table& table);
// How many rows the table holds (0 when it cannot be read).
qint64 Count(const QString& file, const Table& table);

// Appends one row; false when nothing was stored.
bool Add(const QString& file, const Table& table, const QString& first, const QString& second = QString());
// Deletes the first row whose first column equals the text without regard
// to case; false when no row went.
bool RemoveFirst(const QString& file, const Table& table, const QString& first);
// Changes the first row that holds both old values (without regard to
// case); false when no row changed.
bool EditFirst(const QString& file, const Table& table, const Row& old, const Row& now);
// Empties one table with one statement; false when it could not.
bool Clear(const QString& file, const char* table);

// Makes the bind list's table in ICList.mdb when it is missing.
bool EnsureBindTable(const QString& icList);

} // namespace ChatListStore
