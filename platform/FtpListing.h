#pragma once
// The reply of an FTP LIST as the program reads it: one name per line, each
// ended by CR LF, a folder's name followed by "/". Servers answer LIST in
// the form of their system's own listing; the Unix "ls -l" form and the DOS
// form are read, other lines ("total 12", notes) are left out.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace FtpListing {

struct Entry {
    QString name;
    bool folder = false;
    QByteArray raw; // the name's bytes as the server sent them
};

// One line of the reply, without its line end. Nothing for a line that names
// no entry, and for a name that no path can carry (one holding a CR, an LF,
// a NUL or a "/"). Names are UTF-8 where the line is; otherwise Windows-1252.
// A symbolic link counts as a folder: entering it is the only way to see
// whether it is one, and the server refuses it when it is not.
std::optional<Entry> ParseLine(const QByteArray& line);

struct Listing {
    QString text; // "name\r\n" or "name/\r\n" per entry, in the server's order
    // The bytes of the names that were not UTF-8, so that they go back to
    // the server as it sent them.
    QHash<QString, QByteArray> rawNames;
};

// The whole reply; lines end in LF or CR LF.
Listing Parse(const QByteArray& reply);

} // namespace FtpListing
