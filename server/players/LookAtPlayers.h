#pragma once
// The look at the server's players that an action takes before it acts on
// one of them: one fresh "status", asked in the moderation lane (before the
// notices and refreshes that wait); asked once more when its pieces came
// twice or out of turn, since such a table may show one player's cells in
// another's row; and, only when that status proves nothing alone for what
// the action needs (a name cut short), one fresh PunkBuster list. An action
// (a kick, the chat monitor's removals) lists the four steps among its own,
// in this order, and reads what was found after them.
#include "server/connection/jobs/AnnouncedCommand.h"
#include "server/connection/jobs/RconAction.h"
#include "server/players/NameProof.h"

#include <optional>

template <class Action> class LookAtPlayers : public Action {
public:
    using Action::Action;

protected:
    // Whether the action looks at all (a kick without a player does not).
    virtual bool Looks() const { return true; }
    // The status proves nothing alone for what the action needs: the
    // PunkBuster list is asked too.
    virtual bool NeedsPunkBuster(const NameProof::Lists& status) const = 0;

    // ---- The steps --------------------------------------------------------------------
    void look();
    void lookAgain();
    void readStatus();
    void readPunkBuster();

    // What the look found: nothing when no whole status came; the
    // PunkBuster rows only when they were asked and came whole.
    const std::optional<NameProof::Lists>& Found() const { return lists_; }
    // The status last read came out of turn.
    bool StatusOutOfTurn() const { return outOfTurn_; }

private:
    std::optional<NameProof::Lists> lists_;
    bool punkBuster_ = false; // the PunkBuster list was asked
    bool outOfTurn_ = false;
};

extern template class LookAtPlayers<RconAction>;
extern template class LookAtPlayers<AnnouncedCommand>;
