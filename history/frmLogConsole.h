#pragma once
// The "Status logs" window: asks the active server window's game server
// "status" every N seconds on a socket of its own and keeps every query's
// dated block with its replies in Logs/Status/<name>.log; lists those logs,
// shows one in the status-log viewer and removes one. One window for the
// program, top-most; "Hide" keeps it logging out of sight.
#include "server/RconProtocol.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class frmMainSub;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class UdpSocket;

class frmLogConsole : public QDialog {
    Q_OBJECT
public:
    explicit frmLogConsole(QWidget* parent = nullptr);

    QLabel *lblExplain = nullptr, *lblInterval = nullptr, *lblSeconds = nullptr, *lblLogName = nullptr,
           *lblViewLogs = nullptr;
    QLineEdit *txtSec = nullptr, *txtSave = nullptr;
    QPushButton *cmdStart = nullptr, *cmdStop = nullptr, *cmdViewLog = nullptr, *cmdRemoveLog = nullptr,
                *cmdHide = nullptr, *cmdClose = nullptr;
    QProgressBar* pbStatus = nullptr;
    QListWidget* lstLogs = nullptr;
    // The log: every block and reply since the window was loaded.
    QString txtStatus;
    QTimer tmrMain;   // 100 ms: the list buttons follow the selection
    QTimer tmrStatus; // 1 s: one step towards the next query
    UdpSocket* UDPStatusLog = nullptr;

    void cmdStart_Click();
    void cmdStop_Click();
    void tmrStatus_Timer();
    void tmrMain_Timer();
    void cmdViewLog_Click();
    void cmdRemoveLog_Click();
    void lstLogs_DblClick();
    void UDPStatusLog_DataArrival(const QByteArray& datagram);

    // Logs/Status/<name>.log.
    static QString LogFile(const QString& name);
    bool Logging() const { return tmrStatus.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setIdle();
    // A message box; key: its text's key in the language file's section
    // frmLog, or empty for an English-only text.
    void message(const QString& key, const QString& english);
    int interval_ = 0;
    // A header block ends the log: the next datagram begins a new line.
    bool afterHeader_ = true;
    Rcon::Form form_ = Rcon::Form::Rcon;
    // The window whose server is logged: its password goes only to its own
    // server, whichever window is active later.
    QPointer<const frmMainSub> logged_;
};
