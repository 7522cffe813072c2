#pragma once
// The Ingame Chat tab of a server window: the chat text and the say box, the
// chat launch and stop (PunkBuster's UCON registration and the chatlet
// client), the chat rules the monitor applies and the monitor's tick.
#include "chat/ChatLogIntake.h"
#include "chat/ChatReplies.h"
#include "chat/ChatRules.h"
#include "chat/WordRules.h"
#include "core/ChatTables.h"
#include "platform/Database.h"
#include "server/ServerWindows.h"
#include "server/connection/RconRequest.h"
#include "server/frmMainSubTabs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Games {
struct Game;
}

class ChatletProcess;

class IngameChatPage : public IngameChatTab, public ChatRuleSettings {
    Q_OBJECT
public:
    IngameChatPage(ServerConnection* connection, WindowContext* window);
    ~IngameChatPage() override;

    // The chat launch: starts, keeps or stops the monitor by the connection,
    // PunkBuster, the profile's Enabled and the chat right. One runs at a
    // time; a launch asked for meanwhile does nothing.
    void IngameChatCheck() override;
    // The chat stop: ends chatlet, the tick and the files of its run.
    void CHATLETShutDown() override;
    void LoadICSettings() override;
    void CheckICLoggingEnabled() override;
    void LoadICAdvertisingMessages() override;
    void StartIngameChat() override;
    std::optional<quint16> ChatletPort() const override;

    // The chat monitor's tick: takes what chatlet logged since the last one
    // and runs every received line through the stages in their order; the
    // kicks and bans decided on the way go after that pass (sendRemovals).
    // Its lines reach the page in one write and its rows the database in
    // one transaction. A tick never starts while one runs.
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

    // The admin's address under which PunkBuster sends the chat; "none"
    // while a failed web lookup is being handled.
    QString sOwnIP;
    // The PunkBuster restarts of the current launch (0 or 1): a launch
    // restarts PunkBuster once; refused again, the chat stays off.
    int iUconRetry = 0;

    // The profile's Chat folder (empty while the window has no profile).
    QString ChatFolder() const;
    ChatletProcess* chatlet() const { return chatlet_; }
    // What the server answered to the launch's commands so far.
    const QString& LaunchReplies() const { return launchReplies_; }
    // A launch runs (from IngameChatCheck until its last step).
    bool Launching() const { return launching_; }

signals:
    // The monitor's tick started (a launch went through) or stopped.
    void ChatRunningChanged(bool running);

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
        // The conversation the tick's lines came in: its look at the
        // server's players and its kicks and bans belong to it.
        RconConversation conversation;
    };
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
    // The tick's kicks and bans after its pass: one command per player (the
    // ban if one was decided, else the kick), by the slot one fresh
    // "status" proves for the name (WordRules::SlotOf; where that status
    // cuts names, one fresh PunkBuster list too), at most one per slot. The
    // others' lines end "(not sent)", and a name no slot was found for gets
    // a line saying so; what went out gets its history row and its count
    // change. The look and the commands do not hold the tick: ended runs
    // once they are done (the commands have left or ended), or once the
    // window has gone.
    void sendRemovals(const std::shared_ptr<Tick>& tick, std::function<void()> ended);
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

    // One run of the launch, step by step; ended hears once when it has
    // ended (not when the page went). The recovery runs one more.
    void launch(const std::function<void()>& ended);
    // A second after the start (or the stop, or nothing): a refusal of this
    // run's registration (its replies from repliesFrom on; -1: none) leads
    // to the recovery.
    void launched(int stops, qsizetype repliesFrom, const std::function<void()>& ended);
    // Steps from the own address to the running monitor: the own address,
    // the registration (the session limit, a second, the UCON login, each
    // answered before the next) and chatlet. then hears whether the
    // monitor runs, the stops counted then, and where this run's replies
    // begin.
    void start(const QString& chatPort,
               const std::function<void(bool started, int stops, qsizetype repliesFrom)>& then);
    // The option file and chatlet once PunkBuster took the login; true
    // when the monitor runs.
    bool startChatlet(const QString& chatPort, const QString& login, const QString& password, int stops);
    // The launch once the own address is known.
    void startWithOwnIP(const QString& address, const QString& chatPort, int stops,
                        const std::function<void(bool started, int stops, qsizetype repliesFrom)>& then);
    // Hands found the own address, by the web or from the profile; "none"
    // when the web lookup failed (after telling the user), empty when there
    // is none. The web is the echo page of the web services when a web host
    // is set, else the public what-is-my-IP service; found hears nothing
    // when the page goes during the lookup.
    void findOwnIP(const std::function<void(const QString&)>& found);
    // Whether the own address comes from the web (AutoRetrieveIP) rather
    // than from the profile.
    bool looksUpOwnIP() const;
    // The other server window whose chat client binds this chat port, or
    // none.
    ServerWindow chatPortHolder(const QString& chatPort) const;
    // Registration refused: the launch's one reconfiguration of PunkBuster
    // (its UCON file written, a restart) and a launch again; refused after
    // that, the chat stops and the admin is told why.
    void recover(const std::function<void()>& ended);
    // The recovery's look whether PunkBuster is back: "pb_sv_uconlist" once
    // a second until it answers, at most MaxUconListQueries times; then
    // the launch again (answered) or its end.
    void askUconList(int asked, int stops, const std::function<void()>& ended);
    // The client ended by itself: the monitor stops and the message bar
    // says why (chatlet's last ERROR:/EXIT: record, else its exit code).
    void chatletEnded(int exitCode);
    // chatlet's last ERROR:/EXIT: record in its log and taken log, else the
    // one a tick saw, else empty.
    QString stopRecord() const;
    void prepareChatFolder(const QString& folder);
    // The launch's next step after the seconds, told whether it may go on:
    // the page still exists, the window is connected in the launch's
    // conversation and no stop ran meanwhile.
    void after(double seconds, int stops, const std::function<void(bool goesOn)>& next);
    bool goesOn(int stops) const;
    // The launch's commands go quietly (never in the console); their
    // replies gather in launchReplies_.
    void send(const QString& command);
    // A command as the console sends it; true when it went out or waits
    // for its turn.
    bool sendCommand(const QString& command, RconLane lane = RconLane::Admin);
    RconRequest launchRequest(const QString& command);
    // A registration command; next hears true once the server answered
    // it, else false, and the page and the message bar say why.
    void registered(const QString& command, int stops, const std::function<void(bool)>& next);

    ServerConnection* connection_;
    WindowContext* window_;
    ChatletProcess* chatlet_;
    bool launching_ = false;
    RconConversation launchConversation_; // the connect the launch talks to
    QString launchReplies_;
    bool waitingTold_ = false; // the page said that actions wait
    int stops_ = 0;            // stops run so far: a launch ends when one ran during its waits
    quint16 chatletPort_ = 0;  // the port the running client was started on
    QString lastStopRecord_;   // the last ERROR:/EXIT: record a tick took from the log
};
