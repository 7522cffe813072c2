// The window's pop-up menus, built from one table. The player lists, team
// status and history code fill and open them.
#include "server/frmMainSub.h"

#include <QAction>
#include <QMenu>

namespace {

// Builds five pop-up menus of the window from one constant table. Each entry is a flat row whose
// parent index gives its place in the tree, and buildMenus turns it into a separator, a sub-menu
// or an action, asking hasChildren to tell the last two apart. The finished menus go into the
// window's own menu pointers, and the object names set on the way let other code find an entry
// later.
struct MenuItem {
    // Becomes the Qt object name. Form_Load finds actions such as mnuTeamStatusPM1 by it, so a
    // rename here must be made there too.
    const char* name;
    const char* caption; // "-" is a separator
    int parent;          // index of the parent entry in the same table, -1 for the menu itself
};

struct MenuTable {
    const char* name;
    const char* caption;
    // Only a view: the array behind it lives as long as the table it was written in, here kMenus,
    // and copying a MenuTable does not copy the entries.
    std::initializer_list<MenuItem> items;
};

// Parent indexes count from 0 within each table, and a parent must stand before its children.
// Inserting an entry shifts the later ones: a new row ahead of mnuKickBan would turn the parents
// 11, 12, 15 and 18 into 12, 13, 16 and 19.
const MenuTable kMenus[] = {
    {"mnuCommunicationOptions",
     "Communication",
     {{"mnuAdd", "Add to message", -1},
      {"mnuAddTitle", "", 0},
      {"mnuAddPlayer", "", 0},
      {"mnuSendPM", "Send PM", -1},
      {"mnuSendPMTitle", "", 3},
      {"mnuSendPMPlayer", "", 3},
      {"mnuHelpSep6", "-", -1},
      {"mnuGetPlayerinfo", "Get playerinfo", -1},
      {"mnuGetPlayerinfoTitle", "", 7},
      {"mnuGetPlayerinfoPlayer", "", 7},
      {"mnuHelpSep7", "-", -1},
      {"mnuKickBan", "Kick/Ban", -1},
      {"mnuKick", "Kick", 11},
      {"mnuKickTitle", "", 12},
      {"mnuKickPlayer", "", 12},
      {"mnuTempBan", "Temporary Ban", 11},
      {"mnuTempBanTitle", "", 15},
      {"mnuTempBanPlayer", "", 15},
      {"mnuBan", "Ban", 11},
      {"mnuBanTitle", "", 18},
      {"mnuBanPlayer", "", 18}}},
    {"mnuPlayerlistP",
     "Playerlist P",
     {{"mnuPlayerlistPCKick", "Clientnumber Kick", -1},
      {"mnuPlayerlistPPKick", "Playername Kick", -1},
      {"mnuPlayerlistPSep1", "-", -1},
      {"mnuPlayerlistPCBan", "Clientnumber Ban", -1},
      {"mnuPlayerlistPPBan", "Playername Ban", -1},
      {"mnuPlayerlistPSep2", "-", -1},
      {"mnuPlayerlistPCTempBan", "Clientnumber Temp Ban", -1},
      {"mnuPlayerlistPPTempBan", "Playername Temp Ban", -1},
      {"mnuPlayerlistPSep3", "-", -1},
      {"mnuPlayerlistPKickAll", "Kick All", -1}}},
    {"mnuPlayerlistPB",
     "Playerlist PB",
     {{"mnuPlayerlistPBSS", "Take Screenshot ()", -1},
      {"mnuPlayerlistPBSep1", "-", -1},
      {"mnuPlayerlistPBCopy", "Copy ()", -1},
      {"mnuPlayerlistPBCopyGUID", "GUID", 2},
      {"mnuPlayerlistPBCopyIP", "IP", 2},
      {"mnuPlayerlistPBCopyName", "Name", 2},
      {"mnuPlayerlistPBSep2", "-", -1},
      {"mnuPlayerlistPBKick", "Kick", -1},
      {"mnuPlayerlistPBKickClientnumber", "Clientnumber ()", 7},
      {"mnuPlayerlistPBKickName", "Name ()", 7},
      {"mnuPlayerlistPBBan", "Ban", -1},
      {"mnuPlayerlistPBBanClientnumber", "Clientnumber ()", 10},
      {"mnuPlayerlistPBBanName", "Name ()", 10},
      {"mnuPlayerlistPBGUIDBan", "GUID Ban", -1},
      {"mnuPlayerlistPBGUIDBanBan", "Ban ()", 13},
      {"mnuPlayerlistPBGUIDBanMultiple", "Ban \"\" on multiple servers at once", 13},
      {"mnuPlayerlistPBSep3", "-", -1},
      {"mnuPlayerlistPBPWP", "Powerpoints", -1},
      {"mnuPlayerlistPBPWPSet", "Set Powerpoints", 17}}},
    {"mnuTeamStatusOptions",
     "Team Status",
     {{"mnuTeamStatusPM", "Private Messages", -1},
      {"mnuTeamStatusPM1", "Join to play or leave please, %pname%", 0},
      {"mnuTeamStatusPM2", "You will be kicked if you stay spectating, %pname%", 0},
      {"mnuTeamStatusPM3", "Change team please, %pname%", 0},
      {"mnuTeamStatusSep2", "-", 0},
      {"mnuTeamStatusPMCustomFast", "Fast custom message", 0},
      {"mnuTeamStatusPMCustomSep1", "-", 0},
      {"mnuTeamStatusPMCustomManage", "Manage custom messages", 0},
      {"mnuTeamStatusPMCustomText", "", 0},
      {"mnuTeamStatusSep1", "-", -1},
      {"mnuTeamStatusKick", "Kick %pname%", -1},
      {"mnuTeamStatusSep3", "-", -1},
      {"mnuTeamStatusBan", "Ban %pname%", -1}}},
    {"mnuHistoryPB",
     "History Punkbuster",
     {{"mnuHistoryPBShowInfo", "Show info panel", -1},
      {"mnuHistoryPBSep1", "-", -1},
      {"mnuHistoryPBChangePvtReason", "Change Private reason", -1}}},
};

// An entry is a sub-menu when a later entry names it as parent.
bool hasChildren(const MenuTable& table, int index) {
    for (const MenuItem& item : table.items)
        if (item.parent == index) return true;
    return false;
}

} // namespace

void frmMainSub::buildMenus() {
    // Matched to kMenus by position alone, so both must keep the same order and length.
    QMenu** targets[] = {&mnuCommunicationOptions, &mnuPlayerlistP, &mnuPlayerlistPB, &mnuTeamStatusOptions,
                         &mnuHistoryPB};
    int m = 0;
    for (const MenuTable& table : kMenus) {
        auto* menu = new QMenu(QString::fromLatin1(table.caption), this);
        menu->setObjectName(QLatin1String(table.name));
        *targets[m++] = menu;
        QList<QMenu*> submenus;
        int index = 0;
        for (const MenuItem& item : table.items) {
            // For example, mnuKickTitle has parent 12, the slot of mnuKick, which was itself added
            // under slot 11, mnuKickBan. The fallback to the menu covers only an index beyond the
            // slots filled so far. A separator's slot holds null, so a separator cannot serve as a
            // parent.
            QMenu* parent = item.parent < 0 ? menu : submenus.value(item.parent, menu);
            QMenu* sub = nullptr;
            if (QLatin1String(item.caption) == QLatin1String("-")) {
                QAction* sep = parent->addSeparator();
                sep->setObjectName(QLatin1String(item.name));
            } else if (hasChildren(table, index)) {
                sub = parent->addMenu(QString::fromLatin1(item.caption));
                // The name goes to the QMenu, not to its menuAction(), so a search for a QAction
                // of this name does not find it.
                sub->setObjectName(QLatin1String(item.name));
            } else {
                QAction* a = parent->addAction(QString::fromLatin1(item.caption));
                a->setObjectName(QLatin1String(item.name));
                // The title items and the player arrays get their texts at run time.
                if (!*item.caption) a->setVisible(false);
            }
            // Actions and separators append null, which keeps slot numbers equal to entry indexes.
            submenus.append(sub);
            ++index;
        }
    }
}
