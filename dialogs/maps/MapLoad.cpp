#include "dialogs/maps/MapLoad.h"

#include "core/Games.h"
#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

MapLoad::MapLoad(ServerConnection& connection, QObject* owner, const Parameters& parameters)
    : RconAction(connection, owner), parameters_(parameters) {
    SetQuiet(true);
    if (parameters_.stateListing) {
        Steps<MapLoad>({&MapLoad::askState, &MapLoad::readState});
        return;
    }
    if (!parameters_.listingCommand) {
        Steps<MapLoad>({&MapLoad::askMap, &MapLoad::readMap, &MapLoad::askGametype, &MapLoad::readGametype});
        return;
    }
    Steps<MapLoad>({&MapLoad::askMap, &MapLoad::readMap, &MapLoad::askGametype, &MapLoad::readGametype,
                    &MapLoad::askFiles, &MapLoad::readFiles});
}

// One listing tells the current map and gametype and the game's own state.
void MapLoad::askState() {
    Ask(Reading(Request(QLatin1String(Games::ByCode(QLatin1String(parameters_.gameCode)).listCommand))));
}

void MapLoad::readState() {
    answers_.state = Reply().text;
    Next();
}

void MapLoad::askMap() {
    Ask(Reading(Request(QStringLiteral("mapname"))));
}

void MapLoad::readMap() {
    answers_.map = Reply().datagrams;
    Next();
}

void MapLoad::askGametype() {
    RconRequest r = Reading(Request(QStringLiteral("g_gametype")));
    // Asked as the connect asks it: an Admin Control window's server
    // answers whatever the file allows.
    r.bareQueriesPass = true;
    Ask(r);
}

void MapLoad::readGametype() {
    answers_.gametype = Reply().datagrams;
    Next();
}

// The server's map files, kept as they came.
void MapLoad::askFiles() {
    Ask(Reading(Request(QLatin1String(parameters_.listingCommand))));
}

void MapLoad::readFiles() {
    answers_.files = Reply().text;
    Next();
}

} // namespace MapDialogs
