// The Modern Warfare 2 map dialog: its built-in maps, gametypes and
// pictures. Its map list holds the built-in maps alone, and it offers
// neither a change from a list nor Next Map.
#include "dialogs/maps/MapDialogParameters.h"

namespace MapDialogs {

namespace {

// The preview names the map as players know it; the announcement names the
// server's map alone. Eight buttons carry the players' name of a map the
// server calls otherwise (Carnival loads mp_abandon). In the order the
// current map is looked up, which is also the order of the buttons, filled
// down each column.
constexpr StockMapRow kCoD6Maps[] = {
    {.mapButton = "cmdCarnival",
     .pictureButton = "cmdCarnivalPic",
     .map = "mp_abandon",
     .info = "mp_abandon (Carnival)"},
    {.mapButton = "cmdAfghan",
     .pictureButton = "cmdAfghanPic",
     .map = "mp_afghan",
     .info = "mp_afghan (Afghan)"},
    {.mapButton = "cmdScrapyard",
     .pictureButton = "cmdScrapyardPic",
     .map = "mp_boneyard",
     .info = "mp_boneyard (Scrapyard)"},
    {.mapButton = "cmdWasteland",
     .pictureButton = "cmdWastelandPic",
     .map = "mp_brecourt",
     .info = "mp_brecourt (Wasteland)"},
    {.mapButton = "cmdKarachi",
     .pictureButton = "cmdKarachiPic",
     .map = "mp_checkpoint",
     .info = "mp_checkpoint (Karachi)"},
    {.mapButton = "cmdSalvage",
     .pictureButton = "cmdSalvagePic",
     .map = "mp_compact",
     .info = "mp_compact (Salvage)"},
    {.mapButton = "cmdBailout",
     .pictureButton = "cmdBailoutPic",
     .map = "mp_complex",
     .info = "mp_complex (Bailout)"},
    {.mapButton = "cmdCrash", .pictureButton = "cmdCrashPic", .map = "mp_crash", .info = "mp_crash (Crash)"},
    {.mapButton = "cmdDerail",
     .pictureButton = "cmdDerailPic",
     .map = "mp_derail",
     .info = "mp_derail (Derail)"},
    {.mapButton = "cmdEstate",
     .pictureButton = "cmdEstatePic",
     .map = "mp_estate",
     .info = "mp_estate (Estate)"},
    {.mapButton = "cmdFavela",
     .pictureButton = "cmdFavelaPic",
     .map = "mp_favela",
     .info = "mp_favela (Favela)"},
    {.mapButton = "cmdFuel", .pictureButton = "cmdFuelPic", .map = "mp_fuel2", .info = "mp_fuel2 (Fuel)"},
    {.mapButton = "cmdHighrise",
     .pictureButton = "cmdHighrisePic",
     .map = "mp_highrise",
     .info = "mp_highrise (Highrise)"},
    {.mapButton = "cmdInvasion",
     .pictureButton = "cmdInvasionPic",
     .map = "mp_invasion",
     .info = "mp_invasion (Invasion)"},
    {.mapButton = "cmdSkidrow",
     .pictureButton = "cmdSkidrowPic",
     .map = "mp_nightshift",
     .info = "mp_nightshift (Skidrow)"},
    {.mapButton = "cmdOvergrown",
     .pictureButton = "cmdOvergrownPic",
     .map = "mp_overgrown",
     .info = "mp_overgrown (Overgrown)"},
    {.mapButton = "cmdQuarry",
     .pictureButton = "cmdQuarryPic",
     .map = "mp_quarry",
     .info = "mp_quarry (Quarry)"},
    {.mapButton = "cmdRundown",
     .pictureButton = "cmdRundownPic",
     .map = "mp_rundown",
     .info = "mp_rundown (Rundown)"},
    {.mapButton = "cmdRust", .pictureButton = "cmdRustPic", .map = "mp_rust", .info = "mp_rust (Rust)"},
    {.mapButton = "cmdStorm", .pictureButton = "cmdStormPic", .map = "mp_storm", .info = "mp_storm (Storm)"},
    {.mapButton = "cmdStrike",
     .pictureButton = "cmdStrikePic",
     .map = "mp_strike",
     .info = "mp_strike (Strike)"},
    {.mapButton = "cmdSubBase",
     .pictureButton = "cmdSubBasePic",
     .map = "mp_subbase",
     .info = "mp_subbase (Sub Base)"},
    {.mapButton = "cmdTerminal",
     .pictureButton = "cmdTerminalPic",
     .map = "mp_terminal",
     .info = "mp_terminal (Terminal)"},
    {.mapButton = "cmdTrailerPark",
     .pictureButton = "cmdTrailerParkPic",
     .map = "mp_trailerpark",
     .info = "mp_trailerpark (Trailer Park)"},
    {.mapButton = "cmdUnderpass",
     .pictureButton = "cmdUnderpassPic",
     .map = "mp_underpass",
     .info = "mp_underpass (Underpass)"},
    {.mapButton = "cmdVacant",
     .pictureButton = "cmdVacantPic",
     .map = "mp_vacant",
     .info = "mp_vacant (Vacant)"},
};

constexpr int kCoD6Columns[] = {9, 9, 8};

// Free For All is "dm" on this game, in the quick change as in the rotation.
constexpr const char* kCoD6QuickCodes[] = {"",     "dm",  "war",     "sd",    "dom", "sab",
                                           "koth", "ctf", "oneflag", "arena", "dd",  "gtnw"};

constexpr RotationGametype kCoD6Rotation[] = {
    {.name = "Free For All", .code = "dm"},
    {.name = "Team DeathMatch", .code = "war"},
    {.name = "Search & Destroy", .code = "sd"},
    {.name = "Domination", .code = "dom"},
    {.name = "Sabotage", .code = "sab"},
    {.name = "King of the Hill", .code = "koth"},
    {.name = "Capture the Flag", .code = "ctf"},
    {.name = "One-Flag CTF", .code = "oneflag"},
    {.name = "Arena", .code = "arena"},
    {.name = "Demolition", .code = "dd"},
    {.name = "Global Thermo-Nuclear War", .code = "gtnw"},
};

constexpr Parameters kCoD6{
    .form = "frmDialogCoD6Maps",
    .caption = "Call of Duty: MW2",
    .openFormName = "cod6 maps",
    .gameCode = "cod6",
    .stockMaps = kCoD6Maps,
    .columns = kCoD6Columns,
    .quickChangeCodes = kCoD6QuickCodes,
    .rotationGametypes = kCoD6Rotation,
    .rotationInitialText = "Free For All",
    .outsideMapPrefix = "",
    .announceInfo = false,
    .fastRestart = true,
    .nextMap = false,
    .retrieveMapsPage = false,
    .customMaps = false,
};

} // namespace

const Parameters& CoD6() {
    return kCoD6;
}

} // namespace MapDialogs
