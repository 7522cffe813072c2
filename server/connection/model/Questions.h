#pragma once
// The questions several parts of a server window ask the server in the same
// way, written once: the command, how the reply is known to be whole, and
// what the asker gets.
#include "server/connection/rcon/RconRequest.h"

#include <QString>

#include <functional>
#include <optional>

class ServerConnection;

namespace Questions {

// "status": its table is whole with its closing empty line in the games
// that print one, else when the reply has ended, and only when its rows
// came in turn and whole (PlayerList::StatusInTurn). The reply keeps the
// colour codes as printed unless colours says otherwise.
RconRequest Status(const QString& gameCode, RconLane lane,
                   RconRequest::Colours colours = RconRequest::Colours::Kept);
// "pb_sv_plist": whole with its closing "(n Players)" line, and only when
// its rows came in turn and whole (PlayerList::PunkBusterInTurn).
RconRequest PunkBusterList(RconLane lane);
// A table question of the window's (status, teamstatus and the like)
// whole with its closing empty line.
RconRequest Table(const QString& command, RconLane lane);

// The text of a reply that came whole (it reads, it never waits); nothing
// for any other ending, and for a reply whose pieces came out of turn.
std::optional<QString> WholeText(const RconReply& reply);

// Asks: done hears once the reply's text when a whole one came; nothing
// when the question did not go out, the server stayed silent, the reply was
// cut short or its conversation ended; when the question has ended, from
// the event loop (never before this returns). It hears nothing once the
// question's owner (request.owner) or the connection has gone.
using WholeDone = std::function<void(const std::optional<QString>& reply)>;
void AskWhole(ServerConnection& connection, const RconRequest& request, WholeDone done);

} // namespace Questions
