#include "core/DialogRegistry.h"

#include "core/Games.h"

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
    open().remove(name);
}

} // namespace DialogRegistry

namespace DialogRegistry {

QStringList DialogsOfGame(const QString& game) {
    return Games::Dialogs(Games::ByCode(game));
}

void CloseDialogsOfOtherGames(const QString& game) {
    for (const Games::Game& g : Games::All()) {
        if (game == QLatin1String(g.code)) continue;
        for (const QString& name : Games::Dialogs(g))
            Close(name);
    }
}

} // namespace DialogRegistry

namespace DialogRegistry {

namespace {
QHash<QString, Factory>& factories() {
    static QHash<QString, Factory> makers;
    return makers;
}
} // namespace

void RegisterFactory(const QString& name, Factory factory) {
    if (factory)
        factories().insert(name, std::move(factory));
    else
        factories().remove(name);
}

QStringList RegisteredNames() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

namespace {

bool bringToFront(const QString& name) {
    QWidget* open = Find(name);
    // A window that closed and waits for its deletion is gone already.
    if (open && open->isHidden() && open->testAttribute(Qt::WA_DeleteOnClose)) open = nullptr;
    if (!open) return false;
    open->show();
    open->raise();
    open->activateWindow();
    return true;
}

QDialog* make(const QString& name, QWidget* parent) {
    const auto it = factories().constFind(name);
    if (it == factories().constEnd()) return nullptr;
    QDialog* dialog = it.value()(parent);
    if (!dialog) return nullptr;
    dialog->setObjectName(name);
    Track(dialog);
    return dialog;
}

} // namespace

bool ShowModeless(const QString& name, QWidget* parent) {
    if (bringToFront(name)) return true;
    QDialog* dialog = make(name, parent);
    if (!dialog) return false;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    return true;
}

bool OpenModal(const QString& name, QWidget* parent) {
    if (bringToFront(name)) return true;
    QPointer<QDialog> dialog = make(name, parent);
    if (!dialog) return false;
    dialog->exec();
    // The dialog may have deleted itself on close.
    delete dialog.data();
    return true;
}

} // namespace DialogRegistry
