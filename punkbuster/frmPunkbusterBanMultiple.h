#pragma once
// "Ban on multiple servers": one player's GUID banned on the servers of the
// profiles chosen. The opener fills the fields (kept for the program's run);
// the controls start as designed at every opening.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmPunkbusterBanMultiple : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterBanMultiple(QWidget* parent = nullptr);

    static inline QString sClientnumber, sGUID, sPlayerName, sIP, sReason;

    QLabel *lblBan = nullptr, *lblWinsockStatus = nullptr;
    QListWidget* lstProfiles = nullptr;
    QPushButton *cmdBan = nullptr, *cmdClose = nullptr;
    QProgressBar* pbBan = nullptr;
};
