#pragma once
// The Black Ops playlists as the game numbers them, by category, and what
// the map dialog's playlist page says and sends about them. Widget-free.
#include "dialogs/maps/StateListing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace MapDialogs {

struct PlaylistCategory {
    const char* key;  // the tree's root key ("REGULAR")
    const char* text; // "Regular"
};

struct Playlist {
    int number;       // sent as decimal text
    int category;     // index into PlaylistCategories()
    const char* name; // "Free For All (12 Players)"
};

// Regular, Hardcore, Barebones: the tree's roots in their order.
std::span<const PlaylistCategory> PlaylistCategories();
// The 53 playlists, category by category in tree order.
std::span<const Playlist> Playlists();

// The tree key of a playlist: "L" and its number ("L33").
QString PlaylistKey(const Playlist& playlist);
// The playlist a tree key names ("L33"), or nullptr (a category, anything else).
const Playlist* PlaylistOfKey(const QString& key);
// "Current: <category> - <name>" for the exact decimal text of a playlist's
// number ("33"; not " 33", "033" or "26"); nothing otherwise.
std::optional<QString> PlaylistLabel(const QString& number);

// "You have to select a Playlist for changing!"
QString NoPlaylistSelectedText();

// ---- Playlist exclusions ----------------------------------------------------------

// What an exclusion row excludes, by exact comparison with the placeholders:
// a map in every gametype, a gametype on every map, or a map in one gametype.
enum class ExclusionKind { Map, Gametype, Pair };
ExclusionKind KindOf(const ExclusionRow& row);

// The row an add button makes of the selected map (empty: none) and the
// gametype combo's text, or the message that refuses it. A row of two
// placeholders is refused as no map.
struct ExclusionAdd {
    std::optional<ExclusionRow> row;
    QString refusal; // "Select a map to add!", "Select a gametype to add!"
};
ExclusionAdd AddMapExclusion(const QString& map);
ExclusionAdd AddGametypeExclusion(const QString& gametype);
ExclusionAdd AddMapGametypeExclusion(const QString& map, const QString& gametype);

// The three commands that set the server's exclusions from the rows, in
// this order: "playlist_excludeMap" and the maps, "playlist_excludeGametype"
// and the gametypes, "playlist_excludeGametypeMap" and "gametype map" pairs,
// each item after one blank, unquoted, rows in their order. An empty list
// goes as the name, a blank and "" (clearing the variable). A row holding a
// name that is not plain (the map name rule) is left out, so no text can
// add a command.
QStringList ExclusionCommands(const QList<ExclusionRow>& rows);

} // namespace MapDialogs
