#pragma once
// An admin looking around the program once: every page of the backstage,
// every tab of each server window (the tabs inside a tab while it shows),
// and every dialog the program makes by name opened over the active server
// window and closed again. Message boxes on the way go to the prompt
// handler in place.
//
// A dialog closed while it still asks its server closes once its questions
// have ended: after each close, `settle` lets what the program has under way
// pass (a stepped window's settle(); by default a turn of the event loop).
#include <QStringList>

#include <functional>

class frmMain;

// The names of the dialogs that could not be made or that still showed
// after their close had settled.
QStringList LookAround(frmMain& main, const std::function<void()>& settle = {});
