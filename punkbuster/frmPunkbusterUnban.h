#pragma once
// The PunkBuster ban list of the active server window's server and its
// unbans. Opened with nothing passed; the controls start as designed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class frmPunkbusterUnban : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterUnban(QWidget* parent = nullptr);

    QPushButton *cmdGetBanlist = nullptr, *cmdUnbanSlotNumberList = nullptr, *cmdUnbanGUIDList = nullptr,
                *cmdUnbanGuid = nullptr, *cmdUnbanSlotNumber = nullptr, *cmdClose = nullptr;
    QTreeWidget* lvUnban = nullptr;
    QLabel *lblManualUnban = nullptr, *lblUnbanGuid = nullptr, *lblUnbanSlotNumber = nullptr;
    QLineEdit *txtUnbanGuid = nullptr, *txtUnbanSlotNumber = nullptr;
    QProgressBar* pbUnban = nullptr;
};
