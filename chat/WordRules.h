#pragma once
// The bad-word and advertising rules of the chat monitor, without windows:
// the matching, the reactions a match sets off, the counted warnings kept
// per player in the profile's PlayerWarns.mdb, and the texts of the game
// commands, the chat-page lines and the history rows.
#include "server/players/NameProof.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Database {
class Connection;
}

namespace WordRules {

enum class Rule { BadWords, Advertising };

// The reactions a match can set off.
enum class Reaction { Plain, ImmediateKick, ImmediateBan, FirstWarning, LaterWarning, KickAtEnd, BanAtEnd };

// A rule's switches as the window holds them: a switch is on when its text
// reads as the number 1; the amount keeps its text as stored.
struct Switches {
    QString warn{}, kick{}, ban{}, warnBeforeKick{}, amount{};
    bool operator==(const Switches&) const = default;
};

// Whether the listed word hits the message. Bad words: a whole word (only
// blanks divide words) unless a "*" at an end opens that end. Advertising:
// the word anywhere. Any case.
bool Matches(Rule rule, const QString& listed, const QString& message);

// The neighbouring character pairs of a text, each hashed to one of these
// bits: a message that lacks a pair of a needle cannot hold the needle.
inline constexpr int kPairBits = 4096;
using PairSet = std::bitset<kPairBits>;

// A listed word made ready to search many messages: a tick checks every
// line against every word, so each side is folded to one case only once.
struct Pattern {
    Rule rule = Rule::BadWords;
    QString listed{};       // as the list holds it
    QString needle{};       // what is searched in the padded message
    QList<quint16> pairs{}; // the needle's pairs, each once
};
Pattern Prepare(Rule rule, const QString& listed);
// The message as patterns search it: case-folded, a blank at each end.
QString Padded(const QString& message);
bool Matches(const Pattern& pattern, const QString& padded);

// A message made ready for a tick's word lists: its padded form and its
// pairs, taken once, so that most listed words are passed over without a
// search. Matches the same words as the padded message alone.
struct Line {
    QString padded{};
    PairSet pairs{};
};
Line Ready(const QString& message);
bool Matches(const Pattern& pattern, const Line& line);

// The word as the rule shows and records it.
QString ShownWord(Rule rule, const QString& listed);

// The word list of ICList.mdb in table order, ready to match; empty when
// unreadable.
QList<Pattern> Words(const QString& listFile, Rule rule);

// The row of a player in PlayerWarns.mdb.
struct WarnRow {
    qint64 id = 0;
    qint64 warns = 0;
    QString kickDate{};
};

// The player's row, selected by the exact name, read through the tick's
// open PlayerWarns.mdb.
std::optional<WarnRow> FindRow(Database::Connection& warns, Rule rule, const QString& player);

// What one counted-warning match does: the reaction and, once it went out,
// the change of the player's row.
struct Counted {
    Reaction reaction = Reaction::FirstWarning;
    qint64 k = 0; // the row's Warns as read (later warnings)
    enum class Change { None, Add, Raise, Date, Delete } change = Change::None;
};
// None when neither kick nor ban is on at the end of the count.
std::optional<Counted> Count(const std::optional<WarnRow>& row, qint64 amount, bool kick, bool ban,
                             const QString& today);
// Applies the change to the row (or adds one for the player); false when
// the file refused it.
bool Store(Database::Connection& warns, Rule rule, const QString& player, const Counted& counted,
           const std::optional<WarnRow>& row, const QString& today);

// A tick's rows of PlayerWarns.mdb: the file opened once and its changes
// made in one transaction (reaching the file at Commit()). FindRow and
// Store through it; while the transaction holds the file, each player's
// row is read once and then kept as the tick's own changes leave it, so
// that a player who swears ten times in a tick costs one look-up, not ten.
class WarnRows {
public:
    explicit WarnRows(const QString& warnsFile);
    ~WarnRows();
    WarnRows(const WarnRows&) = delete;
    WarnRows& operator=(const WarnRows&) = delete;

    std::optional<WarnRow> Find(Rule rule, const QString& player);
    void Store(Rule rule, const QString& player, const Counted& counted, const std::optional<WarnRow>& row,
               const QString& today);
    bool Commit();

private:
    using Key = std::pair<Rule, QString>;
    std::unique_ptr<Database::Connection> db_;
    bool held_ = false; // the transaction began and holds the file
    std::map<Key, std::optional<WarnRow>> known_;
};

// PlayerWarns.mdb keeps and compares names exactly. Older versions of the
// program kept every "'" as "CHR(34)"; a file of theirs (user_version 0)
// gets its names back and user_version 1, in one transaction. Both the chat
// launch and the chat settings dialog call this when they open the file.
// False when the file could not be read or changed (nothing changed then).
bool UpgradeWarnNames(const QString& warnsFile);

// The reactions of one match before the counted warnings: the plain warning,
// then an immediate kick or ban when the amount is 0.
QList<Reaction> Immediate(const Switches& s);
// Whether the counted warnings run for this match.
bool CountedOn(const Switches& s);
bool IsOn(const QString& value);

// A rule's switches read as numbers once, for every line of a tick that
// they stay the same.
struct SwitchReading {
    Switches switches{};
    QList<Reaction> immediate{}; // Immediate(switches)
    bool counted = false;        // CountedOn(switches)
    bool kick = false, ban = false;
    qint64 amount = 0; // the amount as a whole number
};
SwitchReading Read(const Switches& s);

// The in-game text of a warning (as "say" sends it), the name already fit.
QString SayCommand(Rule rule, Reaction reaction, const QString& word, const QString& player, qint64 k,
                   const QString& amount, bool noProductTag);

// Whether the reaction takes the player off the server: a kick or a ban.
bool Removes(Reaction reaction);

// The slot a kick or ban goes by: the engines read a name argument by their
// own rules first ("all" is everybody, digits are a slot), so a name could
// hit other players. A chat line names no slot, and its player chose his
// name: the slot is that of the one row of a fresh "status" that
// NameProof::Judge proves to be the chat name's player, both names compared
// as printed, colour codes included (ChatLine::printedPlayer): "^1Vic^7tim"
// is not "Victim". Where the status prints whole names, that is the one row
// whose name equals it, letter case included; where it cuts names, the row
// in whose slot the PunkBuster list shows the name.
struct Found {
    std::optional<QString> slot{}; // the one row proven; nothing for none or several
    // No row is proven, but a row cut short may be the player's, and no
    // PunkBuster list was asked yet: ask it and look again.
    bool needsPunkBuster = false;
};
Found SlotOf(const QString& chatName, const NameProof::Lists& lists);
// "clientkick <slot>" for a kick, "banClient <slot>" for a ban; empty for a
// warning.
QString SlotCommand(Reaction reaction, const QString& slot);

// The chat-page line after "[time] ".
QString PageLine(Rule rule, Reaction reaction, const QString& player, const QString& word, qint64 k);

struct HistoryRow {
    QString type{}, warnings{};
};
// The history row of a reaction; the plain warning has none (empty type).
HistoryRow History(Rule rule, Reaction reaction, qint64 k, const QString& amount);

} // namespace WordRules
