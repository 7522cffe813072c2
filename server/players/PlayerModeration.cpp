#include "server/players/PlayerModeration.h"

#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/Announcement.h"
#include "server/connection/CommandValue.h"
#include "server/connection/Questions.h"
#include "server/connection/ServerConnection.h"
#include "server/players/KickAction.h"
#include "server/players/modSendCommandKick.h"

#include <QPointer>

#include <algorithm>

PlayerModeration::PlayerModeration(ServerConnection* connection, const WindowContext* window, QObject* parent)
    : QObject(parent), connection_(connection), window_(window) {}

RconConversation PlayerModeration::conversationOr(const RconConversation& given) const {
    return given.serial != 0 ? given : connection_->Conversation();
}

void PlayerModeration::FreshLists(std::function<bool(const NameProof::Lists&)> needsPunkBuster,
                                  ListsDone done, RconConversation conversation) {
    conversation = conversationOr(conversation);
    if (!connection_->Connected() || !connection_->Current(conversation)) {
        done(std::nullopt);
        return;
    }
    // In the moderation lane, before the notices and refreshes that wait.
    const QPointer<PlayerModeration> self(this);
    const QString gameCode = connection_->Tag;
    RconRequest status = Questions::Status(gameCode, RconLane::Moderation);
    status.conversation = conversation;
    Questions::AskWhole(*connection_, status,
                        [self, gameCode, conversation, needsPunkBuster = std::move(needsPunkBuster),
                         done = std::move(done)](const std::optional<QString>& reply) {
                            if (!self) return;
                            std::optional<NameProof::Lists> read =
                                reply ? PlayerTarget::ReadStatus(*reply, gameCode) : std::nullopt;
                            if (!read) {
                                done(std::nullopt);
                                return;
                            }
                            NameProof::Lists lists = std::move(*read);
                            // A name cut short proves nothing alone: the PunkBuster list is
                            // asked once, and only then.
                            if (!needsPunkBuster(lists)) {
                                done(std::move(lists));
                                return;
                            }
                            RconRequest punkBuster = Questions::PunkBusterList(RconLane::Moderation);
                            punkBuster.conversation = conversation;
                            Questions::AskWhole(
                                *self->connection_, punkBuster,
                                [self, lists, done](const std::optional<QString>& pbReply) mutable {
                                    if (!self) return;
                                    if (pbReply) lists.punkBuster = PlayerTarget::ReadPunkBuster(*pbReply);
                                    done(std::move(lists));
                                });
                        });
}

void PlayerModeration::CheckTargets(const QList<PlayerTarget::Target>& targets, OutcomesDone done,
                                    RconConversation conversation) {
    conversation = conversationOr(conversation);
    if (!connection_->Connected() || !connection_->Current(conversation)) {
        done(std::nullopt);
        return;
    }
    FreshLists(
        [targets](const NameProof::Lists& status) {
            return std::any_of(targets.begin(), targets.end(), [&status](const PlayerTarget::Target& target) {
                return PlayerTarget::Check(target, status) == PlayerTarget::Outcome::Unconfirmed;
            });
        },
        [targets, done = std::move(done)](std::optional<NameProof::Lists> lists) {
            done(PlayerTarget::CheckAll(targets, lists));
        },
        conversation);
}

void PlayerModeration::ConfirmTarget(const PlayerTarget::Target& target, std::function<void(bool ok)> done,
                                     RconConversation conversation) {
    conversation = conversationOr(conversation);
    const QPointer<PlayerModeration> self(this);
    CheckTargets(
        {target},
        [self, target, conversation,
         done = std::move(done)](std::optional<QList<PlayerTarget::Outcome>> outcomes) {
            // A conversation that ended during the look shows nothing: the
            // command's own note says it was not sent.
            if (!self || !outcomes || !self->connection_->Current(conversation)) {
                if (self) done(false);
                return;
            }
            done(WarnTarget(outcomes->value(0, PlayerTarget::Outcome::NoStatus), target));
        },
        conversation);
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
        setup.say = modSendCommandKick::Announcement(actionText, window_->AdminName(), reason,
                                                     !Preferences::IsOn(Preferences::IngameMessOnKick));
        setup.delay = modSendCommandKick::DelaySeconds(delayText_ ? delayText_() : QString());
    }
    owner = owner ? owner : parent();
    auto* kick = new KickAction(*connection_, owner, std::move(setup), player);
    if (done) {
        // Heard from the event loop: what the asker does next (a list read
        // again) starts afresh, outside the queue's ending of a question.
        connect(kick, &RconAction::ended, owner,
                [owner, done = std::move(done)](const RconAction::Result& r) {
                    modDoEvent::After(0, owner, [done, r] { done(r); });
                });
    }
    kick->Start();
}

void PlayerModeration::SendFunction(const QString& command, const QString& functionText,
                                    std::function<void(const RconReply&)> done, QObject* owner) {
    AnnouncedCommand::Setup setup{.command = command, .judgedAs = AdminControl::Sender::FunctionPreCheck};
    if (!Preferences::IsOn(Preferences::IngameMess)) {
        const QString said = Announcement::Text(
            Preferences::IsOn(Preferences::IngameMessOnChange) ? Announcement::Form::UntaggedLead
                                                               : Announcement::Form::Lead,
            functionText + QStringLiteral(" by ^4") + window_->AdminName());
        setup.say = QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"');
        setup.delay = 2;
    }
    auto* change = new AnnouncedCommand(*connection_, owner ? owner : parent(), std::move(setup));
    if (done) {
        connect(change, &RconAction::ended, this, [done = std::move(done)](const RconAction::Result& result) {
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
