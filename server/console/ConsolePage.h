#pragma once
// The Console tab of a server window: the console text, the command line
// with its slash commands and history, the quick buttons, the console's size
// rule and the periodic status.
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class ElidedLabel;
class ScrollbackText;
class ServerConnection;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class ConsolePage : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePage(ServerConnection* connection);

    // With its clear rule off the console keeps its newest whole lines up
    // to this many characters (and lines), dropping the oldest: with their
    // layout about a megabyte of memory, and full within minutes of a
    // periodic status, so that a long run stays the size of its start.
    static constexpr qsizetype ScrollbackChars = 128 * 1024;
    static constexpr int ScrollbackLines = 20000;

    // What a slash command asks of the window; the page does the rest.
    enum class WindowAction {
        ClearFields,    // "/clearall": the connection fields too
        MinimizeToTray, // "/mini"
        DefaultSize,    // "/def"
        Connect,        // "/connect"
        Disconnect,     // "/disconnect"
        EndProgram,     // "/quit"
        ChatDebugMode   // "/ic debugmode"
    };

    QPlainTextEdit* txtConsole = nullptr;
    QComboBox* cbCommand = nullptr;
    QPushButton *cmdConsoleClear = nullptr, *cmdStatus = nullptr, *cmdServerInfo = nullptr,
                *cmdSystemInfo = nullptr, *cmdTeamstatus = nullptr;
    // The console's commands that wait for their turn, in order.
    ElidedLabel* lblConsoleWaiting = nullptr;
    QTimer tmrConsoleStatus;
    int ConsoleStatusTicks = 0;
    // Stops the periodic status: it no longer takes a share of the server's
    // rcon budget nor shows among the slowed refreshes.
    void StopConsoleStatus();

    // Wires the controls to the window's operations (once the window is made).
    void Wire();
    // Appends text to the console and puts the caret at its end.
    void AppendConsole(const QString& text);
    // Empties the console.
    void ClearConsole();
    // The console's commands that wait for their turn, in the order they
    // will leave (the label shows the first of them).
    QStringList WaitingCommands() const;

    // While a Hold lives, appended text is kept and written in one go when
    // the last hold ends or the event loop next runs, so that a burst of
    // commands (a chat tick's warnings) costs the console one insert.
    class Hold {
    public:
        explicit Hold(ConsolePage* page);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<ConsolePage> page_;
    };

    void cbCommand_Enter();
    void OpenFormRequest(const QString& line);
    void txtConsole_Change();
    void tmrConsoleStatus_Timer();

signals:
    void windowActionRequested(ConsolePage::WindowAction action);

private:
    // The waiting commands, in the order they will leave: by lane, then as
    // they came.
    struct Waiting {
        quint64 ticket;
        QString command;
        int lane;
    };
    QList<Waiting> waiting_;
    void showWaiting();
    void showWaitingSoon();
    bool waitingShowQueued_ = false;
    void writeToConsole(const QString& shown);
    void writePending();

    ServerConnection* connection_;
    ScrollbackText* scrollback_ = nullptr;
    int holds_ = 0;
    bool appending_ = false; // the append moves the caret itself, once
    QString pending_;
    bool writeQueued_ = false;
};
