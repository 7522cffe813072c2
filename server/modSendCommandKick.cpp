/*
 * Announces a kick with a Say line, waits the delay typed in the window, then sends the command
 * through that same window. A preference can skip both announcement and wait. The returned bool
 * speaks for the command alone: a failed announcement doesn't hold it back.
 */
#include "server/modSendCommandKick.h"

#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/App.h"
#include "server/frmMainSub.h"

#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace modSendCommandKick {

QString Announcement(const QString& actionText, const QString& adminName, const QString& reason,
                     bool tagged) {
    QString say = QStringLiteral("Say \"");
    say += tagged ? QStringLiteral("^7%1 %2 ^4||^7 ")
                        .arg(QLatin1String(App::ShortName), QLatin1String(App::Version))
                  : QStringLiteral("^4||^7 ");
    say += actionText + adminName;
    if (!reason.isEmpty()) say += QStringLiteral(" ^4Reason: ^7") + reason + QStringLiteral(" ^4||");
    return say + QLatin1Char('"');
}

// Empty text gives 2; a blank, unreadable, negative or infinite one gives 0, which means no wait:
// " 1.5 " gives 1.5, "-3" gives 0.
double DelaySeconds(const QString& text) {
    if (text.isEmpty()) return 2;
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason,
                     frmMainSub* window) {
    // Becomes null if the window is destroyed during the send or the wait, hence the test after
    // each.
    const QPointer<frmMainSub> target(window);
    if (!target) return false;
    if (Preferences::IsOn(Preferences::IngameMessKick)) return target->SendCommand(command);
    // The name and version tag goes in while IngameMessOnKick is off.
    target->SendCommand(Announcement(actionText, target->AdminName(), reason,
                                     !Preferences::IsOn(Preferences::IngameMessOnKick)));
    if (!target) return false;
    const double delay = DelaySeconds(target->txtPlayerlistPDelay->text());
    if (delay > 0) modDoEvent::WaitSeconds(delay);
    return target && target->SendCommand(command);
}

bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason) {
    return SendKickCommand(command, actionText, reason, frmMainSub::Active());
}

} // namespace modSendCommandKick
