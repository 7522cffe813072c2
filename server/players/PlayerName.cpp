#include "server/players/PlayerName.h"

#include "server/connection/rcon/CommandValue.h"

#include <QRegularExpression>

namespace PlayerName {

namespace {

// What the kick and ban routines of the engines read before a name: every
// player ("all"), every bot ("allbots", id Tech 3), a client number, a Steam
// ID as "STEAM_0:1:2345" or "[U:1:2345]" (a 17-digit one is digits too), and
// the "@<n>" and "u<n>" of older CoD4X builds.
const char* const kHandles[] = {
    "all",     "allbots", "[0-9]+", "STEAM_[0-9]:[0-9]:[0-9]+", "\\[[A-Za-z]:[0-9]+:[0-9]+\\]",
    "@[0-9]+", "u[0-9]+",
};

const QList<QRegularExpression>& handles() {
    static const QList<QRegularExpression> all = [] {
        QList<QRegularExpression> out;
        for (const char* pattern : kHandles)
            out.append(QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                                          QRegularExpression::CaseInsensitiveOption));
        return out;
    }();
    return all;
}

// The name as the engines' name matching sees it: a "^" and the character
// after it go (id Tech 3 takes any but a second "^" as a colour), again
// until none is left, so that "^^11all" is "all" too; blanks around it go.
QString withoutColours(QString name) {
    for (bool removed = true; removed;) {
        removed = false;
        for (qsizetype i = 0; i + 1 < name.size(); ++i) {
            if (name[i] == u'^' && name[i + 1] != u'^') {
                name.remove(i, 2);
                removed = true;
                --i;
            }
        }
    }
    return name.trimmed();
}

} // namespace

bool FitsInCommand(QStringView name) {
    return CommandValue::Safe(name);
}

bool ReadsAsHandle(const QString& name) {
    const QString plain = withoutColours(name);
    for (const QRegularExpression& handle : handles())
        if (handle.match(plain).hasMatch()) return true;
    return false;
}

QString ForAnnouncement(QString name) {
    name.removeIf(CommandValue::BreaksCommand);
    return name;
}

QString NotSendableText() {
    return CommandValue::UnsafeText(QStringLiteral("player name"));
}

} // namespace PlayerName
