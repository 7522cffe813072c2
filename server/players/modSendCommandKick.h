#pragma once
// The sender of the kicks and bans of the player lists: an optional in-game
// announcement, the kick delay, then the command, all on one server window.
#include "server/players/PlayerTarget.h"

#include <QString>

#include <optional>

class frmMainSub;

namespace modSendCommandKick {

// The announcement: "Say "..."" with the product tag (or without it), the
// action text, the administrator's name and, when there is one, the reason.
QString Announcement(const QString& actionText, const QString& adminName, const QString& reason, bool tagged);

// The wait between announcement and command for the text of the delay box:
// 2 s when it is empty, else the seconds it reads as; none (0) for a text
// that is no number and for 0 or less.
double DelaySeconds(const QString& text);

// Announces the action on the window's server unless the settings say not
// to, waits the window's kick delay and sends the command. The window is the
// one given, for the whole run: a window that comes to the front during the
// delay gets nothing, and one that closes gets nothing more. With a player,
// the command goes only if a fresh "status" still shows that player
// (frmMainSub::ConfirmPlayerTarget, asked after the delay, also when there
// is no announcement). True when the command went out.
bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason,
                     frmMainSub* window, const std::optional<PlayerTarget::Target>& player = std::nullopt);
// The same on the active server window.
bool SendKickCommand(const QString& command, const QString& actionText, const QString& reason);

} // namespace modSendCommandKick
