#pragma once
// The "Status logs" window: asks the active server window's game server
// "status" every N seconds on a socket of its own and keeps every query's
// dated block with its replies in Logs/Status/<name>.log; lists those logs,
// shows one in the status-log viewer and removes one. One window for the
// program, top-most; "Hide" keeps it logging out of sight.
#include "server/ServerWindows.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class UdpSocket;

class frmLogConsole : public QDialog {
    Q_OBJECT
public:
    explicit frmLogConsole(QWidget* parent = nullptr);
    ~frmLogConsole() override;

    QLabel *lblExplain = nullptr, *lblInterval = nullptr, *lblSeconds = nullptr, *lblLogName = nullptr,
           *lblViewLogs = nullptr;
    QLineEdit *txtSec = nullptr, *txtSave = nullptr;
    QPushButton *cmdStart = nullptr, *cmdStop = nullptr, *cmdViewLog = nullptr, *cmdRemoveLog = nullptr,
                *cmdHide = nullptr, *cmdClose = nullptr;
    QProgressBar* pbStatus = nullptr;
    QListWidget* lstLogs = nullptr;
    QTimer tmrStatus; // 1 s: one step towards the next query

    void cmdStart_Click();
    void cmdStop_Click();
    void tmrStatus_Timer();
    // View and Remove follow the selection.
    void UpdateListButtons();
    void cmdViewLog_Click();
    void cmdRemoveLog_Click();
    void lstLogs_DblClick();
    // Writes a reply to the status question after its header block.
    void WriteReply(const QString& reply);

    // Logs/Status/<name>.log.
    static QString LogFile(const QString& name);
    bool Logging() const { return tmrStatus.isActive(); }
    // How much of the log the window holds: the text not yet in the file.
    qsizetype UnwrittenSize() const { return unwritten_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setIdle();
    // Puts the text not yet written into file: appended to the file written
    // last, or, for another file, after a copy of the file written last.
    // Whether it went in.
    bool writeLog(const QString& file);
    bool appendTo(const QString& file, const QByteArray& text);
    bool rewrite(const QString& file, const QByteArray& text);
    // A message box; key: its text's key in the language file's section
    // frmLog, or empty for an English-only text.
    void message(const QString& key, const QString& english);
    int interval_ = 0;
    // The log is every block and reply since the window was loaded; the file
    // written last holds it up to unwritten_, followed by one CR LF.
    QString unwritten_;
    QString writtenFile_;
    // The window whose server is logged: its password goes only to its own
    // server, whichever window is active later.
    ServerWindow logged_;
};
