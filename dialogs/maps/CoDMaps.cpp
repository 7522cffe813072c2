// The Call of Duty map dialog: its built-in maps, gametypes and pictures; its
// map lists come from the server's own map files.
#include "dialogs/maps/CoDStockMaps.h"

namespace MapDialogs {

namespace {

constexpr int kCoDColumns[] = {6, 6, 4};

constexpr const char* kCoDQuickCodes[] = {"", "dm", "tdm", "sd", "re", "bel", "hq"};

constexpr RotationGametype kCoDRotation[] = {
    {.name = "DeathMatch", .code = "dm"},          {.name = "Team DeathMatch", .code = "tdm"},
    {.name = "Search & Destroy", .code = "sd"},    {.name = "HeadQuarters", .code = "hq"},
    {.name = "Behind Enemy Lines", .code = "bel"}, {.name = "Retrieval", .code = "re"},
};

constexpr Parameters kCoD{
    .form = "frmDialogCoDMaps",
    .caption = "Call of Duty",
    .openFormName = "cod maps",
    .gameCode = "cod",
    .stockMaps = kCoDStockMaps,
    .columns = kCoDColumns,
    .quickChangeCodes = kCoDQuickCodes,
    .rotationGametypes = kCoDRotation,
    .rotationInitialText = "DeathMatch",
    .outsideMapPrefix = "Current: ",
    .fastRestart = false,
    .customMaps = false,
    .listingCommand = "dir maps/mp bsp",
    .listingSuffix = ".bsp",
};

} // namespace

const Parameters& CoD() {
    return kCoD;
}

} // namespace MapDialogs
