#pragma once
// Keeping a window above all others.
class QWidget;

namespace modOnTop {

// Puts the window into the top-most band (on) or back among the normal
// windows (off). The window keeps its place and size, is not activated, and
// is shown if it was hidden.
void SetTopMost(QWidget* window, bool on);

} // namespace modOnTop
