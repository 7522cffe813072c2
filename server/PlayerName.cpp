#include "server/PlayerName.h"

namespace PlayerName {

namespace {

bool breaksCommand(QChar c) {
    return c == u'"' || c == u';' || c == u'\r' || c == u'\n';
}

} // namespace

bool FitsInCommand(QStringView name) {
    for (QChar c : name)
        if (breaksCommand(c)) return false;
    return true;
}

QString ForAnnouncement(QString name) {
    name.removeIf(breaksCommand);
    return name;
}

QString NotSendableText() {
    return QStringLiteral(
        "This player name cannot be sent in a command: it holds a double quote, a semicolon "
        "or a line break.");
}

} // namespace PlayerName
