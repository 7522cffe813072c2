/*
 * Describes the map dialog as constant tables, gathered at the end into one object that a shared
 * map suite can take. The tables depend on each other by position and count: the column sizes must
 * add up to the number of maps, and the quick codes run parallel to the rotation names. The one
 * announced change repeats a button and a map name from the map table, so the two must agree.
 */
#pragma once
// The World at War map dialog written out by hand: its frame, its 23 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoD5Maps {

// The maps as the game has them.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdAirfield", "cmdAirfieldPic", "mp_airfield", "mp_airfield (Airfield)"},
    {"cmdAsylum", "cmdAsylumPic", "mp_asylum", "mp_asylum (Asylum)"},
    {"cmdBanzai", "cmdBanzaiPic", "mp_kwai", "mp_kwai (Banzai)"},
    {"cmdBattery", "cmdBatteryPic", "mp_drum", "mp_drum (Battery)"},
    {"cmdBreach", "cmdBreachPic", "mp_bgate", "mp_bgate (Breach)"},
    {"cmdCastle", "cmdCastlePic", "mp_castle", "mp_castle (Castle)"},
    {"cmdCliffside", "cmdCliffsidePic", "mp_shrine", "mp_shrine (Cliffside)"},
    {"cmdCorrosion", "cmdCorrosionPic", "mp_stalingrad", "mp_stalingrad (Corrosion)"},
    {"cmdCourtyard", "cmdCourtyardPic", "mp_courtyard", "mp_courtyard (Courtyard)"},
    {"cmdDome", "cmdDomePic", "mp_dome", "mp_dome (Dome)"},
    {"cmdDownfall", "cmdDownfallPic", "mp_downfall", "mp_downfall (Downfall)"},
    {"cmdHangar", "cmdHangarPic", "mp_hangar", "mp_hangar (Hangar)"},
    {"cmdKneeDeep", "cmdKneeDeepPic", "mp_kneedeep", "mp_kneedeep (Knee Deep)"},
    {"cmdMakin", "cmdMakinPic", "mp_makin", "mp_makin (Makin)"},
    {"cmdMakinDay", "cmdMakinDayPic", "mp_makin_day", "mp_makin_day (Makin Day)"},
    {"cmdNightfire", "cmdNightfirePic", "mp_nachtfeuer", "mp_nachtfeuer (Nightfire)"},
    {"cmdOutskirts", "cmdOutskirtsPic", "mp_outskirts", "mp_outskirts (Outskirts)"},
    {"cmdRevolution", "cmdRevolutionPic", "mp_vodka", "mp_vodka (Revolution)"},
    {"cmdRoundhouse", "cmdRoundhousePic", "mp_roundhouse", "mp_roundhouse (Roundhouse)"},
    {"cmdSeelow", "cmdSeelowPic", "mp_seelow", "mp_seelow (Seelow)"},
    {"cmdUpheavel", "cmdUpheavelPic", "mp_suburban", "mp_suburban (Upheavel)"},
    {"cmdSubPens", "cmdSubPensPic", "mp_docks", "mp_docks (Sub Pens)"},
    {"cmdStation", "cmdStationPic", "mp_subway", "mp_subway (Station)"},
};
// 8 + 8 + 7 = 23, the number of maps. The table is split in its own order, so the second column
// starts at cmdCourtyard and the third at cmdOutskirts.
inline constexpr int kColumns[] = {8, 8, 7};
inline constexpr const char* kTabs[] = {"Maps", "Retrieve Maps", "Map Rotation", "Custom Maps"};
// The empty first code stands for no gametype, so code i + 1 belongs to rotation name i: "dm" at 1
// goes with "Free For All" at 0.
inline constexpr const char* kQuickCodes[] = {"", "dm", "tdm", "sd", "dom", "sab", "koth", "twar", "ctf"};
inline constexpr const char* kRotation[] = {"Free For All", "Team DeathMatch", "Search & Destroy",
                                            "Domination",   "Sabotage",        "King of the Hill",
                                            "War",          "Capture the Flag"};

// The order counts: players are told before the map command goes out.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_kwai by ^4Admin\"",
                                         "map mp_kwai"};
// With an empty gametype and devMap off, the chat line and a plain map command are all that is
// expected; no command sets a gametype.
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Banzai loads mp_kwai",
     .button = "cmdBanzai",
     .gametype = "",
     .devMap = false,
     .sent = kSent0,
     .realTime = true},
};

// Built from the tables above, which must therefore be declared first. rotationInitial has to be
// spelt like an entry of kRotation; here it is the first.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoD5Maps",
    .game = "cod5",
    .caption = "Call of Duty: WaW",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = true,
    .nextMap = true,
    .devMap = true,
    .manualCustomMap = true,
    .announcesInfo = false,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "Free For All",
    .listsStockMaps = true,
    .gametype = "sd",
    .announced = kAnnounced,
};

} // namespace GoldenCoD5Maps
