#include "server/AdminControlFilter.h"

#include "core/Games.h"

namespace AdminControl {

namespace {

const QStringList kFlagKeys{"IngameChat",
                            "IngameChatWelcome",
                            "IngameChatBadWordsWarn",
                            "IngameChatBadWordsKick",
                            "IngameChatBadWordsBan",
                            "IngameChatAdvertisingWarn",
                            "IngameChatAdvertisingKick",
                            "IngameChatAdvertisingBan",
                            "IngameChatCallAdmin",
                            "NextMapNotification"};

QString firstWord(const QString& command) {
    return command.trimmed().section(QLatin1Char(' '), 0, 0);
}

bool isPasswordCommand(const QString& command) {
    const QString word = firstWord(command);
    return word.compare(QLatin1String("rcon_password"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("rconpassword"), Qt::CaseInsensitive) == 0;
}

// The games run each part of "a;b" or of several lines on its own, so such a
// command could smuggle a refused one behind an allowed prefix.
bool isCompound(const QString& command) {
    return command.contains(QLatin1Char(';')) || command.contains(QLatin1Char('\n')) ||
           command.contains(QLatin1Char('\r'));
}

bool isKickAll(const QString& command) {
    return command.trimmed().compare(QLatin1String("kick all"), Qt::CaseInsensitive) == 0;
}

bool admittedByPrefix(const QStringList& prefixes, const QString& command) {
    for (const QString& p : prefixes)
        if (command.startsWith(p, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

bool IsFlagLine(const QString& line) {
    for (const QString& key : kFlagKeys)
        if (line == key + QLatin1String("=1") || line == key + QLatin1String("=0")) return true;
    return false;
}

QStringList AllowedPrefixes(const QStringList& fileLines) {
    QStringList out;
    for (int i = 1; i < fileLines.size(); ++i) {
        const QString& line = fileLines[i];
        if (line.trimmed().isEmpty() || IsFlagLine(line)) continue;
        out << line;
    }
    return out;
}

Decision Check(const QStringList& allowedPrefixes, const QString& command, Sender sender,
               const QString& gameCode) {
    const Verdict refusal = sender == Sender::List ? Verdict::Drop : Verdict::Permission;
    if (isPasswordCommand(command)) {
        const Games::Game& game = Games::ByCode(gameCode);
        return {Verdict::PasswordCommand,
                QLatin1String(sender == Sender::List ? game.listPasswordVariable : game.passwordVariable)};
    }
    if (isCompound(command)) return {refusal, {}};
    // An empty list lets the announced command through this first check; the
    // command's own send decides.
    if (sender == Sender::FunctionPreCheck && allowedPrefixes.isEmpty()) return {};
    if (sender == Sender::Command && isKickAll(command)) {
        for (const QString& p : allowedPrefixes)
            if (isKickAll(p)) return {};
        return {refusal, {}};
    }
    if (admittedByPrefix(allowedPrefixes, command)) return {};
    return {refusal, {}};
}

QString PermissionText(const QString& command) {
    return QStringLiteral("You do not have permission to execute this command: \r\n-") + command;
}

QString PasswordCommandText(const QString& passwordName) {
    return QStringLiteral("It is not allowed to use the ''%1'' command, even when the admin allowed it!\r\n"
                          "You are using an Admin Control profile.")
        .arg(passwordName);
}

} // namespace AdminControl
