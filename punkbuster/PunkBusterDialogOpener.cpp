#include "punkbuster/PunkBusterDialogOpener.h"

#include "core/DialogRegistry.h"
#include "punkbuster/frmDialogPlayerlistUnban.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "punkbuster/frmPunkbusterBanMultiple.h"
#include "punkbuster/frmPunkbusterDownloading.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "punkbuster/frmPunkbusterPWP.h"
#include "punkbuster/frmPunkbusterSS.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/ServerWindows.h"
#include "server/players/PunkBusterRequest.h"

#include <QSlider>

namespace PunkBusterDialogOpener {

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

} // namespace PunkBusterDialogOpener
