#pragma once
// The tabs of the server window that belong to the subsystems built on top
// of it: the in-game chat and the histories. Their folders supply the makers
// (installed once at start); the window reaches the tabs through these bases.
// A tab is made without a parent; the window's tab control takes it.
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class frmMainSub;
class QComboBox;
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
    // Connects what the tab does with the window's menus, once they exist.
    virtual void Wire() = 0;
};

struct frmMainSubTabMakers {
    std::function<IngameChatTab*(frmMainSub*)> ingameChat;
    std::function<HistoryTab*(frmMainSub*)> history;
};
