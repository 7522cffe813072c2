#pragma once
// The bounds of PunkBuster's automatic screenshot interval: read from the
// active server window's server when the dialog opens, on a reply channel
// of the dialog's own (the console keeps what it showed), set by "Set".
#include "server/ServerWindows.h"

#include <QDialog>
#include <QTimer>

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
    QTimer tmrGetServerInfo, tmrSendCommand;

    void tmrGetServerInfo_Timer();
    void cmdSet_Click();
    void tmrSendCommand_Timer();

private:
    // The server window the dialog was opened on; gone when it closes.
    ServerWindow window_;
    // Where the two values are asked and their replies gathered.
    QString reply_; // the answer to the last question
    // The values are still being read: Cancel and Set end that.
    bool reading_ = true;
    // Asks for a value on the channel; the next read is half a second after
    // the question left (at once when it did not go out).
    void ask(const QString& command);
};
