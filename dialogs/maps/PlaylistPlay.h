#pragma once
// Start Playlist: the playlist and, a second after its answer, the next
// map, as the console sends them; four seconds after that the server's
// playlist, read quietly (the ending's reply).
#include "server/connection/jobs/RconAction.h"

#include <QString>

namespace MapDialogs {

class PlaylistPlay : public RconAction {
    Q_OBJECT
public:
    PlaylistPlay(ServerConnection& connection, QObject* owner, const QString& number);

private:
    void switchPlaylist();
    void pause();
    void rotate();
    void settle();
    void readPlaylist();

    QString number_;
};

} // namespace MapDialogs
