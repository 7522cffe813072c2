#pragma once
// The widgets that show one ribbon control each: buttons and popups, check
// boxes, combos, edits, labels, progress bars, colour grids and galleries.
// Each follows its control's changes and executes it through the bar.
#include <QString>

class QWidget;
class RibbonBar;
class RibbonControl;

namespace RibbonControlViews {

// A group's rows: three small controls high, or one large button.
inline constexpr int kSmallRowHeight = 22;
inline constexpr int kRowsPerColumn = 3;
inline constexpr int kGroupContentHeight = kRowsPerColumn * kSmallRowHeight + 6;

// A tooltip that shows the title and the description as written, whatever
// they hold (both may come from a language file).
QString PlainToolTip(const QString& title, const QString& description = QString());
// A control's tooltip and description as one tooltip.
QString ToolTipFor(const RibbonControl* c);

// The widget that shows the control as its kind asks: large (a group's big
// button) and quickAccess (icon only) apply to buttons and popups.
QWidget* Make(RibbonBar* bar, RibbonControl* c, bool large, bool quickAccess, QWidget* parent);

} // namespace RibbonControlViews
