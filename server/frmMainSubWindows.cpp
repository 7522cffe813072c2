// The open server windows as the hub and the main window see them (the
// registry keeps them), and the host that puts a new one on screen.
#include "server/ServerWindows.h"
#include "server/frmMainSub.h"

#include <QApplication>
#include <QPointer>

namespace {

frmMainSub::Host& host() {
    static frmMainSub::Host h;
    return h;
}

} // namespace

frmMainSub* frmMainSub::Active() {
    return ServerWindows::Window(ServerWindows::Active());
}

void frmMainSub::SetActive(frmMainSub* window) {
    ServerWindows::SetActive(window);
}

QList<frmMainSub*> frmMainSub::Windows() {
    QList<frmMainSub*> out;
    for (const ServerWindow& w : ServerWindows::All())
        out << ServerWindows::Window(w);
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
