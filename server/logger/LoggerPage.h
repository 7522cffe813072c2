#pragma once
// The Logger tab of a server window: the player logger, which asks the
// server on a socket of its own at a set interval who is on it and appends
// the players to the profile's Logging.mdb; and the switch of the chat
// monitor's own logs, which has nothing to do with the player logger.
#include "core/Preferences.h"
#include "server/connection/model/ServerConnection.h"
#include "server/logger/PlayerLoggerRows.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class ServerConnection;
class WindowContext;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class UpDown;

class LoggerPage : public QWidget {
    Q_OBJECT
public:
    LoggerPage(ServerConnection* connection, const WindowContext* window);

    QCheckBox* ckPlayerLoggerEnable = nullptr;
    QLineEdit* txtPlayerLoggerInterval = nullptr;
    UpDown* udPlayerLoggerInterval = nullptr;
    QLabel* lblPlayerLoggerIntervalRange = nullptr;
    QCheckBox *ckPlayerLoggerLogStatus = nullptr, *ckPlayerLoggerLogPB = nullptr,
              *ckPlayerLoggerLogTeamStatus = nullptr; // the team-status kind is never shown
    QProgressBar* pbPlayerLoggerEnable = nullptr;
    QLabel* lblPlayerLoggerStatus = nullptr;
    QCheckBox* ckPlayerLoggerLogIngameChat = nullptr;
    QLabel* lblPlayerLoggerLogIngameChatState = nullptr;
    QPushButton *cmdPlayerLoggerView = nullptr, *cmdPlayerLoggerViewOld = nullptr,
                *cmdPlayerLoggerStatusLogs = nullptr;
    QTimer tmrPlayerLoggerEnable;
    // The window's load step for this tab, half a second after the window was made.
    QTimer tmrLoadSettings;

    void Wire();
    // The window's load step for this tab: makes the logger's and the chat
    // log's tables, reads the settings and applies them.
    void LoadSettings();
    // tmrLoadSettings's one tick: the load step, then the chat monitor shown
    // as not running.
    void tmrLoadSettings_Timer();

    // Shows whether the chat monitor runs, in green or dark red.
    void ShowChatState(bool active);

    // Switches the logger on or off by its box and stores the switch.
    void ckPlayerLoggerEnable_Click();
    // The switch can be used while a kind of list is ticked.
    void UpdateLoggerEnable();
    void SaveLoggerInterval();
    // One second of the countdown: idle while the console socket is closed,
    // else count and, at the end of a cycle, ask the server and log.
    void tmrPlayerLoggerEnable_Timer();
    void cmdPlayerLoggerView_Click();
    void cmdPlayerLoggerViewOld_Click();
    // The status logger; one that was hidden shows again.
    void cmdPlayerLoggerStatusLogs_Click();

    // The ticks of the current cycle, and the cycle's length in ticks.
    int Count() const { return count_; }
    int Maximum() const { return maximum_; }

signals:
    // The load step of tmrLoadSettings has run.
    void settingsLoaded();
    // The chat settings changed here: the chat monitor reads them anew.
    void chatSettingsChanged();

private:
    void QueryLoggerStatus();
    void QueryLoggerPB();
    // Asks a list's question and, when its whole reply is in, logs it; the
    // countdown's ticks are skipped until the question has ended.
    void query(const RconRequest& question, void (LoggerPage::*log)(const QString&));
    // A tick's query has ended (or the tick asked nothing): the ticks count
    // again, from 0 when the tick ended the cycle.
    void queried();
    // Logs the players of a whole reply.
    void LogPlayerList(const QString& reply);
    void LogPBPlayerList(const QString& reply);
    // Writes a run's rows; a write that fails is shown until one succeeds.
    void logRows(const QString& logType, const QList<PlayerLogger::Row>& rows);
    void kindClicked(QCheckBox* box, const Preferences::Key& key);
    // At the start of each cycle: its length, the interval set at the
    // switch-on or longer where the server's budget asks it (see
    // ServerConnection::RefreshEvery).
    void planCycle();
    // A cycle of the interval in seconds (and the ticks between the two
    // lists when both are logged).
    void setCycle(int seconds);
    void showRunning(bool running);
    // The interval and the kinds of list; the PunkBuster box only when asked.
    void setSettingsEnabled(bool enabled, bool punkBusterToo);
    QString database() const;

    ServerConnection* connection_;
    const WindowContext* window_;
    int count_ = 0;
    int maximum_ = 180;
    int setSeconds_ = 180;   // the interval set at the switch-on
    bool querying_ = false;  // a query waits for its reply
    bool endsCycle_ = false; // ... and the cycle ends with it
    QString notLogged_;      // why the last write failed; empty once one succeeded
};
