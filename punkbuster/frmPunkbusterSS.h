#pragma once
// The bounds of PunkBuster's automatic screenshot interval: read from the
// active server window's server when the dialog opens, on a reply channel
// of the dialog's own (the console keeps what it showed), one after the
// other; set by "Set". What it started ends when it closes.
#include "server/ServerWindows.h"
#include "server/connection/rcon/RconRequest.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class frmPunkbusterSS : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterSS(QWidget* parent = nullptr);

    QLabel *lblPBAutoSSFrom = nullptr, *lblPBAutoSSTo = nullptr;
    QLineEdit *txtPBAutoSSFrom = nullptr, *txtPBAutoSSTo = nullptr;
    // The up-downs attached to the two boxes.
    QSpinBox *udPBAutoSSFrom = nullptr, *udPBAutoSSTo = nullptr;
    QProgressBar* pbGetServerInfo = nullptr;
    QPushButton *cmdSet = nullptr, *cmdCancel = nullptr;

    // Sends both bounds; the dialog closes once they went.
    void cmdSet_Click();

    void done(int result) override;

private:
    // The server window the dialog was opened on.
    ServerWindow window_;
    // Shows a value read from the server: the lower bound (0) or the upper.
    void showRead(int index, const RconReply& reply);
};
