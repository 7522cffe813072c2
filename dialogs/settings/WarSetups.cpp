/*
 * Holds two war setups as constant tables and turns their rows into server console commands.
 * StepsFor picks the rows that apply to a game and hands out pointers into the tables; a
 * WarSetupRun keeps those pointers and asks Command for the text of one step at a time, with the
 * game and the page's value as they are at that moment. Command puts the value in unchanged, so
 * PasswordSendable and WholeNumber have to be asked before a run starts. Rows, controls and field
 * checks are tied together only by equal name strings, which the compiler does not compare.
 */
#include "dialogs/settings/WarSetups.h"

#include "core/Games.h"
#include "dialogs/maps/MapCommands.h"
#include "server/connection/jobs/Announcement.h"

#include <algorithm>
#include <iterator>

namespace WarSetups {

namespace {

// The weapons only some games have.
constexpr const bool Games::Game::*kFG42AndPanzerfaust = &Games::Game::fg42AndPanzerfaust;

// Each caption states what a fixed step of both setups sends, such as "Pure: Yes" for "sv_pure 1",
// so a changed step needs its caption changed too. The suffix follows the setup's labelPrefix:
// "lblSD" and "MinPing" give lblSDMinPing.
constexpr FixedLabel kFixedLabels[] = {
    {.suffix = "MinPing", .caption = "Min. Ping: 0"},
    {.suffix = "MaxPing", .caption = "Max. Ping: 0"},
    {.suffix = "Pure", .caption = "Pure: Yes"},
    {.suffix = "Cheats", .caption = "Cheats OFF"},
    {.suffix = "LogFile", .caption = "Logfile ON"},
    {.suffix = "TeamBalance", .caption = "Auto-Teambalance OFF"},
    {.suffix = "Vote", .caption = "Allow vote OFF"},
};

// ---- Rows both setups share -----------------------------------------------------

constexpr Step fixed(const char* command) {
    return {.scrNames = command, .other = command};
}
// The command texts end in a space because Command appends the value directly: "scr_killcam " and
// "1" give "scr_killcam 1".
constexpr Step checked(const char* scrNames, const char* other, const char* control) {
    return {.scrNames = scrNames, .other = other, .value = Value::Check, .control = control};
}
// For a variable that has the same name on every game.
constexpr Step checked(const char* command, const char* control) {
    return checked(command, command, control);
}
constexpr Step typed(const char* command, const char* control) {
    return {.scrNames = command, .other = command, .value = Value::Text, .control = control};
}
// The text follows the program's name and version without a separator, so it has to bring its own
// leading space.
constexpr Step announce(const char* said) {
    return {.scrNames = "say ", .other = "say ", .value = Value::Announcement, .said = said};
}
constexpr Step password(const char* control) {
    return {.scrNames = "g_password ", .other = "g_password ", .value = Value::Quoted, .control = control};
}
constexpr Step map(const char* control) {
    return {.scrNames = "map ", .other = "map ", .value = Value::MapChoice, .control = control};
}
// A step only some games' runs send.
constexpr Step only(Step step, const bool Games::Game::*games) {
    // The step came by value, so this marks a copy. A row not passed through here keeps a null
    // column and is sent on every game.
    step.games = games;
    return step;
}

// ---- Search and Destroy ------------------------------------------------------------

constexpr Field kSDFields[] = {
    {.control = "txtSDPassword", .label = "lblSDPassword", .caption = "Password:"},
    {.control = "txtSDScoreLimit",
     .label = "lblSDScoreLimit",
     .caption = "Score limit:",
     .opening = "10",
     .parameter = true},
    {.control = "txtSDTimeLimit",
     .label = "lblSDTimeLimit",
     .caption = "Time limit:",
     .opening = "0",
     .parameter = true},
    {.control = "txtSDRoundLimit",
     .label = "lblSDRoundLimit",
     .caption = "Round limit:",
     .opening = "10",
     .parameter = true},
    {.control = "txtSDRoundLength",
     .label = "lblSDRoundLength",
     .caption = "Round length:",
     .opening = "4",
     .parameter = true},
    {.control = "txtSDGracePeriod",
     .label = "lblSDGracePeriod",
     .caption = "Grace period:",
     .opening = "15",
     .parameter = true},
};

// The column of the last two boxes must match the one on their steps in kSDSteps; otherwise a run
// would read a box the game's page does not show, or leave out one it does.
constexpr CheckBox kSDCheckBoxes[] = {
    {.control = "ckSDKillcam", .caption = "Killcam"},
    {.control = "ckSDFreelook", .caption = "Freelook"},
    {.control = "ckSDEnemySpectate", .caption = "Enemy Spectate"},
    {.control = "ckSDFriendlyFire", .caption = "Friendly Fire", .opening = true},
    {.control = "ckSDDrawFriend", .caption = "Draw Friend (Team icons)"},
    {.control = "ckSDFG42", .caption = "FG42", .games = kFG42AndPanzerfaust},
    {.control = "ckSDPF", .caption = "Panzerfaust", .games = kFG42AndPanzerfaust},
};

// The order decides which message comes first: with both map and password empty, only "Select a
// map!" is told.
constexpr FieldCheck kSDFieldChecks[] = {
    {.control = "cbMap1", .message = "Select a map!"},
    {.control = "txtSDPassword", .message = "Set password!"},
    {.control = "txtSDScoreLimit", .message = "Set score limit!"},
    {.control = "txtSDTimeLimit", .message = "Set time limit!"},
    {.control = "txtSDRoundLimit", .message = "Set round limit!"},
    {.control = "txtSDRoundLength", .message = "Set round length!"},
    {.control = "txtSDGracePeriod", .message = "Set grace period!"},
};

// The order is the order of sending, one row a tick. The map command stands last so that the
// gametype and all settings have gone out before the new map loads.
constexpr Step kSDSteps[] = {
    announce(" ^4||^7 Setting up War Configuration for Search and Destroy"),
    checked("scr_killcam ", "setkillcam ", "ckSDKillcam"),
    checked("scr_spectatefree ", "scr_freelook ", "ckSDFreelook"),
    checked("scr_spectateenemy ", "ckSDEnemySpectate"),
    checked("scr_friendlyfire ", "setfriendlyfire ", "ckSDFriendlyFire"),
    fixed("scr_teambalance 0"),
    checked("scr_drawfriend ", "setdrawfriend ", "ckSDDrawFriend"),
    password("txtSDPassword"),
    typed("scr_sd_scorelimit ", "txtSDScoreLimit"),
    typed("scr_sd_timelimit ", "txtSDTimeLimit"),
    typed("scr_sd_roundlimit ", "txtSDRoundLimit"),
    typed("scr_sd_roundlength ", "txtSDRoundLength"),
    typed("scr_sd_graceperiod ", "txtSDGracePeriod"),
    only(checked("scr_allow_fg42 ", "ckSDFG42"), kFG42AndPanzerfaust),
    only(checked("scr_allow_panzerfaust ", "ckSDPF"), kFG42AndPanzerfaust),
    fixed("set g_allowVote 0"),
    fixed("sv_minPing 0"),
    fixed("sv_maxPing 0"),
    fixed("sv_pure 1"),
    fixed("sv_cheats 0"),
    fixed("logfile 1"),
    fixed("g_gametype sd"),
    map("cbMap1"),
};
// Counts the table's rows, not the steps of a run: where the FG42 and Panzerfaust column is off,
// 21 of the 23 are sent. Adding or removing a row means changing this number.
static_assert(std::size(kSDSteps) == 23);

// The spans only point at the arrays above, which live as long as the program. The mapBox name has
// to equal the control in the map step and in the first field check.
constexpr Setup kSearchAndDestroy{
    .page = "TabControlPage1",
    .caption = "Search and Destroy [All SD]",
    .mapBox = "cbMap1",
    .mapLabel = "lblSD1stMap",
    .getMaps = "cmdGetMapsSD",
    .parameters = "frameSDParameters",
    .labelPrefix = "lblSD",
    .setButton = "cmdSetSD",
    .setCaption = "Set SD War Config",
    .fields = kSDFields,
    .checkBoxes = kSDCheckBoxes,
    .fieldChecks = kSDFieldChecks,
    .steps = kSDSteps,
};

// ---- Team Deathmatch -------------------------------------------------------------------

constexpr Field kTDMFields[] = {
    {.control = "txtTDMPassword", .label = "lblTDMPassword", .caption = "Password:"},
    {.control = "txtTDMScoreLimit",
     .label = "lblTDMScoreLimit",
     .caption = "Score limit:",
     .opening = "0",
     .parameter = true},
    {.control = "txtTDMTimeLimit",
     .label = "lblTDMTimeLimit",
     .caption = "Time limit:",
     .opening = "15",
     .parameter = true},
};

constexpr CheckBox kTDMCheckBoxes[] = {
    {.control = "ckTDMKillcam", .caption = "Killcam"},
    {.control = "ckTDMFreelook", .caption = "Freelook"},
    {.control = "ckTDMEnemySpectate", .caption = "Enemy Spectate"},
    {.control = "ckTDMFriendlyFire", .caption = "Friendly Fire", .opening = true},
    {.control = "ckTDMDrawFriend", .caption = "Draw Friend (Team icons)"},
    {.control = "ckTDMForceRespawn", .caption = "Force Respawn"},
    {.control = "ckTDMFG42", .caption = "FG42", .games = kFG42AndPanzerfaust},
    {.control = "ckTDMPF", .caption = "Panzerfaust", .games = kFG42AndPanzerfaust},
};

constexpr FieldCheck kTDMFieldChecks[] = {
    {.control = "cbMap2", .message = "Select a map!"},
    {.control = "txtTDMPassword", .message = "Set password!"},
    {.control = "txtTDMScoreLimit", .message = "Set score limit!"},
    {.control = "txtTDMTimeLimit", .message = "Set time limit!"},
};

// Follows the same order as the other setup, with the gametype just before the closing map
// command. Instead of round settings it has the force respawn switch, which goes to every game.
constexpr Step kTDMSteps[] = {
    announce(" ^4||^7 Setting up War Configuration for Team Deathmatch"),
    checked("scr_killcam ", "setkillcam ", "ckTDMKillcam"),
    checked("scr_spectatefree ", "scr_freelook ", "ckTDMFreelook"),
    checked("scr_spectateenemy ", "ckTDMEnemySpectate"),
    checked("scr_friendlyfire ", "setfriendlyfire ", "ckTDMFriendlyFire"),
    fixed("scr_teambalance 0"),
    checked("scr_drawfriend ", "setdrawfriend ", "ckTDMDrawFriend"),
    password("txtTDMPassword"),
    typed("scr_tdm_scorelimit ", "txtTDMScoreLimit"),
    typed("scr_tdm_timelimit ", "txtTDMTimeLimit"),
    checked("scr_forcerespawn ", "ckTDMForceRespawn"),
    only(checked("scr_allow_fg42 ", "ckTDMFG42"), kFG42AndPanzerfaust),
    only(checked("scr_allow_panzerfaust ", "ckTDMPF"), kFG42AndPanzerfaust),
    fixed("set g_allowVote 0"),
    fixed("sv_minPing 0"),
    fixed("sv_maxPing 0"),
    fixed("sv_pure 1"),
    fixed("sv_cheats 0"),
    fixed("logfile 1"),
    fixed("g_gametype tdm"),
    map("cbMap2"),
};
// A run sends 19 of these where the FG42 and Panzerfaust column is off.
static_assert(std::size(kTDMSteps) == 21);

constexpr Setup kTeamDeathmatch{
    .page = "TabControlPage2",
    .caption = "Team Deathmatch [All TDM and DM 1on1]",
    .mapBox = "cbMap2",
    .mapLabel = "lblTDM1stMap",
    .getMaps = "cmdGetMapsTDM",
    .parameters = "frameTDMParameters",
    .labelPrefix = "lblTDM",
    .setButton = "cmdSetTDM",
    .setCaption = "Set TDM War Config",
    .fields = kTDMFields,
    .checkBoxes = kTDMCheckBoxes,
    .fieldChecks = kTDMFieldChecks,
    .steps = kTDMSteps,
};

} // namespace

const MapDialogs::Parameters* MapParameters(const QString& game) {
    const Games::Game& row = Games::ByCode(game);
    // Both columns must be set before the map dialog's table is asked; failing either, the game
    // counts as one without war setups.
    return row.warCenter && row.dialogStem ? MapDialogs::MapDialogOf(game) : nullptr;
}

QStringList Maps(const QString& game) {
    if (const MapDialogs::Parameters* p = MapParameters(game)) return MapDialogs::StockMapNames(*p);
    QStringList maps;
    // Names keep the place of their first appearance: games listing A, B and then B, C give A, B,
    // C.
    for (const Games::Game& g : Games::All())
        if (const MapDialogs::Parameters* p = MapParameters(QLatin1String(g.code)))
            for (const QString& map : MapDialogs::StockMapNames(*p))
                if (!maps.contains(map)) maps << map;
    return maps;
}

bool ForGame(const bool Games::Game::*games, const QString& game) {
    // The null test must come first, since reading through a null member pointer is undefined.
    return !games || Games::ByCode(game).*games;
}

QList<const Step*> StepsFor(const Setup& setup, const QString& game) {
    QList<const Step*> steps;
    // The loop variable has to stay a reference: its address is kept, and a copy's would dangle as
    // soon as the iteration ended.
    for (const Step& step : setup.steps)
        if (ForGame(step.games, game)) steps << &step;
    return steps;
}

const Setup& SearchAndDestroy() {
    return kSearchAndDestroy;
}

const Setup& TeamDeathmatch() {
    return kTeamDeathmatch;
}

std::span<const FixedLabel> FixedLabels() {
    return kFixedLabels;
}

QString Command(const Step& step, const QString& tag, const QString& value) {
    // Looked up at each call, so one step can give "scr_killcam 1" for one game code and
    // "setkillcam 1" for another.
    const bool scrNames = Games::ByCode(tag).hotKeyCommands == Games::HotKeyCommands::ScrNames;
    QString command = QLatin1String(scrNames ? step.scrNames : step.other);
    // Without a default branch, compilers can warn when a new Value is not handled here.
    switch (step.value) {
    case Value::None:
        break;
    case Value::Announcement:
        // Always the program's own name and version, whatever the message
        // settings say.
        command += Announcement::Text(Announcement::Form::Tag) + QLatin1String(step.said);
        break;
    case Value::Quoted:
        // The quotes keep a password with spaces one argument: my pass goes out as g_password "my
        // pass".
        command += QLatin1Char('"') + value + QLatin1Char('"');
        break;
    case Value::Check:
    case Value::Text:
    case Value::MapChoice:
        // These go out bare, which is why a limit must pass WholeNumber first.
        command += value;
        break;
    }
    return command;
}

bool PasswordSendable(const QString& password) {
    // A quote inside would close the quoted argument early. An empty password passes here; the
    // field checks are what stop it.
    return !password.contains(QLatin1Char('"'));
}

bool WholeNumber(const QString& text) {
    // The empty test is needed because all_of is true for an empty range. Comparing with '0' to
    // '9' also keeps out the digits of other scripts, which QChar::isDigit accepts. "015" passes,
    // while "-5", "1.5" and " 10" do not; length is not limited.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString WholeNumberText(const Setup& setup, const char* control) {
    // The control's own name stands in if no field of the setup matches.
    QString label = QLatin1String(control);
    for (const Field& f : setup.fields)
        if (QLatin1String(f.control) == QLatin1String(control)) label = QLatin1String(f.caption);
    // Chops only a real colon, so a caption without one keeps its last letter. For
    // txtSDScoreLimit, "Score limit:" becomes "Score limit must be a whole number."
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label + QStringLiteral(" must be a whole number.");
}

} // namespace WarSetups
