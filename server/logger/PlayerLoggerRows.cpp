#include "server/logger/PlayerLoggerRows.h"

#include "platform/Database.h"
#include "server/connection/PlayerListReply.h"

#include <QTime>

namespace PlayerLogger {

namespace {

// The rows of a table's lines, at most as many as the server has slots; a
// line that gives no slot, GUID and address is passed over.
template <typename Cut> QList<Row> rowsOf(QStringView table, Cut cut) {
    QList<Row> rows;
    for (QStringView line : PlayerList::Lines(table)) {
        if (rows.size() == PlayerList::kMaxRows) break;
        const std::optional<Row> row = cut(line);
        if (!row || (row->id.isEmpty() && row->guid.isEmpty() && row->address.isEmpty())) continue;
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
    return rowsOf(table.text, [&table](QStringView line) -> std::optional<Row> {
        const auto r = PlayerList::CutStatusRow(line, table.layout);
        if (!r) return std::nullopt;
        return Row{r->id, r->guid, r->printed, r->address};
    });
}

QList<Row> PunkBusterRows(QStringView buffer) {
    const auto table = PlayerList::PunkBusterTableText(buffer);
    if (!table) return {};
    return rowsOf(table->text, [](QStringView line) -> std::optional<Row> {
        const auto r = PlayerList::CutPunkBusterRow(line);
        if (!r) return std::nullopt;
        return Row{r->slot, r->guid, r->printed, r->address};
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
