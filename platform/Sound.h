#pragma once
// Plays a short sound file without waiting for it. Where the file or a
// player is missing, the system beep stands in. Tests replace the player
// with a recorder.
#include <QString>
#include <functional>

namespace Sound {

using Player = std::function<void(const QString& file)>;

// Starts the sound and returns at once.
void Play(const QString& file);

// Sounds the system beep.
void Beep();

// Replaces the real player (an empty function restores it). The beep
// reaches a replacement as an empty file name.
void SetPlayer(Player player);

} // namespace Sound
