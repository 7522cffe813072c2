#pragma once
// A text box that shows a value read from the server keeps with it whether
// the server cut that value: the state lives beside the box's text, not in
// it, so that deleting the mark or editing around it never makes a cut
// value whole. It holds while the box holds what arrived of the value, and
// otherwise until the admin replaces the box's whole text (or empties it),
// or until a value is shown again.
class QPlainTextEdit;

namespace MapDialogs {

struct VariableRead;

// Shows the value in the box: a cut one with CutValueMark() behind it.
void ShowValue(QPlainTextEdit* box, const VariableRead& read);
// Whether the box holds a value the server cut, or what the admin left of it.
bool HoldsCutValue(const QPlainTextEdit* box);

} // namespace MapDialogs
