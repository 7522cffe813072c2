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

void PlayerModeration::announce(const QString& command, RconLane lane, const RconConversation& conversation,
                                std::function<void()> left) {
    RconRequest say;
    say.command = command;
    say.lane = lane;
    say.console = true;
    say.conversation = conversation;
    say.left = std::move(left);
    connection_->Ask(say);
}

void PlayerModeration::sendAnnounced(const QString& command, RconLane lane,
                                     const RconConversation& conversation, bool announced,
                                     std::function<void(const RconReply&)> done) {
    RconRequest r;
    r.command = command;
    r.lane = lane;
    r.console = true;
    r.conversation = conversation;
    r.announced = announced;
    connection_->Ask(r, std::move(done));
}

void PlayerModeration::SendKick(const QString& command, const QString& actionText, const QString& reason,
                                const std::optional<PlayerTarget::Target>& player, KickDone done) {
    if (!done) done = [](bool) {};
    // Judged before anything is said: the players never hear of a command
    // this window may not send.
    if (!connection_->Admits(command, AdminControl::Sender::Command)) {
        done(false);
        return;
    }
    const RconConversation conversation = connection_->Conversation();
    if (conversation.serial == 0 || !connection_->Connected()) {
        // Not connected: the command's own attempt says so, nothing is said.
        connection_->SendCommand(command, RconLane::Moderation,
                                 [done](const RconReply& reply) { done(reply.sent == RconSent::Yes); });
        return;
    }
    const QPointer<PlayerModeration> self(this);
    // The chain's end is heard from the event loop, not inside the queue's
    // own ending of a question: what the asker does next (a list read
    // again) starts afresh.
    done = [self, done](bool sent) {
        if (self) modDoEvent::After(0, self, [done, sent] { done(sent); });
    };
    // Whether the players were told: the announcement went out.
    auto told = std::make_shared<bool>(false);
    // The player is looked for on the server after the delay, just before
    // the command, in the conversation the admin asked in; a conversation
    // that ended meanwhile gets the command only to name it as not sent.
    auto send = [self, command, player, conversation, told, done] {
        if (!self) return;
        auto go = [self, command, conversation, told, done](bool ok) {
            if (!self) return;
            if (!ok) {
                done(false);
                return;
            }
            self->sendAnnounced(command, RconLane::Moderation, conversation, *told,
                                [done](const RconReply& reply) { done(reply.sent == RconSent::Yes); });
        };
        if (!player || !self->connection_->Current(conversation)) {
            go(true);
            return;
        }
        self->ConfirmTarget(
            *player,
            [self, conversation, go](bool ok) {
                if (self && !self->connection_->Current(conversation)) ok = true; // named as not sent
                go(ok);
            },
            conversation);
    };
    if (Preferences::IsOn(Preferences::IngameMessKick)) {
        send();
        return;
    }
    announce(modSendCommandKick::Announcement(actionText, window_->AdminName(), reason,
                                              !Preferences::IsOn(Preferences::IngameMessOnKick)),
             RconLane::Moderation, conversation, [told] { *told = true; });
    const double delay = modSendCommandKick::DelaySeconds(delayText_ ? delayText_() : QString());
    if (delay > 0)
        modDoEvent::After(delay, this, send);
    else
        send();
}

void PlayerModeration::SendFunction(const QString& command, const QString& functionText,
                                    std::function<void(const RconReply&)> done) {
    if (!done) done = [](const RconReply&) {};
    if (!connection_->Admits(command, AdminControl::Sender::FunctionPreCheck)) {
        RconReply refused;
        refused.sent = RconSent::Refused;
        done(refused);
        return;
    }
    const RconConversation conversation = connection_->Conversation();
    if (Preferences::IsOn(Preferences::IngameMess) || conversation.serial == 0 || !connection_->Connected()) {
        connection_->SendCommand(command, RconLane::Admin, std::move(done), conversation);
        return;
    }
    const QString said = Announcement::Text(Preferences::IsOn(Preferences::IngameMessOnChange)
                                                ? Announcement::Form::UntaggedLead
                                                : Announcement::Form::Lead,
                                            functionText + QStringLiteral(" by ^4") + window_->AdminName());
    auto told = std::make_shared<bool>(false);
    announce(QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"'), RconLane::Admin,
             conversation, [told] { *told = true; });
    modDoEvent::After(2, this, [this, command, conversation, told, done = std::move(done)] {
        sendAnnounced(command, RconLane::Admin, conversation, *told, done);
    });
}
