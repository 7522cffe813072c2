/*
 * Works through one batch of log bytes in short event-loop turns, so that a flood of chat doesn't
 * hold up the rest of the program. Each turn runs some entries through the chat rules, which send
 * commands at once and gather page lines, database rows and decided kicks or bans; the rows are
 * then stored and the lines shown in turns of their own. Once the entries are used up the removals
 * go out together, and end() keeps and shows what is left. Calls to the page can leave it gone, so
 * pageGone() is asked after them before the page is touched again.
 */
#include "chat/ChatMonitorTick.h"

#include "chat/ChatLists.h"
#include "chat/ChatRemovals.h"
#include "chat/ServerNotices.h"
#include "core/Games.h"
#include "core/TimeText.h"
#include "platform/App.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/PlayerName.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

constexpr const char* kNotSent = " (not sent)";

// The time is that of the call, so a kick's or ban's line bears the moment it was decided, not the
// moment its command went out.
QString stamped(const QString& text) {
    return QLatin1Char('[') + TimeText::Now() + QStringLiteral("] ") + text;
}

} // namespace

// The logging file's path and the game are taken here, while the page surely exists; end() can
// then still store the rows after the page went.
ChatMonitorTick::ChatMonitorTick(Page& page, QObject& pageObject, QByteArray taken)
    : pageSide_(page), pageObject_(&pageObject), game_(&Games::ByCode(page.Connection().Game())),
      entries_(std::move(taken)), loggingFile_(ChatTables::LoggingFile(page.ProfileFolder())) {}

// The first turn runs inside this call, and a short batch without removals is also finished in it.
// The tick must already be held by a shared_ptr, as nextTurn() and end() call shared_from_this().
void ChatMonitorTick::Start() {
    runEntries();
}

// Were kEntriesPerTurn 10, a log of 25 entries would run as 10, 10 and 5, with storeRows() and
// showLines() after each run. A log of exactly 10 would end in its first turn, because the reader
// looks one entry ahead and AtEnd() is already true after the tenth.
void ChatMonitorTick::runEntries() {
    // The turn's commands reach the console in one write, before the page
    // shows the turn's lines.
    consoleHold_.emplace(pageSide_.Console());
    // AtEnd() has to be asked before each Next(): only then is the optional sure to hold an entry
    // and may be dereferenced.
    for (qsizetype run = 0; run < kEntriesPerTurn && !entries_.AtEnd(); ++run) {
        runEntry(*entries_.Next());
        if (pageGone()) return end();
    }
    // The hold is let go before the turn ends, so the console isn't kept waiting through the
    // storing and showing; the next runEntries() takes a new one.
    if (!entries_.AtEnd()) {
        consoleHold_.reset();
        severalTurns_ = true;
        return nextTurn(&ChatMonitorTick::storeRows);
    }
    // A tick that ends in its first turn keeps its rows and shows its
    // lines at its end, at once; after the last entries of a longer one
    // the console stays held until the removals end.
    if (!severalTurns_) return sendRemovals();
    nextTurn(&ChatMonitorTick::storeRows);
}

// The exchange leaves rows_ empty, so a later store can't write the same rows twice.
// historyStored_ remembers that moderation rows were among them, which end() could no longer tell
// from rows_.
void ChatMonitorTick::storeRows() {
    if (!rows_.moderation.isEmpty()) historyStored_ = true;
    ChatTables::Store(loggingFile_, std::exchange(rows_, {}));
    nextTurn(&ChatMonitorTick::showLines);
}

void ChatMonitorTick::showLines() {
    // The first kick's or ban's line waits for its command, and the lines
    // after it with it.
    const qsizetype shown = removals_.isEmpty() ? page_.size() : removals_.first().pageLine;
    if (shown > shownLines_) {
        const QStringList lines = page_.mid(shownLines_, shown - shownLines_);
        shownLines_ = shown;
        pageSide_.WritePage(lines);
        if (pageGone()) return end();
    }
    if (entries_.AtEnd()) return sendRemovals();
    nextTurn(&ChatMonitorTick::runEntries);
}

// The timer hangs on the application and not on the page, so it also fires when the page is gone,
// and end() then stores the rows. The captured shared_ptr keeps the tick alive between turns.
void ChatMonitorTick::nextTurn(void (ChatMonitorTick::*step)()) {
    // The page may go before the next turn: the tick's rows are kept.
    QTimer::singleShot(0, QCoreApplication::instance(), [self = shared_from_this(), step] {
        if (self->pageGone())
            self->end();
        else
            (self.get()->*step)();
    });
}

// Every way through the tick finishes here, and callers return straight after it. The files come
// first since they need no page; whatever touches pageSide_ comes after the check. self keeps the
// tick alive should a call to the page drop the last other hold on it.
void ChatMonitorTick::end() {
    const auto self = shared_from_this();
    // The rows and counts are kept also when the page went during a stage.
    if (warns_) warns_->Commit();
    // Stored without emptying rows_, because the call to TickEnded() below still looks at its
    // moderation rows.
    ChatTables::Store(loggingFile_, rows_);
    if (pageGone() || pageSide_.Closing()) return;
    consoleHold_.reset();
    pageSide_.WritePage(page_.mid(shownLines_));
    if (pageGone()) return;
    pageSide_.TickEnded(historyStored_ || !rows_.moderation.isEmpty());
}

// Sets the state the rule methods work on: line_ loses its colour codes for a chat line while
// firstLine_ stays as read, and player_, printedPlayer_ and message_ are set only for a player's
// line. The line itself is put on the page first, so answers and notes follow it.
void ChatMonitorTick::runEntry(const QString& entryLine) {
    line_ = entryLine;
    firstLine_ = entryLine;
    const auto chat = ChatLog::ReadChatLine(entryLine, *game_);
    // The server's team-name lines are neither shown nor checked.
    if (chat && !chat->teamNameNotice) {
        line_ = chat->line;
        // One clock reading for the line shown and its row.
        const TimeText::LocalSecond now = TimeText::CurrentSecond();
        const QString time = TimeText::Of(now.time);
        page_.append(QLatin1Char('[') + time + QStringLiteral("] ") + ChatLog::PageForm(chat->line, *game_));
        // A line with other separators than its game's form names nobody:
        // it is only shown.
        if (chat->playerLine) {
            player_ = chat->player;
            printedPlayer_ = chat->printedPlayer;
            message_ = chat->message;
            const ChatRuleSettings& rules = pageSide_.Rules();
            if (rules.iICLogs == 1 && !player_.isEmpty() && !message_.isEmpty())
                rows_.chatLog.append({.type = QStringLiteral("Chat"),
                                      .date = TimeText::DateOf(now.date),
                                      .time = time,
                                      .player = player_,
                                      .action = message_});
            if (rules.iICStaticInfo == 1) answerInfoTriggers();
            if (pageGone()) return;
            if (rules.iICCallAdmin == 1) alertAdmin();
            if (pageGone()) return;
            checkWords();
            if (pageGone()) return;
        }
    }
    // Reached by entries that are no chat line too, such as those without a separator; line_ and
    // firstLine_ are then the same text.
    noteServerEvents();
}

// The trigger list is read at most once a tick, at the first message with "!". InfoAnswers() is
// asked for every message all the same, with an empty list as long as none was read.
void ChatMonitorTick::answerInfoTriggers() {
    // Only a message with "!" can name a trigger of the list.
    if (!infoTriggers_ && message_.contains(QLatin1Char('!')))
        infoTriggers_ = ChatLists::InfoTriggers(pageSide_.ChatFolder());
    const QList<ChatReplies::Reply> replies =
        ChatReplies::InfoAnswers(message_,
                                 {.time = TimeText::Now(),
                                  .admin = pageSide_.Connection().AdminName(),
                                  .player = player_,
                                  .noProductTag = pageSide_.Rules().iICNoProductTag == 1},
                                 infoTriggers_.value_or(QList<ChatReplies::InfoTrigger>()));
    for (const ChatReplies::Reply& reply : replies) {
        // A refused answer still gets its note.
        if (!reply.command.isEmpty()) pageSide_.SendCommand(reply.command, RconLane::Notice);
        if (pageGone()) return;
        if (!reply.note.isEmpty()) page_.append(reply.note);
    }
}

// One alert is raised for each that CallAdminAlerts() counts: a result of 2 calls RaiseAlert()
// twice with the same player and message, unless the page goes after the first.
void ChatMonitorTick::alertAdmin() {
    if (!callAdminWords_) callAdminWords_ = ChatLists::CallAdminWords(pageSide_.ChatFolder());
    const int alerts = ChatReplies::CallAdminAlerts(message_, *callAdminWords_);
    for (int i = 0; i < alerts && !pageGone(); ++i)
        pageSide_.RaiseAlert(player_, message_);
}

// A line is passed over only when name and message are both empty; a message without a name is
// still checked.
void ChatMonitorTick::checkWords() {
    if (player_.isEmpty() && message_.isEmpty()) return;
    const ChatRuleSettings& rules = pageSide_.Rules();
    // Made ready once for both lists.
    wordLine_ = WordRules::Ready(message_);
    checkWordRule(WordRules::Rule::BadWords, {.warn = rules.sICBadWordsWarn,
                                              .kick = rules.sICBadWordsKick,
                                              .ban = rules.sICBadWordsBan,
                                              .warnBeforeKick = rules.sICBadWordsWarnBeforeKick,
                                              .amount = rules.sICBadWordsWarnAmount});
    if (pageGone()) return;
    checkWordRule(WordRules::Rule::Advertising, {.warn = rules.sICAdvertisingWarn,
                                                 .kick = rules.sICAdvertisingKick,
                                                 .ban = rules.sICAdvertisingBan,
                                                 .warnBeforeKick = rules.sICAdvertisingWarnBeforeKick,
                                                 .amount = rules.sICAdvertisingWarnAmount});
}

// Each listed word that matches is handled by itself, so a message with two of them gets two
// rounds of reactions. Kicks and bans are only decided here and sent at the end of the tick; other
// reactions go out at once.
void ChatMonitorTick::checkWordRule(WordRules::Rule rule, const WordRules::Switches& switches) {
    using WordRules::Reaction;
    // A reference to the list of this rule, so filling it below fills the member and the database
    // is read once a tick for each rule.
    std::optional<QList<WordRules::Pattern>>& words =
        rule == WordRules::Rule::BadWords ? badWords_ : advertisingWords_;
    if (!words) words = WordRules::Words(App::File(QStringLiteral("ICList.mdb")), rule);
    std::optional<WordRules::SwitchReading>& reading =
        rule == WordRules::Rule::BadWords ? badSwitches_ : advertisingSwitches_;
    // Unlike the words, the switches are compared each time: the settings may change between two
    // turns, and the reading is then made anew.
    if (!reading || reading->switches != switches) reading = WordRules::Read(switches);
    const QString player = player_;
    // The number that Count() reckons with; the commands and history rows get switches.amount, the
    // setting's own text.
    const qint64 amount = reading->amount;
    for (const WordRules::Pattern& listed : std::as_const(*words)) {
        if (!WordRules::Matches(listed, wordLine_)) continue;
        const QString word = WordRules::ShownWord(rule, listed.listed);
        for (const Reaction reaction : std::as_const(reading->immediate)) {
            if (WordRules::Removes(reaction))
                decide({.rule = rule,
                        .reaction = reaction,
                        .player = player,
                        .word = word,
                        .amount = switches.amount,
                        .printedPlayer = printedPlayer_});
            else
                react(rule, reaction, word, 0, switches.amount);
            if (pageGone()) return;
        }
        if (!reading->counted) continue;
        // Made at the first match that counts. A tick without one leaves warns_ null, which end()
        // and noteRemovals() check for.
        if (!warns_)
            warns_ = std::make_unique<WordRules::WarnRows>(pageSide_.ChatFolder() +
                                                           QStringLiteral("/PlayerWarns.mdb"));
        const QString today = TimeText::Today();
        const auto row = warns_->Find(rule, player);
        const auto counted = WordRules::Count(row, amount, reading->kick, reading->ban, today);
        if (!counted) continue;
        // Only what went out counts: a kick's or ban's change waits for its command.
        if (WordRules::Removes(counted->reaction))
            decide({.rule = rule,
                    .reaction = counted->reaction,
                    .player = player,
                    .word = word,
                    .amount = switches.amount,
                    .printedPlayer = printedPlayer_,
                    .k = counted->k,
                    .counted = counted,
                    .row = row,
                    .today = today});
        else if (react(rule, counted->reaction, word, counted->k, switches.amount))
            warns_->Store(rule, player, *counted, row, today);
        if (pageGone()) return;
    }
}

// True only when the command went out and the page is still there; checkWordRule() stores the new
// count on that answer alone. The page line is written either way, marked when nothing was sent,
// but a history row needs a sent command.
bool ChatMonitorTick::react(WordRules::Rule rule, WordRules::Reaction reaction, const QString& word, qint64 k,
                            const QString& amount) {
    const QString player = player_;
    const QString command = WordRules::SayCommand(rule, reaction, word, PlayerName::ForAnnouncement(player),
                                                  k, amount, pageSide_.Rules().iICNoProductTag == 1);
    // An empty command never reaches SendCommand() and counts as not sent.
    const bool sent = !command.isEmpty() && pageSide_.SendCommand(command, RconLane::Notice);
    if (pageGone()) return false;
    QString line = stamped(WordRules::PageLine(rule, reaction, player, word, k));
    if (!sent) line += QLatin1String(kNotSent);
    page_.append(line);
    if (sent) {
        const WordRules::HistoryRow history = WordRules::History(rule, reaction, k, amount);
        if (!history.type.isEmpty())
            if (const auto row = ChatTables::Moderation(history.type, player, word, history.warnings))
                rows_.moderation.append(*row);
    }
    return sent;
}

// The index is taken before the append, so it is that of the line added next: with 5 lines in
// page_ it is 5. Removals are added in page order, which lets showLines() look at the first one
// only.
void ChatMonitorTick::decide(Removal removal) {
    removal.pageLine = page_.size();
    page_.append(stamped(
        WordRules::PageLine(removal.rule, removal.reaction, removal.player, removal.word, removal.k)));
    removals_.append(std::move(removal));
}

// decided keeps the order of removals_, as noteRemovals() matches the results to them by index.
void ChatMonitorTick::sendRemovals() {
    if (removals_.isEmpty()) return end();
    QList<ChatRemovals::Removal> decided;
    for (const Removal& r : std::as_const(removals_))
        decided.append({.player = r.player, .printedPlayer = r.printedPlayer, .reaction = r.reaction});
    auto* removals = new ChatRemovals(pageSide_.Connection(), pageObject_, std::move(decided));
    // Connected before Start(), so an end reached inside Start() is heard as well. The captured
    // self keeps the tick alive while the commands are under way.
    QObject::connect(removals, &RconAction::ended, removals, [self = shared_from_this(), removals] {
        self->noteRemovals(*removals);
        self->end();
    });
    removals->Start();
}

// Must run before end(), which writes the waiting lines, commits the counts and stores the rows
// added here. New notes go to the end of page_, so the pageLine indexes stay right.
void ChatMonitorTick::noteRemovals(const ChatRemovals& removals) {
    for (const qsizetype i : removals.Unidentified())
        page_.append(stamped(QStringLiteral(" -->NOT IDENTIFIED: ") + removals_.at(i).player +
                             QStringLiteral(" could not be identified among the server's players")));
    for (qsizetype i = 0; i < removals_.size(); ++i) {
        const Removal& r = removals_.at(i);
        // A removal that was not sent leaves no history row and no changed warning count, only its
        // marked line.
        if (!removals.Sent(i)) {
            page_[r.pageLine] += QLatin1String(kNotSent);
            continue;
        }
        const WordRules::HistoryRow history = WordRules::History(r.rule, r.reaction, r.k, r.amount);
        if (const auto row = ChatTables::Moderation(history.type, r.player, r.word, history.warnings))
            rows_.moderation.append(*row);
        // counted is set only for removals that came from a warning count; immediate ones have
        // nothing to store.
        if (r.counted && warns_) warns_->Store(r.rule, r.player, *r.counted, r.row, r.today);
    }
}

// The row, the connection note and the welcome each hang on their own switch, and the row and the
// note share one clock reading. Only a join can lead to a welcome.
void ChatMonitorTick::noteServerEvents() {
    const ChatRuleSettings& rules = pageSide_.Rules();
    const ServerNotices::Notices notices = ServerNotices::Read(line_, firstLine_, *game_);
    if (!notices.announcement.isEmpty()) page_.append(notices.announcement);
    for (const ServerNotices::Event& event : notices.events) {
        const QString time = TimeText::Now();
        if (rules.iICLogs == 1)
            rows_.chatLog.append({.type = ServerNotices::RowType(event.kind),
                                  .date = TimeText::Today(),
                                  .time = time,
                                  .player = event.name,
                                  .action = {}});
        if (rules.iICConnectNotes == 1) page_.append(ServerNotices::ConnectionNote(time, event));
        if (event.kind != ServerNotices::Kind::Join || rules.iICWelcome != 1) continue;
        welcome(event.name);
        if (pageGone()) return;
    }
}

// Two switches must be on: iICWelcome, checked by the caller, and sICWelcome, a text compared with
// "1". With once per day set, a player who joins twice on one day is greeted at the first join
// only, going by the name.
void ChatMonitorTick::welcome(const QString& name) {
    const ChatRuleSettings& rules = pageSide_.Rules();
    const QString command = ChatReplies::Welcome(name, rules.sICWelcomeText, rules.iICNoProductTag == 1);
    if (rules.sICWelcome != QLatin1String("1")) return;
    if (rules.iICWelcomeOncePerDay != 1) {
        pageSide_.SendCommand(command, RconLane::Notice);
        return;
    }
    const QString folder = pageSide_.ChatFolder();
    const QString today = TimeText::Today();
    // Both sides are day texts as TimeText::Today() gives them, since RecordWelcome() is handed
    // that same text; a player never welcomed has an empty day, which doesn't match.
    if (ChatLists::LastWelcome(folder, name) == today) return;
    // A welcome that did not go out is not kept: the player gets it at his
    // next join.
    if (!pageSide_.SendCommand(command, RconLane::Notice) || pageGone()) return;
    ChatLists::RecordWelcome(folder, name, today);
}
