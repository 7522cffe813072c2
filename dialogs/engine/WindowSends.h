#pragma once
// How a dialog sends a change the players hear of (a map, a gametype, a
// setting, a shutdown) through the server window it works on: an announced
// change of that window's server, owned by the window.
#include "server/ServerWindows.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/model/ServerConnection.h"

#include <QString>

namespace WindowSends {

// The change, not started yet (who wants to hear how it ends connects to its
// ended() first); nullptr once the window is gone.
inline AnnouncedChange* Function(const ServerWindow& window, const QString& command,
                                 const QString& functionText) {
    ServerConnection* connection = window.Connection();
    if (!connection) return nullptr;
    return new AnnouncedChange(*connection, window.Widget(), command, functionText);
}

} // namespace WindowSends
