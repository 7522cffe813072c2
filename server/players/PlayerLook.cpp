/*
 * Runs a status request and, if the caller's test asks for it, a PunkBuster list request as three
 * chained steps. Each step reads the reply the step before it asked for, and the result builds up
 * in lists_, which the owner reads once the action has ended.
 */
#include "server/players/PlayerLook.h"

#include "server/connection/Questions.h"
#include "server/connection/ServerConnection.h"
#include "server/players/PlayerTarget.h"

PlayerLook::PlayerLook(ServerConnection& connection, QObject* owner, NeedsPunkBuster needsPunkBuster)
    : RconAction(connection, owner), needsPunkBuster_(std::move(needsPunkBuster)) {
    SetQuiet(true);
    Steps<PlayerLook>({&PlayerLook::askStatus, &PlayerLook::readStatus, &PlayerLook::readPunkBuster});
}

void PlayerLook::askStatus() {
    Ask(Questions::Status(Connection().Game(), RconLane::Moderation));
}

void PlayerLook::readStatus() {
    const std::optional<QString> reply = Questions::WholeText(Reply());
    // An unreadable status or an unset test leaves punkBuster_ false, so the test never sees
    // missing lists.
    lists_ = reply ? PlayerTarget::ReadStatus(*reply, Connection().Game()) : std::nullopt;
    // A name cut short proves nothing alone: the PunkBuster list is asked
    // once, and only then.
    punkBuster_ = lists_ && needsPunkBuster_ && needsPunkBuster_(*lists_);
    if (!punkBuster_) return Next();
    Ask(Questions::PunkBusterList(RconLane::Moderation));
}

void PlayerLook::readPunkBuster() {
    // Next() from readStatus also lands here, with no PunkBuster reply to read.
    if (!punkBuster_) return Next();
    if (const std::optional<QString> reply = Questions::WholeText(Reply()))
        lists_->punkBuster = PlayerTarget::ReadPunkBuster(*reply);
    Next();
}
