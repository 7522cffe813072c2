/*
 * Builds the tab with the two player lists and the manual page, and runs their queries and
 * auto-refresh switches. Both queries use the window's Playerlist channel, wait in Collect for the
 * answer and then call ParsePlayerListReply. Both switches go through switchRefresh, which turns
 * the other list's switch off by calling that list's own click handler. The constructor must run
 * before Wire, which connects a button made there.
 */
#include "server/PlayerlistPage.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "platform/UdpSocket.h"
#include "server/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const char* caption) {
    return modFormControls::Named(new QPushButton(QString::fromLatin1(caption)), name);
}

} // namespace

PlayerlistPage::PlayerlistPage(frmMainSub* window) : window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpPlayerlist"));
    auto* v = new QVBoxLayout(this);
    tsPlayerlist = Named(new QTabWidget, "tsPlayerlist");
    v->addWidget(tsPlayerlist);

    // Each list: the list, then Refresh, the auto-refresh switch, its
    // seconds and the countdown that takes their place while it runs.
    struct ListControls {
        // These are references to the page's own pointers, so the loop below fills the members
        // themselves. Plain pointers would leave the members null.
        QTreeWidget*& list;
        QPushButton*& refresh;
        QCheckBox*& autoRefresh;
        QLineEdit*& seconds;
        QProgressBar*& countdown;
        const char* name; // "P" or "PB"
        const char* caption;
    };
    const ListControls lists[] = {{lvPlayerlistP, cmdPlayerlistPGetInfo, ckPlayerlistPRefresh,
                                   txtPlayerlistPRefresh, pbPlayerlistPRefresh, "P", "Status"},
                                  {lvPlayerlistPB, cmdPlayerlistPBGetInfo, ckPlayerlistPBRefresh,
                                   txtPlayerlistPBRefresh, pbPlayerlistPBRefresh, "PB", "Punkbuster"}};
    QHBoxLayout* statusRow = nullptr;
    for (const ListControls& l : lists) {
        // The short name completes each object name: "PB" gives "lvPlayerlistPB" and
        // "cmdPlayerlistPBGetInfo".
        const QByteArray n(l.name);
        auto* tab = new QWidget;
        auto* tv = new QVBoxLayout(tab);
        l.list = frmMainSub::NewListView(("lvPlayerlist" + n).constData());
        tv->addWidget(l.list, 1);
        auto* row = new QHBoxLayout;
        l.refresh = button(("cmdPlayerlist" + n + "GetInfo").constData(), "Refresh");
        l.autoRefresh = Named(new QCheckBox(QStringLiteral("Auto refresh")),
                              ("ckPlayerlist" + n + "Refresh").constData());
        l.seconds = Named(new QLineEdit(QStringLiteral("30")), ("txtPlayerlist" + n + "Refresh").constData());
        l.countdown = Named(new QProgressBar, ("pbPlayerlist" + n + "Refresh").constData());
        // The bar shares the row with the seconds field and stays hidden until switchRefresh swaps
        // the two.
        l.countdown->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{l.refresh, l.autoRefresh, l.seconds, l.countdown})
            row->addWidget(w);
        tv->addLayout(row);
        tsPlayerlist->addTab(tab, QString::fromLatin1(l.caption));
        // Only the first pass sets this, so it is the row of the "P" list; reordering the array
        // would move the delay field to another tab.
        if (!statusRow) statusRow = row;
    }
    // The status list's kick delay stands beside its countdown.
    txtPlayerlistPDelay = Named(new QLineEdit(QStringLiteral("3")), "txtPlayerlistPDelay");
    statusRow->addWidget(txtPlayerlistPDelay);

    ucManualClientManagement1 = Named(new QWidget, "ucManualClientManagement1");
    tsPlayerlist->addTab(ucManualClientManagement1, QStringLiteral("Manual"));

    // Only the intervals are set here. The two refresh timers are started by switchRefresh, once
    // their list is switched on.
    tmrPlayerlistPRefresh.setInterval(1000);
    tmrPlayerlistPBRefresh.setInterval(1000);
    tmrKickBanFail.setInterval(500);
}

void PlayerlistPage::Wire() {
    connect(cmdPlayerlistPBGetInfo, &QPushButton::clicked, this,
            &PlayerlistPage::cmdPlayerlistPBGetInfo_Click);
}

// Only the status list and its button are enabled again; the PunkBuster controls and the timers
// are left as they are.
void PlayerlistPage::UDPPlayerlist_Error() {
    lvPlayerlistP->setEnabled(true);
    cmdPlayerlistPGetInfo->setEnabled(true);
}

void PlayerlistPage::cmdPlayerlistPBGetInfo_Click() {
    GetPlayerListPB();
}

// Returns the raw answer, or an empty string when there was none or the page was destroyed during
// the wait. The click handler ignores the result.
QString PlayerlistPage::GetPlayerListPB() {
    // The PunkBuster list is read after a fixed second.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The page can be deleted while Collect waits. The guarded pointer then turns null, and no
    // member may be touched after that.
    QPointer<PlayerlistPage> self(this);
    const auto reply = window_->connection->Collect(ServerConnection::Channel::Playerlist,
                                                    QStringLiteral("pb_sv_plist"), 1000);
    // The override cursor belongs to the whole application, so it is restored before the check
    // that may return early.
    QGuiApplication::restoreOverrideCursor();
    if (!self) return {};
    ParsePlayerListReply();
    return reply.value_or(QString());
}

void PlayerlistPage::ParsePlayerListReply() {}

void PlayerlistPage::GetPlayerlistForCommunication() {}

void PlayerlistPage::WritePlayerlistKickHistory(const QString&, const QString&, const QString&,
                                                const QString&, const QString&, const QString&,
                                                const QString&, const QString&) {}

namespace {
// One auto-refresh switch: stores it, keeps only one list refreshing, and
// shows the countdown bar in place of the interval while it runs.
void switchRefresh(frmMainSub* window, PlayerlistPage* w, QCheckBox* box, QCheckBox* other,
                   void (PlayerlistPage::*otherClick)(), const Preferences::Key& key, QProgressBar* bar,
                   QLineEdit* seconds, QTimer* timer, void (PlayerlistPage::*refresh)()) {
    // The setting is stored first, so it is kept even when the socket's state prevents the refresh
    // from starting.
    Preferences::Write(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                       window->ProfileFolder());
    if (box->isChecked() && other->isChecked()) {
        // Signals are blocked so that unchecking the box does not run its handler as well as the
        // direct call below. That call finds its own box unchecked, so it stores "0", stops its
        // timer and hides its bar, and does not call back here.
        const QSignalBlocker quiet(other);
        other->setChecked(false);
        (w->*otherClick)();
    }
    if (window->UDPPlayerlist->State() != 0 && box->isChecked()) {
        bool ok = false;
        int max = seconds->text().toInt(&ok);
        // Text that is no number, zero and negative values all fall back to 30, so the bar always
        // has a range above zero.
        if (!ok || max <= 0) max = 30;
        bar->setRange(0, max);
        bar->show();
        seconds->hide();
        (w->*refresh)();
        // The first query runs at once and the timer starts after it, so the countdown does not
        // run during that wait.
        timer->start();
    } else {
        // Reached when the box is off, and also when it is on but the socket's state is 0.
        bar->hide();
        bar->setValue(0);
        timer->stop();
        // With state 0 the seconds field is left as it was, so it stays hidden if a countdown had
        // replaced it.
        if (window->UDPPlayerlist->State() != 0) seconds->show();
    }
}
} // namespace

void PlayerlistPage::ckPlayerlistPRefresh_Click() {
    switchRefresh(window_, this, ckPlayerlistPRefresh, ckPlayerlistPBRefresh,
                  &PlayerlistPage::ckPlayerlistPBRefresh_Click, Preferences::PRefreshEnabled,
                  pbPlayerlistPRefresh, txtPlayerlistPRefresh, &tmrPlayerlistPRefresh,
                  &PlayerlistPage::GetPlayerListStatus);
}

void PlayerlistPage::ckPlayerlistPBRefresh_Click() {
    switchRefresh(window_, this, ckPlayerlistPBRefresh, ckPlayerlistPRefresh,
                  &PlayerlistPage::ckPlayerlistPRefresh_Click, Preferences::PBRefreshEnabled,
                  pbPlayerlistPBRefresh, txtPlayerlistPBRefresh, &tmrPlayerlistPBRefresh,
                  &PlayerlistPage::cmdPlayerlistPBGetInfo_Click);
}

void PlayerlistPage::GetPlayerListStatus() {
    // The status list is complete with its empty closing line, or after the
    // game's wait.
    const Games::Game& game = Games::ByCode(window_->Tag);
    // As in GetPlayerListPB, the page may be gone when Collect returns, so the parse step runs
    // only if it still exists.
    QPointer<PlayerlistPage> self(this);
    window_->connection->Collect(ServerConnection::Channel::Playerlist, QStringLiteral("status"),
                                 game.statusListWaitMs, [&game](const QString& buffer) {
                                     // For a game without statusListPolls this test is never true,
                                     // so the answer cannot end the wait early. Otherwise a buffer
                                     // ending in two line breaks counts as complete.
                                     return game.statusListPolls &&
                                            buffer.endsWith(QLatin1String("\r\n\r\n"));
                                 });
    if (self) ParsePlayerListReply();
}
