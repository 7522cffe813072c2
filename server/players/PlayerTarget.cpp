/*
 * Judges whether a parsed server reply still shows the player a kick or ban is meant for, and
 * words the warning when it does not. A "status" reply goes through ReadStatus into
 * NameProof::Lists, Check or CheckAll compares targets with those rows by slot or by name, and
 * Text turns an Outcome into a message. Nothing here asks the server or keeps state, so a verdict
 * is only as fresh as the reply passed in. The checks here do not return OutOfTurn, though Text
 * has words for it.
 */
#include "server/players/PlayerTarget.h"

#include "server/players/PlayerName.h"

#include <algorithm>

namespace PlayerTarget {

namespace {

// An empty GUID counts too, as all_of is true for an empty range; "00a0" does tell something.
bool tellsNothing(const QString& guid) {
    return std::all_of(guid.begin(), guid.end(), [](QChar c) { return c == u'0'; });
}

// The first row with the slot's number decides. With a telling GUID the name plays no part: a
// renamed player is still Ok, a namesake with another GUID is Gone.
Outcome checkSlot(const Target& target, const NameProof::Lists& lists) {
    for (const PlayerList::PlayerRecord& row : lists.status) {
        if (row.id != target.slot) continue;
        if (!tellsNothing(target.guid))
            return row.guid.compare(target.guid, Qt::CaseInsensitive) == 0 ? Outcome::Ok : Outcome::Gone;
        // The slot still shows the name the target was chosen by.
        if (row.player == target.name) return Outcome::Ok;
        switch (NameProof::Judge(row, target.name, lists)) {
        case NameProof::Verdict::Proven:
            return Outcome::Ok;
        case NameProof::Verdict::Unproven:
            return Outcome::Unconfirmed;
        case NameProof::Verdict::Other:
            break;
        }
        return Outcome::Gone;
    }
    return Outcome::Gone;
}

Outcome checkName(const Target& target, const QList<PlayerList::PlayerRecord>& rows) {
    if (PlayerName::ReadsAsHandle(target.name)) return Outcome::ReadsAsHandle;
    int equal = 0;
    bool partOfAnother = false;
    for (const PlayerList::PlayerRecord& row : rows) {
        // An equal name also contains the target, so the containment test must stay in the else
        // branch or each match would make itself NotUnique. For "Bob", the rows "bob" and "Bobby"
        // give equal = 1 and partOfAnother = true: NotUnique.
        if (row.player.compare(target.name, Qt::CaseInsensitive) == 0)
            ++equal;
        else if (row.player.contains(target.name, Qt::CaseInsensitive))
            partOfAnother = true;
    }
    // Tested first, so "Bob" with only "Bobby" present is Gone, not NotUnique.
    if (equal == 0) return Outcome::Gone;
    return equal == 1 && !partOfAnother ? Outcome::Ok : Outcome::NotUnique;
}

} // namespace

Outcome Check(const Target& target, const NameProof::Lists& lists) {
    return target.by == Target::By::Slot ? checkSlot(target, lists) : checkName(target, lists.status);
}

// Outcomes stand in the order of the targets, one for each, so they can be paired by index.
QList<Outcome> CheckAll(const QList<Target>& targets, const std::optional<NameProof::Lists>& lists) {
    QList<Outcome> out;
    out.reserve(targets.size());
    for (const Target& target : targets)
        out.append(lists ? Check(target, *lists) : Outcome::NoStatus);
    return out;
}

std::optional<NameProof::Lists> ReadStatus(QStringView reply, const QString& gameCode) {
    PlayerList::Reply parsed = PlayerList::Parse(reply, PlayerList::Table::Status, gameCode);
    // A status table without rows still counts as a status: its targets end as Gone, not NoStatus.
    if (parsed.table != PlayerList::Table::Status) return std::nullopt;
    return NameProof::Lists{.status = std::move(parsed.players), .layout = parsed.layout};
}

std::optional<QList<PlayerList::PunkBusterPlayerRecord>> ReadPunkBuster(QStringView reply) {
    // The game code only chooses among status layouts.
    PlayerList::Reply parsed = PlayerList::Parse(reply, PlayerList::Table::PunkBuster, QString());
    if (parsed.table != PlayerList::Table::PunkBuster) return std::nullopt;
    // A member is not moved implicitly on return; without std::move the list would be copied.
    return std::move(parsed.punkBuster);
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
    case Outcome::OutOfTurn:
        return QStringLiteral("The server's status came twice in pieces out of turn, which could show one "
                              "player in another's row; nothing was sent.");
    case Outcome::Unconfirmed:
        return QStringLiteral("The server's status shows only the first characters of ") + target.name +
               QStringLiteral(" in slot ") + target.slot +
               QStringLiteral(
                   ", and its PunkBuster list does not confirm that player there; nothing was sent.");
    }
    // Reached for Ok, which has no warning.
    return {};
}

} // namespace PlayerTarget
