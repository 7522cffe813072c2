#pragma once
// Sorting of list views by one column.
#include <QString>

class QTreeWidget;

namespace modSorting {

// Sorts the rows of the list by the text of the 1-based column. Kind
// (without regard to case) "NUMBER" orders by number, "DATE" by date and
// time, anything else by text without regard to case. Every call flips the
// direction, whichever column is sorted; the first call of a list sorts
// ascending unless its owner set the property "sortOrder" (Qt::SortOrder) to
// start otherwise. Cell texts and item data stay as they were.
void SortListView(QTreeWidget* list, int column, const QString& kind);

// Sorts the rows again by the column in the direction of the list's last
// sort (ascending when it has none), without flipping it: for a list that
// was refilled after the user sorted it.
void SortAgain(QTreeWidget* list, int column, const QString& kind);

// Every digit d becomes 9 - d and every "-" a blank.
QString ComplementDigits(const QString& text);

// The text whose text order equals the numeric order of v.
QString NumberSortKey(double v);

} // namespace modSorting
