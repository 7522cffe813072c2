// The Black Ops map dialog: its built-in maps, gametypes and pictures, and
// its "Playlist" page. The current map, gametype and playlist state come
// from one variable listing; there is no cheat switch.
#include "dialogs/maps/MapDialogParameters.h"
#include "dialogs/maps/PlaylistPage.h"

namespace MapDialogs {

namespace {

// In name order, which is the order of the buttons, filled down each column.
constexpr StockMapRow kCoD7Maps[] = {
    {.mapButton = "cmdArray", .pictureButton = "cmdArrayPic", .map = "mp_array", .info = "mp_array (Array)"},
    {.mapButton = "cmdCairo", .pictureButton = "cmdCairoPic", .map = "mp_cairo", .info = "mp_cairo (Havana)"},
    {.mapButton = "cmdCosmodrome",
     .pictureButton = "cmdCosmodromePic",
     .map = "mp_cosmodrome",
     .info = "mp_cosmodrome (Launch)"},
    {.mapButton = "cmdCracked",
     .pictureButton = "cmdCrackedPic",
     .map = "mp_cracked",
     .info = "mp_cracked (Cracked)"},
    {.mapButton = "cmdCrisis",
     .pictureButton = "cmdCrisisPic",
     .map = "mp_crisis",
     .info = "mp_crisis (Crisis)"},
    {.mapButton = "cmdDuga", .pictureButton = "cmdDugaPic", .map = "mp_duga", .info = "mp_duga (Grid)"},
    {.mapButton = "cmdFiringRange",
     .pictureButton = "cmdFiringRangePic",
     .map = "mp_firingrange",
     .info = "mp_firingrange (Firing Range)"},
    {.mapButton = "cmdHanoi", .pictureButton = "cmdHanoiPic", .map = "mp_hanoi", .info = "mp_hanoi (Hanoi)"},
    {.mapButton = "cmdHavoc", .pictureButton = "cmdHavocPic", .map = "mp_havoc", .info = "mp_havoc (Jungle)"},
    {.mapButton = "cmdMountain",
     .pictureButton = "cmdMountainPic",
     .map = "mp_mountain",
     .info = "mp_mountain (Summit)"},
    {.mapButton = "cmdNuked",
     .pictureButton = "cmdNukedPic",
     .map = "mp_nuked",
     .info = "mp_nuked (Nuketown)"},
    {.mapButton = "cmdRadiation",
     .pictureButton = "cmdRadiationPic",
     .map = "mp_radiation",
     .info = "mp_radiation (Radiation)"},
    {.mapButton = "cmdRussianBase",
     .pictureButton = "cmdRussianBasePic",
     .map = "mp_russianbase",
     .info = "mp_russianbase (WMD)"},
    {.mapButton = "cmdVilla", .pictureButton = "cmdVillaPic", .map = "mp_villa", .info = "mp_villa (Villa)"},
};

// Two columns for 14 maps: Array to Hanoi make up the first eight, Havoc to Villa the other six.
// The split follows the rows and not the names players know, so Cairo, shown as Havana, is second
// in the first column.
constexpr int kCoD7Columns[] = {8, 6};

// In the order of the quick-change combos, with the codes of kCoD7Rotation in the same order after
// the empty first entry.
constexpr const char* kCoD7QuickCodes[] = {"", "dm", "tdm", "sd", "dom", "sab", "koth", "dem", "ctf"};

// Demolition is "dem" on this game but "dd" in the Modern Warfare 2 table, and Team DeathMatch is
// "tdm" here but "war" there. The codes belong to the game, even where the names are the same.
constexpr RotationGametype kCoD7Rotation[] = {
    {.name = "Free For All", .code = "dm"},     {.name = "Team DeathMatch", .code = "tdm"},
    {.name = "Search & Destroy", .code = "sd"}, {.name = "Domination", .code = "dom"},
    {.name = "Sabotage", .code = "sab"},        {.name = "King of the Hill", .code = "koth"},
    {.name = "Demolition", .code = "dem"},      {.name = "Capture the Flag", .code = "ctf"},
};

// Switching devMap off is what leaves this dialog without the cheat switch, and stateListing
// selects the single listing for the current state. The extra page is described by data alone:
// make holds the function MakePlaylistPage itself, not its result, so no page is built when this
// constant is. That also lets the whole table stay constexpr.
constexpr Parameters kCoD7{
    .form = "frmDialogCoD7Maps",
    .caption = "Call of Duty: BO",
    .openFormName = "cod7 maps",
    .gameCode = "cod7",
    .stockMaps = kCoD7Maps,
    .columns = kCoD7Columns,
    .quickChangeCodes = kCoD7QuickCodes,
    .rotationGametypes = kCoD7Rotation,
    .rotationInitialText = "Free For All",
    .outsideMapPrefix = "",
    .announceInfo = false,
    .fastRestart = true,
    .nextMap = true,
    .retrieveMapsPage = false,
    .customMaps = false,
    .devMap = false,
    .stateListing = true,
    .extraPage = {.position = 1, .name = "tcpPlaylist", .caption = "Playlist", .make = MakePlaylistPage},
};

} // namespace

// Hands out the constant itself as read-only. Its pointers to the map, column and gametype tables
// stay good for as long as the program runs, because those are static constants too.
const Parameters& CoD7() {
    return kCoD7;
}

} // namespace MapDialogs
