#pragma once
// The status logger's texts, without widgets: the block each query adds to
// the log, a reply as the log keeps it, and what the logger takes as an
// interval and as a log name.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace StatusLog {

// CR LF, 22 dashes, CR LF, "[<date> - <time>] ", CR LF, 22 dashes.
QString HeaderBlock(const QDate& date, const QTime& time);
// The seconds between queries: a whole number of at least 5 ("05" is 5);
// nothing for anything else ("", "4", "5.5", "abc").
std::optional<int> Interval(const QString& text);
// A log name is a plain file name: not empty, no "/", "\", "..", and no
// control character, so that the log stays inside Logs/Status.
bool ValidName(const QString& name);

} // namespace StatusLog
