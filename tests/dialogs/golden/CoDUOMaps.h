/*
 * Builds one constant record, kDialog, that states what a correct coduo map dialog shows and
 * sends. The tables above it feed its fields. The stock maps start from the list in CoDMaps.h, so
 * a change there changes what is expected here too. GoldenMaps::kDialogs takes the record's
 * address for the shared map suite.
 */
#pragma once
// The United Offensive map dialog written out by hand: its frame, its 35 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"
#include "CoDMaps.h"

namespace GoldenCoDUOMaps {

// The maps as the game has them: Call of Duty's sixteen, then its own; the
// preview shows the bare name.
inline constexpr GoldenMaps::StockMap kOwnMaps[] = {
    {"cmdArnhem", "cmdArnhemPic", "mp_arnhem", "mp_arnhem"},
    {"cmdBerlin", "cmdBerlinPic", "mp_berlin", "mp_berlin"},
    {"cmdCassino", "cmdCassinoPic", "mp_cassino", "mp_cassino"},
    {"cmdFoy", "cmdFoyPic", "mp_foy", "mp_foy"},
    {"cmdItaly", "cmdItalyPic", "mp_italy", "mp_italy"},
    {"cmdKharkov", "cmdKharkovPic", "mp_kharkov", "mp_kharkov"},
    {"cmdKursk", "cmdKurskPic", "mp_kursk", "mp_kursk"},
    {"cmdPonyri", "cmdPonyriPic", "mp_ponyri", "mp_ponyri"},
    {"cmdRhinevalley", "cmdRhinevalleyPic", "mp_rhinevalley", "mp_rhinevalley"},
    {"cmdSicily", "cmdSicilyPic", "mp_sicily", "mp_sicily"},
    {"cmdStanjel", "cmdStanjelPic", "mp_uo_stanjel", "mp_uo_stanjel"},
    {"cmdPeaks", "cmdPeaksPic", "mp_peaks", "mp_peaks"},
    {"cmdStreets", "cmdStreetsPic", "mp_streets", "mp_streets"},
    {"cmdUOCarentan", "cmdUOCarentanPic", "mp_uo_carentan", "mp_uo_carentan"},
    {"cmdUODawnville", "cmdUODawnvillePic", "mp_uo_dawnville", "mp_uo_dawnville"},
    {"cmdUODepot", "cmdUODepotPic", "mp_uo_depot", "mp_uo_depot"},
    {"cmdUOHarbor", "cmdUOHarborPic", "mp_uo_harbor", "mp_uo_harbor"},
    {"cmdUOHurtgen", "cmdUOHurtgenPic", "mp_uo_hurtgen", "mp_uo_hurtgen"},
    {"cmdUOPowcamp", "cmdUOPowcampPic", "mp_uo_powcamp", "mp_uo_powcamp"},
};
inline constexpr auto kStockMaps = GoldenMaps::Joined(GoldenCoDMaps::kStockMaps, kOwnMaps);
// The counts run through kStockMaps in order and must add up to its length: 11 + 5 + 11 + 8 = 35.
// The first two columns take the 16 maps from Call of Duty, the last two the 19 in kOwnMaps.
inline constexpr int kColumns[] = {11, 5, 11, 8};
inline constexpr const char* kTabs[] = {"Maps", "Retrieve Maps", "Map Rotation"};
// Not parallel to kRotation: this list opens with an empty code and has another order, so one
// index cannot serve both. Index 3 is "sd" here but "HeadQuarters" there.
inline constexpr const char* kQuickCodes[] = {"", "dm", "tdm", "sd", "re", "bel", "hq", "bas", "ctf", "dom"};
inline constexpr const char* kRotation[] = {"DeathMatch",   "Team DeathMatch",    "Search & Destroy",
                                            "HeadQuarters", "Behind Enemy Lines", "Retrieval",
                                            "Domination",   "Base Assault",       "Capture the Flag"};

// The announcement goes out before the map command. The map name comes from the kOwnMaps entry,
// not from the button's name: cmdStanjel stands for mp_uo_stanjel.
inline constexpr const char* kSent0[] = {"Say \"^7CoD VN 13 ^4||^7 map changed to mp_uo_stanjel by ^4Admin\"",
                                         "map mp_uo_stanjel"};
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Stanjel", .button = "cmdStanjel", .gametype = "", .devMap = false, .sent = kSent0},
};

// rotationInitial repeats the first entry of kRotation, and gametype is one of kQuickCodes.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoDUOMaps",
    .game = "coduo",
    .caption = "Call of Duty: UO",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = false,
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

} // namespace GoldenCoDUOMaps
