#include "dialogs/maps/frmDialogMaps.h"

#include "core/Games.h"
#include "core/frmWait.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "core/modSaveLoadText.h"
#include "dialogs/maps/CutValueBox.h"
#include "dialogs/maps/MapChange.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapLoad.h"
#include "dialogs/maps/MapQuestion.h"
#include "dialogs/maps/StateListing.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerStatus.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace MapDialogs;
using modFormControls::Named;

namespace {

QString latin(const char* text) {
    return QString::fromLatin1(text ? text : "");
}

QPushButton* newButton(const char* name, const char* caption = "") {
    auto* button = Named(new QPushButton(latin(caption)), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* newLabel(const char* name, const char* caption) {
    auto* label = Named(new QLabel(latin(caption)), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QListWidget* newList(const char* name) {
    auto* list = Named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The map lists stand in name order with letter case ignored, so a custom
// "MP_Bay" sits beside mp_asylum rather than above every lower-case name
// (the list widget's own sorting heeds case).
void sortByName(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void sortByName(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    sortByName(names);
    list->clear();
    list->addItems(names);
}

// The gametype combo of a map change with its two labels; the labels of the
// two pages share their names but for the index.
QComboBox* gametypeRow(QGridLayout* grid, int row, int index) {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setMinimumWidth(90);
    auto* label = new QLabel(QStringLiteral("Gametype:"));
    label->setObjectName(QStringLiteral("lblChangeGametype(%1)").arg(index));
    auto* explain = new QLabel(QStringLiteral("Leave blank for not changing gametype."));
    explain->setObjectName(QStringLiteral("lblChangeGametypeExplain(%1)").arg(index));
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    grid->addWidget(explain, row + 1, 0, 1, 2);
    return combo;
}

void fillCodes(QComboBox* combo, const Parameters& p) {
    combo->clear();
    for (const char* code : p.quickChangeCodes)
        combo->addItem(latin(code));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void error(const QString& text, const QString& title = QStringLiteral("CoD Vantor")) {
    Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Critical, title);
}

} // namespace

frmDialogMaps::frmDialogMaps(const Parameters& p, const ServerWindow& window, QWidget* parent)
    : QDialog(parent), parameters(p), window_(window) {
    setObjectName(latin(p.form));
    setWindowTitle(latin(p.caption));
    buildFrame();
    modMultiLanguage::ApplyLanguage(this);
    // These captions follow the game's table, whatever the language file says.
    for (qsizetype i = 0; i < mapButtons.size(); ++i) {
        mapButtons[i]->setText(latin(p.stockMaps[i].map));
        pictureButtons[i]->setText(QStringLiteral(">"));
    }
    for (const RotationGametype& g : p.rotationGametypes)
        cbGametype->addItem(latin(g.name));
    cbGametype->setCurrentText(latin(p.rotationInitialText));
    cmdAdd->setText(QStringLiteral(">"));
    cmdAddAll->setText(QStringLiteral(">>"));
    cmdRemove->setText(QStringLiteral("x"));
    applyEnables();
}

frmDialogMaps::~frmDialogMaps() {
    // Its action ends with it, heard by nothing of it (a change cut off is
    // named in the window's console).
    if (acting_) QObject::disconnect(acting_, &RconAction::ended, this, nullptr);
    RconAction::CancelAllOf(this);
    // The lists are destroyed after this part of the dialog; their last
    // signals must not reach it.
    lstRotation->model()->disconnect(this);
    lstRotation->disconnect(this);
}

// ---- Building ---------------------------------------------------------------------

void frmDialogMaps::buildFrame() {
    auto* v = new QVBoxLayout(this);
    lblWindowTitle = newLabel("lblWindowTitle", "Maps");
    QFont big = lblWindowTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblWindowTitle->setFont(big);
    v->addWidget(lblWindowTitle);

    tc1 = Named(new QTabWidget, "tc1");
    tc1->addTab(buildMapsPage(), QStringLiteral("Maps"));
    if (parameters.retrieveMapsPage) tc1->addTab(buildRetrievePage(), QStringLiteral("Retrieve Maps"));
    tc1->addTab(buildRotationPage(), QStringLiteral("Map Rotation"));
    if (parameters.customMaps) tc1->addTab(buildCustomMapsPage(), QStringLiteral("Custom Maps"));
    const ExtraPage& extra = parameters.extraPage;
    if (extra.make && extra.position >= 0) {
        extraPage = Named(extra.make(*this), extra.name);
        tc1->insertTab(extra.position, extraPage, latin(extra.caption));
        if (QLabel* second = extraPage->MapInfoLabel()) {
            lblMapInfo->setObjectName(QStringLiteral("lblMapInfo(0)"));
            second->setObjectName(QStringLiteral("lblMapInfo(1)"));
            mapInfoLabels << second;
        }
    }
    v->addWidget(tc1, 1);

    auto* bottom = new QHBoxLayout;
    if (parameters.devMap) {
        ckDevMap = Named(new QCheckBox(QStringLiteral("Change maps with cheatcodes ON")), "ckDevMap");
        bottom->addWidget(ckDevMap);
    }
    cmdOK = newButton("cmdOK", "OK");
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    v->addLayout(bottom);
    connect(cmdOK, &QPushButton::clicked, this, &frmDialogMaps::cmdOK_Click);
}

QWidget* frmDialogMaps::buildMapsPage() {
    auto* page = Named(new QWidget, "tcpMaps");
    auto* v = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    auto* current = new QGridLayout;
    pMaps = Named(new QLabel, "pMaps");
    pMaps->setFixedSize(256, 192);
    pMaps->setFrameShape(QFrame::Box);
    pMaps->setScaledContents(true);
    lblMapInfo = newLabel("lblMapInfo", "");
    mapInfoLabels << lblMapInfo;
    current->addWidget(pMaps, 0, 0, 1, 2);
    current->addWidget(lblMapInfo, 1, 0, 1, 2);
    cbChangeGametype = Named(gametypeRow(current, 2, 0), "cbChangeGametype");
    current->setRowStretch(4, 1);
    top->addLayout(current);
    top->addStretch(1);

    auto* server = new QVBoxLayout;
    cmdRestart = newButton("cmdRestart", "Restart");
    cmdFastRestart = newButton("cmdFastRestart", "Fast Restart");
    cmdNext = newButton("cmdNext", "Next Map");
    server->addWidget(cmdRestart);
    server->addWidget(cmdFastRestart);
    server->addWidget(cmdNext);
    server->addStretch(1);
    top->addLayout(server);
    v->addLayout(top);
    // Only once they are the dialog's: a button without a parent that is
    // shown becomes a window of its own for a moment.
    cmdFastRestart->setVisible(parameters.fastRestart);
    cmdNext->setVisible(parameters.nextMap);

    // The map buttons fill each column downwards, the picture button beside
    // its map button.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    const qsizetype rows = parameters.stockMaps.size();
    qsizetype row = 0;
    for (int column = 0; column < int(parameters.columns.size()) && row < rows; ++column) {
        for (int i = 0; i < parameters.columns[column] && row < rows; ++i, ++row) {
            const StockMapRow& r = parameters.stockMaps[row];
            QPushButton* map = newButton(r.mapButton);
            QPushButton* picture = newButton(r.pictureButton);
            picture->setFixedWidth(28);
            grid->addWidget(map, i, 3 * column);
            grid->addWidget(picture, i, 3 * column + 1);
            const int index = int(row);
            connect(map, &QPushButton::clicked, this, [this, index] { MapButton_Click(index); });
            connect(picture, &QPushButton::clicked, this, [this, index] { PictureButton_Click(index); });
            mapButtons << map;
            pictureButtons << picture;
        }
        grid->setColumnMinimumWidth(3 * column + 2, 12);
    }
    v->addLayout(grid);
    v->addStretch(1);

    connect(cmdRestart, &QPushButton::clicked, this, &frmDialogMaps::cmdRestart_Click);
    connect(cmdFastRestart, &QPushButton::clicked, this, &frmDialogMaps::cmdFastRestart_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmDialogMaps::cmdNext_Click);
    return page;
}

QWidget* frmDialogMaps::buildRetrievePage() {
    auto* page = Named(new QWidget, "tcpRetrieveMaps");
    auto* h = new QHBoxLayout(page);
    lstRetrieveMaps2 = newList("lstRetrieveMaps2");
    h->addWidget(lstRetrieveMaps2, 1);
    auto* side = new QGridLayout;
    cbRetrieveGametype = Named(gametypeRow(side, 0, 1), "cbRetrieveGametype");
    cmdChangeMap = newButton("cmdChangeMap", "Change map");
    side->addWidget(cmdChangeMap, 2, 0, 1, 2);
    if (parameters.customMaps) {
        side->addWidget(newLabel("lblManualCustomMap", "Manually load custom map:"), 3, 0, 1, 2);
        txtManualCustomMap = Named(new QLineEdit, "txtManualCustomMap");
        cmdManualCustomMap = newButton("cmdManualCustomMap", "Load");
        side->addWidget(txtManualCustomMap, 4, 0);
        side->addWidget(cmdManualCustomMap, 4, 1);
        connect(cmdManualCustomMap, &QPushButton::clicked, this, &frmDialogMaps::cmdManualCustomMap_Click);
    }
    side->setRowStretch(5, 1);
    h->addLayout(side);
    connect(cmdChangeMap, &QPushButton::clicked, this, &frmDialogMaps::cmdChangeMap_Click);
    return page;
}

QWidget* frmDialogMaps::buildCustomMapsPage() {
    auto* page = Named(new QWidget, "tcpCustomMaps");
    auto* h = new QHBoxLayout(page);
    lstManageCustomMaps = newList("lstManageCustomMaps");
    h->addWidget(lstManageCustomMaps, 1);
    auto* side = new QGridLayout;
    side->addWidget(newLabel("lblAddCustomMap", parameters.addCustomMapCaption), 0, 0, 1, 2);
    txtAddCustomMap = Named(new QLineEdit, "txtAddCustomMap");
    cmdAddCustomMap = newButton("cmdAddCustomMap", "Add");
    cmdDelCustomMap = newButton("cmdDelCustomMap", "Remove");
    side->addWidget(txtAddCustomMap, 1, 0);
    side->addWidget(cmdAddCustomMap, 1, 1);
    side->addWidget(cmdDelCustomMap, 2, 1);
    lblManageCustomMapExplain = newLabel("lblManageCustomMapExplain",
                                         "Manage your own custom maps here. All the added custom maps will "
                                         "appear in the Retrieve Maps and Map Rotation map-list.");
    lblManageCustomMapExplain->setWordWrap(true);
    side->addWidget(lblManageCustomMapExplain, 3, 0, 1, 2);
    side->setRowStretch(4, 1);
    h->addLayout(side, 1);
    connect(cmdAddCustomMap, &QPushButton::clicked, this, &frmDialogMaps::cmdAddCustomMap_Click);
    connect(cmdDelCustomMap, &QPushButton::clicked, this, &frmDialogMaps::cmdDelCustomMap_Click);
    return page;
}

QWidget* frmDialogMaps::buildRotationPage() {
    auto* page = Named(new QWidget, "tcpMapRotation");
    auto* v = new QVBoxLayout(page);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    cbGametype = Named(new QComboBox, "cbGametype");
    lstMaps = newList("lstMaps");
    left->addWidget(cbGametype);
    left->addWidget(lstMaps, 1);
    lists->addLayout(left, 2);

    auto* middle = new QVBoxLayout;
    cmdAdd = newButton("cmdAdd");
    cmdAddAll = newButton("cmdAddAll");
    cmdRemove = newButton("cmdRemove");
    cmdClear = newButton("cmdClear", "Clear");
    middle->addStretch(1);
    for (QPushButton* b : {cmdAdd, cmdAddAll, cmdRemove, cmdClear})
        middle->addWidget(b);
    middle->addStretch(1);
    lists->addLayout(middle);

    auto* right = new QVBoxLayout;
    txtRotation = Named(new QLineEdit, "txtRotation");
    txtRotation->setReadOnly(true);
    lstRotation = newList("lstRotation");
    cmdSetRotation = newButton("cmdSetRotation", "Set Rotation");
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
    cmdRotation = newButton("cmdRotation", "Retrieve");
    cmdSetManualRotation = newButton("cmdSetManualRotation", "Set Manual Rotation");
    v->addWidget(ckMapRotationManual);
    v->addWidget(txtRetrieveRotation, 2);
    auto* manual = new QHBoxLayout;
    manual->addStretch(1);
    manual->addWidget(cmdRotation);
    manual->addWidget(cmdSetManualRotation);
    v->addLayout(manual);

    connect(cmdAdd, &QPushButton::clicked, this, &frmDialogMaps::cmdAdd_Click);
    connect(cmdAddAll, &QPushButton::clicked, this, &frmDialogMaps::cmdAddAll_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmDialogMaps::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDialogMaps::cmdClear_Click);
    connect(cmdSetRotation, &QPushButton::clicked, this, &frmDialogMaps::cmdSetRotation_Click);
    connect(cmdRotation, &QPushButton::clicked, this, &frmDialogMaps::cmdRotation_Click);
    connect(cmdSetManualRotation, &QPushButton::clicked, this, &frmDialogMaps::cmdSetManualRotation_Click);
    connect(ckMapRotationManual, &QCheckBox::clicked, this, &frmDialogMaps::ckMapRotationManual_Click);
    // The list buttons follow the rotation list whenever it or its selection changes.
    QAbstractItemModel* model = lstRotation->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &frmDialogMaps::applyEnables);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &frmDialogMaps::applyEnables);
    connect(model, &QAbstractItemModel::modelReset, this, &frmDialogMaps::applyEnables);
    connect(lstRotation, &QListWidget::itemSelectionChanged, this, &frmDialogMaps::applyEnables);
    return page;
}

void frmDialogMaps::applyEnables() {
    const bool idle = !busy_;
    for (QPushButton* b : mapButtons)
        b->setEnabled(idle);
    for (QPushButton* b : pictureButtons)
        b->setEnabled(idle);
    for (QPushButton* b :
         {cmdRestart, cmdFastRestart, cmdNext, cmdChangeMap, cmdManualCustomMap, cmdAdd, cmdAddAll, cmdOK})
        if (b) b->setEnabled(idle);
    const RotationEnables r =
        RotationButtons(lstRotation->count(), !lstRotation->selectedItems().isEmpty(), busy_);
    cmdSetRotation->setEnabled(r.setRotation);
    cmdClear->setEnabled(r.clear);
    cmdRemove->setEnabled(r.remove);
    const bool manual = ckMapRotationManual->isChecked();
    txtRetrieveRotation->setEnabled(manual);
    cmdRotation->setEnabled(manual && idle);
    cmdSetManualRotation->setEnabled(manual && idle);
    if (extraPage) extraPage->ApplyEnables(idle);
}

void frmDialogMaps::SetMapInfo(const QString& text) {
    for (QLabel* label : mapInfoLabels)
        label->setText(text);
}

// ---- The load ---------------------------------------------------------------------

void frmDialogMaps::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loadStarted_) return;
    loadStarted_ = true;
    // The queries run once the dialog is on screen (and, opened modal, once
    // its own event loop runs).
    QTimer::singleShot(0, this, &frmDialogMaps::Form_Load);
}

ServerConnection* frmDialogMaps::Connection() const {
    return window_.Connection();
}

bool frmDialogMaps::Run(RconAction* action) {
    if (busy_) {
        delete action;
        return false;
    }
    acting_ = action;
    busy_ = true;
    applyEnables();
    connect(action, &RconAction::ended, this, [this] {
        acting_ = nullptr;
        busy_ = false;
        applyEnables();
    });
    action->Start();
    return true;
}

void frmDialogMaps::Form_Load() {
    // Closed before its load began: it asks nothing, until it shows again.
    if (!isVisible()) {
        loadStarted_ = false;
        return;
    }
    if (extraPage) extraPage->Prepare();
    ServerConnection* connection = Connection();
    if (!connection || connection->Game() == Games::kNotConnected) {
        endLoad();
        return;
    }
    notice_ = new frmWait(frmWait::Kind::Retrieving, this);
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    // Escape on the notice backs out of the dialog, as its close button does:
    // the load ends, and the dialog goes with it.
    connect(notice_, &frmWait::backedOut, this, &QDialog::reject);
    notice_->show();
    auto* load = new MapLoad(*connection, this, parameters);
    connect(load, &RconAction::ended, this, [this, load] { loadEnded(*load); });
    Run(load);
}

void frmDialogMaps::loadEnded(const MapLoad& load) {
    // The notice goes once the questions have ended, before the lists fill.
    if (notice_) notice_->End();
    if (!isVisible()) {
        loadStarted_ = false;
        return;
    }
    const MapLoad::Answers& read = load.Read();
    if (read.state) {
        const StateListing state = ParseStateListing(*read.state);
        if (state.mapname) showCurrentMap(*state.mapname);
        SetMapInfo(lblMapInfo->text() + QStringLiteral(" (") + state.gametype.value_or(QString()) +
                   QLatin1Char(')'));
        if (extraPage) extraPage->ShowState(state);
    }
    if (read.map) showCurrentMap(VariableReply(*read.map, QStringLiteral("mapname")).value_or(QString()));
    if (read.gametype) {
        if (const auto gametype = VariableReply(*read.gametype, QStringLiteral("g_gametype")))
            SetMapInfo(lblMapInfo->text() + QStringLiteral(" (") + *gametype + QLatin1Char(')'));
    }
    if (read.files) lstRetrieveMaps = *read.files;
    endLoad();
}

void frmDialogMaps::endLoad() {
    fillCodes(cbChangeGametype, parameters);
    if (cbRetrieveGametype) fillCodes(cbRetrieveGametype, parameters);
    if (extraPage) extraPage->FillCombos();
    ckMapRotationManual_Click();
    LoadMapLists();
    if (lstManageCustomMaps) {
        modSaveLoadText::LoadList(customMapsFile(), lstManageCustomMaps);
        sortByName(lstManageCustomMaps);
    }
    loaded_ = true;
    applyEnables();
    emit loadFinished();
}

void frmDialogMaps::LoadMapLists() {
    lstMaps->clear();
    if (lstRetrieveMaps2) lstRetrieveMaps2->clear();
    QStringList names;
    if (parameters.listingCommand) {
        names = ListedMaps(lstRetrieveMaps, latin(parameters.listingSuffix));
    } else {
        names = StockMapNames(parameters);
        if (parameters.customMaps) names += modSaveLoadText::LoadList(customMapsFile());
    }
    sortByName(names);
    lstMaps->addItems(names);
    if (lstRetrieveMaps2) lstRetrieveMaps2->addItems(names);
    if (extraPage) extraPage->FillMapLists(names);
}

// ---- Custom maps ----------------------------------------------------------------

QString frmDialogMaps::customMapsFile() const {
    const WindowContext* context = window_.Context();
    return context ? CustomMapsFile(context->ProfileFolder()) : QString();
}

void frmDialogMaps::saveCustomMaps() {
    if (!modSaveLoadText::SaveList(customMapsFile(), lstManageCustomMaps)) error(CustomMapsNotSavedText());
}

void frmDialogMaps::cmdAddCustomMap_Click() {
    const QString map = txtAddCustomMap->text();
    if (map.isEmpty()) {
        error(NoCustomMapText(), QStringLiteral("Error"));
        return;
    }
    // The name goes out in "map <name>" later: a blank or a ";" would break
    // or add a command there.
    if (!ServerStatus::IsPlainMapName(map)) {
        error(InvalidMapText(map));
        return;
    }
    lstManageCustomMaps->addItem(map);
    sortByName(lstManageCustomMaps);
    saveCustomMaps();
    LoadMapLists();
}

void frmDialogMaps::cmdDelCustomMap_Click() {
    const QList<QListWidgetItem*> selected = lstManageCustomMaps->selectedItems();
    if (!selected.isEmpty()) delete lstManageCustomMaps->takeItem(lstManageCustomMaps->row(selected.first()));
    saveCustomMaps();
    LoadMapLists();
}

void frmDialogMaps::cmdManualCustomMap_Click() {
    if (busy_ || !txtManualCustomMap) return;
    const QString map = txtManualCustomMap->text();
    if (map.isEmpty()) {
        error(NoCustomMapText(), QStringLiteral("Error"));
        return;
    }
    changeMap(cbRetrieveGametype->currentText(), map, MapAnnouncement(map));
}

// ---- The current map and the preview --------------------------------------------

void frmDialogMaps::showMapPicture(const QString& map) {
    QPixmap picture;
    pictureShown_ = MapPicture(QLatin1String(parameters.gameCode), map, picture);
    pMaps->setPixmap(picture);
    FitMapPicture();
}

void frmDialogMaps::showCurrentMap(const QString& map) {
    if (const StockMapRow* row = FindStockMap(parameters, map)) {
        PictureButton_Click(int(row - parameters.stockMaps.data()));
        return;
    }
    showMapPicture(map);
    SetMapInfo(latin(parameters.outsideMapPrefix) + map);
}

void frmDialogMaps::FitMapPicture() {
    // The label stretches its picture over its whole inner area.
    pMaps->setScaledContents(true);
    pMaps->update();
}

void frmDialogMaps::PictureButton_Click(int row) {
    if (row < 0 || row >= int(parameters.stockMaps.size())) return;
    const StockMapRow& r = parameters.stockMaps[row];
    showMapPicture(latin(r.map));
    SetMapInfo(latin(r.info));
}

// ---- Map changes ----------------------------------------------------------------

std::optional<QString> frmDialogMaps::actingAdmin() const {
    if (busy_ || !Connection()) return std::nullopt;
    return Connection()->AdminName();
}

void frmDialogMaps::changeMap(const QString& gametype, const QString& map, const QString& announcement) {
    const std::optional<QString> admin = actingAdmin();
    if (!admin) return;
    if (!ServerStatus::IsPlainMapName(map)) {
        error(InvalidMapText(map));
        return;
    }
    // The combo takes any text; the gametype stands bare in its command.
    if (!gametype.isEmpty() && !IsGametypeCode(gametype)) {
        error(InvalidGametypeText(gametype));
        return;
    }
    const AnnouncedCommand::Setup first =
        gametype.isEmpty()
            ? AnnouncedCommand::Setup{}
            : AnnouncedCommand::Change(GametypeCommand(gametype), GametypeAnnouncement(gametype), *admin);
    const AnnouncedCommand::Setup then =
        AnnouncedCommand::Change(MapCommand(map, ckDevMap && ckDevMap->isChecked()), announcement, *admin);
    Run(new MapChange(*Connection(), this, first, then));
}

void frmDialogMaps::serverChange(const QString& command, const QString& functionText) {
    if (const std::optional<QString> admin = actingAdmin())
        Run(new AnnouncedCommand(*Connection(), this,
                                 AnnouncedCommand::Change(command, functionText, *admin)));
}

void frmDialogMaps::MapButton_Click(int row) {
    if (row < 0 || row >= int(parameters.stockMaps.size())) return;
    const StockMapRow& r = parameters.stockMaps[row];
    changeMap(cbChangeGametype->currentText(), latin(r.map), Announcement(parameters, r));
}

void frmDialogMaps::cmdChangeMap_Click() {
    if (busy_ || !lstRetrieveMaps2) return;
    const QString map = selectedText(lstRetrieveMaps2);
    if (map.isEmpty()) {
        error(QStringLiteral("Select a map to load!"), QStringLiteral("Error"));
        return;
    }
    changeMap(cbRetrieveGametype->currentText(), map, MapAnnouncement(map));
}

void frmDialogMaps::cmdRestart_Click() {
    serverChange(QStringLiteral("map_restart"), QStringLiteral("map restart"));
}

void frmDialogMaps::cmdFastRestart_Click() {
    serverChange(QStringLiteral("fast_restart"), QStringLiteral("fast map restart"));
}

void frmDialogMaps::cmdNext_Click() {
    serverChange(QStringLiteral("map_rotate"), QStringLiteral("next map"));
}

void frmDialogMaps::cmdOK_Click() {
    accept();
}

// ---- The rotation ------------------------------------------------------------------

void frmDialogMaps::cmdAdd_Click() {
    if (busy_) return;
    const auto code = RotationCode(parameters, cbGametype->currentText());
    const QString map = selectedText(lstMaps);
    if (!code || map.isEmpty()) return;
    lstRotation->addItem(RotationEntry(*code, map));
}

void frmDialogMaps::cmdAddAll_Click() {
    if (busy_) return;
    const auto code = RotationCode(parameters, cbGametype->currentText());
    if (!code) return;
    for (int i = 0; i < lstMaps->count(); ++i)
        lstRotation->addItem(RotationEntry(*code, lstMaps->item(i)->text()));
}

void frmDialogMaps::cmdRemove_Click() {
    if (busy_) return;
    const QList<QListWidgetItem*> selected = lstRotation->selectedItems();
    if (!selected.isEmpty()) delete lstRotation->takeItem(lstRotation->row(selected.first()));
}

void frmDialogMaps::cmdClear_Click() {
    if (busy_) return;
    lstRotation->clear();
}

void frmDialogMaps::cmdSetRotation_Click() {
    ServerConnection* connection = window_.Connection();
    if (busy_ || !connection || lstRotation->count() == 0) return;
    QStringList entries;
    for (int i = 0; i < lstRotation->count(); ++i)
        entries << lstRotation->item(i)->text();
    txtRotation->setText(RotationString(entries));
    lstRotation->setCurrentRow(0);
    connection->SendCommand(RotationCommand(txtRotation->text()));
}

void frmDialogMaps::cmdRotation_Click() {
    ServerConnection* connection = Connection();
    if (busy_ || !connection) return;
    auto* question = new MapQuestion(*connection, this, QStringLiteral("sv_maprotation"));
    connect(question, &RconAction::ended, this, &frmDialogMaps::showRotation);
    Run(question);
}

void frmDialogMaps::showRotation(const RconAction::Result& result) {
    // The window has said why nothing was asked; a closed dialog shows nothing.
    if (result.ending == RconAction::Ending::NotConnected || result.ending == RconAction::Ending::Refused ||
        !isVisible())
        return;
    const auto rotation = RconAction::WentOut(result)
                              ? ReadVariable(result.reply.datagrams, QStringLiteral("sv_maprotation"))
                              : std::nullopt;
    if (!rotation) {
        error(NoRotationReplyText());
        return;
    }
    // A cut one is shown as cut, never as whole: sent back, it would cut
    // the server's rotation.
    ShowValue(txtRetrieveRotation, *rotation);
    if (rotation->cut) error(RotationCutText());
}

void frmDialogMaps::cmdSetManualRotation_Click() {
    ServerConnection* connection = window_.Connection();
    if (busy_ || !connection) return;
    if (HoldsCutValue(txtRetrieveRotation)) {
        error(CutRotationNotSentText());
        return;
    }
    const auto command = ManualRotationCommand(txtRetrieveRotation->toPlainText());
    if (!command) {
        error(ManualRotationRefusedText());
        return;
    }
    connection->SendCommand(*command);
}

void frmDialogMaps::ckMapRotationManual_Click() {
    applyEnables();
}

// ---- Closing ---------------------------------------------------------------------

void frmDialogMaps::done(int result) {
    QDialog::done(result);
    // Gone at once, and what it began with it: its questions not yet sent
    // are withdrawn, and a change cut off is named in the window's console.
    RconAction::CancelAllOf(this);
}
