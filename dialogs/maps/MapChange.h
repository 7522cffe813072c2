#pragma once
// A map change: with a gametype, first the gametype's change as a change
// the players hear of, then, a second after its command was answered, the
// map's the same way. Until the gametype's command has left the console
// names both, then the map's alone.
#include "server/connection/jobs/AnnouncedCommand.h"

namespace MapDialogs {

class MapChange : public AnnouncedCommand {
    Q_OBJECT
public:
    // A gametype without a command: the map's change alone.
    MapChange(ServerConnection& connection, QObject* owner, Setup gametype, Setup map);

private:
    void sendGametype();
    void toMap();

    Setup map_;
};

} // namespace MapDialogs
