/*
 * Builds the dated heading that goes before a logged reply and checks what the user typed as
 * interval and log name, from its arguments alone.
 */
#include "history/StatusLog.h"

#include "core/TimeText.h"

namespace StatusLog {

QString HeaderBlock(const QDate& date, const QTime& time) {
    const QString dashes(22, QLatin1Char('-'));
    return QStringLiteral("\r\n") + dashes + QStringLiteral("\r\n[") + TimeText::DateOf(date) +
           QStringLiteral(" - ") + TimeText::Of(time) + QStringLiteral("] \r\n") + dashes;
}

std::optional<int> Interval(const QString& text) {
    // Nine digits at most keep toInt in range: 999999999 fits an int. The digit test is needed
    // too, because toInt alone would also take "+5" or " 5".
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int seconds = text.toInt();
    if (seconds < 5) return std::nullopt;
    return seconds;
}

bool ValidName(const QString& name) {
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

} // namespace StatusLog
