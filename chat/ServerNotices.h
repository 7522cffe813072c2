#pragma once
// The server's own lines in the chat stream, without windows: a game that
// shuts down (new round, new map, settings reload) and players who leave,
// time out or join, with the notes the chat page shows for them.
#include <QList>
#include <QString>

namespace Games {
struct Game;
}

namespace ServerNotices {

enum class Kind { Leave, Timeout, Join };

struct Event {
    Kind kind;
    QString name; // as typed, colour codes kept
};

struct Notices {
    QString announcement; // the shut-down note; empty when the line is none
    QList<Event> events;  // in the order leave, time-out, join
};

// The notices of an entry line: entryLine as the chat stages left it,
// firstLine as it was read (leaves and time-outs take their name from it),
// both read through ChatLog::ReadFields. In a chat line only the text before
// the first separator is the server's: what a player types after it never
// reads as a notice. In a name a separator reads "?".
Notices Read(const QString& entryLine, const QString& firstLine, const Games::Game& game);

// The IngameChatLog type of an event: "Disconnect", "Timeout" or "Connect".
QString RowType(Kind kind);

// The chat page's note of an event: the name without colour codes between
// two lines of 20 dashes, lines joined by CR LF.
QString ConnectionNote(const QString& time, const Event& event);

} // namespace ServerNotices
