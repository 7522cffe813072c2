#pragma once
// Settings files in the Windows private-profile layout: [Section] lines and
// key=value lines, Windows-1252, CRLF. Section and key names match without
// regard to case; blanks around a value and enclosing quotes are dropped.
#include <QString>

namespace modINIFile {

// The whole value of key in section, or def when the file, section or key is
// missing.
QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                     const QString& def = QString());

// The value as the line holds it: the blanks around it are dropped, but
// enclosing quotes stay. For a caller that quotes its own values.
QString ReadIniValueAsWritten(const QString& file, const QString& section, const QString& key,
                              const QString& def = QString());

// Writes key=value into section, creating the file (in an existing folder),
// the section and the key as needed. Lines that are not touched stay as they
// were, byte for byte. The file is replaced atomically. Returns whether the
// write really happened.
bool WriteIniValue(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace modINIFile
