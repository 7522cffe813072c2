#pragma once
// How the admin hears that the window kept a request back: the Admin
// Control filter's refusal, or a window that was not connected. Told once,
// by whoever heard the request or the action end, after that ending and
// from the event loop: never in the middle of the step that asked, so that
// no box opens while another object is half-way through a step. A box
// with the same text that is still open for the same window is not opened
// a second time (a timed message refused every interval).
#include "platform/Prompt.h"
#include "server/connection/rcon/RconRequest.h"

class QObject;

namespace UnsentNotice {

// Tells what reply carries, as sender asks: a refusal in its box (a list's
// refusal says nothing), "not connected" in a box for anything but a
// command (a command's is the console's line, written where it ended).
// context: the object the box belongs to; nothing is told once it has gone.
void Tell(QObject* context, AdminControl::Sender sender, const RconReply& reply);

// Opens a box of its own that tells an ending, from the event loop: after
// any refusal told of the same ending.
void Open(QObject* context, const Prompt::Request& box);

} // namespace UnsentNotice
