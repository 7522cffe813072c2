#pragma once
// A player's name in the commands the program sends, without widgets.
//
// A name comes from the server and the player chose it. Put between the
// double quotes of a command ("banUser", "onlykick", "tell" ...), a double
// quote would end the quoted name early, and a ';' or a line break starts a
// command of the player's own choosing on the server. Such a name is never
// put into a command; in an announcement it shows without those characters.
#include <QString>
#include <QStringView>

namespace PlayerName {

// True when the name can stand between the double quotes of a command: it
// holds no double quote, no ';', no CR and no LF.
bool FitsInCommand(QStringView name);

// The name as an announcement shows it: without double quotes, ';', CR and LF.
QString ForAnnouncement(QString name);

// The warning shown instead of a command for a name that does not fit.
QString NotSendableText();

} // namespace PlayerName
