/*
 * Keeps a list of timed messages and says them on the game server one after another. The rows are
 * held in the tree lvMessageList itself; Rows and SetRows convert them for the file page and the
 * PunkBuster tasks. Start checks the intervals, shows row 0 and starts a one-second timer; its
 * ticks fill the progress bar, and a full bar sends the current row's message and moves on to the
 * next. CheckList works out button and tab states afresh from the list, the selection, the
 * rotation and the anti-cheat state. Editing is locked while the rotation runs.
 */
#include "server/messaging/ucMessagingCenter.h"

#include "core/ListRows.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/PlainText.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/model/UnsentNotice.h"
#include "server/connection/replies/ServerState.h"
#include "server/messaging/MessageListFilesPage.h"
#include "server/messaging/PBTaskMessagesPage.h"
#include "server/messaging/PBTaskSetter.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;
namespace mc = modMessagingCenter;

namespace {

const QString kTitle = QStringLiteral("Messaging Center");
const char* const kLanguageSection = "frmDialogMessagingCenter";

// The games' colour codes ^0 to ^9 as the buttons draw them.
struct ColourCode {
    const char* background;
    bool dark; // white caption
};
// Indexed by the digit of the code: kColours[1] is ^1, red with a white caption. The order on
// screen comes from kColourOrder instead.
constexpr ColourCode kColours[10] = {
    {.background = "#000000", .dark = true},  {.background = "#ff0000", .dark = true},
    {.background = "#00ff00", .dark = false}, {.background = "#ffff00", .dark = false},
    {.background = "#0000ff", .dark = true},  {.background = "#00ffff", .dark = false},
    {.background = "#ff00ff", .dark = true},  {.background = "#ffffff", .dark = false},
    {.background = "#008000", .dark = true},  {.background = "#808080", .dark = true},
};
// The column order of the buttons: ^1 to ^9, then ^0.
constexpr int kColourOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Sizes of the layout, in pixels.
constexpr int kOptionsWidth = 217, kOptionsHeight = 265, kButtonWidth = 97, kButtonHeight = 25;

// The size is fixed, so a caption does not widen its button. The two move arrows pass
// kButtonHeight as their width and come out square, 25 by 25.
QPushButton* button(const char* name, const QString& caption, int width = kButtonWidth) {
    auto* b = Named(new QPushButton(caption), name);
    b->setFixedSize(width, kButtonHeight);
    return b;
}

} // namespace

ucMessagingCenter::ucMessagingCenter(ServerConnection* connection, const WindowContext* window)
    : connection_(connection), window_(window) {
    setObjectName(QStringLiteral("ucMessagingCenter"));
    setFocusPolicy(Qt::StrongFocus);
    // Six captions follow the language; everything else is English.
    const auto text = [](const char* key, const char* english) {
        return modMultiLanguage::Text(QLatin1String(kLanguageSection), QLatin1String(key),
                                      QString::fromLatin1(english));
    };

    // The pages are built before the model's signals are connected below, because CheckList
    // reaches into the list, the option tabs, the file page and pagePBTasks.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    tc1 = Named(new QTabWidget, "tc1");
    v->addWidget(tc1);
    pageMessages = buildMessagesPage();
    pagePBTasks = new PBTaskMessagesPage(connection_);
    // addTab makes the page a child of tc1, which the layout has made a child of this widget, so
    // Qt deletes them together with it.
    tc1->addTab(pageMessages, PlainText::Caption(text("TabAutomessages", "Messages")));
    tc1->addTab(pagePBTasks, PlainText::Caption(text("TabPBTaskMessages", "PB Task Messages")));

    // One tick is one second, the unit of the intervals, so the progress bar's value counts
    // seconds.
    tmrProcessBar.setInterval(1000);
    connect(&tmrProcessBar, &QTimer::timeout, this, &ucMessagingCenter::tmrProcessBar_Timer);
    // The buttons and the PunkBuster pages follow what they show as it
    // changes: the list's rows, their texts, the selection and the current
    // row, the rotation (Start and Stop) and the server's anti-cheat state.
    const QAbstractItemModel* rows = lvMessageList->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ucMessagingCenter::CheckList);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ucMessagingCenter::CheckList);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &ucMessagingCenter::CheckList);
    connect(rows, &QAbstractItemModel::modelReset, this, &ucMessagingCenter::CheckList);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &ucMessagingCenter::CheckList);
    connect(rows, &QAbstractItemModel::dataChanged, this, &ucMessagingCenter::CheckList);
    connect(lvMessageList, &QTreeWidget::currentItemChanged, this, &ucMessagingCenter::CheckList);

    // Hidden before the width is taken, so that the size hint below measures three tabs and not
    // four. During an edit this tab takes the place of Add Message.
    setTabShown(tcOptions, pageEdit, false);
    // Its own width, or what its three tabs need in this font.
    tcOptions->setFixedWidth(qMax(kOptionsWidth, tcOptions->tabBar()->sizeHint().width() + 6));
    cmdStop->setEnabled(false);
    modMultiLanguage::KeepTexts(this);
    // Sets the first button and tab states; the signals connected above report later changes only.
    CheckList();
}

ucMessagingCenter::~ucMessagingCenter() {
    // Its run ends while it is whole (it says nothing to a centre that goes).
    if (setter_) setter_->disconnect(this);
    // The setter is disconnected before this call: an "ended" signal sent while cancelling would
    // otherwise run tasksSent, which touches the controls and opens a box, in the middle of
    // destruction.
    RconAction::CancelAllOf(this);
    // The lists go after this object: a selection change on their way out
    // must not reach a handler of a control that is gone.
    lvMessageList->disconnect(this);
    // The view and its model are separate senders, and both lead to CheckList, so each has to be
    // disconnected.
    lvMessageList->model()->disconnect(this);
}

// ---- Building ----------------------------------------------------------------------------

QWidget* ucMessagingCenter::buildMessagesPage() {
    // The list with its countdown and buttons goes on the left and takes the spare width; the
    // option tabs on the right keep their size. The buttons are connected at the end, once all of
    // them exist.
    auto* page = Named(new QWidget, "pageMessages");
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    lvMessageList = modFormControls::NewListView("lvMessageList");
    lvMessageList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMessageList->setHeaderLabels({QStringLiteral("Message"), QStringLiteral("Interval (sec)")});
    // Lets eventFilter see the list's Show and Resize events, on which it sets the column widths
    // again.
    lvMessageList->installEventFilter(this);
    left->addWidget(lvMessageList, 1);

    auto* countRow = new QHBoxLayout;
    pb1 = Named(new QProgressBar, "pb1");
    pb1->setTextVisible(false);
    // A QProgressBar with the range 0 to 0 shows a busy animation, so the idle bar gets 0 to 1 and
    // stands at 0.
    pb1->setRange(0, 1);
    pb1->setValue(0);
    pb1->setFixedHeight(17);
    lblCountDown = NamedLabel("lblCountDown", "0");
    lblCountDown->setFixedWidth(33);
    lblCountDown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdClear = button("cmdClear", QStringLiteral("Clear"));
    countRow->addWidget(pb1, 1);
    countRow->addWidget(lblCountDown);
    countRow->addWidget(cmdClear);
    left->addLayout(countRow);

    auto* buttonRow = new QHBoxLayout;
    cmdStart = button("cmdStart", QStringLiteral("Start"));
    cmdStop = button("cmdStop", QStringLiteral("Stop"));
    lblNextMessage = NamedLabel("lblNextMessage", "");
    // Shown by setRotationControls only while the rotation runs.
    lblNextMessage->hide();
    // Down and up double arrows (the classic symbol-font characters have no
    // font here).
    cmdMoveDown = button("cmdMoveDown", QString(QChar(0x21D3)), kButtonHeight);
    cmdMoveUp = button("cmdMoveUp", QString(QChar(0x21D1)), kButtonHeight);
    cmdEditRule = button("cmdEditRule", QStringLiteral("Edit"));
    cmdRemoveRule = button("cmdRemoveRule", QStringLiteral("Remove"));
    buttonRow->addWidget(cmdStart);
    buttonRow->addWidget(cmdStop);
    buttonRow->addWidget(lblNextMessage, 1);
    // With lblNextMessage hidden, this spacer takes the free width and keeps the move and edit
    // buttons at the right edge. Once the label is shown, its stretch factor of 1 takes that width
    // instead.
    buttonRow->addStretch(0);
    for (QPushButton* b : {cmdMoveDown, cmdMoveUp, cmdEditRule, cmdRemoveRule})
        buttonRow->addWidget(b);
    left->addLayout(buttonRow);
    h->addLayout(left, 1);

    tcOptions = Named(new QTabWidget, "tcOptions");
    tcOptions->setFixedSize(kOptionsWidth, kOptionsHeight);
    pageAdd = buildMessagePage(false);
    pageEdit = buildMessagePage(true);
    // The file page reaches the list only through these calls, so it reads the rows as they are at
    // that moment. A loaded list goes through SetRows, which also drops an edit that is still
    // open.
    pageSaveLoad = new MessageListFilesPage({.rows = [this] { return Rows(); },
                                             .replace = [this](const QList<mc::Row>& rows) { SetRows(rows); },
                                             .running = [this] { return Running(); }});
    pagePB = buildPBPage();
    tcOptions->addTab(pageAdd, QStringLiteral("Add Message"));
    tcOptions->addTab(pageEdit, QStringLiteral("Edit Message"));
    tcOptions->addTab(pageSaveLoad, QStringLiteral("Save/Load"));
    tcOptions->addTab(pagePB, QStringLiteral("PB"));
    h->addWidget(tcOptions, 0, Qt::AlignTop);

    connect(cmdClear, &QPushButton::clicked, this, &ucMessagingCenter::cmdClear_Click);
    connect(cmdStart, &QPushButton::clicked, this, &ucMessagingCenter::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &ucMessagingCenter::cmdStop_Click);
    connect(cmdMoveDown, &QPushButton::clicked, this, &ucMessagingCenter::cmdMoveDown_Click);
    connect(cmdMoveUp, &QPushButton::clicked, this, &ucMessagingCenter::cmdMoveUp_Click);
    connect(cmdEditRule, &QPushButton::clicked, this, &ucMessagingCenter::cmdEditRule_Click);
    connect(cmdRemoveRule, &QPushButton::clicked, this, &ucMessagingCenter::cmdRemoveRule_Click);
    // The selection is watched as well as the current row, because the two can change apart:
    // clearSelection in selectRow leaves the current row where it is.
    connect(lvMessageList, &QTreeWidget::itemSelectionChanged, this, &ucMessagingCenter::CheckList);
    return page;
}

QWidget* ucMessagingCenter::buildMessagePage(bool edit) {
    // Add and Edit share this layout; `edit` picks the object names, the members that keep the
    // controls and the slot of the action button. The controls are held in locals until then, so
    // one body serves both pages.
    auto* page = Named(new QWidget, edit ? "pageEditMessage" : "pageAddMessage");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(1);
    auto* message = Named(new QPlainTextEdit, edit ? "txtEditMessage" : "txtMessage");
    auto* time = Named(new QLineEdit, edit ? "txtEditTime" : "txtTime");
    time->setFixedWidth(49);
    auto* action =
        button(edit ? "cmdEditEdit" : "cmdAdd", edit ? QStringLiteral("Edit") : QStringLiteral("Add"));
    grid->addWidget(NamedLabel(edit ? "lblEditMessage" : "lblMessage", "Message:"), 0, 0);
    grid->addWidget(message, 1, 0, 10, 1);
    QList<QPushButton*>& colours = edit ? cmdEditMessagesPMColor : cmdAddMessagesPMColor;
    // Sized first because the buttons are not made in index order: row 0 fills index 1, and row 9
    // fills index 0. Afterwards the index is the colour code.
    colours.resize(10);
    for (int row = 0; row < 10; ++row) {
        const int code = kColourOrder[row];
        const QByteArray name =
            (edit ? QByteArray("cmdEditMessagesPMColor") : QByteArray("cmdAddMessagesPMColor")) +
            QByteArray::number(code);
        auto* b = Named(new QPushButton(QStringLiteral("^%1").arg(code)), name.constData());
        b->setFixedSize(25, 17);
        // A click leaves the keyboard focus where it is.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #606060; "
                           "font-size: 7pt; } QPushButton:disabled { color: #a0a0a0; }")
                .arg(QLatin1String(kColours[code].background),
                     kColours[code].dark ? QStringLiteral("white") : QStringLiteral("black")));
        colours[code] = b;
        grid->addWidget(b, 1 + row, 1);
        // `message` is captured as this page's own box, so the buttons of the Add page never write
        // into the Edit page's text.
        connect(b, &QPushButton::clicked, this, [this, message, code] { insertColourCode(message, code); });
    }
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(NamedLabel(edit ? "lblEditTime" : "lblTime", "Interval (sec):"));
    timeRow->addStretch(1);
    timeRow->addWidget(time);
    grid->addLayout(timeRow, 11, 0, 1, 2);
    grid->addWidget(action, 12, 0, 1, 2, Qt::AlignLeft);
    // Row 10 holds the last colour button; it takes the spare height, so the buttons above it stay
    // close together.
    grid->setRowStretch(10, 1);
    if (edit) {
        txtEditMessage = message;
        txtEditTime = time;
        cmdEditEdit = action;
        connect(action, &QPushButton::clicked, this, &ucMessagingCenter::cmdEditEdit_Click);
    } else {
        txtMessage = message;
        txtTime = time;
        cmdAdd = action;
        time->installEventFilter(this);
        connect(action, &QPushButton::clicked, this, &ucMessagingCenter::cmdAdd_Click);
    }
    return page;
}

QWidget* ucMessagingCenter::buildPBPage() {
    auto* page = Named(new QWidget, "pagePB");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    cmdSetAsPBTask = button("cmdSetAsPBTask", QStringLiteral("Set as PB task"), 153);
    lblPBTaskExplain = NamedLabel(
        "lblPBTaskExplain", "Adds the messages automatically to the punkbuster tasks list. Automessages "
                            "keep running on the server even when CoD VN is not connected!");
    lblPBTaskExplain->setWordWrap(true);
    lblWaitSending = NamedLabel("lblWaitSending", "Please wait. Sending data to the server...");
    lblWaitSending->setWordWrap(true);
    lblWaitSending->hide();
    v->addWidget(cmdSetAsPBTask);
    v->addWidget(lblPBTaskExplain);
    v->addWidget(lblWaitSending);
    v->addStretch(1);
    connect(cmdSetAsPBTask, &QPushButton::clicked, this, &ucMessagingCenter::cmdSetAsPBTask_Click);
    return page;
}

bool ucMessagingCenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key before the box sees it. This covers key presses only:
        // text that comes in another way, such as from the box's context menu, is judged later by
        // IntervalProblem.
        if (watched == txtTime && modFormControls::TypesOtherThanDigitsAndPoint(key)) return true;
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (watched == lvMessageList) applyColumnProportions();
    }
    return QWidget::eventFilter(watched, event);
}

void ucMessagingCenter::applyColumnProportions() {
    // The viewport is the width without the frame and scroll bar. At 510 pixels the columns get
    // 387 and 96, both rounded down, and 27 stay free.
    const int width = lvMessageList->viewport()->width();
    lvMessageList->setColumnWidth(0, int(0.76 * width));
    lvMessageList->setColumnWidth(1, int(0.19 * width));
}

void ucMessagingCenter::setTabShown(QTabWidget* tabs, QWidget* page, bool shown) {
    // indexOf gives -1 for a page that is not in these tabs, and nothing happens then. The tab is
    // touched only when its state really changes, since CheckList calls this on every list or
    // selection change.
    const int index = tabs->indexOf(page);
    if (index >= 0 && tabs->isTabVisible(index) != shown) tabs->setTabVisible(index, shown);
}

// ---- The list ------------------------------------------------------------------------------

QList<mc::Row> ucMessagingCenter::Rows() const {
    QList<mc::Row> rows;
    for (int i = 0; i < lvMessageList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvMessageList->topLevelItem(i);
        rows.append(mc::Row{.message = item->text(0), .interval = item->text(1)});
    }
    return rows;
}

void ucMessagingCenter::SetRows(const QList<mc::Row>& rows) {
    // clear() deletes the items, so the pointer to the row being edited has to go first.
    editRow_ = nullptr;
    lvMessageList->clear();
    for (const mc::Row& row : rows)
        lvMessageList->addTopLevelItem(new QTreeWidgetItem(QStringList{row.message, row.interval}));
}

void ucMessagingCenter::selectRow(int row) {
    QTreeWidgetItem* item = lvMessageList->topLevelItem(row);
    lvMessageList->clearSelection();
    // topLevelItem gives null for an index outside the list, such as the -1 that comes from
    // removing the only row. The selection is then already cleared, and nothing else is selected.
    if (!item) return;
    lvMessageList->setCurrentItem(item);
    item->setSelected(true);
    lvMessageList->scrollToItem(item);
}

void ucMessagingCenter::forgetRow(QTreeWidgetItem* row) {
    // To be called before a row is deleted; otherwise cmdEditEdit_Click would write through a
    // pointer to a deleted item. Another row's edit goes on.
    if (editRow_ == row) editRow_ = nullptr;
}

void ucMessagingCenter::cmdAdd_Click() {
    const QString message = txtMessage->toPlainText();
    const QString time = txtTime->text();
    // Only empty fields are refused here, and each one is named. Whether the interval is a usable
    // number is checked when the rotation starts or the tasks are built.
    if (message.isEmpty() || time.isEmpty()) {
        QString text = QStringLiteral("You forgot to fill in this field(s):");
        if (message.isEmpty()) text += QStringLiteral("\r\n -Message");
        if (time.isEmpty()) text += QStringLiteral("\r\n -Time");
        Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       QStringLiteral("Forgotten fields..."));
        return;
    }
    lvMessageList->addTopLevelItem(new QTreeWidgetItem(QStringList{message, time}));
}

void ucMessagingCenter::insertColourCode(QPlainTextEdit* box, int code) {
    // insertText works at the cursor and replaces selected text, if there is any. The focus then
    // goes to the box, so typing goes on behind the code.
    box->textCursor().insertText(QStringLiteral("^%1").arg(code));
    box->setFocus();
}

void ucMessagingCenter::cmdEditRule_Click() {
    QTreeWidgetItem* row = ListRows::SelectedRow(lvMessageList);
    if (!row) return;
    txtEditMessage->setPlainText(row->text(0));
    txtEditTime->setText(row->text(1));
    editRow_ = row;
    // Hiding the current tab makes Qt pick another one, so the Edit page is brought to the front
    // explicitly once it is visible.
    setTabShown(tcOptions, pageAdd, false);
    setTabShown(tcOptions, pageEdit, true);
    tcOptions->setCurrentWidget(pageEdit);
}

void ucMessagingCenter::cmdEditEdit_Click() {
    // The edit saves into the row it was opened on, wherever that row has
    // moved; a row removed meanwhile takes nothing.
    if (editRow_) {
        editRow_->setText(0, txtEditMessage->toPlainText());
        editRow_->setText(1, txtEditTime->text());
    }
    editRow_ = nullptr;
    setTabShown(tcOptions, pageAdd, true);
    // Add Message is made current before the Edit tab is hidden, so Qt does not have to choose a
    // neighbour.
    tcOptions->setCurrentWidget(pageAdd);
    setTabShown(tcOptions, pageEdit, false);
}

void ucMessagingCenter::cmdRemoveRule_Click() {
    QTreeWidgetItem* row = ListRows::SelectedRow(lvMessageList);
    if (!row) return;
    const int index = lvMessageList->indexOfTopLevelItem(row);
    forgetRow(row);
    // takeTopLevelItem hands the item over to the caller, so it must be deleted here.
    delete lvMessageList->takeTopLevelItem(index);
    // The row that moved up into the gap is selected, or the new last one: removing index 2 of
    // three rows gives min(2, 1) = 1. Removing the only row gives -1, which leaves nothing
    // selected.
    selectRow(qMin(index, lvMessageList->topLevelItemCount() - 1));
}

void ucMessagingCenter::cmdClear_Click() {
    // As in SetRows, the pointer goes before clear() deletes the items.
    editRow_ = nullptr;
    lvMessageList->clear();
}

void ucMessagingCenter::moveSelected(int by) {
    QTreeWidgetItem* row = ListRows::SelectedRow(lvMessageList);
    if (!row) return;
    const int from = lvMessageList->indexOfTopLevelItem(row);
    const int to = from + by;
    // At either end the row stays where it is and is only selected again.
    if (to < 0 || to >= lvMessageList->topLevelItemCount()) {
        selectRow(from);
        return;
    }
    // `to` counts in the list without the taken row, which fits both directions: in A, B, C,
    // moving B down takes it out (A, C) and inserts it at 2 (A, C, B). The item itself moves and
    // is not copied, so editRow_ stays valid.
    lvMessageList->insertTopLevelItem(to, lvMessageList->takeTopLevelItem(from));
    selectRow(to);
}

void ucMessagingCenter::cmdMoveUp_Click() {
    moveSelected(-1);
}

void ucMessagingCenter::cmdMoveDown_Click() {
    moveSelected(1);
}

// ---- The rotation ----------------------------------------------------------------------

void ucMessagingCenter::setRotationControls(bool running) {
    // These controls would change the rows or the text being edited. Save stays usable during the
    // rotation, as it only reads the list.
    QList<QWidget*> locked{lvMessageList, txtMessage,           cmdAdd, txtEditMessage, cmdEditEdit,
                           cmdClear,      pageSaveLoad->cmdLoad};
    for (QPushButton* b : cmdAddMessagesPMColor + cmdEditMessagesPMColor)
        locked << b;
    for (QWidget* w : locked)
        w->setEnabled(!running);
    cmdStop->setEnabled(running);
    // These are hidden because disabling them would not last: showRow moves the selection with
    // every message, and CheckList then sets their enabled state again.
    for (QWidget* w : {cmdMoveDown, cmdMoveUp, cmdEditRule, cmdRemoveRule})
        w->setVisible(!running);
    lblNextMessage->setVisible(running);
    // Start and the PB task button depend on Running(), which CheckList asks, so the callers start
    // or stop the timer before they come here.
    CheckList();
}

void ucMessagingCenter::showRow(int row) {
    // Prepares the row as the next one to be sent and sends nothing itself: the timer sends it
    // when the bar set up here is full.
    current_ = row;
    selectRow(row);
    const QTreeWidgetItem* item = lvMessageList->topLevelItem(row);
    lblNextMessage->setText(QStringLiteral("Next: ") + (item ? item->text(0) : QString()));
    // A missing row or an unreadable interval counts as one second, so the bar's maximum is never
    // 0.
    const int interval = item ? mc::IntervalSeconds(item->text(1)).value_or(1) : 1;
    pb1->setRange(0, interval);
    pb1->setValue(0);
    lblCountDown->setText(QString::number(interval));
}

void ucMessagingCenter::cmdStart_Click() {
    if (lvMessageList->topLevelItemCount() == 0 || Running()) return;
    // Checked for the whole list before anything starts, so that a bad interval further down does
    // not turn up in the middle of the rotation.
    const QString problem = mc::IntervalProblem(Rows());
    if (!problem.isEmpty()) {
        Prompt::MsgBox(problem, Prompt::Buttons::Ok, Prompt::Icon::Warning, kTitle);
        return;
    }
    // The first message goes out after its own interval, not at once. With intervals of 10 and 20
    // seconds, messages go at about 10, 30, 40 and 60 seconds.
    showRow(0);
    tmrProcessBar.start();
    setRotationControls(true);
}

void ucMessagingCenter::cmdStop_Click() {
    // The timer stops first, because setRotationControls ends in CheckList, which asks Running().
    tmrProcessBar.stop();
    setRotationControls(false);
    lblNextMessage->clear();
    lblCountDown->setText(QStringLiteral("0"));
    pb1->setValue(0);
}

void ucMessagingCenter::tmrProcessBar_Timer() {
    if (!Running()) return;
    const int count = lvMessageList->topLevelItemCount();
    // When the list no longer has the current row, the rotation begins again at row 0 without
    // sending. An empty list has to stop here too: below, the row is dereferenced and the count is
    // a divisor.
    if (count == 0 || current_ >= count) {
        showRow(0);
        return;
    }
    // With an interval of 3 the ticks bring the bar to 1, 2 and 3, and the label to 2, 1 and 0;
    // the third tick passes the check below and sends.
    pb1->setValue(pb1->value() + 1);
    lblCountDown->setText(QString::number(pb1->maximum() - pb1->value()));
    const bool plain = Preferences::IsOn(Preferences::IngameMessOnAuto);
    if (pb1->value() < pb1->maximum()) return;
    const QString message = lvMessageList->topLevelItem(current_)->text(0);
    // A timed message is a notice: the admin's own commands go first. A
    // refusal's box stays one box while it is open, however often the
    // rotation comes round.
    connection_->SendCommand(mc::SayCommand(message, plain), RconLane::Notice);
    // The remainder leads from the last row back to the first: of three rows, row 2 is followed by
    // (2 + 1) % 3 = 0. A single row follows itself.
    showRow((current_ + 1) % lvMessageList->topLevelItemCount());
}

void ucMessagingCenter::CheckList() {
    // Changes no rows and keeps nothing from an earlier call, so it may run at any time once the
    // pages are built. Several signals may lead here for one change, and the result is the same.
    const bool hasRows = lvMessageList->topLevelItemCount() > 0;
    cmdStart->setEnabled(hasRows && !Running());
    cmdSetAsPBTask->setEnabled(hasRows && !Running());
    pageSaveLoad->cmdSave->setEnabled(hasRows);

    // Any state other than On hides both PunkBuster pages.
    const bool punkBuster = connection_->AntiCheat() == AntiCheatState::On;
    setTabShown(tcOptions, pagePB, punkBuster);
    setTabShown(tc1, pagePBTasks, punkBuster);

    QTreeWidgetItem* row = ListRows::SelectedRow(lvMessageList);
    const bool usable = row && !row->text(0).isEmpty();
    // -1 stands for no selected row; `usable` is false then, so the move buttons stay off.
    const int index = row ? lvMessageList->indexOfTopLevelItem(row) : -1;
    cmdRemoveRule->setEnabled(usable);
    cmdEditRule->setEnabled(usable);
    cmdMoveUp->setEnabled(usable && index > 0);
    cmdMoveDown->setEnabled(usable && (index < lvMessageList->topLevelItemCount() - 1 || index == 0));
}

// ---- PunkBuster tasks ------------------------------------------------------------------------

void ucMessagingCenter::cmdSetAsPBTask_Click() {
    // The commands are built before anything is disabled, so a refused list leaves the controls as
    // they were.
    const mc::TaskCommands tasks = mc::BuildTaskCommands(Rows());
    if (!tasks.problem.isEmpty()) {
        Prompt::MsgBox(tasks.problem, Prompt::Buttons::Ok, Prompt::Icon::Warning, kTitle);
        return;
    }
    // Disables the whole centre until tasksSent, so the list cannot be edited and a second run
    // cannot be started from here while the commands go out.
    setEnabled(false);
    lblWaitSending->show();
    lblPBTaskExplain->hide();
    auto* setter = new PBTaskSetter(*connection_, this, tasks.commands);
    setter_ = setter;
    // Connected before Start(), so that a run that ends at once is still reported and the centre
    // is enabled again.
    connect(setter, &RconAction::ended, this, [this, setter](const RconAction::Result& result) {
        tasksSent(setter->Total(), setter->Set(), result);
    });
    setter->Start();
}

void ucMessagingCenter::tasksSent(qsizetype total, qsizetype set, const RconAction::Result& result) {
    using Ending = RconAction::Ending;
    // The controls come back before the ending is looked at, because some endings return below
    // without a box and would otherwise leave the centre disabled.
    setEnabled(true);
    lblWaitSending->hide();
    lblPBTaskExplain->show();
    // Disabling the centre took the keyboard focus away from the button that was clicked.
    setFocus();
    Prompt::Request box;
    // Silent shares the message of Sent, so a run that ends this way is also reported as done. For
    // a run that was refused or not connected, the box counts what is lacking: with 2 of 5 tasks
    // set it says "3 of 5".
    switch (result.ending) {
    case Ending::Sent:
    case Ending::Silent:
        box.text = QStringLiteral("Done adding automessages to pb tasks.\r\n\r\nYou don't need to turn on "
                                  "automessages in CoD VN as long as you keep the pb task messages set up!");
        box.icon = Prompt::Icon::Information;
        break;
    case Ending::NotConnected:
    case Ending::Refused:
        // The admin learns once how many tasks the server lacks.
        box.text =
            QStringLiteral("%1 of %2 tasks were not set on the server: %3.")
                .arg(total - set)
                .arg(total)
                .arg(result.ending == Ending::Refused ? QStringLiteral("refused by the Admin Control file")
                                                      : QStringLiteral("not connected"));
        box.icon = Prompt::Icon::Warning;
        box.title = kTitle;
        break;
    case Ending::NotSent:
    case Ending::Declined:
        // Cut off: the console names what did not go.
        return;
    }
    // After the refusal's own box, when there is one.
    UnsentNotice::Open(this, box);
}
