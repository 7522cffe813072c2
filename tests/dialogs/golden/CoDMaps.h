/*
 * Holds the expected values that tests compare the Call of Duty map dialog with, as constants and
 * without any code that runs. The small arrays come first and kDialog, the single entry point,
 * gathers them under named members, so a test needs only that one object. The arrays stand above
 * kDialog because its initialiser refers to them.
 */
#pragma once
// The Call of Duty map dialog written out by hand: its frame, its 16 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoDMaps {

// The maps as the game has them; the preview shows the bare name.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdBocage", "cmdBocPic", "mp_bocage", "mp_bocage"},
    {"cmdBrecourt", "cmdBrePic", "mp_brecourt", "mp_brecourt"},
    {"cmdCarentan", "cmdCarPic", "mp_carentan", "mp_carentan"},
    {"cmdChateau", "cmdChaPic", "mp_chateau", "mp_chateau"},
    {"cmdDawnville", "cmdDawPic", "mp_dawnville", "mp_dawnville"},
    {"cmdDepot", "cmdDepPic", "mp_depot", "mp_depot"},
    {"cmdHarbor", "cmdHarPic", "mp_harbor", "mp_harbor"},
    {"cmdHurtgen", "cmdHurPic", "mp_hurtgen", "mp_hurtgen"},
    {"cmdNeuville", "cmdNeuPic", "mp_neuville", "mp_neuville"},
    {"cmdPavlov", "cmdPavPic", "mp_pavlov", "mp_pavlov"},
    {"cmdPowcamp", "cmdPowPic", "mp_powcamp", "mp_powcamp"},
    {"cmdRailyard", "cmdRaiPic", "mp_railyard", "mp_railyard"},
    {"cmdRocket", "cmdRocPic", "mp_rocket", "mp_rocket"},
    {"cmdShip", "cmdShiPic", "mp_ship", "mp_ship"},
    {"cmdStalingrad", "cmdStaPic", "mp_stalingrad", "mp_stalingrad"},
    {"cmdTigertown", "cmdTigPic", "mp_tigertown", "mp_tigertown"},
};
// Splits kStockMaps in its own order: 6 + 6 + 4 = 16 rows, so cmdHarbor heads the second column
// and cmdRocket the third. A map added or removed there needs a count changed here.
inline constexpr int kColumns[] = {6, 6, 4};
inline constexpr const char* kTabs[] = {"Maps", "Retrieve Maps", "Map Rotation"};
inline constexpr const char* kQuickCodes[] = {"", "dm", "tdm", "sd", "re", "bel", "hq"};
inline constexpr const char* kRotation[] = {"DeathMatch",   "Team DeathMatch",    "Search & Destroy",
                                            "HeadQuarters", "Behind Enemy Lines", "Retrieval"};

// In the order sent: the chat line goes out before the map command.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_bocage by ^4Admin\"",
                                         "map mp_bocage"};
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Bocage", .button = "cmdBocage", .gametype = "", .devMap = false, .sent = kSent0},
};

// The single values must agree with the lists: "DeathMatch" is the first entry of kRotation, and
// "sd" is one of kQuickCodes.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoDMaps",
    .game = "cod",
    .caption = "Call of Duty",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = false,
    .nextMap = true,
    .devMap = true,
    .manualCustomMap = false,
    .announcesInfo = true,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "DeathMatch",
    .listsStockMaps = false,
    .gametype = "sd",
    .announced = kAnnounced,
};

} // namespace GoldenCoDMaps
