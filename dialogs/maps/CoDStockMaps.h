#pragma once
// The sixteen built-in maps of Call of Duty, which its expansion United
// Offensive carries too, ahead of its own.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

// The preview shows the map's name alone, and the announcement is "map
// changed to " and that name. In the order the current map is looked up,
// which is also the order of the buttons, filled down each column.
inline constexpr StockMapRow kCoDStockMaps[] = {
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

} // namespace MapDialogs
