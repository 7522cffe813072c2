#pragma once
// The Black Ops playlists as the game numbers them, by category, and what
// the map dialog's playlist page says and sends about them. Widget-free.
#include <QString>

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

} // namespace MapDialogs
