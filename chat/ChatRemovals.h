#pragma once
// The kicks and bans one tick of the chat monitor decided, as one action of
// the chat page: one command per player (the ban if one was decided, else
// the kick), by the slot one fresh "status" proves for the name the chat
// line printed (WordRules::SlotOf; where that status cuts names, one fresh
// PunkBuster list too: LookAtPlayers), at most one per slot. A name is
// never a target: a player no single row shows gets nothing. The look goes in the moderation
// lane, before the notices and refreshes that wait; the commands then go
// together, in the order decided, and each counts as sent once it has ended
// having reached the server (answered or not); one that went into a closed
// port never reached it. The action ends once every command has ended; a
// refusal of the Admin Control filter among them is told once, then, and the
// commands that did not go for another reason are named in the console.
#include "chat/WordRules.h"
#include "server/players/LookAtPlayers.h"
#include "server/players/NameProof.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ChatRemovals : public LookAtPlayers<RconAction> {
    Q_OBJECT
public:
    // What became of a removal's command so far.
    enum class Fate {
        Waits,  // not left yet (or none goes)
        Left,   // on its way, its ending to come
        Sent,   // it reached the server
        Unsent, // it never went out, or went into a closed port
        Refused // the Admin Control filter kept it back
    };
    struct Removal {
        QString player;        // the name the page shows
        QString printedPlayer; // the name as the chat line printed it: whom the server's lists must show
        WordRules::Reaction reaction = WordRules::Reaction::ImmediateKick;
    };

    // owner: the chat page; the removals, in the order decided.
    ChatRemovals(ServerConnection& connection, QObject* owner, QList<Removal> removals);

    // Whether the removal's command reached the server (once ended): it
    // ended sent, or it had left when the action was cut off.
    bool Sent(qsizetype removal) const {
        const Fate fate = fates_.value(removal);
        return fate == Fate::Sent || fate == Fate::Left;
    }
    // The removals no one player on the server was found for, in the order
    // decided (only when the server's status came).
    const QList<qsizetype>& Unidentified() const { return unidentified_; }

private:
    bool NeedsPunkBuster(const NameProof::Lists& status) const override;
    void send();
    void departed(qsizetype removal);
    void settled(qsizetype removal, const RconReply& reply);
    // The commands that did not go, for another reason than a refusal.
    QStringList unsent() const;
    bool isBan(qsizetype removal) const;
    // The removal of several to keep under a key: the first ban, else the first kick.
    QList<qsizetype> oneEach(const QList<qsizetype>& among,
                             const std::function<std::optional<QString>(qsizetype)>& key) const;
    // The commands still to leave and those that did not go, as the console
    // names them when the action is cut off.
    void nameWhatWaits();

    QList<Removal> removals_;
    QList<qsizetype> chosen_; // one per player, in the order decided
    QList<qsizetype> unidentified_;
    QList<QString> commands_; // by removal; empty: none goes
    QList<Fate> fates_;
    qsizetype pending_ = 0;
    // The first removal the Admin Control filter refused: told at the end.
    std::optional<RconReply> refused_;
};
