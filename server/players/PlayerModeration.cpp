#include "server/players/PlayerModeration.h"

#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/Questions.h"
#include "server/connection/ServerConnection.h"
#include "server/players/modSendCommandKick.h"

#include <QPointer>

PlayerModeration::PlayerModeration(ServerConnection* connection, const WindowContext* window, QObject* parent)
    : QObject(parent), connection_(connection), window_(window) {}

std::optional<NameProof::Lists> PlayerModeration::FreshStatus() {
    if (!connection_->Connected()) return std::nullopt;
    // In the moderation lane, before the notices and refreshes that wait.
    const QPointer<PlayerModeration> self(this);
    const QString gameCode = connection_->Tag;
    const auto reply = Questions::Whole(*connection_, Questions::Status(gameCode, RconLane::Moderation));
    if (!self || !reply) return std::nullopt;
    return PlayerTarget::ReadStatus(*reply, gameCode);
}

std::optional<QList<PlayerList::PunkBusterPlayerRecord>> PlayerModeration::FreshPunkBusterList() {
    if (!connection_->Connected()) return std::nullopt;
    const QPointer<PlayerModeration> self(this);
    const auto reply = Questions::Whole(*connection_, Questions::PunkBusterList(RconLane::Moderation));
    if (!self || !reply) return std::nullopt;
    return PlayerTarget::ReadPunkBuster(*reply);
}

std::optional<QList<PlayerTarget::Outcome>>
PlayerModeration::CheckTargets(const QList<PlayerTarget::Target>& targets) {
    if (!connection_->Connected()) return std::nullopt;
    const QPointer<PlayerModeration> self(this);
    std::optional<NameProof::Lists> lists = FreshStatus();
    if (!self) return std::nullopt;
    QList<PlayerTarget::Outcome> outcomes = PlayerTarget::CheckAll(targets, lists);
    // A name cut short proves nothing alone: the PunkBuster list is asked
    // once, and only then.
    if (lists && outcomes.contains(PlayerTarget::Outcome::Unconfirmed)) {
        lists->punkBuster = FreshPunkBusterList();
        if (!self) return std::nullopt;
        outcomes = PlayerTarget::CheckAll(targets, lists);
    }
    return outcomes;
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
    return self && connection_->SendCommand(command, RconLane::Moderation) == RconSent::Yes;
}
