#pragma once
// A player's name in the commands the program sends, without widgets.
//
// A name comes from the server and the player chose it. Put between the
// double quotes of a command ("banUser", "onlykick", "tell" ...), a double
// quote would end the quoted name early, and a ';' or a line break starts a
// command of the player's own choosing on the server. Such a name is never
// put into a command; in an announcement it shows without those characters.
//
// A name can also be a word the server's kick and ban routines read as
// something else before they look at names: "all" (everybody), a client
// number, a Steam ID. A kick by such a name would hit other players.
#include <QString>
#include <QStringView>

namespace PlayerName {

// True when the name can stand between the double quotes of a command: it
// holds no double quote, no ';', no CR, no LF and no NUL.
bool FitsInCommand(QStringView name);

// True when a server would read the name, as a kick or ban argument, as
// more than a name. The name counts without its colour codes and without
// blanks around it, in any case: "all", "allbots", digits only,
// "STEAM_<d>:<d>:<digits>", "[<letter>:<digits>:<digits>]", "@<digits>" and
// "u<digits>".
bool ReadsAsHandle(const QString& name);

// The name as an announcement shows it: without double quotes, ';', CR, LF and NUL.
QString ForAnnouncement(QString name);

// The warning shown instead of a command for a name that does not fit.
QString NotSendableText();

} // namespace PlayerName
