#pragma once
// The Ingame Chat tab of a server window: the chat text and the say box, the
// chat launch and stop (PunkBuster's UCON registration and the chatlet
// client), the chat rules the monitor applies and the monitor's tick.
#include "chat/ChatLaunchAction.h"
#include "chat/ChatLogIntake.h"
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
class ChatRemovals;

class IngameChatPage : public IngameChatTab, public ChatRuleSettings, private ChatLaunchAction::Window {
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

    // The chat monitor's tick: takes what chatlet logged since the last one
    // and runs every received line through the stages in their order; the
    // kicks and bans decided on the way go after that pass (sendRemovals).
    // A flood is run over several turns of the event loop, kEntriesPerTurn
    // entries a turn: each turn's lines reach the page in one write (a kick's
    // or ban's line and those after it wait for its command) and its rows the
    // database in one transaction. A tick never starts while one runs.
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
    QString ChatFolder() const;
    ChatletProcess* chatlet() const { return chatlet_; }
    // What the server answered to the launch's commands so far.
    const QString& LaunchReplies() const { return launchReplies_; }
    // A launch runs (from IngameChatCheck until its last step).
    bool Launching() const { return launch_ != nullptr; }
    // A tick runs (from its start until its lines are shown and its rows kept).
    bool Ticking() const { return ticking_; }
    // The entries of chatlet's log a turn of the event loop runs.
    static constexpr qsizetype kEntriesPerTurn = 50;

signals:
    // The monitor's tick started (a launch went through) or stopped.
    void ChatRunningChanged(bool running);
    // A tick ended: its lines are shown and its rows kept.
    void tickEnded();

private:
    // A kick or ban a tick decided. It goes after the tick's pass over the
    // entries, by slot, checked against one fresh "status" for the whole
    // tick; its page line stands where it was decided.
    struct Removal {
        WordRules::Rule rule = WordRules::Rule::BadWords;
        WordRules::Reaction reaction = WordRules::Reaction::ImmediateKick;
        QString player{}, word{}, amount{};
        QString printedPlayer{}; // the name as the chat line printed it: whom the server's lists must show
        qint64 k = 0;
        qsizetype pageLine = 0; // its line among the tick's page lines
        // A counted one: the change of the player's row once it went out.
        std::optional<WordRules::Counted> counted{};
        std::optional<WordRules::WarnRow> row{};
        QString today{};
    };
    // What one tick gathers, and the values its stages hand on: the entry
    // line and the line as read are each entry's, the chat line's name and
    // message stay until the next chat line of the tick.
    struct Tick {
        const Games::Game* game = nullptr;
        QStringList page;      // lines for the page's one write
        ChatTables::Rows rows; // rows for the tick's one transaction
        QString line, firstLine;
        QString player, message, logName, logMessage;
        QString printedPlayer; // the chat line's name with its colour codes
        // The profile's trigger lists, read at most once a tick: a change
        // in the settings counts from the next tick.
        std::optional<QList<ChatReplies::InfoTrigger>> infoTriggers;
        std::optional<QStringList> callAdminWords;
        // The word lists of ICList.mdb, read at most once a tick.
        std::optional<QList<WordRules::Pattern>> badWords, advertisingWords;
        WordRules::Line wordLine; // the chat line's message as the lists search it
        // The rules' switches as last read: read again when they changed.
        std::optional<WordRules::SwitchReading> badSwitches, advertisingSwitches;
        // The profile's PlayerWarns.mdb, opened at the tick's first counted
        // warning: the tick's changes reach it in one transaction.
        std::unique_ptr<WordRules::WarnRows> warns;
        QList<Removal> removals; // in the order decided
        // The tick's commands reach the console in one write, not one per
        // line, before the page shows the tick's lines.
        std::optional<ConsolePage::Hold> consoleHold;
        QString loggingFile;        // where its rows go
        QStringList entries;        // the entry lines taken
        qsizetype nextEntry = 0;    // the first one not run yet
        qsizetype shownLines = 0;   // the page lines already written
        bool historyStored = false; // an earlier turn kept history rows
    };
    // Runs the tick's next kEntriesPerTurn entries; the rest from the next
    // turn of the event loop, the removals after the last.
    void runEntries(const std::shared_ptr<Tick>& tick);
    void runEntry(Tick& tick, const QString& entryLine);
    // The stages of the chat rules, in their order: answers to info
    // triggers and call-admin alerts (chat lines), word checks (chat lines
    // and the server's team-name lines), then the server notices (every
    // entry): shut-downs, leaves, time-outs and joins.
    void answerInfoTriggers(Tick& tick);
    void alertAdmin(Tick& tick);
    void checkWords(Tick& tick);
    void checkWordRule(Tick& tick, WordRules::Rule rule, const WordRules::Switches& switches);
    // Sends one warning for a match and notes it on the page; its history
    // row only when it went out. True when it went out.
    bool react(const Tick& tick, WordRules::Rule rule, WordRules::Reaction reaction, const QString& word,
               qint64 k, const QString& amount);
    // Notes a kick or ban on the page and keeps it for the end of the pass.
    void decide(Tick& tick, Removal removal);
    // The tick's kicks and bans after its pass (ChatRemovals); the tick
    // ends once they are done (their commands have left or ended).
    void sendRemovals(const std::shared_ptr<Tick>& tick);
    // What became of the kicks and bans: the lines of those that did not go
    // end "(not sent)", a name no slot was found for gets a line saying
    // so; what went out gets its history row and its count change.
    static void noteRemovals(Tick& tick, const ChatRemovals& removals);
    // The tick's end: its rows and counts are kept (also when the window
    // has gone meanwhile), its lines reach the page in one write.
    static void endTick(const QPointer<IngameChatPage>& page, const std::shared_ptr<Tick>& tick);
    void noteServerEvents(Tick& tick);
    // One call-admin alert of the player's message.
    void raiseAlert(const Tick& tick);
    // Greets a joined player in game, once a day when the profile asks so.
    void welcome(const QString& name);
    void writePage(const QStringList& lines);
    void txtIngameChat_Change();
    void sendSay();

    ChatLogIntake intake_;
    Tick* tick_ = nullptr; // the tick that runs
    bool ticking_ = false;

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
