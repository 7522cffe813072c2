#pragma once
// The kicks and bans one tick of the chat monitor decided, as one action of
// the chat page: one command per player (the ban if one was decided, else
// the kick), by the slot one fresh "status" proves for the name the chat
// line printed (WordRules::SlotOf; where that status cuts names, one fresh
// PunkBuster list too: LookAtPlayers), at most one per slot. A name is
// never a target: a player no single row shows gets nothing. The look goes in the moderation
// lane, before the notices and refreshes that wait; the commands then go
// together, in the order decided, and each counts as sent once it has left.
// The action ends once every command has left or has ended without leaving;
// a refusal of the Admin Control filter among them is told once, then.
#include "chat/WordRules.h"
#include "server/players/LookAtPlayers.h"
#include "server/players/NameProof.h"

#include <QList>
#include <QString>

#include <optional>

class ChatRemovals : public LookAtPlayers<RconAction> {
    Q_OBJECT
public:
    struct Removal {
        QString player;        // the name the page shows
        QString printedPlayer; // the name as the chat line printed it: whom the server's lists must show
        WordRules::Reaction reaction = WordRules::Reaction::ImmediateKick;
    };

    // owner: the chat page; the removals, in the order decided.
    ChatRemovals(ServerConnection& connection, QObject* owner, QList<Removal> removals);

    // Whether the removal's command left for the server (once ended).
    bool Sent(qsizetype removal) const { return sent_.value(removal); }
    // The removals no one player on the server was found for, in the order
    // decided (only when the server's status came).
    const QList<qsizetype>& Unidentified() const { return unidentified_; }

private:
    bool NeedsPunkBuster(const NameProof::Lists& status) const override;
    void send();
    void resolved(qsizetype removal, bool sent);
    bool isBan(qsizetype removal) const;
    // The removal of several to keep under a key: the first ban, else the first kick.
    QList<qsizetype> oneEach(const QList<qsizetype>& among,
                             const std::function<std::optional<QString>(qsizetype)>& key) const;
    // The commands still to leave, as the console names them when they do not.
    void nameWhatWaits();

    QList<Removal> removals_;
    QList<qsizetype> chosen_; // one per player, in the order decided
    QList<qsizetype> unidentified_;
    QList<QString> commands_; // by removal; empty: none goes
    QList<bool> sent_, resolved_;
    qsizetype pending_ = 0;
    // The first removal the Admin Control filter refused: told at the end.
    std::optional<RconReply> refused_;
};
