#include "punkbuster/PunkBusterDialogs.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "punkbuster/FtpFetch.h"
#include "server/connection/RconAction.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"
#include "server/players/PlayerName.h"
#include "server/players/PunkBusterCommands.h"
#include "server/players/PunkBusterRequest.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTime>
#include <QTimer>

#include <functional>

ListFetch::ListFetch(QTimer* timer, QProgressBar* bar, ServerWindow window)
    : timer_(timer), bar_(bar), window_(window) {}
ListFetch::~ListFetch() = default;
ListFetch::ListFetch(ListFetch&&) noexcept = default;
ListFetch& ListFetch::operator=(ListFetch&&) noexcept = default;

bool ListFetch::Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst) {
    ServerConnection* connection = window_.Connection();
    if (!connection) return false;
    // A question of an earlier start still waiting goes with its owner.
    asking_ = std::make_unique<QObject>();
    reply_.clear();
    echo_ = Rcon::CommandEcho(command, QTime::currentTime());
    const QPointer<QTimer> timer(timer_);
    if (emptyListFirst) emptyList();
    RconRequest r;
    r.command = command;
    r.query = true;
    r.owner = asking_.get();
    r.conversation = connection->Conversation();
    // The second before the read counts from when the command left: it may
    // wait for its turn in the server's queue.
    r.left = [timer] {
        if (timer) timer->start();
    };
    QPointer<QObject> asking(asking_.get());
    connection->Ask(r, [this, asking, timer](const RconReply& reply) {
        if (!asking) return;
        reply_ = reply.datagrams;
        // Nothing went out: the read comes a second from now.
        if (reply.sent != RconSent::Yes && timer) timer->start();
    });
    if (!emptyListFirst) emptyList();
    return true;
}

std::optional<QStringList> ListFetch::Tick() {
    bar_->setValue(bar_->value() + 1);
    if (bar_->value() != 1) return std::nullopt;
    QStringList pieces{echo_};
    if (window_) pieces += reply_;
    timer_->stop();
    bar_->setValue(0);
    return pieces;
}

void ListFetch::Stop() {
    asking_.reset();
    timer_->stop();
    bar_->setValue(0);
}

namespace PunkBusterDialogs {

void CloseAndEnd(QDialog* dialog, int result) {
    FtpFetch::CancelAllOf(dialog);
    dialog->QDialog::done(result);
    // After the close: an action that ends now does not close it again.
    RconAction::CancelAllOf(dialog);
}

QPushButton* Button(const char* name, const char* caption) {
    auto* button = modFormControls::Named(new QPushButton(QString::fromLatin1(caption)), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* Heading(const char* name, const char* caption) {
    QLabel* label = modFormControls::NamedLabel(name, caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

bool FitOrWarn(const QStringList& values) {
    if (PunkBusterCommands::AllFit(values)) return true;
    Prompt::MsgBox(PlayerName::NotSendableText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                   QLatin1String(App::ProductName));
    return false;
}

} // namespace PunkBusterDialogs
