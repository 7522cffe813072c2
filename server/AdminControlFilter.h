#pragma once
// What a window opened from an Admin Control file may send. The file's
// lines are prefixes of the allowed commands; its id line and its feature
// flag lines grant nothing.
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

Decision Check(const QStringList& allowedPrefixes, const QString& command, Sender sender,
               const QString& gameCode);

// The texts of the refusal boxes.
QString PermissionText(const QString& command);
QString PasswordCommandText(const QString& passwordName);

} // namespace AdminControl
