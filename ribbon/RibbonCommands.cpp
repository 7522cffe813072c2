#include "ribbon/RibbonCommands.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "profiles/frmAdminControlDelete.h"
#include "profiles/frmAdminControlManager.h"
#include "punkbuster/frmSettingsFTP.h"
#include "ribbon/CreateRibbonBar.h"
#include "ribbon/RibbonActions.h"
#include "ribbon/RibbonState.h"
#include "ribbon/RibbonStyles.h"
#include "server/WindowContext.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/frmSearchConsole.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/messaging/ConfigListing.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/messaging/RotationReading.h"
#include "server/players/AutoScreenshots.h"

#include <QLineEdit>
#include <QTimer>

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
    if (c.active) c.window()->Run(WindowOperation::Connect);
    return Common;
}

RibbonEnd Disconnect(const RibbonCommand& c) {
    if (c.active) c.window()->Run(WindowOperation::Disconnect);
    return Common;
}

RibbonEnd Reconnect(const RibbonCommand& c) {
    if (c.active) c.window()->Run(WindowOperation::Disconnect);
    // The new connect comes from the event loop, once the waiting socket and
    // timer events have run, and goes to whatever window is active by then
    // (none, when the admin closed it meanwhile).
    QTimer::singleShot(0, c.host->RibbonOwner(), [] {
        if (const ServerWindow now = ServerWindows::Active()) now.Context()->Run(WindowOperation::Connect);
    });
    return Common;
}

// The map commands: the command goes out after the in-game announcement.
struct MapCommand {
    int id = 0;
    const char* command = nullptr;
    const char* announcement = nullptr;
};
const MapCommand kMapCommands[] = {
    {.id = 2011, .command = "map_restart", .announcement = "map restart"},
    {.id = 2012, .command = "fast_restart", .announcement = "fast map restart"},
    {.id = 2013, .command = "map_rotate", .announcement = "next map"},
};

RibbonEnd SendMapCommand(const RibbonCommand& c) {
    for (const MapCommand& m : kMapCommands)
        if (m.id == c.control->id() && c.active)
            (new AnnouncedChange(*c.connection(), c.active.Widget(), QLatin1String(m.command),
                                 QLatin1String(m.announcement)))
                ->Start();
    return Common;
}

// Only an item of the combo's own list goes to the server: the text may be
// the map the server reported, which is never sent back as a command. Any
// other text counts as none.
QString ChosenItem(const RibbonControl& control) {
    const QString text = control.text();
    return control.listItems().contains(text) ? text : QString();
}

// The announcement names a gametype in capitals, a map as it is.
RibbonEnd ChangeAfterQuestion(const RibbonCommand& c, const QString& what, const QString& command,
                              const QString& announced) {
    const QString item = ChosenItem(*c.control);
    if (item.isEmpty()) return Early;
    // A change of map or gametype ends the round for everyone: Enter and
    // Escape leave it.
    const bool yes = Prompt::Confirm(
        QStringLiteral("Are you sure you want to change the current %1 to %2?").arg(what, item),
        QString::fromLatin1(App::ProductName), Prompt::Icon::Information);
    if (yes && c.active)
        (new AnnouncedChange(*c.connection(), c.active.Widget(), command + item,
                             QStringLiteral("%1 changed to %2").arg(what, announced)))
            ->Start();
    return Common;
}

RibbonEnd ChangeMap(const RibbonCommand& c) {
    const QString item = ChosenItem(*c.control);
    return ChangeAfterQuestion(c, QStringLiteral("map"), QStringLiteral("map "), item);
}

RibbonEnd ChangeGametype(const RibbonCommand& c) {
    const QString item = ChosenItem(*c.control);
    return ChangeAfterQuestion(c, QStringLiteral("gametype"), QStringLiteral("g_gametype "), item.toUpper());
}

// The dialogs of the active window's game, by the ribbon's buttons: the
// place of the dialog among those its game's row offers (settings, maps,
// gametype, then the extra dialog).
struct GameDialog {
    int id = 0;
    int offered = 0;
};
const GameDialog kGameDialogs[] = {
    {.id = 2061, .offered = 0}, {.id = 2062, .offered = 1}, {.id = 2016, .offered = 1},
    {.id = 2063, .offered = 2}, {.id = 2023, .offered = 2}, {.id = 2064, .offered = 3},
};

RibbonEnd OpenGameDialog(const RibbonCommand& c) {
    if (!c.active) return Common;
    const QList<Games::OfferedDialog> offered = Games::Offered(Games::ByCode(c.connection()->Game()));
    for (const GameDialog& d : kGameDialogs)
        if (d.id == c.control->id() && d.offered < offered.size())
            DialogRegistry::OpenModal(offered[d.offered].form, c.host->RibbonOwner());
    return Common;
}

// Dialogs that open whatever window is active.
struct FixedDialog {
    int id = 0;
    const char* name = nullptr;
};
const FixedDialog kFixedDialogs[] = {
    {.id = 2015, .name = "frmCustomMapImport"}, {.id = 2034, .name = "frmDialogPunkbuster"},
    {.id = 2037, .name = "frmPunkbusterSS"},    {.id = 4011, .name = "frmDialogGeneral"},
    {.id = 4033, .name = "frmDialogWarCenter"},
};

RibbonEnd OpenFixedDialog(const RibbonCommand& c) {
    for (const FixedDialog& d : kFixedDialogs)
        if (d.id == c.control->id()) DialogRegistry::OpenModal(QLatin1String(d.name), c.host->RibbonOwner());
    return Common;
}

// PunkBuster commands go out at once; the reply shows in the console.
struct PunkBusterCommand {
    int id = 0;
    const char* command = nullptr;
};
const PunkBusterCommand kPunkBusterCommands[] = {
    {.id = 2031, .command = "pb_sv_update"},
    {.id = 2032, .command = "pb_sv_restart"},
    {.id = 2033, .command = "pb_sv_getss"},
};

RibbonEnd SendPunkBusterCommand(const RibbonCommand& c) {
    for (const PunkBusterCommand& p : kPunkBusterCommands)
        if (p.id == c.control->id() && c.active) c.connection()->SendCommand(QLatin1String(p.command));
    return Common;
}

// Switches the server's automatic screenshots and reads the state back.
RibbonEnd AutoScreenshots(const RibbonCommand& c) {
    if (c.active) c.window()->Features().autoScreenshots->SwitchAutoScreenshots(!c.control->checked());
    return Common;
}

RibbonEnd RetrieveConfigs(const RibbonCommand& c) {
    if (c.active) c.window()->Features().configExecuter->RetrieveConfigs();
    return Common;
}

RibbonEnd ExecuteConfig(const RibbonCommand& c) {
    const QString file = c.control->text();
    // Only a file of the listing's kind is run: any other text would give
    // "exec" more than one file name to read.
    if (c.control->listIndex() < 0 || !ConfigListing::PlainFileName(file)) {
        Prompt::MsgBox(QStringLiteral("Choose a configfile..."), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       QStringLiteral("Error: configfile"));
        return Common;
    }
    // The notice only for a command that went out; a refusal has said why
    // in its permission box.
    const auto told = [file](RconSent sent) {
        if (sent == RconSent::Refused) return;
        if (sent != RconSent::Yes) {
            Prompt::MsgBox(
                QStringLiteral("The config file %1 was not run: not connected to the server.").arg(file),
                Prompt::Buttons::Ok, Prompt::Icon::Warning, QStringLiteral("Error: configfile"));
            return;
        }
        Prompt::MsgBox(QStringLiteral("Executing config file (%1)...").arg(file), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("Executing..."));
    };
    if (!c.active) {
        told(RconSent::NotConnected);
        return Common;
    }
    AskedRequest* sent = c.connection()->SendCommand(QStringLiteral("exec ") + file);
    QObject::connect(sent, &AskedRequest::ended, sent, [told](const RconReply& reply) { told(reply.sent); });
    return Common;
}

// The next-map notice on or off; on only aims the notice at a connected
// server, a window without one keeps the wish for its connect.
RibbonEnd NextMapNotice(const RibbonCommand& c) {
    if (!c.active) return Common;
    NextMapNoticeSender* notice = c.window()->Features().nextMapNotice;
    if (c.control->checked()) {
        Preferences::Write(Preferences::NextMapNotify, QStringLiteral("0"), c.profileFolder);
        notice->Stop();
        return Common;
    }
    Preferences::Write(Preferences::NextMapNotify, QStringLiteral("1"), c.profileFolder);
    if (&Games::ByCode(c.connection()->Game()) == &Games::NotConnected()) return Common;
    notice->StartNextMapNotice(5);
    return Common;
}

// Intervals under ten seconds, and anything that is no number, become a
// minute: the text is stored only as the notice will read it.
RibbonEnd NextMapInterval(const RibbonCommand& c) {
    if (!c.active) return Common;
    const QString text = c.control->text();
    Preferences::Write(Preferences::NextMapNotifyTime,
                       RotationReading::ReadInterval(text).rewrite ? QStringLiteral("60") : text,
                       c.profileFolder);
    return Common;
}

RibbonEnd FtpSettings(const RibbonCommand& c) {
    frmSettingsFTP::Open(c.host->RibbonOwner());
    return Common;
}

RibbonEnd SponsorLink(const RibbonCommand& c) {
    c.host->OpenSponsorLink(c.control->id());
    return Common;
}

RibbonEnd JoinServer(const RibbonCommand& c) {
    if (c.active) c.window()->Run(WindowOperation::Join);
    return Common;
}

// The game folders dialog; the ribbon's folder cache follows it after every command.
RibbonEnd OpenGameDirectories(const RibbonCommand& c) {
    RibbonActions::OpenByName(c, QStringLiteral("frmSettingsGameDirectories"), true);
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
    frmAdminControlManager::ShowAdminControlManager(c.active ? c.connection()->Profile().address : QString(),
                                                    c.active ? c.connection()->Profile().port : QString(),
                                                    c.active ? c.connection()->Profile().password : QString(),
                                                    c.host->RibbonOwner());
    return Common;
}

RibbonEnd DeleteAdminControlFile(const RibbonCommand& c) {
    frmAdminControlDelete::ShowAdminControlDelete(c.host->RibbonOwner());
    return Common;
}

RibbonEnd ShortkeysEnable(const RibbonCommand& c) {
    c.host->SwitchShortkeys(true);
    return Common;
}

RibbonEnd ShortkeysDisable(const RibbonCommand& c) {
    c.host->SwitchShortkeys(false);
    return Common;
}

const RibbonCommandRow kCommands[] = {
    // Home: map options.
    {.id = 2011, .action = SendMapCommand},
    {.id = 2012, .action = SendMapCommand},
    {.id = 2013, .action = SendMapCommand},
    {.id = 2014, .action = ChangeMap},
    {.id = 2015, .action = OpenFixedDialog},
    {.id = 2016, .action = OpenGameDialog},
    // Home: gametype options.
    {.id = 2022, .action = ChangeGametype},
    {.id = 2023, .action = OpenGameDialog},
    // Home: PunkBuster options.
    {.id = 2031, .action = SendPunkBusterCommand},
    {.id = 2032, .action = SendPunkBusterCommand},
    {.id = 2033, .action = SendPunkBusterCommand},
    {.id = 2036, .action = AutoScreenshots},
    {.id = 2037, .action = OpenFixedDialog},
    {.id = 2034, .action = OpenFixedDialog},
    // Home: game dialogs.
    {.id = 4011, .action = OpenFixedDialog},
    {.id = 2061, .action = OpenGameDialog},
    {.id = 2062, .action = OpenGameDialog},
    {.id = 2063, .action = OpenGameDialog},
    {.id = 2064, .action = OpenGameDialog},
    // Home: sponsors.
    {.id = 2051, .action = SponsorLink},
    {.id = 2052, .action = SponsorLink},
    {.id = 2053, .action = SponsorLink},
    {.id = 2054, .action = SponsorLink},
    {.id = 2055, .action = SponsorLink},
    {.id = 2056, .action = SponsorLink},
    // Server Tools.
    {.id = 3011, .action = NextMapNotice},
    {.id = 3012, .action = NextMapInterval},
    {.id = 2041, .action = ExecuteConfig},
    {.id = 2042, .action = RetrieveConfigs},
    {.id = 4033, .action = OpenFixedDialog},
    // Join Game.
    {.id = 10011, .action = JoinServer},
    {.id = 10012, .action = RibbonActions::Toggle},
    {.id = 10013, .action = RibbonActions::Toggle},
    {.id = 10014, .action = RibbonActions::Toggle},
    {.id = 10015, .action = RibbonActions::Toggle},
    {.id = 10021, .action = OpenGameDirectories},
    {.id = 10022, .action = RibbonActions::StartGameClient},
    {.id = 10023, .action = RibbonActions::StartGameClient},
    {.id = 10024, .action = RibbonActions::StartGameClient},
    {.id = 10025, .action = RibbonActions::StartGameClient},
    {.id = 10026, .action = RibbonActions::StartGameClient},
    {.id = 10031, .action = RibbonActions::Toggle},
    // Console.
    {.id = 5011, .action = RibbonActions::CopyPane},
    {.id = 5012, .action = RibbonActions::ClearPane},
    {.id = 5021, .action = SearchConsole},
    {.id = 5022, .action = RibbonActions::SelectAllPane},
    {.id = 5031, .action = RibbonActions::PaneFontSize},
    {.id = 5032, .action = RibbonActions::PaneColour},
    {.id = 5033, .action = RibbonActions::PaneColour},
    {.id = 5034, .action = RibbonActions::PaneColour},
    {.id = 5035, .action = RibbonActions::PaneColour},
    {.id = 5040, .action = RibbonActions::Toggle},
    {.id = 5041, .action = RibbonActions::Toggle},
    {.id = 5042, .action = RibbonActions::StatusRefresh},
    {.id = 5043, .action = RibbonActions::StatusInterval},
    // Ingame Chat; its size combo and gallery carry id 0.
    {.id = 6011, .action = RibbonActions::ChatSettings},
    {.id = 6021, .action = RibbonActions::CopyPane},
    {.id = 6022, .action = RibbonActions::ClearPane},
    {.id = 6031, .action = SearchIngameChat},
    {.id = 6032, .action = RibbonActions::SelectAllPane},
    {.id = 0, .action = RibbonActions::PaneFontSize},
    {.id = 6051, .action = RibbonActions::PaneColour},
    {.id = 6052, .action = RibbonActions::PaneColour},
    {.id = 6053, .action = RibbonActions::PaneColour},
    {.id = 6054, .action = RibbonActions::PaneColour},
    // Preferences.
    {.id = 7012, .action = RibbonActions::Toggle},
    {.id = 7013, .action = RibbonActions::Toggle},
    {.id = 7014, .action = RibbonActions::Toggle},
    {.id = 7032, .action = RibbonActions::Language},
    {.id = 7041, .action = FtpSettings},
    // Messages.
    {.id = 8011, .action = RibbonActions::Toggle},
    {.id = 8012, .action = RibbonActions::Toggle},
    {.id = 8013, .action = RibbonActions::Toggle},
    {.id = 8021, .action = RibbonActions::Toggle},
    {.id = 8022, .action = RibbonActions::Toggle},
    {.id = 8023, .action = RibbonActions::Toggle},
    {.id = 8024, .action = RibbonActions::Toggle},
    {.id = 8025, .action = RibbonActions::ChatTagSwitch},
    {.id = 8032, .action = RibbonActions::PrivateMessageColour},
    {.id = 8033, .action = RibbonActions::PrivateMessageColour},
    {.id = 8034, .action = RibbonActions::PrivateMessageColour},
    {.id = 8035, .action = RibbonActions::PrivateMessageColour},
    {.id = 8036, .action = RibbonActions::PrivateMessageColour},
    {.id = 8037, .action = RibbonActions::PrivateMessageColour},
    {.id = 8038, .action = RibbonActions::PrivateMessageColour},
    {.id = 8039, .action = RibbonActions::PrivateMessageColour},
    {.id = 8040, .action = RibbonActions::PrivateMessageColour},
    {.id = 8041, .action = RibbonActions::PrivateMessageColour},
    // Tools popup.
    {.id = 20000, .action = RibbonActions::AlwaysOnTop},
    {.id = 20001, .action = RibbonActions::LoadOnStartup},
    {.id = 20002, .action = RibbonActions::Ostrelle},
    {.id = 20051, .action = CreateAdminControlFile},
    {.id = 20052, .action = RibbonActions::ImportAdminControlFile},
    {.id = 20053, .action = DeleteAdminControlFile},
    {.id = 20061, .action = ShortkeysEnable},
    {.id = 20062, .action = ShortkeysDisable},
    {.id = 20063, .action = RibbonActions::ShortkeysSetup},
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
    const ServerWindow active = ServerWindows::Active();
    const RibbonCommand command{.control = control,
                                .host = &host,
                                .active = active,
                                .profileFolder = active ? active.Context()->ProfileFolder() : QString()};
    const int id = control->id();
    if (id == kRibbonPassOverId) return Common;
    for (const RibbonCommandRow& row : rows)
        if (row.id == id) return row.action ? row.action(command) : Common;
    Prompt::MsgBox(QStringLiteral("Feature not available"), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                   QString::fromLatin1(App::ProductName));
    return Common;
}

void FillConfigList(RibbonBar* bar, const QStringList&) {
    // The entries came from the window that retrieved them, which need not be
    // the active one: the list shows the active window's.
    RibbonControl* combo = bar ? bar->findControl(2041, RibbonKind::ComboBox) : nullptr;
    if (combo) ShowConfigList(*combo, ServerWindows::Active());
}
