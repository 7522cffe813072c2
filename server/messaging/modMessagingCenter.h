#pragma once
// The messaging centre's logic without widgets: the automessage list files,
// the intervals, the say and PunkBuster task commands, and the reading of
// PunkBuster's task list from the console.
#include <QList>
#include <QString>

#include <optional>

namespace modMessagingCenter {

// One automessage: its text (colour codes included) and its interval as the
// admin typed or loaded it.
struct Row {
    QString message;
    QString interval;
    bool operator==(const Row&) const = default;
};

// ---- List files --------------------------------------------------------------
// One line per row, Windows-1252, CR LF: the message with every "," written
// as "]kmm[", then "]spt[", then the interval. Read back, a CR of its own
// inside a line is a blank.

// The folder the list files live in, shared by every profile.
QString Folder();
// The file of a list name (the name followed by ".log").
QString FilePath(const QString& name);
// The list names in the folder, sorted by name.
QStringList ListNames();

QByteArray Encode(const QList<Row>& rows);
QList<Row> Decode(const QByteArray& bytes);
// Replaces the file whole; false when it could not be written (the old file,
// if any, is then left as it was).
bool SaveMessageList(const QString& path, const QList<Row>& rows);
// The rows of the file; nothing when it could not be read.
std::optional<QList<Row>> LoadMessageList(const QString& path);

// ---- Intervals and commands ----------------------------------------------------

// An interval in whole seconds: the text rounded, halves to the even number
// ("2.5" is 2, "3.5" is 4); nothing for no number or one under 1.
std::optional<int> IntervalSeconds(const QString& text);
// The refusal for the first row without a valid interval; empty when every
// row has one.
QString IntervalProblem(const QList<Row>& rows);

// The say command of a rotation: plain when the admin chose messages without
// the program's tag. The message stands between quotes, cleaned
// (CommandValue::InQuotes).
QString SayCommand(const QString& message, bool plain);

// The PunkBuster task commands that repeat the list on the server in the
// rotation's rhythm, or the refusal that explains why the list cannot be
// made into tasks.
struct TaskCommands {
    QStringList commands;
    QString problem;
};
TaskCommands BuildTaskCommands(const QList<Row>& rows);

// ---- The server's task list ------------------------------------------------------

inline constexpr const char* kTaskListHeader =
    "PunkBuster Server: PB Scheduled Task List: [slot #] [first] [every] [command]";

struct Task {
    QString slot, first, every, command;
    bool operator==(const Task&) const = default;
};
struct TaskList {
    bool headerFound = false;
    QList<Task> tasks;
};
// Reads the tasks that follow the first line (Rcon::AllLines) that starts
// with the task-list header in the console text, up to PunkBuster's closing
// "End" line. Only lines of the task form count (slot, "[first]",
// "[every]", then the command: the rest of the line, one word or many);
// anything else between header and end is passed over. Colour codes (^0 to
// ^9) before "PunkBuster" at the start of a line are passed over, the
// header's line included; a command keeps its own.
TaskList ParseTaskList(const QString& console);

} // namespace modMessagingCenter
