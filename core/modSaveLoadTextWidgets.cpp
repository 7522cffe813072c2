// The list files of modSaveLoadText read into and written from list boxes;
// the files themselves are handled in modSaveLoadText.cpp.
#include "core/modSaveLoadText.h"

#include <QListWidget>

namespace modSaveLoadText {

bool SaveList(const QString& path, const QListWidget* list) {
    QStringList items;
    if (list)
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    return SaveList(path, items);
}

void LoadList(const QString& path, QListWidget* list) {
    if (!list) return;
    list->addItems(LoadList(path));
}

} // namespace modSaveLoadText
