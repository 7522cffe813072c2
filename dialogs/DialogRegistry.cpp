/*
 * Keeps a table of guarded pointers by object name, shared by all functions here; a destroyed
 * dialog's pointer turns null, and Find drops that entry when next asked for it.
 */
#include "dialogs/DialogRegistry.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace DialogRegistry {

namespace {
QHash<QString, QPointer<QWidget>>& open() {
    static QHash<QString, QPointer<QWidget>> dialogs;
    return dialogs;
}
} // namespace

void Track(QWidget* dialog) {
    if (dialog) open().insert(dialog->objectName(), dialog);
}

QWidget* Find(const QString& name) {
    auto it = open().find(name);
    if (it == open().end()) return nullptr;
    if (!it.value()) {
        open().erase(it);
        return nullptr;
    }
    return it.value();
}

bool IsOpen(const QString& name) {
    return Find(name) != nullptr;
}

void Close(const QString& name) {
    QWidget* w = Find(name);
    if (!w) return;
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
    // Closing may only hide the dialog, and Find would still return it.
    open().remove(name);
}

} // namespace DialogRegistry
