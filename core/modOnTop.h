#pragma once
// Keeping a window above all others.
class QWidget;

namespace modOnTop {

// Puts the window into the top-most band (on) or back among the normal
// windows (off). The window keeps its place and size, is not activated, and
// is shown if it was hidden.
void SetTopMost(QWidget* window, bool on);

// While on, every other window of the program (its dialogs, boxes and tool
// windows, those open now and those it opens later) stands in the top-most
// band with the main window, so that none of them is ever stacked under it;
// off, they go back among the normal windows, but for those that stood
// there by themselves. A window is put there before it first shows, and
// without being hidden: a modal box that runs stays open.
void KeepWindowsAbove(QWidget* main, bool on);

} // namespace modOnTop
