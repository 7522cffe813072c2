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
#include <QStringView>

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

// ---- PunkBuster's answers ------------------------------------------------------

// Whether PunkBuster gave this answer in a reply (LF, CR LF or CR line
// ends): a line that is, after colour codes and blanks before it, its
// prefix "PunkBuster Server:" and a blank (optional: prefix Optional), the
// answer, and nothing more but blanks or one note in brackets ("(3 within
// 10 min)", no colour code, quote or bracket inside). The same words inside
// another print (a joining player named as the answer in PunkBuster's own
// connection line, a chat line of a player so named, whose "^7:" follows
// the name) answer nothing: a player chooses his name.
enum class Prefix { Required, Optional };
bool AnswerLine(QStringView reply, QStringView answer, Prefix prefix = Prefix::Required);

} // namespace PunkBusterCommands
