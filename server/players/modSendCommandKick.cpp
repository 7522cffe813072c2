#include "server/players/modSendCommandKick.h"

#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "server/connection/Announcement.h"
#include "server/connection/CommandValue.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerTarget.h"

#include <QLineEdit>
#include <QPointer>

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
    if (text.isEmpty()) return 2;
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason,
                     frmMainSub* window, const std::optional<PlayerTarget::Target>& player) {
    const QPointer<frmMainSub> target(window);
    if (!target) return false;
    if (!Preferences::IsOn(Preferences::IngameMessKick)) {
        target->SendCommand(Announcement(actionText, target->AdminName(), reason,
                                         !Preferences::IsOn(Preferences::IngameMessOnKick)));
        if (!target) return false;
        const double delay = DelaySeconds(target->txtPlayerlistPDelay->text());
        if (delay > 0) modDoEvent::WaitSeconds(delay);
        if (!target) return false;
    }
    // The player is looked for on the server now, just before the command.
    if (player && !target->ConfirmPlayerTarget(*player)) return false;
    return target && target->SendCommand(command);
}

bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason) {
    return SendKickCommand(command, actionText, reason, frmMainSub::Active());
}

} // namespace modSendCommandKick
