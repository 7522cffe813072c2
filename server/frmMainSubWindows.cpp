// The open server windows: which one is active, their order, and the host
// that puts a new one on screen.
#include "server/frmMainSub.h"

#include <QApplication>
#include <QPointer>

namespace {

QList<QPointer<frmMainSub>>& windows() {
    static QList<QPointer<frmMainSub>> list;
    return list;
}

QPointer<frmMainSub>& active() {
    static QPointer<frmMainSub> window;
    return window;
}

frmMainSub::Host& host() {
    static frmMainSub::Host h;
    return h;
}

} // namespace

void frmMainSub::registerWindow(frmMainSub* window) {
    windows().append(window);
}

void frmMainSub::unregisterWindow(frmMainSub* window) {
    windows().removeAll(QPointer<frmMainSub>());
    windows().removeAll(window);
    if (active() == window) active().clear();
}

frmMainSub* frmMainSub::Active() {
    if (active()) return active();
    const QList<frmMainSub*> all = Windows();
    return all.size() == 1 ? all.first() : nullptr;
}

void frmMainSub::SetActive(frmMainSub* window) {
    active() = window;
}

QList<frmMainSub*> frmMainSub::Windows() {
    QList<frmMainSub*> out;
    for (const QPointer<frmMainSub>& w : windows())
        if (w) out << w.data();
    return out;
}

bool frmMainSub::IsLoadedAndVisible(const QString& caption) {
    QList<QWidget*> candidates;
    for (frmMainSub* w : Windows())
        candidates << w;
    candidates << QApplication::topLevelWidgets();
    for (QWidget* w : candidates)
        if (w->windowTitle() == caption) return !w->isHidden();
    return false;
}

void frmMainSub::SetHost(Host h) {
    host() = std::move(h);
}

bool frmMainSub::HasHost() {
    return bool(host());
}

bool frmMainSub::Show(frmMainSub* window) {
    if (!host() || !window) return false;
    host()(window);
    return true;
}
