/*
 * Describes the map dialog as constant data: small tables for the maps, tabs, gametypes and one
 * announced map change, gathered at the end into a single description. The tables refer to one
 * another by position, so their orders matter, and each must be declared before the one that uses
 * it.
 */
#pragma once
// The Black Ops map dialog written out by hand: its frame, its 14 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoD7Maps {

// The maps as the game has them.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdArray", "cmdArrayPic", "mp_array", "mp_array (Array)"},
    {"cmdCairo", "cmdCairoPic", "mp_cairo", "mp_cairo (Havana)"},
    {"cmdCosmodrome", "cmdCosmodromePic", "mp_cosmodrome", "mp_cosmodrome (Launch)"},
    {"cmdCracked", "cmdCrackedPic", "mp_cracked", "mp_cracked (Cracked)"},
    {"cmdCrisis", "cmdCrisisPic", "mp_crisis", "mp_crisis (Crisis)"},
    {"cmdDuga", "cmdDugaPic", "mp_duga", "mp_duga (Grid)"},
    {"cmdFiringRange", "cmdFiringRangePic", "mp_firingrange", "mp_firingrange (Firing Range)"},
    {"cmdHanoi", "cmdHanoiPic", "mp_hanoi", "mp_hanoi (Hanoi)"},
    {"cmdHavoc", "cmdHavocPic", "mp_havoc", "mp_havoc (Jungle)"},
    {"cmdMountain", "cmdMountainPic", "mp_mountain", "mp_mountain (Summit)"},
    {"cmdNuked", "cmdNukedPic", "mp_nuked", "mp_nuked (Nuketown)"},
    {"cmdRadiation", "cmdRadiationPic", "mp_radiation", "mp_radiation (Radiation)"},
    {"cmdRussianBase", "cmdRussianBasePic", "mp_russianbase", "mp_russianbase (WMD)"},
    {"cmdVilla", "cmdVillaPic", "mp_villa", "mp_villa (Villa)"},
};
// The counts must add up to the 14 maps above: cmdArray to cmdHanoi fill the first column,
// cmdHavoc to cmdVilla the second.
inline constexpr int kColumns[] = {8, 6};
inline constexpr const char* kTabs[] = {"Maps", "Playlist", "Map Rotation"};
// The leading empty code stands for no gametype; the eight after it run in the same order as the
// titles in kRotation, so "dm" at 1 belongs to "Free For All" at 0.
inline constexpr const char* kQuickCodes[] = {"", "dm", "tdm", "sd", "dom", "sab", "koth", "dem", "ctf"};
inline constexpr const char* kRotation[] = {"Free For All", "Team DeathMatch", "Search & Destroy",
                                            "Domination",   "Sabotage",        "King of the Hill",
                                            "Demolition",   "Capture the Flag"};

// The message comes before the map command, in the order the two are sent. With the empty gametype
// below, no gametype command goes between them.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_nuked by ^4Admin\"",
                                         "map mp_nuked"};
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Nuketown", .button = "cmdNuked", .gametype = "", .devMap = false, .sent = kSent0},
};

inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoD7Maps",
    .game = "cod7",
    .caption = "Call of Duty: BO",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = true,
    .nextMap = true,
    .devMap = false,
    .manualCustomMap = false,
    .announcesInfo = false,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "Free For All",
    .listsStockMaps = true,
    .gametype = "sd",
    .announced = kAnnounced,
};

} // namespace GoldenCoD7Maps
