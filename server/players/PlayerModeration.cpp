/*
 * Warns about a player who cannot be acted on, and sends kicks as KickAction objects. The
 * preferences decide whether a kick is announced in the game, in which form and with what delay.
 */
#include "server/players/PlayerModeration.h"

#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/KickAction.h"
#include "server/players/modSendCommandKick.h"

#include <QPointer>

PlayerModeration::PlayerModeration(ServerConnection* connection, const WindowContext* window, QObject* parent)
    : QObject(parent), connection_(connection), window_(window) {}

// Returns true without a dialog for Ok; any other outcome shows its text and returns false, so a
// caller can stop there.
bool PlayerModeration::WarnTarget(PlayerTarget::Outcome outcome, const PlayerTarget::Target& target) {
    if (outcome == PlayerTarget::Outcome::Ok) return true;
    Prompt::MsgBox(PlayerTarget::Text(outcome, target), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                   QLatin1String(App::ProductName));
    return false;
}

void PlayerModeration::SendKick(const QString& command, const QString& actionText, const QString& reason,
                                const std::optional<PlayerTarget::Target>& player, KickDone done,
                                QObject* owner) {
    AnnouncedCommand::Setup setup{.command = command, .lane = RconLane::Moderation};
    if (!Preferences::IsOn(Preferences::IngameMessKick)) {
        // Filled in only while IngameMessKick is off; otherwise say and delay keep their defaults.
        setup.say = modSendCommandKick::Announcement(actionText, connection_->AdminName(), reason,
                                                     !Preferences::IsOn(Preferences::IngameMessOnKick));
        setup.delay = modSendCommandKick::DelaySeconds(delayText_ ? delayText_() : QString());
    }
    // The owner is also the context of the connection below: once it is destroyed, done is no
    // longer called.
    owner = owner ? owner : parent();
    auto* kick = new KickAction(*connection_, owner, std::move(setup), player);
    if (done) connect(kick, &RconAction::ended, owner, std::move(done));
    // Started after done is connected, so an end during Start() still reaches it.
    kick->Start();
}
