#include "ribbon/CreateRibbonBar.h"

#include "platform/App.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"
#include "ribbon/RibbonCaptions.h"

#include <QMainWindow>

#include <exception>

namespace {

// Tabs in the order of creation; position 2 is never used, so Join Game
// lands third.
struct TabRow {
    int position;
    int id;
    const char* key;
};
const TabRow kTabs[] = {
    {0, 2000, "RIBBON_HOME"},     {1, 3000, "RIBBON_SERVERTOOLS"}, {3, 10000, "RIBBON_JOINGAME"},
    {4, 5000, "RIBBON_CONSOLE"},  {5, 6000, "RIBBON_INGAMECHAT"},  {6, 7000, "RIBBON_PREFERENCES"},
    {7, 8000, "RIBBON_MESSAGES"},
};

// Groups of each tab; a group without key has a fixed caption.
struct GroupRow {
    int tabId;
    int id;
    const char* key;
    const char* fixed;
};
const GroupRow kGroups[] = {
    {2000, 2010, "ID_GROUP_MAPS", nullptr},
    {2000, 2020, "ID_GROUP_GAMETYPE", nullptr},
    {2000, 2030, "ID_GROUP_PUNKBUSTER_OPTIONS", nullptr},
    {2000, 2060, nullptr, "Game dialogs"},
    {3000, 3010, "ID_GROUP_SERVERTOOLS", nullptr},
    {3000, 2040, "ID_GROUP_DIALOGS_EXECUTER", nullptr},
    {3000, 4030, "ID_GROUP_DIALOGS_CENTERS", nullptr},
    {10000, 10010, "ID_GROUP_GAME_JOIN", nullptr},
    {10000, 10020, "ID_GROUP_GAME_DIRS", nullptr},
    {10000, 10030, "ID_GROUP_GAME_SETTINGS", nullptr},
    {5000, 5010, "ID_GROUP_CONSOLE_CLIPBOARD", nullptr},
    {5000, 5020, "ID_GROUP_CONSOLE_EDIT", nullptr},
    {5000, 5030, "ID_GROUP_CONSOLE_LAYOUT", nullptr},
    {5000, 0, "ID_GROUP_CONSOLE_PREFERENCES", nullptr},
    {6000, 6010, "ID_GROUP_INGAMECHAT_SETTINGS", nullptr},
    {6000, 6020, "ID_GROUP_INGAMECHAT_CLIPBOARD", nullptr},
    {6000, 6030, "ID_GROUP_INGAMECHAT_EDIT", nullptr},
    {6000, 6050, "ID_GROUP_INGAMECHAT_LAYOUT", nullptr},
    {7000, 7010, "ID_GROUP_PREFERENCES_GENERAL", nullptr},
    {7000, 7030, "ID_GROUP_PREFERENCES_LANGUAGE", nullptr},
    {7000, 7040, "ID_GROUP_PREFERENCES_FTP", nullptr},
    {8000, 8010, "ID_GROUP_MESSAGES_INGAME", nullptr},
    {8000, 8020, "ID_GROUP_MESSAGES_PROGRAMNAME", nullptr},
    {8000, 8030, "ID_GROUP_MESSAGES_PM", nullptr},
};

// Controls inside the groups, in the order of creation.
struct GroupControlRow {
    int groupId;
    int id;
    RibbonKind kind;
    const char* key;
    int iconId;
};
const GroupControlRow kGroupControls[] = {
    {5020, 5021, RibbonKind::Button, "ID_GROUP_CONSOLE_EDIT_SEARCH", 5021},
    {6030, 6031, RibbonKind::Button, "ID_GROUP_INGAMECHAT_EDIT_SEARCH", 6031},
};

// The Tools popup on the tab row (id 0) and its sub-popups; captions are
// the same in every language.
struct ToolsRow {
    int parent; // 0: the Tools popup itself
    int id;
    RibbonKind kind;
    const char* caption;
    bool beginGroup;
};
const ToolsRow kTools[] = {
    {0, 20000, RibbonKind::Button, "Always on Top", false},
    {0, 20001, RibbonKind::Button, "Load on startup", true},
    {0, 20002, RibbonKind::Button, "Ostrelle", true},
    {0, 20050, RibbonKind::Popup, "Admin Control", true},
    {20050, 20051, RibbonKind::Button, "Create AC file", false},
    {20050, 20052, RibbonKind::Button, "Import AC file", false},
    {20050, 20053, RibbonKind::Button, "Delete AC file", false},
    {0, 20060, RibbonKind::Popup, "Shortkeys", true},
    {20060, 20061, RibbonKind::Button, "Enable", false},
    {20060, 20062, RibbonKind::Button, "Disable", false},
    {20060, 20063, RibbonKind::Button, "Setup", false},
    {0, 20070, RibbonKind::Popup, "Styles", true},
    {20070, 20071, RibbonKind::Button, "2007 Blue", false},
    {20070, 20072, RibbonKind::Button, "2007 Silver", false},
    {20070, 20073, RibbonKind::Button, "2007 Black", false},
    {20070, 20074, RibbonKind::Button, "2007 Aqua", false},
    {20070, 20081, RibbonKind::Button, "2010 Blue", true},
    {20070, 20082, RibbonKind::Button, "2010 Silver", false},
    {20070, 20083, RibbonKind::Button, "2010 Black", false},
    {20070, 20091, RibbonKind::Button, "Scenic", true},
};

struct QuickAccessRow {
    int id;
    const char* key;
};
const QuickAccessRow kQuickAccess[] = {{1050, "ID_CONNECT"}, {1051, "ID_DISCONNECT"}, {1052, "ID_RECONNECT"}};

// Backstage items in order; captions are the same in every language.
struct BackstageRow {
    int id;
    const char* caption;
    const char* pageName; // null: a command
};
const BackstageRow kBackstage[] = {
    {BackstageIds::Profiles, "Profiles", "pageBackstageProfiles"},
    {BackstageIds::ProfilesLimited, "Limited Profiles", "pageBackstageProfilesLimited"},
    {BackstageIds::Update, "Update", "pageBackstageUpdate"},
    {BackstageIds::Help, "Help", "pageBackstageHelp"},
    {BackstageIds::Exit, "Exit", nullptr},
};

// The icon strip of the backstage: six images, the sixth for Exit.
const QList<int> kBackstageStripIds = {-1, -1, -1, -1, -1, BackstageIds::Exit};

// Runs one build step; a step that fails is skipped and the build goes on.
template <class F> void Step(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

QWidget* LoadPage(const BackstageRow& row, const RibbonSetup& setup) {
    const auto loader = setup.backstagePages.constFind(row.id);
    if (loader == setup.backstagePages.constEnd() || !*loader) {
        auto* empty = new QWidget;
        empty->setObjectName(QLatin1String(row.pageName));
        return empty;
    }
    return (*loader)();
}

} // namespace

void CreateBackstageView(RibbonBar* bar, QMainWindow* host, const RibbonSetup& setup) {
    RibbonBackstage* backstage = bar->createBackstage(host);
    RibbonBackstagePage* defaultPage = nullptr;
    for (const BackstageRow& row : kBackstage) {
        if (!row.pageName) {
            Step([&] { backstage->addCommand(row.id, QLatin1String(row.caption)); });
            continue;
        }
        // Each page loads on its own: one that fails leaves out only itself.
        Step([&] {
            QWidget* widget = LoadPage(row, setup);
            if (!widget) return;
            RibbonBackstagePage* page = backstage->addPage(row.id, QLatin1String(row.caption), widget);
            if (row.id == BackstageIds::Profiles) defaultPage = page;
        });
    }
    if (defaultPage) defaultPage->setDefault(true);
    RibbonImages::LoadStrip(App::File("res/BackstageIcons.png"), kBackstageStripIds);
}

RibbonBar* CreateRibbonBar(QMainWindow* host, const RibbonSetup& setup) {
    const RibbonCaptions captions = RibbonCaptions::Load();

    auto* bar = new RibbonBar(host);
    host->setMenuWidget(bar);

    Step([&] { CreateBackstageView(bar, host, setup); });

    RibbonControl* file = bar->systemButton();
    file->setIconId(1);
    file->setCaption("File");
    file->setStyle(1);
    file->setToolTip("Profiles Manager");
    file->setDescription("Use this menu to manage your profiles.\r\n\r\n"
                         "Load profiles, add new profiles, edit profiles and delete profiles.");

    QHash<int, RibbonTab*> tabs;
    for (const TabRow& row : kTabs)
        Step([&] { tabs.insert(row.id, bar->insertTab(row.position, captions(row.key), row.id)); });
    QHash<int, RibbonGroup*> groups;
    for (const GroupRow& row : kGroups)
        Step([&] {
            if (RibbonTab* tab = tabs.value(row.tabId)) {
                RibbonGroup* group =
                    tab->addGroup(row.key ? captions(row.key) : QLatin1String(row.fixed), row.id);
                if (row.id != 0) groups.insert(row.id, group);
            }
        });
    for (const GroupControlRow& row : kGroupControls)
        Step([&] {
            if (RibbonGroup* group = groups.value(row.groupId))
                group->add(row.kind, row.id, captions(row.key))->setIconId(row.iconId);
        });

    Step([&] {
        RibbonControl* tools = bar->tabRowControls()->add(RibbonKind::Popup, 0, "Tools");
        tools->setHeight(22);
        tools->setFlags(1);
        QHash<int, RibbonControl*> popups{{0, tools}};
        for (const ToolsRow& row : kTools) {
            RibbonControl* parent = popups.value(row.parent);
            if (!parent) continue;
            RibbonControl* c = parent->ensureCommandBar()->add(row.kind, row.id, QLatin1String(row.caption));
            c->setBeginGroup(row.beginGroup);
            if (row.kind == RibbonKind::Popup) popups.insert(row.id, c);
        }
    });

    for (const QuickAccessRow& row : kQuickAccess)
        Step([&] { bar->quickAccessControls()->add(RibbonKind::Button, row.id, captions(row.key)); });

    return bar;
}
