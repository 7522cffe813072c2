/*
 * Shows the logged happenings for the active server window as a sortable table with filter boxes,
 * a legend and a menu on the right button. RefreshHistory reads the log file anew with the checked
 * filters, hands the rows to the model and has them sorted by date and time. The menu narrows the
 * table to the player of the chosen row, either all activities or those of one kind. The menu code
 * works on the selected row, so PrepareHistoryMenu selects it before name and tag are read.
 * kFilterBoxes ties the boxes to their filters, for building and reading alike.
 */
#include "history/frmLogHistory.h"

#include "core/ChatTables.h"
#include "core/Twips.h"
#include "core/modFormControls.h"
#include "history/LogHistoryModel.h"
#include "platform/FittedColumns.h"
#include "platform/ImageLists.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using LogHistory::Filter;
using modFormControls::Named;

namespace {

// The filter boxes, top to bottom; a group (player info, kicks and bans, in-game
// chat) begins with a gap.
struct FilterBoxRow {
    // A pointer to member, because the table is not tied to any one window; this->*f.box gives the
    // box of the window at hand.
    QCheckBox* frmLogHistory::*box;
    const char* name;
    const char* caption;
    Filter filter;
    bool groupStart;
};

// The constructor, FilterBox and Filters walk these rows, so a filter added here gets its box, its
// place on screen and its part in Filters together. The order is the order on screen.
const FilterBoxRow kFilterBoxes[] = {
    {&frmLogHistory::ckFilterPIStatus, "ckFilterPIStatus", "Player info (status)", Filter::PIStatus, false},
    {&frmLogHistory::ckFilterPIPunkbuster, "ckFilterPIPunkbuster", "Player info (PB)", Filter::PIPunkbuster,
     false},
    {&frmLogHistory::ckFilterKBStatus, "ckFilterKBStatus", "Status Kick/Ban", Filter::KBStatus, true},
    {&frmLogHistory::ckFilterKBPunkbuster, "ckFilterKBPunkbuster", "Punkbuster Kick/Ban",
     Filter::KBPunkbuster, false},
    {&frmLogHistory::ckFilterICKickBan, "ckFilterICKickBan", "Ingame Chat Kick/Ban", Filter::ICKickBan, true},
    {&frmLogHistory::ckFilterICChat, "ckFilterICChat", "Ingame Chat Chat", Filter::ICChat, false},
    {&frmLogHistory::ckFilterICConnection, "ckFilterICConnection", "Ingame Chat Connection",
     Filter::ICConnection, false},
};

// A name in a menu entry: "&" is a letter there, not a shortcut mark.
QString menuText(const QString& text) {
    // "A&B" becomes "A&&B", which the menu shows as "A&B".
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The happening's cells: a text longer than the column goes on in further
// lines, and the row is as tall as they need. The width asked stays the
// text's on one line, which the column fitting reads.
class WrappedHappening : public QStyledItemDelegate {
public:
    explicit WrappedHappening(QTreeView* list) : QStyledItemDelegate(list), list_(list) {}
    // Two hints are asked of the base class: one as given, for the width, and one wrapped at the
    // column's width, for the height. A text 500 pixels wide in a column of 200 still reports 500,
    // but with the height of its wrapped lines.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A valid rectangle gives the text the column's width to wrap in.
        QStyleOptionViewItem inColumn(option);
        inColumn.rect = QRect(0, 0, std::max(1, list_->columnWidth(index.column())), 1);
        inColumn.features |= QStyleOptionViewItem::WrapText;
        size.setHeight(std::max(size.height(), QStyledItemDelegate::sizeHint(inColumn, index).height()));
        return size;
    }

private:
    QTreeView* list_;
};

} // namespace

frmLogHistory::frmLogHistory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogHistory"));
    setWindowTitle(QStringLiteral("Log History"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);
    setFont(QFont(QStringLiteral("Verdana")));

    model_ = new LogHistoryModel(this);
    lvHistory = Named(new QTreeView, "lvHistory");
    lvHistory->setModel(model_);
    lvHistory->setRootIsDecorated(false);
    // A happening longer than its column goes on in further lines of its
    // row: every word shows, and the list still ends inside the window.
    lvHistory->setWordWrap(true);
    lvHistory->setUniformRowHeights(false);
    lvHistory->setItemDelegateForColumn(LogHistoryModel::HappeningColumn, new WrappedHappening(lvHistory));
    // The rows take their heights again once the columns have new widths.
    connect(lvHistory->header(), &QHeaderView::sectionResized, this, [this] {
        // Several resizes in one go cost one layout: the first sets the flag and queues the call,
        // the next ones return here. The flag is cleared before the layout, so a resize during it
        // queues another.
        if (std::exchange(relayoutPending_, true)) return;
        QTimer::singleShot(0, this, [this] {
            relayoutPending_ = false;
            lvHistory->doItemsLayout();
        });
    });
    lvHistory->setItemsExpandable(false);
    lvHistory->setAllColumnsShowFocus(true);
    lvHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    lvHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvHistory->setIconSize(QSize(16, 16));
    lvHistory->setTextElideMode(Qt::ElideRight);
    lvHistory->header()->setSectionsClickable(true);
    lvHistory->header()->setSortIndicatorShown(true);
    // The view is not asked to sort by itself. The model sorts, and the arrow is set from
    // sortOrder afterwards, so that it shows the direction the model has just used.
    connect(lvHistory->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        model_->SortListView(section);
        lvHistory->header()->setSortIndicator(section, model_->sortOrder());
    });
    lvHistory->viewport()->installEventFilter(this);

    frameOptions = Named(new QGroupBox(QStringLiteral("Options")), "frameOptions");
    // At least its width of old; wider where the captions need it.
    frameOptions->setMinimumWidth(Twips::Pixels(2895));
    frameOptions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* options = new QVBoxLayout(frameOptions);
    options->setSpacing(0);
    lblOptionsShow = Named(new QLabel(QStringLiteral("Show:")), "lblOptionsShow");
    options->addWidget(lblOptionsShow);
    options->addSpacing(Twips::Pixels(60));
    rbOptionsShow[0] = Named(new QRadioButton(QStringLiteral("All")), "rbOptionsShow0");
    rbOptionsShow[1] = Named(new QRadioButton(QStringLiteral("Pick date")), "rbOptionsShow1");
    // Checked before toggled is connected further down, so this starts no refresh; the
    // constructor's last line fills the list.
    rbOptionsShow[0]->setChecked(true);
    // Days are not offered: the option, its calendar and "OK" stay hidden.
    rbOptionsShow[1]->hide();
    dpOptionsPickDateShow = Named(new QCalendarWidget, "dpOptionsPickDateShow");
    dpOptionsPickDateShow->hide();
    cmdOptionsPickDateShow = Named(new QPushButton(QStringLiteral("OK")), "cmdOptionsPickDateShow");
    cmdOptionsPickDateShow->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{rbOptionsShow[0], rbOptionsShow[1],
                                                      dpOptionsPickDateShow, cmdOptionsPickDateShow})
        options->addWidget(w);
    options->addSpacing(Twips::Pixels(300));
    lblOptionsFilter = Named(new QLabel(QStringLiteral("Filter (hide):")), "lblOptionsFilter");
    options->addWidget(lblOptionsFilter);
    options->addSpacing(Twips::Pixels(20));
    for (const FilterBoxRow& f : kFilterBoxes) {
        auto* box = Named(new QCheckBox(QString::fromLatin1(f.caption)), f.name);
        this->*f.box = box;
        if (f.groupStart) options->addSpacing(Twips::Pixels(100));
        options->addWidget(box);
        // clicked comes from the user's clicks and not from setChecked, so setting a box in code
        // reloads nothing by itself.
        connect(box, &QCheckBox::clicked, this, &frmLogHistory::RefreshHistory);
    }
    options->addSpacing(Twips::Pixels(100));
    lblOptionsLegend = Named(new QLabel(QStringLiteral("Legend:")), "lblOptionsLegend");
    options->addWidget(lblOptionsLegend);
    options->addSpacing(Twips::Pixels(40));
    for (const LogHistory::Kind& k : LogHistory::Kinds()) {
        const QString suffix = QString::fromLatin1(k.legendName);
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("imgLegend") + suffix);
        picture->setPixmap(ImageLists::LogKind(k.icon));
        picture->setFixedSize(Twips::Pixels(240), Twips::Pixels(240));
        auto* caption = new QLabel(QString::fromLatin1(k.caption));
        caption->setObjectName(QStringLiteral("lblLegend") + suffix);
        auto* row = new QHBoxLayout;
        row->setSpacing(Twips::Pixels(120));
        row->addWidget(picture);
        row->addWidget(caption, 1);
        options->addLayout(row);
    }
    options->addStretch(1);

    frameSearch = Named(new QGroupBox(QStringLiteral("Search")), "frameSearch");
    txtSearch = Named(new QLineEdit, "txtSearch");
    (new QVBoxLayout(frameSearch))->addWidget(txtSearch);
    // Nothing offers a search: the box stays hidden and does nothing.
    frameSearch->hide();

    cmdClose = Named(new QPushButton(QStringLiteral("Close")), "cmdClose");
    cmdClose->setFixedWidth(Twips::Pixels(1575));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // The list spans rows 0 to 2 beside the options and Close. Row 2 takes the spare height, which
    // keeps those two at the top when the window grows.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Twips::Pixels(120), Twips::Pixels(120), Twips::Pixels(120), Twips::Pixels(120));
    grid->setHorizontalSpacing(Twips::Pixels(360));
    grid->addWidget(lvHistory, 0, 0, 3, 1);
    grid->addWidget(frameOptions, 0, 1);
    grid->addWidget(cmdClose, 1, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(frameSearch, 3, 0);

    mnuHistoryOptions = new QMenu(this);
    mnuHistoryOptions->setObjectName(QStringLiteral("mnuHistoryOptions"));
    mnuPlayerAll = mnuHistoryOptions->addAction(QStringLiteral("Player All"));
    mnuPlayerAll->setObjectName(QStringLiteral("mnuPlayerAll"));
    mnuPlayerSelected = mnuHistoryOptions->addAction(QStringLiteral("Player Selected"));
    mnuPlayerSelected->setObjectName(QStringLiteral("mnuPlayerSelected"));
    connect(mnuPlayerAll, &QAction::triggered, this, &frmLogHistory::mnuPlayerAll_Click);
    connect(mnuPlayerSelected, &QAction::triggered, this, &frmLogHistory::mnuPlayerSelected_Click);
    // toggled also reports the unchecking. Passing on only the checking keeps clearAll from
    // reloading the whole log over a player's rows just shown.
    connect(rbOptionsShow[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOptionsShow_Click();
    });

    // 14535 x 9855 twips of client area.
    resize(Twips::Pixels(14535), Twips::Pixels(9855));
    // The window has not been shown yet, so the layout is applied by hand; without it the viewport
    // width read below would not be that of the new size.
    layout()->activate();
    // The picture, the time and the name as wide as they come; the happening
    // takes the rest, and a long one ends in "…" inside the window.
    FittedColumns::Install(lvHistory,
                           {{}, {.widest = "99-99-9999 - 99:99:99"}, {.yields = true}, {.yields = true}},
                           lvHistory->viewport()->width());
    RefreshHistory();
}

void frmLogHistory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred at the first show only, so a window hidden and shown again is not moved back to the
    // middle.
    if (placed_) return;
    placed_ = true;
    const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (!s) return;
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

QCheckBox* frmLogHistory::FilterBox(Filter filter) const {
    for (const auto& f : kFilterBoxes)
        if (f.filter == filter) return this->*f.box;
    return nullptr;
}

// A checked box means its kind is to be hidden. The boxes must exist, so this cannot run before
// the constructor's loop over kFilterBoxes.
LogHistory::Filters frmLogHistory::Filters() const {
    LogHistory::Filters filters;
    for (const auto& f : kFilterBoxes)
        filters.set(f.filter, (this->*f.box)->isChecked());
    return filters;
}

// Asked afresh at every load, so the list follows whichever server window is active then. With
// none active the name is empty.
QString frmLogHistory::LoggingFile() {
    const WindowContext* active = ServerWindows::Active().Context();
    return active ? ChatTables::LoggingFile(active->ProfileFolder()) : QString();
}

// Also the way back from a player's view: a click on a filter box or on "All" ends here and
// replaces the rows with those of the whole filtered log.
void frmLogHistory::RefreshHistory() {
    model_->setRows(LogHistory::Refresh(LoggingFile(), Filters()), LogHistoryModel::Placing::AsRead);
    model_->SortListView(LogHistoryModel::DateTimeColumn);
    lvHistory->header()->setSortIndicator(LogHistoryModel::DateTimeColumn, model_->sortOrder());
}

void frmLogHistory::rbOptionsShow_Click() {
    dpOptionsPickDateShow->hide();
    cmdOptionsPickDateShow->hide();
    RefreshHistory();
}

// "All" no longer describes a list narrowed to one player. Unchecked, it can be clicked again, and
// that change reloads the log; a click on an option still checked would toggle nothing.
void frmLogHistory::clearAll() {
    // A chosen option of a group cannot be unchosen while the group is exclusive.
    rbOptionsShow[0]->setAutoExclusive(false);
    rbOptionsShow[0]->setChecked(false);
    rbOptionsShow[0]->setAutoExclusive(true);
}

// asShown gives the text in the cell, for the menu captions; otherwise it is the PlayerRole value,
// which the log lookups take. Without a selection the result is empty.
QString frmLogHistory::selectedName(bool asShown) const {
    const QModelIndexList rows = lvHistory->selectionModel()->selectedRows(LogHistoryModel::NameColumn);
    return rows.isEmpty()
               ? QString()
               : rows.first().data(asShown ? int(Qt::DisplayRole) : LogHistoryModel::PlayerRole).toString();
}

QString frmLogHistory::selectedTag() const {
    const QModelIndexList rows = lvHistory->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data(LogHistoryModel::TagRole).toString();
}

bool frmLogHistory::PrepareHistoryMenu(const QPoint& viewportPosition) {
    const QModelIndex at = lvHistory->indexAt(viewportPosition);
    if (!at.isValid()) return false;
    // Done first: selectedName and selectedTag below read the selection, and a right click must
    // count for the row under it, not the one chosen earlier.
    lvHistory->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    const QString name = menuText(selectedName(true));
    mnuPlayerAll->setText(QStringLiteral("Show all activities of: ") + name);
    const QString tag = selectedTag();
    // A row tagged TagChat gives "Show IngameChat Text activities of: " and the name. Tags other
    // than these three have no caption, and the second entry is hidden.
    const char* caption = tag == LogHistory::TagPlayerWarns  ? "Show IngameChat Warn activities of: "
                          : tag == LogHistory::TagChat       ? "Show IngameChat Text activities of: "
                          : tag == LogHistory::TagConnection ? "Show IngameChat Connection activities of: "
                                                             : nullptr;
    mnuPlayerSelected->setVisible(caption != nullptr);
    if (caption) mnuPlayerSelected->setText(QString::fromLatin1(caption) + name);
    return true;
}

void frmLogHistory::mnuPlayerAll_Click() {
    if (!lvHistory->selectionModel()->hasSelection()) return;
    // Taken before setRows replaces the rows it comes from. The filter boxes play no part here:
    // PlayerAll gets the file and the name alone.
    const QString name = selectedName();
    model_->setRows(LogHistory::PlayerAll(LoggingFile(), name), LogHistoryModel::Placing::AsRead);
    model_->SortListView(LogHistoryModel::DateTimeColumn);
    lvHistory->header()->setSortIndicator(LogHistoryModel::DateTimeColumn, model_->sortOrder());
    clearAll();
}

void frmLogHistory::mnuPlayerSelected_Click() {
    if (!lvHistory->selectionModel()->hasSelection()) return;
    const QString name = selectedName();
    // A tag without a view leaves the rows as they are.
    if (const auto view = LogHistory::ViewOfTag(selectedTag()))
        // No sort of its own: the rows take the places the last sort gives them.
        model_->setRows(LogHistory::PlayerRows(*view, LoggingFile(), name), LogHistoryModel::Placing::BySort);
    clearAll();
}

bool frmLogHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lvHistory->viewport()) return QDialog::eventFilter(watched, event);
    // released, when set, is a position in the viewport, hence mapToGlobal for the menu. No menu
    // opens beside the rows, where PrepareHistoryMenu returns false. taken decides whether the
    // list still gets the event.
    const modFormControls::RightButton right = modFormControls::ListRightButton(event);
    if (right.released && PrepareHistoryMenu(*right.released))
        mnuHistoryOptions->popup(lvHistory->viewport()->mapToGlobal(*right.released));
    return right.taken;
}
