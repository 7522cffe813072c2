#pragma once
// The PunkBuster commands that act on one player, without widgets.
//
// Values that come from the player list (slot, name, GUID, address) stand
// between double quotes or as a bare word in a command; each must fit there
// (PlayerName::FitsInCommand) or nothing is sent. The reasons the admin
// types go between double quotes, cleaned (CommandValue::InQuotes); the
// minutes stand bare, so they must be a whole number.
#include <QString>
#include <QStringList>

#include <optional>

namespace PunkBusterCommands {

// The value wrapped in double quotes, nothing escaped.
QString Quoted(const QString& value);
// Free text (a reason) cleaned and wrapped in double quotes.
QString QuotedText(const QString& text);

// Whom a kick or ban addresses: the slot when there is one, else the name;
// nothing when both are empty.
std::optional<QString> Target(const QString& clientnumber, const QString& name);

// The minutes of a kick as they stand in its command: the typed whole
// number. Nothing when the box holds no whole number (empty, blanks, a
// fraction, a sign, letters): a kick needs a time, and anything else would
// stand bare in the command.
std::optional<QString> KickMinutes(const QString& typed);
// The box for typed minutes that are no whole number.
QString KickMinutesText();

// True when every value can be put into a command.
bool AllFit(const QStringList& values);

QString Kick(const QString& target, const QString& minutes, const QString& reason,
             const QString& privateReason);
QString Ban(const QString& target, const QString& reason, const QString& privateReason);
QString GuidBan(const QString& guid, const QString& name, const QString& address, const QString& reason);
QString PowerGuid(const QString& guid, int points, const QString& name);

} // namespace PunkBusterCommands
