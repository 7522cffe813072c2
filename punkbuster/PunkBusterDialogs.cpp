#include "punkbuster/PunkBusterDialogs.h"

#include "core/DialogRegistry.h"
#include "core/modFormControls.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "punkbuster/FtpFetch.h"
#include "punkbuster/PunkBusterListRead.h"
#include "punkbuster/frmDialogPlayerlistUnban.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "punkbuster/frmPunkbusterBanMultiple.h"
#include "punkbuster/frmPunkbusterDownloading.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "punkbuster/frmPunkbusterPWP.h"
#include "punkbuster/frmPunkbusterSS.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/connection/jobs/RconAction.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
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

ListFetch::ListFetch(QObject* owner, QTimer* timer, QProgressBar* bar, ServerWindow window)
    : owner_(owner), timer_(timer), bar_(bar), window_(window) {}

bool ListFetch::Start(const QString& command, const std::function<void()>& emptyList, bool emptyListFirst) {
    ServerConnection* connection = window_.Connection();
    if (!connection) return false;
    Stop();
    read_ = new PunkBusterListRead(*connection, owner_, command, *timer_, emptyList, emptyListFirst);
    read_->Start();
    return true;
}

std::optional<QStringList> ListFetch::Tick() {
    bar_->setValue(bar_->value() + 1);
    if (bar_->value() != 1) return std::nullopt;
    timer_->stop();
    bar_->setValue(0);
    if (!read_) return std::nullopt;
    return read_->Tick();
}

void ListFetch::Stop() {
    if (read_) read_->Cancel();
    timer_->stop();
    bar_->setValue(0);
}

namespace PunkBusterDialogs {

namespace {

// A new dialog, made ready and shown modal; gone when it closes. Nothing
// waits for it: what it does, it does from its buttons.
void showModal(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

void Open(const PunkBusterDialogRequest& r, const ServerWindow& window, QWidget* parent) {
    using Dialog = PunkBusterDialogRequest::Dialog;
    switch (r.dialog) {
    case Dialog::KickBan: {
        auto* d = new frmPunkbusterKickBan(window, r, parent);
        d->SetMode(r.mode);
        showModal(d);
        return;
    }
    case Dialog::BanMultiple:
        showModal(new frmPunkbusterBanMultiple({.clientnumber = r.clientnumber,
                                                .guid = r.guid,
                                                .name = r.name,
                                                .address = r.address,
                                                .reason = r.reason.value_or(QString())},
                                               parent));
        return;
    case Dialog::Powerpoints: {
        auto* d = new frmPunkbusterPWP(window, r, parent);
        d->sldGive->setValue(r.power);
        showModal(d);
        return;
    }
    case Dialog::Unban:
        // The ban list is also opened by name (ribbon, tray): one at a time.
        DialogRegistry::OpenModal(QStringLiteral("frmPunkbusterUnban"), parent);
        return;
    case Dialog::PlayerlistUnban:
        showModal(new frmDialogPlayerlistUnban(window, parent));
        return;
    case Dialog::Screenshot:
        // Modeless: a download may take minutes. The dialog sends the
        // request to the window's server and reads its answer.
        frmPunkbusterDownloading::Request(window, r.clientnumber, parent);
        return;
    }
}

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

void Register() {
    DialogRegistry::RegisterFactory(QStringLiteral("frmDialogPunkbuster"), [](QWidget* parent) -> QDialog* {
        return new frmDialogPunkbuster(parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmPunkbusterUnban"), [](QWidget* parent) -> QDialog* {
        return new frmPunkbusterUnban(parent);
    });
    DialogRegistry::RegisterFactory(QStringLiteral("frmPunkbusterSS"),
                                    [](QWidget* parent) -> QDialog* { return new frmPunkbusterSS(parent); });
}

} // namespace PunkBusterDialogs
