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
    fates_ = QList<Fate>(removals_.size(), Fate::Waits);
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
        connect(asked, &AskedRequest::left, this, [this, i] { departed(i); });
        connect(asked, &AskedRequest::ended, this, [this, i](const RconReply& reply) { settled(i, reply); });
    }
}

// Once it has left, it no longer waits: cut off now, it went out.
void ChatRemovals::departed(qsizetype removal) {
    if (!Running() || fates_.value(removal) != Fate::Waits) return;
    fates_[removal] = Fate::Left;
    nameWhatWaits();
}

// Each is settled by its ending: sent once it reached the server, answered
// or not; one that went into a closed port after it left, or never left (a
// refusal, a socket that did not take it), did not go.
void ChatRemovals::settled(qsizetype removal, const RconReply& reply) {
    const Fate fate = fates_.value(removal);
    if (!Running() || fate == Fate::Sent || fate == Fate::Unsent || fate == Fate::Refused) return;
    switch (reply.sent) {
    case RconSent::Yes:
        fates_[removal] = Fate::Sent;
        break;
    case RconSent::Refused:
        fates_[removal] = Fate::Refused;
        if (!refused_) refused_ = reply;
        break;
    case RconSent::NotConnected:
    case RconSent::Failed:
        fates_[removal] = Fate::Unsent;
        break;
    }
    nameWhatWaits();
    if (--pending_ > 0) return;
    const bool all = std::all_of(chosen_.cbegin(), chosen_.cend(), [this](qsizetype i) {
        return commands_.at(i).isEmpty() || fates_.at(i) == Fate::Sent;
    });
    if (all) return Finish(Ending::Sent);
    // What did not go but for the filter is named as every command its
    // closed connection kept back; a refusal gets its box, with that line or
    // alone.
    const QStringList gone = unsent();
    if (gone.isEmpty() && refused_) return Refuse(refused_->refusedCommand, refused_->refusal);
    if (refused_) KeepRefusal(*refused_);
    Names(gone.join(QStringLiteral("; ")));
    Finish(Ending::NotSent, ServerConnection::ClosedWhy(Conversation()));
}

QStringList ChatRemovals::unsent() const {
    QStringList out;
    for (const qsizetype i : std::as_const(chosen_)) {
        const Fate fate = fates_.at(i);
        if (!commands_.at(i).isEmpty() && (fate == Fate::Waits || fate == Fate::Unsent))
            out << commands_.at(i);
    }
    return out;
}

void ChatRemovals::nameWhatWaits() {
    // Before the look the players are named as the rules decided; after
    // it, the commands that have not left or did not go.
    if (pending_ > 0) return Names(unsent().join(QStringLiteral("; ")));
    QStringList decided;
    for (const qsizetype i : std::as_const(chosen_))
        decided << (isBan(i) ? QStringLiteral("ban ") : QStringLiteral("kick ")) + removals_.at(i).player;
    Names(QStringLiteral("Ingame Chat rules: ") + decided.join(QStringLiteral("; ")));
}
