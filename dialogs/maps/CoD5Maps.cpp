// The World at War map dialog: its built-in maps, gametypes and pictures,
// and the profile's custom map list.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

namespace {

// The preview names the map as players know it; the announcement names the
// server's map alone. Ten buttons carry the players' name of a map the
// server calls otherwise (Banzai loads mp_kwai). In the order the current
// map is looked up, which is also the order of the buttons, filled down
// each column.
constexpr StockMapRow kCoD5Maps[] = {
    {.mapButton = "cmdAirfield",
     .pictureButton = "cmdAirfieldPic",
     .map = "mp_airfield",
     .info = "mp_airfield (Airfield)"},
    {.mapButton = "cmdAsylum",
     .pictureButton = "cmdAsylumPic",
     .map = "mp_asylum",
     .info = "mp_asylum (Asylum)"},
    {.mapButton = "cmdBanzai", .pictureButton = "cmdBanzaiPic", .map = "mp_kwai", .info = "mp_kwai (Banzai)"},
    {.mapButton = "cmdBattery",
     .pictureButton = "cmdBatteryPic",
     .map = "mp_drum",
     .info = "mp_drum (Battery)"},
    {.mapButton = "cmdBreach",
     .pictureButton = "cmdBreachPic",
     .map = "mp_bgate",
     .info = "mp_bgate (Breach)"},
    {.mapButton = "cmdCastle",
     .pictureButton = "cmdCastlePic",
     .map = "mp_castle",
     .info = "mp_castle (Castle)"},
    {.mapButton = "cmdCliffside",
     .pictureButton = "cmdCliffsidePic",
     .map = "mp_shrine",
     .info = "mp_shrine (Cliffside)"},
    {.mapButton = "cmdCorrosion",
     .pictureButton = "cmdCorrosionPic",
     .map = "mp_stalingrad",
     .info = "mp_stalingrad (Corrosion)"},
    {.mapButton = "cmdCourtyard",
     .pictureButton = "cmdCourtyardPic",
     .map = "mp_courtyard",
     .info = "mp_courtyard (Courtyard)"},
    {.mapButton = "cmdDome", .pictureButton = "cmdDomePic", .map = "mp_dome", .info = "mp_dome (Dome)"},
    {.mapButton = "cmdDownfall",
     .pictureButton = "cmdDownfallPic",
     .map = "mp_downfall",
     .info = "mp_downfall (Downfall)"},
    {.mapButton = "cmdHangar",
     .pictureButton = "cmdHangarPic",
     .map = "mp_hangar",
     .info = "mp_hangar (Hangar)"},
    {.mapButton = "cmdKneeDeep",
     .pictureButton = "cmdKneeDeepPic",
     .map = "mp_kneedeep",
     .info = "mp_kneedeep (Knee Deep)"},
    {.mapButton = "cmdMakin", .pictureButton = "cmdMakinPic", .map = "mp_makin", .info = "mp_makin (Makin)"},
    {.mapButton = "cmdMakinDay",
     .pictureButton = "cmdMakinDayPic",
     .map = "mp_makin_day",
     .info = "mp_makin_day (Makin Day)"},
    {.mapButton = "cmdNightfire",
     .pictureButton = "cmdNightfirePic",
     .map = "mp_nachtfeuer",
     .info = "mp_nachtfeuer (Nightfire)"},
    {.mapButton = "cmdOutskirts",
     .pictureButton = "cmdOutskirtsPic",
     .map = "mp_outskirts",
     .info = "mp_outskirts (Outskirts)"},
    {.mapButton = "cmdRevolution",
     .pictureButton = "cmdRevolutionPic",
     .map = "mp_vodka",
     .info = "mp_vodka (Revolution)"},
    {.mapButton = "cmdRoundhouse",
     .pictureButton = "cmdRoundhousePic",
     .map = "mp_roundhouse",
     .info = "mp_roundhouse (Roundhouse)"},
    {.mapButton = "cmdSeelow",
     .pictureButton = "cmdSeelowPic",
     .map = "mp_seelow",
     .info = "mp_seelow (Seelow)"},
    {.mapButton = "cmdUpheavel",
     .pictureButton = "cmdUpheavelPic",
     .map = "mp_suburban",
     .info = "mp_suburban (Upheavel)"},
    {.mapButton = "cmdSubPens",
     .pictureButton = "cmdSubPensPic",
     .map = "mp_docks",
     .info = "mp_docks (Sub Pens)"},
    {.mapButton = "cmdStation",
     .pictureButton = "cmdStationPic",
     .map = "mp_subway",
     .info = "mp_subway (Station)"},
};

// The 23 rows of kCoD5Maps don't divide evenly into three columns, so the last is one short:
// Airfield to Corrosion, then Courtyard to Nightfire, then the seven from Outskirts to Station.
// The sum has to stay equal to the number of rows. Moving a row moves its button as well, and may
// push the row at a column's edge into the next one.
constexpr int kCoD5Columns[] = {8, 8, 7};

// In the order of the quick-change combos: an empty entry, then the eight codes of kCoD5Rotation
// in the same order. A gametype added to one table needs its code in the other too, as nothing
// here derives one from the other.
constexpr const char* kCoD5QuickCodes[] = {"", "dm", "tdm", "sd", "dom", "sab", "koth", "twar", "ctf"};

// Team DeathMatch is "tdm" here and War is "twar". The plain "war" that means Team DeathMatch in
// the Call of Duty 4 and Modern Warfare 2 tables is not a code in this one, so rows copied from
// those games need their codes checked.
constexpr RotationGametype kCoD5Rotation[] = {
    {.name = "Free For All", .code = "dm"},
    {.name = "Team DeathMatch", .code = "tdm"},
    {.name = "Search & Destroy", .code = "sd"},
    {.name = "Domination", .code = "dom"},
    {.name = "Sabotage", .code = "sab"},
    {.name = "King of the Hill", .code = "koth"},
    {.name = "War", .code = "twar"},
    {.name = "Capture the Flag", .code = "ctf"},
};

// The row tables are handed over by name, and their lengths come from the arrays themselves, so no
// count is repeated here. With announceInfo off, the announcement for Banzai names mp_kwai, while
// the preview shows "mp_kwai (Banzai)". Custom maps are on, with a caption of this dialog's own
// for adding one. No listing command is set, unlike in the tables whose map lists come from the
// server's map files.
constexpr Parameters kCoD5{
    .form = "frmDialogCoD5Maps",
    .caption = "Call of Duty: WaW",
    .openFormName = "cod5 maps",
    .gameCode = "cod5",
    .stockMaps = kCoD5Maps,
    .columns = kCoD5Columns,
    .quickChangeCodes = kCoD5QuickCodes,
    .rotationGametypes = kCoD5Rotation,
    .rotationInitialText = "Free For All",
    .outsideMapPrefix = "",
    .announceInfo = false,
    .fastRestart = true,
    .nextMap = true,
    .retrieveMapsPage = true,
    .customMaps = true,
    .addCustomMapCaption = "Manually load custom map:",
};

} // namespace

// Returns the one constant table by reference, so repeated calls copy nothing and give the same
// object. It is built at compile time, which makes a call valid even while other static objects
// are still being set up.
const Parameters& CoD5() {
    return kCoD5;
}

} // namespace MapDialogs
