#include "server/logger/PlayerLoggerRows.h"

#include "platform/Database.h"
#include "server/connection/replies/PlayerListReply.h"

#include <QTime>

namespace PlayerLogger {

namespace {

// The rows the player lists read, at most as many as the server has slots; a
// row that gives no slot, GUID and address is passed over.
template <typename Record> QList<Row> rowsOf(const QList<Record>& records, QString Record::*slot) {
    QList<Row> rows;
    for (const Record& r : records) {
        if ((r.*slot).isEmpty() && r.guid.isEmpty() && r.address.isEmpty()) continue;
        rows.append(Row{r.*slot, r.guid, r.printed, r.address});
    }
    return rows;
}

} // namespace

const QLatin1StringView kCreatePlayerLogger{
    "CREATE TABLE PlayerLogger (LogType TEXT, LogDate DATE, LogTime TIME, PlayerID TEXT, PlayerGUID TEXT, "
    "PlayerName TEXT, PlayerIP TEXT)"};
const QLatin1StringView kCreateIngameChatLog{
    "CREATE TABLE IngameChatLog (LogType TEXT, LogDate DATE, LogTime TIME, LogStatus TEXT, PlayerName TEXT, "
    "PlayerAction TEXT)"};

QList<Row> StatusRows(QStringView buffer, const QString& gameCode) {
    const PlayerList::Reply read = PlayerList::Parse(buffer, PlayerList::Table::Status, gameCode);
    // A table with a slot printed twice, or a row not in its forms, may give
    // a player another's cells: nothing is stored of it.
    if (read.table != PlayerList::Table::Status || !read.StatusRowsWhole()) return {};
    return rowsOf(read.players, &PlayerList::PlayerRecord::id);
}

QList<Row> PunkBusterRows(QStringView buffer) {
    const PlayerList::Reply read = PlayerList::Parse(buffer, PlayerList::Table::PunkBuster, QString());
    if (read.table != PlayerList::Table::PunkBuster) return {};
    return rowsOf(read.punkBuster, &PlayerList::PunkBusterPlayerRecord::slot);
}

void CreateTables(const QString& database) {
    Database::Connection db(database);
    db.exec(kCreatePlayerLogger);
    db.exec(kCreateIngameChatLog);
}

bool Append(const QString& database, const QString& logType, const QList<Row>& rows, const QDate& runDate) {
    if (rows.isEmpty()) return true;
    const QString date = runDate.toString(QStringLiteral("dd-MM-yyyy"));
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const Row& r : rows)
        values.append({logType, date, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), r.id, r.guid,
                       r.name, r.address});
    Database::Connection db(database, kAppendBusyTimeoutMs);
    return db.execAllOrNone(QStringLiteral("INSERT INTO PlayerLogger (LogType, LogDate, LogTime, PlayerID, "
                                           "PlayerGUID, PlayerName, PlayerIP) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            values);
}

} // namespace PlayerLogger
