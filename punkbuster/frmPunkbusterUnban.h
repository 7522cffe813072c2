#pragma once
// The PunkBuster ban list of the active server window's server: read a
// second after "pb_sv_banlist" from a reply of its own (the console keeps
// what it showed), and bans lifted by the GUID or the number of a listed
// entry or of a typed one; each unban is followed a second later by the ban
// file's update. Modal; what it started ends when it closes.
#include "punkbuster/PunkBusterDialogs.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class frmPunkbusterUnban : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterUnban(QWidget* parent = nullptr);
    ~frmPunkbusterUnban() override;

    QPushButton *cmdGetBanlist = nullptr, *cmdUnbanSlotNumberList = nullptr, *cmdUnbanGUIDList = nullptr,
                *cmdUnbanGuid = nullptr, *cmdUnbanSlotNumber = nullptr, *cmdClose = nullptr;
    QTreeWidget* lvUnban = nullptr;
    QLabel *lblManualUnban = nullptr, *lblUnbanGuid = nullptr, *lblUnbanSlotNumber = nullptr;
    QLineEdit *txtUnbanGuid = nullptr, *txtUnbanSlotNumber = nullptr;
    QProgressBar* pbUnban = nullptr;
    QTimer tmrUnban;

    // The columns of lvUnban.
    enum Column { Name, Slot, Guid };

    void cmdGetBanlist_Click();
    void tmrUnban_Timer();
    // The list's Unban buttons follow the selected row: called whenever the
    // selection or the rows change.
    void UpdateListButtons();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The server window it was opened for: the one in front then.
    ServerWindow window_;
    std::optional<ListFetch> fetch_;
    // The cell of the selected row in that column; nothing without a selection.
    std::optional<QString> selected(Column column) const;
    void runUnban(int row);

public:
    // One unban button: the command and where its value comes from.
    struct UnbanRow {
        QPushButton* frmPunkbusterUnban::*button = nullptr;
        const char* command = "";
        // The value: a column of the selected row, or the typed box.
        int column = -1;
        QLineEdit* frmPunkbusterUnban::*box = nullptr;
        bool quoted = false;
    };
};
