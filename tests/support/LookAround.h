#pragma once
// An admin looking around the program once: every page of the backstage,
// every tab of each server window (the tabs inside a tab while it shows),
// and every dialog the program makes by name opened over the active server
// window and closed again. Message boxes on the way go to the prompt
// handler in place.
#include <QStringList>

class frmMain;

// The names of the dialogs that could not be made or did not close.
QStringList LookAround(frmMain& main);
