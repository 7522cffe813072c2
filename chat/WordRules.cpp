/*
 * Matches chat messages against the bad-word and advertising lists and works out what follows: the
 * texts for the game, the page and the history, and the stored warning counts. Prepare shapes a
 * listed word, Ready does the same for a message, and Matches compares the two. For counted
 * warnings, Find supplies the player's row, Count decides the reaction and the row change from it,
 * and Store writes that change; WarnRows keeps these steps in one transaction until Commit. The
 * text functions look up tables by rule and reaction and send nothing themselves.
 */
#include "chat/WordRules.h"

#include "chat/ChatReplies.h"
#include "platform/Database.h"
#include "server/connection/rcon/CommandValue.h"

#include <QSqlRecord>

#include <array>

namespace WordRules {

namespace {

// A part of a text: taken literally, or one of these whole-part stand-ins.
// Names and words are never searched for stand-ins.
constexpr const char* kTag = "{T}";
constexpr const char* kWord = "{W}";
constexpr const char* kPlayer = "{P}";
// The number of the current warning, set in only for later warnings; first warnings have their 1
// in the literal text.
constexpr const char* kK = "{K}";
constexpr const char* kN = "{N}";

// One in-game text, chosen by rule, reaction and tag. SayCommand reads the parts up to the first
// null, so a row must not have a gap between its parts.
struct SayRow {
    Rule rule = Rule::BadWords;
    Reaction reaction = Reaction::Plain;
    bool tagged = false;
    std::array<const char*, 10> parts{};
};

// The in-game texts, exact to the blank: the later warnings without the tag
// begin with a blank, and only the later bad-word warnings colour "^1(".
constexpr SayRow kSay[] = {
    {.rule = Rule::BadWords,
     .reaction = Reaction::Plain,
     .tagged = false,
     .parts = {"^1Watch your language (^7using: ", kWord, "^1) ^7", kPlayer, "^1!"}},
    {.rule = Rule::BadWords,
     .reaction = Reaction::Plain,
     .tagged = true,
     .parts = {kTag, " ^4|| ", "^1Watch your language (^7using: ", kWord, "^1) ^7", kPlayer, "^1!"}},
    {.rule = Rule::BadWords,
     .reaction = Reaction::FirstWarning,
     .tagged = false,
     .parts = {"^1Watch your language (^7using: ", kWord, "^1) ^7", kPlayer, "^1! Warning: ^31/", kN}},
    {.rule = Rule::BadWords,
     .reaction = Reaction::FirstWarning,
     .tagged = true,
     .parts = {kTag, " ^4|| ^1Watch your language (^7using: ", kWord, "^1) ^7", kPlayer, "^1! Warning: ^31/",
               kN}},
    {.rule = Rule::BadWords,
     .reaction = Reaction::LaterWarning,
     .tagged = false,
     .parts = {" ^1Watch your language ^1(^7using: ", kWord, "^1) ^7", kPlayer, "^1! Warning: ^3", kK, "/",
               kN}},
    {.rule = Rule::BadWords,
     .reaction = Reaction::LaterWarning,
     .tagged = true,
     .parts = {kTag, " ^4|| ^1Watch your language ^1(^7using: ", kWord, "^1) ^7", kPlayer, "^1! Warning: ^3",
               kK, "/", kN}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::Plain,
     .tagged = false,
     .parts = {"^1Do not advertise ^7", kPlayer, "^1!"}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::Plain,
     .tagged = true,
     .parts = {kTag, " ^4|| ", "^1Do not advertise ^7", kPlayer, "^1!"}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::FirstWarning,
     .tagged = false,
     .parts = {"^1Do not advertise ^7", kPlayer, "^1! Warning: ^31/", kN}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::FirstWarning,
     .tagged = true,
     .parts = {kTag, " ^4|| ^1Do not advertise ^7", kPlayer, "^1! Warning: ^31/", kN}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::LaterWarning,
     .tagged = false,
     .parts = {" ^1Do not advertise ^7", kPlayer, "^1! Warning: ^3", kK, "/", kN}},
    {.rule = Rule::Advertising,
     .reaction = Reaction::LaterWarning,
     .tagged = true,
     .parts = {kTag, " ^4|| ^1Do not advertise ^7", kPlayer, "^1! Warning: ^3", kK, "/", kN}},
};

// One chat-page text, put together as head, player, the rule's page text, word, tail and, if count
// is set, the number.
struct PageRow {
    Reaction reaction = Reaction::Plain;
    const char* head = "";
    const char* tail = "";
    bool count = false; // the count K follows the tail
};

// The chat-page lines: two blanks stand between "]" and "-->".
constexpr PageRow kPage[] = {
    {.reaction = Reaction::Plain, .head = " -->WARNED: "},
    {.reaction = Reaction::ImmediateKick, .head = " -->KICKED: "},
    {.reaction = Reaction::ImmediateBan, .head = " -->BANNED: "},
    {.reaction = Reaction::FirstWarning, .head = " -->WARNED: ", .tail = " Warning: 1"},
    {.reaction = Reaction::LaterWarning, .head = " -->WARNED: ", .tail = " Warning: ", .count = true},
    {.reaction = Reaction::KickAtEnd, .head = " -->KICKED: ", .tail = " REACHED MAX WARNINGS!"},
    {.reaction = Reaction::BanAtEnd, .head = " -->BANNED: ", .tail = " REACHED MAX WARNINGS!"},
};

struct RuleRow {
    Rule rule = Rule::BadWords;
    const char* table = "";
    const char* pageText = "";
    const char* warnType = "";
    const char* kickType = "";
    const char* banType = "";
};

// rowOf picks by position and not by the rule field, so the bad-word row has to stay first.
constexpr RuleRow kRules[] = {
    {.rule = Rule::BadWords,
     .table = "Swearing",
     .pageText = " for using ",
     .warnType = "BWWARN",
     .kickType = "BWK",
     .banType = "BWB"},
    {.rule = Rule::Advertising,
     .table = "Advertising",
     .pageText = " for advertising ",
     .warnType = "ADWARN",
     .kickType = "ADK",
     .banType = "ADB"},
};

// The bit of the pair a, b in a PairSet.
quint16 pairBit(QChar a, QChar b) {
    // Different pairs can share a bit: "a{" and "b\" both give 3130 before the remainder is taken.
    // A missing bit therefore proves that a pair is absent, while a set bit proves nothing.
    return quint16((a.unicode() * 31u + b.unicode()) % unsigned(kPairBits));
}

const RuleRow& rowOf(Rule rule) {
    return kRules[rule == Rule::BadWords ? 0 : 1];
}

QString table(Rule rule) {
    return QLatin1String(rowOf(rule).table);
}

} // namespace

// The number decides, so "1", " 1 " and "1.0" are on, while "2", an empty text and "true" are off.
bool IsOn(const QString& value) {
    bool ok = false;
    return value.trimmed().toDouble(&ok) == 1 && ok;
}

// For bad words a star opens that end of the word and a blank closes it: "foo" becomes " foo ",
// "foo*" becomes " foo", "*foo" becomes "foo " and "*foo*" becomes "foo". Once a star stands at
// either end, inner stars go as well; without one, "f*o" keeps its star as a plain character.
// Advertising entries are taken as they are, stars included.
Pattern Prepare(Rule rule, const QString& listed) {
    Pattern p{.rule = rule, .listed = listed, .needle = {}};
    if (rule == Rule::Advertising) {
        p.needle = listed;
    } else {
        const bool open1 = listed.startsWith(QLatin1Char('*'));
        const bool open2 = listed.endsWith(QLatin1Char('*'));
        QString bare = listed;
        bare.remove(QLatin1Char('*'));
        if (open1 && open2)
            p.needle = bare;
        else if (open1)
            p.needle = bare + QLatin1Char(' ');
        else if (open2)
            p.needle = QLatin1Char(' ') + bare;
        else
            p.needle = QLatin1Char(' ') + listed + QLatin1Char(' ');
    }
    // Must come before the pairs are taken: the message's pairs come from folded text too, and
    // pairs in another case would rule out real matches.
    p.needle = p.needle.toCaseFolded();
    // A needle of one character has no pairs and so goes straight to the search.
    for (qsizetype i = 1; i < p.needle.size(); ++i) {
        const quint16 bit = pairBit(p.needle.at(i - 1), p.needle.at(i));
        if (!p.pairs.contains(bit)) p.pairs.append(bit);
    }
    return p;
}

// The added blanks let a closed word match at the start and end of a message: "Foo" becomes " foo
// " and contains " foo ". Punctuation is kept, so "foo!" does not contain that needle.
QString Padded(const QString& message) {
    return (QLatin1Char(' ') + message + QLatin1Char(' ')).toCaseFolded();
}

bool Matches(const Pattern& pattern, const QString& padded) {
    // Advertising looks in the message itself, without the blanks around it.
    const QStringView where = pattern.rule == Rule::Advertising && padded.size() >= 2
                                  ? QStringView(padded).mid(1, padded.size() - 2)
                                  : QStringView(padded);
    // Both sides are already case-folded, so this plain search ignores case.
    return where.contains(pattern.needle);
}

// The pairs depend on the message alone, so one Line can be tested against any number of patterns.
Line Ready(const QString& message) {
    Line line{.padded = Padded(message), .pairs = {}};
    const QString& padded = line.padded;
    for (qsizetype i = 1; i < padded.size(); ++i)
        line.pairs.set(pairBit(padded.at(i - 1), padded.at(i)));
    return line;
}

bool Matches(const Pattern& pattern, const Line& line) {
    // The needle's text lies in the padded message only where all its
    // pairs do; most words of a list fail here without a search.
    for (const quint16 bit : pattern.pairs)
        if (!line.pairs.test(bit)) return false;
    // The pairs only rule words out; this search decides. For advertising the pairs of the outer
    // blanks are in the set as well, which can let a word through to the search but never reject
    // one.
    return Matches(pattern, line.padded);
}

bool Matches(Rule rule, const QString& listed, const QString& message) {
    return Matches(Prepare(rule, listed), Ready(message));
}

// Drops the stars under the same condition as Prepare, so "*f*o" shows as "fo" and "f*o" stays
// whole.
QString ShownWord(Rule rule, const QString& listed) {
    if (rule == Rule::BadWords && (listed.startsWith(QLatin1Char('*')) || listed.endsWith(QLatin1Char('*'))))
        return QString(listed).remove(QLatin1Char('*'));
    return listed;
}

// Keeps the order of the rows in the file. A failed read gives an empty list, just as an empty
// table does.
QList<Pattern> Words(const QString& listFile, Rule rule) {
    QList<Pattern> words;
    const auto rows =
        Database::Select(listFile, QStringLiteral("SELECT Words FROM %1 ORDER BY rowid").arg(table(rule)));
    if (!rows) return words;
    for (const QSqlRecord& r : *rows) {
        // A row without a word is passed over.
        if (!r.value(0).isNull()) words.append(Prepare(rule, r.value(0).toString()));
    }
    return words;
}

// Replaces the literal text CHR(34) in stored player names with a single quote, once per file:
// user_version 0 marks a file still to be done. True means that the file is marked as done, false
// that a step failed.
bool UpgradeWarnNames(const QString& warnsFile) {
    Database::Connection db(warnsFile);
    const auto version = db.select(QStringLiteral("PRAGMA user_version"));
    if (!version || version->isEmpty()) return false;
    if (version->first().value(0).toLongLong() != 0) return true;
    // The first change takes the file's write lock, and the version is read
    // again under it: a file another window brought up meanwhile stays as
    // it is.
    if (!db.transaction()) return false;
    for (const RuleRow& r : kRules) {
        if (!db.exec(QStringLiteral("UPDATE %1 SET Player = replace(Player, ?, ?) "
                                    "WHERE (SELECT user_version FROM pragma_user_version) = 0")
                         .arg(QLatin1String(r.table)),
                     {QStringLiteral("CHR(34)"), QStringLiteral("'")}))
            return false;
    }
    // The mark is set in the same transaction as the names, so a file cannot be left marked with
    // its names unchanged.
    return db.exec(QStringLiteral("PRAGMA user_version = 1")) && db.commit();
}

// A player "Bob" does not get the row of "bob". Of several rows with the exact name the lowest
// rowid counts. No row and a failed read both come back as nullopt.
std::optional<WarnRow> FindRow(Database::Connection& warns, Rule rule, const QString& player) {
    // The names compare without case in the file; a player's row is his
    // own only by the exact name.
    const auto rows =
        warns.selectValues(QStringLiteral("SELECT rowid, Warns, KickDate FROM %1 WHERE Player = ? "
                                          "COLLATE BINARY ORDER BY rowid LIMIT 1")
                               .arg(table(rule)),
                           {player});
    if (!rows || rows->isEmpty()) return std::nullopt;
    const QVariantList& r = rows->first();
    return WarnRow{.id = r.at(0).toLongLong(), .warns = r.at(1).toLongLong(), .kickDate = r.at(2).toString()};
}

// The transaction stays open until Commit. If it could not be started, held_ is false and Find
// reads the file each time.
WarnRows::WarnRows(const QString& warnsFile) : db_(std::make_unique<Database::Connection>(warnsFile)) {
    held_ = db_->transaction();
}

WarnRows::~WarnRows() = default;

// The known rows go first, because after the commit other programs may change the file again.
bool WarnRows::Commit() {
    known_.clear();
    held_ = false;
    return db_->commit();
}

// A player without a row is remembered as well, so asking for him again costs no second query
// while the transaction is held.
std::optional<WarnRow> WarnRows::Find(Rule rule, const QString& player) {
    Key key{rule, player};
    if (const auto it = known_.find(key); it != known_.end()) return it->second;
    auto row = FindRow(*db_, rule, player);
    // Kept only while the transaction holds the file: outside one, another
    // program could change the row between two lines.
    if (held_) known_.emplace(std::move(key), row);
    return row;
}

// Writes to the file first and adjusts the remembered row only after that succeeded, so that the
// next Find agrees with the file.
void WarnRows::Store(Rule rule, const QString& player, const Counted& counted,
                     const std::optional<WarnRow>& row, const QString& today) {
    using Change = Counted::Change;
    if (counted.change == Change::None) return;
    const Key key{rule, player};
    const auto it = known_.find(key);
    const bool stored = WordRules::Store(*db_, rule, player, counted, row, today);
    if (!stored) {
        // A failed write may have ended the transaction: read anew.
        known_.clear();
        held_ = false;
        return;
    }
    if (it == known_.end()) return;
    // A raise keeps the row and its place; after any other change the
    // player's first row is read again (a name may have more rows).
    if (counted.change == Change::Raise && it->second && row && it->second->id == row->id)
        it->second->warns = counted.k + 1;
    else
        known_.erase(it);
}

// Warns holds the number of the next warning. With an amount of 3, the first offence finds no row,
// shows 1/3 and stores 2; the next ones show 2/3 and 3/3 and store 3 and 4. The one after that has
// k = 4, which is above 3, and leads to the kick or ban.
std::optional<Counted> Count(const std::optional<WarnRow>& row, qint64 amount, bool kick, bool ban,
                             const QString& today) {
    using Change = Counted::Change;
    if (!row) return Counted{.reaction = Reaction::FirstWarning, .k = 1, .change = Change::Add};
    const qint64 k = row->warns;
    if (k > amount) {
        if (kick) {
            // The first kick stores today's date, and further offences on that day kick again. On
            // another day the player is kicked once more and his row deleted, so the offence after
            // that starts at the first warning.
            const bool later = !row->kickDate.isEmpty() && row->kickDate != today;
            return Counted{
                .reaction = Reaction::KickAtEnd, .k = k, .change = later ? Change::Delete : Change::Date};
        }
        // Reached only when kick is off: kick wins if both are set. The row stays as it is, so a
        // later offence bans again.
        if (ban) return Counted{.reaction = Reaction::BanAtEnd, .k = k, .change = Change::None};
        return std::nullopt;
    }
    return Counted{.reaction = Reaction::LaterWarning, .k = k, .change = Change::Raise};
}

// Carries out the change that Count chose. A raise, date or delete without a row writes nothing
// and still returns true.
bool Store(Database::Connection& db, Rule rule, const QString& player, const Counted& counted,
           const std::optional<WarnRow>& row, const QString& today) {
    using Change = Counted::Change;
    const QString t = table(rule);
    switch (counted.change) {
    case Change::None:
        return true;
    case Change::Add:
        // Stores 2 because warning 1 is being given now and the column holds the number of the
        // next one.
        return db.exec(QStringLiteral("INSERT INTO %1 (Player, Warns, KickDate) VALUES (?, 2, '')").arg(t),
                       {player});
    case Change::Raise:
        return !row || db.exec(QStringLiteral("UPDATE %1 SET Warns = ? WHERE rowid = ?").arg(t),
                               {counted.k + 1, row->id});
    case Change::Date:
        return !row ||
               db.exec(QStringLiteral("UPDATE %1 SET KickDate = ? WHERE rowid = ?").arg(t), {today, row->id});
    case Change::Delete:
        return !row || db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t), {row->id});
    }
    return true;
}

// Kick and ban act at once only when warnings before a kick are on with an amount of zero; an
// empty or unreadable amount also reads as zero. The plain warning is independent of that and
// comes first.
QList<Reaction> Immediate(const Switches& s) {
    QList<Reaction> out;
    if (IsOn(s.warn)) out.append(Reaction::Plain);
    if (IsOn(s.warnBeforeKick) && s.amount.trimmed().toDouble() == 0) {
        if (IsOn(s.kick)) out.append(Reaction::ImmediateKick);
        if (IsOn(s.ban)) out.append(Reaction::ImmediateBan);
    }
    return out;
}

// Reads the switch texts once into ready values. The amount loses its fraction, so "3.7" counts as
// 3.
SwitchReading Read(const Switches& s) {
    return {.switches = s,
            .immediate = Immediate(s),
            .counted = CountedOn(s),
            .kick = IsOn(s.kick),
            .ban = IsOn(s.ban),
            .amount = qint64(s.amount.trimmed().toDouble())};
}

// Needs an amount above zero, where Immediate needs exactly zero, so the two kinds of kick or ban
// never apply together. A negative amount turns on neither.
bool CountedOn(const Switches& s) {
    return IsOn(s.warnBeforeKick) && s.amount.trimmed().toDouble() > 0 && (IsOn(s.kick) || IsOn(s.ban));
}

// Without the tag, a later advertising warning for Bob with k = 2 and amount 3 reads " ^1Do not
// advertise ^7Bob^1! Warning: ^32/3", where ^3 is the colour and 2 the count. Kicks and bans have
// no row here and give an empty text.
QString SayCommand(Rule rule, Reaction reaction, const QString& word, const QString& player, qint64 k,
                   const QString& amount, bool noProductTag) {
    for (const SayRow& row : kSay) {
        // The tagged row is wanted when noProductTag is false, so a row whose flag equals it is
        // the wrong one.
        if (row.rule != rule || row.reaction != reaction || row.tagged == noProductTag) continue;
        QString text;
        for (const char* part : row.parts) {
            if (!part) break;
            const QLatin1String p(part);
            if (p == QLatin1String(kTag))
                text += QStringLiteral("^7") + ChatReplies::ProductTag();
            else if (p == QLatin1String(kWord))
                text += word;
            else if (p == QLatin1String(kPlayer))
                text += player;
            else if (p == QLatin1String(kK))
                text += QString::number(k);
            else if (p == QLatin1String(kN))
                text += amount;
            else
                text += p;
        }
        return QStringLiteral("say \"") + CommandValue::InQuotes(text) + QLatin1Char('"');
    }
    return {};
}

// Tells the reactions that have a SlotCommand from those that only warn.
bool Removes(Reaction reaction) {
    switch (reaction) {
    case Reaction::ImmediateKick:
    case Reaction::KickAtEnd:
    case Reaction::ImmediateBan:
    case Reaction::BanAtEnd:
        return true;
    case Reaction::Plain:
    case Reaction::FirstWarning:
    case Reaction::LaterWarning:
        break;
    }
    return false;
}

// Finds the one status row that is proven to be the chat name's player. The search goes on after a
// hit, because a second proven row makes the answer ambiguous and then no slot is given.
Found SlotOf(const QString& chatName, const NameProof::Lists& lists) {
    Found found;
    bool unproven = false;
    for (const PlayerList::PlayerRecord& row : lists.status) {
        switch (NameProof::Judge(row, chatName, lists, NameProof::By::Printed)) {
        case NameProof::Verdict::Other:
            continue;
        case NameProof::Verdict::Unproven:
            unproven = true;
            continue;
        case NameProof::Verdict::Proven:
            break;
        }
        if (found.slot) return {}; // two rows are proven: either could be meant
        found.slot = row.id;
    }
    // Set only when no row was proven, at least one was left open and the PunkBuster list was not
    // there to help decide.
    found.needsPunkBuster = !found.slot && unproven && !lists.punkBuster;
    return found;
}

// Gives an empty text for reactions that only warn.
QString SlotCommand(Reaction reaction, const QString& slot) {
    switch (reaction) {
    case Reaction::ImmediateKick:
    case Reaction::KickAtEnd:
        return QStringLiteral("clientkick ") + slot;
    case Reaction::ImmediateBan:
    case Reaction::BanAtEnd:
        return QStringLiteral("banClient ") + slot;
    case Reaction::Plain:
    case Reaction::FirstWarning:
    case Reaction::LaterWarning:
        break;
    }
    return {};
}

// A second bad-word warning for Bob using foo gives " -->WARNED: Bob for using foo Warning: 2".
QString PageLine(Rule rule, Reaction reaction, const QString& player, const QString& word, qint64 k) {
    for (const PageRow& row : kPage) {
        if (row.reaction != reaction) continue;
        QString line = QLatin1String(row.head) + player + QLatin1String(rowOf(rule).pageText) + word +
                       QLatin1String(row.tail);
        if (row.count) line += QString::number(k);
        return line;
    }
    return {};
}

// The second column tells how far the warnings had gone: "0" for an immediate kick or ban, "2/3"
// for the second of three warnings, "MAX (3)" once they are used up. A plain warning gives an
// empty row.
HistoryRow History(Rule rule, Reaction reaction, qint64 k, const QString& amount) {
    const RuleRow& r = rowOf(rule);
    switch (reaction) {
    case Reaction::Plain:
        return {};
    case Reaction::ImmediateKick:
        return {QLatin1String(r.kickType), QStringLiteral("0")};
    case Reaction::ImmediateBan:
        return {QLatin1String(r.banType), QStringLiteral("0")};
    case Reaction::FirstWarning:
        return {QLatin1String(r.warnType), QStringLiteral("1/") + amount};
    case Reaction::LaterWarning:
        return {QLatin1String(r.warnType), QString::number(k) + QLatin1Char('/') + amount};
    case Reaction::KickAtEnd:
        return {QLatin1String(r.kickType), QStringLiteral("MAX (") + amount + QLatin1Char(')')};
    case Reaction::BanAtEnd:
        return {QLatin1String(r.banType), QStringLiteral("MAX (") + amount + QLatin1Char(')')};
    }
    return {};
}

} // namespace WordRules
