/*
 * Picks a fixed-pitch font by measuring what the candidate families draw, and falls back to the
 * system's fixed font when none passes.
 */
#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace FixedPitchFont {

bool EqualAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    return qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char('i')),
                         metrics.horizontalAdvance(QLatin1Char('W')));
}

QFont Font() {
    static const char* const kFamilies[] = {"Courier New",    "Liberation Mono", "DejaVu Sans Mono",
                                            "Nimbus Mono PS", "Noto Mono",       "FreeMono"};
    for (const char* family : kFamilies) {
        QFont f{QString::fromLatin1(family)};
        // The hint steers Qt towards a typewriter face when the family is missing, so a substitute
        // can pass too.
        f.setStyleHint(QFont::TypeWriter);
        if (EqualAdvances(f)) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace FixedPitchFont
