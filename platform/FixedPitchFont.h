#pragma once
// A font whose characters all take the same width, for texts whose columns
// are lined up with blanks.
#include <QFont>

namespace FixedPitchFont {

// The first family of a list of common fixed-pitch families that the
// desktop really draws with equal widths, else the desktop's own fixed
// font. Fontconfig answers a missing family with a substitute, which Qt may
// not flag as fixed-pitch although it is (URW's Courier clone), so a family
// counts by what it draws: "i" as wide as "W".
QFont Font();

// Whether "i" and "W" take the same width in the font.
bool EqualAdvances(const QFont& font);

} // namespace FixedPitchFont
