/*
 * Plays a sound by starting a command-line player found on the PATH, or hands the file name to the
 * replacement when one is set.
 */
#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Sound {

namespace {
Player g_player;

// The desktop's own players, the sound server's first.
QString findPlayer() {
    for (const char* name : {"paplay", "pw-play", "aplay"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}
} // namespace

void Play(const QString& file) {
    if (g_player) {
        g_player(file);
        return;
    }
    const QString player = findPlayer();
    // Stops at the first failure and beeps. A player that starts but then cannot play the file
    // goes unnoticed, as only the start is reported.
    if (player.isEmpty() || !QFileInfo(file).isFile() || !QProcess::startDetached(player, {file}))
        QApplication::beep();
}

void Beep() {
    if (g_player) {
        g_player(QString());
        return;
    }
    QApplication::beep();
}

void SetPlayer(Player player) {
    g_player = std::move(player);
}

} // namespace Sound
