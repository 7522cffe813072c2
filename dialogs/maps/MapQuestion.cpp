/*
 * Asks one read-only command as a quiet single-step action; the reply is left to whoever handles
 * the ended signal.
 */
#include "dialogs/maps/MapQuestion.h"

#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

MapQuestion::MapQuestion(ServerConnection& connection, QObject* owner, const QString& command)
    : RconAction(connection, owner), command_(command) {
    SetQuiet(true);
    Steps<MapQuestion>({&MapQuestion::ask});
}

void MapQuestion::ask() {
    Ask(Reading(Request(command_)));
}

} // namespace MapDialogs
