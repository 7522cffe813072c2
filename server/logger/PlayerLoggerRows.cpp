#include "server/logger/PlayerLoggerRows.h"

#include "platform/Database.h"
#include "server/connection/PlayerListReply.h"

#include <QTime>

namespace PlayerLogger {

namespace {

// The rows of a table's lines up to the first that gives no slot, GUID and
// address, at most as many as the server has slots.
template <typename Cut> QList<Row> rowsUntilNone(QStringView table, Cut cut) {
    QList<Row> rows;
    for (QStringView line : PlayerList::Lines(table)) {
        if (rows.size() == PlayerList::kMaxRows) break;
        const std::optional<Row> row = cut(line);
        if (!row || (row->id.isEmpty() && row->guid.isEmpty() && row->address.isEmpty())) break;
        rows.append(*row);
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
    const PlayerList::TableText table = PlayerList::StatusTableText(buffer, gameCode);
    if (table.table != PlayerList::Table::Status) return {};
    return rowsUntilNone(table.text, [&table](QStringView line) -> std::optional<Row> {
        const auto r = PlayerList::CutStatusRow(line, PlayerList::Names::AsPrinted, table.layout);
        if (!r) return std::nullopt;
        return Row{r->id, r->guid, r->player, r->address};
    });
}

QList<Row> PunkBusterRows(QStringView buffer) {
    const auto table = PlayerList::PunkBusterTableText(buffer);
    if (!table) return {};
    return rowsUntilNone(*table, [](QStringView line) -> std::optional<Row> {
        const auto r = PlayerList::CutPunkBusterRow(line, PlayerList::Names::AsPrinted);
        if (!r) return std::nullopt;
        return Row{r->slot, r->guid, r->name, r->address};
    });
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
