#pragma once
// The FTP access of a profile and the remote folder picker's logic, without
// windows: the keys of [FTP Settings] and [PB Settings], the messages of the
// connection test, the listing as the picker shows it, and folder steps.
#include <QList>
#include <QString>

namespace FtpTools {

// [FTP Settings] of a profile, the password in plain text.
struct Access {
    QString ip;
    QString port;
    QString username;
    QString password;
    QString logsDirectory;   // the 'Main' folder
    QString pbLogsDirectory; // the 'PB' folder
};

// The profile's keys (all empty for an empty folder). The password is
// stored scrambled; a value the scrambler did not make (written by hand, or
// by an older program) is the password as it stands.
Access Read(const QString& profileFolder);
bool AutoDownloadSS(const QString& profileFolder);

// Writes IP, Port, Username, Password (scrambled), LogsDirectory,
// PBLogsDirectory and then [PB Settings] AutoDownloadSS, in this order, and
// leaves the file readable by its owner only. Nothing for an empty folder.
bool Write(const QString& profileFolder, const Access& access, bool autoDownloadSS);

// The connection test's message for a failure code; empty where it shows
// none (87, which follows an operation that did not fail).
QString FailureMessage(int code, const QString& info);

// One entry of the picker's list: "FOLD" or "FILE" and the listing line as
// key; the folder's name (the line without its "/") or the file's as text.
struct RemoteEntry {
    QString key;
    QString text;
    bool folder() const { return key.startsWith(QLatin1String("FOLD")); }
};

// The entries of a listing text, in its order: a CR ends a line, an LF is
// skipped; a blank line, "./" and "/" give nothing, nor do characters after
// the last CR; a key already given is not given again.
QList<RemoteEntry> ListingEntries(const QString& listing);

// The folder above a remote folder ("/pb/svss/" gives "/pb/"): everything up
// to the "/" before the last one; "" when there is none.
QString ParentFolder(const QString& folder);
// The remote folder reached by entering an entry: ".." is the folder above.
QString EnteredFolder(const QString& folder, const QString& entry);

} // namespace FtpTools
