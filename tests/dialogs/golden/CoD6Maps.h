/*
 * Describes the expected map dialog as constants only, with no code that runs. The small arrays
 * for maps, columns, tabs, gametypes and announced changes come first, and kDialog at the end
 * gathers them into the one description a test takes. Several arrays depend on each other by
 * position or by sum, so they have to be edited together.
 */
#pragma once
// The Modern Warfare 2 map dialog written out by hand: its frame, its 26 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoD6Maps {

// The maps as the game has them.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdCarnival", "cmdCarnivalPic", "mp_abandon", "mp_abandon (Carnival)"},
    {"cmdAfghan", "cmdAfghanPic", "mp_afghan", "mp_afghan (Afghan)"},
    {"cmdScrapyard", "cmdScrapyardPic", "mp_boneyard", "mp_boneyard (Scrapyard)"},
    {"cmdWasteland", "cmdWastelandPic", "mp_brecourt", "mp_brecourt (Wasteland)"},
    {"cmdKarachi", "cmdKarachiPic", "mp_checkpoint", "mp_checkpoint (Karachi)"},
    {"cmdSalvage", "cmdSalvagePic", "mp_compact", "mp_compact (Salvage)"},
    {"cmdBailout", "cmdBailoutPic", "mp_complex", "mp_complex (Bailout)"},
    {"cmdCrash", "cmdCrashPic", "mp_crash", "mp_crash (Crash)"},
    {"cmdDerail", "cmdDerailPic", "mp_derail", "mp_derail (Derail)"},
    {"cmdEstate", "cmdEstatePic", "mp_estate", "mp_estate (Estate)"},
    {"cmdFavela", "cmdFavelaPic", "mp_favela", "mp_favela (Favela)"},
    {"cmdFuel", "cmdFuelPic", "mp_fuel2", "mp_fuel2 (Fuel)"},
    {"cmdHighrise", "cmdHighrisePic", "mp_highrise", "mp_highrise (Highrise)"},
    {"cmdInvasion", "cmdInvasionPic", "mp_invasion", "mp_invasion (Invasion)"},
    {"cmdSkidrow", "cmdSkidrowPic", "mp_nightshift", "mp_nightshift (Skidrow)"},
    {"cmdOvergrown", "cmdOvergrownPic", "mp_overgrown", "mp_overgrown (Overgrown)"},
    {"cmdQuarry", "cmdQuarryPic", "mp_quarry", "mp_quarry (Quarry)"},
    {"cmdRundown", "cmdRundownPic", "mp_rundown", "mp_rundown (Rundown)"},
    {"cmdRust", "cmdRustPic", "mp_rust", "mp_rust (Rust)"},
    {"cmdStorm", "cmdStormPic", "mp_storm", "mp_storm (Storm)"},
    {"cmdStrike", "cmdStrikePic", "mp_strike", "mp_strike (Strike)"},
    {"cmdSubBase", "cmdSubBasePic", "mp_subbase", "mp_subbase (Sub Base)"},
    {"cmdTerminal", "cmdTerminalPic", "mp_terminal", "mp_terminal (Terminal)"},
    {"cmdTrailerPark", "cmdTrailerParkPic", "mp_trailerpark", "mp_trailerpark (Trailer Park)"},
    {"cmdUnderpass", "cmdUnderpassPic", "mp_underpass", "mp_underpass (Underpass)"},
    {"cmdVacant", "cmdVacantPic", "mp_vacant", "mp_vacant (Vacant)"},
};
// Rows per column, filled in the order of kStockMaps; the sum has to equal the number of maps, 9 +
// 9 + 8 = 26. The first column ends with Derail, the second runs from Estate to Rundown and the
// third from Rust to Vacant.
inline constexpr int kColumns[] = {9, 9, 8};
inline constexpr const char* kTabs[] = {"Maps", "Map Rotation"};
// Same gametype order as kRotation, but with one more entry in front, so code i + 1 belongs to
// rotation name i: "dm" at 1 is "Free For All" at 0, and "gtnw" at 11 is the last name at 10.
inline constexpr const char* kQuickCodes[] = {"",     "dm",  "war",     "sd",    "dom", "sab",
                                              "koth", "ctf", "oneflag", "arena", "dd",  "gtnw"};
inline constexpr const char* kRotation[] = {
    "Free For All", "Team DeathMatch",  "Search & Destroy",         "Domination",
    "Sabotage",     "King of the Hill", "Capture the Flag",         "One-Flag CTF",
    "Arena",        "Demolition",       "Global Thermo-Nuclear War"};

// The order counts: the announcement goes out before the command that changes the map. With devMap
// set that command is devmap, and both lines name mp_nightshift, the map behind the Skidrow
// button.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_nightshift by ^4Admin\"",
                                         "devmap mp_nightshift"};
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Skidrow with cheats", .button = "cmdSkidrow", .gametype = "", .devMap = true, .sent = kSent0},
};

// rotationInitial has to be one of the names in kRotation, here the first, and gametype one of the
// codes in kQuickCodes.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoD6Maps",
    .game = "cod6",
    .caption = "Call of Duty: MW2",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = true,
    .nextMap = false,
    .devMap = true,
    .manualCustomMap = false,
    .announcesInfo = false,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "Free For All",
    .listsStockMaps = true,
    .gametype = "sd",
    .announced = kAnnounced,
};

} // namespace GoldenCoD6Maps
