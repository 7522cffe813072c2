#include "shell/frmTray.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/WebServices.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "ribbon/RibbonState.h"
#include "server/ServerWindows.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QAction>
#include <QHash>
#include <QMenu>

#include <ranges>

namespace {

enum class Act {
    None,    // the title line
    Submenu, // opens the entries whose parent it is
    Dialog,  // shows the dialog of that name modally
    Map,     // a map command with its announcement, on the active window
    Promote, // the advertisement line, on the active window
    Toggle,  // the main window to the tray and back
    Exit,
};

struct Entry {
    const char* name = nullptr;
    const char* caption = nullptr;
    bool separatorAfter = false;
    Act act = Act::None;
    const char* parent = nullptr;  // the submenu the entry is in; nullptr: the menu itself
    const char* dialog = nullptr;  // Dialog
    const char* command = nullptr; // Map: the console command ...
    const char* change = nullptr;  // ... and the change the announcement names
};

// The menu top to bottom; a submenu's entries follow it. The games'
// sub-menus stand after the title (MenuEntries).
const Entry kTitle{.name = "mnuTrayTitle", .caption = "", .separatorAfter = true};
const Entry kEntries[] = {
    {.name = "mnuTrayPunkbuster",
     .caption = "Punkbuster",
     .separatorAfter = true,
     .act = Act::Dialog,
     .dialog = "frmDialogPunkbuster"},
    {.name = "mnuTrayWarCenter",
     .caption = "War Center",
     .separatorAfter = true,
     .act = Act::Dialog,
     .dialog = "frmDialogWarCenter"},
    {.name = "mnuTrayMapOptions", .caption = "Map Options", .separatorAfter = true, .act = Act::Submenu},
    {.name = "mnuTrayMapOptionsRestart",
     .caption = "Restart",
     .act = Act::Map,
     .parent = "mnuTrayMapOptions",
     .command = "map_restart",
     .change = "map restart"},
    {.name = "mnuTrayMapOptionsFastRestart",
     .caption = "Fast Restart",
     .separatorAfter = true,
     .act = Act::Map,
     .parent = "mnuTrayMapOptions",
     .command = "fast_restart",
     .change = "fast map restart"},
    {.name = "mnuTrayMapOptionsNext",
     .caption = "Next",
     .act = Act::Map,
     .parent = "mnuTrayMapOptions",
     .command = "map_rotate",
     .change = "next map"},
    {.name = "mnuPromote", .caption = "Promote this tool!", .separatorAfter = true, .act = Act::Promote},
    {.name = "mnuMainWindowStatus",
     .caption = "Show/Hide Window",
     .separatorAfter = true,
     .act = Act::Toggle},
    {.name = "mnuTrayExit", .caption = "Exit", .act = Act::Exit},
};

// The tool windows Exit closes first, in this order.
const char* const kToolWindows[] = {"frmShortkeys", "frmFTPLogDir", "frmAdminControlDelete",
                                    "frmCustomMapImport"};

QString caption(const QString& name, const QString& english) {
    return modMultiLanguage::Text(QStringLiteral("frmTray"), name, english);
}

// An entry as the menu is built from it: the fixed ones above, and each
// game's sub-menu with its dialogs from the game table.
struct MenuEntry {
    QString name = {}, caption = {};
    bool separatorAfter = false;
    Act act = Act::None;
    QString parent = {}, dialog = {};
    const char* command = nullptr;
    const char* change = nullptr;
};

MenuEntry fromRow(const Entry& e) {
    return {.name = QLatin1String(e.name),
            .caption = QString::fromUtf8(e.caption),
            .separatorAfter = e.separatorAfter,
            .act = e.act,
            .parent = QLatin1String(e.parent),
            .dialog = QLatin1String(e.dialog),
            .command = e.command,
            .change = e.change};
}

// The whole menu, top to bottom; the last game's sub-menu closes the games
// with a separator.
const QList<MenuEntry>& MenuEntries() {
    static const QList<MenuEntry> entries = [] {
        QList<MenuEntry> all{fromRow(kTitle)};
        for (const Games::Game& game : Games::All()) {
            if (!game.trayEntry) continue;
            all.append({.name = QLatin1String(game.trayEntry),
                        .caption = QString::fromUtf8(game.trayCaption),
                        .act = Act::Submenu});
            for (const Games::OfferedDialog& d : Games::Offered(game))
                all.append({.name = d.trayEntry,
                            .caption = d.trayCaption,
                            .act = Act::Dialog,
                            .parent = QLatin1String(game.trayEntry),
                            .dialog = d.form});
        }
        for (MenuEntry& e : all | std::views::reverse)
            if (e.act == Act::Submenu) {
                e.separatorAfter = true;
                break;
            }
        for (const Entry& e : kEntries)
            all.append(fromRow(e));
        return all;
    }();
    return entries;
}

} // namespace

frmTray::frmTray(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QStringLiteral("frmTray"));
    mnuTrayMain = new QMenu(caption(QStringLiteral("mnuTrayMain"), QStringLiteral("Main")));
    mnuTrayMain->setObjectName(QStringLiteral("mnuTrayMain"));
    QHash<QString, QMenu*> submenus;
    for (const MenuEntry& e : MenuEntries()) {
        QMenu* in = e.parent.isEmpty() ? mnuTrayMain : submenus.value(e.parent);
        QAction* action = nullptr;
        if (e.act == Act::Submenu) {
            QMenu* sub = in->addMenu(caption(e.name, e.caption));
            sub->setObjectName(e.name);
            submenus.insert(e.name, sub);
            action = sub->menuAction();
        } else {
            action = in->addAction(caption(e.name, e.caption));
            connect(action, &QAction::triggered, this, [this, &e] {
                // The window in front at the moment of the click; an entry
                // that is not that window's does nothing.
                frmMainSub* active = activeWindow();
                if (!OpenFor(active, e.name)) return;
                switch (e.act) {
                case Act::Dialog:
                    DialogRegistry::OpenModal(e.dialog, owner_);
                    break;
                case Act::Map:
                    if (active)
                        (new AnnouncedChange(*active->Connection(), active, QLatin1String(e.command),
                                             QLatin1String(e.change)))
                            ->Start();
                    break;
                case Act::Promote:
                    if (active) active->Connection()->SendCommand(PromoteLine());
                    break;
                case Act::Toggle:
                    emit toggleWindowClicked();
                    break;
                case Act::Exit:
                    mnuTrayExit_Click();
                    break;
                case Act::None:
                case Act::Submenu:
                    break;
                }
            });
        }
        action->setObjectName(e.name);
        if (e.separatorAfter) in->addSeparator();
    }
    // The title names the program in every language.
    QAction* title = Entry(QStringLiteral("mnuTrayTitle"));
    title->setText(QStringLiteral("%1 %2").arg(App::ProductName, App::Version));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The menu shows the tooltips of its entries that have one (War Center's
    // while it is off); War Center is set by the active window each time the
    // menu opens.
    mnuTrayMain->setToolTipsVisible(true);
    connect(mnuTrayMain, &QMenu::aboutToShow, this, [this] { ShowWindow(activeWindow()); });
}

frmTray::~frmTray() {
    delete mnuTrayMain;
}

QAction* frmTray::Entry(const QString& name) const {
    for (QAction* a : mnuTrayMain->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    for (QMenu* m : mnuTrayMain->findChildren<QMenu*>())
        if (m->menuAction()->objectName() == name) return m->menuAction();
    return nullptr;
}

void frmTray::SetEnabled(const QString& name, bool enabled) {
    QAction* a = Entry(name);
    if (!a) return;
    // War Center says where it works while it is off.
    if (name == QLatin1String("mnuTrayWarCenter"))
        a->setToolTip(enabled ? QString() : QLatin1String(kWarCenterElsewhere));
    a->setEnabled(enabled);
}

void frmTray::ShowWindow(const frmMainSub* window) {
    for (const auto& [name, enabled] : TrayEntriesOf(ServerWindows::Of(window)))
        SetEnabled(name, enabled);
}

bool frmTray::OpenFor(const frmMainSub* window, const QString& name) const {
    // An entry of a game's sub-menu belongs to that game.
    QString game;
    for (const MenuEntry& e : MenuEntries())
        if (name == e.name && !e.parent.isEmpty()) game = e.parent;
    if (game.isEmpty()) return true;
    for (const auto& [entry, enabled] : TrayEntriesOf(ServerWindows::Of(window)))
        if (entry == game) return enabled;
    return true;
}

void frmTray::mnuTrayExit_Click() {
    for (const char* name : kToolWindows)
        if (QWidget* window = modFormControls::FindForm(QLatin1String(name))) window->close();
    emit exitClicked();
}

frmMainSub* frmTray::activeWindow() {
    return qobject_cast<frmMainSub*>(ServerWindows::Active().Widget());
}

QString frmTray::PromoteLine() {
    // Without a web host there is no address to send the players to.
    if (!WebServices::Configured())
        return QStringLiteral("say \"^7This server is using ^4%1 %2 ||\"")
            .arg(App::ProductName, App::Version);
    return QStringLiteral("say \"^7This server is using ^4%1 %2 || ^7Visit ^4%3 ||\"")
        .arg(App::ProductName, App::Version, WebServices::Host());
}
