#pragma once
// What one game's map dialog is made of. frmDialogMaps is the only map
// dialog class; each game hands it one of these blocks, and every difference
// between the games' map dialogs is a field here.
#include <QString>

#include <span>

class frmDialogMaps;

namespace MapDialogs {

class MapDialogPage;

// One built-in map: its two buttons on the "Maps" page, the server's name
// of the map and what the preview shows for it.
struct StockMapRow {
    const char* mapButton = "";     // changes the server to the map; its caption is the map name
    const char* pictureButton = ""; // previews the map beside it
    const char* map = "";           // the server's name ("mp_crash")
    const char* info = "";          // the preview's text ("mp_crash (Crash)")
};

// A gametype a rotation entry may carry: the name the combo shows, the code
// the entry holds.
struct RotationGametype {
    const char* name = "";
    const char* code = "";
};

// A page of the game's own among the dialog's pages.
struct ExtraPage {
    int position = -1;     // its tab's index; -1: the game has none
    const char* name = ""; // the page's object name
    const char* caption = "";
    MapDialogPage* (*make)(frmDialogMaps& dialog) = nullptr;
};

struct Parameters {
    const char* form = "";         // object name of the dialog ("frmDialogCoD4Maps")
    const char* caption = "";      // window caption
    const char* openFormName = ""; // what follows "/open form " in the console
    // The game (core/Games): its row names the picture-key suffix of the
    // stock maps and the folder under MapsCustom of the imported pictures.
    const char* gameCode = "";
    std::span<const StockMapRow> stockMaps = {};
    std::span<const int> columns = {}; // how many map buttons stand in each column, left to right
    // The quick-change gametype combos' items; the first is the empty "keep".
    std::span<const char* const> quickChangeCodes = {};
    std::span<const RotationGametype> rotationGametypes = {};
    const char* rotationInitialText = ""; // the rotation combo's text at opening
    const char* outsideMapPrefix = "";    // before the name of a current map outside the table
    // The in-game announcement of a change to a built-in map is "map changed
    // to " and the preview's text; false: and the map's name alone.
    bool announceInfo = true;
    bool fastRestart = true; // the "Fast Restart" button exists
    bool nextMap = true;     // the "Next Map" button exists
    // The "Retrieve Maps" page: a change to a map picked from the list.
    bool retrieveMapsPage = true;
    // The profile's own list of custom maps (CustomMaps.txt): its page, its
    // names beside the built-in ones in the map lists, and a map loaded by
    // typing its name.
    bool customMaps = false;
    const char* addCustomMapCaption = "Manually add custom map:"; // above the custom list's name box
    // When set, the map lists hold the map files the server lists for this
    // command at each opening (names ending in the suffix, less it) instead
    // of the built-in maps.
    const char* listingCommand = nullptr;
    const char* listingSuffix = "";
    // The "Change maps with cheatcodes ON" box: "devmap" instead of "map".
    bool devMap = true;
    // The current map and gametype at opening: false: the "mapname" and
    // "g_gametype" queries; true: the game's one variable listing
    // (core/Games), whose state goes to the extra page too.
    bool stateListing = false;
    ExtraPage extraPage = {};
};

// The maps dialog of Call of Duty 4.
const Parameters& CoD4();
// The maps dialog of Call of Duty.
const Parameters& CoD();
// The maps dialog of Call of Duty 2.
const Parameters& CoD2();
// The maps dialog of Call of Duty: United Offensive.
const Parameters& CoDUO();
// The maps dialog of Call of Duty: World at War.
const Parameters& CoD5();
// The maps dialog of Call of Duty: Modern Warfare 2.
const Parameters& CoD6();
// The maps dialog of Call of Duty: Black Ops, with its playlists.
const Parameters& CoD7();

} // namespace MapDialogs
