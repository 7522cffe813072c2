#pragma once
// Opening an Admin Control file as a limited profile: a server window named
// "<name> (LIMITED CONTROL)" whose address, port, rcon password, file id,
// allowed commands and chat rights come from the decoded file, with the file
// password and the nickname kept in the file's side file.
#include "profiles/modAdminControl.h"

#include "server/ServerWindows.h"

#include <QString>

namespace modLimitedProfiles {

// Opens ProfilesAC/<name>.vnac in a new, maximised server window. The first
// open asks for the file password and the nickname and keeps both in the
// side file; later opens ask nothing. Refuses with a message (none) when
// the limited profile is open already. A file that does not decode (missing,
// damaged, wrong password) closes the new window again and gives none;
// after a wrong password the stored password is gone, so the next open asks
// for it again. Connects at once when [Settings] ConnectOnSelect is 1.
ServerWindow OpenLimitedProfile(const QString& name);

} // namespace modLimitedProfiles
