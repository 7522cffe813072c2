#include "core/DialogRegistry.h"

#include "core/Games.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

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
    open().remove(name);
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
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

std::function<void(QWidget*)>& broughtToFront() {
    static std::function<void(QWidget*)> told;
    return told;
}

bool bringToFront(const QString& name) {
    QWidget* open = Find(name);
    // A window that closed and waits for its deletion is gone already.
    if (open && open->isHidden() && open->testAttribute(Qt::WA_DeleteOnClose)) open = nullptr;
    if (!open) return false;
    open->show();
    open->raise();
    open->activateWindow();
    if (broughtToFront()) broughtToFront()(open);
    return true;
}

// The modal dialogs open now (OpenModal), and what waits for the last of
// them to close.
struct Modal {
    const QObject* object; // compared as it is while the dialog goes
    QPointer<QDialog> dialog;
};
std::vector<Modal>& modal() {
    static std::vector<Modal> dialogs;
    return dialogs;
}

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};
std::vector<Waiting>& waitingForModal() {
    static std::vector<Waiting> waiting;
    return waiting;
}

void prune() {
    std::erase_if(modal(), [](const Modal& m) { return !m.dialog || !m.dialog->isVisible(); });
}

// A modal dialog closed: once none is open, what waited runs, from the
// event loop (the dialog's close has ended by then).
void modalClosed(const QObject* dialog) {
    // By its address alone: a dialog that goes is no QDialog any more.
    std::erase_if(modal(), [dialog](const Modal& m) { return m.object == dialog; });
    prune();
    if (!modal().empty() || waitingForModal().empty()) return;
    QTimer::singleShot(0, qApp, [] {
        prune();
        if (!modal().empty()) return;
        const std::vector<Waiting> due = std::exchange(waitingForModal(), {});
        for (const Waiting& w : due)
            if (w.context) w.then();
    });
}

bool ofAGame(const QString& name) {
    for (const Games::Game& g : Games::All())
        if (Games::Dialogs(g).contains(name)) return true;
    return false;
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

void SetBroughtToFront(std::function<void(QWidget* dialog)> told) {
    broughtToFront() = std::move(told);
}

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
    QDialog* dialog = make(name, parent);
    if (!dialog) return false;
    // Modal to its window without an event loop of its own: the caller goes
    // on at once, and what follows the dialog's close waits for it
    // (AfterModal). It is deleted once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    modal().push_back({dialog, dialog});
    const QObject* object = dialog;
    QObject::connect(dialog, &QDialog::finished, dialog, [object] { modalClosed(object); });
    QObject::connect(dialog, &QObject::destroyed, qApp, [object] { modalClosed(object); });
    // A game's dialog of a server window stands beside the window, not over
    // it: the ribbon's Disconnect stays in reach while the dialog reads or
    // sends, and the dialog follows the window's disconnect.
    if (ofAGame(name))
        dialog->show();
    else
        dialog->open();
    return true;
}

void AfterModal(QObject* context, std::function<void()> then) {
    prune();
    if (modal().empty()) {
        then();
        return;
    }
    waitingForModal().push_back({QPointer<QObject>(context), std::move(then)});
}

} // namespace DialogRegistry
