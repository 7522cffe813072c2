/*
 * Lists a server's bans and lifts them by command. Get Banlist starts a ListFetch;
 * tmrUnban_Timer() asks it for the reply on each tick and turns the parsed bans into rows. The
 * four unban buttons share runUnban(), where the button's entry in kUnbans says which command to
 * send and whether its value comes from the selected row or a typed box. UpdateListButtons() keeps
 * the two list buttons in step with the selected row. Fetch and unbans both use the window that
 * was active at construction.
 */
#include "punkbuster/frmPunkbusterUnban.h"

#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "core/modSorting.h"
#include "punkbuster/PunkBusterCommand.h"
#include "punkbuster/PunkbusterListReply.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// A value from the list goes into its command only when it cannot change
// the command's structure; what the admin types goes out as typed.
const frmPunkbusterUnban::UnbanRow kUnbans[] = {
    {.button = &frmPunkbusterUnban::cmdUnbanGUIDList,
     .command = "pb_sv_UnBanGuid ",
     .column = frmPunkbusterUnban::Guid,
     .quoted = true},
    {.button = &frmPunkbusterUnban::cmdUnbanSlotNumberList,
     .command = "pb_sv_UnBan ",
     .column = frmPunkbusterUnban::Slot,
     .quoted = true},
    {.button = &frmPunkbusterUnban::cmdUnbanGuid,
     .command = "pb_sv_UnBanGuid ",
     .box = &frmPunkbusterUnban::txtUnbanGuid,
     .quoted = true},
    {.button = &frmPunkbusterUnban::cmdUnbanSlotNumber,
     .command = "pb_sv_UnBan ",
     .box = &frmPunkbusterUnban::txtUnbanSlotNumber},
};

} // namespace

frmPunkbusterUnban::frmPunkbusterUnban(QWidget* parent) : QDialog(parent), window_(ServerWindows::Active()) {
    setObjectName(QStringLiteral("frmPunkbusterUnban"));
    setWindowTitle(QStringLiteral("PunkBuster unban"));
    setModal(true);

    cmdGetBanlist = PunkBusterDialogs::Button("cmdGetBanlist", "Get Banlist");
    lvUnban = modFormControls::NewListView("lvUnban");
    lvUnban->setSelectionMode(QAbstractItemView::SingleSelection);
    // A header emits sectionClicked only while its sections are clickable, and the sorting
    // connected below depends on that.
    lvUnban->header()->setSectionsClickable(true);
    cmdUnbanSlotNumberList = PunkBusterDialogs::Button("cmdUnbanSlotNumberList", "Unban Slot");
    cmdUnbanGUIDList = PunkBusterDialogs::Button("cmdUnbanGUIDList", "Unban GUID");
    lblManualUnban = PunkBusterDialogs::Heading("lblManualUnban", "Manual Unban");
    lblUnbanGuid = NamedLabel("lblUnbanGuid", "GUID:");
    txtUnbanGuid = Named(new QLineEdit, "txtUnbanGuid");
    cmdUnbanGuid = PunkBusterDialogs::Button("cmdUnbanGuid", "Unban");
    lblUnbanSlotNumber = NamedLabel("lblUnbanSlotNumber", "Slotnumber:");
    txtUnbanSlotNumber = Named(new QLineEdit, "txtUnbanSlotNumber");
    cmdUnbanSlotNumber = PunkBusterDialogs::Button("cmdUnbanSlotNumber", "Unban");
    cmdClose = PunkBusterDialogs::Button("cmdClose", "OK");
    pbUnban = Named(new QProgressBar, "pbUnban");
    pbUnban->setTextVisible(false);
    pbUnban->setValue(0);

    auto* top = new QHBoxLayout;
    top->addWidget(cmdGetBanlist);
    top->addWidget(pbUnban, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(cmdUnbanSlotNumberList);
    listButtons->addWidget(cmdUnbanGUIDList);
    auto* manual = new QGridLayout;
    manual->addWidget(lblManualUnban, 0, 0, 1, 3);
    manual->addWidget(lblUnbanGuid, 1, 0);
    manual->addWidget(txtUnbanGuid, 1, 1);
    manual->addWidget(cmdUnbanGuid, 1, 2);
    manual->addWidget(lblUnbanSlotNumber, 2, 0);
    manual->addWidget(txtUnbanSlotNumber, 2, 1);
    manual->addWidget(cmdUnbanSlotNumber, 2, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(lvUnban, 1);
    main->addLayout(listButtons);
    main->addLayout(manual);
    main->addLayout(bottom);
    resize(600, 440);

    tmrUnban.setInterval(1000);
    // Built only now because it takes pbUnban, which is null until created above; the optional
    // stays empty up to this point.
    fetch_.emplace(this, &tmrUnban, pbUnban, window_);
    connect(cmdGetBanlist, &QPushButton::clicked, this, &frmPunkbusterUnban::cmdGetBanlist_Click);
    connect(&tmrUnban, &QTimer::timeout, this, &frmPunkbusterUnban::tmrUnban_Timer);
    connect(lvUnban, &QTreeWidget::itemSelectionChanged, this, &frmPunkbusterUnban::UpdateListButtons);
    // A cleared list or a changed cell changes what the selection holds
    // without always telling the selection.
    QAbstractItemModel* rows = lvUnban->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &frmPunkbusterUnban::UpdateListButtons);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &frmPunkbusterUnban::UpdateListButtons);
    connect(rows, &QAbstractItemModel::dataChanged, this, &frmPunkbusterUnban::UpdateListButtons);
    // The lambda keeps the index into kUnbans, so a new entry there is wired up without further
    // code, provided its button has been created by now.
    for (int row = 0; row < int(std::size(kUnbans)); ++row)
        connect(this->*kUnbans[row].button, &QPushButton::clicked, this, [this, row] { runUnban(row); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(lvUnban->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The sort counts columns from 1, so a click on Slot, section 1, passes 2. Slots are
        // compared as numbers, because as text 10 counts as less than 9.
        modSorting::SortListView(lvUnban, section + 1,
                                 section == Slot ? QStringLiteral("NUMBER") : QString());
    });
    // Sends the box's events through eventFilter(), which limits what can be typed there.
    txtUnbanSlotNumber->installEventFilter(this);

    // Load: the language's captions, then the columns.
    modMultiLanguage::ApplyLanguage(this);
    lvUnban->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Slot"), QStringLiteral("GUID")});
    // Widths in twips, 1440 to the inch: at 96 dots per inch 2091 comes to about 139 pixels.
    const double widths[] = {2091, 836.4, 5143.86};
    for (int c = 0; c < 3; ++c)
        lvUnban->setColumnWidth(c, Twips::Pixels(widths[c]));
    // Nothing is selected yet, so both list buttons start disabled.
    UpdateListButtons();
}

frmPunkbusterUnban::~frmPunkbusterUnban() {
    // The list empties its rows as it goes, after this window's own parts:
    // no change for the list's buttons then.
    lvUnban->model()->disconnect(this);
    // The selection signal comes from the list itself and the row signals from its model, so each
    // sender needs its own disconnect.
    lvUnban->disconnect(this);
}

void frmPunkbusterUnban::cmdGetBanlist_Click() {
    // Clearing the old rows is handed over as a callback and happens when the fetch calls it. It
    // resets the model, which runs UpdateListButtons() again.
    fetch_->Start(
        QStringLiteral("pb_sv_banlist"), [this] { lvUnban->clear(); }, true);
}

void frmPunkbusterUnban::tmrUnban_Timer() {
    // The list is read from below the command's echo, which the fetch puts
    // before the reply as the console showed it.
    const std::optional<QStringList> reply = fetch_->Tick();
    // Without a reply on this tick the rows stay untouched; a reply that lists no bans adds none.
    if (!reply) return;
    // The order name, slot, GUID must match the Column enum, by which selected() and the sorting
    // address the cells. The list owns the items added.
    for (const PunkbusterList::Ban& ban : PunkbusterList::ReadBanList(*reply))
        lvUnban->addTopLevelItem(new QTreeWidgetItem(QStringList{ban.name, ban.slot, ban.guid}));
}

void frmPunkbusterUnban::UpdateListButtons() {
    // No selection and an empty cell count alike: a ban listed without a GUID leaves just the slot
    // button enabled.
    const auto filled = [this](Column column) {
        const std::optional<QString> cell = selected(column);
        return cell && !cell->isEmpty();
    };
    cmdUnbanSlotNumberList->setEnabled(filled(Slot));
    cmdUnbanGUIDList->setEnabled(filled(Guid));
}

std::optional<QString> frmPunkbusterUnban::selected(Column column) const {
    const QList<QTreeWidgetItem*> rows = lvUnban->selectedItems();
    if (rows.isEmpty()) return std::nullopt;
    // The list allows a single selection, so the first item is the only one.
    return rows.first()->text(column);
}

void frmPunkbusterUnban::runUnban(int row) {
    const UnbanRow& u = kUnbans[row];
    QString value;
    // An entry has either a box or a column; the column stays at -1 for typed values and must not
    // be used for them.
    if (u.box) {
        value = (this->*u.box)->text();
    } else {
        const std::optional<QString> cell = selected(Column(u.column));
        // Nothing is sent when the selection has gone by the time the click is handled.
        if (!cell) return;
        // A listed value that fails the check ends the unban here, before any command is built.
        if (!CommandValue::CheckOrWarn(*cell, u.column == Guid ? QStringLiteral("GUID")
                                                               : QStringLiteral("ban number")))
            return;
        value = *cell;
    }
    // For slot 12 the list button sends pb_sv_UnBan "12", while the typed box sends pb_sv_UnBan
    // 12, its entry being the one without quotes.
    if (u.quoted) value = QLatin1Char('"') + value + QLatin1Char('"');
    ServerConnection* connection = window_.Connection();
    // The dialog stays open either way, so several bans can be lifted in turn. The row of a lifted
    // ban remains until the list is fetched again.
    if (!connection) return;
    // PunkBuster writes its ban file a second after the unban, on the same
    // server.
    (new PunkBusterCommand(*connection, this,
                           {.command = QString::fromLatin1(u.command) + value,
                            .delay = 1,
                            .then = QStringLiteral("pb_sv_UpdBanFile")}))
        ->Start();
}

// The OK button, Escape and the window's close button all arrive here, as QDialog passes accept()
// and reject() on to done().
void frmPunkbusterUnban::done(int result) {
    // Its list read ends with it.
    fetch_->Stop();
    PunkBusterDialogs::CloseAndEnd(this, result);
}

bool frmPunkbusterUnban::eventFilter(QObject* watched, QEvent* event) {
    // The event type has to be tested before the cast, since only a key event may be treated as a
    // QKeyEvent. Returning true swallows the key, so the box never sees it.
    if (watched == txtUnbanSlotNumber && event->type() == QEvent::KeyPress &&
        modFormControls::TypesOtherThanDigitsPointAndBlank(static_cast<QKeyEvent*>(event)))
        return true;
    // Other events, and the keys the box accepts, take their normal course.
    return QDialog::eventFilter(watched, event);
}
