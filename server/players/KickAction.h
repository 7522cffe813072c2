#pragma once
// A kick or ban as one action: judged by the Admin Control filter, announced
// in game (unless the settings say not to), the kick delay, then a look at
// the server's players just before the command: one fresh "status" (and the
// PunkBuster list when a name cut short proves nothing alone). The command
// goes only while the server still shows the player meant; otherwise a box
// says why and nothing goes (a status that came out of turn twice is named
// in the console instead).
#include "server/connection/AnnouncedCommand.h"
#include "server/players/PlayerTarget.h"

#include <optional>

class KickAction : public AnnouncedCommand {
    Q_OBJECT
public:
    KickAction(ServerConnection& connection, QObject* owner, Setup setup,
               std::optional<PlayerTarget::Target> player);

private:
    void look();
    void lookAgain();
    void readStatus();
    void readPunkBuster();
    void warn();
    void sendOrDecline();

    std::optional<PlayerTarget::Target> player_;
    std::optional<NameProof::Lists> lists_;
    PlayerTarget::Outcome outcome_ = PlayerTarget::Outcome::Ok;
};
