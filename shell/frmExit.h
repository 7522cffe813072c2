#pragma once
// "Are you sure you want to exit?": the confirmation of the tray menu's Exit.
#include <QDialog>

class QLabel;
class QPushButton;

class frmExit : public QDialog {
    Q_OBJECT
public:
    explicit frmExit(QWidget* parent = nullptr);

    QLabel* lblExit = nullptr;
    QLabel* lblSure = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};
