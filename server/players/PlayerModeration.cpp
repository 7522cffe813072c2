#include "server/players/PlayerModeration.h"

#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/ServerConnection.h"
#include "server/players/KickAction.h"
#include "server/players/PlayerLook.h"
#include "server/players/modSendCommandKick.h"

#include <QPointer>

PlayerModeration::PlayerModeration(ServerConnection* connection, const WindowContext* window, QObject* parent)
    : QObject(parent), connection_(connection), window_(window) {}

void PlayerModeration::FreshLists(std::function<bool(const NameProof::Lists&)> needsPunkBuster,
                                  ListsDone done, const RconConversation& conversation) {
    if (!connection_->Connected() || !connection_->Current(conversation)) {
        done(std::nullopt);
        return;
    }
    // A window being taken down (it ends its actions as it goes) hears nothing.
    const QPointer<QObject> window(parent());
    auto* look = new PlayerLook(*connection_, window, std::move(needsPunkBuster));
    connect(look, &RconAction::ended, this,
            [look, window, done = std::move(done)](const RconAction::Result&) {
                if (window) done(look->Found());
            });
    look->Start();
}

void PlayerModeration::FreshLists(std::function<bool(const NameProof::Lists&)> needsPunkBuster,
                                  ListsDone done) {
    FreshLists(std::move(needsPunkBuster), std::move(done), connection_->Conversation());
}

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
        setup.say = modSendCommandKick::Announcement(actionText, connection_->AdminName(), reason,
                                                     !Preferences::IsOn(Preferences::IngameMessOnKick));
        setup.delay = modSendCommandKick::DelaySeconds(delayText_ ? delayText_() : QString());
    }
    owner = owner ? owner : parent();
    auto* kick = new KickAction(*connection_, owner, std::move(setup), player);
    if (done) connect(kick, &RconAction::ended, owner, std::move(done));
    kick->Start();
}

void PlayerModeration::SendFunction(const QString& command, const QString& functionText,
                                    std::function<void(const RconReply&)> done, QObject* owner) {
    AnnouncedCommand::Setup setup = AnnouncedCommand::Change(command, functionText, connection_->AdminName());
    auto* change = new AnnouncedCommand(*connection_, owner ? owner : parent(), std::move(setup));
    if (done) {
        // A window being taken down (it ends its actions as it goes) hears nothing.
        const QPointer<QObject> window(parent());
        connect(change, &RconAction::ended, this,
                [window, done = std::move(done)](const RconAction::Result& result) {
                    if (!window) return;
                    RconReply reply = result.reply;
                    if (result.ending == RconAction::Ending::Refused) reply.sent = RconSent::Refused;
                    if (result.ending == RconAction::Ending::NotSent ||
                        result.ending == RconAction::Ending::NotConnected)
                        reply.sent = RconSent::NotConnected;
                    done(reply);
                });
    }
    change->Start();
}
