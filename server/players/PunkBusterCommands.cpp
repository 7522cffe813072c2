/*
 * Builds the text of PunkBuster's kick, ban and power commands and looks for PunkBuster's answer
 * in a server reply. The command builders refuse nothing: a caller runs the player's values
 * through AllFit and the typed minutes through KickMinutes first, while reasons are cleaned on the
 * way in by QuotedText. Each function works on its arguments alone, so no state carries over
 * between calls.
 */
#include "server/players/PunkBusterCommands.h"

#include "server/connection/rcon/CommandValue.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/PlayerName.h"

#include <algorithm>

namespace PunkBusterCommands {

QString Quoted(const QString& value) {
    return u'"' + value + u'"';
}

std::optional<QString> Target(const QString& clientnumber, const QString& name) {
    if (!clientnumber.isEmpty()) return clientnumber;
    if (!name.isEmpty()) return name;
    return std::nullopt;
}

std::optional<QString> KickMinutes(const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    // Compared with 0 to 9 directly because QChar::isDigit also accepts the digits of other
    // scripts. There is no upper limit, and leading zeros stay: "007" comes back as "007".
    for (QChar c : typed)
        if (c < u'0' || c > u'9') return std::nullopt;
    return typed;
}

QString KickMinutesText() {
    return QStringLiteral("The kick time must be a whole number of minutes.");
}

bool AllFit(const QStringList& values) {
    for (const QString& v : values)
        if (!PlayerName::FitsInCommand(v)) return false;
    return true;
}

QString QuotedText(const QString& text) {
    return Quoted(CommandValue::InQuotes(text));
}

QString Kick(const QString& target, const QString& minutes, const QString& reason,
             const QString& privateReason) {
    return "pb_sv_Kick " + Quoted(target) + u' ' + minutes + u' ' + QuotedText(reason) + " | " +
           QuotedText(privateReason);
}

QString Ban(const QString& target, const QString& reason, const QString& privateReason) {
    return "pb_sv_Ban " + Quoted(target) + u' ' + QuotedText(reason) + u' ' + QuotedText(privateReason);
}

QString GuidBan(const QString& guid, const QString& name, const QString& address, const QString& reason) {
    return "pb_sv_BanGuid " + Quoted(guid) + u' ' + Quoted(name) + u' ' + address + u' ' + QuotedText(reason);
}

QString PowerGuid(const QString& guid, int points, const QString& name) {
    return "PB_SV_PowerGuid " + guid + u' ' + QString::number(points) + u' ' + name;
}

namespace {

// What may follow an answer on its line: blanks, or a note in brackets.
bool onlyNoteBehind(QStringView rest) {
    rest = rest.trimmed();
    if (rest.isEmpty()) return true;
    if (rest.size() < 2 || !rest.startsWith(u'(') || !rest.endsWith(u')')) return false;
    // Brackets inside are refused so that two notes do not pass as one: "(a) (b)" leaves "a) (b"
    // here and fails.
    const QStringView inside = rest.mid(1, rest.size() - 2);
    return std::none_of(inside.begin(), inside.end(),
                        [](QChar c) { return c == u'(' || c == u')' || c == u'^' || c == u'"'; });
}

} // namespace

bool AnswerLine(QStringView reply, QStringView answer, Prefix prefix) {
    static const QLatin1StringView kPrefix("PunkBuster Server:");
    for (QStringView line : Rcon::AllLines(reply)) {
        line = Rcon::WithoutLeadingColourCodes(line);
        if (line.startsWith(kPrefix)) {
            line = line.mid(kPrefix.size());
            // Text glued to the prefix disqualifies the line, even where the prefix is optional.
            if (!line.startsWith(u' ')) continue;
            line = line.trimmed();
        } else if (prefix == Prefix::Required) {
            continue;
        }
        // The rest is checked because startsWith alone would take "Slot 12" for the answer "Slot
        // 1"; here the "2" left over fails, and the search goes on with the next line.
        if (line.startsWith(answer) && onlyNoteBehind(line.mid(answer.size()))) return true;
    }
    return false;
}

} // namespace PunkBusterCommands
