#pragma once
// One question of the dialog that only reads (the map rotation); the
// reply is the ending's.
#include "server/connection/jobs/RconAction.h"

#include <QString>

namespace MapDialogs {

class MapQuestion : public RconAction {
    Q_OBJECT
public:
    MapQuestion(ServerConnection& connection, QObject* owner, const QString& command);

private:
    void ask();

    QString command_;
};

} // namespace MapDialogs
