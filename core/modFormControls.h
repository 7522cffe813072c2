#pragma once
// Small services for windows: whether a window of a given name is loaded,
// and clearing or hiding every control of one kind on a window (controls in
// frames, group boxes and tab pages included).
#include <QString>

class QWidget;

namespace modFormControls {

// True while a window whose object name is exactly this one (with case) is
// loaded: a top-level window or a server window in the main window.
bool IsFormLoaded(const QString& name);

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

} // namespace modFormControls
