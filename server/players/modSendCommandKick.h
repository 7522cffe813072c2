#pragma once
// The texts of the kicks and bans (see PlayerModeration, which sends them):
// the in-game announcement and the kick delay.
#include <QString>

namespace modSendCommandKick {

// The announcement: "Say "..."" with the product tag (or without it), the
// action text, the administrator's name and, when there is one, the reason.
QString Announcement(const QString& actionText, const QString& adminName, const QString& reason, bool tagged);

// The wait between announcement and command for the text of the delay box:
// 2 s when it is empty, else the seconds it reads as; none (0) for a text
// that is no number and for 0 or less.
double DelaySeconds(const QString& text);

} // namespace modSendCommandKick
