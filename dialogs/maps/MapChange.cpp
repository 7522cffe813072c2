/*
 * Runs one announced command, or two in a row by listing the inherited judge, announce and wait
 * steps twice. The base works on one setup at a time: the gametype's first, then map_, which
 * toMap() puts in its place.
 */
#include "dialogs/maps/MapChange.h"

#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

// The base is initialised before map_, so it reads map while that is still whole; only then is it
// moved from.
MapChange::MapChange(ServerConnection& connection, QObject* owner, Setup gametype, Setup map)
    : AnnouncedCommand(connection, owner, gametype.command.isEmpty() ? map : gametype), map_(std::move(map)) {
    // The base already holds the map's setup here, so no steps of our own are set.
    if (gametype.command.isEmpty()) return;
    Names(CommandsFrom({gametype.command, map_.command}, 0));
    Steps<MapChange>({&MapChange::judge, &MapChange::announce, &MapChange::wait, &MapChange::sendGametype,
                      &MapChange::toMap, &MapChange::judge, &MapChange::announce, &MapChange::wait,
                      &MapChange::send});
}

void MapChange::sendGametype() {
    RconRequest command = commandRequest();
    ThenNames(Ask(command), map_.command);
}

// The map a second after the gametype's command has been dealt with.
void MapChange::toMap() {
    // Must come before the second judge(), so that the repeated steps work on the map's command.
    SetSetup(map_);
    Wait(1);
}

} // namespace MapDialogs
