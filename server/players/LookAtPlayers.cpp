#include "server/players/LookAtPlayers.h"

#include "server/connection/jobs/AnnouncedCommand.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/PlayerTarget.h"

// In the moderation lane, before the notices and refreshes that wait.
template <class Action> void LookAtPlayers<Action>::look() {
    if (!Looks()) return this->Next();
    this->Ask(Questions::Status(this->Connection().Game(), RconLane::Moderation));
}

// A table whose pieces came twice or out of turn may show one player's
// cells in another's row: it is asked once more rather than read, so that
// no row of another player is acted on.
template <class Action> void LookAtPlayers<Action>::lookAgain() {
    if (!Looks() || !this->Reply().outOfTurn) return this->Next();
    this->Ask(Questions::Status(this->Connection().Game(), RconLane::Moderation));
}

template <class Action> void LookAtPlayers<Action>::readStatus() {
    if (!Looks()) return this->Next();
    outOfTurn_ = this->Reply().outOfTurn;
    const std::optional<QString> reply = Questions::WholeText(this->Reply());
    lists_ = reply ? PlayerTarget::ReadStatus(*reply, this->Connection().Game()) : std::nullopt;
    // A name cut short proves nothing alone: the PunkBuster list is asked
    // once, and only then.
    punkBuster_ = lists_ && NeedsPunkBuster(*lists_);
    if (!punkBuster_) return this->Next();
    this->Ask(Questions::PunkBusterList(RconLane::Moderation));
}

template <class Action> void LookAtPlayers<Action>::readPunkBuster() {
    if (punkBuster_)
        if (const std::optional<QString> reply = Questions::WholeText(this->Reply()))
            lists_->punkBuster = PlayerTarget::ReadPunkBuster(*reply);
    this->Next();
}

template class LookAtPlayers<RconAction>;
template class LookAtPlayers<AnnouncedCommand>;
