#pragma once
// The games' remote-console datagrams and the cleaning of their replies.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <optional>

namespace Rcon {

enum class Form {
    Rcon,    // FF FF FF FF "rcon " password " " command
    ZeroByte // FF FF FF FF 00 password " " command
};

// The game code chooses the form: a game with its own form (ownRconForm in
// the game table) speaks that, every other game the "rcon " form.
Form FormForGame(const QString& gameCode);

// One datagram; password and command are Windows-1252, sent unchanged.
QByteArray BuildDatagram(const QString& password, const QString& command, Form form);

// Reply headers: FF FF FF FF "print" LF, and the same with 0x01 before "print".
QByteArray RemovePrintHeaders(const QByteArray& datagram, bool withFlagged);

// Removes the colour codes ^0 .. ^<highest>, one code after the other, each
// in one left-to-right pass (so "^^11" becomes "^1").
QString RemoveColourCodes(QString text, int highest = 7);

// A line without the colour codes (^0 .. ^9) and blanks PunkBuster and the
// engines may put before a line's own text.
QStringView WithoutLeadingColourCodes(QStringView line);

// The colour codes of a reply that arrives in several datagrams, removed
// from the joined text: a "^" that ends one datagram may have its digit at
// the start of the next, so it is held back until the next text shows
// whether it begins a code. Each datagram's text, after the "^" held back
// from the one before, is cleaned as RemoveColourCodes cleans one text.
class ColourStripper {
public:
    explicit ColourStripper(int highest = 7) : highest_(highest) {}
    // The next datagram's text without colour codes, less a "^" at its end
    // (kept for the next call).
    QString Take(const QString& text);
    // The "^" held back, given up as it is ("" when none).
    QString Release();
    // Forgets the "^" held back: the text it ended is gone.
    void Reset() { held_ = false; }
    bool Holding() const { return held_; }

private:
    int highest_ = 7;
    bool held_ = false;
};

// LF becomes CR LF (a CR LF becomes CR CR LF; the console shows either as one line end).
QString ToCrLf(const QString& text);

// ---- Lines of a reply ----------------------------------------------------------
// Servers end their lines with LF, CR LF or CR alone, and the cleaning above
// turns each LF into CR LF: a run of CRs before an LF is one line end, and a
// CR not followed by one ends a line of its own. A CR at the very end of a
// text that holds LFs has not ended its line yet (its LF may be in the next
// datagram); in a text without any LF (a server that ends lines with CR
// alone) it has.

// The line that starts at `from` and where the next one starts; nothing
// when that line has not ended yet.
struct Line {
    QStringView text; // without its line end
    qsizetype next = 0;
};
std::optional<Line> LineAt(QStringView text, qsizetype from);
// Where the line holding position `at` starts.
qsizetype LineStart(QStringView text, qsizetype at);
// The ended lines of a text, in order; what follows the last line end is none.
QList<QStringView> EndedLines(QStringView text);
// Every line of a text, the piece after the last line end too when it holds
// anything (a reply read whole, whose last line may lack its end).
QList<QStringView> AllLines(QStringView text);

// The lines of a reply read from its datagrams (each one's text as it came,
// see RconReply::datagrams). The engines print a reply through a buffer
// (CoD4X's holds 1,024 bytes, id Tech 3's 1,008), send it when the next
// print does not fit, and cut a print longer than the whole buffer to it: a
// datagram that fills the smallest of these buffers and ends without a line
// end ends a cut print. That line is cut there, and the next datagram begins
// a line of its own, never glued to it (two cut prints in a row give two cut
// lines). A line that ends inside its datagram is whole, however long; a
// datagram that ends short of the buffer without a line end holds a line
// that goes on in the next one. The last line may lack its end.
struct PrintedLine {
    QString text; // without its line end
    bool cut = false;
};
QList<PrintedLine> PrintedLines(const QStringList& datagrams);

// The block a sent command leaves in the console.
QString CommandEcho(const QString& command, const QTime& at);

// How a server refuses an rcon command. The wordings differ between games
// and server builds; a reply refuses when any of its lines (AllLines) is
// one of them.
enum class Refusal { None, WrongPassword, NoPassword };
Refusal RefusalIn(const QString& reply);

// ---- A variable's answer -------------------------------------------------------
// A server answers a query for one variable on the variable's own line,
// wherever other prints (PunkBuster's events, chat lines) stand around it.
// Each engine prints it in its own form (the table kAnswerForms in the .cpp
// names each with the source it comes from):
//   id Tech 3:  "name" is:"value^7"  then ", the default", ' default:"d^7"'
//               or nothing, then the line end: three prints of their own
//   IW engines: "name" is: "value^7" default: "d^7"  in one print (some
//               builds without the blanks)
//   CoD4X:      "name" is: "value^7" default: "d^7" info: "text^7"  in one
//               print; a variable made by "set" has no info
// A latched value's line and an engine's "Domain is" lines may follow on
// lines of their own. The value is whole only when what follows its closing
// quote, up to the line's end, is one of these tails (each quoted part
// holding no double quote itself); the id Tech 3 tails follow the "^7" the
// engine appends. Anything else after it makes it cut.
//
// Whether the server's print buffer cut the value is decided at the
// datagram where it happened (see PrintedLines), never from the joined
// text: the next print (a player's name, a chat line) that lands after a
// cut can look like anything, a tail included. The one whole answer that
// fills its datagram is id Tech 3's: its value print may end exactly at the
// buffer's end with the engine's own "^7\"", and its tail then comes as the
// next datagram's first print.
struct VariableAnswer {
    // A whole value without the one "^7" the engines append (its own colour
    // codes stay). A cut value: what arrived of it, up to its first double
    // quote, without a glued ", the default" or " default:" and without a
    // "^" or "^7" the cut left at its end.
    QString value;
    bool cut = false;
};
// The answer on the first line of the reply's datagrams (each one's text as
// it came, colour codes as printed: RconReply::datagrams) that begins (after
// blanks and colour codes) with the name in double quotes (any case), then
// "is:" and a double quote. Nothing when no line does: other replies that
// share the text (a status list, a refusal, a chat line that quotes an
// answer) are no answer.
std::optional<VariableAnswer> AnswerTo(const QStringList& datagrams, QStringView name);
// The value of an answer in a reply's joined text, as it arrived, whole or
// cut, for a reader that only compares it (the connect's checks); nothing
// when no line answers the name. A value that is shown or sent back is read
// with AnswerTo.
std::optional<QString> VariableValue(QStringView reply, QStringView name);

// What the reply to "PB_SV_AutoSs" says of automatic screenshots. The last
// line that is PunkBuster's answer for the setting decides: "AutoSs" or
// "PB_SV_AutoSs", in any case, as the first word after PunkBuster's mark
// ("PunkBuster Server:", or "Server:"), then its value, after an "=" or
// not: 1 for on, any other whole number for off. A line whose value is no
// whole number says nothing, and so does a reply without such a line (the
// reply of another command, a lost datagram, an event print that names a
// player after the setting): the state is not known. "AutoSsFrom" and
// "AutoSsTo" are other settings.
std::optional<bool> AutoScreenshotsState(const QString& reply);

// The whole number PunkBuster gives as the value of the setting asked,
// read from the reply's datagrams: the last whole line "PunkBuster Server:
// <setting> = <number>" (the setting in any case, with or without
// "PB_SV_"; colour codes anywhere), wherever PunkBuster's other messages
// stand around it. Nothing without such a line or when its value is no
// whole number.
std::optional<qint64> SettingNumber(const QStringList& datagrams, QStringView setting);

// Cleaning of a datagram on its own: for the console, with and without
// colour codes, and for a question's reply (colour codes as printed). A
// reply's datagrams are joined before their colour codes go.
struct ConsoleReply {
    QString console; // for the console (colour codes only when stripping)
    QString buffer;  // the same text without any colour codes
};
ConsoleReply CleanConsoleReply(const QByteArray& datagram, bool stripColours);
QString CleanPlayerlistReply(const QByteArray& datagram);

} // namespace Rcon
