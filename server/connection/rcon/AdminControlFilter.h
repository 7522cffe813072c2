#pragma once
// What a window opened from an Admin Control file may send. The file's
// lines are prefixes of the allowed commands; its id line and its feature
// flag lines grant nothing.
//
// A command is judged as the games' console reads it, not as it is spelt:
// the console splits the text into tokens (blanks, tabs, control characters
// and the bytes 0x80 to 0xFF separate them; "..." groups one token; "//"
// ends the command; "/* ... */" is skipped) and runs whatever follows a ";"
// outside quotes, or a line break, as a command of its own; its later
// console buffer also runs what follows a "*/" that closes a "/*" outside
// quotes as a command of its own. So "kick  all", kick "all" and
// kick/**/all all mean "kick all", and so do clientkick, onlykick and kickid
// with "all" on the open CoD4 server.
#include <QString>
#include <QStringList>

namespace AdminControl {

// Which send operation asks: each reacts to a refusal in its own way.
enum class Sender { Command, List, Incidental, FunctionPreCheck };

enum class Verdict {
    Admit,
    Permission,      // "You do not have permission to execute this command: "
    PasswordCommand, // the rcon password commands are never allowed
    Drop             // refused without a word
};

struct Decision {
    Verdict verdict = Verdict::Admit;
    QString passwordName; // "rcon_password" or "rconpassword" for PasswordCommand
};

// True for the ten feature flag lines ("IngameChat=1" and its siblings).
bool IsFlagLine(const QString& line);

// The allowed command prefixes of the window's file lines (the entries from
// the file id on): the id, the flag lines and empty lines are left out.
QStringList AllowedPrefixes(const QStringList& fileLines);

// The tokens of one console command, as the games' console reads them (the
// text as sent, Windows-1252).
QStringList ConsoleTokens(const QString& command);

// The commands the consoles run from one text, cut wherever either the
// older or the later console buffer ends a command: Check judges the first
// and lets the others through only when they name nothing to run.
QStringList ConsoleCommands(const QString& text);

// The command as an Admin Control window sends it: without the blanks and
// tabs typed before it.
QString WithoutLeadingBlanks(const QString& command);

// A query of one variable that the connect and other windows ask even of an
// Admin Control window: one plain word, not a password variable.
bool IsBareQuery(const QString& command);

Decision Check(const QStringList& allowedPrefixes, const QString& command, Sender sender,
               const QString& gameCode);

// The texts of the refusal boxes.
QString PermissionText(const QString& command);
QString PasswordCommandText(const QString& passwordName);

} // namespace AdminControl
