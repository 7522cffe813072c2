#include "shell/frmTray.h"

#include "core/DialogRegistry.h"
#include "core/WebServices.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "ribbon/RibbonState.h"
#include "server/ServerWindows.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerModeration.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QHash>
#include <QMenu>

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

// The menu top to bottom; a submenu's entries follow it.
const Entry kEntries[] = {
    {.name = "mnuTrayTitle", .caption = "", .separatorAfter = true},
    {.name = "mnuTrayCoD", .caption = "CoD", .act = Act::Submenu},
    {.name = "mnuTrayCoDSettings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD",
     .dialog = "frmDialogCoD"},
    {.name = "mnuTrayCoDMaps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD",
     .dialog = "frmDialogCoDMaps"},
    {.name = "mnuTrayCoDGametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD",
     .dialog = "frmDialogCoDGametype"},
    {.name = "mnuTrayCoDUO", .caption = "CoD: UO", .act = Act::Submenu},
    {.name = "mnuTrayCoDUOSettings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoDUO",
     .dialog = "frmDialogCoDUO"},
    {.name = "mnuTrayCoDUOMaps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoDUO",
     .dialog = "frmDialogCoDUOMaps"},
    {.name = "mnuTrayCoDUOGametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoDUO",
     .dialog = "frmDialogCoDUOGametype"},
    {.name = "mnuTrayCoD2", .caption = "CoD 2", .act = Act::Submenu},
    {.name = "mnuTrayCoD2Settings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD2",
     .dialog = "frmDialogCoD2"},
    {.name = "mnuTrayCoD2Maps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD2",
     .dialog = "frmDialogCoD2Maps"},
    {.name = "mnuTrayCoD2Gametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD2",
     .dialog = "frmDialogCoD2Gametype"},
    {.name = "mnuTrayCoD4", .caption = "CoD 4", .act = Act::Submenu},
    {.name = "mnuTrayCoD4Settings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD4",
     .dialog = "frmDialogCoD4"},
    {.name = "mnuTrayCoD4Maps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD4",
     .dialog = "frmDialogCoD4Maps"},
    {.name = "mnuTrayCoD4Gametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD4",
     .dialog = "frmDialogCoD4Gametype"},
    {.name = "mnuTrayCoD4PerksAttachments",
     .caption = "Perks/Attachments",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD4",
     .dialog = "frmDialogCoD4Perks"},
    {.name = "mnuTrayCoD5", .caption = "CoD: World at War", .act = Act::Submenu},
    {.name = "mnuTrayCoD5Settings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD5",
     .dialog = "frmDialogCoD5"},
    {.name = "mnuTrayCoD5Maps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD5",
     .dialog = "frmDialogCoD5Maps"},
    {.name = "mnuTrayCoD5Gametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD5",
     .dialog = "frmDialogCoD5Gametype"},
    {.name = "mnuTrayCoD6", .caption = "CoD: Modern Warfare 2", .act = Act::Submenu},
    {.name = "mnuTrayCoD6Settings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD6",
     .dialog = "frmDialogCoD6"},
    {.name = "mnuTrayCoD6Maps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD6",
     .dialog = "frmDialogCoD6Maps"},
    {.name = "mnuTrayCoD6Gametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD6",
     .dialog = "frmDialogCoD6Gametype"},
    {.name = "mnuTrayCoD7", .caption = "CoD: Black Ops", .separatorAfter = true, .act = Act::Submenu},
    {.name = "mnuTrayCoD7Settings",
     .caption = "Settings",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD7",
     .dialog = "frmDialogCoD7"},
    {.name = "mnuTrayCoD7Maps",
     .caption = "Maps",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD7",
     .dialog = "frmDialogCoD7Maps"},
    {.name = "mnuTrayCoD7Gametype",
     .caption = "Gametype",
     .act = Act::Dialog,
     .parent = "mnuTrayCoD7",
     .dialog = "frmDialogCoD7Gametype"},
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

QString caption(const char* name, const char* english) {
    return modMultiLanguage::Text(QStringLiteral("frmTray"), QLatin1String(name), QString::fromUtf8(english));
}

} // namespace

frmTray::frmTray(frmMain* main) : QObject(main), main_(main) {
    setObjectName(QStringLiteral("frmTray"));
    mnuTrayMain = new QMenu(caption("mnuTrayMain", "Main"));
    mnuTrayMain->setObjectName(QStringLiteral("mnuTrayMain"));
    QHash<QString, QMenu*> submenus;
    for (const ::Entry& e : kEntries) {
        QMenu* in = e.parent ? submenus.value(QLatin1String(e.parent)) : mnuTrayMain;
        QAction* action = nullptr;
        if (e.act == Act::Submenu) {
            QMenu* sub = in->addMenu(caption(e.name, e.caption));
            sub->setObjectName(QLatin1String(e.name));
            submenus.insert(QLatin1String(e.name), sub);
            action = sub->menuAction();
        } else {
            action = in->addAction(caption(e.name, e.caption));
            connect(action, &QAction::triggered, this, [this, &e] {
                // The window in front at the moment of the click; an entry
                // that is not that window's does nothing.
                frmMainSub* active = frmMain::ActiveForm();
                if (!OpenFor(active, QLatin1String(e.name))) return;
                switch (e.act) {
                case Act::Dialog:
                    DialogRegistry::OpenModal(QLatin1String(e.dialog), main_);
                    break;
                case Act::Map:
                    if (active)
                        active->moderation->SendFunction(QLatin1String(e.command), QLatin1String(e.change));
                    break;
                case Act::Promote:
                    if (active) active->connection->SendCommand(PromoteLine());
                    break;
                case Act::Toggle:
                    main_->MinimizeToTray();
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
        action->setObjectName(QLatin1String(e.name));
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
    connect(mnuTrayMain, &QMenu::aboutToShow, this, [this] { ShowWindow(frmMain::ActiveForm()); });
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
    for (const ::Entry& e : kEntries)
        if (name == QLatin1String(e.name) && e.parent) game = QLatin1String(e.parent);
    if (game.isEmpty()) return true;
    for (const auto& [entry, enabled] : TrayEntriesOf(ServerWindows::Of(window)))
        if (entry == game) return enabled;
    return true;
}

void frmTray::mnuTrayExit_Click() {
    for (const char* name : kToolWindows)
        if (QWidget* window = modFormControls::FindForm(QLatin1String(name))) window->close();
    main_->ShowExitQuestion();
}

QString frmTray::PromoteLine() {
    // Without a web host there is no address to send the players to.
    if (!WebServices::Configured())
        return QStringLiteral("say \"^7This server is using ^4%1 %2 ||\"")
            .arg(App::ProductName, App::Version);
    return QStringLiteral("say \"^7This server is using ^4%1 %2 || ^7Visit ^4%3 ||\"")
        .arg(App::ProductName, App::Version, WebServices::Host());
}
