#pragma once
// The two war setups of the war center as data: the maps its boxes offer
// for a game, each page's controls with their opening values, the fields
// checked before a run, and the steps a run sends one per tick. No widgets
// here: frmDialogWarCenter builds its pages from these rows and runs the
// steps.
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

namespace Games {
struct Game;
}
namespace MapDialogs {
struct Parameters;
}

namespace WarSetups {

// The map dialog of a game the war setups are made for (the games whose
// warCenter column is on): its built-in maps and the listing of its
// server's map files. nullptr for any other game code.
const MapDialogs::Parameters* MapParameters(const QString& game);

// The maps the boxes offer for a game: its built-in maps in table order;
// for any other code (Games::kNotConnected, a game without war setups) the
// built-in maps of all the games the setups are made for, each name once.
QStringList Maps(const QString& game);

// Whether a row that applies to the games whose column `games` is on
// (nullptr: every game) belongs to the setup of a game code.
bool ForGame(const bool Games::Game::*games, const QString& game);

// A labelled one-line box of a page.
struct Field {
    const char* control = "";
    const char* label = "";   // the label's name
    const char* caption = ""; // the label's caption
    const char* opening = ""; // the text at opening
    bool parameter = false;   // stands in the page's "Parameters" group
};

struct CheckBox {
    const char* control = "";
    const char* caption = "";
    bool opening = false;
    const bool Games::Game::*games = nullptr; // the games it is shown for (ForGame)
};

// Checked before a run, in order: the first empty one stops the start
// with its message.
struct FieldCheck {
    const char* control = "";
    const char* message = "";
};

// Where a step's value comes from.
enum class Value {
    None,         // the command alone
    Announcement, // the program's short name and version, then the step's text
    Check,        // a check box: "1" ticked, "0" not
    Text,         // a box's whole number as it stands (WholeNumber)
    Quoted,       // a box's text between double quotes (the game password)
    MapChoice,    // the map picked in the page's map box
};

// One tick of a run: one command, named per game.
struct Step {
    // The command for a server whose game names its switches scr_killcam,
    // scr_friendlyfire (Games::HotKeyCommands::ScrNames) ...
    const char* scrNames = "";
    const char* other = ""; // ... for every other game code, and Games::kNotConnected
    Value value = Value::None;
    const char* control = nullptr;            // where the value is read
    const char* said = nullptr;               // an announcement's text after the version
    const bool Games::Game::*games = nullptr; // the games whose runs send it (ForGame)
};

struct Setup;
// The steps a run of the setup sends on a game, in order.
QList<const Step*> StepsFor(const Setup& setup, const QString& game);

struct Setup {
    const char* page = "";    // the tab page widget
    const char* caption = ""; // its tab's caption
    const char* mapBox = "";
    const char* mapLabel = "";
    const char* getMaps = "";
    const char* parameters = "";  // the group box of the limits
    const char* labelPrefix = ""; // of the seven labels stating the fixed settings
    const char* setButton = "";
    const char* setCaption = "";
    std::span<const Field> fields;
    std::span<const CheckBox> checkBoxes;
    std::span<const FieldCheck> fieldChecks;
    std::span<const Step> steps;
};

const Setup& SearchAndDestroy();
const Setup& TeamDeathmatch();

// The seven labels each page shows for the settings a run sends fixed:
// the page's prefix followed by the suffix.
struct FixedLabel {
    const char* suffix = "";
    const char* caption = "";
};
std::span<const FixedLabel> FixedLabels();

// The command a step sends to a server of game code `tag`, with the value
// read from its control ("1"/"0" for a check box, the text otherwise;
// ignored for a step without one).
QString Command(const Step& step, const QString& tag, const QString& value);

// A password a run can send: the quotes around it must stay the only ones.
bool PasswordSendable(const QString& password);

// A limit box's text a run can send: digits only, as it stands bare in its
// command.
bool WholeNumber(const QString& text);
// The refusal for the setup's box `control` when it holds anything else:
// its label's caption without the colon, then " must be a whole number.".
QString WholeNumberText(const Setup& setup, const char* control);

} // namespace WarSetups
