/*
 * Makes and reads the widgets the map dialog's pages share. Each maker passes its new widget
 * through Named with the object name, and the list overload of SortByName copies the rows to text,
 * sorts them and fills the list again.
 */
#include "dialogs/maps/MapDialogControls.h"

#include "core/modFormControls.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace MapDialogs::Controls {

using modFormControls::Named;

QPushButton* NewButton(const char* name, const char* caption) {
    auto* button = Named(new QPushButton(Latin(caption)), name);
    // In a QDialog push buttons start as auto-default, so Enter in a text field could otherwise
    // click one.
    button->setAutoDefault(false);
    return button;
}

QLabel* NewLabel(const char* name, const char* caption) {
    auto* label = Named(new QLabel(Latin(caption)), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QListWidget* NewList(const char* name) {
    auto* list = Named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void SortByName(QStringList& names) {
    // Stable: names equal but for case, such as "MP_Bay" and "mp_bay", keep the order they came
    // in.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void SortByName(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    SortByName(names);
    // Only the texts survive: the selection is lost and pointers to the old items dangle.
    list->clear();
    list->addItems(names);
}

QString SelectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void Error(const QString& text, const QString& title) {
    Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Critical, title);
}

} // namespace MapDialogs::Controls
