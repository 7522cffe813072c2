/*
 * Constant tables describe what the Call of Duty 4 map dialog should show and send, with no
 * functions of their own. The smaller arrays hold the maps, tabs, gametypes and command sequences,
 * and kDialog gathers them into one GoldenMaps::Dialog. Control names and map labels recur between
 * the tables, so a change to one has to be carried through to the others.
 */
#pragma once
// The Call of Duty 4 map dialog written out by hand: its frame, its 21 built-in
// maps column by column, its gametypes and a change the players hear of.
#include "../GoldenMaps.h"

namespace GoldenCoD4Maps {

// The maps as the game has them.
inline constexpr GoldenMaps::StockMap kStockMaps[] = {
    {"cmdAmbush", "cmdAmbushPic", "mp_convoy", "mp_convoy (Ambush)"},
    {"cmdBacklot", "cmdBacklotPic", "mp_backlot", "mp_backlot (Backlot)"},
    {"cmdBloc", "cmdBlocPic", "mp_bloc", "mp_bloc (Bloc)"},
    {"cmdBog", "cmdBogPic", "mp_bog", "mp_bog (Bog)"},
    {"cmdBroadcast", "cmdBroadcastPic", "mp_broadcast", "mp_broadcast (Broadcast)"},
    {"cmdCarentan", "cmdCarentanPic", "mp_carentan", "mp_carentan (Chinatown)"},
    {"cmdCountdown", "cmdCountdownPic", "mp_countdown", "mp_countdown (Countdown)"},
    {"cmdCrash", "cmdCrashPic", "mp_crash", "mp_crash (Crash)"},
    {"cmdCrashSnow", "cmdCrashSnowPic", "mp_crash_snow", "mp_crash_snow (Winter Crash)"},
    {"cmdCreek", "cmdCreekPic", "mp_creek", "mp_creek (Creek)"},
    {"cmdCrossfire", "cmdCrossfirePic", "mp_crossfire", "mp_crossfire (Crossfire)"},
    {"cmdDistrict", "cmdDistrictPic", "mp_citystreets", "mp_citystreets (District)"},
    {"cmdDownpour", "cmdDownpourPic", "mp_farm", "mp_farm (Downpour)"},
    {"cmdKillhouse", "cmdKillhousePic", "mp_killhouse", "mp_killhouse (Killhouse)"},
    {"cmdOvergrown", "cmdOvergrownPic", "mp_overgrown", "mp_overgrown (Overgrown)"},
    {"cmdPipeline", "cmdPipelinePic", "mp_pipeline", "mp_pipeline (Pipeline)"},
    {"cmdShipment", "cmdShipmentPic", "mp_shipment", "mp_shipment (Shipment)"},
    {"cmdShowdown", "cmdShowdownPic", "mp_showdown", "mp_showdown (Showdown)"},
    {"cmdStrike", "cmdStrikePic", "mp_strike", "mp_strike (Strike)"},
    {"cmdVacant", "cmdVacantPic", "mp_vacant", "mp_vacant (Vacant)"},
    {"cmdWetwork", "cmdWetworkPic", "mp_cargoship", "mp_cargoship (Wet Work)"},
};
// The counts split kStockMaps in its row order and must add up to its 21 rows: Ambush to
// Countdown, Crash to Killhouse, Overgrown to Wetwork.
inline constexpr int kColumns[] = {7, 7, 7};
inline constexpr const char* kTabs[] = {"Maps", "Retrieve Maps", "Map Rotation", "Custom Maps"};
// From the second entry on, the codes run in the order of kRotation: "war" pairs with "Team
// DeathMatch", "koth" with "King of the Hill".
inline constexpr const char* kQuickCodes[] = {"", "dm", "war", "sd", "dom", "sab", "koth"};
inline constexpr const char* kRotation[] = {"Free For All", "Team DeathMatch", "Search & Destroy",
                                            "Domination",   "Sabotage",        "King of the Hill"};

// The announcement repeats the map's label from kStockMaps, while the command takes the bare map
// name.
inline constexpr const char* kSent0[] = {
    "Say \"^7CoD VN 13 ^4||^7 map changed to mp_cargoship (Wet Work) by ^4Admin\"", "map mp_cargoship"};
// The gametype pair precedes the map pair because a new g_gametype only takes effect when a map
// loads. The announcement has the code in capitals, the command in lower case.
inline constexpr const char* kSent1[] = {
    "Say \"^7CoD VN 13 ^4||^7 gametype changed to WAR by ^4Admin\"", "g_gametype war",
    "Say \"^7CoD VN 13 ^4||^7 map changed to mp_crash (Crash) by ^4Admin\"", "map mp_crash"};
// Each button must be one from kStockMaps, and its map the one named in the row's sent lines.
inline constexpr GoldenMaps::Announced kAnnounced[] = {
    {.name = "Wet Work", .button = "cmdWetwork", .gametype = "", .devMap = false, .sent = kSent0},
    {.name = "Crash after war",
     .button = "cmdCrash",
     .gametype = "war",
     .devMap = false,
     .sent = kSent1,
     .realTime = true},
};

// Designated initializers must keep the member order of GoldenMaps::Dialog. The rotationInitial
// text has to match an entry of kRotation, here the first.
inline constexpr GoldenMaps::Dialog kDialog{
    .form = "frmDialogCoD4Maps",
    .game = "cod4",
    .caption = "Call of Duty 4",
    .tabs = kTabs,
    .stockMaps = kStockMaps,
    .columns = kColumns,
    .fastRestart = true,
    .nextMap = true,
    .devMap = true,
    .manualCustomMap = true,
    .announcesInfo = true,
    .quickCodes = kQuickCodes,
    .rotation = kRotation,
    .rotationInitial = "Free For All",
    .listsStockMaps = true,
    .gametype = "war",
    .announced = kAnnounced,
};

} // namespace GoldenCoD4Maps
