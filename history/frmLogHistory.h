#pragma once
// The "Log History" window: one list of everything the active server
// window's Logging.mdb records about players (logged players, kicks and
// bans, chat warnings, chat lines, joins, leaves, time-outs), with boxes
// that hide kinds of rows, a legend of the kind pictures, and a menu that
// narrows the list to one player's chat activity.
//
// One modeless window for the program; every refresh and every per-player
// view reads the database of the server window that is active at that
// moment, which need not be the one whose button opened it.
#include "history/LogHistoryRows.h"

#include <QDialog>

class LogHistoryModel;
class QAction;
class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

class frmLogHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmLogHistory(QWidget* parent = nullptr);

    QTreeView* lvHistory = nullptr;
    QGroupBox* frameOptions = nullptr;
    QLabel* lblOptionsShow = nullptr;
    QRadioButton* rbOptionsShow[2] = {}; // "All"; "Pick date", hidden
    QCalendarWidget* dpOptionsPickDateShow = nullptr;
    QPushButton* cmdOptionsPickDateShow = nullptr;
    QLabel* lblOptionsFilter = nullptr;
    QCheckBox *ckFilterPIStatus = nullptr, *ckFilterPIPunkbuster = nullptr, *ckFilterKBStatus = nullptr,
              *ckFilterKBPunkbuster = nullptr, *ckFilterICKickBan = nullptr, *ckFilterICChat = nullptr,
              *ckFilterICConnection = nullptr;
    QLabel* lblOptionsLegend = nullptr;
    QGroupBox* frameSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnuHistoryOptions = nullptr;
    QAction *mnuPlayerAll = nullptr, *mnuPlayerSelected = nullptr;

    LogHistoryModel* model() const { return model_; }
    // The box of a filter.
    QCheckBox* FilterBox(LogHistory::Filter filter) const;
    // The ticked boxes.
    LogHistory::Filters Filters() const;

    // Reads the five tables anew, less what the ticked boxes hide, and sorts
    // by date and time, flipping the direction.
    void RefreshHistory();
    // "All": back from a per-player view to the full list.
    void rbOptionsShow_Click();
    // The right button's release over the list: selects the row at the
    // point and readies the menu's entries for it; false, with the
    // selection as it was, when no row is there. The release shows the menu
    // after it.
    bool PrepareHistoryMenu(const QPoint& viewportPosition);
    // The selected player's warnings, chat lines and connections.
    void mnuPlayerAll_Click();
    // The selected row's kind of chat activity of its player.
    void mnuPlayerSelected_Click();

    // Logging.mdb of the active server window now; empty with none.
    static QString LoggingFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The per-player views leave the option "All" unchosen.
    void clearAll();
    // The selected row's player: as stored (what the per-player views look
    // for), or as the list shows it.
    QString selectedName(bool asShown = false) const;
    QString selectedTag() const;
    LogHistoryModel* model_ = nullptr;
    bool placed_ = false;
    bool relayoutPending_ = false; // the rows' heights wait for the columns' new widths
};
