#pragma once
// The kicks and bans of a server window and the look at the server before
// each: the player a command is meant for is looked for in a fresh "status"
// (asked in the moderation lane, before the notices and refreshes that
// wait); an optional in-game announcement and the kick delay go first. The
// player lists, the team status and the chat monitor send their kicks and
// bans through here.
#include "server/connection/jobs/RconAction.h"
#include "server/connection/rcon/RconRequest.h"
#include "server/connection/replies/PlayerListReply.h"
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
