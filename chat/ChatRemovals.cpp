#include "chat/ChatRemovals.h"

#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/players/PlayerTarget.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <numeric>

ChatRemovals::ChatRemovals(ServerConnection& connection, QObject* owner, QList<Removal> removals)
    : LookAtPlayers(connection, owner), removals_(std::move(removals)) {
    Steps<ChatRemovals>({&ChatRemovals::look, &ChatRemovals::lookAgain, &ChatRemovals::readStatus,
                         &ChatRemovals::readPunkBuster, &ChatRemovals::send});
    QList<qsizetype> all(removals_.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    // One command per player: two names that show the same row are one player.
    chosen_ = oneEach(all, [this](qsizetype i) -> std::optional<QString> {
        return PlayerList::ComparableName(removals_.at(i).printedPlayer);
    });
    commands_ = QList<QString>(removals_.size());
    sent_ = resolved_ = QList<bool>(removals_.size(), false);
    nameWhatWaits();
}

bool ChatRemovals::isBan(qsizetype removal) const {
    const WordRules::Reaction r = removals_.at(removal).reaction;
    return r == WordRules::Reaction::ImmediateBan || r == WordRules::Reaction::BanAtEnd;
}

QList<qsizetype> ChatRemovals::oneEach(const QList<qsizetype>& among,
                                       const std::function<std::optional<QString>(qsizetype)>& key) const {
    QHash<QString, qsizetype> chosen;
    for (const qsizetype i : among) {
        const std::optional<QString> k = key(i);
        if (!k) continue;
        const auto it = chosen.find(*k);
        if (it == chosen.end())
            chosen.insert(*k, i);
        else if (isBan(i) && !isBan(*it))
            *it = i;
    }
    QList<qsizetype> out(chosen.cbegin(), chosen.cend());
    std::sort(out.begin(), out.end()); // in the order decided
    return out;
}

// ---- The steps -------------------------------------------------------------------

// A name cut short proves nothing alone for a removal decided for it.
bool ChatRemovals::NeedsPunkBuster(const NameProof::Lists& status) const {
    return std::any_of(chosen_.cbegin(), chosen_.cend(), [this, &status](qsizetype i) {
        return WordRules::SlotOf(removals_.at(i).printedPlayer, status).needsPunkBuster;
    });
}

void ChatRemovals::send() {
    QHash<qsizetype, QString> slotOf;
    for (const qsizetype i : std::as_const(chosen_)) {
        const std::optional<QString> slot =
            Found() ? WordRules::SlotOf(removals_.at(i).printedPlayer, *Found()).slot : std::nullopt;
        if (slot)
            slotOf.insert(i, *slot);
        else if (Found())
            unidentified_ << i; // the server answered, but no one player on it is this one
    }
    // One command per slot.
    const QList<qsizetype> going = oneEach(chosen_, [&slotOf](qsizetype i) -> std::optional<QString> {
        if (!slotOf.contains(i)) return std::nullopt;
        return slotOf.value(i);
    });
    // The look said that nothing may go.
    if (going.isEmpty()) return Finish(Ending::Declined);
    for (const qsizetype i : going)
        commands_[i] = WordRules::SlotCommand(removals_.at(i).reaction, slotOf.value(i));
    pending_ = going.size();
    nameWhatWaits();
    for (const qsizetype i : going) {
        RconRequest command = Request(commands_.at(i));
        command.lane = RconLane::Moderation;
        command.console = true;
        AskedRequest* asked = Connection().Ask(command);
        connect(asked, &AskedRequest::left, this, [this, i] { resolved(i, true); });
        connect(asked, &AskedRequest::ended, this, [this, i](const RconReply& reply) {
            if (reply.sent == RconSent::Refused && !refused_) refused_ = reply;
            resolved(i, reply.sent == RconSent::Yes);
        });
    }
}

// Each counts as sent once it has left; one that ends before it left (a
// refusal, a socket that did not take it) did not go.
void ChatRemovals::resolved(qsizetype removal, bool sent) {
    if (!Running() || resolved_.value(removal)) return;
    resolved_[removal] = true;
    sent_[removal] = sent;
    nameWhatWaits();
    if (--pending_ > 0) return;
    const bool all = std::all_of(chosen_.cbegin(), chosen_.cend(),
                                 [this](qsizetype i) { return commands_.at(i).isEmpty() || sent_.at(i); });
    if (all) return Finish(Ending::Sent);
    if (refused_) return Refuse(refused_->refusedCommand, refused_->refusal);
    Finish(Ending::NotSent);
}

void ChatRemovals::nameWhatWaits() {
    QStringList waiting, decided;
    for (const qsizetype i : std::as_const(chosen_)) {
        if (!commands_.at(i).isEmpty()) {
            if (!resolved_.at(i)) waiting << commands_.at(i);
        } else {
            decided << (isBan(i) ? QStringLiteral("ban ") : QStringLiteral("kick ")) + removals_.at(i).player;
        }
    }
    // Before the look the players are named as the rules decided; after
    // it, the commands that have not left.
    Names(pending_ > 0 ? waiting.join(QStringLiteral("; "))
                       : QStringLiteral("Ingame Chat rules: ") + decided.join(QStringLiteral("; ")));
}
