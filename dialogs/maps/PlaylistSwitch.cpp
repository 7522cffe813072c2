/*
 * Sends the playlist change, then map_rotate, and judges from both answers together whether the
 * switch was taken.
 */
#include "dialogs/maps/PlaylistSwitch.h"

#include "dialogs/maps/MapQuestions.h"

namespace MapDialogs {

PlaylistSwitch::PlaylistSwitch(ServerConnection& connection, QObject* owner, const QString& number)
    : RconAction(connection, owner), number_(number) {
    Names(CommandsFrom({QStringLiteral("playlist ") + number_, QStringLiteral("map_rotate")}, 0));
    Steps<PlaylistSwitch>(
        {&PlaylistSwitch::switchPlaylist, &PlaylistSwitch::rotate, &PlaylistSwitch::judgeAnswers});
}

void PlaylistSwitch::switchPlaylist() {
    RconRequest r = Request(QStringLiteral("playlist ") + number_);
    r.colours = RconRequest::Colours::Kept;
    ThenNames(Ask(r), QStringLiteral("map_rotate"));
}

void PlaylistSwitch::rotate() {
    // Kept now, because after the next request Reply() holds the answer to map_rotate.
    switched_ = Reply().text;
    RconRequest r = Request(QStringLiteral("map_rotate"));
    r.colours = RconRequest::Colours::Kept;
    ThenNames(Ask(r), {});
}

void PlaylistSwitch::judgeAnswers() {
    const QString answers = switched_ + Reply().text;
    // No text at all, or one "\r\n" from the two together, leaves taken_ false.
    taken_ = !answers.isEmpty() && answers != QLatin1String("\r\n");
    // This step sends nothing, so it moves the action on itself.
    Next();
}

} // namespace MapDialogs
