#pragma once
// Small services for windows: whether a window of a given name is loaded,
// and clearing or hiding every control of one kind on a window (controls in
// frames, group boxes and tab pages included).
#include <QLabel>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QWidget;

class QTreeWidget;

namespace modFormControls {

// True while a window whose object name is exactly this one (with case) is
// loaded: a top-level window or a server window in the main window.
bool IsFormLoaded(const QString& name);
// That window, or nullptr when none is loaded.
QWidget* FindForm(const QString& name);

// Text = "" for every edit field of the window.
void ClearFlatEdits(QWidget* form);
// Unchecks every check box.
void ClearCheckBoxes(QWidget* form);
// Switches off every radio button.
void ClearRadioButtons(QWidget* form);

void HideFlatEdits(QWidget* form);
void HideCheckBoxes(QWidget* form);
void HideRadioButtons(QWidget* form);
void HidePushButtons(QWidget* form);
void HideLabels(QWidget* form);
// Hides every horizontal or vertical line.
void HideLines(QWidget* form);

// For boxes that take only numbers: true when the key would type anything
// but the digits 0 to 9 and ".". Keys that type nothing (Backspace,
// arrows, Delete) pass.
bool TypesOtherThanDigitsAndPoint(const QKeyEvent* key);
// The same for boxes that also take blanks.
bool TypesOtherThanDigitsPointAndBlank(const QKeyEvent* key);
// For file-name boxes: true when the key would type anything but the
// digits, the letters a to z and A to Z, the blank and ".".
bool TypesOtherThanFileNameCharacters(const QKeyEvent* key);
// A window's frame as it may stand in the available area of its screen:
// no larger than the area, and wholly inside it.
QRect FitRect(const QRect& wanted, const QRect& available);
// The title bar and borders the desktop puts round a top-level window;
// none before the window has been shown.
QMargins FrameMargins(const QWidget* window);
// Applies FitRect to a top-level window's frame, title bar and borders
// included; with centreOn it is first centred on that window. A window
// whose minimum size is larger than the area keeps its top left corner on it.
void FitOnScreen(QWidget* window, const QWidget* centreOn = nullptr);

// The right button on a list's viewport: the list's menu opens on the
// release, and the press and the context-menu event change no selection on
// their way. taken: the event is the menu's (the list must not see it);
// released: where a right-button release happened.
struct RightButton {
    bool taken = false;
    std::optional<QPoint> released;
};
RightButton ListRightButton(const QEvent* event);

// Gives a new control its name, by which language files and tests find it.
template <typename T> T* Named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}
// A label shows its text as it stands, as plain text: a caption
// may come from a language file, a profile or a server, and markup in it
// must not restyle the window.
inline QLabel* NamedLabel(const char* name, const char* caption) {
    auto* label = Named(new QLabel, name);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(caption));
    return label;
}
inline QLabel* NamedLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A list view as the server windows' lists look: no tree lines, rows of
// one height, several rows selectable, the whole row shows the focus.
QTreeWidget* NewListView(const char* name);

// What a history box (the lines an admin typed) keeps at most.
inline constexpr int MaxHistoryItems = 500;
// Adds a line at the end of a history box, dropping the oldest past
// MaxHistoryItems.
void AddToHistory(QComboBox* box, const QString& line);

} // namespace modFormControls
