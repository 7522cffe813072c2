#include "dialogs/engine/DialogAction.h"

#include "server/connection/model/ServerConnection.h"

DialogAction::DialogAction(ServerConnection& connection, QObject* owner) : RconAction(connection, owner) {
    // The server window goes: nothing more can go.
    connect(&connection, &QObject::destroyed, this, &DialogAction::Drop);
}

void DialogAction::Drop() {
    SetQuiet(true);
    Cancel();
}
