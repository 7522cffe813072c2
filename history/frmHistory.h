#pragma once
// The "History" window: one for the whole program, modeless and above the
// other windows, showing one history row in full. The History tab of every
// server window fills it.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmHistory : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* txtHistory = nullptr;
    QPushButton* cmdClose = nullptr;

    // The open window, or nullptr.
    static frmHistory* Instance();
    // Shows the window (made anew when it is closed) and brings it forward.
    static frmHistory* Open(QWidget* parent);

private:
    explicit frmHistory(QWidget* parent);
};
