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

std::optional<NameProof::Lists> PlayerModeration::freshStatus() {
    if (!connection_->Connected()) return std::nullopt;
    // In the moderation lane, before the notices and refreshes that wait.
    const QPointer<PlayerModeration> self(this);
    const QString gameCode = connection_->Tag;
    const auto reply = Questions::Whole(*connection_, Questions::Status(gameCode, RconLane::Moderation));
    if (!self || !reply) return std::nullopt;
    return PlayerTarget::ReadStatus(*reply, gameCode);
}

std::optional<QList<PlayerList::PunkBusterPlayerRecord>> PlayerModeration::freshPunkBusterList() {
    if (!connection_->Connected()) return std::nullopt;
    const QPointer<PlayerModeration> self(this);
    const auto reply = Questions::Whole(*connection_, Questions::PunkBusterList(RconLane::Moderation));
    if (!self || !reply) return std::nullopt;
    return PlayerTarget::ReadPunkBuster(*reply);
}

std::optional<NameProof::Lists>
PlayerModeration::FreshLists(const std::function<bool(const NameProof::Lists&)>& needsPunkBuster) {
    const QPointer<PlayerModeration> self(this);
    std::optional<NameProof::Lists> lists = freshStatus();
    if (!self || !lists) return std::nullopt;
    // A name cut short proves nothing alone: the PunkBuster list is asked
    // once, and only then.
    if (needsPunkBuster(*lists)) {
        lists->punkBuster = freshPunkBusterList();
        if (!self) return std::nullopt;
    }
    return lists;
}

std::optional<QList<PlayerTarget::Outcome>>
PlayerModeration::CheckTargets(const QList<PlayerTarget::Target>& targets) {
    if (!connection_->Connected()) return std::nullopt;
    const QPointer<PlayerModeration> self(this);
    const std::optional<NameProof::Lists> lists = FreshLists([&targets](const NameProof::Lists& status) {
        return std::any_of(targets.begin(), targets.end(), [&status](const PlayerTarget::Target& target) {
            return PlayerTarget::Check(target, status) == PlayerTarget::Outcome::Unconfirmed;
        });
    });
    if (!self) return std::nullopt;
    return PlayerTarget::CheckAll(targets, lists);
}

bool PlayerModeration::ConfirmTarget(const PlayerTarget::Target& target) {
    const QPointer<PlayerModeration> self(this);
    const auto outcomes = CheckTargets({target});
    if (!self || !outcomes) return false;
    return WarnTarget(outcomes->value(0, PlayerTarget::Outcome::NoStatus), target);
}

bool PlayerModeration::WarnTarget(PlayerTarget::Outcome outcome, const PlayerTarget::Target& target) {
    if (outcome == PlayerTarget::Outcome::Ok) return true;
    Prompt::MsgBox(PlayerTarget::Text(outcome, target), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                   QLatin1String(App::ProductName));
    return false;
}

bool PlayerModeration::SendKick(const QString& command, const QString& actionText, const QString& reason,
                                const std::optional<PlayerTarget::Target>& player) {
    const QPointer<PlayerModeration> self(this);
    if (!Preferences::IsOn(Preferences::IngameMessKick)) {
        connection_->SendCommand(
            modSendCommandKick::Announcement(actionText, window_->AdminName(), reason,
                                             !Preferences::IsOn(Preferences::IngameMessOnKick)),
            RconLane::Moderation);
        const double delay = modSendCommandKick::DelaySeconds(delayText_ ? delayText_() : QString());
        if (delay > 0) modDoEvent::WaitSeconds(delay);
        if (!self) return false;
    }
    // The player is looked for on the server now, just before the command.
    if (player && !ConfirmTarget(*player)) return false;
    if (!self) return false;
    const RconConversation conversation = connection_->Conversation();
    connection_->SendCommand(command, RconLane::Moderation, {}, conversation);
    return connection_->Current(conversation);
}

void PlayerModeration::SendFunction(const QString& command, const QString& functionText,
                                    std::function<void(const RconReply&)> done) {
    if (!connection_->Admits(command, AdminControl::Sender::FunctionPreCheck)) {
        if (done) {
            RconReply refused;
            refused.sent = RconSent::Refused;
            done(refused);
        }
        return;
    }
    if (!Preferences::IsOn(Preferences::IngameMess)) {
        const QString said = Announcement::Text(
            Preferences::IsOn(Preferences::IngameMessOnChange) ? Announcement::Form::UntaggedLead
                                                               : Announcement::Form::Lead,
            functionText + QStringLiteral(" by ^4") + window_->AdminName());
        connection_->SendCommand(QStringLiteral("Say \"") + CommandValue::InQuotes(said) + QLatin1Char('"'));
        const QPointer<PlayerModeration> self(this);
        modDoEvent::WaitSeconds(2);
        if (!self) return;
    }
    connection_->SendCommand(command, RconLane::Admin, std::move(done));
}
