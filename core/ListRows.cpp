/*
 * Reads the row a QTreeWidget's actions use, picks one by position, and lists a row's texts; no
 * state is kept between calls.
 */
#include "core/ListRows.h"

#include <QTreeWidget>

namespace ListRows {

QTreeWidgetItem* SelectedRow(const QTreeWidget* list) {
    QTreeWidgetItem* current = list->currentItem();
    // Qt tracks the current item apart from the selection, so a current row may be unselected.
    if (current && current->isSelected()) return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* SelectRowAt(QTreeWidget* list, const QPoint& at) {
    QTreeWidgetItem* item = list->itemAt(at);
    if (!item) return nullptr;
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    return item;
}

QStringList Cells(const QTreeWidgetItem* item) {
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c)
        cells << item->text(c);
    return cells;
}

} // namespace ListRows
