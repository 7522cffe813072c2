#include "server/players/PlayerTarget.h"

#include "server/players/PlayerName.h"

#include <algorithm>

namespace PlayerTarget {

namespace {

// The legacy status of CoD4X prints a name's first 15 characters only.
constexpr qsizetype kShortestCutName = 15;

bool tellsNothing(const QString& guid) {
    return std::all_of(guid.begin(), guid.end(), [](QChar c) { return c == u'0'; });
}

// A name the slot shows for the target's: the same, or the first
// characters of it as a status that cuts names prints them.
bool sameName(const QString& shown, const QString& meant) {
    if (shown == meant) return true;
    return shown.size() >= kShortestCutName && meant.size() > shown.size() && meant.startsWith(shown);
}

Outcome checkSlot(const Target& target, const QList<PlayerList::PlayerRecord>& rows) {
    for (const PlayerList::PlayerRecord& row : rows) {
        if (row.id != target.slot) continue;
        if (!tellsNothing(target.guid))
            return row.guid.compare(target.guid, Qt::CaseInsensitive) == 0 ? Outcome::Ok : Outcome::Gone;
        return sameName(row.player, target.name) ? Outcome::Ok : Outcome::Gone;
    }
    return Outcome::Gone;
}

Outcome checkName(const Target& target, const QList<PlayerList::PlayerRecord>& rows) {
    if (PlayerName::ReadsAsHandle(target.name)) return Outcome::ReadsAsHandle;
    int equal = 0;
    bool partOfAnother = false;
    for (const PlayerList::PlayerRecord& row : rows) {
        if (row.player.compare(target.name, Qt::CaseInsensitive) == 0)
            ++equal;
        else if (row.player.contains(target.name, Qt::CaseInsensitive))
            partOfAnother = true;
    }
    if (equal == 0) return Outcome::Gone;
    return equal == 1 && !partOfAnother ? Outcome::Ok : Outcome::NotUnique;
}

} // namespace

Outcome Check(const Target& target, const QList<PlayerList::PlayerRecord>& rows) {
    return target.by == Target::By::Slot ? checkSlot(target, rows) : checkName(target, rows);
}

QList<Outcome> CheckAll(const QList<Target>& targets,
                        const std::optional<QList<PlayerList::PlayerRecord>>& rows) {
    QList<Outcome> out;
    out.reserve(targets.size());
    for (const Target& target : targets)
        out.append(rows ? Check(target, *rows) : Outcome::NoStatus);
    return out;
}

std::optional<QList<PlayerList::PlayerRecord>> StatusRows(QStringView reply, const QString& gameCode) {
    PlayerList::Reply parsed = PlayerList::Parse(reply, gameCode);
    if (parsed.table != PlayerList::Table::Status) return std::nullopt;
    return std::move(parsed.players);
}

QString Text(Outcome outcome, const Target& target) {
    switch (outcome) {
    case Outcome::Ok:
        break;
    case Outcome::ReadsAsHandle:
        return QStringLiteral("The server would read \"") + target.name +
               QStringLiteral("\" as more than this player's name (everybody, a client number or an ID). "
                              "Use the Clientnumber entry.");
    case Outcome::NotUnique:
        return QLatin1Char('"') + target.name +
               QStringLiteral("\" is also part of another player's name on the server. Use the "
                              "Clientnumber entry.");
    case Outcome::Gone:
        return target.name + QStringLiteral(" is no longer on the server; nothing was sent.");
    case Outcome::NoStatus:
        return QStringLiteral("The server did not answer \"status\"; nothing was sent.");
    }
    return {};
}

} // namespace PlayerTarget
