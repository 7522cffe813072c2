#include "shell/frmTray.h"

#include "core/Games.h"

#include <QAction>
#include <QMenu>

frmTray::frmTray(QObject* parent) : QObject(parent) {
    setObjectName("frmTray");
    menu_ = new QMenu;
    menu_->setObjectName("mnuTray");
    for (const Games::Game& g : Games::All()) {
        QMenu* sub = menu_->addMenu(QString::fromLatin1(g.trayText));
        sub->menuAction()->setObjectName(QLatin1String(g.trayEntry));
    }
    menu_->addSeparator();
    QMenu* map = menu_->addMenu(QStringLiteral("Map Options"));
    map->menuAction()->setObjectName("mnuTrayMapOptions");
    const struct {
        const char* name;
        const char* caption;
    } maps[] = {{"mnuTrayMapOptionsRestart", "Restart"},
                {"mnuTrayMapOptionsFastRestart", "Fast Restart"},
                {"mnuTrayMapOptionsNext", "Next"}};
    for (const auto& m : maps)
        map->addAction(QString::fromLatin1(m.caption))->setObjectName(QLatin1String(m.name));
    menu_->addAction(QStringLiteral("War Center"))->setObjectName("mnuTrayWarCenter");
    menu_->addAction(QStringLiteral("Punkbuster"))->setObjectName("mnuTrayPunkbuster");
}

frmTray::~frmTray() {
    delete menu_;
}

QAction* frmTray::Entry(const QString& name) const {
    for (QAction* a : menu_->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    for (QMenu* m : menu_->findChildren<QMenu*>())
        if (m->menuAction()->objectName() == name) return m->menuAction();
    return nullptr;
}

void frmTray::SetEnabled(const QString& name, bool enabled) {
    if (QAction* a = Entry(name)) a->setEnabled(enabled);
}
