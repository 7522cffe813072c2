#pragma once
// The war center: a clan war set up in one timed run. Each page (Search and
// Destroy, Team Deathmatch) holds the first map, the game password, the
// match limits and the options; its Set button checks the fields and then
// sends the page's setup to the server window active at opening, one
// command per 700 ms tick, ending with the map change that starts the war.
// The pages and the steps are the rows of WarSetups; this class builds and
// runs them. It holds that window by the handle the registry of open
// windows gave: once the window is gone, a step sends nothing.
//
// It is made for the game of that window at opening: the map
// boxes offer that game's built-in maps, "Get maps!" adds the map files its
// server lists, and the options and steps of weapons the game lacks are
// left out.
//
// One setup at a time: while a run goes, both Set buttons are off, so two
// runs never send their commands close together (old servers drop rcon
// commands that follow each other too quickly). A run is a WarSetupRun held
// by the window; closing the window ends it at once.
#include "dialogs/settings/WarSetupRun.h"
#include "dialogs/settings/WarSetups.h"
#include "server/ServerWindows.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmDialogWarCenter : public QDialog, private WarSetupRun::Page {
    Q_OBJECT
public:
    explicit frmDialogWarCenter(QWidget* parent = nullptr);
    ~frmDialogWarCenter() override;

    QTabWidget* tc1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QComboBox *cbMap1 = nullptr, *cbMap2 = nullptr;
    QPushButton *cmdGetMapsSD = nullptr, *cmdGetMapsTDM = nullptr;
    QPushButton *cmdSetSD = nullptr, *cmdSetTDM = nullptr;

    // The runs: a step timer and the number of the step last run (0 while
    // the setup is idle).
    QTimer tmrSetSD, tmrSetTDM;
    int pb1 = 0, pbTDM = 0;

    // A control of the window by its name, or nullptr.
    QWidget* Control(const QString& name) const;
    template <typename T> T* ControlAs(const QString& name) const { return qobject_cast<T*>(Control(name)); }

    void cmdGetMapsSD_Click();
    void cmdGetMapsTDM_Click();
    void cmdSetSD_Click();
    void cmdSetTDM_Click();
    void tmrSetSD_Timer();
    void tmrSetTDM_Timer();

    // Whether either setup runs.
    bool Running() const;
    // The game it was opened for (Games::kNotConnected without a server window).
    QString Game() const { return game_; }
    void done(int result) override;

private:
    struct Run {
        const WarSetups::Setup& setup;
        QTimer& timer;
        int& counter;
        QPushButton*& setButton;
        QComboBox*& mapBox;
        QPointer<WarSetupRun> job = {}; // the run under way
        QPointer<QObject> listing = {}; // owns "Get maps!"'s question while it waits
    };
    Run sd_, tdm_;
    ServerWindow window_; // active at opening
    QString game_;

    QWidget* buildPage(const Run& run);
    // Adds the names the box does not offer yet, in their order.
    void addMaps(QComboBox* box, const QStringList& maps);
    // Adds the maps a listing's reply names.
    void addListedMaps(Run& run, const QString& reply);
    void getMaps(Run& run);
    // What keeps a run from starting: the first field empty, a password
    // with a double quote, a limit that is no whole number; empty for none.
    QString fault(const Run& run) const;
    void start(Run& run);
    void step(Run& run);
    void ended(Run& run);
    QString ValueOf(const WarSetups::Step& step) const override;
    void refreshSetButtons();
};
