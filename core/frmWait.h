#pragma once
// The "Please wait..." notices shown while a dialog asks the server for its
// values (frmWaitRetrieving) or an Admin Control profile is decoded
// (frmWaitProfile). Modeless; the program does not drive their bars.
#include <QDialog>

class QLabel;
class QProgressBar;

class frmWait : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Retrieving, Profile };
    explicit frmWait(Kind kind, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblPleaseWait = nullptr;
    QLabel* lblRetrieving = nullptr;
};
