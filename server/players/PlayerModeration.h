#pragma once
// The kicks and bans of a server window and the look at the server before
// each: the player a command is meant for is looked for in a fresh "status"
// (asked in the moderation lane, before the notices and refreshes that
// wait); an optional in-game announcement and the kick delay go first. The
// player lists, the team status and the chat monitor send their kicks and
// bans through here.
#include "server/connection/PlayerListReply.h"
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

    // One look at the server's players: the rows of one fresh "status" and
    // their layout, and, only when needsPunkBuster says that status proves
    // nothing alone (a name cut short), the rows of one fresh "pb_sv_plist"
    // too (none when no whole list came: a server without PunkBuster).
    // Nothing when no whole status came, when the window went meanwhile,
    // and (nothing asked) while the window is not connected.
    std::optional<NameProof::Lists>
    FreshLists(const std::function<bool(const NameProof::Lists&)>& needsPunkBuster);
    // Every target checked against one fresh "status" (NoStatus for each
    // when no whole table came), and against the PunkBuster list too when a
    // slot shows a target's name cut short; nothing, and nothing asked,
    // while the window is not connected.
    std::optional<QList<PlayerTarget::Outcome>> CheckTargets(const QList<PlayerTarget::Target>& targets);
    // True when the target's command may go; otherwise a warning box says
    // why (none while not connected, where nothing can go anyway).
    bool ConfirmTarget(const PlayerTarget::Target& target);
    // The box for an outcome that is not Ok; true for Ok.
    static bool WarnTarget(PlayerTarget::Outcome outcome, const PlayerTarget::Target& target);

    // Announces the action unless the settings say not to, waits the kick
    // delay and sends the command, all to this window's server; with a
    // player, the command goes only if a fresh "status" still shows that
    // player (asked after the delay). True when the command went out.
    bool SendKick(const QString& command, const QString& actionText, const QString& reason,
                  const std::optional<PlayerTarget::Target>& player = std::nullopt);

    // A change of the server that the players hear of (a map, a gametype, a
    // setting): unless the settings say not to, "<functionText> by <admin>"
    // is said in-game, and the command follows 2 s later, as the console
    // sends it. done hears once how the command ended: the reply, the
    // silence, or why it never went out (a refusal of the Admin Control file
    // before the announcement too).
    void SendFunction(const QString& command, const QString& functionText,
                      std::function<void(const RconReply&)> done = {});

private:
    // The two questions of FreshLists, each in the moderation lane.
    std::optional<NameProof::Lists> freshStatus();
    std::optional<QList<PlayerList::PunkBusterPlayerRecord>> freshPunkBusterList();

    ServerConnection* connection_;
    const WindowContext* window_;
    std::function<QString()> delayText_;
};
