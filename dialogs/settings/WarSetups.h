#pragma once
// The two war setups of the war center as data: the map list its boxes
// offer, each page's controls with their opening values, the fields checked
// before a run, and the steps a run sends one per tick. No widgets here:
// frmDialogWarCenter builds its pages from these rows and runs the steps.
#include <QString>

#include <span>

namespace WarSetups {

// The maps of Call of Duty, United Offensive and Call of Duty 2 in the
// boxes' order; five names stand twice, as the list always had them.
std::span<const char* const> MapList();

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
    const char* cod2 = "";  // the command for a Call of Duty 2 server
    const char* other = ""; // for every other game code, and "noco"
    Value value = Value::None;
    const char* control = nullptr; // where the value is read
    const char* said = nullptr;    // an announcement's text after the version
};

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
