#include "punkbuster/PunkBusterDialogs.h"

#include "punkbuster/frmDialogPlayerlistUnban.h"
#include "punkbuster/frmPunkbusterBanMultiple.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "punkbuster/frmPunkbusterPWP.h"
#include "punkbuster/frmPunkbusterUnban.h"

#include <QPointer>
#include <QSlider>

#include <functional>

namespace PunkBusterDialogs {

namespace {

// A new dialog, made ready and shown modally; gone when it closes.
template <typename Dialog> void showModal(QWidget* parent, const std::function<void(Dialog*)>& prepare = {}) {
    const QPointer<Dialog> dialog = new Dialog(parent);
    if (prepare) prepare(dialog);
    dialog->exec();
    delete dialog.data();
}

} // namespace

void Open(const PunkBusterDialogRequest& r, QWidget* parent) {
    using Dialog = PunkBusterDialogRequest::Dialog;
    switch (r.dialog) {
    case Dialog::KickBan:
        frmPunkbusterKickBan::sClientnumber = r.clientnumber;
        frmPunkbusterKickBan::sGUID = r.guid;
        frmPunkbusterKickBan::sName = r.name;
        frmPunkbusterKickBan::sAddress = r.address;
        showModal<frmPunkbusterKickBan>(parent, [&](frmPunkbusterKickBan* d) { d->SetMode(r.mode); });
        return;
    case Dialog::BanMultiple:
        frmPunkbusterBanMultiple::sClientnumber = r.clientnumber;
        frmPunkbusterBanMultiple::sGUID = r.guid;
        frmPunkbusterBanMultiple::sPlayerName = r.name;
        frmPunkbusterBanMultiple::sIP = r.address;
        if (r.reason) frmPunkbusterBanMultiple::sReason = *r.reason;
        showModal<frmPunkbusterBanMultiple>(parent);
        return;
    case Dialog::Powerpoints:
        frmPunkbusterPWP::sName = r.name;
        frmPunkbusterPWP::sGUID = r.guid;
        showModal<frmPunkbusterPWP>(parent, [&](frmPunkbusterPWP* d) { d->sldGive->setValue(r.power); });
        return;
    case Dialog::Unban:
        showModal<frmPunkbusterUnban>(parent);
        return;
    case Dialog::PlayerlistUnban:
        showModal<frmDialogPlayerlistUnban>(parent);
        return;
    }
}

} // namespace PunkBusterDialogs
