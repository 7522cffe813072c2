/*
 * Applies the character rules of CommandValue to player names: refuse them for commands, strip
 * them for announcements.
 */
#include "server/PlayerName.h"

#include "server/CommandValue.h"

namespace PlayerName {

bool FitsInCommand(QStringView name) {
    return CommandValue::Safe(name);
}

QString ForAnnouncement(QString name) {
    name.removeIf(CommandValue::BreaksCommand);
    return name;
}

QString NotSendableText() {
    return CommandValue::UnsafeText(QStringLiteral("player name"));
}

} // namespace PlayerName
