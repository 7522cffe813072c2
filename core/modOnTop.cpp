#include "core/modOnTop.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

namespace {

// Marks a window that stands in the top-most band for the main window's
// sake, not its own.
constexpr const char* kLifted = "vantorKeptAbove";

// The windows an admin works in: not menus, tool tips or the like, which
// the system places itself.
bool isOwnWindow(const QWidget* w, const QWidget* main) {
    if (!w || w == main || !w->isWindow()) return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// Sets or clears the top-most hint of the widget and of its window as it
// stands, without the hide and show a change of the widget's flags costs
// (which would end a modal box's run).
void setAbove(QWidget* w, bool on) {
    const Qt::WindowFlags flags = w->windowFlags();
    w->overrideWindowFlags(on ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint);
    if (QWindow* handle = w->windowHandle())
        handle->setFlags(on ? handle->flags() | Qt::WindowStaysOnTopHint
                            : handle->flags() & ~Qt::WindowStaysOnTopHint);
    w->setProperty(kLifted, on ? QVariant(true) : QVariant());
}

void lift(QWidget* w) {
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) return;
    setAbove(w, true);
}

// Puts each window of the program that is about to show above with the
// main window, while the main window is top-most.
class Keeper : public QObject {
public:
    QPointer<QWidget> main;
    bool on = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Shown: its window exists, but is not on the screen yet.
        if (on && main && event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isOwnWindow(w, main)) lift(w);
        }
        return false;
    }
};

Keeper* keeper() {
    static Keeper* k = [] {
        auto* made = new Keeper;
        made->setParent(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    return k;
}

} // namespace

void KeepWindowsAbove(QWidget* main, bool on) {
    if (!qApp) return;
    Keeper* k = keeper();
    k->main = main;
    k->on = on;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isOwnWindow(w, main)) continue;
        if (on && w->isVisible())
            lift(w);
        else if (!on && w->property(kLifted).toBool())
            setAbove(w, false);
    }
}

} // namespace modOnTop
