// The registry of open server windows: a list of the windows that are open,
// each under a number of its own, so that a handle to a window that closed
// never reaches another window made later at the same place.
#include "server/ServerWindows.h"

#include "server/frmMainSub.h"

namespace {

struct Entry {
    quint64 id;
    frmMainSub* window;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

quint64& activeId() {
    static quint64 id = 0;
    return id;
}

frmMainSub* find(quint64 id) {
    if (id == 0) return nullptr;
    for (const Entry& e : entries())
        if (e.id == id) return e.window;
    return nullptr;
}

} // namespace

bool ServerWindow::IsOpen() const {
    return find(id_) != nullptr;
}

ServerConnection* ServerWindow::Connection() const {
    frmMainSub* w = find(id_);
    return w ? w->connection : nullptr;
}

WindowContext* ServerWindow::Context() const {
    return find(id_);
}

QWidget* ServerWindow::Widget() const {
    return find(id_);
}

ServerWindow ServerWindows::Active() {
    if (find(activeId())) return ServerWindow(activeId());
    return entries().size() == 1 ? ServerWindow(entries().first().id) : ServerWindow();
}

QList<ServerWindow> ServerWindows::All() {
    QList<ServerWindow> out;
    for (const Entry& e : entries())
        out << ServerWindow(e.id);
    return out;
}

ServerWindow ServerWindows::Named(const QString& profileName) {
    for (const Entry& e : entries())
        if (e.window->ProfileName().compare(profileName, Qt::CaseInsensitive) == 0) return ServerWindow(e.id);
    return {};
}

ServerWindow ServerWindows::Of(const ServerConnection* connection) {
    for (const Entry& e : entries())
        if (connection && e.window->connection == connection) return ServerWindow(e.id);
    return {};
}

ServerWindow ServerWindows::Of(const WindowContext* context) {
    for (const Entry& e : entries())
        if (context && static_cast<const WindowContext*>(e.window) == context) return ServerWindow(e.id);
    return {};
}

ServerWindow ServerWindows::Of(const frmMainSub* window) {
    for (const Entry& e : entries())
        if (window && e.window == window) return ServerWindow(e.id);
    return {};
}

void ServerWindows::Add(frmMainSub* window) {
    static quint64 next = 0;
    entries().append({++next, window});
}

void ServerWindows::Remove(frmMainSub* window) {
    entries().removeIf([window](const Entry& e) { return e.window == window; });
}

void ServerWindows::SetActive(frmMainSub* window) {
    activeId() = Of(window).id_;
}

frmMainSub* ServerWindows::Window(const ServerWindow& handle) {
    return find(handle.id_);
}

bool ServerWindows::HasHost() {
    return frmMainSub::HasHost();
}

ServerWindow ServerWindows::Make() {
    return Of(new frmMainSub);
}

bool ServerWindows::Show(const ServerWindow& window) {
    return frmMainSub::Show(Window(window));
}

ProfileWindow* ServerWindows::Profile(const ServerWindow& window) {
    return Window(window);
}

bool ServerWindows::IsLoadedAndVisible(const QString& caption) {
    return frmMainSub::IsLoadedAndVisible(caption);
}
