/*
 * Builds the console commands and the echo line for in-game messages, and reads players back out
 * of console text. The functions keep no state: what they return depends on their arguments and
 * the constants here. Both command builders put the tag and the text together first and clean the
 * whole, so the administrator's name is cleaned too.
 */
#include "server/players/PlayerMessages.h"

#include "server/connection/rcon/CommandValue.h"
#include "server/connection/replies/PlayerListReply.h"

#include <algorithm>
#include <utility>

namespace PlayerMessages {

namespace {

// The colour numbers the ribbon's colour choice writes, and their codes.
constexpr std::pair<const char*, const char*> kColours[] = {
    {"0", "^0"},        {"255", "^1"},      {"65280", "^2"},    {"65535", "^3"}, {"16711680", "^4"},
    {"16776960", "^5"}, {"16711935", "^6"}, {"16777215", "^7"}, {"32768", "^8"}, {"8421504", "^9"},
};

const QString kProgram = QStringLiteral("CoD VN 13");

} // namespace

// The match is on the exact text: "65535" gives "^3", while an entry already written as "^3"
// passes through unchanged.
QString ColourCode(const QString& stored) {
    for (const auto& [number, code] : kColours)
        if (stored == QLatin1String(number)) return QLatin1String(code);
    return stored;
}

// Slot 3, text hi and stored colour 65280 in the plain form give: tell 3 "^7PM: ^2hi". The colour
// applies to both forms.
QString PrivateMessageCommand(const QString& slot, const QString& admin, const QString& text,
                              const QString& storedColour, bool plain) {
    const QString head =
        plain ? QStringLiteral("^7PM: ") : "^7" + kProgram + "^4[^7" + admin + "^4] ^7PM's: ";
    return "tell " + slot + " \"" + CommandValue::InQuotes(head + ColourCode(storedColour) + text) + '"';
}

// Takes the text as it was given, without colour codes or cleaning.
QString PrivateMessageEcho(const QString& admin, const QString& text, const QTime& at) {
    return "\r\n[" + at.toString(QStringLiteral("HH:mm:ss")) + "] " + kProgram + "[" + admin +
           "] PM's: " + text;
}

QString SayCommand(const QString& admin, const QString& text, bool plain) {
    const QString said = plain ? "^7" + text : "^7" + kProgram + "^4[^7" + admin + "^4]: ^7" + text;
    return "Say \"" + CommandValue::InQuotes(said) + '"';
}

QList<Player> PlayersInConsole(const QString& console, const QString& gameCode) {
    QList<Player> out;
    const PlayerList::TableText table = PlayerList::FindTable(console, PlayerList::Table::Status, gameCode);
    if (table.table != PlayerList::Table::Status) return out;
    for (QStringView line : PlayerList::Lines(table.text)) {
        // The limit counts the players taken, not the lines read, so skipped lines use none of it.
        if (out.size() == PlayerList::kMaxRows) break;
        // Other console traffic can land during the wait: a line of the
        // table that is no row is passed over.
        const auto row = PlayerList::CutStatusRow(line, table.layout);
        if (!row) continue;
        out.append({row->id, QString(row->printed).remove(QStringLiteral("^7"))});
    }
    return out;
}

} // namespace PlayerMessages
