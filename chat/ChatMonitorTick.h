#pragma once
// One tick of the chat monitor: takes what chatlet logged since the last
// one and runs every received line through the chat rules' stages in their
// order; the kicks and bans decided on the way go after that pass
// (ChatRemovals).
//
// A flood is run over several turns of the event loop, kEntriesPerTurn
// entries a turn, each entry read from the log when its turn comes: each
// turn's lines reach the page in one write (a kick's or ban's line and those
// after it wait for its command), its commands the console in one write and
// its rows the database in one transaction. The tick ends once its lines are
// shown and its rows kept; its rows and counts are kept also when the page
// goes meanwhile.
#include "chat/ChatLog.h"
#include "chat/ChatReplies.h"
#include "chat/ChatRules.h"
#include "chat/WordRules.h"
#include "core/ChatTables.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/console/ConsolePage.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Games {
struct Game;
}

class ChatRemovals;
class ServerConnection;

class ChatMonitorTick : public std::enable_shared_from_this<ChatMonitorTick> {
public:
    // What a tick needs of the chat page it runs for.
    class Page {
    public:
        virtual const ChatRuleSettings& Rules() const = 0;
        virtual ServerConnection& Connection() const = 0;
        virtual ConsolePage* Console() const = 0;
        virtual QString ChatFolder() const = 0;
        virtual QString ProfileFolder() const = 0;
        // A command as the console sends it; true when it went out or
        // waits for its turn.
        virtual bool SendCommand(const QString& command, RconLane lane) = 0;
        // One write of lines to the chat page.
        virtual void WritePage(const QStringList& lines) = 0;
        // A call-admin alert for the player's message.
        virtual void RaiseAlert(const QString& player, const QString& message) = 0;
        // The page is going: the tick keeps its rows but writes nothing.
        virtual bool Closing() const = 0;
        // The tick ended and its last lines are written; historyWritten: it
        // kept moderation rows.
        virtual void TickEnded(bool historyWritten) = 0;

    protected:
        ~Page() = default;
    };

    static constexpr qsizetype kEntriesPerTurn = 50;

    // pageObject: the page as a QObject (the tick notices when it goes).
    ChatMonitorTick(Page& page, QObject& pageObject, QByteArray taken);
    ChatMonitorTick(const ChatMonitorTick&) = delete;
    ChatMonitorTick& operator=(const ChatMonitorTick&) = delete;

    // Runs the first turn's entries; the rest from later turns.
    void Start();
    // A line the page was given while the tick runs: it joins the tick's
    // lines, in order.
    void AddLine(const QString& line) { page_.append(line); }
    // A history row written while the tick runs: kept with the tick's rows.
    void AddModerationRow(const ChatTables::ModerationRow& row) { rows_.moderation.append(row); }

private:
    // A kick or ban the tick decided. It goes after the pass over the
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

    // Runs the next kEntriesPerTurn entries; their rows are stored and
    // their lines shown in the turns of the event loop after it (a
    // database commit waits for the disk, a page write lays its lines out:
    // each takes a turn of its own), then the next entries, or the
    // removals after the last.
    void runEntries();
    void storeRows();
    void showLines();
    // The step from the next turn of the event loop, or the tick's end
    // when the page has gone meanwhile.
    void nextTurn(void (ChatMonitorTick::*step)());
    void runEntry(const QString& entryLine);
    // The stages of the chat rules, in their order: answers to info
    // triggers and call-admin alerts (chat lines), word checks (chat lines
    // and the server's team-name lines), then the server notices (every
    // entry): shut-downs, leaves, time-outs and joins.
    void answerInfoTriggers();
    void alertAdmin();
    void checkWords();
    void checkWordRule(WordRules::Rule rule, const WordRules::Switches& switches);
    // Sends one warning for a match and notes it on the page; its history
    // row only when it went out. True when it went out.
    bool react(WordRules::Rule rule, WordRules::Reaction reaction, const QString& word, qint64 k,
               const QString& amount);
    // Notes a kick or ban on the page and keeps it for the end of the pass.
    void decide(Removal removal);
    // The kicks and bans after the pass; the tick ends once they are done
    // (their commands have ended: answered, silent, refused or gone into a
    // closed port).
    void sendRemovals();
    // What became of the kicks and bans: the lines of those that did not go
    // end "(not sent)", a name no slot was found for gets a line saying
    // so; what went out gets its history row and its count change.
    void noteRemovals(const ChatRemovals& removals);
    void noteServerEvents();
    // Greets a joined player in game, once a day when the profile asks so.
    void welcome(const QString& name);
    // The tick's end: its rows and counts are kept (also when the page has
    // gone meanwhile), its lines reach the page in one write.
    void end();
    bool pageGone() const { return !pageObject_; }

    Page& pageSide_;
    QPointer<QObject> pageObject_;
    const Games::Game* game_ = nullptr;
    ChatLog::EntryReader entries_;
    QString loggingFile_;        // where its rows go
    QStringList page_;           // lines for the page's writes
    qsizetype shownLines_ = 0;   // the page lines already written
    ChatTables::Rows rows_;      // rows for the turn's one transaction
    bool historyStored_ = false; // an earlier turn kept moderation rows
    bool severalTurns_ = false;  // the tick went on past its first turn
    // The values the stages hand on: the entry line and the line as read
    // are each entry's, the chat line's name and message stay until the next
    // chat line of the tick.
    QString line_, firstLine_;
    QString player_, message_;
    QString printedPlayer_; // the chat line's name with its colour codes
    // The profile's trigger lists, read at most once a tick: a change in
    // the settings counts from the next tick.
    std::optional<QList<ChatReplies::InfoTrigger>> infoTriggers_;
    std::optional<QStringList> callAdminWords_;
    // The word lists of ICList.mdb, read at most once a tick.
    std::optional<QList<WordRules::Pattern>> badWords_, advertisingWords_;
    WordRules::Line wordLine_; // the chat line's message as the lists search it
    // The rules' switches as last read: read again when they changed.
    std::optional<WordRules::SwitchReading> badSwitches_, advertisingSwitches_;
    // The profile's PlayerWarns.mdb, opened at the tick's first counted
    // warning: the tick's changes reach it in one transaction.
    std::unique_ptr<WordRules::WarnRows> warns_;
    QList<Removal> removals_; // in the order decided
    // The turn's commands reach the console in one write, not one per line,
    // before the page shows the turn's lines.
    std::optional<ConsolePage::Hold> consoleHold_;
};
