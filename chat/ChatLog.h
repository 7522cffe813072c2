#pragma once
// chatlet's log as the chat monitor reads it, without windows: the log's
// rich-text form, its entries (one per received line) and the chat lines
// among them with their player name and message.
//
// The log's entries come in its rich-text form: a backslash reads "\\",
// braces "\{" and "\}", and every byte above 0x7F "\'xx", so the separator
// byte 0xFA that chatlet writes for every unprintable character reads
// "\'fa". ReadFields is the one reader of that form: the page, the rows,
// the rules and the notices see only what it gives, the text as typed.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Games {
struct Game;
}

namespace ChatLog {

// The separator of a chat line's fields in the rich-text form.
inline const QString Separator = QStringLiteral("\\'fa");

// The rich-text form of a log: a header, then every line's text followed by
// CR LF, each line after the first beginning with "\par ", and "\par }"
// with CR LF at the end. The header holds neither "->" nor the separator.
QString RtfForm(const QByteArray& log);

// The entry lines of a log, read one at a time, each made when it is asked
// for (a flood's entries are read as the monitor comes to them): of every
// record of a received line (a line that begins with the time stamp
// "[MM.DD.YYYY HH:MM:SS] " and "->"), the text after the "->" in the log's
// rich-text form. A "->" elsewhere is text; other lines belong to no entry;
// empty entries are left out.
class EntryReader {
public:
    explicit EntryReader(QByteArray log);
    // The next entry line, or nothing once the log is read.
    std::optional<QString> Next();
    bool AtEnd() const { return !next_; }

private:
    void findNext();

    QByteArray log_;
    qsizetype at_ = 0; // where the lines not read yet begin
    std::optional<QString> next_;
};

// Every entry line of a log, in order (see EntryReader).
QStringList EntryLines(const QByteArray& log);

// The fields of an entry line: the texts between its separators, each as
// the player typed it; a line without a separator is one field. A separator
// is a "\'fa" whose backslash is not itself escaped (a typed "\'fa" reads
// "\\'fa"). Every other "\'xx" reads as its Windows-1252 character, and
// "\\", "\{" and "\}" as "\", "{" and "}".
QStringList ReadFields(QStringView entryLine);

// Removes "^0", then "^1", and so on to "^9".
QString RemoveColourCodes(QString text);

// A name that begins with a "[clan tag]" without it: the text between the
// first and the second "]" (after the first when there is no second); a
// name without "]" stays as it is.
QString WithoutClanTag(const QString& name);

struct ChatLine {
    QString line;   // the entry line without colour codes
    QString player; // the player name as typed, without colour codes
    // The same name as the line printed it, colour codes kept: what the
    // server's own lists print of that player.
    QString printedPlayer;
    QString message; // the chat message as typed
    // A line holding "g_TeamName" and "level." is the server's, not a
    // player's: it is neither shown nor stored, and line is as read.
    bool teamNameNotice = false;
    // The line has exactly the separators of its game's form: 1 on the
    // newer games; on the older ones 2, or 4 in the marked form (a
    // separator, "(", a separator and "GAME_" at its start). Only such a
    // line names a player and a message; another one is shown on the page,
    // and no row, answer, alert or word rule acts on it.
    bool playerLine = false;
};

// The chat line of an entry line that holds a separator; nothing for any
// other entry line.
std::optional<ChatLine> ReadChatLine(const QString& entryLine, const Games::Game& game);

// A chat line (ChatLine::line) as the page shows it: the older games'
// markers in words and no separators (the older games drop them, the newer
// ones show ": ").
QString PageForm(const QString& line, const Games::Game& game);

// The chat page empties itself past this many characters when its profile
// asks for it.
inline constexpr qsizetype PageLimit = 65500;
// Without that rule the page keeps its newest whole lines up to this many
// characters and lines.
inline constexpr qsizetype ScrollbackChars = 128 * 1024;
inline constexpr int ScrollbackLines = 20000;

// One write of lines to the chat page, each line appended after a line
// break, that leaves the page as appending them one at a time would under
// the page's size rule: past the limit (when the rule is on) the page
// empties, and the lines after that one start it anew.
struct PageWrite {
    bool emptyFirst = false; // replace the page's text instead of appending
    QString text;            // what to append (or the new text), "\n" between lines
};
PageWrite PlanPageWrite(qsizetype pageLength, const QStringList& lines, bool clearRule,
                        qsizetype limit = PageLimit);

} // namespace ChatLog
