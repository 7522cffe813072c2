#pragma once
// The "Playlist" page of the Black Ops map dialog: the game's playlists by
// category with the server's current one, the playlist switch as the
// server reports it, and the playlist exclusions.
#include "dialogs/maps/MapDialogPage.h"
#include "dialogs/maps/Playlists.h"
#include "dialogs/maps/StateListing.h"
#include "server/connection/jobs/RconAction.h"

class frmDialogMaps;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace MapDialogs {

class PlaylistPage : public MapDialogPage {
    Q_OBJECT
public:
    explicit PlaylistPage(frmDialogMaps& dialog);

    QTreeWidget* tvPlaylist = nullptr;
    QLabel* lblPlaylistInfo = nullptr;
    QLabel* lblMapInfo = nullptr; // lblMapInfo(1)
    QCheckBox* ckPlaylistEnable = nullptr;
    QPushButton* cmdPlaylistPlay = nullptr;
    // Named as the language files know it, though it heads the exclusions.
    QLabel* lblCurrentPunkbusterStatus = nullptr;
    QTreeWidget* lvPlaylistExclusions = nullptr;
    QListWidget* lstPlaylistMaps = nullptr;
    QComboBox* cbPlaylistGametype = nullptr;
    QPushButton *cmdPlaylistAddMap = nullptr, *cmdPlaylistAddGametype = nullptr,
                *cmdPlaylistAddMapGametype = nullptr;
    QPushButton *cmdPlaylistDelete = nullptr, *cmdPlaylistApply = nullptr;
    // "Not read from the server: <names>" while the exclusions shown may not
    // be the server's; hidden once the opening read them all.
    QLabel* lblExclusionsNotRead = nullptr;

    // The playlists under their three categories, collapsed, none selected.
    void FillPlaylistTree();
    // "Current: <category> - <name>" for a playlist's exact number; any
    // other text leaves the label.
    void ShowPlaylistName(const QString& number);
    // The exclusion rows as the list shows them.
    QList<ExclusionRow> ExclusionRows() const;
    void AddExclusionRow(const ExclusionRow& row);

    // ---- Actions: each runs as the dialog's one job (PlaylistPlay, PlaylistSwitch, ExclusionsApply) ----
    // Start Playlist: the selected playlist, the next map, then the label
    // from what the server reports (about 6 s).
    void cmdPlaylistPlay_Click();
    // The quick way (about 2 s): the label names the chosen playlist once
    // the server answered anything.
    void tvPlaylist_DblClick(QTreeWidgetItem* item);
    void cmdPlaylistAddMap_Click();
    void cmdPlaylistAddGametype_Click();
    void cmdPlaylistAddMapGametype_Click();
    void cmdPlaylistDelete_Click();
    // Sends the three exclusion variables from the rows (about 3 s). When
    // the opening did not read them, it asks first (a step of the action):
    // the server's own would be replaced unseen.
    void cmdPlaylistApply_Click();

    QLabel* MapInfoLabel() const override { return lblMapInfo; }
    void Prepare() override;
    void ShowState(const StateListing& state) override;
    void FillCombos() override;
    void FillMapLists(const QStringList& maps) override;
    void ApplyEnables(bool idle) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeExclusionColumns();
    QString selectedMap() const;
    void add(const ExclusionAdd& add);
    void showNotRead(const QStringList& names);
    // What the server reported after Start Playlist.
    void showPlayed(const RconAction::Result& result);

    frmDialogMaps& dialog_;
    // The names the opening's listing did not give (see NamesNotRead).
    QStringList notRead_;
};

// The page's factory for the parameter block.
MapDialogPage* MakePlaylistPage(frmDialogMaps& dialog);

} // namespace MapDialogs
