/*
 * Builds a rotation from gametype and map entries, or reads the server's own for editing by hand,
 * and sends either as a command. The rows of lstRotation are the state of the first way: the list
 * buttons change them, the list's signals then run ApplyEnables, and Set Rotation joins them into
 * txtRotation. For the second, a MapQuestion runs through the host and showRotation puts its
 * answer in txtRetrieveRotation, which the manual send reads. The handlers that change the list,
 * ask or send check Busy themselves and do not rely on a disabled button.
 */
#include "dialogs/maps/MapRotationPage.h"

#include "core/modFormControls.h"
#include "dialogs/maps/CutValueBox.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapDialogControls.h"
#include "dialogs/maps/MapDialogHost.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "dialogs/maps/MapQuestion.h"
#include "server/connection/model/ServerConnection.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace MapDialogs {

using namespace Controls;
using modFormControls::Named;

// Both arguments are kept by reference and must outlive the page. The constructor leaves the
// gametypes, the map names and the enable states unset; ShowGameTexts, FillMapList and
// ApplyEnables bring them.
MapRotationPage::MapRotationPage(const Parameters& parameters, MapDialogHost& host)
    : parameters_(parameters), host_(host) {
    setObjectName(QStringLiteral("tcpMapRotation"));
    auto* v = new QVBoxLayout(this);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    cbGametype = Named(new QComboBox, "cbGametype");
    lstMaps = NewList("lstMaps");
    left->addWidget(cbGametype);
    left->addWidget(lstMaps, 1);
    lists->addLayout(left, 2);

    auto* middle = new QVBoxLayout;
    cmdAdd = NewButton("cmdAdd");
    cmdAddAll = NewButton("cmdAddAll");
    cmdRemove = NewButton("cmdRemove");
    cmdClear = NewButton("cmdClear", "Clear");
    middle->addStretch(1);
    for (QPushButton* b : {cmdAdd, cmdAddAll, cmdRemove, cmdClear})
        middle->addWidget(b);
    middle->addStretch(1);
    lists->addLayout(middle);

    auto* right = new QVBoxLayout;
    txtRotation = Named(new QLineEdit, "txtRotation");
    txtRotation->setReadOnly(true);
    lstRotation = NewList("lstRotation");
    cmdSetRotation = NewButton("cmdSetRotation", "Set Rotation");
    right->addWidget(txtRotation);
    right->addWidget(lstRotation, 1);
    right->addWidget(cmdSetRotation, 0, Qt::AlignRight);
    lists->addLayout(right, 3);
    v->addLayout(lists, 3);

    ckMapRotationManual =
        Named(new QCheckBox(QStringLiteral("Edit map rotation manually")), "ckMapRotationManual");
    txtRetrieveRotation = Named(new QPlainTextEdit, "txtRetrieveRotation");
    txtRetrieveRotation->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtRetrieveRotation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdRotation = NewButton("cmdRotation", "Retrieve");
    cmdSetManualRotation = NewButton("cmdSetManualRotation", "Set Manual Rotation");
    v->addWidget(ckMapRotationManual);
    v->addWidget(txtRetrieveRotation, 2);
    auto* manual = new QHBoxLayout;
    manual->addStretch(1);
    manual->addWidget(cmdRotation);
    manual->addWidget(cmdSetManualRotation);
    v->addLayout(manual);

    connect(cmdAdd, &QPushButton::clicked, this, &MapRotationPage::cmdAdd_Click);
    connect(cmdAddAll, &QPushButton::clicked, this, &MapRotationPage::cmdAddAll_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &MapRotationPage::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &MapRotationPage::cmdClear_Click);
    connect(cmdSetRotation, &QPushButton::clicked, this, &MapRotationPage::cmdSetRotation_Click);
    connect(cmdRotation, &QPushButton::clicked, this, &MapRotationPage::cmdRotation_Click);
    connect(cmdSetManualRotation, &QPushButton::clicked, this, &MapRotationPage::cmdSetManualRotation_Click);
    // The clicked signal comes from the user's click and not from setChecked, so code that sets
    // the box must call ApplyEnables itself.
    connect(ckMapRotationManual, &QCheckBox::clicked, this, &MapRotationPage::ckMapRotationManual_Click);
    // The list buttons follow the rotation list whenever it or its selection changes.
    QAbstractItemModel* model = lstRotation->model();
    // Three signals are needed because addItem inserts rows, takeItem removes one and clear()
    // resets the model without reporting removed rows.
    connect(model, &QAbstractItemModel::rowsInserted, this, &MapRotationPage::ApplyEnables);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MapRotationPage::ApplyEnables);
    connect(model, &QAbstractItemModel::modelReset, this, &MapRotationPage::ApplyEnables);
    connect(lstRotation, &QListWidget::itemSelectionChanged, this, &MapRotationPage::ApplyEnables);
}

MapRotationPage::~MapRotationPage() {
    // The lists are destroyed after this part of the page; their last
    // signals must not reach it.
    lstRotation->model()->disconnect(this);
    // The list and its model are separate senders, so each needs its own disconnect.
    lstRotation->disconnect(this);
}

void MapRotationPage::ShowGameTexts() {
    // Names are appended, not replaced: with three gametypes a second call would leave six items.
    for (const RotationGametype& g : parameters_.rotationGametypes)
        cbGametype->addItem(Latin(g.name));
    // The combo is made not editable, so a text that matches no item leaves the first name
    // selected.
    cbGametype->setCurrentText(Latin(parameters_.rotationInitialText));
    cmdAdd->setText(QStringLiteral(">"));
    cmdAddAll->setText(QStringLiteral(">>"));
    cmdRemove->setText(QStringLiteral("x"));
}

// Entries already in lstRotation are texts of their own and stay when the map list is replaced.
void MapRotationPage::FillMapList(const QStringList& maps) {
    lstMaps->clear();
    lstMaps->addItems(maps);
}

// Nothing here signals a change of Busy, so the dialog has to call this when an action starts or
// ends.
void MapRotationPage::ApplyEnables() {
    const bool busy = host_.Busy();
    cmdAdd->setEnabled(!busy);
    cmdAddAll->setEnabled(!busy);
    // Set Rotation, Clear and Remove are decided together from the row count, the selection and
    // the busy state, while the two add buttons depend on busy alone.
    const RotationEnables r =
        RotationButtons(lstRotation->count(), !lstRotation->selectedItems().isEmpty(), busy);
    cmdSetRotation->setEnabled(r.setRotation);
    cmdClear->setEnabled(r.clear);
    cmdRemove->setEnabled(r.remove);
    const bool manual = ckMapRotationManual->isChecked();
    // The text box follows the check box alone and stays editable during an action; its two
    // buttons also need the dialog idle.
    txtRetrieveRotation->setEnabled(manual);
    cmdRotation->setEnabled(manual && !busy);
    cmdSetManualRotation->setEnabled(manual && !busy);
}

void MapRotationPage::cmdAdd_Click() {
    if (host_.Busy()) return;
    // The combo shows a gametype's name but the entry carries its code. A name without a code, or
    // no selected map, adds nothing; a map already in the rotation is added again.
    const auto code = RotationCode(parameters_, cbGametype->currentText());
    const QString map = SelectedText(lstMaps);
    if (!code || map.isEmpty()) return;
    lstRotation->addItem(RotationEntry(*code, map));
}

void MapRotationPage::cmdAddAll_Click() {
    if (host_.Busy()) return;
    const auto code = RotationCode(parameters_, cbGametype->currentText());
    if (!code) return;
    // Entries go below those already there: 3 entries and 12 maps give 15 rows, and a second click
    // gives 27.
    for (int i = 0; i < lstMaps->count(); ++i)
        lstRotation->addItem(RotationEntry(*code, lstMaps->item(i)->text()));
}

void MapRotationPage::cmdRemove_Click() {
    if (host_.Busy()) return;
    const QList<QListWidgetItem*> selected = lstRotation->selectedItems();
    // takeItem gives the item up to the caller, so it must be deleted here; taking it also fires
    // rowsRemoved, which updates the buttons.
    if (!selected.isEmpty()) delete lstRotation->takeItem(lstRotation->row(selected.first()));
}

void MapRotationPage::cmdClear_Click() {
    if (host_.Busy()) return;
    lstRotation->clear();
}

void MapRotationPage::cmdSetRotation_Click() {
    ServerConnection* connection = host_.Connection();
    if (host_.Busy() || !connection || lstRotation->count() == 0) return;
    QStringList entries;
    for (int i = 0; i < lstRotation->count(); ++i)
        entries << lstRotation->item(i)->text();
    // The command below is built from this box's text, so the page shows the rotation it sends.
    txtRotation->setText(RotationString(entries));
    // In a single-selection list making row 0 current also selects it, which lets ApplyEnables see
    // a selection for Remove.
    lstRotation->setCurrentRow(0);
    connection->SendCommand(RotationCommand(txtRotation->text()));
}

void MapRotationPage::cmdRotation_Click() {
    ServerConnection* connection = host_.Connection();
    if (host_.Busy() || !connection) return;
    auto* question = new MapQuestion(*connection, host_.ActionOwner(), QStringLiteral("sv_maprotation"));
    // Connected before Run, so an ending that comes while Run is still working is not missed. With
    // the page as receiver, the connection goes when the page does.
    connect(question, &RconAction::ended, this, &MapRotationPage::showRotation);
    host_.Run(question);
}

void MapRotationPage::showRotation(const RconAction::Result& result) {
    // The window has said why nothing was asked; a closed dialog shows nothing.
    if (result.ending == RconAction::Ending::NotConnected || result.ending == RconAction::Ending::Refused ||
        !window()->isVisible())
        return;
    // Datagrams are parsed only when the question went out. A question that did not, and a reply
    // without a readable value, both end as nullopt and share the one error below.
    const auto rotation = RconAction::WentOut(result)
                              ? ReadVariable(result.reply.datagrams, QStringLiteral("sv_maprotation"))
                              : std::nullopt;
    if (!rotation) {
        Error(NoRotationReplyText());
        return;
    }
    // A cut one is shown as cut, never as whole: sent back, it would cut
    // the server's rotation.
    ShowValue(txtRetrieveRotation, *rotation);
    // The warning follows the text, so the admin already sees what did arrive;
    // cmdSetManualRotation_Click asks HoldsCutValue about this same box before it sends.
    if (rotation->cut) Error(RotationCutText());
}

void MapRotationPage::cmdSetManualRotation_Click() {
    ServerConnection* connection = host_.Connection();
    if (host_.Busy() || !connection) return;
    // This must come before the command is built: toPlainText hands on bare text, which carries no
    // sign that the rotation was cut.
    if (HoldsCutValue(txtRetrieveRotation)) {
        Error(CutRotationNotSentText());
        return;
    }
    // A refused text yields no command: nothing is sent, and the text stays in the box to be
    // corrected.
    const auto command = ManualRotationCommand(txtRetrieveRotation->toPlainText());
    if (!command) {
        Error(ManualRotationRefusedText());
        return;
    }
    connection->SendCommand(*command);
}

void MapRotationPage::ckMapRotationManual_Click() {
    ApplyEnables();
}

} // namespace MapDialogs
