#pragma once
// The tabs of the server window that belong to the subsystems built on top
// of it: the in-game chat and the histories. Their folders supply the makers
// (installed once at start); the window reaches the tabs through these bases.
// A tab is made without a parent, for the window's connection and context;
// the window's tab control takes it.
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QMenu;
class ServerConnection;
class WindowContext;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class IngameChatTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QPlainTextEdit* txtIngameChat = nullptr;
    QComboBox* cbCommunicationSay = nullptr;
    QPushButton *cmdIngameChatClear = nullptr, *cmdCommunicationAdd = nullptr,
                *cmdCommunicationSend = nullptr;
    QTimer tmrIngameChat;
    // The next launch starts the chat client watched (the console's chat
    // debug mode); the launch clears it.
    bool bIngameChatDebug = false;

    // Starts or stops the chat monitor by the profile's settings.
    virtual void IngameChatCheck() = 0;
    // Stops the chat client and the monitor.
    virtual void CHATLETShutDown() = 0;
    virtual void LoadICSettings() = 0;
    virtual void CheckICLoggingEnabled() = 0;
    virtual void LoadICAdvertisingMessages() = 0;
    virtual void StartIngameChat() = 0;
    // The UDP port the window's running chat client binds; nothing while
    // none runs.
    virtual std::optional<quint16> ChatletPort() const = 0;
    // The chat monitor's tick (tmrIngameChat's).
    virtual void tmrIngameChat_Timer() = 0;
    // Stores a warning, kick or ban of the chat rules and shows it in the
    // history; nothing happens without a type, player or word.
    virtual void WriteIngameChatHistory(const QString& sType, const QString& sPlayer,
                                        const QString& sKickedFor, const QString& sWarnings) = 0;

signals:
    // What the chat asks of its window: the message bar, a balloon, the
    // window to the front with this tab shown, a nudge of the main window.
    void messageBarRequested(const QString& title, const QString& text, bool troubleshoot);
    void balloonRequested(int timeout, const QString& title, const QString& text, int icon);
    void activateRequested();
    void nudgeRequested();
    // The monitor started or stopped (the Logger tab shows it).
    void chatStateChanged(bool active);
    // A warning, kick or ban of the chat rules was written to the history.
    void chatHistoryWritten();
};

class HistoryTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QTabWidget* tsHistory = nullptr;
    QTreeWidget *lvKickCenter = nullptr, *lvPunkBuster = nullptr, *lvIngameChat = nullptr;
    QPushButton *cmdClearAllKC = nullptr, *cmdDeleteKC = nullptr, *cmdUnbanKC = nullptr,
                *cmdClearAllPB = nullptr, *cmdDeletePB = nullptr, *cmdClearAllIC = nullptr,
                *cmdDeleteIC = nullptr;

    // Fill the lists from the profile's database.
    virtual void HistoryKICK() = 0;
    virtual void HistoryPB() = 0;
    virtual void HistoryIC() = 0;
    // Connects what the tab does with the window's PunkBuster history menu,
    // once it exists.
    virtual void Wire(QMenu* historyPBMenu) = 0;
};

struct frmMainSubTabMakers {
    std::function<IngameChatTab*(ServerConnection*, WindowContext*)> ingameChat;
    std::function<HistoryTab*(ServerConnection*, WindowContext*)> history;
};
