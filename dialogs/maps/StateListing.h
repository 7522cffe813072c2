#pragma once
// The server's state as one variable listing tells it: the current map and
// gametype, the playlist switch, the current playlist and the playlist
// exclusions. Widget-free; the map dialog shows what it returns.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace MapDialogs {

// The placeholders of an exclusion row's two columns.
inline constexpr const char* kAnyMap = "<any map>";
inline constexpr const char* kAnyGametype = "<any gametype>";

// One playlist exclusion as the list shows it: a map or "<any map>", a
// gametype code or "<any gametype>".
struct ExclusionRow {
    QString map;
    QString gametype;
    bool operator==(const ExclusionRow&) const = default;
};

struct StateListing {
    // The last value of each name; nothing when no line gave one.
    std::optional<QString> gametype;        // g_gametype
    std::optional<QString> mapname;         // mapname
    std::optional<QString> playlistEnabled; // playlist_enabled
    std::optional<QString> playlist;        // playlist
    // The rows of playlist_excludeMap, playlist_excludeGametype and
    // playlist_excludeGametypeMap, in line order and piece order.
    QList<ExclusionRow> exclusions;
    // The names that gave a value, spelt as above, in the order above (an
    // exclusion line that gave no row still counts for its name).
    QStringList met;
};

// Reads a listing reply ("dvarlist"): its lines (Rcon::AllLines) up to the first
// empty one. A line counts for a name when the name (in any case: the
// servers ignore it), followed by one blank, begins within the line's first
// 15 characters, at the line's start or after a blank or a double quote (so
// "ui_mapname" is no "mapname"), and outside a value: no double quote comes
// before it, unless that quote is the only one and opens the line. Its
// value runs from the first double quote after the name to the next one or
// the line's end, as printed, colour codes and all (so a trailing
// ` -- latched "<new>"` is not part of it); a line without a double quote
// there is passed over.
//
// The exclusion values split at blanks; a piece that is no plain name (the
// map name rule) gives no row, and a gametype-map pair with such a piece is
// dropped whole, so that nothing from the reply can turn into a command
// when the rows are sent back.
StateListing ParseStateListing(const QString& buffer);

// mapname and the three exclusion names the listing gave no value for, in
// that order; all four when nothing was read. A full listing has them all,
// so any one missing means the exclusions shown may not be the server's.
QStringList NamesNotRead(const StateListing& state);

} // namespace MapDialogs
