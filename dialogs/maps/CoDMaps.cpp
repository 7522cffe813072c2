// The Call of Duty map dialog: its built-in maps, gametypes and pictures; its
// map lists come from the server's own map files.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

namespace {

// The preview shows the map's name alone, and the announcement is "map
// changed to " and that name. In the order the current map is looked up,
// which is also the order of the buttons, filled down each column.
constexpr StockMapRow kCoDMaps[] = {
    {.mapButton = "cmdBocage", .pictureButton = "cmdBocPic", .map = "mp_bocage", .info = "mp_bocage"},
    {.mapButton = "cmdBrecourt", .pictureButton = "cmdBrePic", .map = "mp_brecourt", .info = "mp_brecourt"},
    {.mapButton = "cmdCarentan", .pictureButton = "cmdCarPic", .map = "mp_carentan", .info = "mp_carentan"},
    {.mapButton = "cmdChateau", .pictureButton = "cmdChaPic", .map = "mp_chateau", .info = "mp_chateau"},
    {.mapButton = "cmdDawnville",
     .pictureButton = "cmdDawPic",
     .map = "mp_dawnville",
     .info = "mp_dawnville"},
    {.mapButton = "cmdDepot", .pictureButton = "cmdDepPic", .map = "mp_depot", .info = "mp_depot"},
    {.mapButton = "cmdHarbor", .pictureButton = "cmdHarPic", .map = "mp_harbor", .info = "mp_harbor"},
    {.mapButton = "cmdHurtgen", .pictureButton = "cmdHurPic", .map = "mp_hurtgen", .info = "mp_hurtgen"},
    {.mapButton = "cmdNeuville", .pictureButton = "cmdNeuPic", .map = "mp_neuville", .info = "mp_neuville"},
    {.mapButton = "cmdPavlov", .pictureButton = "cmdPavPic", .map = "mp_pavlov", .info = "mp_pavlov"},
    {.mapButton = "cmdPowcamp", .pictureButton = "cmdPowPic", .map = "mp_powcamp", .info = "mp_powcamp"},
    {.mapButton = "cmdRailyard", .pictureButton = "cmdRaiPic", .map = "mp_railyard", .info = "mp_railyard"},
    {.mapButton = "cmdRocket", .pictureButton = "cmdRocPic", .map = "mp_rocket", .info = "mp_rocket"},
    {.mapButton = "cmdShip", .pictureButton = "cmdShiPic", .map = "mp_ship", .info = "mp_ship"},
    {.mapButton = "cmdStalingrad",
     .pictureButton = "cmdStaPic",
     .map = "mp_stalingrad",
     .info = "mp_stalingrad"},
    {.mapButton = "cmdTigertown",
     .pictureButton = "cmdTigPic",
     .map = "mp_tigertown",
     .info = "mp_tigertown"},
};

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
    .stockMaps = kCoDMaps,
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
