#pragma once
// An action a dialog runs on its server window (a send run, a retrieval, a
// weapon preset, a war setup): held by the dialog, it ends when the dialog
// drops it (closing, OK), when the dialog goes and when the server window
// goes. The dialog hears every ending through ended and tells below its
// pages, or not at all, what did not go.
#include "server/connection/jobs/RconAction.h"

class DialogAction : public RconAction {
    Q_OBJECT
public:
    // Ends it where it stands without a word in the console.
    void Drop();

protected:
    DialogAction(ServerConnection& connection, QObject* owner);
};
