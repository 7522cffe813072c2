#pragma once
// The Logger tab of a server window: the player logger's switches and its
// countdown, and whether the chat is logged.
#include <QTimer>
#include <QWidget>

class frmMainSub;
class QCheckBox;
class QLabel;
class QProgressBar;

class LoggerPage : public QWidget {
    Q_OBJECT
public:
    explicit LoggerPage(frmMainSub* window);

    QProgressBar* pbPlayerLoggerEnable = nullptr;
    QCheckBox *ckPlayerLoggerLogPB = nullptr, *ckPlayerLoggerLogIngameChat = nullptr;
    QLabel* lblPlayerLoggerLogIngameChatState = nullptr;
    QTimer tmrPlayerLoggerEnable;

    // Shows whether the chat monitor runs, in green or dark red.
    void ShowChatState(bool active);

private:
    frmMainSub* window_;
};
