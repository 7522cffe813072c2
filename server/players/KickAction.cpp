#include "server/players/KickAction.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "server/connection/Questions.h"
#include "server/connection/ServerConnection.h"

KickAction::KickAction(ServerConnection& connection, QObject* owner, Setup setup,
                       std::optional<PlayerTarget::Target> player)
    : AnnouncedCommand(connection, owner, std::move(setup)), player_(std::move(player)) {
    Steps<KickAction>({&KickAction::judge, &KickAction::announce, &KickAction::wait, &KickAction::look,
                       &KickAction::lookAgain, &KickAction::readStatus, &KickAction::readPunkBuster,
                       &KickAction::warn, &KickAction::sendOrDecline});
}

// In the moderation lane, before the notices and refreshes that wait.
void KickAction::look() {
    if (!player_) return Next();
    Ask(Questions::Status(Connection().Game(), RconLane::Moderation));
}

// A table whose pieces came twice or out of turn may show one player's
// cells in another's row: it is asked once more rather than read.
void KickAction::lookAgain() {
    if (!player_ || !Reply().outOfTurn) return Next();
    Ask(Questions::Status(Connection().Game(), RconLane::Moderation));
}

void KickAction::readStatus() {
    if (!player_) return Next();
    const std::optional<QString> reply = Questions::WholeText(Reply());
    lists_ = reply ? PlayerTarget::ReadStatus(*reply, Connection().Game()) : std::nullopt;
    using Outcome = PlayerTarget::Outcome;
    outcome_ = lists_ ? PlayerTarget::Check(*player_, *lists_)
                      : (Reply().outOfTurn ? Outcome::OutOfTurn : Outcome::NoStatus);
    // A name cut short proves nothing alone: the PunkBuster list is asked
    // once, and only then.
    if (outcome_ != PlayerTarget::Outcome::Unconfirmed) return Next();
    Ask(Questions::PunkBusterList(RconLane::Moderation));
}

void KickAction::readPunkBuster() {
    if (outcome_ != PlayerTarget::Outcome::Unconfirmed) return Next();
    if (const std::optional<QString> reply = Questions::WholeText(Reply()))
        lists_->punkBuster = PlayerTarget::ReadPunkBuster(*reply);
    outcome_ = PlayerTarget::Check(*player_, *lists_);
    Next();
}

void KickAction::warn() {
    if (outcome_ == PlayerTarget::Outcome::Ok) return Next();
    // The server's doing, not a choice of the admin's: no box, the console
    // names the kick that did not go, as it names every other.
    if (outcome_ == PlayerTarget::Outcome::OutOfTurn)
        return Decline(modMultiLanguage::Text("StatusMessages", "StatusOutOfTurn",
                                              "the server's status came twice in pieces out of turn, which "
                                              "could show one player in another's row."));
    Prompt::Request box;
    box.text = PlayerTarget::Text(outcome_, *player_);
    box.icon = Prompt::Icon::Warning;
    box.title = QLatin1String(App::ProductName);
    AskAdmin(box);
}

void KickAction::sendOrDecline() {
    if (outcome_ != PlayerTarget::Outcome::Ok) return Finish(Ending::Declined);
    send();
}
