#pragma once
// A map dialog as its game has it, written out by hand: the frame, the
// built-in maps column by column, the gametypes and the changes the players
// hear of. Each game's file under golden/ fills one Dialog; tst_MapDialogs
// runs its rows over them, and a game's own tests read its maps from there.
#include <array>
#include <cstddef>
#include <span>

namespace GoldenMaps {

// One built-in map: its button, its picture button, the map it loads and
// the preview's text.
struct StockMap {
    const char* button;
    const char* picture;
    const char* map;
    const char* info;
};

// A change the players hear of: the button clicked after the quick
// change's gametype ("": none) and the cheats box, and every command the
// server then receives, in order.
struct Announced {
    const char* name;
    const char* button;
    const char* gametype;
    bool devMap;
    std::span<const char* const> sent;
    bool realTime = false; // the change that proves the pacing on the clock
};

// One game's maps followed by another's (an expansion's after its game's).
template <std::size_t N, std::size_t M>
constexpr std::array<StockMap, N + M> Joined(const StockMap (&first)[N], const StockMap (&then)[M]) {
    std::array<StockMap, N + M> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        out[N + i] = then[i];
    return out;
}

struct Dialog {
    const char* form;    // its object name, also its rows' name
    const char* game;    // the game of the window it opens over
    const char* caption; // the window's title
    std::span<const char* const> tabs;
    std::span<const StockMap> stockMaps;
    std::span<const int> columns; // map buttons in each column, left to right
    bool fastRestart;             // the buttons the "Maps" page shows
    bool nextMap;
    bool devMap;          // the "Change maps with cheatcodes ON" box
    bool manualCustomMap; // a map loaded by typing its name
    // A built-in map's change is announced with the preview's text; false:
    // with the map's name.
    bool announcesInfo;
    std::span<const char* const> quickCodes; // the quick change's gametypes, the empty "keep" first
    std::span<const char* const> rotation;   // the rotation's gametypes, by name
    const char* rotationInitial;             // the one the rotation combo shows at opening
    // Opened without a server, the map lists hold the built-in maps by name;
    // false: nothing, until the server lists its map files.
    bool listsStockMaps;
    const char* gametype; // a gametype of the game, typed into the quick change
    std::span<const Announced> announced;
};

} // namespace GoldenMaps
