#pragma once
// The "Please wait..." notices shown while a dialog asks the server for its
// values (frmWaitRetrieving) or an Admin Control profile is decoded
// (frmWaitProfile). Modeless; the program does not drive their bars.
// Escape or the box's close button backs out of what it waits for
// (backedOut): the window it stands over ends that wait and closes, as its
// own close button does.
#include <QDialog>

class QLabel;
class QProgressBar;

class frmWait : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Retrieving, Profile };
    explicit frmWait(Kind kind, QWidget* parent = nullptr);

    // What the box waited for has ended: it goes, and tells nothing.
    void End();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblPleaseWait = nullptr;
    QLabel* lblRetrieving = nullptr;

signals:
    // The admin closed the box (Escape, its close button) before its wait
    // ended: what it waits for is to end, once.
    void backedOut();

protected:
    void reject() override;

private:
    bool ended_ = false;
};
