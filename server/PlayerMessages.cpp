#include "server/PlayerMessages.h"

#include "server/PlayerListReply.h"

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

QString ColourCode(const QString& stored) {
    for (const auto& [number, code] : kColours)
        if (stored == QLatin1String(number)) return QLatin1String(code);
    return stored;
}

QString PrivateMessageCommand(const QString& slot, const QString& admin, const QString& text,
                              const QString& storedColour, bool plain) {
    const QString head =
        plain ? QStringLiteral("^7PM: ") : "^7" + kProgram + "^4[^7" + admin + "^4] ^7PM's: ";
    return "tell " + slot + " \"" + head + ColourCode(storedColour) + text + '"';
}

QString PrivateMessageEcho(const QString& admin, const QString& text, const QTime& at) {
    return "\r\n[" + at.toString(QStringLiteral("HH:mm:ss")) + "] " + kProgram + "[" + admin +
           "] PM's: " + text;
}

QString SayCommand(const QString& admin, const QString& text, bool plain) {
    if (plain) return "Say ^7" + text;
    return "Say ^7" + kProgram + "^4[^7" + admin + "^4]: ^7" + text;
}

QList<Player> PlayersInConsole(const QString& console, const QString& gameCode) {
    QList<Player> out;
    const PlayerList::TableText table = PlayerList::FindTable(console, gameCode);
    if (table.table != PlayerList::Table::Status) return out;
    for (QStringView line : PlayerList::Lines(table.text)) {
        // Other console traffic can land during the wait: only lines of a
        // status row's shape (nine columns at least) are players.
        const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 9) continue;
        // Slot, score, ping and GUID before the name; last message, address,
        // qport and rate after it. Blanks inside the name stay single ones.
        QStringList name;
        for (qsizetype i = 4; i <= fields.size() - 5; ++i)
            name << fields[i].toString();
        out.append({fields[0].toString(), name.join(u' ').remove(QStringLiteral("^7"))});
    }
    return out;
}

} // namespace PlayerMessages
