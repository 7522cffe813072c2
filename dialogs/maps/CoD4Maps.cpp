// The Call of Duty 4 map dialog: its built-in maps, gametypes and pictures.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

namespace {

// In the order the current map is looked up, which is also the order of the
// buttons, filled down each column.
constexpr StockMapRow kCoD4Maps[] = {
    {.mapButton = "cmdAmbush",
     .pictureButton = "cmdAmbushPic",
     .map = "mp_convoy",
     .info = "mp_convoy (Ambush)"},
    {.mapButton = "cmdBacklot",
     .pictureButton = "cmdBacklotPic",
     .map = "mp_backlot",
     .info = "mp_backlot (Backlot)"},
    {.mapButton = "cmdBloc", .pictureButton = "cmdBlocPic", .map = "mp_bloc", .info = "mp_bloc (Bloc)"},
    {.mapButton = "cmdBog", .pictureButton = "cmdBogPic", .map = "mp_bog", .info = "mp_bog (Bog)"},
    {.mapButton = "cmdBroadcast",
     .pictureButton = "cmdBroadcastPic",
     .map = "mp_broadcast",
     .info = "mp_broadcast (Broadcast)"},
    {.mapButton = "cmdCarentan",
     .pictureButton = "cmdCarentanPic",
     .map = "mp_carentan",
     .info = "mp_carentan (Chinatown)"},
    {.mapButton = "cmdCountdown",
     .pictureButton = "cmdCountdownPic",
     .map = "mp_countdown",
     .info = "mp_countdown (Countdown)"},
    {.mapButton = "cmdCrash", .pictureButton = "cmdCrashPic", .map = "mp_crash", .info = "mp_crash (Crash)"},
    {.mapButton = "cmdCrashSnow",
     .pictureButton = "cmdCrashSnowPic",
     .map = "mp_crash_snow",
     .info = "mp_crash_snow (Winter Crash)"},
    {.mapButton = "cmdCreek", .pictureButton = "cmdCreekPic", .map = "mp_creek", .info = "mp_creek (Creek)"},
    {.mapButton = "cmdCrossfire",
     .pictureButton = "cmdCrossfirePic",
     .map = "mp_crossfire",
     .info = "mp_crossfire (Crossfire)"},
    {.mapButton = "cmdDistrict",
     .pictureButton = "cmdDistrictPic",
     .map = "mp_citystreets",
     .info = "mp_citystreets (District)"},
    {.mapButton = "cmdDownpour",
     .pictureButton = "cmdDownpourPic",
     .map = "mp_farm",
     .info = "mp_farm (Downpour)"},
    {.mapButton = "cmdKillhouse",
     .pictureButton = "cmdKillhousePic",
     .map = "mp_killhouse",
     .info = "mp_killhouse (Killhouse)"},
    {.mapButton = "cmdOvergrown",
     .pictureButton = "cmdOvergrownPic",
     .map = "mp_overgrown",
     .info = "mp_overgrown (Overgrown)"},
    {.mapButton = "cmdPipeline",
     .pictureButton = "cmdPipelinePic",
     .map = "mp_pipeline",
     .info = "mp_pipeline (Pipeline)"},
    {.mapButton = "cmdShipment",
     .pictureButton = "cmdShipmentPic",
     .map = "mp_shipment",
     .info = "mp_shipment (Shipment)"},
    {.mapButton = "cmdShowdown",
     .pictureButton = "cmdShowdownPic",
     .map = "mp_showdown",
     .info = "mp_showdown (Showdown)"},
    {.mapButton = "cmdStrike",
     .pictureButton = "cmdStrikePic",
     .map = "mp_strike",
     .info = "mp_strike (Strike)"},
    {.mapButton = "cmdVacant",
     .pictureButton = "cmdVacantPic",
     .map = "mp_vacant",
     .info = "mp_vacant (Vacant)"},
    {.mapButton = "cmdWetwork",
     .pictureButton = "cmdWetworkPic",
     .map = "mp_cargoship",
     .info = "mp_cargoship (Wet Work)"},
};

// Heights of the button columns, used up in row order: rows 1 to 7 of kCoD4Maps (Ambush to
// Countdown) fill the first, rows 8 to 14 (Crash to Killhouse) the second and rows 15 to 21
// (Overgrown to Wetwork) the third. The counts add up to the 21 rows, so a map added or removed
// there needs a matching change here.
constexpr int kCoD4Columns[] = {7, 7, 7};

// In the order of the quick-change combos. After the empty first entry the codes run in the same
// order as those of kCoD4Rotation, so a gametype's place here is one further on than there: "sd"
// is at index 3 here and at index 2 there.
constexpr const char* kCoD4QuickCodes[] = {"", "dm", "war", "sd", "dom", "sab", "koth"};

// Pairs the name a user reads with the code the server knows. Team DeathMatch is "war" on this
// game, not "tdm", so these rows can't be shared with the games that use the other code.
constexpr RotationGametype kCoD4Rotation[] = {
    {.name = "Free For All", .code = "dm"},     {.name = "Team DeathMatch", .code = "war"},
    {.name = "Search & Destroy", .code = "sd"}, {.name = "Domination", .code = "dom"},
    {.name = "Sabotage", .code = "sab"},        {.name = "King of the Hill", .code = "koth"},
};

// The initializers have to follow the order in which Parameters declares its members, or this
// doesn't compile. A member left out, such as announceInfo or nextMap, keeps the default of the
// struct. The rotation's initial text repeats the first name in kCoD4Rotation letter for letter;
// change the two together.
constexpr Parameters kCoD4{
    .form = "frmDialogCoD4Maps",
    .caption = "Call of Duty 4",
    .openFormName = "cod4 maps",
    .gameCode = "cod4",
    .stockMaps = kCoD4Maps,
    .columns = kCoD4Columns,
    .quickChangeCodes = kCoD4QuickCodes,
    .rotationGametypes = kCoD4Rotation,
    .rotationInitialText = "Free For All",
    .outsideMapPrefix = "",
    .fastRestart = true,
    .customMaps = true,
};

} // namespace

// Gives other files their way to the table, which the unnamed namespace hides from them. The
// reference stays valid for the whole run, since kCoD4 is a constant with static storage.
const Parameters& CoD4() {
    return kCoD4;
}

} // namespace MapDialogs
