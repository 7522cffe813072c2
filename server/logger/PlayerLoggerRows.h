#pragma once
// The player logger's rows, without widgets: the players of a "status" or
// "pb_sv_plist" reply as the logger stores them, and the table they go in.
//
// The logger reads the replies with the player lists' tables and row
// cutters, but keeps names as the server printed them (colour codes and
// all). A line inside a table that gives no slot, GUID and address (an
// event the server printed meanwhile) is passed over, as the lists pass it
// over. A run takes at most PlayerList::kMaxRows rows, in reply order.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

namespace PlayerLogger {

struct Row {
    QString id, guid, name, address;
    bool operator==(const Row&) const = default;
};

// The players of a status reply, cut by the layout of its separator; none
// when the buffer holds no status table (a separator of the game's layouts or
// another game's).
QList<Row> StatusRows(QStringView buffer, const QString& gameCode);
// The players of a PunkBuster list; none without its title line.
QList<Row> PunkBusterRows(QStringView buffer);

// The two tables a server window makes in its Logging.mdb.
extern const QLatin1StringView kCreatePlayerLogger;
extern const QLatin1StringView kCreateIngameChatLog;
// Runs both statements; tables that exist already, or a database that is
// missing or locked, leave things as they are.
void CreateTables(const QString& database);

// How long a run waits for another program's lock on the database: the
// run holds the window meanwhile.
inline constexpr int kAppendBusyTimeoutMs = 250;

// Appends one row per player to PlayerLogger in one transaction: the kind
// ("Status" or "PB"), the run's date as "dd-mm-yyyy", the time each row is
// written as "HH:mm:ss". False (and nothing written) when that failed, a
// lock held longer than kAppendBusyTimeoutMs included.
bool Append(const QString& database, const QString& logType, const QList<Row>& rows, const QDate& runDate);

} // namespace PlayerLogger
