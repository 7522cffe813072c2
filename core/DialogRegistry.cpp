#include "core/DialogRegistry.h"

#include "core/Games.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace DialogRegistry {

namespace {
QHash<QString, QPointer<QWidget>>& open() {
    static QHash<QString, QPointer<QWidget>> dialogs;
    return dialogs;
}

// Dialogs told to close that are still on screen: one that waits for
// something under way to end first (a map dialog's questions at opening)
// goes once it has ended. Until then no other dialog of its name is made.
QHash<QString, QPointer<QWidget>>& closing() {
    static QHash<QString, QPointer<QWidget>> dialogs;
    return dialogs;
}

// The dialog of that name told to close that has not gone yet, or nullptr.
QWidget* stillClosing(const QString& name) {
    auto it = closing().find(name);
    if (it == closing().end()) return nullptr;
    if (!it.value() || !it.value()->isVisible()) {
        closing().erase(it);
        return nullptr;
    }
    return it.value();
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
    QPointer<QWidget> w = Find(name);
    if (!w) return;
    open().remove(name);
    if (auto* dialog = qobject_cast<QDialog*>(w.data()))
        dialog->reject();
    else
        w->close();
    // Still on screen: it goes once what it waits for has ended.
    if (w && w->isVisible()) closing().insert(name, w);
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

// Names whose opening waits for their dialog told to close to go.
QSet<QString>& waiting() {
    static QSet<QString> names;
    return names;
}

// When a dialog of that name was told to close and has not gone yet, the
// opening waits for it to go and then runs from the event loop; true then.
// A second request meanwhile joins the first.
bool openOnceClosed(const QString& name, QWidget* parent, bool modal) {
    QWidget* old = stillClosing(name);
    if (!old) {
        waiting().remove(name);
        return false;
    }
    if (waiting().contains(name)) return true;
    waiting().insert(name);
    const QPointer<QWidget> owner(parent);
    const bool owned = parent != nullptr;
    const auto gone = [name, owner, owned, modal] {
        if (!waiting().remove(name)) return;
        QTimer::singleShot(0, qApp, [name, owner, owned, modal] {
            // An owner that went takes the opening with it.
            if (owned && !owner) return;
            modal ? OpenModal(name, owner) : ShowModeless(name, owner);
        });
    };
    if (auto* dialog = qobject_cast<QDialog*>(old)) QObject::connect(dialog, &QDialog::finished, qApp, gone);
    QObject::connect(old, &QObject::destroyed, qApp, gone);
    return true;
}

} // namespace

bool ShowModeless(const QString& name, QWidget* parent) {
    if (bringToFront(name)) return true;
    if (openOnceClosed(name, parent, false)) return true;
    QDialog* dialog = make(name, parent);
    if (!dialog) return false;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    return true;
}

bool OpenModal(const QString& name, QWidget* parent) {
    if (bringToFront(name)) return true;
    if (openOnceClosed(name, parent, true)) return true;
    QPointer<QDialog> dialog = make(name, parent);
    if (!dialog) return false;
    dialog->exec();
    // The dialog may have deleted itself on close.
    delete dialog.data();
    return true;
}

} // namespace DialogRegistry
