/*
 * Turns kicks and bans into rows of two history tables. The row builders decide what each kind of
 * kick or ban records, the two Append overloads pair the fields with column names, and insert adds
 * the date and time and writes the statement. WritePunkbuster joins these steps for a profile
 * folder and the present moment.
 */
#include "server/players/KickHistory.h"

#include "platform/Database.h"

namespace KickHistory {

namespace {

struct Cell {
    const char* column;
    QString value;
};

// Adds one row: the moment it is written, then the cells. The table and
// column names are the program's own; the values travel bound. Every cell
// is text: an empty value is stored as empty text, never as NULL.
bool insert(const QString& databaseFile, const char* table, std::initializer_list<Cell> cells,
            const QDateTime& at) {
    // Both lists start with the moment and then grow together, one entry per cell, so the n-th
    // value belongs to the n-th column.
    QStringList columns{QStringLiteral("LogDate"), QStringLiteral("LogTime")};
    QVariantList values{LogDate(at.date()), LogTime(at.time())};
    for (const Cell& c : cells) {
        columns << QLatin1String(c.column);
        // A default QString is null and would be bound as NULL; the literal is empty but not null.
        // The fields left as {} in KickAllRow depend on this.
        values << (c.value.isNull() ? QStringLiteral("") : c.value);
    }
    // One mark per column: eight cells and the two of the moment make ten marks, to match ten
    // bound values.
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return Database::Exec(databaseFile,
                          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks),
                          values);
}

} // namespace

// Day first, with leading zeros: such text does not sort by time across months, so the row number
// is the better order.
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

PunkbusterRow PunkbusterRowOf(const QString& type, const QString& id, const QString& guid,
                              const QString& player, const QString& address, const QString& reason,
                              const QString& pvtReason, const QString& minutes) {
    // Type "K" with minutes "5" keeps both the minutes and the private reason; "GB" with the same
    // input stores both empty; another type loses only the minutes.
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

bool Append(const QString& databaseFile, const KickCenterRow& row, const QDateTime& at) {
    return insert(databaseFile, "KickCenter",
                  {{"ID", row.id},
                   {"Ping", row.ping},
                   {"GUID", row.guid},
                   {"Player", row.player},
                   {"Address", row.address},
                   {"Rate", row.rate},
                   {"Type", row.type},
                   {"Reason", row.reason}},
                  at);
}

bool Append(const QString& databaseFile, const PunkbusterRow& row, const QDateTime& at) {
    return insert(databaseFile, "Punkbuster",
                  {{"ID", row.id},
                   {"GUID", row.guid},
                   {"Player", row.player},
                   {"Address", row.address},
                   {"Minutes", row.minutes},
                   {"Type", row.type},
                   {"PvtReason", row.pvtReason},
                   {"Reason", row.reason}},
                  at);
}

QString DatabaseOf(const QString& profileFolder) {
    // An empty folder must stay empty here: with the file name added it would become
    // "/Logging.mdb", a path at the root, and callers could no longer tell that there is no
    // profile.
    return profileFolder.isEmpty() ? QString() : profileFolder + QStringLiteral("/Logging.mdb");
}

void WritePunkbuster(const QString& profileFolder, const PunkbusterRow& row) {
    const QString database = DatabaseOf(profileFolder);
    // Checked before the write, so a row without a type or a profile leaves the disk untouched.
    if (row.type.isEmpty() || database.isEmpty()) return;
    Append(database, row, QDateTime::currentDateTime());
}

} // namespace KickHistory
