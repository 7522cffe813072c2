#pragma once
// Boxes for a whole number in a range, such as a port (1 to 65535) or a
// number of minutes. What the program cannot use is refused where it is
// typed: a character that is no digit, or a number with more digits than
// the range's top has, does not reach the box, and the box says its range
// at once. A number that has the digits but lies outside the range ("0",
// "70000", or a text loaded as it was stored) stands in the box, which turns
// red until it holds a number of the range.
#include <QString>

class QLineEdit;

namespace NumberBox {

// Makes box such a box for min to max (0 <= min <= max); its tooltip says
// the range. A text set by the program is shown as it stands and marked
// when it is out of the range.
void Limit(QLineEdit* box, int min, int max);
// A UDP or TCP port: 1 to 65535.
void LimitToPort(QLineEdit* box);

// Says the box's range at the box, as a refused key does: for a key
// filter of the box's window that drops a key before the box sees it. A box
// that Limit never saw says nothing.
void SayRange(QLineEdit* box);

// Whether the box holds a number of its range (a box that Limit never saw:
// whether it holds anything).
bool InRange(const QLineEdit* box);
// Whether a text is a port, as a port box takes it: 1 to 65535 in plain digits.
bool IsPort(const QString& text);
// Whether the box is marked red for a text out of its range.
bool Marked(const QLineEdit* box);

// The words that give a range: "a whole number from 1 to 65535".
QString RangeText(int min, int max);
// The refusal of a port box's text, naming the field: field ": the ",
// which, " port must be a whole number from 1 to 65535.".
QString PortRefusal(const QString& which, const QString& field = QStringLiteral("Port"));

} // namespace NumberBox
