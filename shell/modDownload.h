#pragma once
// The update download's helpers for addresses, sizes and files, without
// widgets.
#include <QString>

namespace modDownload {

// The text after the last "/"; the whole text when it has none.
QString UrlFileName(const QString& sURL);

struct UrlParts {
    QString sHost;
    QString sPort; // as written; "80" when the address names none
    QString sPath; // from the first "/" on, "/" when there is none; a query stays in it
};
// Splits an address: a leading "http://" and then "www." are dropped (any
// case), the path starts at the first "/", the port follows the first ":".
// No other scheme is known.
UrlParts SplitUrl(const QString& sURL);
// The port's number, 0 when it is none or not a whole number from 1 to 65535.
quint16 PortNumber(const QString& sPort);

// "1023 B", "1.5 KB", "4.77 MB": the size in the largest of B, KB, MB, GB
// that keeps it at 1 or more, with at most two decimals. Sizes below 1
// read "0 B".
QString FormatByteSize(qint64 lBytes);

// Whether a regular file, not hidden, is at the path.
bool FileExists(const QString& path);

} // namespace modDownload
