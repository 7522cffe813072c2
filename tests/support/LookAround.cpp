#include "LookAround.h"

#include "core/DialogRegistry.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/ServerWindows.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>

namespace {

void turn() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tab widget a widget sits in, nearest first; nullptr up to `top`.
QTabWidget* enclosingTabs(QWidget* w, QWidget* top) {
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) return tabs;
    return nullptr;
}

// Each page of the tabs in turn, and the tabs on each page while it shows;
// the page that showed before shows again at the end.
void showPages(QTabWidget* tabs) {
    const int before = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        turn();
        QWidget* page = tabs->widget(i);
        if (!page) continue;
        for (QTabWidget* inner : page->findChildren<QTabWidget*>())
            if (enclosingTabs(inner, page) == nullptr || enclosingTabs(inner, page) == tabs) showPages(inner);
    }
    tabs->setCurrentIndex(before);
    turn();
}

} // namespace

QStringList LookAround(frmMain& main, const std::function<void()>& settle) {
    if (RibbonBackstage* backstage = main.GetRibbonBar() ? main.GetRibbonBar()->backstage() : nullptr) {
        backstage->openView();
        turn();
        for (RibbonElement* item : backstage->items())
            if (auto* page = dynamic_cast<RibbonBackstagePage*>(item)) {
                backstage->setCurrentPage(page);
                turn();
            }
        backstage->closeView();
        turn();
    }

    const ServerWindow active = ServerWindows::Active();
    for (frmMainSub* window : main.ServerWindows()) {
        ServerWindows::SetActive(ServerWindows::Of(window));
        turn();
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            if (!enclosingTabs(tabs, window)) showPages(tabs);
    }
    if (active) ServerWindows::SetActive(active);
    turn();

    QStringList failed;
    for (const QString& name : DialogRegistry::RegisteredNames()) {
        if (!DialogRegistry::ShowModeless(name, &main)) {
            failed << name;
            continue;
        }
        turn();
        // The window itself, not the registry's word: a dialog that waits
        // for its server before it goes is forgotten by the registry at once.
        QPointer<QWidget> dialog = DialogRegistry::Find(name);
        DialogRegistry::Close(name);
        turn();
        if (settle) settle();
        turn();
        if (DialogRegistry::IsOpen(name) || (dialog && dialog->isVisible())) failed << name;
    }
    return failed;
}
