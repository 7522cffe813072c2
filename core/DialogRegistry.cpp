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

namespace {
// Brings an open dialog of that name to the front, or makes a new one.
// Null when one was open, or none can be made (`found` tells which).
QDialog* bringOrMake(const QString& name, QWidget* parent, bool& found) {
    found = true;
    // A dialog that closed and waits for its deletion is gone already.
    QWidget* open = Find(name);
    if (open && open->isHidden() && open->testAttribute(Qt::WA_DeleteOnClose)) open = nullptr;
    if (open) {
        open->show();
        open->raise();
        open->activateWindow();
        return nullptr;
    }
    const auto it = factories().constFind(name);
    QDialog* dialog = it == factories().constEnd() ? nullptr : it.value()(parent);
    found = dialog != nullptr;
    if (dialog) {
        dialog->setObjectName(name);
        Track(dialog);
    }
    return dialog;
}
} // namespace

bool OpenModal(const QString& name, QWidget* parent) {
    bool found = false;
    QPointer<QDialog> dialog = bringOrMake(name, parent, found);
    if (!dialog) return found;
    dialog->exec();
    // The dialog may have deleted itself on close.
    delete dialog.data();
    return true;
}

bool OpenModeless(const QString& name, QWidget* parent) {
    bool found = false;
    if (QDialog* dialog = bringOrMake(name, parent, found)) dialog->show();
    return found;
}

} // namespace DialogRegistry
