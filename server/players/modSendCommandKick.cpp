/*
 * Builds the Say command that announces a kick or ban, and reads the delay box as seconds.
 */
#include "server/players/modSendCommandKick.h"

#include "server/connection/jobs/Announcement.h"
#include "server/connection/rcon/CommandValue.h"

#include <cmath>

namespace modSendCommandKick {

QString Announcement(const QString& actionText, const QString& adminName, const QString& reason,
                     bool tagged) {
    QString said = Announcement::Text(tagged ? Announcement::Form::Lead : Announcement::Form::UntaggedLead,
                                      actionText + adminName);
    if (!reason.isEmpty()) said += QStringLiteral(" ^4Reason: ^7") + reason + QStringLiteral(" ^4||");
    // What the admin typed stays inside the quotes.
    return QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"');
}

double DelaySeconds(const QString& text) {
    // Tested before trimming: a box of blanks is not empty here, fails to read as a number and
    // gives 0, not 2.
    if (text.isEmpty()) return 2;
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    // "1.5" gives 1.5; "abc", "-3" and "inf" give 0.
    return ok && std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

} // namespace modSendCommandKick
