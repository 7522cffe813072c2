#pragma once
// One look at the server's players as an action: one fresh "status", asked
// in the moderation lane (before the notices and refreshes that wait), and,
// only when that status proves nothing alone for what the asker needs (a
// name cut short), one fresh PunkBuster list. It ends quietly: a look that
// did not happen is no command of the admin's, and its asker says what
// follows from it.
#include "server/connection/RconAction.h"
#include "server/players/NameProof.h"

#include <functional>
#include <optional>

class PlayerLook : public RconAction {
    Q_OBJECT
public:
    using NeedsPunkBuster = std::function<bool(const NameProof::Lists& status)>;
    PlayerLook(ServerConnection& connection, QObject* owner, NeedsPunkBuster needsPunkBuster);

    // What the look found (read it in ended()): nothing when no whole
    // status came; the PunkBuster rows only when they were asked and came
    // whole.
    const std::optional<NameProof::Lists>& Found() const { return lists_; }

private:
    void askStatus();
    void readStatus();
    void readPunkBuster();

    NeedsPunkBuster needsPunkBuster_;
    std::optional<NameProof::Lists> lists_;
    bool punkBuster_ = false; // the PunkBuster list was asked
};
