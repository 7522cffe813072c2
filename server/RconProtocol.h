#pragma once
// The games' remote-console datagrams and the cleaning of their replies.
#include <QByteArray>
#include <QString>
#include <QTime>

#include <optional>

namespace Rcon {

enum class Form {
    Rcon, // FF FF FF FF "rcon " password " " command
    Cod7  // FF FF FF FF 00 password " " command
};

// The game code chooses the form: Black Ops speaks its own, every other
// game the "rcon " form.
Form FormForGame(const QString& gameCode);

// One datagram; password and command are Windows-1252, sent unchanged.
QByteArray BuildDatagram(const QString& password, const QString& command, Form form);

// Reply headers: FF FF FF FF "print" LF, and the same with 0x01 before "print".
QByteArray RemovePrintHeaders(const QByteArray& datagram, bool withFlagged);

// Removes the colour codes ^0 .. ^<highest>, one code after the other, each
// in one left-to-right pass (so "^^11" becomes "^1").
QString RemoveColourCodes(QString text, int highest = 7);

// LF becomes CR LF (a CR LF becomes CR CR LF; the console shows either as one line end).
QString ToCrLf(const QString& text);

// The block a sent command leaves in the console.
QString CommandEcho(const QString& command, const QTime& at);

// How a server refuses an rcon command. The wordings differ between games
// and server builds; a reply refuses when any of its lines (ended by LF,
// CR LF or nothing) is one of them.
enum class Refusal { None, WrongPassword, NoPassword };
Refusal RefusalIn(const QString& reply);

// The value of a server variable in a reply: the text between the third and
// the fourth double quote (or to the end); nothing when the reply holds
// fewer than three.
std::optional<QString> VariableValue(const QString& reply);

// The reply to "PB_SV_AutoSs" says automatic screenshots are on: its fifth
// blank-separated word, line end and all, reads as the number 1.
bool AutoScreenshotsOn(const QString& reply);

// The whole number PunkBuster gives as a setting's value: the fifth
// blank-separated word of its reply, up to its line end. Nothing when the
// reply is shorter or that word is no whole number.
std::optional<qint64> FifthWordNumber(const QString& reply);

// Cleaning per socket.
struct ConsoleReply {
    QString console; // for the console (colour codes only when stripping)
    QString buffer;  // for the reply buffer (never colour codes)
};
ConsoleReply CleanConsoleReply(const QByteArray& datagram, bool stripColours);
QString CleanPlayerlistReply(const QByteArray& datagram);
QString CleanLoggerReply(const QByteArray& datagram);
QString CleanIncidentalReply(const QByteArray& datagram);

} // namespace Rcon
