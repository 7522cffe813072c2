#pragma once
// The Console tab of a server window: the console text, the command line
// with its slash commands and history, the quick buttons, the console's size
// rule and the periodic status.
#include <QTimer>
#include <QWidget>

class frmMainSub;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class ConsolePage : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePage(frmMainSub* window);

    QPlainTextEdit* txtConsole = nullptr;
    QComboBox* cbCommand = nullptr;
    QPushButton *cmdConsoleClear = nullptr, *cmdStatus = nullptr, *cmdServerInfo = nullptr,
                *cmdSystemInfo = nullptr, *cmdTeamstatus = nullptr;
    QTimer tmrConsoleStatus;
    int ConsoleStatusTicks = 0;

    // Wires the controls to the window's operations (once the window is made).
    void Wire();
    // Appends text to the console and puts the caret at its end.
    void AppendConsole(const QString& text);
    void cbCommand_Enter();
    void OpenFormRequest(const QString& line);
    void txtConsole_Change();
    void tmrConsoleStatus_Timer();

private:
    frmMainSub* window_;
};
