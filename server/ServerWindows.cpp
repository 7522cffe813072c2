// The registry of open server windows: a list of what the windows that are
// open handed it, each under a number of its own, so that a handle to a
// window that closed never reaches another window made later at the same
// place.
#include "server/ServerWindows.h"

#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"

#include <QApplication>
#include <QWidget>

namespace {

struct Entry {
    quint64 id;
    ServerWindowParts parts;
};

// Built on first use, so no order of initialisation between static objects matters.
QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

// May still hold the number of a window that has closed, so it is checked through find before it
// is used.
quint64& activeId() {
    static quint64 id = 0;
    return id;
}

ServerWindowHost& host() {
    static ServerWindowHost h;
    return h;
}

// The pointer leads into the list itself and holds only until the next Add or Remove; callers read
// one field from it at once.
const ServerWindowParts* find(quint64 id) {
    // Add numbers from 1, so 0 is free to mean an empty handle.
    if (id == 0) return nullptr;
    for (const Entry& e : entries())
        if (e.id == id) return &e.parts;
    return nullptr;
}

// The number of the first open window whose parts match, else 0.
template <typename Match> quint64 firstWhere(Match match) {
    for (const Entry& e : entries())
        if (match(e.parts)) return e.id;
    return 0;
}

} // namespace

bool ServerWindow::IsOpen() const {
    return find(id_) != nullptr;
}

ServerConnection* ServerWindow::Connection() const {
    const ServerWindowParts* p = find(id_);
    return p ? p->connection : nullptr;
}

WindowContext* ServerWindow::Context() const {
    const ServerWindowParts* p = find(id_);
    return p ? p->context : nullptr;
}

QWidget* ServerWindow::Widget() const {
    const ServerWindowParts* p = find(id_);
    return p ? p->widget : nullptr;
}

ServerWindow ServerWindows::Active() {
    // If window 3 was active and has closed, the lookup fails: with only window 5 open the result
    // is 5, with 5 and 6 open it is an empty handle.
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
    return ServerWindow(firstWhere([&](const ServerWindowParts& p) {
        // The connection is asked without a check, so a window must be registered with one.
        return p.connection->ProfileName().compare(profileName, Qt::CaseInsensitive) == 0;
    }));
}

ServerWindow ServerWindows::Of(const ServerConnection* connection) {
    // Without this, a null would match an entry registered without a connection.
    if (!connection) return {};
    return ServerWindow(firstWhere([&](const ServerWindowParts& p) { return p.connection == connection; }));
}

ServerWindow ServerWindows::Of(const WindowContext* context) {
    if (!context) return {};
    return ServerWindow(firstWhere([&](const ServerWindowParts& p) { return p.context == context; }));
}

ServerWindow ServerWindows::OfWidget(const QWidget* widget) {
    if (!widget) return {};
    return ServerWindow(firstWhere([&](const ServerWindowParts& p) { return p.widget == widget; }));
}

void ServerWindows::Add(const ServerWindowParts& parts) {
    static quint64 next = 0;
    // Numbers only grow and Remove gives none back, so an old handle cannot match a newer window.
    entries().append({++next, parts});
}

void ServerWindows::Remove(const QWidget* widget) {
    // Compares addresses without touching the widget; one that was not registered removes nothing.
    entries().removeIf([widget](const Entry& e) { return e.parts.widget == widget; });
}

void ServerWindows::SetActive(const ServerWindow& window) {
    activeId() = window.id_;
}

void ServerWindows::SetHost(ServerWindowHost h) {
    host() = std::move(h);
}

bool ServerWindows::HasHost() {
    // An empty std::function tests false; both are needed, since a window made but never shown
    // would be of no use.
    return host().make && host().show;
}

ServerWindow ServerWindows::Make() {
    if (!HasHost()) return {};
    // The new window is looked up by its widget, so make must have registered it through Add
    // before it returns, else the handle is empty.
    return OfWidget(host().make());
}

bool ServerWindows::Show(const ServerWindow& window) {
    if (!HasHost() || !window) return false;
    host().show(window);
    return true;
}

bool ServerWindows::IsLoadedAndVisible(const QString& caption) {
    QList<QWidget*> candidates;
    // Server windows go in first to take precedence; one that is also a top-level widget is listed
    // twice, which changes nothing because the first match returns.
    for (const Entry& e : entries())
        candidates << e.parts.widget;
    candidates << QApplication::topLevelWidgets();
    for (QWidget* w : candidates)
        if (w->windowTitle() == caption) return !w->isHidden();
    return false;
}
