#include "ribbon/RibbonState.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonElements.h"
#include "ribbon/RibbonStyles.h"
#include "ribbon/RibbonSwitches.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/messaging/ConfigListing.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/players/AutoScreenshots.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>

namespace {

// The private-message colour popup shows the stored colour's item: its
// caption (always English) and its picture. Values compare as exact text.
struct PrivateMessageColour {
    const char* value = nullptr;
    const char* caption = nullptr;
    int iconId = 0;
};
const PrivateMessageColour kPrivateMessageColours[] = {
    {.value = "0", .caption = "Black", .iconId = 8041},
    {.value = "255", .caption = "Red", .iconId = 8032},
    {.value = "65280", .caption = "Light green", .iconId = 8033},
    {.value = "65535", .caption = "Yellow", .iconId = 8034},
    {.value = "16711680", .caption = "Dark blue", .iconId = 8035},
    {.value = "16776960", .caption = "Light blue", .iconId = 8036},
    {.value = "16711935", .caption = "Purple", .iconId = 8037},
    {.value = "16777215", .caption = "White", .iconId = 8038},
    {.value = "32768", .caption = "Dark green", .iconId = 8039},
    {.value = "8421504", .caption = "Grey", .iconId = 8040},
};

// One call: the active window (empty: none), its profile folder chosen
// once, the main window's values and what the rule asks of it.
struct Call {
    ServerWindow active;
    QString profileFolder;
    const RibbonMainValues& main;
    RibbonStateEffects& effects;

    const WindowContext* window() const { return active.Context(); }
    const ServerConnection* connection() const { return active.Connection(); }
    QString tag() const { return active ? connection()->Game() : QString(); }
    // A window that has recognised its server's game (or holds a code no
    // game has).
    bool connected() const {
        return active && connection()->Game() != QLatin1String(Games::NotConnected().code);
    }
    const Games::Game& game() const { return Games::ByCode(tag()); }
    bool ranked() const { return active && connection()->Ranked() == RankedState::Ranked; }
};

struct Row;
using Rule = void (*)(const Row& row, RibbonControl& c, Call& call);
// Whether a command is open for the active window: the control's enabled
// state, and that of the tray entry that gives the same command.
using Open = bool (*)(const Call& call);

struct Row {
    int id = 0;
    Rule rule = nullptr;
    Open open = nullptr;                            // Enabled and WarCenter: when the control is enabled
    int Games::DialogPictures::*picture = nullptr;  // the game dialog buttons: their column
    const Preferences::Key* folder = nullptr;       // the game launch buttons: the folder they need
    QPlainTextEdit* WindowFeatures::*box = nullptr; // the console and chat tools: their box
};

// A switch's key as the program reads it where it acts on it: a missing or
// unreadable value reads by the key's own rule (mostly off), and a profile's
// key is off while no window is open.
bool SwitchOn(const RibbonControl& c, const Call& call) {
    const RibbonSwitch* s = FindRibbonSwitch(c.id());
    return s && Preferences::IsOn(*s->key, call.profileFolder);
}

void Connect(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(call.active && !call.connection()->Connected());
}

void Disconnect(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(call.active && call.connection()->Connected());
}

void WindowOpen(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(bool(call.active));
}

void AlwaysOn(const Row&, RibbonControl& c, Call&) {
    c.setEnabled(true);
}

// Enabled while the row's command is open.
void Enabled(const Row& row, RibbonControl& c, Call& call) {
    c.setEnabled(row.open(call));
}

bool PunkBusterRuns(const Call& call) {
    return call.active && call.game().antiCheat == Games::AntiCheat::PunkBuster &&
           call.connection()->AntiCheat() != AntiCheatState::Off;
}

// The chat's settings: those of the game log for a game that has one (by the
// server's game, or before the connect by the profile's), else those of
// PunkBuster's chat monitor; both belong to a profile.
void ChatSettings(const Row&, RibbonControl& c, Call& call) {
    if (!call.active || call.profileFolder.isEmpty()) {
        c.setEnabled(false);
        return;
    }
    const bool gameLog =
        call.game().gameLogSettings || Games::ByCode(call.connection()->Profile().game).gameLogSettings;
    c.setEnabled(gameLog || PunkBusterRuns(call));
}

void AutoScreenshots(const Row&, RibbonControl& c, Call& call) {
    if (call.active) c.setChecked(call.window()->Features().autoScreenshots->bPB_AutoSS);
}

void DialogPicture(const Row& row, RibbonControl& c, Call& call) {
    if (!call.connected()) {
        c.setIconId(c.id());
        c.setEnabled(false);
        return;
    }
    if (const int picture = call.game().ribbonPictures.*row.picture) c.setIconId(picture);
    c.setEnabled(true);
}

// A ranked server takes no gametype changes.
void GametypePicture(const Row& row, RibbonControl& c, Call& call) {
    DialogPicture(row, c, call);
    if (call.connected() && call.ranked()) c.setEnabled(false);
}

void PerksPicture(const Row&, RibbonControl& c, Call& call) {
    if (!call.connected()) {
        c.setIconId(c.id());
        c.setVisible(false);
        return;
    }
    const Games::ExtraDialog* extra = call.game().extraDialog;
    if (extra && extra->ribbonPicture) {
        c.setIconId(extra->ribbonPicture);
        c.setVisible(true);
    } else {
        c.setVisible(false);
    }
}

// The next-map notice: only where the window may use it; where it may not,
// it shows off (its timer turns it off there).
bool NextMapAllowed(const Call& call) {
    return call.active && call.connection()->Rights().ckAC_NextMapNotify;
}

void NextMapEnable(const Row&, RibbonControl& c, Call& call) {
    const bool allowed = NextMapAllowed(call);
    c.setEnabled(allowed);
    c.setChecked(allowed && SwitchOn(c, call));
}

void NextMapInterval(const Row&, RibbonControl& c, Call& call) {
    const bool allowed = NextMapAllowed(call);
    c.setEnabled(allowed);
    c.setText(allowed ? Preferences::Text(Preferences::NextMapNotifyTime, call.profileFolder) : QString());
}

void NextMapProgress(const Row&, RibbonControl& c, Call& call) {
    const bool allowed = NextMapAllowed(call);
    c.setEnabled(allowed);
    const QProgressBar* bar = allowed ? call.window()->Features().nextMapNotice->pbNextMapNotify : nullptr;
    if (!bar) {
        c.setPos(0);
        return;
    }
    c.setMax(bar->maximum());
    c.setPos(bar->value());
}

// War Center: for a connected server that is not ranked, of a game it is
// made for.
bool WarCenterOpen(const Call& call) {
    return call.active && !call.ranked() && &call.game() != &Games::NotConnected() && call.game().warCenter;
}

void WarCenter(const Row& row, RibbonControl& c, Call& call) {
    const bool open = row.open(call);
    c.setEnabled(open);
    c.setToolTip(open ? QString() : QLatin1String(kWarCenterElsewhere));
}

void ConfigList(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(bool(call.active));
    ShowConfigList(c, call.active);
}

void JoinServer(const Row&, RibbonControl& c, Call& call) {
    const Preferences::Key* folder = call.active ? call.game().joinFolder : nullptr;
    c.setEnabled(folder && !call.main.folders.Of(folder).isEmpty());
}

void LaunchGame(const Row& row, RibbonControl& c, Call& call) {
    c.setEnabled(!call.main.folders.Of(row.folder).isEmpty());
}

void Switch(const Row&, RibbonControl& c, Call& call) {
    c.setChecked(SwitchOn(c, call));
}

// A switch that an Admin Control window does not offer.
void OrdinaryProfileSwitch(const Row&, RibbonControl& c, Call& call) {
    const bool offered = call.active && !call.connection()->Profile().adminControl;
    c.setEnabled(offered);
    c.setChecked(offered && SwitchOn(c, call));
}

QPlainTextEdit* BoxOf(const Row& row, const Call& call) {
    return call.active ? call.window()->Features().*row.box : nullptr;
}

void CopyBox(const Row& row, RibbonControl& c, Call& call) {
    if (const QPlainTextEdit* box = BoxOf(row, call)) c.setEnabled(box->textCursor().hasSelection());
}

void ClearBox(const Row& row, RibbonControl& c, Call& call) {
    if (const QPlainTextEdit* box = BoxOf(row, call)) c.setEnabled(!box->document()->isEmpty());
}

// The size combo and its gallery; the other controls of the same id (the
// chat's id 0 is shared) take no text.
void FontSize(const Row& row, RibbonControl& c, Call& call) {
    if (c.kind() != RibbonKind::ComboBox && c.kind() != RibbonKind::Gallery) return;
    const QPlainTextEdit* box = BoxOf(row, call);
    if (box && box->font().pointSizeF() > 0) c.setText(QString::number(box->font().pointSizeF()));
}

void BackColour(const Row& row, RibbonControl& c, Call& call) {
    if (const QPlainTextEdit* box = BoxOf(row, call)) c.setColor(box->palette().color(QPalette::Base));
}

void TextColour(const Row& row, RibbonControl& c, Call& call) {
    if (const QPlainTextEdit* box = BoxOf(row, call)) c.setColor(box->palette().color(QPalette::Text));
}

// Nothing stored yet: the box shows the ten minutes the refresh takes when
// it is switched on, not an empty box.
void StatusInterval(const Row&, RibbonControl& c, Call&) {
    const QString stored = Preferences::Text(Preferences::ConsoleStatusTime);
    c.setText(stored.trimmed().isEmpty() ? QStringLiteral("600") : stored);
}

// An empty or other text counts as 0: unticked, the tabs hidden.
void ShowTabs(const Row&, RibbonControl& c, Call& call) {
    const bool on = Preferences::Number(Preferences::ShowTabs).value_or(0) != 0;
    c.setEnabled(true);
    c.setChecked(on);
    call.effects.showTabs = on;
}

void Language(const Row&, RibbonControl& c, Call&) {
    c.setCaption(Preferences::Text(Preferences::Language));
}

void FtpSettings(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(call.active && call.game().ftpTools);
}

void PrivateMessageColourPopup(const Row&, RibbonControl& c, Call&) {
    const QString stored = Preferences::Text(Preferences::PrivateMessageColor);
    for (const PrivateMessageColour& colour : kPrivateMessageColours)
        if (stored == QLatin1String(colour.value)) {
            c.setCaption(QLatin1String(colour.caption));
            c.setIconId(colour.iconId);
            return;
        }
}

void AlwaysOnTop(const Row&, RibbonControl& c, Call& call) {
    c.setChecked(call.main.mainOnTop);
}

// The Styles item of the look the ribbon shows is ticked.
void StyleItem(const Row&, RibbonControl& c, Call&) {
    c.setChecked(StyleInUse(c.bar()) == c.id());
}

void LoadOnStartup(const Row&, RibbonControl& c, Call& call) {
    const LoadOnStartupItem item =
        LookUpLoadOnStartup(call.active ? call.active.Widget()->windowTitle() : QString());
    c.setCaption(item.caption);
    c.setEnabled(item.enabled);
}

// An Admin Control window makes no Admin Control files.
void CreateAdminControlFile(const Row&, RibbonControl& c, Call& call) {
    if (call.active) c.setEnabled(!call.connection()->Profile().adminControl);
}

// The map controls take no commands while no window is open or its server is
// a ranked one, which refuses them; the connection plays no part.
bool MapCommandsOpen(const Call& call) {
    return call.active && !call.ranked();
}

// The oldest two games have no fast restart.
bool FastRestartOpen(const Call& call) {
    return MapCommandsOpen(call) && call.game().fastRestart;
}

// The map and gametype as the server reported them; empty before its first report.
MapStatus CurrentMap(const Call& call) {
    return call.connection()->CurrentMapStatus().value_or(MapStatus{});
}

// The combo's list made equal to the game's; rebuilt whenever it differs,
// so that a switch between two games with lists of the same length never
// offers the other game's items. Without the combo on the bar nothing changes.
void FillList(RibbonControl& c, std::span<const char* const> items) {
    RibbonControl* combo = c.bar() ? c.bar()->findControl(c.id(), RibbonKind::ComboBox) : nullptr;
    if (!combo) return;
    QStringList wanted;
    for (const char* item : items)
        wanted << QLatin1String(item);
    if (combo->listItems() == wanted) return;
    combo->clearList();
    for (const QString& item : wanted)
        combo->addItem(item);
}

// The lists are the active window's game's (none while not connected), also
// while a ranked server keeps them off; no window shows none.
void MapList(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(MapCommandsOpen(call));
    if (!call.active) {
        FillList(c, {});
        c.setText(QString());
        return;
    }
    const Games::Game& game = call.game();
    FillList(c, call.connected() ? game.ribbonMaps : std::span<const char* const>{});
    call.effects.trayEntries << TrayEntriesOf(call.active);
    c.setText(CurrentMap(call).map.toLower());
}

void GametypeList(const Row&, RibbonControl& c, Call& call) {
    c.setEnabled(MapCommandsOpen(call));
    if (!call.active) {
        FillList(c, {});
        c.setText(QString());
        return;
    }
    FillList(c, call.connected() ? call.game().ribbonGametypes : std::span<const char* const>{});
    c.setText(CurrentMap(call).gametype.toUpper());
}

const Row kRows[] = {
    // Quick-access bar.
    {.id = 1050, .rule = Connect},
    {.id = 1051, .rule = Disconnect},
    {.id = 1052, .rule = Disconnect},
    // Home.
    {.id = 2011, .rule = Enabled, .open = MapCommandsOpen},
    {.id = 2012, .rule = Enabled, .open = FastRestartOpen},
    {.id = 2013, .rule = Enabled, .open = MapCommandsOpen},
    {.id = 2014, .rule = MapList},
    {.id = 2022, .rule = GametypeList},
    {.id = 2015, .rule = AlwaysOn},
    {.id = 2031, .rule = Enabled, .open = PunkBusterRuns},
    {.id = 2032, .rule = Enabled, .open = PunkBusterRuns},
    {.id = 2033, .rule = Enabled, .open = PunkBusterRuns},
    {.id = 2034, .rule = Enabled, .open = PunkBusterRuns},
    {.id = 2036, .rule = AutoScreenshots},
    {.id = 4011, .rule = WindowOpen},
    {.id = 2061, .rule = DialogPicture, .picture = &Games::DialogPictures::settings},
    {.id = 2062, .rule = DialogPicture, .picture = &Games::DialogPictures::maps},
    {.id = 2063, .rule = GametypePicture, .picture = &Games::DialogPictures::gametype},
    {.id = 2064, .rule = PerksPicture},
    // Server Tools.
    {.id = 3011, .rule = NextMapEnable},
    {.id = 3012, .rule = NextMapInterval},
    {.id = 3013, .rule = NextMapProgress},
    {.id = 2041, .rule = ConfigList},
    {.id = 2042, .rule = WindowOpen},
    {.id = 4033, .rule = WarCenter, .open = WarCenterOpen},
    // Join Game.
    {.id = 10011, .rule = JoinServer},
    {.id = 10012, .rule = OrdinaryProfileSwitch},
    {.id = 10013, .rule = Switch},
    {.id = 10014, .rule = Switch},
    {.id = 10015, .rule = Switch},
    {.id = 10022, .rule = LaunchGame, .folder = &Preferences::JoinGame},
    {.id = 10023, .rule = LaunchGame, .folder = &Preferences::JoinGameUO},
    {.id = 10024, .rule = LaunchGame, .folder = &Preferences::JoinGame2},
    {.id = 10025, .rule = LaunchGame, .folder = &Preferences::JoinGame4},
    {.id = 10026, .rule = LaunchGame, .folder = &Preferences::JoinGame5},
    {.id = 10031, .rule = Switch},
    // Console.
    {.id = 5011, .rule = CopyBox, .box = &WindowFeatures::txtConsole},
    {.id = 5012, .rule = ClearBox, .box = &WindowFeatures::txtConsole},
    {.id = 5031, .rule = FontSize, .box = &WindowFeatures::txtConsole},
    {.id = 5032, .rule = BackColour, .box = &WindowFeatures::txtConsole},
    {.id = 5034, .rule = TextColour, .box = &WindowFeatures::txtConsole},
    {.id = 5040, .rule = Switch},
    {.id = 5041, .rule = Switch},
    {.id = 5042, .rule = Switch},
    {.id = 5043, .rule = StatusInterval},
    // Ingame Chat; its size combo and gallery carry id 0.
    {.id = 0, .rule = FontSize, .box = &WindowFeatures::txtIngameChat},
    {.id = 6011, .rule = ChatSettings},
    {.id = 6021, .rule = CopyBox, .box = &WindowFeatures::txtIngameChat},
    {.id = 6022, .rule = ClearBox, .box = &WindowFeatures::txtIngameChat},
    {.id = 6051, .rule = BackColour, .box = &WindowFeatures::txtIngameChat},
    {.id = 6053, .rule = TextColour, .box = &WindowFeatures::txtIngameChat},
    // Preferences.
    {.id = 7012, .rule = OrdinaryProfileSwitch},
    {.id = 7013, .rule = Switch},
    {.id = 7014, .rule = ShowTabs},
    {.id = 7031, .rule = Language},
    {.id = 7041, .rule = FtpSettings},
    // Messages.
    {.id = 8011, .rule = Switch},
    {.id = 8012, .rule = Switch},
    {.id = 8013, .rule = Switch},
    {.id = 8021, .rule = Switch},
    {.id = 8022, .rule = Switch},
    {.id = 8023, .rule = Switch},
    {.id = 8024, .rule = Switch},
    {.id = 8025, .rule = Switch},
    {.id = 8031, .rule = PrivateMessageColourPopup},
    // Tools popup.
    {.id = 20000, .rule = AlwaysOnTop},
    {.id = 20001, .rule = LoadOnStartup},
    {.id = 20050, .rule = WindowOpen},
    {.id = 20051, .rule = CreateAdminControlFile},
    {.id = 20060, .rule = AlwaysOn},
    {.id = 20071, .rule = StyleItem},
    {.id = 20072, .rule = StyleItem},
    {.id = 20073, .rule = StyleItem},
    {.id = 20074, .rule = StyleItem},
    {.id = 20081, .rule = StyleItem},
    {.id = 20082, .rule = StyleItem},
    {.id = 20083, .rule = StyleItem},
    {.id = 20091, .rule = StyleItem},
};

// The tray's entries that give a command of the ribbon, with that command's
// control: each is open exactly when the control is.
struct TrayCommand {
    const char* entry;
    int control;
};
const TrayCommand kTrayCommands[] = {
    {.entry = "mnuTrayPunkbuster", .control = 2034}, // the PunkBuster dialog
    {.entry = "mnuTrayWarCenter", .control = 4033},
    {.entry = "mnuTrayMapOptionsRestart", .control = 2011},
    {.entry = "mnuTrayMapOptionsFastRestart", .control = 2012},
    {.entry = "mnuTrayMapOptionsNext", .control = 2013},
};

const Row& RowOf(int id) {
    for (const Row& row : kRows)
        if (row.id == id) return row;
    Q_UNREACHABLE();
}

} // namespace

QString RibbonGameFolders::Of(const Preferences::Key* key) const {
    if (key == &Preferences::JoinGame) return JoinGame;
    if (key == &Preferences::JoinGameUO) return JoinGameUO;
    if (key == &Preferences::JoinGame2) return JoinGame2;
    if (key == &Preferences::JoinGame4) return JoinGame4;
    if (key == &Preferences::JoinGame5) return JoinGame5;
    return {};
}

RibbonStateEffects UpdateRibbonState(RibbonControl& control, const ServerWindow& active,
                                     const RibbonMainValues& main) {
    RibbonStateEffects effects;
    Call call{.active = active,
              .profileFolder = active ? active.Context()->ProfileFolder() : QString(),
              .main = main,
              .effects = effects};
    const int id = control.id();
    for (const Row& row : kRows)
        if (row.id == id) {
            row.rule(row, control, call);
            break;
        }
    return effects;
}

QList<std::pair<QString, bool>> TrayEntriesOf(const ServerWindow& window) {
    const RibbonMainValues values{};
    RibbonStateEffects effects;
    const Call call{.active = window,
                    .profileFolder = window ? window.Context()->ProfileFolder() : QString(),
                    .main = values,
                    .effects = effects};
    // The game sub-menus are the tray's own: the server's game, or every
    // game while none is recognised.
    const Games::Game& game = call.game();
    const bool anyGame = &game == &Games::NotConnected();
    QList<std::pair<QString, bool>> entries;
    for (const Games::Game& g : Games::All())
        if (g.trayEntry) entries.append({QLatin1String(g.trayEntry), anyGame || &g == &game});
    for (const TrayCommand& command : kTrayCommands)
        entries.append({QLatin1String(command.entry), RowOf(command.control).open(call)});
    return entries;
}

namespace {
// What the config list shows: whose listing, and which; and its prompt,
// the builder's text in the admin's language.
struct ShownConfigs {
    QPointer<RibbonControl> combo;
    ServerWindow window;
    QString listing;
    QString prompt;
};
ShownConfigs g_shownConfigs;
} // namespace

void ShowConfigList(RibbonControl& combo, const ServerWindow& active) {
    ShownConfigs& shown = g_shownConfigs;
    const QString listing =
        active ? active.Context()->Features().configExecuter->txtExecuterConfigs : QString();
    // A window that closed counts as none.
    const ServerWindow shownWindow = shown.window ? shown.window : ServerWindow();
    if (shown.combo == &combo && shownWindow == active && shown.listing == listing) return;
    if (shown.combo != &combo) {
        const bool untouched = combo.listItems().isEmpty() && !combo.text().isEmpty();
        shown.prompt = untouched ? combo.text() : QLatin1String(ConfigListing::Prompt);
    }
    shown.combo = &combo;
    shown.window = active;
    shown.listing = listing;
    combo.clearList();
    combo.setText(shown.prompt);
    for (const QString& entry : ConfigListing::Entries(listing))
        combo.addItem(entry);
    combo.setListIndex(-1);
}

std::optional<bool> TickFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || value != value) return std::nullopt;
    return value != 0;
}

LoadOnStartupItem LookUpLoadOnStartup(const QString& profile) {
    const LoadOnStartupItem none{.caption = QStringLiteral("Add to Load on Startup"), .enabled = false};
    if (profile.isEmpty()) return none;
    const QString global = App::File(QStringLiteral("Global.mdb"));
    Database::CreateFromTemplate(QStringLiteral("Global.mdb"), global);
    const auto rows = Database::Select(
        global, QStringLiteral("SELECT Profile FROM DefaultProfiles WHERE Profile = ? LIMIT 1"), {profile});
    if (!rows) return none;
    return {.caption = QLatin1String(rows->isEmpty() ? kAddToLoadOnStartup : kRemoveFromLoadOnStartup),
            .enabled = true};
}

QString PrivateMessageColourValue(int itemId) {
    // Each item shows its own picture, so the picture's id is the item's.
    for (const PrivateMessageColour& colour : kPrivateMessageColours)
        if (colour.iconId == itemId) return QLatin1String(colour.value);
    return {};
}
