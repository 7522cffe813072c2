/*
 * Builds the playlist page and turns its clicks into actions that the dialog runs one at a time.
 * At load, Prepare fills the tree and marks the exclusions as unread; ShowState then adds the
 * server's rows and sets the mark anew. From there the exclusion list widget is the only store of
 * the rows: the add and delete buttons change just the widget, and Apply reads it back and builds
 * the commands. The playlist label changes through ShowPlaylistName, fed by the load and by the
 * endings of the two playlist actions. Handlers test Busy() themselves and do not rely on disabled
 * buttons.
 */
#include "dialogs/maps/PlaylistPage.h"

#include "core/modFormControls.h"
#include "dialogs/maps/ExclusionsApply.h"
#include "dialogs/maps/MapCommands.h"
#include "dialogs/maps/PlaylistPlay.h"
#include "dialogs/maps/PlaylistSwitch.h"
#include "dialogs/maps/Playlists.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using modFormControls::Named;

namespace MapDialogs {

namespace {

// The gametypes an exclusion can name, after the "any" entry.
constexpr const char* kExclusionGametypes[] = {"dm", "tdm", "sd", "dom", "sab", "koth", "dem", "ctf"};

// Shows the server's value; the admin cannot tick it, as nothing sends it.
class ShownCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click or the space bar reaches this hook, and leaving it empty keeps the tick as it is.
    // setChecked does not pass through here, so ShowState can still set the box, and the box need
    // not be greyed.
    void nextCheckState() override {}
};

QPushButton* newButton(const char* name, const char* caption) {
    auto* button = Named(new QPushButton(QString::fromLatin1(caption)), name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
    // press it. Here that might start a playlist or send the exclusions.
    button->setAutoDefault(false);
    return button;
}

QLabel* newLabel(const char* name, const char* caption = "") {
    auto* label = Named(new QLabel(QString::fromLatin1(caption)), name);
    // With Qt's automatic format, text that looks like markup would be rendered as such; plain
    // text shows names as they are.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The widgets are made without a parent. Once their layouts hang under h, Qt makes the page their
// parent, and it deletes them with itself.
PlaylistPage::PlaylistPage(frmDialogMaps& dialog) : dialog_(dialog) {
    auto* h = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    tvPlaylist = Named(new QTreeWidget, "tvPlaylist");
    tvPlaylist->setHeaderHidden(true);
    tvPlaylist->setColumnCount(1);
    tvPlaylist->setSelectionMode(QAbstractItemView::SingleSelection);
    tvPlaylist->setExpandsOnDoubleClick(true);
    lblPlaylistInfo = newLabel("lblPlaylistInfo");
    lblMapInfo = newLabel("lblMapInfo");
    ckPlaylistEnable = Named(new ShownCheckBox(QStringLiteral("Enable Playlists")), "ckPlaylistEnable");
    cmdPlaylistPlay = newButton("cmdPlaylistPlay", "Start Playlist");
    left->addWidget(tvPlaylist, 1);
    left->addWidget(lblPlaylistInfo);
    left->addWidget(lblMapInfo);
    auto* play = new QHBoxLayout;
    play->addWidget(ckPlaylistEnable);
    play->addStretch(1);
    play->addWidget(cmdPlaylistPlay);
    left->addLayout(play);
    h->addLayout(left, 2);

    auto* right = new QGridLayout;
    lblCurrentPunkbusterStatus = newLabel(
        "lblCurrentPunkbusterStatus", "Exclusions (maps and/or gametypes not included in the playlists):");
    lblCurrentPunkbusterStatus->setWordWrap(true);
    lstPlaylistMaps = Named(new QListWidget, "lstPlaylistMaps");
    lstPlaylistMaps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPlaylistMaps->setMinimumWidth(150);
    lstPlaylistMaps->setMaximumWidth(170);
    cbPlaylistGametype = Named(new QComboBox, "cbPlaylistGametype");
    cmdPlaylistAddMap = newButton("cmdPlaylistAddMap", ">");
    cmdPlaylistAddGametype = newButton("cmdPlaylistAddGametype", ">");
    cmdPlaylistAddMapGametype = newButton("cmdPlaylistAddMapGametype", ">");
    for (QPushButton* b : {cmdPlaylistAddMap, cmdPlaylistAddGametype, cmdPlaylistAddMapGametype})
        b->setFixedWidth(28);
    lvPlaylistExclusions = Named(new QTreeWidget, "lvPlaylistExclusions");
    lvPlaylistExclusions->setRootIsDecorated(false);
    lvPlaylistExclusions->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPlaylistExclusions->setHeaderLabels({QStringLiteral("Map"), QStringLiteral("Gametype")});
    lvPlaylistExclusions->header()->setStretchLastSection(false);
    // Wide enough that its gametype column holds "<any gametype>".
    lvPlaylistExclusions->setMinimumWidth(320);
    cmdPlaylistDelete = newButton("cmdPlaylistDelete", "Delete");
    cmdPlaylistApply = newButton("cmdPlaylistApply", "Apply");
    lblExclusionsNotRead = newLabel("lblExclusionsNotRead");
    lblExclusionsNotRead->setWordWrap(true);
    // The program writes it; no language file does.
    lblExclusionsNotRead->setProperty("langKeep", true);
    lblExclusionsNotRead->hide();

    // The map list with its ">" beside it, the gametype with its own below,
    // and the pair's ">" between the two.
    right->addWidget(lblCurrentPunkbusterStatus, 0, 0, 1, 3);
    right->addWidget(lstPlaylistMaps, 1, 0, 2, 1);
    right->addWidget(cmdPlaylistAddMap, 1, 1, Qt::AlignBottom);
    right->addWidget(cmdPlaylistAddMapGametype, 2, 1, Qt::AlignVCenter);
    right->addWidget(cbPlaylistGametype, 3, 0);
    right->addWidget(cmdPlaylistAddGametype, 3, 1);
    right->addWidget(lvPlaylistExclusions, 1, 2, 3, 1);
    auto* edit = new QHBoxLayout;
    edit->addStretch(1);
    edit->addWidget(cmdPlaylistDelete);
    edit->addWidget(cmdPlaylistApply);
    right->addWidget(lblExclusionsNotRead, 4, 0, 1, 3);
    right->addLayout(edit, 5, 0, 1, 3);
    // Spare width goes 1 to 3 to the map column and the exclusions. The button column has no
    // stretch and stays narrow.
    right->setColumnStretch(0, 1);
    right->setColumnStretch(2, 3);
    // Rows 1 and 2 share the spare height equally. The map's button sits at the bottom of row 1
    // and the pair's in the middle of row 2, so unequal stretch would move them along the map
    // list.
    right->setRowStretch(1, 1);
    right->setRowStretch(2, 1);
    h->addLayout(right, 3);
    sizeExclusionColumns();

    connect(cmdPlaylistPlay, &QPushButton::clicked, this, &PlaylistPage::cmdPlaylistPlay_Click);
    connect(tvPlaylist, &QTreeWidget::itemDoubleClicked, this, &PlaylistPage::tvPlaylist_DblClick);
    connect(cmdPlaylistAddMap, &QPushButton::clicked, this, &PlaylistPage::cmdPlaylistAddMap_Click);
    connect(cmdPlaylistAddGametype, &QPushButton::clicked, this, &PlaylistPage::cmdPlaylistAddGametype_Click);
    connect(cmdPlaylistAddMapGametype, &QPushButton::clicked, this,
            &PlaylistPage::cmdPlaylistAddMapGametype_Click);
    connect(cmdPlaylistDelete, &QPushButton::clicked, this, &PlaylistPage::cmdPlaylistDelete_Click);
    connect(cmdPlaylistApply, &QPushButton::clicked, this, &PlaylistPage::cmdPlaylistApply_Click);
}

MapDialogPage* MakePlaylistPage(frmDialogMaps& dialog) {
    return new PlaylistPage(dialog);
}

// Qt lets the page's layout place its children before this handler runs, so the list already has
// its new width when the columns are computed from it.
void PlaylistPage::resizeEvent(QResizeEvent* event) {
    MapDialogPage::resizeEvent(event);
    sizeExclusionColumns();
}

void PlaylistPage::sizeExclusionColumns() {
    QTreeWidget* list = lvPlaylistExclusions;
    // The gametype column holds "<any gametype>" whole: its text and the
    // margins the style draws beside an item's text, and its heading.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int anyGametype = list->fontMetrics().horizontalAdvance(QString::fromLatin1(kAnyGametype)) + margin;
    // The largest of three wins: 31 percent of the list, the placeholder text, and the heading. In
    // a narrow list the texts decide, in a wide one the percentage.
    const int gametype =
        std::max({int(list->width() * 0.31), anyGametype, list->header()->sectionSizeHint(1)});
    // Both columns together aim at 91 percent of the list. At a width of 450, with texts needing
    // less than 139, the gametype column gets 139 and the map column 409 - 139 = 270. The map
    // column never goes below its heading, so in a very narrow list the sum may exceed 91 percent.
    const int width = int(list->width() * 0.91);
    list->setColumnWidth(0, std::max(width - gametype, list->header()->sectionSizeHint(0)));
    list->setColumnWidth(1, gametype);
}

// ---- The load ---------------------------------------------------------------------

void PlaylistPage::Prepare() {
    FillPlaylistTree();
    // Until a listing says otherwise (a window not connected asks none).
    showNotRead(NamesNotRead(StateListing{}));
}

// The one place that sets notRead_, so the member and the label always agree. Apply decides by the
// member and not by the label; an empty list hides the label and lets Apply go without a question.
void PlaylistPage::showNotRead(const QStringList& names) {
    notRead_ = names;
    lblExclusionsNotRead->setText(names.isEmpty() ? QString()
                                                  : QStringLiteral("Not read from the server: ") +
                                                        names.join(QStringLiteral(", ")));
    lblExclusionsNotRead->setVisible(!names.isEmpty());
}

void PlaylistPage::ShowState(const StateListing& state) {
    // Another value than "1" or "0" leaves the box as it was.
    if (state.playlistEnabled == QLatin1String("1"))
        ckPlaylistEnable->setChecked(true);
    else if (state.playlistEnabled == QLatin1String("0"))
        ckPlaylistEnable->setChecked(false);
    // A listing without a playlist value leaves the label as it was, and so does a number outside
    // the table.
    if (state.playlist) ShowPlaylistName(*state.playlist);
    for (const ExclusionRow& row : state.exclusions)
        AddExclusionRow(row);
    // Comes from the same listing as the rows just added, so it replaces the full set of names
    // that Prepare put there.
    showNotRead(NamesNotRead(state));
}

// The placeholder comes first and is selected, so the combo has a text from the start.
// AddGametypeExclusion refuses that text until the admin picks a real gametype, while the pair
// button accepts it beside a real map.
void PlaylistPage::FillCombos() {
    cbPlaylistGametype->clear();
    cbPlaylistGametype->addItem(QString::fromLatin1(kAnyGametype));
    for (const char* code : kExclusionGametypes)
        cbPlaylistGametype->addItem(QString::fromLatin1(code));
    cbPlaylistGametype->setCurrentIndex(0);
}

// Clearing drops the selection as well, so selectedMap() gives an empty text until a map is picked
// again.
void PlaylistPage::FillMapLists(const QStringList& maps) {
    lstPlaylistMaps->clear();
    lstPlaylistMaps->addItem(QString::fromLatin1(kAnyMap));
    lstPlaylistMaps->addItems(maps);
}

// Only the buttons follow the idle state. The tree stays enabled, so a double click can arrive
// during a job and must be turned away by its own handler.
void PlaylistPage::ApplyEnables(bool idle) {
    for (QPushButton* b : {cmdPlaylistPlay, cmdPlaylistAddMap, cmdPlaylistAddGametype,
                           cmdPlaylistAddMapGametype, cmdPlaylistDelete, cmdPlaylistApply})
        b->setEnabled(idle);
}

// ---- Playlists --------------------------------------------------------------------

void PlaylistPage::FillPlaylistTree() {
    tvPlaylist->clear();
    QList<QTreeWidgetItem*> roots;
    for (const PlaylistCategory& c : PlaylistCategories()) {
        auto* root = new QTreeWidgetItem(QStringList{QString::fromLatin1(c.text)});
        root->setData(0, Qt::UserRole, QString::fromLatin1(c.key));
        roots << root;
    }
    for (const Playlist& p : Playlists()) {
        // The category number is used directly as an index, so roots must keep the order of
        // PlaylistCategories(). Category 1, for example, lands under "Hardcore".
        auto* child = new QTreeWidgetItem(roots[p.category], QStringList{QString::fromLatin1(p.name)});
        // The key leads from a clicked item back to its playlist: number 33 is stored as "L33". A
        // root holds a key such as "REGULAR", which PlaylistOfKey answers with nullptr.
        child->setData(0, Qt::UserRole, PlaylistKey(p));
    }
    tvPlaylist->addTopLevelItems(roots);
    tvPlaylist->collapseAll();
    // Qt keeps the current item and the selection apart, so both are cleared. Start Playlist looks
    // at the selection.
    tvPlaylist->setCurrentItem(nullptr);
    tvPlaylist->clearSelection();
}

void PlaylistPage::ShowPlaylistName(const QString& number) {
    if (const auto label = PlaylistLabel(number)) lblPlaylistInfo->setText(*label);
}

// ---- Exclusions -------------------------------------------------------------------

QList<ExclusionRow> PlaylistPage::ExclusionRows() const {
    QList<ExclusionRow> rows;
    for (int i = 0; i < lvPlaylistExclusions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvPlaylistExclusions->topLevelItem(i);
        // The cell texts are the data, placeholders included. KindOf compares them exactly, so
        // showing a translated or shortened placeholder would change what Apply sends.
        rows.append({item->text(0), item->text(1)});
    }
    return rows;
}

// Equal rows are not merged: a map added twice shows twice and is named twice in the command.
void PlaylistPage::AddExclusionRow(const ExclusionRow& row) {
    lvPlaylistExclusions->addTopLevelItem(new QTreeWidgetItem(QStringList{row.map, row.gametype}));
}

// ---- Playing a playlist -------------------------------------------------------------

namespace {

// No item and a category item both give nullptr, so callers need one test. The pointer leads into
// the fixed playlist table and is not owned.
const Playlist* playlistOf(const QTreeWidgetItem* item) {
    return item ? PlaylistOfKey(item->data(0, Qt::UserRole).toString()) : nullptr;
}

} // namespace

void PlaylistPage::cmdPlaylistPlay_Click() {
    if (dialog_.Busy()) return;
    const QList<QTreeWidgetItem*> selected = tvPlaylist->selectedItems();
    const Playlist* playlist = playlistOf(selected.isEmpty() ? nullptr : selected.first());
    if (!playlist) {
        Prompt::MsgBox(NoPlaylistSelectedText(), Prompt::Buttons::Ok, Prompt::Icon::Warning,
                       QStringLiteral("CoD Vantor"));
        return;
    }
    ServerConnection* connection = dialog_.Connection();
    if (!connection) return;
    auto* play = new PlaylistPlay(*connection, &dialog_, QString::number(playlist->number));
    // Connected before Run, so that no ending can be missed, however early it comes.
    connect(play, &RconAction::ended, this, &PlaylistPage::showPlayed);
    dialog_.Run(play);
}

void PlaylistPage::showPlayed(const RconAction::Result& result) {
    // Only the server's answer about the variable names the playlist.
    if (!RconAction::WentOut(result)) return;
    // The reply is that of the action's last step, the playlist query. If no value can be read
    // from it, the label stays.
    if (const auto value = VariableReply(result.reply.datagrams, QStringLiteral("playlist")))
        ShowPlaylistName(*value);
}

void PlaylistPage::tvPlaylist_DblClick(QTreeWidgetItem* item) {
    // A category only opens or closes, as the tree does by itself.
    const Playlist* playlist = playlistOf(item);
    ServerConnection* connection = dialog_.Connection();
    // Unlike Start Playlist, a double click on a category shows no message, since opening a
    // category is normal use.
    if (!playlist || dialog_.Busy() || !connection) return;
    const QString number = QString::number(playlist->number);
    auto* change = new PlaylistSwitch(*connection, &dialog_, number);
    // The lambda needs the action itself, as Taken() is not part of the result. It keeps its own
    // copy of the number, and with the page as context it is dropped when the page goes.
    connect(change, &RconAction::ended, this, [this, change, number](const RconAction::Result& result) {
        if (RconAction::WentOut(result) && change->Taken()) ShowPlaylistName(number);
    });
    dialog_.Run(change);
}

// ---- Editing and sending the exclusions ------------------------------------------------

QString PlaylistPage::selectedMap() const {
    const QList<QListWidgetItem*> selected = lstPlaylistMaps->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The three add buttons end here. A set row means accepted; otherwise the refusal text is shown.
// The Busy test keeps the list unchanged while a job runs.
void PlaylistPage::add(const ExclusionAdd& add) {
    if (dialog_.Busy()) return;
    if (add.row)
        AddExclusionRow(*add.row);
    else
        Prompt::MsgBox(add.refusal, Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
}

void PlaylistPage::cmdPlaylistAddMap_Click() {
    add(AddMapExclusion(selectedMap()));
}

void PlaylistPage::cmdPlaylistAddGametype_Click() {
    add(AddGametypeExclusion(cbPlaylistGametype->currentText()));
}

void PlaylistPage::cmdPlaylistAddMapGametype_Click() {
    add(AddMapGametypeExclusion(selectedMap(), cbPlaylistGametype->currentText()));
}

void PlaylistPage::cmdPlaylistDelete_Click() {
    if (dialog_.Busy()) return;
    const QList<QTreeWidgetItem*> selected = lvPlaylistExclusions->selectedItems();
    // Deleting a QTreeWidgetItem also takes it out of its tree. The server keeps the exclusion
    // until Apply.
    if (!selected.isEmpty()) delete selected.first();
}

// The rows replace the server's exclusions as a whole. An empty list is valid too and clears all
// three variables.
void PlaylistPage::cmdPlaylistApply_Click() {
    ServerConnection* connection = dialog_.Connection();
    if (dialog_.Busy() || !connection) return;
    // Opened without reading the server's exclusions, Apply asks first:
    // they would be replaced unseen.
    std::optional<Prompt::Request> question;
    if (!notRead_.isEmpty()) {
        // The question travels with the action, which asks it before sending. When every name was
        // read, the optional stays empty.
        question.emplace();
        question->text = QStringLiteral("The server's exclusions were not read at opening. Apply replaces "
                                        "them with this list. Apply anyway?");
        question->buttons = Prompt::Buttons::YesNo;
        question->icon = Prompt::Icon::Warning;
        question->title = QStringLiteral("CoD Vantor");
        question->defaultAnswer = Prompt::Answer::No;
        question->owner = &dialog_;
    }
    // Built before the first send: what the list says now goes out.
    dialog_.Run(new ExclusionsApply(*connection, &dialog_, ExclusionCommands(ExclusionRows()), question));
}

} // namespace MapDialogs
