#include "server/players/PlayerlistPage.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modSorting.h"
#include "platform/UdpSocket.h"
#include "platform/UpDown.h"
#include "server/WindowContext.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/logger/PlayerLoggerRows.h"
#include "server/players/ucManualClientManagement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <span>

namespace {

using modFormControls::Named;

// How a click on a column header sorts each list.
constexpr const char* kStatusSortKinds[] = {"NUMBER", "NUMBER",  "NUMBER", "GUID",  "",
                                            "NUMBER", "ADDRESS", "NUMBER", "NUMBER"};
constexpr const char* kPunkBusterSortKinds[] = {"NUMBER", "GUID",   "ADDRESS", "",
                                                "NUMBER", "NUMBER", "NUMBER",  ""};

QString sortKind(const QTreeWidget* list, const QTreeWidget* statusList, int column) {
    const auto& kinds = list == statusList ? std::span<const char* const>(kStatusSortKinds)
                                           : std::span<const char* const>(kPunkBusterSortKinds);
    return column >= 1 && column <= int(kinds.size()) ? QLatin1String(kinds[column - 1]) : QString();
}

// The interval a countdown runs with: the box's whole number within the
// key's range, else the key's default, as a stored value loads.
int countdownInterval(const QString& text, const Preferences::Key& key) {
    return Preferences::WholeInRange(key, text);
}

template <typename Row> void refill(QTreeWidget* list, const QList<Row>& rows) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows)
        items.append(new QTreeWidgetItem(row.cells()));
    list->addTopLevelItems(items);
}

} // namespace

PlayerlistPage::PlayerlistPage(ServerConnection* connection, const WindowContext* window)
    : connection_(connection), window_(window) {
    setObjectName(QStringLiteral("tcpPlayerlist"));
    auto* v = new QVBoxLayout(this);
    tsPlayerlist = Named(new QTabWidget, "tsPlayerlist");
    v->addWidget(tsPlayerlist);

    // Each list: the list, then its refresh row: the auto-refresh switch,
    // its seconds with their arrows and unit (the countdown bar takes their
    // place while it runs) and, on the right, "Get Player Info".
    struct ListControls {
        QTreeWidget*& list;
        QPushButton*& getInfo;
        QCheckBox*& autoRefresh;
        QLineEdit*& seconds;
        UpDown*& upDown;
        QLabel*& unit;
        QProgressBar*& countdown;
        QPushButton*& unban;
        const Preferences::Key& interval;
        const char* name; // "P" or "PB"
        const char* caption;
    };
    const ListControls lists[] = {
        {lvPlayerlistP, cmdPlayerlistPGetInfo, ckPlayerlistPRefresh, txtPlayerlistPRefresh,
         udPlayerlistPRefresh, lblPlayerlistPRefresh, pbPlayerlistPRefresh, cmdPlayerlistPUnban,
         Preferences::PRefreshTime, "P", "Status"},
        {lvPlayerlistPB, cmdPlayerlistPBGetInfo, ckPlayerlistPBRefresh, txtPlayerlistPBRefresh,
         udPlayerlistPBRefresh, lblPlayerlistPBRefresh, pbPlayerlistPBRefresh, cmdPlayerlistPBUnban,
         Preferences::PBRefreshTime, "PB", "Punkbuster"}};
    QVBoxLayout* statusPage = nullptr;
    for (const ListControls& l : lists) {
        const QByteArray n(l.name);
        auto* tab = new QWidget;
        auto* tv = new QVBoxLayout(tab);
        l.list = modFormControls::NewListView(("lvPlayerlist" + n).constData());
        l.list->header()->setSectionsClickable(true);
        tv->addWidget(l.list, 1);
        auto* row = new QHBoxLayout;
        l.autoRefresh = Named(new QCheckBox(QStringLiteral("Auto-refresh every:")),
                              ("ckPlayerlist" + n + "Refresh").constData());
        l.seconds = Named(new QLineEdit(QStringLiteral("1")), ("txtPlayerlist" + n + "Refresh").constData());
        l.seconds->setFixedWidth(40);
        l.upDown = Named(new UpDown(l.seconds, int(l.interval.min), int(l.interval.max)),
                         ("udPlayerlist" + n + "Refresh").constData());
        l.unit = modFormControls::NamedLabel(("lblPlayerlist" + n + "Refresh").constData(), "seconds.");
        l.countdown = Named(new QProgressBar, ("pbPlayerlist" + n + "Refresh").constData());
        l.countdown->setTextVisible(false);
        l.countdown->setFixedWidth(120);
        l.countdown->setValue(0);
        l.countdown->hide();
        l.getInfo = Named(new QPushButton(QStringLiteral("Get Player Info")),
                          ("cmdPlayerlist" + n + "GetInfo").constData());
        l.getInfo->setMinimumWidth(153);
        l.unban =
            Named(new QPushButton(QStringLiteral("Unban")), ("cmdPlayerlist" + n + "Unban").constData());
        row->addWidget(l.autoRefresh);
        row->addWidget(l.seconds);
        row->addSpacing(-row->spacing());
        row->addWidget(l.upDown);
        row->addWidget(l.unit);
        row->addWidget(l.countdown);
        row->addStretch(1);
        row->addWidget(l.unban);
        row->addWidget(l.getInfo);
        tv->addLayout(row);
        tsPlayerlist->addTab(tab, QString::fromLatin1(l.caption));
        if (!statusPage) statusPage = tv;
    }

    // Under the status list's refresh row: the kick delay and the reason of
    // the kicks and bans on the left, the temporary-ban time under "Get
    // Player Info".
    auto* settings = new QHBoxLayout;
    lblPlayerlistPInterval = modFormControls::NamedLabel("lblPlayerlistPInterval", "Interval:");
    txtPlayerlistPDelay = Named(new QLineEdit(QStringLiteral("3")), "txtPlayerlistPDelay");
    txtPlayerlistPDelay->setFixedWidth(30);
    udPlayerlistPDelay = Named(
        new UpDown(txtPlayerlistPDelay, int(Preferences::KickDelay.min), int(Preferences::KickDelay.max)),
        "udPlayerlistPDelay");
    cbPlayerlistPReason = Named(new QComboBox, "cbPlayerlistPReason");
    cbPlayerlistPReason->setEditable(true);
    cbPlayerlistPReason->setInsertPolicy(QComboBox::NoInsert);
    cbPlayerlistPReason->setMinimumWidth(160);
    cbPlayerlistPReason->lineEdit()->setPlaceholderText(QStringLiteral("Reason"));
    ckPlayerlistPNoReason = Named(new QCheckBox(QStringLiteral("No reason")), "ckPlayerlistPNoReason");
    lblPlayerlistPTempbanTime = modFormControls::NamedLabel("lblPlayerlistPTempbanTime", "Tempban Time:");
    txtPlayerlistPTempbanTime = Named(new QLineEdit(QStringLiteral("300")), "txtPlayerlistPTempbanTime");
    txtPlayerlistPTempbanTime->setFixedWidth(50);
    settings->addWidget(lblPlayerlistPInterval);
    settings->addWidget(txtPlayerlistPDelay);
    settings->addSpacing(-settings->spacing());
    settings->addWidget(udPlayerlistPDelay);
    settings->addSpacing(12);
    settings->addWidget(cbPlayerlistPReason, 1);
    settings->addWidget(ckPlayerlistPNoReason);
    settings->addStretch(1);
    settings->addWidget(lblPlayerlistPTempbanTime);
    settings->addWidget(txtPlayerlistPTempbanTime);
    statusPage->addLayout(settings);

    ucManualClientManagement1 = Named(new ucManualClientManagement(connection), "ucManualClientManagement1");
    connect(ucManualClientManagement1, &ucManualClientManagement::recorded, this,
            &PlayerlistPage::manualKickRecorded);
    connect(ucManualClientManagement1, &ucManualClientManagement::punkBusterDialogRequested, this,
            &PlayerlistPage::punkBusterDialogRequested);
    tsPlayerlist->addTab(ucManualClientManagement1, QStringLiteral("Manual"));

    tmrPlayerlistPRefresh.setInterval(1000);
    tmrPlayerlistPBRefresh.setInterval(1000);

    refresh_[0] = {.box = ckPlayerlistPRefresh,
                   .seconds = txtPlayerlistPRefresh,
                   .upDown = udPlayerlistPRefresh,
                   .unit = lblPlayerlistPRefresh,
                   .bar = pbPlayerlistPRefresh,
                   .timer = &tmrPlayerlistPRefresh,
                   .enabledKey = &Preferences::PRefreshEnabled,
                   .timeKey = &Preferences::PRefreshTime,
                   .list = StatusList,
                   .name = "the player list"};
    refresh_[1] = {.box = ckPlayerlistPBRefresh,
                   .seconds = txtPlayerlistPBRefresh,
                   .upDown = udPlayerlistPBRefresh,
                   .unit = lblPlayerlistPBRefresh,
                   .bar = pbPlayerlistPBRefresh,
                   .timer = &tmrPlayerlistPBRefresh,
                   .enabledKey = &Preferences::PBRefreshEnabled,
                   .timeKey = &Preferences::PBRefreshTime,
                   .list = PunkBusterList,
                   .name = "the PunkBuster list"};
}

void PlayerlistPage::LoadListSettings(const QString& folder, bool checks, bool numbers) {
    using namespace Preferences;
    if (checks) {
        for (auto [box, key] : {std::pair{ckPlayerlistPRefresh, &PRefreshEnabled},
                                std::pair{ckPlayerlistPBRefresh, &PBRefreshEnabled}}) {
            const auto value = Number(*key, folder);
            if (value == 0) box->setChecked(false);
            if (value == 1) box->setChecked(true);
        }
    }
    if (numbers) {
        txtPlayerlistPRefresh->setText(Text(PRefreshTime, folder));
        txtPlayerlistPBRefresh->setText(Text(PBRefreshTime, folder));
        txtPlayerlistPDelay->setText(Text(KickDelay, folder));
    }
}

void PlayerlistPage::Wire() {
    connect(cmdPlayerlistPGetInfo, &QPushButton::clicked, this, &PlayerlistPage::cmdPlayerlistPGetInfo_Click);
    connect(cmdPlayerlistPBGetInfo, &QPushButton::clicked, this,
            &PlayerlistPage::cmdPlayerlistPBGetInfo_Click);
    connect(ckPlayerlistPRefresh, &QCheckBox::clicked, this, &PlayerlistPage::ckPlayerlistPRefresh_Click);
    connect(ckPlayerlistPBRefresh, &QCheckBox::clicked, this, &PlayerlistPage::ckPlayerlistPBRefresh_Click);
    connect(&tmrPlayerlistPRefresh, &QTimer::timeout, this, &PlayerlistPage::tmrPlayerlistPRefresh_Timer);
    connect(&tmrPlayerlistPBRefresh, &QTimer::timeout, this, &PlayerlistPage::tmrPlayerlistPBRefresh_Timer);
    const struct {
        UpDown* upDown;
        void (PlayerlistPage::*save)();
    } saves[] = {{udPlayerlistPRefresh, &PlayerlistPage::SavePRefreshTime},
                 {udPlayerlistPBRefresh, &PlayerlistPage::SavePBRefreshTime},
                 {udPlayerlistPDelay, &PlayerlistPage::SaveKickDelay}};
    for (const auto& s : saves) {
        connect(s.upDown, &UpDown::UpClick, this, s.save);
        connect(s.upDown, &UpDown::DownClick, this, s.save);
        s.upDown->TakeTypedNumbers();
        connect(s.upDown, &UpDown::Typed, this, s.save);
    }
    connect(ckPlayerlistPNoReason, &QCheckBox::clicked, this, &PlayerlistPage::ckPlayerlistPNoReason_Click);
    txtPlayerlistPTempbanTime->installEventFilter(this);
    connect(txtPlayerlistPTempbanTime, &QLineEdit::textChanged, this,
            [](const QString& text) { Preferences::Write(Preferences::TempbanTime, text); });
    for (QTreeWidget* list : {lvPlayerlistP, lvPlayerlistPB})
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int section) { sortByColumn(list, section + 1); });
}

void PlayerlistPage::UDPPlayerlist_Error() {
    lvPlayerlistP->setEnabled(true);
    cmdPlayerlistPGetInfo->setEnabled(true);
}

// ---- Queries --------------------------------------------------------------------

void PlayerlistPage::cmdPlayerlistPGetInfo_Click() {
    GetPlayerListStatus();
}

void PlayerlistPage::cmdPlayerlistPBGetInfo_Click() {
    GetPlayerListPB();
}

void PlayerlistPage::GetPlayerListStatus(RconLane lane, ListDone done) {
    read(StatusList, lane, std::move(done));
}

void PlayerlistPage::GetPlayerListPB(RconLane lane, ListDone done, bool waitCursor) {
    read(PunkBusterList, lane, std::move(done), waitCursor);
}

void PlayerlistPage::read(ListKind list, RconLane lane, ListDone done, bool waitCursor) {
    Reading& r = reading_[list];
    // The wait cursor shows while the PunkBuster list is read, until the
    // read and the one asked after it have ended.
    if (list == PunkBusterList && waitCursor && !std::exchange(r.cursor, true))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (r.asking) {
        // Asked after the read on its way left: a fresh one follows it, in
        // the admin's lane when the admin asked.
        if (!r.again || lane == RconLane::Admin) r.againLane = lane;
        r.again = true;
        if (done) r.next.push_back(std::move(done));
        return;
    }
    if (done) r.waiting.push_back(std::move(done));
    ask(list, lane);
}

void PlayerlistPage::ask(ListKind list, RconLane lane) {
    reading_[list].asking = true;
    // Event lines may follow the PunkBuster list's closing line in the same reply.
    RconRequest question =
        list == StatusList ? Questions::Status(connection_->Game(), lane) : Questions::PunkBusterList(lane);
    question.kind = list == StatusList ? QStringLiteral("player list") : QStringLiteral("punkbuster list");
    question.conversation = connection_->Conversation();
    // Every ending is heard, the window's close included (it ends the
    // questions while the window is whole), so that the askers hear it.
    QPointer<PlayerlistPage> self(this);
    Questions::AskWhole(*connection_, question, [self, list](const std::optional<QString>& reply) {
        if (self) self->heard(list, reply);
    });
}

void PlayerlistPage::heard(ListKind list, const std::optional<QString>& reply) {
    Reading& r = reading_[list];
    r.asking = false;
    std::vector<ListDone> told = std::exchange(r.waiting, {});
    QPointer<PlayerlistPage> self(this);
    // No whole reply is no list: the rows stay as they are.
    if (reply)
        ParsePlayerListReply(*reply,
                             list == StatusList ? PlayerList::Table::Status : PlayerList::Table::PunkBuster);
    // The connection went: the askers of a fresh list hear there is none.
    std::vector<ListDone> unread;
    if (std::exchange(r.again, false)) {
        if (connection_->Connected()) {
            r.waiting = std::exchange(r.next, {});
            ask(list, r.againLane);
        } else {
            unread = std::exchange(r.next, {});
        }
    }
    if (!r.asking && std::exchange(r.cursor, false)) QGuiApplication::restoreOverrideCursor();
    for (const ListDone& done : told) {
        if (!self) return;
        done(reply);
    }
    for (const ListDone& done : unread) {
        if (!self) return;
        done(std::nullopt);
    }
}

PlayerlistPage::~PlayerlistPage() {
    // A PunkBuster list still on its way takes its wait cursor along.
    for (const Reading& r : reading_)
        if (r.cursor) QGuiApplication::restoreOverrideCursor();
}

void PlayerlistPage::ParsePlayerListReply(const QString& text, PlayerList::Table table) {
    const PlayerList::Reply reply =
        PlayerList::Parse(text, table, connection_->Game(), connection_->CurrentMapStatus());
    switch (reply.table) {
    case PlayerList::Table::Status:
        if (std::exchange(unknownLayoutTold_, false)) emit statusLayoutKnown();
        // A slot printed twice, or a row whose cells are not in their forms,
        // tells of a piece delivered twice or lost, which may have glued one
        // player's cells to another's row: the list keeps its rows until the
        // next refresh reads it whole.
        if (!reply.StatusRowsWhole()) break;
        refill(lvPlayerlistP, reply.players);
        keepSort(lvPlayerlistP);
        emit playerRowsRead(int(reply.players.size()));
        break;
    case PlayerList::Table::PunkBuster:
        refill(lvPlayerlistPB, reply.punkBuster);
        keepSort(lvPlayerlistPB);
        // A row the server printed so that its fields cannot be told apart
        // is not shown in wrong cells: the console names it.
        for (const QString& line : reply.unreadable)
            emit consoleNote(QStringLiteral("\r\nA row of the PunkBuster list could not be read and is not "
                                            "shown: ") +
                             line + QStringLiteral("\r\n"));
        break;
    case PlayerList::Table::TeamStatus:
        // The Team Status tab asks for its own table and fills its list itself.
        break;
    case PlayerList::Table::None:
        // A status table whose columns are none we know: rows read by another
        // layout would be wrong, so the list empties and the admin is told why.
        if (reply.unknownStatusLayout) {
            lvPlayerlistP->clear();
            if (!std::exchange(unknownLayoutTold_, true)) emit statusLayoutUnknown();
        }
        // Any other reply without a table: the lists keep their rows.
        break;
    }
}

// ---- Auto-refresh ----------------------------------------------------------------

void PlayerlistPage::ckPlayerlistPRefresh_Click() {
    switchRefresh(refresh_[0]);
}

void PlayerlistPage::ckPlayerlistPBRefresh_Click() {
    switchRefresh(refresh_[1]);
}

void PlayerlistPage::tmrPlayerlistPRefresh_Timer() {
    tick(refresh_[0]);
}

void PlayerlistPage::tmrPlayerlistPBRefresh_Timer() {
    tick(refresh_[1]);
}

void PlayerlistPage::StopRefresh() {
    for (Refresh& r : refresh_)
        stopCountdown(r);
}

void PlayerlistPage::switchRefresh(Refresh& r) {
    // Only one list refreshes itself.
    Refresh& other = &r == &refresh_[0] ? refresh_[1] : refresh_[0];
    Preferences::Write(*r.enabledKey, r.box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                       window_->ProfileFolder());
    if (r.box->isChecked() && other.box->isChecked()) {
        {
            const QSignalBlocker quiet(other.box);
            other.box->setChecked(false);
        }
        switchRefresh(other);
    }
    if (!connection_->Connected()) {
        stopCountdown(r);
        return;
    }
    if (!r.box->isChecked()) {
        stopCountdown(r);
        showInterval(r, true);
        return;
    }
    r.count = 0;
    planCycle(r);
    r.bar->setValue(0);
    r.bar->show();
    showInterval(r, false);
    QPointer<PlayerlistPage> self(this);
    // The countdown starts once the first list is in.
    read(r.list, RconLane::Refresh, [self, &r](const std::optional<QString>&) {
        // A click meanwhile may have switched it off or on again.
        if (self && r.box->isChecked() && self->connection_->Connected() && !r.timer->isActive())
            r.timer->start();
    });
}

void PlayerlistPage::tick(Refresh& r) {
    if (!connection_->Connected()) {
        stopCountdown(r);
        return;
    }
    ++r.count;
    r.bar->setValue(std::min(r.count, r.interval));
    // Ticks while the answer is on its way count past the interval and
    // start nothing; the countdown starts again once the list is in.
    if (r.count != r.interval) return;
    QPointer<PlayerlistPage> self(this);
    read(r.list, RconLane::Refresh, [self, &r](const std::optional<QString>&) {
        // Stopped meanwhile (the connection went, the box was cleared): it
        // stays stopped.
        if (!self || r.bar->isHidden()) return;
        r.count = 0;
        self->planCycle(r);
        r.bar->setValue(0);
    });
}

void PlayerlistPage::planCycle(Refresh& r) {
    const int set = countdownInterval(r.seconds->text(), *r.timeKey);
    r.interval = std::max(set, connection_->RefreshEvery(QLatin1String(r.name), set));
    r.bar->setRange(0, r.interval);
}

void PlayerlistPage::stopCountdown(Refresh& r) {
    connection_->RefreshStopped(QLatin1String(r.name));
    r.timer->stop();
    r.bar->hide();
    r.count = 0;
    r.bar->setValue(0);
}

void PlayerlistPage::showInterval(Refresh& r, bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{r.unit, r.upDown, r.seconds})
        w->setVisible(visible);
}

// ---- Settings ------------------------------------------------------------------

void PlayerlistPage::saveInterval(const Refresh& r) {
    Preferences::Write(*r.timeKey, r.seconds->text(), window_->ProfileFolder());
}

void PlayerlistPage::SavePRefreshTime() {
    saveInterval(refresh_[0]);
}

void PlayerlistPage::SavePBRefreshTime() {
    saveInterval(refresh_[1]);
}

void PlayerlistPage::SaveKickDelay() {
    Preferences::Write(Preferences::KickDelay, txtPlayerlistPDelay->text(), window_->ProfileFolder());
}

bool PlayerlistPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPlayerlistPTempbanTime && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            connection_->SendCommand(QStringLiteral("sv_kickBanTime ") + txtPlayerlistPTempbanTime->text());
            return true;
        }
        if (modFormControls::TypesOtherThanDigitsAndPoint(key)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Sorting ---------------------------------------------------------------------

void PlayerlistPage::sortByColumn(QTreeWidget* list, int column) {
    if (column < 1 || column > list->columnCount()) return;
    modSorting::SortListView(list, column, sortKind(list, lvPlayerlistP, column));
    (list == lvPlayerlistP ? sortedColumnP_ : sortedColumnPB_) = column;
}

void PlayerlistPage::keepSort(QTreeWidget* list) {
    // A refreshed list keeps the order the user chose.
    const int column = list == lvPlayerlistP ? sortedColumnP_ : sortedColumnPB_;
    if (column > 0) modSorting::SortAgain(list, column, sortKind(list, lvPlayerlistP, column));
}

// ---- Later parts of the tab ------------------------------------------------------

void PlayerlistPage::ckPlayerlistPNoReason_Click() {
    const bool reason = !ckPlayerlistPNoReason->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbPlayerlistPReason, txtPlayerlistPDelay, udPlayerlistPDelay})
        w->setEnabled(reason);
}
