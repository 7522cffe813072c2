#pragma once
// The map dialog of a game: the current map with its picture and gametype,
// a button per built-in map, a change from the list, restart, fast restart
// and next map, and the map rotation built from entries or typed by hand.
// One class for every game; what differs is the game's parameter block.
// It works on the server window it was opened for, through the handle the
// registry of open windows gave: it asks and sends through the window's
// connection and its kicks-and-bans feature. An action's steps follow one
// another from the server's answers and from timers, each in the
// conversation of the click, and each looks at the handle again first,
// which says when the window is gone.
//
// One action at a time: while something that waits runs (the load, a map
// or list change, restart, fast restart, next map, reading the rotation),
// every button is off and closing waits for the action's end, so one
// change's gametype can never go out with another change's map.
#include "dialogs/maps/MapDialogPage.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "server/ServerWindows.h"
#include "server/connection/RconRequest.h"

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
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmDialogMaps : public QDialog {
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

    // ---- "Custom Maps" (games with a custom map list) -------------------------
    QListWidget* lstManageCustomMaps = nullptr;
    QLineEdit* txtAddCustomMap = nullptr;
    QPushButton *cmdAddCustomMap = nullptr, *cmdDelCustomMap = nullptr;
    QLabel* lblManageCustomMapExplain = nullptr;

    // ---- The game's own page (nullptr where it has none) ---------------------
    MapDialogs::MapDialogPage* extraPage = nullptr;

    // ---- "Map Rotation" -----------------------------------------------------
    QComboBox* cbGametype = nullptr;
    QListWidget* lstMaps = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdAddAll = nullptr, *cmdRemove = nullptr, *cmdClear = nullptr;
    QLineEdit* txtRotation = nullptr;
    QListWidget* lstRotation = nullptr;
    QPushButton* cmdSetRotation = nullptr;
    QCheckBox* ckMapRotationManual = nullptr;
    QPlainTextEdit* txtRetrieveRotation = nullptr;
    QPushButton *cmdRotation = nullptr, *cmdSetManualRotation = nullptr;

    // What pMaps shows: the path of an imported picture or a key of the
    // main image list ("NOMAPPIC", a stock map's key); empty before any.
    QString PictureShown() const { return pictureShown_; }
    // The server window the dialog works on (the handle says when it is gone).
    const ServerWindow& Window() const { return window_; }
    // True from the load's start to its end, and while an action runs.
    bool Busy() const { return busy_; }
    // Writes the current map's text into every map label.
    void SetMapInfo(const QString& text);

    // An action under way: the server window it began for and the
    // conversation of the click. Every step of the action goes in that
    // conversation: once the window talks to another server (or to none),
    // nothing of the action reaches it, and the console says what was not
    // sent.
    struct Run {
        ServerWindow window;
        RconConversation conversation;
    };
    // Ends an action; the action calls it once, when its last step is
    // done (a call after the dialog went does nothing).
    using End = std::function<void()>;
    using Action = std::function<void(const Run& run, const End& end)>;
    // Starts an action that takes its steps one after another (answers,
    // delays), unless one runs already or the window is gone; false then.
    // The buttons stay off, and a close waits, until the action calls its
    // end; a window that goes in the middle ends it too.
    bool RunAction(const Action& action) { return runAction(action); }
    // Whether a step of the run may go on: the dialog and the run's window
    // are still there.
    static bool Goes(const QPointer<frmDialogMaps>& self, const Run& run);
    bool Loaded() const { return loaded_; }

    // ---- Questions to the server ------------------------------------------------
    // They go quietly, never through the console: what the admin reads
    // there stays.
    //
    // Sends a command to the run's server in the run's conversation; done
    // hears its reply (the server's silence: an empty text), or nothing
    // (nullopt) when the window went, the conversation ended (the console
    // names a command that was not sent) or the window was not connected.
    // done is not called once the dialog is gone. A command that changes
    // the server is never sent twice.
    using Answer = std::function<void(const std::optional<QString>& reply)>;
    static void Ask(const QPointer<frmDialogMaps>& self, const Run& run, const QString& command,
                    const Answer& done, bool question = false, bool asConnectQuery = false);
    // One question in the conversation in progress, as Ask.
    // asConnectQuery: a bare question passes an Admin Control window's
    // filter as the connect's own questions do.
    void Query(const QString& command, const Answer& done, bool asConnectQuery = false);
    // A change the players hear of (PlayerModeration::SendFunction through
    // the run's window) as a step of the run: while its conversation lasts;
    // after that it is told as not sent and goes nowhere. done hears how
    // the command ended.
    static void SendFunction(const Run& run, const QString& command, const QString& functionText,
                             std::function<void(const RconReply&)> done);

    // ---- Actions --------------------------------------------------------------
    void MapButton_Click(int row);
    void PictureButton_Click(int row);
    void cmdChangeMap_Click();
    void cmdRestart_Click();
    void cmdFastRestart_Click();
    void cmdNext_Click();
    void cmdOK_Click();
    void cmdManualCustomMap_Click();
    void cmdAddCustomMap_Click();
    void cmdDelCustomMap_Click();

    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdSetRotation_Click();
    void cmdRotation_Click();
    void cmdSetManualRotation_Click();
    void ckMapRotationManual_Click();

    // Fills lstMaps and lstRetrieveMaps2 anew.
    void LoadMapLists();
    // Stretches the current picture over pMaps (its aspect is not kept).
    void FitMapPicture();

    void done(int result) override;

signals:
    void loadFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    QWidget* buildMapsPage();
    QWidget* buildRetrievePage();
    QWidget* buildRotationPage();
    QWidget* buildCustomMapsPage();

    // The load's steps after the window shows.
    void Form_Load();
    bool runAction(const Action& action);
    // The end of the action of that serial (a later one's is not ended).
    void endAction(quint64 serial);
    // The load's end: the lists and combos filled, the buttons on.
    void endLoad();
    // The enable state of every button from the dialog's state.
    void applyEnables();

    // Changes the gametype when the combo names one, then changes the map;
    // a map name or a gametype that could not stand in its command is
    // refused with a box, and nothing is sent.
    void changeMap(const Run& run, const End& end, const QString& gametype, const QString& map,
                   const QString& announcement);
    // The map's picture in pMaps (MapDialogs::MapPicture).
    void showMapPicture(const QString& map);
    void showCurrentMap(const QString& map);
    // The load's question for the current gametype (see Query).
    void queryGametype(const Answer& done);
    // CustomMaps.txt of the server window's profile; empty without one.
    QString customMapsFile() const;
    // Writes lstManageCustomMaps to the file, saying so when it cannot.
    void saveCustomMaps();

    ServerWindow window_;
    QString pictureShown_;
    bool busy_ = false;
    bool loaded_ = false;
    bool loadStarted_ = false;
    bool closePending_ = false;
    quint64 actions_ = 0;                // the serial of the last action begun
    QMetaObject::Connection windowGone_; // ends the action under way when its window goes
    int pendingResult_ = Rejected;
};
