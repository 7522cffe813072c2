#pragma once
// How a dialog sends a change the players hear of (a map, a gametype, a
// setting, a shutdown) through the server window it works on: the window's
// kicks-and-bans feature announces it and sends the command after its wait.
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/players/PlayerModeration.h"

#include <QString>

#include <functional>
#include <utility>

namespace WindowSends {

// Announces and sends through the window; nothing once the window is gone
// (done then hears nothing either).
inline void Function(const ServerWindow& window, const QString& command, const QString& functionText,
                     std::function<void(const RconReply&)> done = {}) {
    if (const WindowContext* context = window.Context())
        context->Features().moderation->SendFunction(command, functionText, std::move(done));
}

} // namespace WindowSends
