/*
 * Shows a game's maps and lets the admin change, restart or rotate them on the server; a parameter
 * table decides which pages, buttons and commands there are. The first show starts a load that
 * asks the server for its state, after which the current map, the gametype combos and the map
 * lists are filled, or only the combos and lists when there is no connection. The load and the map
 * changes of this dialog go through Run, which admits one action at a time and disables the
 * buttons until it ends. Closing the dialog cancels what is still under way.
 */
#include "dialogs/maps/frmDialogMaps.h"

#include "core/Games.h"
#include "core/frmWait.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "dialogs/maps/CustomMapsPage.h"
#include "dialogs/maps/MapChange.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/MapDialogControls.h"
#include "dialogs/maps/MapLoad.h"
#include "dialogs/maps/MapRotationPage.h"
#include "dialogs/maps/StateListing.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerStatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace MapDialogs;
using namespace MapDialogs::Controls;
using modFormControls::Named;

namespace {

// The gametype combo of a map change with its two labels; the labels of the
// two pages share their names but for the index.
QComboBox* gametypeRow(QGridLayout* grid, int row, int index) {
    // Takes up two grid rows, the given one for label and combo and the next for the explanation,
    // so the caller's next widget belongs at row + 2.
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
        combo->addItem(Latin(code));
    // Adding the first item to an empty combo selects it. The selection and the text are cleared
    // again because changeMap reads an empty gametype as no change.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

frmDialogMaps::frmDialogMaps(const Parameters& p, const ServerWindow& window, QWidget* parent)
    : QDialog(parent), parameters(p), window_(window) {
    setObjectName(Latin(p.form));
    setWindowTitle(Latin(p.caption));
    // The pages must exist before the language is applied, and before applyEnables, which uses the
    // rotation page without a test.
    buildFrame();
    modMultiLanguage::ApplyLanguage(this);
    // These captions follow the game's table, whatever the language file says.
    for (qsizetype i = 0; i < mapButtons.size(); ++i) {
        // Button i belongs to stock map i, since buildMapsPage appends the buttons in table order.
        mapButtons[i]->setText(Latin(p.stockMaps[i].map));
        pictureButtons[i]->setText(QStringLiteral(">"));
    }
    rotationPage_->ShowGameTexts();
    applyEnables();
}

frmDialogMaps::~frmDialogMaps() {
    // Its action ends with it, heard by nothing of it, its pages included
    // (a change cut off is named in the window's console).
    if (acting_) QObject::disconnect(acting_, &RconAction::ended, nullptr, nullptr);
    // done() cancels on an ordinary close; this also covers a dialog that is destroyed without
    // passing through it.
    RconAction::CancelAllOf(this);
}

// ---- Building ---------------------------------------------------------------------

void frmDialogMaps::buildFrame() {
    auto* v = new QVBoxLayout(this);
    lblWindowTitle = NewLabel("lblWindowTitle", "Maps");
    QFont big = lblWindowTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblWindowTitle->setFont(big);
    v->addWidget(lblWindowTitle);

    tc1 = Named(new QTabWidget, "tc1");
    // Built first because it creates lblMapInfo, which the extra page's branch below renames.
    tc1->addTab(buildMapsPage(), QStringLiteral("Maps"));
    // Without this page its list, combo and buttons stay null, so code that shares them tests for
    // that.
    if (parameters.retrieveMapsPage) tc1->addTab(buildRetrievePage(), QStringLiteral("Retrieve Maps"));
    rotationPage_ = new MapRotationPage(parameters, *this);
    tc1->addTab(rotationPage_, QStringLiteral("Map Rotation"));
    if (parameters.customMaps) {
        customMapsPage_ = new CustomMapsPage(parameters, window_);
        tc1->addTab(customMapsPage_, QStringLiteral("Custom Maps"));
        // A change to the saved maps refills the lists from what is already held, without asking
        // the server again.
        connect(customMapsPage_, &CustomMapsPage::mapsChanged, this, &frmDialogMaps::LoadMapLists);
    }
    const ExtraPage& extra = parameters.extraPage;
    // Inserted after the other pages have been added, so its position counts among the finished
    // tabs. A position below zero means no extra page.
    if (extra.make && extra.position >= 0) {
        extraPage = Named(extra.make(*this), extra.name);
        tc1->insertTab(extra.position, extraPage, Latin(extra.caption));
        // With a second info label both get an indexed name, and the new one joins mapInfoLabels
        // so that SetMapInfo keeps the two texts alike.
        if (QLabel* second = extraPage->MapInfoLabel()) {
            lblMapInfo->setObjectName(QStringLiteral("lblMapInfo(0)"));
            second->setObjectName(QStringLiteral("lblMapInfo(1)"));
            mapInfoLabels << second;
        }
    }
    v->addWidget(tc1, 1);

    auto* bottom = new QHBoxLayout;
    // ckDevMap stays null for games without this option, and changeMap then treats it as off.
    if (parameters.devMap) {
        ckDevMap = Named(new QCheckBox(QStringLiteral("Change maps with cheatcodes ON")), "ckDevMap");
        bottom->addWidget(ckDevMap);
    }
    cmdOK = NewButton("cmdOK", "OK");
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
    lblMapInfo = NewLabel("lblMapInfo", "");
    mapInfoLabels << lblMapInfo;
    current->addWidget(pMaps, 0, 0, 1, 2);
    current->addWidget(lblMapInfo, 1, 0, 1, 2);
    // The row fills grid rows 2 and 3; the stretch goes to row 4 below it.
    cbChangeGametype = Named(gametypeRow(current, 2, 0), "cbChangeGametype");
    current->setRowStretch(4, 1);
    top->addLayout(current);
    top->addStretch(1);

    auto* server = new QVBoxLayout;
    cmdRestart = NewButton("cmdRestart", "Restart");
    cmdFastRestart = NewButton("cmdFastRestart", "Fast Restart");
    cmdNext = NewButton("cmdNext", "Next Map");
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
        // Each entry of columns is the number of maps in that column. With 3 and 2 for five maps,
        // maps 0 to 2 go into the first column and maps 3 and 4 to the top of the second. Both
        // loops also stop at the end of the table, so columns may promise more maps than there
        // are.
        for (int i = 0; i < parameters.columns[column] && row < rows; ++i, ++row) {
            const StockMapRow& r = parameters.stockMaps[row];
            QPushButton* map = NewButton(r.mapButton);
            QPushButton* picture = NewButton(r.pictureButton);
            picture->setFixedWidth(28);
            // Each map column uses three grid columns: map button, picture button and a gap. The
            // second column's buttons therefore stand in grid columns 3 and 4.
            grid->addWidget(map, i, 3 * column);
            grid->addWidget(picture, i, 3 * column + 1);
            // The handlers need the row as it is now, so a copy is captured; row itself moves on.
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
    lstRetrieveMaps2 = NewList("lstRetrieveMaps2");
    h->addWidget(lstRetrieveMaps2, 1);
    auto* side = new QGridLayout;
    cbRetrieveGametype = Named(gametypeRow(side, 0, 1), "cbRetrieveGametype");
    cmdChangeMap = NewButton("cmdChangeMap", "Change map");
    side->addWidget(cmdChangeMap, 2, 0, 1, 2);
    // The manual entry exists only for games with custom maps; otherwise its field and button stay
    // null.
    if (parameters.customMaps) {
        side->addWidget(NewLabel("lblManualCustomMap", "Manually load custom map:"), 3, 0, 1, 2);
        txtManualCustomMap = Named(new QLineEdit, "txtManualCustomMap");
        cmdManualCustomMap = NewButton("cmdManualCustomMap", "Load");
        side->addWidget(txtManualCustomMap, 4, 0);
        side->addWidget(cmdManualCustomMap, 4, 1);
        connect(cmdManualCustomMap, &QPushButton::clicked, this, &frmDialogMaps::cmdManualCustomMap_Click);
    }
    side->setRowStretch(5, 1);
    h->addLayout(side);
    connect(cmdChangeMap, &QPushButton::clicked, this, &frmDialogMaps::cmdChangeMap_Click);
    return page;
}

// The one place that turns busy_ into enabled or disabled buttons. It must run after each change
// of busy_, as Run sees to at both ends of an action.
void frmDialogMaps::applyEnables() {
    const bool idle = !busy_;
    for (QPushButton* b : mapButtons)
        b->setEnabled(idle);
    for (QPushButton* b : pictureButtons)
        b->setEnabled(idle);
    // Buttons of a page that was not built are null and are passed over.
    for (QPushButton* b : {cmdRestart, cmdFastRestart, cmdNext, cmdChangeMap, cmdManualCustomMap, cmdOK})
        if (b) b->setEnabled(idle);
    rotationPage_->ApplyEnables();
    if (extraPage) extraPage->ApplyEnables(idle);
}

void frmDialogMaps::SetMapInfo(const QString& text) {
    for (QLabel* label : mapInfoLabels)
        label->setText(text);
}

// ---- The load ---------------------------------------------------------------------

void frmDialogMaps::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog again does not load again, unless the earlier load was dropped because
    // the dialog was hidden; those paths reset the flag.
    if (loadStarted_) return;
    loadStarted_ = true;
    // The queries run once the dialog is on screen (and, opened modal, once
    // its own event loop runs).
    QTimer::singleShot(0, this, &frmDialogMaps::Form_Load);
}

ServerConnection* frmDialogMaps::Connection() const {
    return window_.Connection();
}

// Takes over the action in either case: a refused one is deleted here, so the caller must not use
// it after a false result.
bool frmDialogMaps::Run(RconAction* action) {
    if (busy_) {
        delete action;
        return false;
    }
    acting_ = action;
    busy_ = true;
    applyEnables();
    // Connected before Start, so an action that ends while it is being started is still heard and
    // busy_ does not stay set.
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
    // With no server to ask, the load goes straight to its end and fills the dialog without any
    // answers.
    if (!connection || connection->Game() == Games::kNotConnected) {
        endLoad();
        return;
    }
    notice_ = new frmWait(frmWait::Kind::Retrieving, this);
    // The notice deletes itself once closed, so nobody has to free it.
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    // Escape on the notice backs out of the dialog, as its close button does:
    // the load ends, and the dialog goes with it.
    connect(notice_, &frmWait::backedOut, this, &QDialog::reject);
    notice_->show();
    auto* load = new MapLoad(*connection, this, parameters);
    // Connected before Run adds its own handler, and Qt calls handlers in the order they were
    // connected. loadEnded therefore runs with busy_ still set, and the buttons are enabled right
    // after it.
    connect(load, &RconAction::ended, this, [this, load] { loadEnded(*load); });
    Run(load);
}

void frmDialogMaps::loadEnded(const MapLoad& load) {
    // The notice goes once the questions have ended, before the lists fill.
    if (notice_) notice_->End();
    // The dialog was closed during the load: the answers are dropped, and the next show starts a
    // new load.
    if (!isVisible()) {
        loadStarted_ = false;
        return;
    }
    const MapLoad::Answers& read = load.Read();
    if (read.state) {
        const StateListing state = ParseStateListing(*read.state);
        // The map has to come first, because showing it replaces the whole info text and the
        // gametype is then appended to it. An info text of `Crash` with gametype `war` becomes
        // `Crash (war)`.
        if (state.mapname) showCurrentMap(*state.mapname);
        SetMapInfo(lblMapInfo->text() + QStringLiteral(" (") + state.gametype.value_or(QString()) +
                   QLatin1Char(')'));
        if (extraPage) extraPage->ShowState(state);
    }
    // A reply without a value is shown as an empty map name. As above, the map goes before the
    // gametype.
    if (read.map) showCurrentMap(VariableReply(*read.map, QStringLiteral("mapname")).value_or(QString()));
    if (read.gametype) {
        if (const auto gametype = VariableReply(*read.gametype, QStringLiteral("g_gametype")))
            SetMapInfo(lblMapInfo->text() + QStringLiteral(" (") + *gametype + QLatin1Char(')'));
    }
    // Kept as a member so that LoadMapLists can build the lists again later without a new question
    // to the server.
    if (read.files) lstRetrieveMaps = *read.files;
    endLoad();
}

// The common end of a load, with or without a connection. The combos and lists are filled here and
// not on building, so they appear only after the questions are over.
void frmDialogMaps::endLoad() {
    fillCodes(cbChangeGametype, parameters);
    if (cbRetrieveGametype) fillCodes(cbRetrieveGametype, parameters);
    if (extraPage) extraPage->FillCombos();
    rotationPage_->ckMapRotationManual_Click();
    LoadMapLists();
    if (customMapsPage_) customMapsPage_->Load();
    loaded_ = true;
    applyEnables();
    // After a load from the server busy_ is still set at this point, so a Run called directly from
    // a listener would be refused.
    emit loadFinished();
}

void frmDialogMaps::LoadMapLists() {
    if (lstRetrieveMaps2) lstRetrieveMaps2->clear();
    QStringList names;
    // With a listing command the names come from the server's files alone. Otherwise they are the
    // stock maps, joined by the saved custom maps where the game has that page.
    if (parameters.listingCommand) {
        names = ListedMaps(lstRetrieveMaps, Latin(parameters.listingSuffix));
    } else {
        names = StockMapNames(parameters);
        if (customMapsPage_) names += customMapsPage_->SavedMaps();
    }
    // Sorted once before it is handed out, so each page receives the names in the same order.
    SortByName(names);
    rotationPage_->FillMapList(names);
    if (lstRetrieveMaps2) lstRetrieveMaps2->addItems(names);
    if (extraPage) extraPage->FillMapLists(names);
}

// ---- The current map and the preview --------------------------------------------

void frmDialogMaps::showMapPicture(const QString& map) {
    QPixmap picture;
    pictureShown_ = MapPicture(QLatin1String(parameters.gameCode), map, picture);
    pMaps->setPixmap(picture);
    // Run after each new picture so that it fills the label.
    FitMapPicture();
}

void frmDialogMaps::showCurrentMap(const QString& map) {
    // A stock map is shown just as if its picture button had been pressed. The row points into
    // stockMaps, so subtracting the start of the table gives its index.
    if (const StockMapRow* row = FindStockMap(parameters, map)) {
        PictureButton_Click(int(row - parameters.stockMaps.data()));
        return;
    }
    showMapPicture(map);
    // A map outside the table has no info text of its own, so the prefix and the bare name stand
    // in for it.
    SetMapInfo(Latin(parameters.outsideMapPrefix) + map);
}

void frmDialogMaps::FitMapPicture() {
    // The label stretches its picture over its whole inner area.
    pMaps->setScaledContents(true);
    pMaps->update();
}

// Only previews: no command goes to the server. The info text is replaced whole, so a gametype
// shown in brackets after the current map disappears.
void frmDialogMaps::PictureButton_Click(int row) {
    if (row < 0 || row >= int(parameters.stockMaps.size())) return;
    const StockMapRow& r = parameters.stockMaps[row];
    showMapPicture(Latin(r.map));
    SetMapInfo(Latin(r.info));
}

// ---- Map changes ----------------------------------------------------------------

std::optional<QString> frmDialogMaps::actingAdmin() const {
    // No value means that nothing may be sent now, either because an action is running or because
    // there is no connection. The callers then return without a message.
    if (busy_ || !Connection()) return std::nullopt;
    return Connection()->AdminName();
}

// The common path of the map buttons, the retrieved list and the manual entry. Both names are
// checked here, before any command is built from them, so a new caller gets the checks by going
// through this method.
void frmDialogMaps::changeMap(const QString& gametype, const QString& map, const QString& announcement) {
    // Asked before the names are checked, so no error box opens for a change that could not be
    // sent anyway.
    const std::optional<QString> admin = actingAdmin();
    if (!admin) return;
    if (!ServerStatus::IsPlainMapName(map)) {
        Error(InvalidMapText(map));
        return;
    }
    // The combo takes any text; the gametype stands bare in its command.
    if (!gametype.isEmpty() && !IsGametypeCode(gametype)) {
        Error(InvalidGametypeText(gametype));
        return;
    }
    // An empty gametype leaves this setup empty. Otherwise the gametype change is handed over
    // ahead of the map change, each with its own announcement.
    const AnnouncedCommand::Setup first =
        gametype.isEmpty()
            ? AnnouncedCommand::Setup{}
            : AnnouncedCommand::Change(GametypeCommand(gametype), GametypeAnnouncement(gametype), *admin);
    const AnnouncedCommand::Setup then =
        AnnouncedCommand::Change(MapCommand(map, ckDevMap && ckDevMap->isChecked()), announcement, *admin);
    // One action holds both commands, because Run would refuse a second one while the first is
    // under way.
    Run(new MapChange(*Connection(), this, first, then));
}

// For commands without a map or gametype of their own, so there is nothing to check. The command
// goes to the server, and functionText is the wording of the action given along with the admin's
// name.
void frmDialogMaps::serverChange(const QString& command, const QString& functionText) {
    if (const std::optional<QString> admin = actingAdmin())
        Run(new AnnouncedCommand(*Connection(), this,
                                 AnnouncedCommand::Change(command, functionText, *admin)));
}

void frmDialogMaps::MapButton_Click(int row) {
    if (row < 0 || row >= int(parameters.stockMaps.size())) return;
    const StockMapRow& r = parameters.stockMaps[row];
    // Uses the gametype combo of the first page; the two handlers for the retrieve page read the
    // other one.
    changeMap(cbChangeGametype->currentText(), Latin(r.map), Announcement(parameters, r));
}

void frmDialogMaps::cmdChangeMap_Click() {
    // Tested before the selection, so that no error box opens while an action runs.
    if (busy_ || !lstRetrieveMaps2) return;
    const QString map = SelectedText(lstRetrieveMaps2);
    if (map.isEmpty()) {
        Error(QStringLiteral("Select a map to load!"), QStringLiteral("Error"));
        return;
    }
    changeMap(cbRetrieveGametype->currentText(), map, MapAnnouncement(map));
}

void frmDialogMaps::cmdManualCustomMap_Click() {
    // The field exists only when the retrieve page was built, so cbRetrieveGametype is there as
    // well once this test is passed.
    if (busy_ || !txtManualCustomMap) return;
    const QString map = txtManualCustomMap->text();
    if (map.isEmpty()) {
        Error(NoCustomMapText(), QStringLiteral("Error"));
        return;
    }
    // The text is passed on as typed; changeMap refuses it if it is no plain map name.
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
    // QDialog::accept ends in done(), so this button takes the same way out as any other close and
    // cancels there.
    accept();
}

// ---- Closing ---------------------------------------------------------------------

void frmDialogMaps::done(int result) {
    // The base call hides the dialog before the cancel below. A load that reports its end during
    // the cancel then finds the dialog invisible, and loadEnded fills nothing.
    QDialog::done(result);
    // Gone at once, and what it began with it: its questions not yet sent
    // are withdrawn, and a change cut off is named in the window's console.
    RconAction::CancelAllOf(this);
}
