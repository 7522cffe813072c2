#pragma once
// Values read from a server (a player's name, a GUID, a ban or list number)
// that are put into a command the program sends. PunkBuster and the games'
// consoles read a double quote as the end of a quoted value and a semicolon
// or a line break as the end of the command: such a value would change what
// the command does, so it is not sent.
#include <QString>
#include <QStringView>

namespace CommandValue {

// A character that ends a quoted value or the command: a double quote, a
// semicolon, CR, LF or NUL.
bool BreaksCommand(QChar c);

// True when the value holds no double quote, semicolon, CR, LF or NUL.
bool Safe(QStringView value);

// The warning for a value that cannot be sent; "what" names it ("player
// name", "GUID").
QString UnsafeText(const QString& what);

// Safe(value); otherwise shows the warning and gives false.
bool CheckOrWarn(const QString& value, const QString& what);

// Free text (a message, a reason, the admin's name) made fit to stand
// between the double quotes of a command: a double quote becomes ', CR, LF
// and tab each become a blank, NUL goes. The caller puts the quotes around
// it; inside them a ";" or "//" is only text.
QString InQuotes(QStringView text);

} // namespace CommandValue
