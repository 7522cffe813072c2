// The Call of Duty 2 map dialog: its built-in maps, gametypes and pictures;
// its map lists come from the server's own map files.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

namespace {

// The preview names the place and country of the map; the announcement
// names the map alone. In the order the current map is looked up, which is
// also the order of the buttons, filled down each column. The Stalingrad
// button loads mp_railyard: the game has no map named mp_stalingrad.
constexpr StockMapRow kCoD2Maps[] = {
    {.mapButton = "cmdBreakout",
     .pictureButton = "cmdBreakoutPic",
     .map = "mp_breakout",
     .info = "mp_breakout (Villers-Bocage, France)"},
    {.mapButton = "cmdBrecourt",
     .pictureButton = "cmdBrecourtPic",
     .map = "mp_brecourt",
     .info = "mp_brecourt (Brecourt, France)"},
    {.mapButton = "cmdBurgundy",
     .pictureButton = "cmdBurgundyPic",
     .map = "mp_burgundy",
     .info = "mp_burgundy (Burgundy, France)"},
    {.mapButton = "cmdCarentan",
     .pictureButton = "cmdCarentanPic",
     .map = "mp_carentan",
     .info = "mp_carentan (Carentan, France)"},
    {.mapButton = "cmdDawnville",
     .pictureButton = "cmdDawnvillePic",
     .map = "mp_dawnville",
     .info = "mp_dawnville (St. Mere Eglise, France)"},
    {.mapButton = "cmdDecoy",
     .pictureButton = "cmdDecoyPic",
     .map = "mp_decoy",
     .info = "mp_decoy (El Alamein, Egypt)"},
    {.mapButton = "cmdDowntown",
     .pictureButton = "cmdDowntownPic",
     .map = "mp_downtown",
     .info = "mp_downtown (Moscow, Russia)"},
    {.mapButton = "cmdFarmhouse",
     .pictureButton = "cmdFarmhousePic",
     .map = "mp_farmhouse",
     .info = "mp_farmhouse (Beltot, France)"},
    {.mapButton = "cmdLeningrad",
     .pictureButton = "cmdLeningradPic",
     .map = "mp_leningrad",
     .info = "mp_leningrad (Leningrad, Russia)"},
    {.mapButton = "cmdMatmata",
     .pictureButton = "cmdMatmataPic",
     .map = "mp_matmata",
     .info = "mp_matmata (Matmata, Tunisia)"},
    {.mapButton = "cmdStalingrad",
     .pictureButton = "cmdStalingradPic",
     .map = "mp_railyard",
     .info = "mp_railyard (Stalingrad, Russia)"},
    {.mapButton = "cmdToujane",
     .pictureButton = "cmdToujanePic",
     .map = "mp_toujane",
     .info = "mp_toujane (Toujane, Tunisia)"},
    {.mapButton = "cmdTrainstation",
     .pictureButton = "cmdTrainstationPic",
     .map = "mp_trainstation",
     .info = "mp_trainstation (Caen, France)"},
    {.mapButton = "cmdHarbor",
     .pictureButton = "cmdHarborPic",
     .map = "mp_harbor",
     .info = "mp_harbor (Rostov, Russia)"},
    {.mapButton = "cmdRhine",
     .pictureButton = "cmdRhinePic",
     .map = "mp_rhine",
     .info = "mp_rhine (Wallendar, Germany)"},
};

constexpr int kCoD2Columns[] = {6, 6, 3};

constexpr const char* kCoD2QuickCodes[] = {"", "dm", "tdm", "sd", "ctf", "hq"};

constexpr RotationGametype kCoD2Rotation[] = {
    {.name = "DeathMatch", .code = "dm"},       {.name = "Team DeathMatch", .code = "tdm"},
    {.name = "Search & Destroy", .code = "sd"}, {.name = "Capture the Flag", .code = "ctf"},
    {.name = "HeadQuarters", .code = "hq"},
};

constexpr Parameters kCoD2{
    .form = "frmDialogCoD2Maps",
    .caption = "Call of Duty 2",
    .openFormName = "cod2 maps",
    .gameCode = "cod2",
    .stockMaps = kCoD2Maps,
    .columns = kCoD2Columns,
    .quickChangeCodes = kCoD2QuickCodes,
    .rotationGametypes = kCoD2Rotation,
    .rotationInitialText = "DeathMatch",
    .outsideMapPrefix = "",
    .announceInfo = false,
    .fastRestart = true,
    .customMaps = false,
    .listingCommand = "dir maps/mp d3dbsp",
    .listingSuffix = ".d3dbsp",
};

} // namespace

const Parameters& CoD2() {
    return kCoD2;
}

} // namespace MapDialogs
