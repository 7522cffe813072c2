#pragma once
// "Playerlist Unban": lifts a ban of the game itself on the active server
// window's server, typed by hand or chosen from the ban list fetched over
// FTP. Opened with nothing passed; the controls start as designed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmDialogPlayerlistUnban : public QDialog {
    Q_OBJECT
public:
    explicit frmDialogPlayerlistUnban(QWidget* parent = nullptr);

    QLabel *lblManualUnban = nullptr, *lblFTPUnban = nullptr, *lblFTPUnbanDescription = nullptr;
    QLineEdit* txtManualUnban = nullptr;
    QPushButton *cmdManualUnban = nullptr, *cmdFTPGetBanlist = nullptr, *cmdFTPUnban = nullptr,
                *cmdClose = nullptr;
    QListWidget* lstFTPUnban = nullptr;
};
