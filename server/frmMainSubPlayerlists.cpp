// Player lists of the server window: the PunkBuster list query.
#include "server/frmMainSub.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "platform/UdpSocket.h"

#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>

// Asks the server for its player list, on request or by auto-refresh, with either pb_sv_plist or
// status. Both queries empty the shared sPlayerlistBuffer, send their command, wait for the reply
// to gather there and then call ParsePlayerListReply. The window may be gone after a wait, so both
// test a QPointer before they touch it again. The two refresh boxes share switchRefresh, which
// unticks one when the other is ticked.
void frmMainSub::cmdPlayerlistPBGetInfo_Click() {
    GetPlayerListPB();
}

QString frmMainSub::GetPlayerListPB() {
    sPlayerlistBuffer.clear();
    SendForPlayerlist(QStringLiteral("pb_sv_plist"));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QPointer<frmMainSub> self(this);
    modDoEvent::WaitSeconds(1);
    // The override cursor belongs to the application, not to this window, so it is restored before
    // the early return.
    QGuiApplication::restoreOverrideCursor();
    if (!self) return {};
    const QString reply = sPlayerlistBuffer;
    ParsePlayerListReply();
    return reply;
}

void frmMainSub::ParsePlayerListReply() {}

void frmMainSub::GetPlayerlistForCommunication() {}

void frmMainSub::WritePlayerlistKickHistory(const QString&, const QString&, const QString&, const QString&,
                                            const QString&, const QString&, const QString&, const QString&) {}

namespace {
// One auto-refresh switch: stores it, keeps only one list refreshing, and
// shows the countdown bar in place of the interval while it runs.
void switchRefresh(frmMainSub* w, QCheckBox* box, QCheckBox* other, void (frmMainSub::*otherClick)(),
                   const Preferences::Key& key, QProgressBar* bar, QLineEdit* seconds, QTimer* timer,
                   void (frmMainSub::*refresh)()) {
    Preferences::Write(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), w->ProfileFolder());
    if (box->isChecked() && other->isChecked()) {
        // With signals blocked, the other box's handler runs just once, by the direct call below.
        // It finds its own box unticked, so it stores "0", stops its timer and does not call back
        // here.
        const QSignalBlocker quiet(other);
        other->setChecked(false);
        (w->*otherClick)();
    }
    // State 0 is a closed socket: the choice is still stored above, but no refresh starts.
    if (w->UDPPlayerlist->State() != 0 && box->isChecked()) {
        bool ok = false;
        int max = seconds->text().toInt(&ok);
        // Anything but a positive whole number counts as 30: "abc" and "0" give a bar from 0 to
        // 30, "45" one from 0 to 45.
        if (!ok || max <= 0) max = 30;
        bar->setRange(0, max);
        bar->show();
        seconds->hide();
        (w->*refresh)();
        timer->start();
    } else {
        bar->hide();
        bar->setValue(0);
        timer->stop();
        if (w->UDPPlayerlist->State() != 0) seconds->show();
    }
}
} // namespace

void frmMainSub::ckPlayerlistPRefresh_Click() {
    switchRefresh(this, ckPlayerlistPRefresh, ckPlayerlistPBRefresh, &frmMainSub::ckPlayerlistPBRefresh_Click,
                  Preferences::PRefreshEnabled, pbPlayerlistPRefresh, txtPlayerlistPRefresh,
                  &tmrPlayerlistPRefresh, &frmMainSub::GetPlayerListStatus);
}

void frmMainSub::ckPlayerlistPBRefresh_Click() {
    switchRefresh(this, ckPlayerlistPBRefresh, ckPlayerlistPRefresh, &frmMainSub::ckPlayerlistPRefresh_Click,
                  Preferences::PBRefreshEnabled, pbPlayerlistPBRefresh, txtPlayerlistPBRefresh,
                  &tmrPlayerlistPBRefresh, &frmMainSub::cmdPlayerlistPBGetInfo_Click);
}

void frmMainSub::GetPlayerListStatus() {
    sPlayerlistBuffer.clear();
    SendForPlayerlist(QStringLiteral("status"));
    QPointer<frmMainSub> self(this);
    const Games::Game& game = Games::ByCode(Tag);
    const int limit = game.statusListWaitMs;
    QElapsedTimer clock;
    clock.start();
    while (self && clock.elapsed() < limit) {
        // Games that poll stop at the blank line ending the reply; the others wait out the full
        // limit.
        if (game.statusListPolls && self->sPlayerlistBuffer.endsWith(QLatin1String("\r\n\r\n"))) break;
        modDoEvent::WaitSeconds(0.05);
    }
    if (self) ParsePlayerListReply();
}
