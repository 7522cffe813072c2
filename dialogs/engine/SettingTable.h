#pragma once
// The rows a server-variable dialog is made of. A settings, perks or
// gametype dialog is one Descriptor: its pages, one Setting row per control
// (what it shows, when a change queues its key, the command it sends and
// how the retrieval reads it back) and its retrieval steps; the Retrieval
// rows are made from the settings (ReadBack). ServerVariableDialog builds
// the window from these and runs them; a dialog adds code only for what no
// row can say.
//
// Every member has a default, so a row names only what it needs.
#include <Qt>

#include <array>
#include <optional>
#include <span>

namespace Games {
struct Game;
}

namespace ServerVariables {

// A text that differs by game: which rows of the game table it applies to
// (by their columns), and the text for them.
struct PerGame {
    bool (*games)(const Games::Game& game) = nullptr;
    const char* text = "";
};

// ---- Pages ---------------------------------------------------------------------

struct Page {
    const char* name = "";        // the page widget ("TabControlPage1")
    const char* caption = "";     // its tab's caption
    const char* tabs = nullptr;   // the tab control it is a page of; nullptr: the dialog's own
    const char* inPage = nullptr; // for a tab control inside a page: that page
};

// ---- Settings (the controls and the send side) ------------------------------------

enum class Kind {
    Text,       // one-line text box with its label
    CheckBox,   // value 1 ticked, 0 not
    RadioGroup, // options sharing the control's name, told apart by index
    Slider,     // a whole-number position
    // Rows that only lay the page out:
    Heading, // a label of its own ("Private slots")
    Line,    // a separator line
    Button   // a push button the dialog's own code wires
};

// What the user does that queues the row's key.
enum class QueueOn {
    KeyStroke,  // typing, pasting or cutting in the box (not text the program writes)
    TextChange, // any change of the box's text, the program's too
    Edit,  // the user changing the box's text (typing, pasting, cutting); a key that changes nothing does not
    Click, // the user changing a check box, by mouse or keyboard
    OptionClick, // the user choosing an option of a radio group
    SliderMove   // the user moving a slider, by mouse or keyboard
};

// How the command is made from the control's value.
enum class Form {
    QuotedText, // lead + the text between double quotes, nothing escaped
    PlainText,  // lead + the text
    ZeroOne,    // lead + "1" ticked, lead + "0" not ticked; nothing in a third state
    Value,      // lead + the value as a whole number (check box state, slider position)
    PerOption   // the chosen option's own command
};

enum class Route {
    SendCommand, // sent as it is
    SendFunction // announced in game first
};

enum class Source {
    Listing, // ParseListReply over the buffer
    Query    // ParseQueryReply over the buffer
};

// How a control takes a value read from the server.
enum class Reading {
    Text,     // a text box takes it as it is
    State,    // a check box: "1" ticks, "0" clears, anything else is refused
    OneTicks, // a check box: "1" ticks, any other whole number clears, anything else is refused
    Index,    // a radio group: the option of that index; none such is refused
    Position  // a slider: a whole number inside its range; else refused
};

// How the retrieval reads a setting back into its control.
struct Read {
    int step = 0; // the Parse step that fills the control; 0: the retrieval leaves it
    // Its place in the order the retrieval reads (1: first) where that is
    // not the table's: the reads without one fill the other places in the
    // order of the table.
    int at = 0;
    Source source = Source::Listing;
    const char* name = nullptr; // the variable read; nullptr: the row's key
    std::span<const PerGame> nameByGame = {};
    // How the control takes the value; nothing: as its kind does (a check
    // box State, a radio group Index, a slider Position, a text box Text).
    std::optional<Reading> reading = std::nullopt;
};

struct Option {
    const char* caption = "";
    const char* command = "";
    const char* announcement = ""; // for SendFunction
};

struct Setting {
    const char* page = "";    // the Page it stands on
    const char* control = ""; // the control's name, for language files, presets and tests
    Kind kind = Kind::Text;
    const char* label = "";          // the label's text (Text, Slider, RadioGroup), else the caption
    const char* labelName = nullptr; // the label's name; default "lbl" + the control name after its prefix
    const char* startText = "";      // a text box's text before anything fills it
    // A check box's one-line explanation beside it (a text box's: under
    // it), and that label's name (default "lbl" + the control name after
    // its prefix + "Explain").
    const char* explain = nullptr;
    const char* explainName = nullptr;
    // A text box for a number: it takes an optional "-", digits and one
    // "." (a paste keeps only those characters), and Apply sends nothing
    // for it while it holds no number: its key stays queued, the box turns
    // red and the line under the pages names it.
    bool number = false;
    bool startChecked = false; // a check box ticked before anything fills it
    bool sameLine = false;     // stands beside the row before (a Set button beside its box)
    QueueOn queueOn = QueueOn::KeyStroke;
    const char* key = nullptr; // the setting key; nullptr: the control sends nothing by itself
    // What comes before the value, its blanks written out; nullptr: the key
    // and one blank ("sv_hostname ").
    const char* lead = nullptr;
    std::span<const PerGame> leadByGame = {}; // a lead that differs by game
    Form form = Form::QuotedText;
    Route route = Route::SendCommand;
    const char* announceOn = "";          // SendFunction: the announcement for 1
    const char* announceOff = "";         // ... and for 0
    std::span<const Option> options = {}; // RadioGroup: index 0, 1, ...
    // RadioGroup: the order the options stand in, as their indexes ("1023":
    // index 1 first); nullptr: index order.
    const char* optionOrder = nullptr;
    int minimum = 0, maximum = 0; // Slider: its range
    bool secret = false;          // masked, and scrambled in presets
    // Changes the rcon password the program itself sends with: goes last in
    // its run, and the run ends with a notice that the profile still holds
    // the old one.
    bool changesRconPassword = false;
    bool shaded = false; // a Heading on a grey ground
    // A second check box that shows the same variable on another page (a
    // weapon both sides carry): a click on either sets the other to the same
    // state, the retrieval fills both, and the command reads this row's box.
    // The twin is a row of its own with the same key, after this one.
    const char* twin = nullptr;
    Read read = {}; // how the retrieval reads it back
    // A second reading later in the run (a query after the listing): a
    // value it reads wins over the first one's.
    Read readAgain = {};
};

// ---- Retrieval ----------------------------------------------------------------------

enum class Action {
    List,           // empty the reply buffer, send the listing word and the step's text
    ListKeepBuffer, // send the listing without emptying the buffer
    Query,          // empty the reply buffer, send the step's text (a bare name)
    Parse           // fill the controls of the Retrieval rows of this step
};

struct Step {
    Action action = Action::Parse;
    const char* text = "";                // the listing's prefix, or the name queried
    std::span<const PerGame> byGame = {}; // a text that differs by game
};

// One value the retrieval reads into a control. A dialog's rows are made
// from its settings' Read (ReadBack below).
struct Retrieval {
    const char* control = "";
    int step = 0; // the Parse step that fills it
    Source source = Source::Listing;
    const char* name = ""; // the variable searched for (or queried)
    std::span<const PerGame> nameByGame = {};
    Reading reading = Reading::Text;
};

// ---- Weapon presets ---------------------------------------------------------------------

// A preset sends a fixed list of switches straight to the server, one
// command per tick, past the change queue and the check boxes.

// A framed group of the presets that share one progress bar, as a row of
// its page, with a label before it when one is given ("Assaults").
struct PresetBar {
    const char* page = "";
    const char* bar = ""; // the progress bar's name
    const char* label = nullptr;
    const char* labelName = nullptr;
};

struct Preset {
    const char* button = ""; // the push button's name
    const char* caption = "";
    const char* timer = ""; // the timer's name
    const char* bar = "";   // the PresetBar it counts on
    int interval = 1000;    // ms from the press to the first command, and between two
    // The switches in the order sent, and one '1' or '0' per switch: the
    // commands are "variable value".
    std::span<const char* const> variables = {};
    const char* values = "";
};

// ---- The dialog -----------------------------------------------------------------------

// The reduced view a ranked server gets: every text box, check box,
// option, push button, label and line is hidden but the named ones, and
// some items of tc1 go with them. Sliders, frames and pages keep theirs.
struct ReducedView {
    std::span<const char* const> shown = {};
    std::span<const int> hiddenTabs = {};
    int selectedTab = -1; // the item of tc1 shown first; -1: as it was
};

enum class PromptVariant {
    A, // fixed English wording
    B  // the language file's wording
};

struct Descriptor {
    const char* form = "";    // "frmDialogGeneral": the section of its language texts and presets
    const char* caption = ""; // the window's caption
    const char* title = "";   // lblWindowTitle
    // The title from the language file's General section under this key
    // when a language is chosen (empty when the file lacks it).
    const char* titleKey = nullptr;
    // The tab control of the pages: its name, for language files and tests.
    const char* tabControl = "tc1";
    int interval = 500; // ms between two retrieval steps
    // The listing word; nullptr: the connected game's.
    const char* listingWord = nullptr;
    PromptVariant prompt = PromptVariant::A;
    bool resetAtLoad = false; // opens with empty boxes and cleared check boxes
    bool saveLoad = true;     // Save and Load in a menu bar; false: no menu bar, no presets
    // No Retrieve button over an Admin Control window, whose file would
    // refuse the retrieval's commands anyway.
    bool hideRetrieveOnAdminControl = false;
    // Reads at opening over an Admin Control window too (with
    // RetrieveWhenDialog on): the file's filter answers each command it
    // refuses, and the retrieval goes on.
    bool retrieveOverAdminControl = false;
    std::span<const Page> pages = {};
    std::span<const Setting> settings = {};
    // steps[0] is what the Retrieve button sends; steps 1..N follow one per
    // interval, and the last one ends the retrieval.
    std::span<const Step> steps = {};
    std::span<const Retrieval> retrieval = {};
    // The title stays the built-in one whatever the language file says.
    bool titleAfterLanguage = false;
    // The view over a ranked server of a game that has them; nullptr: the
    // whole dialog there too.
    const ReducedView* ranked = nullptr;
    // Weapon presets: their groups in page order, and the buttons.
    std::span<const PresetBar> presetBars = {};
    std::span<const Preset> presets = {};
};

// Row builders the dialogs' tables share. Each takes the setting's key and
// how the retrieval reads it back ({}: not at all), in that order.

// A switch sent as it is, 1 or 0, without telling the players; with an
// explanation beside it when one is given.
constexpr Setting silent(const char* page, const char* control, const char* caption, const char* key,
                         Read read, const char* explain = nullptr) {
    return {.page = page,
            .control = control,
            .kind = Kind::CheckBox,
            .label = caption,
            .explain = explain,
            .queueOn = QueueOn::Click,
            .key = key,
            .form = Form::ZeroOne,
            .read = read};
}

// A switch the players are told about as it changes: 1 or 0, through the
// announcing send.
constexpr Setting announced(const char* page, const char* control, const char* caption, const char* key,
                            Read read, const char* on, const char* off) {
    return {.page = page,
            .control = control,
            .kind = Kind::CheckBox,
            .label = caption,
            .queueOn = QueueOn::Click,
            .key = key,
            .form = Form::ZeroOne,
            .route = Route::SendFunction,
            .announceOn = on,
            .announceOff = off,
            .read = read};
}

// A radio group whose chosen option sends its own command, announced.
constexpr Setting radio(const char* page, const char* control, const char* label, const char* key, Read read,
                        std::span<const Option> options) {
    return {.page = page,
            .control = control,
            .kind = Kind::RadioGroup,
            .label = label,
            .queueOn = QueueOn::OptionClick,
            .key = key,
            .form = Form::PerOption,
            .route = Route::SendFunction,
            .options = options,
            .read = read};
}

// A number box with its label, sent between double quotes behind the lead.
constexpr Setting quoted(const char* page, const char* control, const char* label, const char* startText,
                         const char* key, Read read) {
    return {.page = page,
            .control = control,
            .kind = Kind::Text,
            .label = label,
            .startText = startText,
            .number = true,
            .key = key,
            .read = read};
}

// A bold heading over the rows below it.
constexpr Setting heading(const char* page, const char* control, const char* caption, bool shaded = false) {
    return {.page = page, .control = control, .kind = Kind::Heading, .label = caption, .shaded = shaded};
}

// A row whose lead is not its key and one blank ("sv_voicequality  ").
constexpr Setting withLead(const char* lead, Setting row) {
    row.lead = lead;
    return row;
}

// A row the retrieval reads a second time, later in its run.
constexpr Setting readAgain(Read again, Setting row) {
    row.readAgain = again;
    return row;
}

// ---- The Retrieval rows of a settings table ------------------------------------------------

namespace ReadRows {

constexpr Reading ReadingOf(const Setting& row, const Read& read) {
    if (read.reading) return *read.reading;
    switch (row.kind) {
    case Kind::CheckBox:
        return Reading::State;
    case Kind::RadioGroup:
        return Reading::Index;
    case Kind::Slider:
        return Reading::Position;
    default:
        return Reading::Text;
    }
}

constexpr Retrieval RowOf(const Setting& row, const Read& read) {
    const char* name = read.name ? read.name : row.key;
    // Stops the build: a control that sends nothing names what it reads.
    if (!name) throw "a read without a key needs a name";
    return {.control = row.control,
            .step = read.step,
            .source = read.source,
            .name = name,
            .nameByGame = read.nameByGame,
            .reading = ReadingOf(row, read)};
}

template <std::size_t N> constexpr std::size_t Count(const Setting (&rows)[N]) {
    std::size_t count = 0;
    for (const Setting& row : rows)
        count += (row.read.step > 0 ? 1 : 0) + (row.readAgain.step > 0 ? 1 : 0);
    return count;
}

// The reads with a place first, then the others in table order, each
// row's read before its second one.
template <std::size_t M, std::size_t N> constexpr std::array<Retrieval, M> Ordered(const Setting (&rows)[N]) {
    std::array<Retrieval, M> out{};
    std::array<bool, M> taken{};
    for (const Setting& row : rows)
        for (const Read* read : {&row.read, &row.readAgain}) {
            if (read->step <= 0 || read->at == 0) continue;
            // Stops the build: two reads at one place, or a place past the last.
            if (read->at < 0 || std::size_t(read->at) > M || taken[std::size_t(read->at - 1)])
                throw "a read's place is taken or out of range";
            out[std::size_t(read->at - 1)] = RowOf(row, *read);
            taken[std::size_t(read->at - 1)] = true;
        }
    std::size_t next = 0;
    for (const Setting& row : rows)
        for (const Read* read : {&row.read, &row.readAgain}) {
            if (read->step <= 0 || read->at != 0) continue;
            while (taken[next])
                ++next;
            out[next] = RowOf(row, *read);
            taken[next] = true;
        }
    return out;
}

} // namespace ReadRows

// The Retrieval rows a settings table reads back, in the order the
// retrieval reads them: `.retrieval = ReadBack<kSettings>`.
template <const auto& rows> inline constexpr auto ReadBack = ReadRows::Ordered<ReadRows::Count(rows)>(rows);

} // namespace ServerVariables
