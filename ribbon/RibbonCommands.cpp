#include "ribbon/RibbonCommands.h"

#include "core/DialogRegistry.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "platform/ribbon/RibbonElements.h"
#include "profiles/frmAdminControlDelete.h"
#include "profiles/frmAdminControlManager.h"
#include "ribbon/CreateRibbonBar.h"
#include "ribbon/RibbonStyles.h"
#include "server/frmMainSub.h"
#include "server/frmSearchConsole.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

using enum RibbonEnd;

RibbonEnd Style(const RibbonCommand& c) {
    ExecuteStyleCommand(c.control->bar(), c.control->id());
    return Common;
}

// The program ends inside the row.
RibbonEnd Exit(const RibbonCommand& c) {
    c.host->ExitVantor();
    return Early;
}

RibbonEnd Connect(const RibbonCommand& c) {
    if (c.active) c.active->ConnectServer();
    return Common;
}

RibbonEnd Disconnect(const RibbonCommand& c) {
    if (c.active) c.active->DisconnectServer();
    return Common;
}

RibbonEnd Reconnect(const RibbonCommand& c) {
    if (c.active) c.active->DisconnectServer();
    // The waiting socket and timer events run before the new connect, which
    // goes to whatever window is active by then.
    QCoreApplication::processEvents();
    if (frmMainSub* now = frmMainSub::Active()) now->ConnectServer();
    return Common;
}

// General works on the active server window; without one there is nothing to set.
RibbonEnd OpenGeneral(const RibbonCommand& c) {
    if (c.active) DialogRegistry::OpenModal(QStringLiteral("frmDialogGeneral"), c.host->RibbonOwner());
    return Common;
}

RibbonEnd SearchConsole(const RibbonCommand& c) {
    frmSearchConsole::Open(QStringLiteral("Console"), c.host->RibbonOwner());
    return Common;
}

RibbonEnd SearchIngameChat(const RibbonCommand& c) {
    frmSearchConsole::Open(QStringLiteral("IngameChat"), c.host->RibbonOwner());
    return Common;
}

RibbonEnd CreateAdminControlFile(const RibbonCommand& c) {
    frmAdminControlManager::ShowAdminControlManager(c.active ? c.active->txtServerIP->text() : QString(),
                                                    c.active ? c.active->txtServerPORT->text() : QString(),
                                                    c.active ? c.active->txtServerRCON->text() : QString(),
                                                    c.host->RibbonOwner());
    return Common;
}

RibbonEnd DeleteAdminControlFile(const RibbonCommand& c) {
    frmAdminControlDelete::ShowAdminControlDelete(c.host->RibbonOwner());
    return Common;
}

RibbonEnd ShortkeysEnable(const RibbonCommand& c) {
    c.host->ShortkeysENABLE();
    return Common;
}

RibbonEnd ShortkeysDisable(const RibbonCommand& c) {
    c.host->ShortkeysDISABLE();
    return Common;
}

RibbonEnd ShortkeysSetup(const RibbonCommand& c) {
    DialogRegistry::OpenModeless(QStringLiteral("frmShortkeys"), c.host->RibbonOwner());
    return Common;
}

const RibbonCommandRow kCommands[] = {
    // Home: map options.
    {.id = 2011},
    {.id = 2012},
    {.id = 2013},
    {.id = 2014},
    {.id = 2015},
    {.id = 2016},
    // Home: gametype options.
    {.id = 2022},
    {.id = 2023},
    // Home: PunkBuster options.
    {.id = 2031},
    {.id = 2032},
    {.id = 2033},
    {.id = 2036},
    {.id = 2037},
    {.id = 2034},
    // Home: game dialogs.
    {.id = 4011, .action = OpenGeneral},
    {.id = 2061},
    {.id = 2062},
    {.id = 2063},
    {.id = 2064},
    // Home: sponsors.
    {.id = 2051},
    {.id = 2052},
    {.id = 2053},
    {.id = 2054},
    {.id = 2055},
    {.id = 2056},
    // Server Tools.
    {.id = 3011},
    {.id = 3012},
    {.id = 2041},
    {.id = 2042},
    {.id = 4033},
    // Join Game.
    {.id = 10011},
    {.id = 10012},
    {.id = 10013},
    {.id = 10014},
    {.id = 10015},
    {.id = 10021},
    {.id = 10022},
    {.id = 10023},
    {.id = 10024},
    {.id = 10025},
    {.id = 10026},
    {.id = 10031},
    // Console.
    {.id = 5011},
    {.id = 5012},
    {.id = 5021, .action = SearchConsole},
    {.id = 5022},
    {.id = 5031},
    {.id = 5032},
    {.id = 5033},
    {.id = 5034},
    {.id = 5035},
    {.id = 5040},
    {.id = 5041},
    {.id = 5042},
    {.id = 5043},
    // Ingame Chat; its size combo and gallery carry id 0.
    {.id = 6011},
    {.id = 6021},
    {.id = 6022},
    {.id = 6031, .action = SearchIngameChat},
    {.id = 6032},
    {.id = 0},
    {.id = 6051},
    {.id = 6052},
    {.id = 6053},
    {.id = 6054},
    // Preferences.
    {.id = 7012},
    {.id = 7013},
    {.id = 7014},
    {.id = 7032},
    {.id = 7041},
    // Messages.
    {.id = 8011},
    {.id = 8012},
    {.id = 8013},
    {.id = 8021},
    {.id = 8022},
    {.id = 8023},
    {.id = 8024},
    {.id = 8025},
    {.id = 8032},
    {.id = 8033},
    {.id = 8034},
    {.id = 8035},
    {.id = 8036},
    {.id = 8037},
    {.id = 8038},
    {.id = 8039},
    {.id = 8040},
    {.id = 8041},
    // Tools popup.
    {.id = 20000},
    {.id = 20001},
    {.id = 20002},
    {.id = 20051, .action = CreateAdminControlFile},
    {.id = 20052},
    {.id = 20053, .action = DeleteAdminControlFile},
    {.id = 20061, .action = ShortkeysEnable},
    {.id = 20062, .action = ShortkeysDisable},
    {.id = 20063, .action = ShortkeysSetup},
    {.id = 20071, .action = Style},
    {.id = 20072, .action = Style},
    {.id = 20073, .action = Style},
    {.id = 20074, .action = Style},
    {.id = 20081, .action = Style},
    {.id = 20082, .action = Style},
    {.id = 20083, .action = Style},
    {.id = 20091, .action = Style},
    // Quick-access bar.
    {.id = 1050, .action = Connect},
    {.id = 1051, .action = Disconnect},
    {.id = 1052, .action = Reconnect},
    // Backstage.
    {.id = BackstageIds::Exit, .action = Exit},
};

} // namespace

std::span<const RibbonCommandRow> RibbonCommands() {
    return kCommands;
}

RibbonEnd RunRibbonCommand(RibbonControl* control, RibbonHost& host, std::span<const RibbonCommandRow> rows) {
    if (!control) return Early;
    frmMainSub* active = frmMainSub::Active();
    const RibbonCommand command{.control = control,
                                .host = &host,
                                .active = active,
                                .profileFolder = active ? active->ProfileFolder() : QString()};
    const int id = control->id();
    if (id == kRibbonPassOverId) return Common;
    for (const RibbonCommandRow& row : rows)
        if (row.id == id) return row.action ? row.action(command) : Common;
    Prompt::MsgBox(QStringLiteral("Feature not available"), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                   QString::fromLatin1(App::ProductName));
    return Common;
}
