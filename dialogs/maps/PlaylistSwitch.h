#pragma once
// A playlist double-clicked: the playlist and, once it is answered, the
// next map, both quietly, as their answers tell whether the server took the
// switch.
#include "server/connection/jobs/RconAction.h"

#include <QString>

namespace MapDialogs {

class PlaylistSwitch : public RconAction {
    Q_OBJECT
public:
    PlaylistSwitch(ServerConnection& connection, QObject* owner, const QString& number);
    // The server answered anything but a bare line end to the two.
    bool Taken() const { return taken_; }

private:
    void switchPlaylist();
    void rotate();
    void judgeAnswers();

    QString number_;
    QString switched_;
    bool taken_ = false;
};

} // namespace MapDialogs
