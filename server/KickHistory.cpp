/*
 * Turns kicks and bans into rows of text and inserts them into one of two log tables. KickAllRow
 * and PunkbusterRowOf fill a row, and the Append overload for that row type writes it. Both
 * overloads stamp the row with the moment the caller passes in and run every value through cells.
 */
#include "server/KickHistory.h"

#include "platform/Database.h"

namespace KickHistory {

namespace {

// Every cell is text: an empty value is stored as empty text, never as NULL.
QVariantList cells(std::initializer_list<QString> values) {
    // A field left as {} in a row is a null QString, so it takes the replacement branch here.
    QVariantList out;
    for (const QString& v : values)
        out.append(v.isNull() ? QStringLiteral("") : v);
    return out;
}

} // namespace

// The day comes first, so sorting this column as text does not give the order in time.
QString LogDate(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString LogTime(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

KickCenterRow KickAllRow(const QString& reason) {
    return {.id = QStringLiteral("ALL"),
            .ping = {},
            .guid = {},
            .player = QStringLiteral("All Players"),
            .address = {},
            .rate = {},
            .type = QStringLiteral("KA"),
            .reason = reason};
}

// The type decides which optional fields survive: only "K" keeps its minutes, and only "GB" loses
// its private reason. With minutes "5", a "K" row stores "5" and a "GB" row stores empty text.
PunkbusterRow PunkbusterRowOf(const QString& type, const QString& id, const QString& guid,
                              const QString& player, const QString& address, const QString& reason,
                              const QString& pvtReason, const QString& minutes) {
    const bool kick = type == QLatin1String("K");
    const bool guidBan = type == QLatin1String("GB");
    return {.id = id,
            .guid = guid,
            .player = player,
            .address = address,
            .minutes = kick ? minutes : QString(),
            .type = type,
            .pvtReason = guidBan ? QString() : pvtReason,
            .reason = reason};
}

// The ten values must stay in the order of the column list, because each question mark is filled
// by position. The texts are passed apart from the SQL, so a quote in a player name does not end
// the statement.
bool Append(const QString& databaseFile, const KickCenterRow& row, const QDateTime& at) {
    return Database::Exec(
        databaseFile,
        QStringLiteral("INSERT INTO KickCenter (LogDate, LogTime, ID, Ping, GUID, Player, "
                       "Address, Rate, Type, Reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        cells({LogDate(at.date()), LogTime(at.time()), row.id, row.ping, row.guid, row.player, row.address,
               row.rate, row.type, row.reason}));
}

// This table has no Ping or Rate but has Minutes and PvtReason, so the value order differs from
// the other overload.
bool Append(const QString& databaseFile, const PunkbusterRow& row, const QDateTime& at) {
    return Database::Exec(
        databaseFile,
        QStringLiteral("INSERT INTO Punkbuster (LogDate, LogTime, ID, GUID, Player, Address, "
                       "Minutes, Type, PvtReason, Reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        cells({LogDate(at.date()), LogTime(at.time()), row.id, row.guid, row.player, row.address, row.minutes,
               row.type, row.pvtReason, row.reason}));
}

} // namespace KickHistory
