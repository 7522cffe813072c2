#pragma once
// A decoded Admin Control file: what a server owner's file gives a
// co-administrator's window.
//
// Plain text, lines joined by CR LF:
//   0 rcon password, 1 address, 2 port, 3 file id ("none" for no id),
//   4..10 the default commands, then the prefix lines of every granted right,
//   then the manual rights, and last the ten flag lines "<Flag>=1|0".
// Lines 3 onward are the command prefixes the limited profile may send.
#include "server/connection/replies/ServerState.h"

#include <QString>
#include <QStringList>

namespace AdminControl {

enum class DecodeStatus {
    Decoded,
    NoFields,      // empty file or no "." at all
    WrongPassword, // the password does not open the file
    Damaged,       // the checksum differs
    Error          // not a cipher text (or a password far too long)
};

struct Decoded {
    DecodeStatus status = DecodeStatus::NoFields;
    QString plainText; // empty unless Decoded
    QStringList lines; // plainText split at CR LF; empty unless Decoded

    bool ok() const { return status == DecodeStatus::Decoded; }
    QString rcon() const { return lines.value(0); }
    QString address() const { return lines.value(1); }
    QString port() const { return lines.value(2); }
    QString fileId() const { return lines.value(3); }
    // Lines 3 onward: the command prefixes the limited profile may send.
    QStringList allowedCommands() const { return lines.mid(3); }
    // Granted or not as the file's flag line "<name>=1" or "<name>=0" says
    // (the last such line wins); not granted when there is none.
    bool flag(const QString& name) const;
};

// The profile of a window opened from the file: profile as it stands (its
// name, the nickname) with the file's rcon password, address, port, file id,
// command lines and rights (a right without its flag line is withheld).
ConnectionProfile LimitedProfile(ConnectionProfile profile, const Decoded& decoded);

} // namespace AdminControl
