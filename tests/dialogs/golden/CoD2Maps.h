/*
 * Describes one map dialog as constant data, gathered in kDialog, which a shared map suite can
 * compare with the real form. The smaller arrays come first because kDialog and kAnnounced refer
 * to them by name. kAnnounced adds two map changes with the exact lines the server must receive.
 */
#pragma once
// The Call of Duty 2 map dialog written out by hand: its frame, its 15 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoD2Maps {

// The maps as the game has them.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdBreakout", "cmdBreakoutPic", "mp_breakout", "mp_breakout (Villers-Bocage, France)"},
    {"cmdBrecourt", "cmdBrecourtPic", "mp_brecourt", "mp_brecourt (Brecourt, France)"},
    {"cmdBurgundy", "cmdBurgundyPic", "mp_burgundy", "mp_burgundy (Burgundy, France)"},
    {"cmdCarentan", "cmdCarentanPic", "mp_carentan", "mp_carentan (Carentan, France)"},
    {"cmdDawnville", "cmdDawnvillePic", "mp_dawnville", "mp_dawnville (St. Mere Eglise, France)"},
    {"cmdDecoy", "cmdDecoyPic", "mp_decoy", "mp_decoy (El Alamein, Egypt)"},
    {"cmdDowntown", "cmdDowntownPic", "mp_downtown", "mp_downtown (Moscow, Russia)"},
    {"cmdFarmhouse", "cmdFarmhousePic", "mp_farmhouse", "mp_farmhouse (Beltot, France)"},
    {"cmdLeningrad", "cmdLeningradPic", "mp_leningrad", "mp_leningrad (Leningrad, Russia)"},
    {"cmdMatmata", "cmdMatmataPic", "mp_matmata", "mp_matmata (Matmata, Tunisia)"},
    {"cmdStalingrad", "cmdStalingradPic", "mp_railyard", "mp_railyard (Stalingrad, Russia)"},
    {"cmdToujane", "cmdToujanePic", "mp_toujane", "mp_toujane (Toujane, Tunisia)"},
    {"cmdTrainstation", "cmdTrainstationPic", "mp_trainstation", "mp_trainstation (Caen, France)"},
    {"cmdHarbor", "cmdHarborPic", "mp_harbor", "mp_harbor (Rostov, Russia)"},
    {"cmdRhine", "cmdRhinePic", "mp_rhine", "mp_rhine (Wallendar, Germany)"},
};
// Splits kStockMaps in its own order: Breakout to Decoy, Downtown to Toujane, then Trainstation,
// Harbor and Rhine. The sum, 6 + 6 + 3 = 15, must stay the number of maps.
inline constexpr int kColumns[] = {6, 6, 3};
inline constexpr const char* kTabs[] = {"Maps", "Retrieve Maps", "Map Rotation"};
// The empty first code stands for no gametype; a change made with it sends no g_gametype, as in
// kSent0. The other five follow the order of kRotation.
inline constexpr const char* kQuickCodes[] = {"", "dm", "tdm", "sd", "ctf", "hq"};
inline constexpr const char* kRotation[] = {"DeathMatch", "Team DeathMatch", "Search & Destroy",
                                            "Capture the Flag", "HeadQuarters"};

// The announcement goes before the command. The button says Stalingrad, but the map's name is
// mp_railyard, and that is what both lines carry.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_railyard by ^4Admin\"",
                                         "map mp_railyard"};
// The gametype is announced and set before the map is loaded, so the map starts with it. Cheats
// turn map into devmap, while the announcement keeps its wording. The code is in capitals for the
// players and in small letters for the server.
inline constexpr const char* kSent1[] = {
    "Say \"^7CoD VN 13 ^4||^7 gametype changed to HQ by ^4Admin\"", "g_gametype hq",
    "Say \"^7CoD VN 13 ^4||^7 map changed to mp_toujane by ^4Admin\"", "devmap mp_toujane"};
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Stalingrad loads mp_railyard",
     .button = "cmdStalingrad",
     .gametype = "",
     .devMap = false,
     .sent = kSent0},
    {.name = "Toujane after HQ with cheats",
     .button = "cmdToujane",
     .gametype = "hq",
     .devMap = true,
     .sent = kSent1,
     .realTime = true},
};

// Designated initialisers must keep the order in which the struct declares its members. The
// rotationInitial text has to be spelt as in kRotation.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoD2Maps",
    .game = "cod2",
    .caption = "Call of Duty 2",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = true,
    .nextMap = true,
    .devMap = true,
    .manualCustomMap = false,
    .announcesInfo = false,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "DeathMatch",
    .listsStockMaps = false,
    .gametype = "sd",
    .announced = kAnnounced,
};

} // namespace GoldenCoD2Maps
