#pragma once
// The PunkBuster server dialog: the bad-name list and rules, the power-point
// rules with the players who hold points and the rcon rights they give, and
// the GUID relax fix, on the server of the active server window. Every
// button sends one PunkBuster command through that window; the three lists
// are read a second after their command, from replies that never reach the
// window's console. Modal; what it started ends when it closes.
#include "punkbuster/PunkBusterDialogs.h"
#include "punkbuster/PunkbusterListReply.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;

class frmDialogPunkbuster : public QDialog {
    Q_OBJECT
public:
    explicit frmDialogPunkbuster(QWidget* parent = nullptr);

    QLabel *lblWindowTitle = nullptr, *lblHostname = nullptr;
    QTabWidget *TabControl1 = nullptr, *TabControl2 = nullptr;
    QWidget *TabControlPage2 = nullptr, *TabControlPage3 = nullptr, *TabControlPage5 = nullptr,
            *TabControlPage6 = nullptr, *TabControlPage7 = nullptr, *TabControlPage8 = nullptr;
    QPushButton* cmdOK = nullptr;

    // "Bad Names".
    QTreeWidget* lv2 = nullptr;
    QTimer tmrBadNamesList;
    QProgressBar* pbBadNamesList = nullptr;
    QPushButton *cmdBadNamesList = nullptr, *cmdBadNamesRemove = nullptr, *cmdBadNameAdd = nullptr,
                *cmdBadNamesMinimumCharacters = nullptr;
    QLabel *lblBadNamesDelete = nullptr, *lblBadNamesAdd = nullptr, *lblBadNamesAddName = nullptr,
           *lblBadNamesAddTime = nullptr, *lblNameCharacters = nullptr,
           *lblBadNamesMinimumCharacters = nullptr;
    QLineEdit *txtBadNameAddName = nullptr, *txtBadNameAddTime = nullptr,
              *txtBadNamesMinimumCharacters = nullptr;

    // "Other".
    QLabel *lblPBGuidRelaxFix = nullptr, *lblExplainGuidRelax = nullptr;
    QPushButton* cmdGuidRelax = nullptr;

    // "Powerpoints" › "General".
    QLabel *lblDefaultPP = nullptr, *lblDefaultPPSet = nullptr, *lblDurationPPKick = nullptr,
           *lblDurationPPKickExplain = nullptr, *lblRequiredPP = nullptr, *lblRequiredPPExplain = nullptr;
    QSlider *sldDefaultPP = nullptr, *sldDurationPPKick = nullptr;
    QComboBox* cbRequiredPP = nullptr;
    QPushButton *cmdDefaultPPSet = nullptr, *cmdDurationPPKick = nullptr, *cmdRequiredPP = nullptr;

    // "Powerpoints" › "Players".
    QLabel* lblPlayersWithPP = nullptr;
    QTreeWidget* lvPlayersWithPP = nullptr;
    QTimer tmrPlayersWithPP;
    QProgressBar* pbPlayersWithPP = nullptr;
    QPushButton* cmdPlayersWithPP = nullptr;

    // "Powerpoints" › "Rights".
    QLabel *lblPPRights = nullptr, *lblAddRights = nullptr, *lblAddRightsMinPower = nullptr,
           *lblAddRightsCommand = nullptr, *Label2 = nullptr, *lblPPRightsDelete = nullptr;
    QTreeWidget *lvPPRights = nullptr, *lvPPRightsDelete = nullptr;
    QTimer tmrGetRights;
    QProgressBar* pbGetRights = nullptr;
    QPushButton *cmdGetRights = nullptr, *cmdAddRightsCommand = nullptr, *cmdPPRightsDelete = nullptr;
    QSlider* slrAddRightsMinPower = nullptr;
    QLineEdit* txtAddRightsCommand = nullptr;
    // The text of the fetched rights file.
    QString txtPPRightsDelete;

    // The list pages, in this order.
    enum ListPage { BadNames, PlayersWithPP, Rights, ListPageCount };

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The server window it was opened for: the one in front then.
    ServerWindow window_;
    struct Page {
        QTreeWidget* list = nullptr;
        const PunkbusterList::Reading* reading = nullptr;
        bool emptyListFirst = false;
        std::optional<ListFetch> fetch;
    };
    std::array<Page, ListPageCount> pages_;

    void buildBadNames();
    void buildOther();
    void buildPowerpoints();
    void applyColumnFractions(QTreeWidget* list);
    void fetchList(ListPage page, const QString& command);
    void tick(ListPage page);
    void runCommand(int row);
    // Lists the server's rights file, fetched over FTP; a click while the
    // file comes cancels its fetch.
    void cmdPPRightsDelete_Click();
    void showRights(const QString& text);

public:
    // The arguments the command rows put behind their command; nothing: no
    // command goes out.
    std::optional<QString> selectedBadNameSlot();
    std::optional<QString> badNameToAdd();
    std::optional<QString> minimumCharacters();
    std::optional<QString> defaultPowerpoints();
    std::optional<QString> kickDuration();
    std::optional<QString> requiredPowerpoints();
    std::optional<QString> rightToAdd();

    // One button of the dialog and the command it sends.
    struct CommandRow {
        QPushButton* frmDialogPunkbuster::*button = nullptr;
        const char* command = "";
        // What follows the command text; unset: the command alone.
        std::optional<QString> (frmDialogPunkbuster::*argument)() = nullptr;
        // The button fetches this list with the command.
        int fetches = -1;
        // This list is fetched again a second after the command.
        int refetches = -1;
    };
};
