#pragma once
// Settings files in the Windows private-profile layout: [Section] lines and
// key=value lines, Windows-1252, CRLF. Section and key names match without
// regard to case; blanks around a value and enclosing quotes are dropped.
//
// A file is kept parsed after its first read, and compared with the disk at
// most once every CheckIntervalMs: the program reads the same settings many
// times a second, and an idle program should not keep looking at its files.
// A change made by another program shows within that time; one made through
// WriteIniValue or announced with Forget shows at the next read.
#include <QString>

#include <functional>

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

inline constexpr qint64 CheckIntervalMs = 1000;

// The program changed, removed or renamed the file other than through
// WriteIniValue: the next read looks at the disk at once.
void Forget(const QString& file);
// The same for every file (after a whole folder was removed or renamed).
void ForgetAll();
// Told after each write of the program's own (WriteIniValue, written or
// not) and each Forget or ForgetAll (with an empty file name): what shows a
// setting on screen follows the settings this way instead of asking again
// and again. Returns a handle for RemoveChangeListener.
using ChangeListener = std::function<void(const QString& file)>;
int AddChangeListener(ChangeListener listener);
void RemoveChangeListener(int handle);

// For tests: the clock the check interval is measured by, in milliseconds
// (nullptr: the steady clock), and how many times a file was looked at on the
// disk so far.
using Clock = qint64 (*)();
void SetClock(Clock clock);
qint64 DiskChecks();

} // namespace modINIFile
