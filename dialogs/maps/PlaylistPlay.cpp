#include "dialogs/maps/PlaylistPlay.h"

#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

PlaylistPlay::PlaylistPlay(ServerConnection& connection, QObject* owner, const QString& number)
    : RconAction(connection, owner), number_(number) {
    Names(CommandsFrom({QStringLiteral("playlist ") + number_, QStringLiteral("map_rotate")}, 0));
    Steps<PlaylistPlay>({&PlaylistPlay::switchPlaylist, &PlaylistPlay::pause, &PlaylistPlay::rotate,
                         &PlaylistPlay::settle, &PlaylistPlay::readPlaylist});
}

void PlaylistPlay::switchPlaylist() {
    RconRequest r = Request(QStringLiteral("playlist ") + number_);
    r.console = true;
    ThenNames(Ask(r), QStringLiteral("map_rotate"));
}

void PlaylistPlay::pause() {
    Wait(1);
}

void PlaylistPlay::rotate() {
    RconRequest r = Request(QStringLiteral("map_rotate"));
    r.console = true;
    // What is left only reads.
    ThenNames(Ask(r), {});
}

// The server has loaded the next map of the playlist before it reports it.
void PlaylistPlay::settle() {
    Wait(4);
}

void PlaylistPlay::readPlaylist() {
    Ask(Reading(Request(QStringLiteral("playlist"))));
}

} // namespace MapDialogs
