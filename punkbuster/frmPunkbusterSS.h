#pragma once
// The bounds of PunkBuster's automatic screenshot interval: read from the
// active server window's reply buffer when the dialog opens, set by "Set".
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class frmMainSub;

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
    QPointer<frmMainSub> window_;
};
