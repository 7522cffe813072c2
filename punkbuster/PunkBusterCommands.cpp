/*
 * Builds the text of PunkBuster's commands and tests the values that go into them; it sends
 * nothing and keeps no state.
 */
#include "punkbuster/PunkBusterCommands.h"

#include "server/PlayerName.h"

namespace PunkBusterCommands {

QString Quoted(const QString& value) {
    return u'"' + value + u'"';
}

// The slot number wins over the name: "7" and "Bob" give 7, an empty number gives Bob, and two
// empty values give nothing.
std::optional<QString> Target(const QString& clientnumber, const QString& name) {
    if (!clientnumber.isEmpty()) return clientnumber;
    if (!name.isEmpty()) return name;
    return std::nullopt;
}

// Only an empty text or exactly one space counts as missing; two spaces do not.
bool KickTimeMissing(const QString& minutes) {
    return minutes.isEmpty() || minutes == QLatin1String(" ");
}

bool AllFit(const QStringList& values) {
    for (const QString& v : values)
        if (!PlayerName::FitsInCommand(v)) return false;
    return true;
}

// Target 7, 5 minutes, reasons spam and note give: pb_sv_Kick "7" 5 "spam" | "note". The minutes
// stay unquoted.
QString Kick(const QString& target, const QString& minutes, const QString& reason,
             const QString& privateReason) {
    return "pb_sv_Kick " + Quoted(target) + u' ' + minutes + u' ' + Quoted(reason) + " | " +
           Quoted(privateReason);
}

QString Ban(const QString& target, const QString& reason, const QString& privateReason) {
    return "pb_sv_Ban " + Quoted(target) + u' ' + Quoted(reason) + u' ' + Quoted(privateReason);
}

QString GuidBan(const QString& guid, const QString& name, const QString& address, const QString& reason) {
    return "pb_sv_BanGuid " + Quoted(guid) + u' ' + Quoted(name) + u' ' + address + u' ' + Quoted(reason);
}

QString PowerGuid(const QString& guid, int points, const QString& name) {
    return "PB_SV_PowerGuid " + guid + u' ' + QString::number(points) + u' ' + name;
}

} // namespace PunkBusterCommands
