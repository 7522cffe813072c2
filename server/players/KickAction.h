#pragma once
// A kick or ban as one action: judged by the Admin Control filter, announced
// in game (unless the settings say not to), the kick delay, then a look at
// the server's players just before the command (LookAtPlayers). The command
// goes only while the server still shows the player meant; otherwise a box
// says why and nothing goes (a status that came out of turn twice is named
// in the console instead). Without a player the command goes as it is.
#include "server/connection/jobs/AnnouncedCommand.h"
#include "server/players/LookAtPlayers.h"
#include "server/players/PlayerTarget.h"

#include <optional>

class KickAction : public LookAtPlayers<AnnouncedCommand> {
    Q_OBJECT
public:
    KickAction(ServerConnection& connection, QObject* owner, Setup setup,
               std::optional<PlayerTarget::Target> player);

private:
    bool Looks() const override { return player_.has_value(); }
    bool NeedsPunkBuster(const NameProof::Lists& status) const override;
    void warn();
    void sendOrDecline();

    std::optional<PlayerTarget::Target> player_;
    PlayerTarget::Outcome outcome_ = PlayerTarget::Outcome::Ok;
};
