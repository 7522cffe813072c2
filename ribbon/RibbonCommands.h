#pragma once
// The ribbon's command table: one row per control id that the ribbon, the
// quick-access bar, the Tools popup and the backstage execute, with the
// action it runs. The main window's execute frame finds the row, runs it and
// then its own common end.
#include "ribbon/RibbonCommand.h"

#include <QString>
#include <QStringList>

#include <span>

class RibbonBar;
class RibbonControl;

struct RibbonCommandRow {
    int id = 0;
    // nullptr: the id is the ribbon's, but its action is not there yet and
    // the row does nothing.
    RibbonEnd (*action)(const RibbonCommand& command) = nullptr;
};

// Every row, one per id.
std::span<const RibbonCommandRow> RibbonCommands();

// No control carries this id; the frame passes over it.
inline constexpr int kRibbonPassOverId = 9604;

// Steps of the frame before its common end: the active window and its
// profile folder, the id, 9604 passed over, the row of the id run, or
// "Feature not available" for an id no row has. Says whether the common end
// follows.
RibbonEnd RunRibbonCommand(RibbonControl* control, RibbonHost& host, std::span<const RibbonCommandRow> rows);

// After a window's config listing came in: the config list (control 2041)
// shows the files the active window's server listed (ShowConfigList), a new
// listing with no entry chosen and the prompt shown. The entries are those
// of the window that retrieved them, which need not be the active one.
void FillConfigList(RibbonBar* bar, const QStringList& entries);
