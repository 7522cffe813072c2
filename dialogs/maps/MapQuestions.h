#pragma once
// What the map dialogs' jobs share: how a question that only reads is asked,
// and how commands that did not go are named.
#include "server/connection/rcon/RconRequest.h"

#include <QString>
#include <QStringList>

namespace MapDialogs {

// The commands from the i-th on as the console names what did not go: one
// line, as they would be typed.
inline QString CommandsFrom(const QStringList& commands, qsizetype i) {
    return commands.mid(i).join(QStringLiteral("; "));
}

// A question that only reads, on the window's question channel: asked
// again when the server stays silent, its answer as printed (the readers
// drop the "^7" a value ends with).
inline RconRequest Reading(RconRequest r) {
    r.query = true;
    r.colours = RconRequest::Colours::Kept;
    return r;
}

} // namespace MapDialogs
