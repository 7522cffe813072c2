#pragma once
// Sorting of list views by one column.
#include <QString>

class QTreeWidget;

namespace modSorting {

// Sorts the rows of the list by the text of the 1-based column. Kind
// (without regard to case) "NUMBER" orders by number, "DATE" by date and
// time, "ADDRESS" and "GUID" as AddressSortKey and GuidSortKey order, anything
// else by text without regard to case. Every call flips the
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

// The key of the "ADDRESS" kind: an address "a.b.c.d[:port]" orders by its
// four numbers, then by its port (none before any), then by what follows
// it as text without regard to case; every other text comes after the
// addresses, by text without regard to case. An empty cell comes first.
QString AddressSortKey(const QString& text);

// The key of the "GUID" kind: all-digit GUIDs (the numeric ones of some
// games, longer than any number type holds) by value, then every other
// text without regard to case. An empty cell comes first.
QString GuidSortKey(const QString& text);

} // namespace modSorting
