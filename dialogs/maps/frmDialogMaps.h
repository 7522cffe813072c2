#pragma once
// The map dialog of a game: the current map with its picture and gametype,
// a button per built-in map, a change from the list, restart, fast restart
// and next map, and the map rotation built from entries or typed by hand.
// One class for every game; what differs is the game's parameter block.
// It works on the server window it was opened for, through the handle the
// registry of open windows gave: it asks and sends through the window's
// connection.
//
// What it does with the server is a job of its own: the load (MapLoad), a
// map change (MapChange), restart, fast restart and next map (announced
// changes), reading the rotation (MapQuestion). One runs at a time:
// meanwhile every button is off, so one change's gametype can never go out
// with another change's map. Closing the dialog ends its action at once:
// its questions not yet sent are withdrawn, and a change cut off is named
// in the window's console.
//
// The "Map Rotation" and "Custom Maps" pages are classes of their own
// (MapRotationPage, CustomMapsPage) that reach the dialog through its
// MapDialogHost side only.
#include "dialogs/maps/MapDialogHost.h"
#include "dialogs/maps/MapDialogPage.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "server/ServerWindows.h"
#include "server/connection/jobs/RconAction.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class ServerConnection;
class frmWait;

namespace MapDialogs {
class CustomMapsPage;
class MapLoad;
class MapRotationPage;
} // namespace MapDialogs

class frmDialogMaps : public QDialog, public MapDialogs::MapDialogHost {
    Q_OBJECT
public:
    frmDialogMaps(const MapDialogs::Parameters& parameters, const ServerWindow& window,
                  QWidget* parent = nullptr);
    ~frmDialogMaps() override;

    const MapDialogs::Parameters& parameters;

    // ---- The frame ----------------------------------------------------------
    QLabel* lblWindowTitle = nullptr;
    QTabWidget* tc1 = nullptr;
    QCheckBox* ckDevMap = nullptr;
    QPushButton* cmdOK = nullptr;

    // ---- "Maps" -------------------------------------------------------------
    QLabel* pMaps = nullptr;
    // The current map's text. Where the game's own page shows it too, the
    // two labels are lblMapInfo(0) and lblMapInfo(1), written together.
    QLabel* lblMapInfo = nullptr;
    QList<QLabel*> mapInfoLabels;
    QComboBox* cbChangeGametype = nullptr;
    QPushButton *cmdRestart = nullptr, *cmdFastRestart = nullptr, *cmdNext = nullptr;
    // One each per built-in map, in the table's order.
    QList<QPushButton*> mapButtons, pictureButtons;

    // ---- "Retrieve Maps" (games with the page; nullptr elsewhere) ------------
    QListWidget* lstRetrieveMaps2 = nullptr;
    QComboBox* cbRetrieveGametype = nullptr;
    QPushButton* cmdChangeMap = nullptr;
    // A map loaded by typing its name (games with a custom map list).
    QLineEdit* txtManualCustomMap = nullptr;
    QPushButton* cmdManualCustomMap = nullptr;
    // The server's listing of its map files as it came (games whose map
    // lists come from it).
    QString lstRetrieveMaps;

    // ---- The game's own page (nullptr where it has none) ---------------------
    MapDialogs::MapDialogPage* extraPage = nullptr;

    // ---- The "Map Rotation" and "Custom Maps" pages ---------------------------
    // Each page makes, holds and runs its own controls. "Custom Maps": games
    // with a custom map list (nullptr elsewhere).
    MapDialogs::MapRotationPage* Rotation() const { return rotationPage_; }
    MapDialogs::CustomMapsPage* CustomMaps() const { return customMapsPage_; }

    // What pMaps shows: the path of an imported picture or a key of the
    // main image list ("NOMAPPIC", a stock map's key); empty before any.
    QString PictureShown() const { return pictureShown_; }
    // The server window the dialog works on (the handle says when it is gone).
    const ServerWindow& Window() const { return window_; }
    // True while an action runs (the load too).
    bool Busy() const override { return busy_; }
    // Writes the current map's text into every map label.
    void SetMapInfo(const QString& text);
    bool Loaded() const { return loaded_; }

    // The connection of the window it works on; nullptr once the window has
    // gone (or without one).
    ServerConnection* Connection() const override;
    QObject* ActionOwner() override { return this; }
    // Runs an action made for the dialog (its owner) as its one action: the
    // buttons are off until it ends. Who wants to hear how it ended (what it
    // read) connects to its ended() before this, and hears it before the
    // buttons come on again. While another runs the action is dropped
    // unstarted; false then.
    bool Run(RconAction* action) override;

    // ---- Actions --------------------------------------------------------------
    void MapButton_Click(int row);
    void PictureButton_Click(int row);
    void cmdChangeMap_Click();
    void cmdRestart_Click();
    void cmdFastRestart_Click();
    void cmdNext_Click();
    void cmdOK_Click();
    void cmdManualCustomMap_Click();

    // Fills lstMaps and lstRetrieveMaps2 anew.
    void LoadMapLists();
    // Stretches the current picture over pMaps (its aspect is not kept).
    void FitMapPicture();

    // Closes at once; the dialog's action ends with it.
    void done(int result) override;

signals:
    void loadFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    QWidget* buildMapsPage();
    QWidget* buildRetrievePage();

    // The load after the window shows: its questions to a connected window.
    void Form_Load();
    // What the load read, shown; a load cut off by the close shows nothing,
    // and the dialog loads again when it shows again.
    void loadEnded(const MapDialogs::MapLoad& load);
    // The load's end: the lists and combos filled, the buttons on.
    void endLoad();
    // The enable state of every button from the dialog's state.
    void applyEnables();

    // The admin's name in game, while the dialog can begin an action: idle,
    // over a window that is there; nothing otherwise.
    std::optional<QString> actingAdmin() const;
    // Changes the gametype when the combo names one, then changes the map;
    // a map name or a gametype that could not stand in its command is
    // refused with a box, and nothing is sent.
    void changeMap(const QString& gametype, const QString& map, const QString& announcement);
    // A change of one command the players hear of (restart, next map).
    void serverChange(const QString& command, const QString& functionText);
    // The map's picture in pMaps (MapDialogs::MapPicture).
    void showMapPicture(const QString& map);
    void showCurrentMap(const QString& map);

    ServerWindow window_;
    MapDialogs::MapRotationPage* rotationPage_ = nullptr;
    MapDialogs::CustomMapsPage* customMapsPage_ = nullptr; // games with a custom map list
    QString pictureShown_;
    bool busy_ = false;
    bool loaded_ = false;
    bool loadStarted_ = false;
    QPointer<RconAction> acting_; // the action under way
    QPointer<frmWait> notice_;    // "Please wait..." while the load asks
};
