#pragma once
// What a page of the map dialog asks of the dialog: the connection of the
// server window it works on, and the dialog's one action at a time. A page
// makes its action with ActionOwner() as the owner, so that the action ends
// with the dialog, and hands it to Run.
class QObject;
class RconAction;
class ServerConnection;

namespace MapDialogs {

class MapDialogHost {
public:
    // nullptr once the window has gone (or without one).
    virtual ServerConnection* Connection() const = 0;
    // True while an action runs (the load too).
    virtual bool Busy() const = 0;
    // The owner of the dialog's actions.
    virtual QObject* ActionOwner() = 0;
    // Runs the action as the dialog's one action (see frmDialogMaps::Run);
    // false when another runs: the action is dropped unstarted.
    virtual bool Run(RconAction* action) = 0;

protected:
    ~MapDialogHost() = default;
};

} // namespace MapDialogs
