/*
 * Builds the tab's three lists with their buttons and fills them from the profile's logging file.
 * The table kControls ties each history to its view and buttons, and the wiring, the lookups and
 * the event filter go through it. Clearing, deleting and editing a reason follow one path: the
 * action writes through HistoryStore, then reload reads the whole list again, or marks it in
 * stale_ when it is off screen so that its next Show event reads it. Unbanning instead sends a
 * command over the connection. Wire has to run before the PunkBuster list's menu can open.
 */
#include "history/HistoryPage.h"

#include "core/ChatTables.h"
#include "core/ListRows.h"
#include "core/modFormControls.h"
#include "core/modSorting.h"
#include "history/HistoryDetails.h"
#include "history/frmHistory.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerName.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using HistoryStore::List;

namespace {

// A list of the tab with its buttons; the tables and columns are
// HistoryStore's.
struct ListControls {
    List list;
    // Pointers to members let one constant table serve every page: the widgets are looked up on
    // the page at hand, at the time of use.
    QTreeWidget* HistoryTab::*view;
    QPushButton* HistoryTab::*clearAll;
    QPushButton* HistoryTab::*remove;
};

// Each history needs its row here: without one ListOf gives nullptr, which reload does not expect,
// and its buttons stay unconnected.
const ListControls kControls[] = {
    {List::KickCenter, &HistoryTab::lvKickCenter, &HistoryTab::cmdClearAllKC, &HistoryTab::cmdDeleteKC},
    {List::Punkbuster, &HistoryTab::lvPunkBuster, &HistoryTab::cmdClearAllPB, &HistoryTab::cmdDeletePB},
    {List::IngameChat, &HistoryTab::lvIngameChat, &HistoryTab::cmdClearAllIC, &HistoryTab::cmdDeleteIC},
};

QString productTitle() {
    return QLatin1String(App::ProductName);
}

} // namespace

HistoryPage::HistoryPage(ServerConnection* connection, const WindowContext* window)
    : connection_(connection), window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpHistory"));
    auto* v = new QVBoxLayout(this);
    tsHistory = Named(new QTabWidget, "tsHistory");
    v->addWidget(tsHistory);
    // The controls come without a parent; the layouts hand them to w and addTab hands w to
    // tsHistory, so Qt deletes them with the tab.
    auto page = [this](QTreeWidget* lv, std::initializer_list<QPushButton*> buttons, const QString& caption) {
        auto* w = new QWidget;
        auto* pv = new QVBoxLayout(w);
        pv->addWidget(lv, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        for (QPushButton* b : buttons)
            h->addWidget(b);
        pv->addLayout(h);
        tsHistory->addTab(w, caption);
    };
    auto button = [](const char* name, const char* caption) {
        return Named(new QPushButton(QString::fromLatin1(caption)), name);
    };
    lvKickCenter = modFormControls::NewListView("lvKickCenter");
    lvPunkBuster = modFormControls::NewListView("lvPunkBuster");
    lvIngameChat = modFormControls::NewListView("lvIngameChat");
    cmdClearAllKC = button("cmdClearAllKC", "Clear all");
    cmdDeleteKC = button("cmdDeleteKC", "Delete");
    cmdUnbanKC = button("cmdUnbanKC", "Unban");
    cmdClearAllPB = button("cmdClearAllPB", "Clear all");
    cmdDeletePB = button("cmdDeletePB", "Delete");
    cmdClearAllIC = button("cmdClearAllIC", "Clear all");
    cmdDeleteIC = button("cmdDeleteIC", "Delete");
    page(lvKickCenter, {cmdUnbanKC, cmdDeleteKC, cmdClearAllKC}, QStringLiteral("Kick Center"));
    page(lvPunkBuster, {cmdDeletePB, cmdClearAllPB}, QStringLiteral("Punkbuster"));
    page(lvIngameChat, {cmdDeleteIC, cmdClearAllIC}, QStringLiteral("Ingame Chat"));
    // Comes last because it follows the member pointers of kControls to widgets that must exist by
    // then.
    wireLists();
}

void HistoryPage::wireLists() {
    for (const ListControls& c : kControls) {
        const List list = c.list;
        QTreeWidget* view = this->*c.view;
        // A header sends sectionClicked only while its sections are clickable.
        view->header()->setSectionsClickable(true);
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this, list](int section) { SortByColumn(list, section); });
        // Mouse events of an item view arrive at its viewport, so the filter sits there and not on
        // the view itself.
        view->viewport()->installEventFilter(this);
        connect(this->*c.clearAll, &QPushButton::clicked, this, [this, list] { ClearAll(list); });
        connect(this->*c.remove, &QPushButton::clicked, this, [this, list] { DeleteSelected(list); });
    }
    connect(cmdUnbanKC, &QPushButton::clicked, this, &HistoryPage::cmdUnbanKC_Click);
}

void HistoryPage::Wire(QMenu* historyPBMenu) {
    // The menu is the window's, made after its tabs.
    mnuHistoryPB_ = historyPBMenu;
    if (auto* a = historyPBMenu->findChild<QAction*>(QStringLiteral("mnuHistoryPBShowInfo")))
        connect(a, &QAction::triggered, this, &HistoryPage::mnuHistoryPBShowInfo_Click);
    if (auto* a = historyPBMenu->findChild<QAction*>(QStringLiteral("mnuHistoryPBChangePvtReason")))
        connect(a, &QAction::triggered, this, &HistoryPage::mnuHistoryPBChangePvtReason_Click);
}

QTreeWidget* HistoryPage::ListOf(List list) const {
    for (const ListControls& c : kControls)
        if (c.list == list) return this->*c.view;
    return nullptr;
}

std::optional<List> HistoryPage::HistoryOf(const QTreeWidget* list) const {
    for (const ListControls& c : kControls)
        if (this->*c.view == list) return c.list;
    return std::nullopt;
}

// ---- Loading -------------------------------------------------------------------------

void HistoryPage::reload(List list) {
    QTreeWidget* view = ListOf(list);
    // A hidden list in a visible window only gets marked: HistoryKICK called while the Punkbuster
    // tab is in front leaves the Kick Center list stale until its Show event. In a window not yet
    // shown no view is visible, so the window test makes the list load at once there.
    if (window()->isVisible() && !view->isVisible()) {
        if (!stale_.contains(list)) stale_.append(list);
        return;
    }
    // The mark goes on a direct load too, or the next Show would read the same rows again.
    stale_.removeAll(list);
    view->clear();
    // Rows come back in the table's order: no column is sorted any more.
    view->header()->setSortIndicatorShown(false);
    const auto rows = HistoryStore::Rows(ChatTables::LoggingFile(window_->ProfileFolder()), list);
    // The view is already cleared, so a failed read leaves it empty rather than with old rows.
    if (!rows || rows->isEmpty()) return;
    // Collected first and added in one call, so the view is not updated for each row; it then owns
    // the items.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const QStringList& cells : *rows)
        items.append(new QTreeWidgetItem(cells));
    view->addTopLevelItems(items);
}

void HistoryPage::HistoryKICK() {
    reload(List::KickCenter);
}

void HistoryPage::HistoryPB() {
    reload(List::Punkbuster);
}

void HistoryPage::HistoryIC() {
    reload(List::IngameChat);
}

// ---- Sorting and details ---------------------------------------------------------------

void HistoryPage::SortByColumn(List list, int column) {
    const auto kind = HistoryStore::SortKind(list, column);
    if (!kind) return;
    // SortListView gets the column counted from one: a click on section 2 passes 3.
    modSorting::SortListView(ListOf(list), column + 1, *kind);
}

void HistoryPage::ShowDetails(List list) {
    // Opened before the selection is looked at, so the window comes up even when no row gives it
    // text.
    frmHistory* details = frmHistory::Open(window());
    if (const QTreeWidgetItem* row = ListRows::SelectedRow(ListOf(list)))
        details->txtHistory->setPlainText(HistoryDetails::Text(list, ListRows::Cells(row)));
}

// ---- The buttons -----------------------------------------------------------------------

void HistoryPage::ClearAll(List list) {
    const bool cleared = HistoryStore::ClearAll(ChatTables::LoggingFile(window_->ProfileFolder()), list);
    // Read again whether or not clearing worked, so the list shows what the table holds by the
    // time the message appears.
    reload(list);
    const QString name = QLatin1String(HistoryStore::Of(list).caption);
    if (cleared)
        Prompt::MsgBox(name + QStringLiteral(" history cleared."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, productTitle());
    else
        Prompt::MsgBox(name + QStringLiteral(" history could not be cleared."), Prompt::Buttons::Ok,
                       Prompt::Icon::Warning, productTitle());
}

void HistoryPage::DeleteSelected(List list) {
    if (const QTreeWidgetItem* row = ListRows::SelectedRow(ListOf(list)))
        HistoryStore::Delete(ChatTables::LoggingFile(window_->ProfileFolder()), list, row->text(0));
    // Runs without a selection too; a row that could not be deleted comes back with this reading.
    reload(list);
}

// Sends nothing without a selected row and nothing for kicks or temporary bans: a row of type CTB
// stops at the type test without a message. The history row stays, since nothing here changes the
// table.
void HistoryPage::cmdUnbanKC_Click() {
    const QTreeWidgetItem* row = ListRows::SelectedRow(lvKickCenter);
    if (!row) return;
    const QString player = row->text(HistoryStore::Cell(List::KickCenter, QStringLiteral("Player")));
    const QString type = row->text(HistoryStore::Cell(List::KickCenter, QStringLiteral("Type")));
    // Only bans by slot or by name are lifted by name.
    if (player.isEmpty() || (type != QLatin1String("CB") && type != QLatin1String("NB"))) return;
    // The name goes between double quotes, as in unbanuser "Ace", so one that does not fit is
    // refused with a message before anything is sent.
    if (!PlayerName::FitsInCommand(player)) {
        Prompt::MsgBox(PlayerName::NotSendableText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                       productTitle());
        return;
    }
    connection_->SendCommand(QStringLiteral("unbanuser \"") + player + QLatin1Char('"'));
}

// ---- The PunkBuster list's menu ---------------------------------------------------------

bool HistoryPage::PrepareHistoryPBMenu(const QPoint& viewportPosition) {
    return ListRows::SelectRowAt(lvPunkBuster, viewportPosition) != nullptr;
}

void HistoryPage::mnuHistoryPBShowInfo_Click() {
    frmHistory* details = frmHistory::Open(window());
    if (const QTreeWidgetItem* row = ListRows::SelectedRow(lvPunkBuster))
        details->txtHistory->setPlainText(
            HistoryDetails::WithoutFirstLine(HistoryDetails::Text(List::Punkbuster, ListRows::Cells(row))));
}

void HistoryPage::mnuHistoryPBChangePvtReason_Click() {
    const QTreeWidgetItem* row = ListRows::SelectedRow(lvPunkBuster);
    if (!row) return;
    // Copied before the prompt: a reload while it is open would delete the row's item, and the id
    // is still needed to save.
    const QString dbid = row->text(0);
    const QString file = ChatTables::LoggingFile(window_->ProfileFolder());
    // A reason that cannot be read is offered as an empty field.
    const QString stored = HistoryStore::PvtReason(file, dbid).value_or(QString());
    bool ok = false;
    const QString reason = Prompt::InputBox(QStringLiteral("Enter the new Private reason."),
                                            QStringLiteral("Change Private reason"), stored, false, &ok);
    // ok is tested first, so cancelling writes nothing, while an empty text confirmed with ok is
    // still stored.
    if (ok && !HistoryStore::SetPvtReason(file, dbid, reason))
        Prompt::MsgBox(QStringLiteral("The private reason could not be saved."), Prompt::Buttons::Ok,
                       Prompt::Icon::Warning, productTitle());
    HistoryPB();
}

// ---- Mouse ---------------------------------------------------------------------------------

bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidget* view = nullptr;
    for (const ListControls& c : kControls)
        if ((this->*c.view)->viewport() == watched) view = this->*c.view;
    if (!view) return HistoryTab::eventFilter(watched, event);
    const auto type = event->type();
    if (type == QEvent::Show) {
        // The view already counts as visible when its viewport gets Show, so reload does not mark
        // the list again but reads it.
        if (const auto list = HistoryOf(view); list && stale_.contains(*list)) reload(*list);
        return false;
    }
    if (type == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A double click on a row selects it; beside the rows the
        // selection stays.
        ListRows::SelectRowAt(view, static_cast<QMouseEvent*>(event)->position().toPoint());
        // HistoryOf cannot come back empty here, as view was taken from the same table.
        ShowDetails(*HistoryOf(view));
        return false;
    }
    if (view != lvPunkBuster) return false;
    // The right button opens the menu on its release and changes no
    // selection on its way: a right click beside the rows keeps it.
    if (type == QEvent::ContextMenu) return true;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return false;
    if (type == QEvent::MouseButtonRelease) {
        const QPoint at = mouse->position().toPoint();
        // The row under the pointer is selected before the menu opens, since the menu's actions
        // work on the selection; the menu is the one Wire stored.
        if (PrepareHistoryPBMenu(at)) mnuHistoryPB_->popup(view->viewport()->mapToGlobal(at));
    }
    return true;
}
