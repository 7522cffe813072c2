#pragma once
// What a server-variable dialog decides without a window: reading values out
// of the server's replies, making the command of a setting, the change queue
// and what each retrieval step does. The dialog only moves values between
// these and its controls.
#include "dialogs/engine/SettingTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ServerVariables {

// A text of the tables as a string; nullptr gives the empty one.
QString Latin(const char* text);

// The text for a game code: the first PerGame row that applies to its row
// of the game table, else the default.
QString ForGame(const char* text, std::span<const PerGame> byGame, const QString& game);

// ---- Reading replies ----------------------------------------------------------------

// The value of a variable in a listing reply, read from the reply's
// datagrams as they came (RconReply::datagrams), with its colour codes as
// the server printed them. Names match without case (the servers ignore it
// and list a name as it was first set); the value keeps its case. A name
// counts only whole: at the start of its line, or after a blank or a double
// quote, and followed by a blank or a double quote (so "g_allowvote" is not
// read out of "g_allowvotekick"); and only outside a value: no double quote
// comes before it on its line, unless that quote is the only one and the
// line's first character after its blanks (`"sv_pure" "1"`). The value is
// the rest of that line less a trailing ` -- latched "<new>"` (the value the
// server takes at the next map): between the quote after the name and the
// line's last quote, inner double quotes kept, as ParseQueryReply reads a
// value; a value printed without quotes loses any double quote and one
// leading blank. Of several occurrences the last one the control accepts
// wins; nothing when the name is missing or no value is accepted.
// The rows are the reply's printed lines (Rcon::PrintedLines): a row the
// server's print buffer cut gives no value, and the rows printed after it
// are read as their own; a whole row is read whatever its length.
std::optional<QString> ParseListReply(const QStringList& datagrams, const QString& name,
                                      const std::function<bool(const QString&)>& accepts = {});

// The value of a bare query's reply: the whole value of the name's own
// answer line (Rcon::AnswerTo), less the one "^7" the engines append; its
// other colour codes stay. Nothing when no line answers that name, and
// nothing for a value the server's print buffer cut: a cut value is never
// shown as whole nor sent back.
std::optional<QString> ParseQueryReply(const QStringList& datagrams, const QString& name);

// The number a value gives a check box (0 or 1, State), a radio group
// (Index) or a slider (Position) whose values run from minimum to maximum:
// only a plain whole number inside that range. Nothing for a refused value.
std::optional<int> NumberReading(Reading reading, const QString& value, int minimum, int maximum);

// What a number box takes as the admin types: an optional "-" first, digits
// and one "." (a lone "-" or "." on the way to a number too).
QString NumberPattern();
// Whether a number box's text is a number Apply sends: an optional "-",
// digits and at most one "." with a digit on either side of it ("-1",
// "2.5", "5.", ".5"); not "", "-", "." nor anything else.
bool IsNumber(const QString& text);
// What a number box keeps of a pasted text: its digits, "-" and "."
// ("2.5x" gives "2.5"); the box then takes it only where it makes a number.
QString NumberCharacters(const QString& pasted);

// ---- Sending -------------------------------------------------------------------------

// What a control holds when its key's turn comes.
struct ControlValue {
    QString text;    // a text box
    int number = -1; // a check box's state, a slider's position, the chosen option (-1: none)
};

struct Command {
    QString text;
    Route route = Route::SendCommand;
    QString announcement; // SendFunction only
};

// The command of a row for a control value on a game; nothing when the row
// sends nothing for it (a third check state, no option chosen, no key).
std::optional<Command> BuildCommand(const Setting& row, const ControlValue& value, const QString& game);

// The row of a setting key (compared exactly), or nullptr.
const Setting* FindSetting(const Descriptor& dialog, const QString& key);
// The row of a control, or nullptr.
const Setting* FindControl(const Descriptor& dialog, const QString& control);

// The change queue: setting keys in the order first changed, each once,
// with the cursor of a send run.
class ChangeQueue {
public:
    // Appends the key unless it is queued already; true when appended.
    bool Queue(const QString& key);
    bool IsEmpty() const { return keys_.isEmpty(); }
    int Count() const { return int(keys_.size()); }
    const QStringList& Keys() const { return keys_; }
    void Clear();
    // Takes the keys `which` picks out of the queue (outside a run), in
    // their order.
    QStringList Take(const std::function<bool(const QString&)>& which);

    // A send run: the keys that goLast says so move behind the others (in
    // their order), and the cursor stands on the first key.
    void StartRun(const std::function<bool(const QString&)>& goesLast = {});
    bool Running() const { return cursor_ >= 0; }
    // The key under the cursor; empty past the end or outside a run.
    QString Current() const;
    // Moves the cursor on; false when it went past the last key.
    bool Advance();
    // Ends the run: the keys `stays` picks (those the server has not
    // taken) stay queued in their order, the others leave; without it the
    // queue empties. Returns how many stay.
    int EndRun(const std::function<bool(const QString&)>& stays = {});

private:
    QStringList keys_;
    int cursor_ = -1;
};

// ---- Weapon presets ---------------------------------------------------------------------

// The number of steps of a preset: one per variable that has a value.
int PresetSteps(const Preset& preset);
// Its commands in the order a run sends them.
QStringList PresetCommands(const Preset& preset);

// One run of a preset: each Tick gives the next step's command and counts
// it as done.
class PresetRun {
public:
    explicit PresetRun(const Preset& preset) : preset_(&preset) {}
    const Preset& Of() const { return *preset_; }
    int Count() const { return PresetSteps(*preset_); }
    int Step() const { return step_; } // steps done: the bar's value
    int Left() const { return Count() - step_; }
    bool Finished() const { return step_ >= Count(); }
    // "scr_allow_mp40 1"; empty once the run is finished.
    QString Tick();

private:
    const Preset* preset_;
    int step_ = 0;
};

// ---- Retrieval ------------------------------------------------------------------------

// What one retrieval step does on a game.
struct StepPlan {
    bool send = false;        // send `command`
    bool clearBuffer = false; // empty the reply buffer before it
    QString command;
    // A listing's word and prefix (`command` is the two with a blank
    // between); both empty for any other step.
    QString listingWord, prefix;
    bool parse = false; // fill the Retrieval rows of this step
    bool last = false;  // the retrieval ends after it
};

// Step 0 is the start (the Retrieve button), 1..N the timer's steps.
StepPlan PlanStep(const Descriptor& dialog, int step, const QString& game);
// N: the number of timer steps.
int StepCount(const Descriptor& dialog);
// The name a Retrieval row searches for on a game.
QString RetrievalName(const Retrieval& row, const QString& game);

} // namespace ServerVariables
