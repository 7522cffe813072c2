/*
 * Runs a kick or ban as a chain of steps in which a last look at the players decides whether the
 * command leaves. The inherited look steps fill Found() and StatusOutOfTurn(), warn turns these
 * into outcome_, and sendOrDecline acts on outcome_ alone.
 */
#include "server/players/KickAction.h"

#include "core/modMultiLanguage.h"
#include "platform/App.h"

KickAction::KickAction(ServerConnection& connection, QObject* owner, Setup setup,
                       std::optional<PlayerTarget::Target> player)
    : LookAtPlayers(connection, owner, std::move(setup)), player_(std::move(player)) {
    // The order matters: each reading step takes the reply to a question asked before it, and warn
    // needs both lists.
    Steps<KickAction>({&KickAction::judge, &KickAction::announce, &KickAction::wait, &KickAction::look,
                       &KickAction::lookAgain, &KickAction::readStatus, &KickAction::readPunkBuster,
                       &KickAction::warn, &KickAction::sendOrDecline});
}

bool KickAction::NeedsPunkBuster(const NameProof::Lists& status) const {
    // readStatus asks this only after Looks() was true, so player_ holds a value here.
    return PlayerTarget::Check(*player_, status) == PlayerTarget::Outcome::Unconfirmed;
}

void KickAction::warn() {
    if (!player_) return Next();
    using Outcome = PlayerTarget::Outcome;
    outcome_ = Found() ? PlayerTarget::Check(*player_, *Found())
                       : (StatusOutOfTurn() ? Outcome::OutOfTurn : Outcome::NoStatus);
    if (outcome_ == Outcome::Ok) return Next();
    // The server's doing, not a choice of the admin's: no box, the console
    // names the kick that did not go, as it names every other.
    if (outcome_ == Outcome::OutOfTurn)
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
    // A kick that warn objected to stays back; without a player outcome_ keeps its initial Ok and
    // the command goes.
    if (outcome_ != PlayerTarget::Outcome::Ok) return Finish(Ending::Declined);
    send();
}
