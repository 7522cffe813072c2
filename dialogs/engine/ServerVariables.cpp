/*
 * Turns a dialog's descriptor rows into server commands, and the server's printed replies back
 * into values. Going out, BuildCommand joins a row's lead with its control's value, while
 * ChangeQueue holds the changed keys and walks them from StartRun to EndRun. Coming back, PlanStep
 * says what each retrieval step sends or parses, the two Parse functions find a variable's text,
 * and NumberReading turns that text into a control's number. Where there is nothing to send or
 * read, the result is empty instead of a made-up value.
 */
#include "dialogs/engine/ServerVariables.h"

#include "core/Games.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace ServerVariables {

QString Latin(const char* text) {
    return QString::fromLatin1(text ? text : "");
}

// The first entry whose predicate accepts the game wins, so a narrow entry must stand before a
// broader one. Without a match the general text is used.
QString ForGame(const char* text, std::span<const PerGame> byGame, const QString& game) {
    const Games::Game& row = Games::ByCode(game);
    for (const PerGame& g : byGame)
        if (g.games && g.games(row)) return QString::fromLatin1(g.text);
    return QString::fromLatin1(text);
}

// ---- Reading replies ----------------------------------------------------------------

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool opensName(QChar c) {
    return isBlank(c) || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool closesName(QChar c) {
    return isBlank(c) || c == QLatin1Char('"');
}

// At most 9 characters, so toInt cannot overflow: 999999999 still fits an int. isDigit also
// accepts digits of other scripts, which the check against 127 keeps out.
bool isWholeNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 9) return false;
    const qsizetype from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (from == text.size()) return false;
    for (qsizetype i = from; i < text.size(); ++i)
        if (!text[i].isDigit() || text[i].unicode() > 127) return false;
    return true;
}

// Whether a name found at `at` stands inside a value: a double quote comes
// before it in its row (from `start`), other than a lone one that opens the
// row (`"sv_pure" "1"`).
bool insideValue(const QString& buffer, qsizetype start, qsizetype at) {
    const QStringView before = QStringView(buffer).mid(start, at - start);
    const qsizetype quotes = before.count(QLatin1Char('"'));
    if (quotes == 0) return false;
    if (quotes > 1) return true;
    qsizetype first = 0;
    while (first < before.size() && isBlank(before[first]))
        ++first;
    // The single quote counted above stops the loop at the latest, so the index stays in range. In
    // `sv_hostname "my sv_pure 1"` the row opens with s, so sv_pure counts as part of a value.
    return before[first] != QLatin1Char('"');
}

// The rest of a listed line without the value a latched variable takes at
// the next map: `"20" -- latched "24"` is "20".
QString withoutLatched(const QString& rest) {
    static const QRegularExpression latched(QStringLiteral("\\s+--\\s+latched\\s+\"[^\"]*\"\\s*$"));
    QString value = rest;
    const QRegularExpressionMatch m = latched.match(value);
    // The match starts at the blanks before the dashes, so the cut leaves no trailing blank behind
    // the current value.
    if (m.hasMatch()) value.truncate(m.capturedStart());
    return value;
}

// A listed value from the rest of its line behind the name: a quoted value
// runs from the quote after the name to the line's last quote, the quotes
// inside it kept ("Say "hi" and set x" stays so); an unquoted one loses
// any quote and its one leading blank.
QString listedValue(QString rest) {
    qsizetype at = 0;
    while (at < rest.size() && isBlank(rest[at]))
        ++at;
    const qsizetype close = rest.lastIndexOf(QLatin1Char('"'));
    // With only one quote in the rest, close equals at and the text is read as unquoted: ` "abc`
    // gives abc.
    if (at < rest.size() && rest[at] == QLatin1Char('"') && close > at)
        return rest.mid(at + 1, close - at - 1);
    rest.remove(QLatin1Char('"'));
    if (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    return rest;
}

} // namespace

// Looks for the name in every uncut row, ignoring case. A later accepted value replaces an earlier
// one, so the newest print in the buffer wins; a value that accepts turns down leaves the earlier
// one standing.
std::optional<QString> ParseListReply(const QStringList& datagrams, const QString& name,
                                      const std::function<bool(const QString&)>& accepts) {
    std::optional<QString> found;
    // An empty name would match at every position.
    if (name.isEmpty()) return found;
    for (const Rcon::PrintedLine& row : Rcon::PrintedLines(datagrams)) {
        // A row the server's print buffer cut gives no value: its value's
        // end never came.
        if (row.cut) continue;
        const QString& line = row.text;
        for (qsizetype at = line.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
             at = line.indexOf(name, at + 1, Qt::CaseInsensitive)) {
            if (at > 0 && !opensName(line[at - 1])) continue;
            const qsizetype from = at + name.size();
            // Keeps a longer name from passing for a shorter one: sv_pure is not found in
            // sv_pure_kick. A name that ends its row has no value to read.
            if (from >= line.size() || !closesName(line[from])) continue;
            if (insideValue(line, 0, at)) continue;
            // A quoted name's closing quote is no part of the value.
            const qsizetype valueFrom = at > 0 && line[at - 1] == QLatin1Char('"') ? from + 1 : from;
            const QString value = listedValue(withoutLatched(line.mid(valueFrom)));
            if (!accepts || accepts(value)) found = value;
        }
    }
    return found;
}

// No answer and a cut answer both give nullopt, so the caller cannot tell them apart.
std::optional<QString> ParseQueryReply(const QStringList& datagrams, const QString& name) {
    // A cut value is never shown as whole, nor sent back.
    const auto answer = Rcon::AnswerTo(datagrams, name);
    if (!answer || answer->cut) return std::nullopt;
    return answer->value;
}

// nullopt means the value does not fit the control, which differs from a reading of 0. The limits
// are inclusive and count for Index and Position alone.
std::optional<int> NumberReading(Reading reading, const QString& value, int minimum, int maximum) {
    switch (reading) {
    case Reading::Text:
        return std::nullopt;
    case Reading::State:
        // A check box has two states the server can mean.
        if (value == QLatin1String("0")) return 0;
        if (value == QLatin1String("1")) return 1;
        return std::nullopt;
    case Reading::OneTicks:
        // Any whole number is an answer here, but only 1 ticks the box: 2 gives 0, while a word
        // gives nullopt.
        if (!isWholeNumber(value)) return std::nullopt;
        return value.toInt() == 1 ? 1 : 0;
    case Reading::Index:
    case Reading::Position:
        break;
    }
    if (!isWholeNumber(value)) return std::nullopt;
    const int n = value.toInt();
    if (n < minimum || n > maximum) return std::nullopt;
    return n;
}

// Also matches half-typed input such as an empty text, a lone minus or a lone point, so that a
// number can be typed from its start. IsNumber is the stricter test for a finished one.
QString NumberPattern() {
    return QStringLiteral("-?[0-9]*\\.?[0-9]*");
}

// Needs at least one digit: `5.`, `.5` and `-3` pass, `-.` and an empty text do not.
bool IsNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return number.match(text).hasMatch();
}

// Filters characters without checking their order: `1,200.50` becomes `1200.50`, but `1-2` stays
// as it is and still fails IsNumber.
QString NumberCharacters(const QString& pasted) {
    QString kept;
    for (const QChar c : pasted)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
            c == QLatin1Char('.'))
            kept += c;
    return kept;
}

// ---- Sending -------------------------------------------------------------------------

std::optional<Command> BuildCommand(const Setting& row, const ControlValue& value, const QString& game) {
    if (!row.key) return std::nullopt;
    // A row without a lead of its own sends its key and one blank.
    const QByteArray own = row.lead ? QByteArray(row.lead) : QByteArray(row.key) + ' ';
    // A lead for the game replaces the row's own. Nothing is put between lead and value below, so
    // a lead must bring its own trailing blank.
    const QString lead = ForGame(own.constData(), row.leadByGame, game);
    Command c;
    c.route = row.route;
    c.announcement = QString::fromLatin1(row.announceOn);
    switch (row.form) {
    case Form::QuotedText:
        c.text = lead + QLatin1Char('"') + value.text + QLatin1Char('"');
        break;
    case Form::PlainText:
        c.text = lead + value.text;
        break;
    case Form::ZeroOne:
        if (value.number != 0 && value.number != 1) return std::nullopt;
        c.text = lead + QString::number(value.number);
        if (value.number == 0) c.announcement = QString::fromLatin1(row.announceOff);
        break;
    // Any number from 0 up is sent, and 0 swaps in the off announcement: 3 waits for announceOn, 0
    // for announceOff. A negative number sends nothing.
    case Form::Value:
        if (value.number < 0) return std::nullopt;
        c.text = lead + QString::number(value.number);
        if (value.number == 0) c.announcement = QString::fromLatin1(row.announceOff);
        break;
    // The number picks a whole command from the options and the lead is not used. With three
    // options, 0 to 2 are valid.
    case Form::PerOption: {
        if (value.number < 0 || value.number >= qsizetype(row.options.size())) return std::nullopt;
        const Option& o = row.options[std::size_t(value.number)];
        c.text = QString::fromLatin1(o.command);
        c.announcement = QString::fromLatin1(o.announcement);
        break;
    }
    }
    // Has to follow the switch, whose cases set the announcement again.
    if (c.route == Route::SendCommand) c.announcement.clear();
    return c;
}

const Setting* FindSetting(const Descriptor& dialog, const QString& key) {
    for (const Setting& s : dialog.settings)
        if (s.key && key == QLatin1String(s.key)) return &s;
    return nullptr;
}

const Setting* FindControl(const Descriptor& dialog, const QString& control) {
    for (const Setting& s : dialog.settings)
        if (control == QLatin1String(s.control)) return &s;
    return nullptr;
}

// A key queued twice keeps its first place. One queued during a run goes to the end, where Advance
// still reaches it in the same run.
bool ChangeQueue::Queue(const QString& key) {
    if (keys_.contains(key)) return false;
    keys_.append(key);
    return true;
}

void ChangeQueue::Clear() {
    keys_.clear();
    cursor_ = -1;
}

// Refused during a run, because removing keys would shift the list under the cursor. The keys are
// picked first and removed afterwards, so the list does not change while it is being walked.
QStringList ChangeQueue::Take(const std::function<bool(const QString&)>& which) {
    QStringList taken;
    if (Running() || !which) return taken;
    for (const QString& key : std::as_const(keys_))
        if (which(key)) taken << key;
    for (const QString& key : std::as_const(taken))
        keys_.removeOne(key);
    return taken;
}

// Moves the goesLast keys to the end and keeps the order within both groups: with b going last, a,
// b, c becomes a, c, b.
void ChangeQueue::StartRun(const std::function<bool(const QString&)>& goesLast) {
    if (goesLast)
        std::stable_partition(keys_.begin(), keys_.end(), [&](const QString& k) { return !goesLast(k); });
    cursor_ = 0;
}

QString ChangeQueue::Current() const {
    return cursor_ >= 0 && cursor_ < keys_.size() ? keys_[cursor_] : QString();
}

// Moves the cursor without removing the key passed. All keys stay in the list until EndRun decides
// which remain.
bool ChangeQueue::Advance() {
    if (cursor_ < 0) return false;
    ++cursor_;
    return cursor_ < keys_.size();
}

// Keeps just the keys that stays names, or none without it, and returns how many are left for a
// later run.
int ChangeQueue::EndRun(const std::function<bool(const QString&)>& stays) {
    if (stays)
        keys_.removeIf([&stays](const QString& key) { return !stays(key); });
    else
        keys_.clear();
    cursor_ = -1;
    return Count();
}

// ---- Weapon presets -------------------------------------------------------------------

int PresetSteps(const Preset& preset) {
    // Each character of values is the value of one variable, and the shorter side sets the length:
    // `1203` with five variables makes 4 steps.
    const std::size_t values = preset.values ? std::strlen(preset.values) : 0;
    return int(std::min(values, preset.variables.size()));
}

QStringList PresetCommands(const Preset& preset) {
    QStringList commands;
    for (PresetRun run(preset); !run.Finished();)
        commands << run.Tick();
    return commands;
}

// Gives the next command and moves on, or an empty string once finished, which also guards both
// indexes. A third variable x with values `105` gives `x 5`.
QString PresetRun::Tick() {
    if (Finished()) return QString();
    const std::size_t i = std::size_t(step_++);
    return QString::fromLatin1(preset_->variables[i]) + QLatin1Char(' ') + QLatin1Char(preset_->values[i]);
}

// ---- Retrieval ------------------------------------------------------------------------

int StepCount(const Descriptor& dialog) {
    // The index of the last step, not the number of rows: five steps give 4, and one or none gives
    // 0.
    return std::max(0, int(dialog.steps.size()) - 1);
}

// A step outside the table gives a default plan.
StepPlan PlanStep(const Descriptor& dialog, int step, const QString& game) {
    StepPlan plan;
    if (step < 0 || step >= int(dialog.steps.size())) return plan;
    const Step& s = dialog.steps[std::size_t(step)];
    const QString text = ForGame(s.text, s.byGame, game);
    const QString word =
        QString::fromLatin1(dialog.listingWord ? dialog.listingWord : Games::ByCode(game).listCommand);
    switch (s.action) {
    case Action::List:
    case Action::ListKeepBuffer:
        plan.send = true;
        // ListKeepBuffer leaves earlier replies in place, so that several listings can be parsed
        // together.
        plan.clearBuffer = s.action == Action::List;
        plan.listingWord = word;
        plan.prefix = text;
        plan.command = word + QLatin1Char(' ') + text;
        break;
    case Action::Query:
        plan.send = true;
        plan.clearBuffer = true;
        plan.command = text;
        break;
    case Action::Parse:
        plan.parse = true;
        break;
    }
    plan.last = step > 0 && step == StepCount(dialog);
    return plan;
}

QString RetrievalName(const Retrieval& row, const QString& game) {
    return ForGame(row.name, row.nameByGame, game);
}

} // namespace ServerVariables
