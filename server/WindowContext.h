#pragma once
// What the pages and features of a server window know of the window besides
// its connection: read each time, as it changes (the profile, the name the
// announcements carry, the window's texts, the map, the anti-cheat state, an
// Admin Control file's next-map right). The window gives it; a page that
// needs the window to act asks by signal.
#include "server/connection/ServerState.h"

#include <QString>

#include <optional>

class WindowContext {
public:
    virtual ~WindowContext() = default;
    // The profile folder (empty while the window has no profile).
    virtual QString ProfileFolder() const = 0;
    // The administrator's name that announcements carry.
    virtual QString AdminName() const = 0;
    // A text of the window's vocabulary.
    virtual QString WindowText(const QString& key) const = 0;
    // The current map and its gametype; nothing until the server named a map.
    virtual std::optional<MapStatus> CurrentMapStatus() const = 0;
    // The anti-cheat as the connect found it.
    virtual AntiCheatState AntiCheat() const = 0;
    // Whether the window may send the next-map notice (an Admin Control
    // file may withhold it).
    virtual bool NextMapNoticeAllowed() const = 0;
};
