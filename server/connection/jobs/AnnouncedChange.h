#pragma once
// A change of the server that the players hear of (a map, a gametype, a
// setting, a shutdown), from a hot key, the tray, the ribbon or a dialog:
// the Admin Control filter judges it first (as a function); unless the
// settings keep changes quiet, "<functionText> by <admin>" is said in
// game, and the command follows two seconds later, as the console sends
// it, in the conversation in progress when it starts (not sent, and named
// so in the console, when that conversation ends during the wait).
#include "server/connection/jobs/AnnouncedCommand.h"

class AnnouncedChange : public AnnouncedCommand {
    Q_OBJECT
public:
    // On the connection's server, announced with the name of its
    // administrator, for owner (the window or dialog it was asked from).
    AnnouncedChange(ServerConnection& connection, QObject* owner, const QString& command,
                    const QString& functionText);
};
