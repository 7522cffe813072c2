#include "core/modOnTop.h"

#include <QWidget>

namespace modOnTop {

void SetTopMost(QWidget* window, bool on) {
    if (!window) return;
    window = window->window();
    // Changing a window flag hides the window; it comes back where it was,
    // without taking the focus.
    const QRect geometry = window->geometry();
    const bool placed = window->isVisible() || window->testAttribute(Qt::WA_Moved);
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) != on) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (placed) window->setGeometry(geometry);
    }
    const bool noActivate = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
}

} // namespace modOnTop
