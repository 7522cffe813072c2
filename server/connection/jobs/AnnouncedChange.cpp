/*
 * Builds the announced setup with Change(), using the connection's admin name, and leaves the
 * steps to AnnouncedCommand.
 */
#include "server/connection/jobs/AnnouncedChange.h"

#include "server/connection/model/ServerConnection.h"

AnnouncedChange::AnnouncedChange(ServerConnection& connection, QObject* owner, const QString& command,
                                 const QString& functionText)
    : AnnouncedCommand(connection, owner, Change(command, functionText, connection.AdminName())) {}
