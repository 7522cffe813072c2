/*
 * Holds the table of global key chords and the small actions behind them. An action either works
 * on the main window or builds a server command for the active server window and hands it to
 * announce() or send(). The first runs an AnnouncedChange and keeps Announcing() true until it
 * ends; the second passes the command on at once and leaves that state alone. Both return false
 * without a server window, which tells the poller to stop the tick. The command texts depend on
 * the game's family in the Games table and, for the spoken lines, on settings read at each press.
 */
#include "shell/modShortkeys.h"

#include "core/Games.h"
#include "core/WebServices.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/KeyState.h"
#include "server/ServerWindows.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTime>

namespace modShortkeys {

namespace {
// The announced change under way: it goes with its window.
QPointer<QObject> g_announcing;
} // namespace

bool Announcing() {
    return !g_announcing.isNull();
}

namespace {

using Games::HotKeyCommands;

HotKeyCommands familyOf(const QString& game) {
    return Games::ByCode(game).hotKeyCommands;
}

// The announced switches and plain commands of the active window.
bool announce(const QString& command, const char* change) {
    const ServerWindow w = ServerWindows::Active();
    if (!w) return false;
    // An empty object used as a mark: while it lives, Announcing() is true. As a child of the
    // window's widget it dies with the window, so closing the window in the middle of an
    // announcement can't leave the chords blocked.
    QPointer<QObject> announcing = new QObject(w.Widget());
    g_announcing = announcing;
    auto* announced = new AnnouncedChange(*w.Connection(), w.Widget(), command, QString::fromLatin1(change));
    // Connected before Start(), so that an end reported during the start is not missed. The lambda
    // holds its own guarded pointer: it deletes just this announcement's mark, and does nothing
    // when the window has already taken it along.
    QObject::connect(announced, &RconAction::ended, announcing, [announcing] { delete announcing.data(); });
    announced->Start();
    return true;
}

bool send(const QString& command) {
    const ServerWindow w = ServerWindows::Active();
    if (!w) return false;
    w.Connection()->SendCommand(command);
    return true;
}

// Empty without a server window. A command built from that is never sent, because announce() then
// finds no window either and returns false.
QString game() {
    const ServerWindow w = ServerWindows::Active();
    return w ? w.Connection()->Game() : QString();
}

bool ShortkeysEnable(frmMain& main) {
    // Actions on the main window need no server, so they return true and the tick goes on to the
    // next chords.
    main.ShortkeysENABLE();
    return true;
}
bool ShortkeysDisable(frmMain& main) {
    main.ShortkeysDISABLE();
    return true;
}
// The main window comes back from the tray, or goes there, through the same
// switch as the tray icon's, so that both agree where the window is. The
// keys are read in every program: the window goes only while the admin works
// in it (Ctrl+Page Down means something elsewhere), and comes back only
// while the hot keys are on.
bool ShowMainWindow(frmMain& main) {
    // MinimizeToTray() switches between the two states, so the present one must be tested first;
    // otherwise the key that brings the window back could also send it away.
    if (main.InTray()) main.MinimizeToTray();
    return true;
}
bool HideMainWindow(frmMain& main) {
    // Null while another program has the focus. The chord is then ignored, but the result is true
    // because no server window was missed.
    if (!QApplication::activeWindow()) return true;
    if (!main.InTray()) main.MinimizeToTray();
    return true;
}
bool MapRestart(frmMain&) {
    return announce(QStringLiteral("map_restart"), "Map restart");
}
bool FastRestart(frmMain&) {
    // Goes out without an announcement, unlike the map restart and the map change.
    return send(QStringLiteral("fast_restart"));
}
bool NextMap(frmMain&) {
    return announce(QStringLiteral("map_rotate"), "Next map");
}
bool VoteOn(frmMain&) {
    return announce(QStringLiteral("g_allowvote 1"), "Vote set to ON");
}
bool VoteOff(frmMain&) {
    return announce(QStringLiteral("g_allowvote 0"), "Vote set to OFF");
}
bool KillcamOn(frmMain&) {
    return announce(KillcamCommand(game(), 1), "Killcam set to ON");
}
bool KillcamOff(frmMain&) {
    return announce(KillcamCommand(game(), 0), "Killcam set to OFF");
}
bool FriendlyFireOn(frmMain&) {
    return announce(FriendlyFireCommand(game(), 1), "Friendlyfire set to ON");
}
bool FriendlyFireOff(frmMain&) {
    return announce(FriendlyFireCommand(game(), 0), "Friendlyfire set to OFF");
}
bool FriendlyFireReflect(frmMain&) {
    // Friendly fire has four states, numbered 0 off, 1 on, 2 reflect and 3 shared, under each of
    // the variable names.
    return announce(FriendlyFireCommand(game(), 2), "Friendlyfire set to REFLECT");
}
bool FriendlyFireShared(frmMain&) {
    return announce(FriendlyFireCommand(game(), 3), "Friendlyfire set to SHARED");
}
bool TeamIconsOn(frmMain&) {
    return announce(QStringLiteral("scr_drawfriend 1"), "Draw Friend (Team Icons) set to ON");
}
bool TeamIconsOff(frmMain&) {
    return announce(QStringLiteral("scr_drawfriend 0"), "Draw Friend (Team Icons) set to OFF");
}
bool CurrentTime(frmMain&) {
    return send(TimeLine());
}
bool PunkBusterScreenshots(frmMain&) {
    return send(QStringLiteral("pb_sv_getss"));
}
bool Advertisement(frmMain&) {
    return send(AdvertisementLine());
}
bool FreeLookOn(frmMain&) {
    return announce(FreeLookCommand(game(), true), "Free Look set to ON");
}
bool FreeLookOff(frmMain&) {
    return announce(FreeLookCommand(game(), false), "Free Look set to OFF");
}
bool EnemySpectateOn(frmMain&) {
    return announce(EnemySpectateCommand(game(), true), "Enemy Spectate set to ON");
}
bool EnemySpectateOff(frmMain&) {
    return announce(EnemySpectateCommand(game(), false), "Enemy Spectate set to OFF");
}
bool TeamBalanceOn(frmMain&) {
    return announce(QStringLiteral("scr_teambalance 1"), "Auto-TeamBalance set to ON");
}
bool TeamBalanceOff(frmMain&) {
    return announce(QStringLiteral("scr_teambalance 0"), "Auto-TeamBalance set to OFF");
}
bool SayText1(frmMain&) {
    return send(SayCommand(1));
}
bool SayText2(frmMain&) {
    return send(SayCommand(2));
}
bool SayText3(frmMain&) {
    return send(SayCommand(3));
}
bool IngameMenu(frmMain& main) {
    main.OpenIngame();
    return true;
}

namespace Vk = KeyState::Vk;
constexpr int Ctrl = Vk::Control, Alt = Vk::Menu;

// The order matters: kTimeRow is an index into this table, and row 17, counted from 0, is
// CurrentTime. A row added, removed or moved before it means changing that constant too. Function
// and number pad codes are consecutive, so F1 + 4 is F5 and Numpad0 + 3 is the 3 on the pad. Most
// switches pair Ctrl for on with Alt for off; friendly fire takes Ctrl with F5 to F8 for its four
// states. ShortkeysEnable has to stay ungated, or the keys could not be turned on again by key.
const Chord kChords[] = {
    {.modifier = Ctrl, .key = Vk::Add, .gated = false, .action = ShortkeysEnable},
    {.modifier = Ctrl, .key = Vk::Subtract, .gated = false, .action = ShortkeysDisable},
    {.modifier = Ctrl, .key = Vk::PageUp, .gated = true, .action = ShowMainWindow},
    {.modifier = Ctrl, .key = Vk::PageDown, .gated = false, .action = HideMainWindow},
    {.modifier = Ctrl, .key = Vk::Numpad0, .gated = true, .action = MapRestart},
    {.modifier = Ctrl, .key = Vk::Numpad0 + 1, .gated = true, .action = FastRestart},
    {.modifier = Ctrl, .key = Vk::Decimal, .gated = true, .action = NextMap},
    {.modifier = Ctrl, .key = Vk::F1, .gated = true, .action = VoteOn},
    {.modifier = Alt, .key = Vk::F1, .gated = true, .action = VoteOff},
    {.modifier = Ctrl, .key = Vk::F1 + 1, .gated = true, .action = KillcamOn},
    {.modifier = Alt, .key = Vk::F1 + 1, .gated = true, .action = KillcamOff},
    {.modifier = Ctrl, .key = Vk::F1 + 4, .gated = true, .action = FriendlyFireOn},
    {.modifier = Ctrl, .key = Vk::F1 + 5, .gated = true, .action = FriendlyFireOff},
    {.modifier = Ctrl, .key = Vk::F1 + 6, .gated = true, .action = FriendlyFireReflect},
    {.modifier = Ctrl, .key = Vk::F1 + 7, .gated = true, .action = FriendlyFireShared},
    {.modifier = Ctrl, .key = Vk::F1 + 2, .gated = true, .action = TeamIconsOn},
    {.modifier = Alt, .key = Vk::F1 + 2, .gated = true, .action = TeamIconsOff},
    {.modifier = Ctrl, .key = Vk::End, .gated = true, .action = CurrentTime},
    {.modifier = Ctrl, .key = Vk::Home, .gated = true, .action = PunkBusterScreenshots},
    {.modifier = Ctrl, .key = Vk::Delete, .gated = true, .action = Advertisement},
    {.modifier = Ctrl, .key = Vk::F1 + 8, .gated = true, .action = FreeLookOn},
    {.modifier = Alt, .key = Vk::F1 + 8, .gated = true, .action = FreeLookOff},
    {.modifier = Ctrl, .key = Vk::F1 + 9, .gated = true, .action = EnemySpectateOn},
    {.modifier = Alt, .key = Vk::F1 + 9, .gated = true, .action = EnemySpectateOff},
    {.modifier = Ctrl, .key = Vk::F1 + 10, .gated = true, .action = TeamBalanceOn},
    {.modifier = Alt, .key = Vk::F1 + 10, .gated = true, .action = TeamBalanceOff},
    {.modifier = Ctrl, .key = Vk::Numpad0 + 3, .gated = true, .action = SayText1},
    {.modifier = Ctrl, .key = Vk::Numpad0 + 6, .gated = true, .action = SayText2},
    {.modifier = Ctrl, .key = Vk::Numpad0 + 9, .gated = true, .action = SayText3},
    {.modifier = Ctrl, .key = Vk::Multiply, .gated = false, .action = IngameMenu},
};

} // namespace

std::span<const Chord> Chords() {
    // The span refers to the static table, so it stays valid for as long as the program runs.
    return kChords;
}

namespace {
// "<variable> <value>" with the variable of the game's family.
QString switchCommand(const QString& g, const char* scrGameName, const char* scrName, const char* setName,
                      int value) {
    // The last name serves any family other than the two tested. With value 3 the friendly fire
    // names give "scr_team_fftype 3", "scr_friendlyfire 3" or "setfriendlyfire 3".
    const HotKeyCommands family = familyOf(g);
    const char* name = family == HotKeyCommands::ScrGameNames ? scrGameName
                       : family == HotKeyCommands::ScrNames   ? scrName
                                                              : setName;
    return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
}
} // namespace

QString KillcamCommand(const QString& g, int value) {
    return switchCommand(g, "scr_game_allowkillcam", "scr_killcam", "setkillcam", value);
}

QString FriendlyFireCommand(const QString& g, int value) {
    return switchCommand(g, "scr_team_fftype", "scr_friendlyfire", "setfriendlyfire", value);
}

// The games with the scr_game_ names have one spectating variable for
// both: off is 0 either way.
QString FreeLookCommand(const QString& g, bool on) {
    // One variable holds both settings here, 2 for free look and 1 for enemy spectating. Switching
    // one on therefore replaces the other, and switching either off ends both. The other games
    // have a variable for each, and there the two are independent.
    if (familyOf(g) == HotKeyCommands::ScrGameNames)
        return QStringLiteral("scr_game_spectatetype %1").arg(on ? 2 : 0);
    return QStringLiteral("scr_freelook %1").arg(on ? 1 : 0);
}

QString EnemySpectateCommand(const QString& g, bool on) {
    if (familyOf(g) == HotKeyCommands::ScrGameNames)
        return QStringLiteral("scr_game_spectatetype %1").arg(on ? 1 : 0);
    return QStringLiteral("scr_spectateenemy %1").arg(on ? 1 : 0);
}

QString TimeLine() {
    // The system's long time format without its time-zone name.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // A QTime carries no time zone, so the zone's letters are taken out of the format: "HH:mm:ss
    // t" becomes "HH:mm:ss". The word boundaries limit this to a t, or a run of them, standing
    // alone. The trim afterwards covers formats that put the zone first.
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return Announcement::Text(Announcement::Form::CurrentTime,
                              QLocale::system().toString(QTime::currentTime(), format.trimmed()));
}

QString AdvertisementLine() {
    // Without a web host there is no address to send the players to.
    if (!WebServices::Configured())
        return QStringLiteral(
            "say ^4|| ^7This server is using ^4CoD Vantor^7!!! ^4|| ^7Made by ^4Vantor Team ||");
    // The text starts with the server's own "say" command, so send() can pass it on as it is. The
    // ^4 and ^7 are the game's colour codes and take no part in the %1 replacement.
    return QStringLiteral(
               "say ^4|| ^7This server is using ^4CoD Vantor^7!!! ^4|| ^7Made by ^4Vantor Team ||^7 "
               "Check ^4%1 ^4||")
        .arg(WebServices::Host());
}

QString SayCommand(int which) {
    // The stored text is said, within quotes: it never becomes a command of its own.
    const QString text =
        modINIFile::ReadIniValue(App::File(QStringLiteral("Other.ini")), QStringLiteral("ShortkeySay"),
                                 QStringLiteral("Say%1").arg(which));
    // Read from the file at each press, so a changed text is used the next time. InQuotes()
    // prepares it for its place between the two quotes added here; leaving it out would let a
    // quote in the stored text end the argument early.
    return QStringLiteral("Say \"") + CommandValue::InQuotes(text) + QLatin1Char('"');
}

} // namespace modShortkeys
