/*
 * Has Change build the setup, with the connection's admin name, and leaves the steps to
 * AnnouncedCommand.
 */
#include "server/connection/AnnouncedChange.h"

#include "server/connection/ServerConnection.h"

AnnouncedChange::AnnouncedChange(ServerConnection& connection, QObject* owner, const QString& command,
                                 const QString& functionText)
    : AnnouncedCommand(connection, owner, Change(command, functionText, connection.AdminName())) {}
