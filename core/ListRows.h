#pragma once
// The rows of the windows' list views, as their actions read and pick them.
#include <QStringList>

class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace ListRows {

// The row a list's actions read: the current row when it is selected, else
// the first selected one; nullptr when none is.
QTreeWidgetItem* SelectedRow(const QTreeWidget* list);
// Selects the row under a point of the list's viewport, as the only one;
// nullptr, and the selection as it was, when no row is there.
QTreeWidgetItem* SelectRowAt(QTreeWidget* list, const QPoint& at);
// The texts of a row's cells, first column first.
QStringList Cells(const QTreeWidgetItem* item);

} // namespace ListRows
