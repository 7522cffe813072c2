#pragma once
// What every gametype dialog shares: its rows are gametype variables sent as
// typed, unquoted, behind the variable's name (a box's text, a check box's 1
// or 0), read back from the game's variable listings; its window is the
// engine's, sized so that the longest page keeps its room. A member of the
// family is its Descriptor and a class that names it.
#include "dialogs/engine/ServerVariableDialog.h"

namespace GametypeRows {

using namespace ServerVariables;

// A number box: the server takes the numbers as they stand ("2.5" minutes).
// Its label is "lbl" and the box's name after "txt" unless labelName says.
constexpr Setting text(const char* page, const char* control, const char* label, const char* startText,
                       const char* key, Read read, QueueOn queueOn = QueueOn::KeyStroke,
                       const char* labelName = nullptr) {
    return {.page = page,
            .control = control,
            .kind = Kind::Text,
            .label = label,
            .labelName = labelName,
            .startText = startText,
            .number = true,
            .queueOn = queueOn,
            .key = key,
            .form = Form::PlainText,
            .read = read};
}

// A check box: its state as 1 or 0.
constexpr Setting checkBox(const char* page, const char* control, const char* caption, const char* key,
                           Read read, bool ticked = false) {
    return {.page = page,
            .control = control,
            .kind = Kind::CheckBox,
            .label = caption,
            .startChecked = ticked,
            .queueOn = QueueOn::Click,
            .key = key,
            .form = Form::Value,
            .read = read};
}

// A separator line between two groups of rows.
constexpr Setting line(const char* page, const char* control) {
    return {.page = page, .control = control, .kind = Kind::Line};
}

// A member's descriptor with what the family shares filled in: the title and
// a retrieval step every 300 ms.
constexpr Descriptor Family(Descriptor member) {
    member.title = "Gametype";
    member.interval = 300;
    return member;
}

} // namespace GametypeRows

class GametypeDialog : public ServerVariableDialog {
    Q_OBJECT
public:
    // Builds the window from the rows and runs the opening here, so a member
    // has nothing of its own to run (nor a game layout to apply) at opening.
    GametypeDialog(const ServerVariables::Descriptor& descriptor, const ServerWindow& window,
                   QWidget* parent);
};
