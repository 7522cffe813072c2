// The United Offensive map dialog: its built-in maps, gametypes and
// pictures; its map lists come from the server's own map files.
#include "dialogs/maps/CoDStockMaps.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace MapDialogs {

namespace {

// The preview and the announcement name the map alone. The expansion's own
// maps, after the sixteen of Call of Duty. The Stanjel button loads
// mp_uo_stanjel, and each mp_uo_ map is a map of its own beside the one
// without "uo_".
constexpr StockMapRow kExpansionMaps[] = {
    {.mapButton = "cmdArnhem", .pictureButton = "cmdArnhemPic", .map = "mp_arnhem", .info = "mp_arnhem"},
    {.mapButton = "cmdBerlin", .pictureButton = "cmdBerlinPic", .map = "mp_berlin", .info = "mp_berlin"},
    {.mapButton = "cmdCassino", .pictureButton = "cmdCassinoPic", .map = "mp_cassino", .info = "mp_cassino"},
    {.mapButton = "cmdFoy", .pictureButton = "cmdFoyPic", .map = "mp_foy", .info = "mp_foy"},
    {.mapButton = "cmdItaly", .pictureButton = "cmdItalyPic", .map = "mp_italy", .info = "mp_italy"},
    {.mapButton = "cmdKharkov", .pictureButton = "cmdKharkovPic", .map = "mp_kharkov", .info = "mp_kharkov"},
    {.mapButton = "cmdKursk", .pictureButton = "cmdKurskPic", .map = "mp_kursk", .info = "mp_kursk"},
    {.mapButton = "cmdPonyri", .pictureButton = "cmdPonyriPic", .map = "mp_ponyri", .info = "mp_ponyri"},
    {.mapButton = "cmdRhinevalley",
     .pictureButton = "cmdRhinevalleyPic",
     .map = "mp_rhinevalley",
     .info = "mp_rhinevalley"},
    {.mapButton = "cmdSicily", .pictureButton = "cmdSicilyPic", .map = "mp_sicily", .info = "mp_sicily"},
    {.mapButton = "cmdStanjel",
     .pictureButton = "cmdStanjelPic",
     .map = "mp_uo_stanjel",
     .info = "mp_uo_stanjel"},
    {.mapButton = "cmdPeaks", .pictureButton = "cmdPeaksPic", .map = "mp_peaks", .info = "mp_peaks"},
    {.mapButton = "cmdStreets", .pictureButton = "cmdStreetsPic", .map = "mp_streets", .info = "mp_streets"},
    {.mapButton = "cmdUOCarentan",
     .pictureButton = "cmdUOCarentanPic",
     .map = "mp_uo_carentan",
     .info = "mp_uo_carentan"},
    {.mapButton = "cmdUODawnville",
     .pictureButton = "cmdUODawnvillePic",
     .map = "mp_uo_dawnville",
     .info = "mp_uo_dawnville"},
    {.mapButton = "cmdUODepot",
     .pictureButton = "cmdUODepotPic",
     .map = "mp_uo_depot",
     .info = "mp_uo_depot"},
    {.mapButton = "cmdUOHarbor",
     .pictureButton = "cmdUOHarborPic",
     .map = "mp_uo_harbor",
     .info = "mp_uo_harbor"},
    {.mapButton = "cmdUOHurtgen",
     .pictureButton = "cmdUOHurtgenPic",
     .map = "mp_uo_hurtgen",
     .info = "mp_uo_hurtgen"},
    {.mapButton = "cmdUOPowcamp",
     .pictureButton = "cmdUOPowcampPic",
     .map = "mp_uo_powcamp",
     .info = "mp_uo_powcamp"},
};

// In the order the current map is looked up, which is also the order of the
// buttons, filled down each column.
constexpr auto kCoDUOMaps = [] {
    std::array<StockMapRow, std::size(kCoDStockMaps) + std::size(kExpansionMaps)> rows{};
    std::ranges::copy(kCoDStockMaps, rows.begin());
    std::ranges::copy(kExpansionMaps, rows.begin() + std::size(kCoDStockMaps));
    return rows;
}();

constexpr int kCoDUOColumns[] = {11, 5, 11, 8};

// The quick-change combos keep an order of their own, unlike the rotation's.
constexpr const char* kCoDUOQuickCodes[] = {"", "dm", "tdm", "sd", "re", "bel", "hq", "bas", "ctf", "dom"};

constexpr RotationGametype kCoDUORotation[] = {
    {.name = "DeathMatch", .code = "dm"},          {.name = "Team DeathMatch", .code = "tdm"},
    {.name = "Search & Destroy", .code = "sd"},    {.name = "HeadQuarters", .code = "hq"},
    {.name = "Behind Enemy Lines", .code = "bel"}, {.name = "Retrieval", .code = "re"},
    {.name = "Domination", .code = "dom"},         {.name = "Base Assault", .code = "bas"},
    {.name = "Capture the Flag", .code = "ctf"},
};

constexpr Parameters kCoDUO{
    .form = "frmDialogCoDUOMaps",
    .caption = "Call of Duty: UO",
    .openFormName = "coduo maps",
    .gameCode = "coduo",
    .stockMaps = kCoDUOMaps,
    .columns = kCoDUOColumns,
    .quickChangeCodes = kCoDUOQuickCodes,
    .rotationGametypes = kCoDUORotation,
    .rotationInitialText = "DeathMatch",
    .outsideMapPrefix = "",
    .announceInfo = false,
    .fastRestart = false,
    .customMaps = false,
    .listingCommand = "dir maps/mp bsp",
    .listingSuffix = ".bsp",
};

} // namespace

const Parameters& CoDUO() {
    return kCoDUO;
}

} // namespace MapDialogs
