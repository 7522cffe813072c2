#pragma once
// The global shortcut keys: the chords the main window's poller tests in
// each tick, in their order, and the action of each.
#include <QString>

#include <span>

class frmMain;

namespace modShortkeys {

// What a chord does. False: there was no server window to act on, and the
// rest of the tick is left untested.
using Action = bool (*)(frmMain& main);

struct Chord {
    int modifier = 0;   // 0x11 Ctrl or 0x12 Alt
    int key = 0;        // virtual-key code
    bool gated = false; // acts only while the hot keys are enabled
    Action action = nullptr;
};

// The thirty chords in the order they are tested.
std::span<const Chord> Chords();
// An announced change of a chord waits for its command (the announcement,
// its wait, the command's answer): meanwhile no chord acts.
bool Announcing();
// The row that divides the tick: while it holds, the rows after it are not
// tested.
inline constexpr int kTimeRow = 17;

// The server-variable switches by the active window's game code, named as
// its row's hotKeyCommands says: the killcam on is "setkillcam 1",
// "scr_killcam 1" or "scr_game_allowkillcam 1".
QString KillcamCommand(const QString& game, int value);
QString FriendlyFireCommand(const QString& game, int value);
QString FreeLookCommand(const QString& game, bool on);
QString EnemySpectateCommand(const QString& game, bool on);

// "say ^7CoD VN 13 ^4|| ^7Current time is ^4" and the local time.
QString TimeLine();
// The line that tells the players about the program and, when a web host is
// set, where to find it.
QString AdvertisementLine();
// "Say " followed by the stored text of key Say1, Say2 or Say3.
QString SayCommand(int which);

} // namespace modShortkeys
