#pragma once
// The Ingame Chat tab of a server window: the chat text and the say box, the
// chat launch and stop (PunkBuster's UCON registration and the chatlet
// client), the chat rules' settings, and the page side of the monitor's
// tick (ChatMonitorTick).
#include "chat/ChatLaunchAction.h"
#include "chat/ChatLogIntake.h"
#include "chat/ChatMonitorTick.h"
#include "chat/ChatReplies.h"
#include "chat/ChatRules.h"
#include "chat/WordRules.h"
#include "core/ChatTables.h"
#include "platform/Database.h"
#include "server/ServerWindows.h"
#include "server/connection/rcon/RconRequest.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Games {
struct Game;
}

class ChatletProcess;

class IngameChatPage : public IngameChatTab,
                       public ChatRuleSettings,
                       private ChatLaunchAction::Window,
                       private ChatMonitorTick::Page {
    Q_OBJECT
public:
    IngameChatPage(ServerConnection* connection, WindowContext* window);
    ~IngameChatPage() override;

    // The chat launch (ChatLaunchAction): starts, keeps or stops the
    // monitor by the connection, PunkBuster, the profile's Enabled and the
    // chat right. One runs at a time; a launch asked for meanwhile does
    // nothing, and nothing at all happens while the window is not connected.
    void IngameChatCheck() override;
    // The chat stop: ends chatlet, the tick and the files of its run; a
    // launch under way ends with it, without a word.
    void CHATLETShutDown() override;
    void LoadICSettings() override;
    void CheckICLoggingEnabled() override;
    void LoadICAdvertisingMessages() override;
    void StartIngameChat() override;
    std::optional<quint16> ChatletPort() const override;

    // The chat monitor's tick (ChatMonitorTick): takes what chatlet logged
    // since the last one and runs it through the chat rules, over as many
    // turns of the event loop as a flood needs. A tick never starts while one
    // runs.
    void tmrIngameChat_Timer() override;
    // Inside a tick the row joins the tick's rows and the history list is
    // filled once at its end; otherwise both happen at once.
    void WriteIngameChatHistory(const QString& sType, const QString& sPlayer, const QString& sKickedFor,
                                const QString& sWarnings) override;
    // Adds a line to the chat page (after a line break, as every writer
    // does); inside a tick it waits for the tick's one write.
    void AppendToPage(const QString& text);

    // The say box: Send, and Enter in the box, which sends alike. An empty
    // box sends nothing.
    void cmdCommunicationSend_Click();
    void cbCommunicationSay_Enter();

    // The admin's address under which PunkBuster sends the chat, as the
    // last launch settled on it ("" when none could be used).
    QString sOwnIP;
    // The PunkBuster restarts of the last launch (0 or 1): a launch
    // restarts PunkBuster once; refused again, the chat stays off.
    int iUconRetry = 0;

    // The profile's Chat folder (empty while the window has no profile).
    QString ChatFolder() const override;
    ChatletProcess* chatlet() const { return chatlet_; }
    // What the server answered to the launch's commands so far.
    const QString& LaunchReplies() const { return launchReplies_; }
    // A launch runs (from IngameChatCheck until its last step).
    bool Launching() const { return launch_ != nullptr; }
    // A tick runs (from its start until its lines are shown and its rows kept).
    bool Ticking() const { return tick_ != nullptr; }

signals:
    // The monitor's tick started (a launch went through) or stopped.
    void ChatRunningChanged(bool running);
    // A tick ended: its lines are shown and its rows kept.
    void tickEnded();

private:
    // ---- The tick's page side (ChatMonitorTick::Page) ----
    const ChatRuleSettings& Rules() const override;
    ServerConnection& Connection() const override;
    ConsolePage* Console() const override;
    QString ProfileFolder() const override;
    bool SendCommand(const QString& command, RconLane lane) override;
    void WritePage(const QStringList& lines) override;
    void RaiseAlert(const QString& player, const QString& message) override;
    bool Closing() const override;
    void TickEnded(bool historyWritten) override;

    void writePage(const QStringList& lines);
    void txtIngameChat_Change();
    void sendSay();

    ChatLogIntake intake_;
    std::shared_ptr<ChatMonitorTick> tick_; // the tick that runs

    // ---- The launch's window side (ChatLaunchAction::Window) ----
    ChatLaunch::Situation LaunchSituation() const override;
    void SwitchChatOff() override;
    void OpenChatSettings(ChatLaunch::Mark mark) override;
    void StopChat() override;
    void StartClient(const ChatLaunch::Client& client) override;
    void RunMonitor() override;
    void TellNotStarted(const QString& text, bool onPage) override;
    void LaunchReplied(const QString& text) override;
    // chatlet's start reported: the launch goes on from it. A client
    // whose launch ended meanwhile is stopped again.
    void clientStarted();
    void clientFailed(const QString& why);
    void launchEnded();
    // Whether the own address comes from the web (AutoRetrieveIP) rather
    // than from the profile.
    bool looksUpOwnIP() const;
    // The other server window whose chat client binds this chat port, or
    // none.
    ServerWindow chatPortHolder(const QString& chatPort) const;
    // The client ended by itself: the monitor stops and the message bar
    // says why (chatlet's last ERROR:/EXIT: record, else its exit code).
    void chatletEnded(int exitCode);
    // chatlet's last ERROR:/EXIT: record in its log and taken log, else the
    // one a tick saw, else empty.
    QString stopRecord() const;
    void prepareChatFolder(const QString& folder);
    // A command as the console sends it; true when it went out or waits
    // for its turn.
    bool sendCommand(const QString& command, RconLane lane = RconLane::Admin);

    ServerConnection* connection_;
    WindowContext* window_;
    ChatletProcess* chatlet_;
    QPointer<ChatLaunchAction> launch_; // the launch under way
    QString launchReplies_;
    bool waitingTold_ = false; // the page said that actions wait
    bool closing_ = false;     // the page is going: its actions end without writing to it
    quint16 clientPort_ = 0;   // the port of the client started last
    quint16 chatletPort_ = 0;  // the port the running client was started on
    QString lastStopRecord_;   // the last ERROR:/EXIT: record a tick took from the log
};
