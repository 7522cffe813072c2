#pragma once
// How a transfer that took longer than it may is told, in one form for the
// FTP fetches and the update's download: what came too slowly, how much of
// it had arrived, and in what time.
#include <QString>

namespace TransferDeadline {

// "2 minutes" for whole minutes, else the seconds.
inline QString DurationText(int seconds) {
    if (seconds % 60 == 0 && seconds > 0)
        return seconds == 60 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(seconds / 60);
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

// "ban.txt came too slowly and was stopped: 2048 of 65536 bytes arrived in
// 2 minutes."
inline QString TooSlowText(const QString& what, const QString& arrived, int seconds) {
    return QStringLiteral("%1 came too slowly and was stopped: %2 arrived in %3.")
        .arg(what, arrived, DurationText(seconds));
}

} // namespace TransferDeadline
