#pragma once
// The kick and ban history rows of a profile's Logging.mdb, without widgets:
// the KickCenter table (kicks and bans of the status list) and the
// Punkbuster table (PunkBuster kicks, bans and GUID bans). Every cell is
// text; the database numbers the rows (DBID).
#include <QDateTime>
#include <QString>

namespace KickHistory {

// "07-03-2011" and "14:05:09", as the rows keep the moment they were written.
QString LogDate(const QDate& date);
QString LogTime(const QTime& time);

struct KickCenterRow {
    QString id{}, ping{}, guid{}, player{}, address{}, rate{}, type{}, reason{};
};

// The row of a kick of everybody: ID "ALL", Player "All Players", type "KA".
KickCenterRow KickAllRow(const QString& reason);

struct PunkbusterRow {
    QString id{}, guid{}, player{}, address{}, minutes{}, type{}, pvtReason{}, reason{};
};

// The row as the type keeps it: only a kick ("K") has minutes, and a GUID
// ban ("GB") no private reason either.
PunkbusterRow PunkbusterRowOf(const QString& type, const QString& id, const QString& guid,
                              const QString& player, const QString& address, const QString& reason,
                              const QString& pvtReason, const QString& minutes);

// Adds the row to the database file at the given moment; false when it
// could not be written (no file, no table).
bool Append(const QString& databaseFile, const KickCenterRow& row, const QDateTime& at);
bool Append(const QString& databaseFile, const PunkbusterRow& row, const QDateTime& at);

// The history database of a profile folder ("" without a folder).
QString DatabaseOf(const QString& profileFolder);
// Adds a PunkBuster row, written now, to the profile's history; nothing
// without a type or a profile.
void WritePunkbuster(const QString& profileFolder, const PunkbusterRow& row);

} // namespace KickHistory
