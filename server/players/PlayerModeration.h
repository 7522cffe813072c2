#pragma once
// The kicks and bans of a server window and the look at the server before
// each: the player a command is meant for is looked for in a fresh "status"
// (asked in the moderation lane, before the notices and refreshes that
// wait); an optional in-game announcement and the kick delay go first. The
// player lists, the team status and the chat monitor send their kicks and
// bans through here.
#include "server/connection/PlayerListReply.h"
#include "server/connection/RconAction.h"
#include "server/connection/RconRequest.h"
#include "server/players/PlayerTarget.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ServerConnection;
class WindowContext;

class PlayerModeration : public QObject {
    Q_OBJECT
public:
    PlayerModeration(ServerConnection* connection, const WindowContext* window, QObject* parent);

    // Where the kick delay is read (the player lists' delay box); without
    // one the delay is the default.
    void SetDelayText(std::function<QString()> delayText) { delayText_ = std::move(delayText); }

    // One look at the server's players (a PlayerLook) in the conversation
    // given: the rows of one fresh "status" and their layout, and, only
    // when needsPunkBuster says that status proves nothing alone (a name
    // cut short), the rows of one fresh "pb_sv_plist" too (none when no
    // whole list came: a server without PunkBuster). done hears
    // std::nullopt when no whole status came, when the conversation has
    // ended, and (nothing asked) when it is not the one in progress; it may
    // hear it before this returns. It hears nothing once the window has
    // gone.
    using ListsDone = std::function<void(std::optional<NameProof::Lists> lists)>;
    void FreshLists(std::function<bool(const NameProof::Lists&)> needsPunkBuster, ListsDone done,
                    const RconConversation& conversation);
    // The same in the conversation in progress now: only for the chat
    // monitor's tick, which does not hand its conversation on yet.
    void FreshLists(std::function<bool(const NameProof::Lists&)> needsPunkBuster, ListsDone done);
    // The box for an outcome that is not Ok; true for Ok.
    static bool WarnTarget(PlayerTarget::Outcome outcome, const PlayerTarget::Target& target);

    // A kick or ban as one action (KickAction): judged by the Admin Control
    // filter before anything is said, announced unless the settings say
    // not to, the kick delay, then (with a player) a look at a fresh
    // "status": the command goes only while it still shows that player.
    // All of it in the conversation in progress now; an ending conversation
    // or owner ends it at once, named in the console. done hears how it
    // ended, from the event loop, unless the owner has gone.
    using KickDone = std::function<void(const RconAction::Result& result)>;
    // The action (a KickAction) belongs to owner (the window by default)
    // and ends when it goes.
    void SendKick(const QString& command, const QString& actionText, const QString& reason,
                  const std::optional<PlayerTarget::Target>& player = std::nullopt, KickDone done = {},
                  QObject* owner = nullptr);

private:
    ServerConnection* connection_;
    const WindowContext* window_;
    std::function<QString()> delayText_;
};
