#pragma once
// A server-variable dialog over a server window on the fake game server:
// opens the dialog as the program does, finds its controls by name, changes
// them as an admin would, and runs a retrieval or a send run to its end.
#include "PromptScript.h"
#include "ServerWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

template <typename Dialog> struct DialogFixture {
    ServerWindowFixture f;
    std::unique_ptr<Dialog> dialog;
    explicit DialogFixture(bool connect = true, const QString& game = QStringLiteral("cod4")) : f(game) {
        if (connect) f.connectSockets();
    }
    // Over the fixture's window, or over another (nullptr: none at all).
    Dialog* open(frmMainSub* window) {
        dialog = std::make_unique<Dialog>(window);
        dialog->show();
        return dialog.get();
    }
    Dialog* open() { return open(f.window); }
    QWidget* c(const char* name) const { return dialog->Control(QLatin1String(name)); }
    QCheckBox* box(const char* name) const {
        return dialog->template ControlAs<QCheckBox>(QLatin1String(name));
    }
    QLineEdit* edit(const char* name) const {
        return dialog->template ControlAs<QLineEdit>(QLatin1String(name));
    }
    // Brings the page of a control to the front, as the admin does first.
    void showPageOf(QWidget* control) {
        for (int i = 0; i < dialog->tc1->count(); ++i)
            if (dialog->tc1->widget(i)->isAncestorOf(control)) dialog->tc1->setCurrentIndex(i);
    }
    void type(const char* name, const QString& keys) {
        showPageOf(edit(name));
        QTest::keyClicks(edit(name), keys);
    }
    void clickBox(const char* name) {
        showPageOf(box(name));
        // On its tick mark: the box spans the page, its caption does not.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(6, box(name)->height() / 2));
    }
    bool retrieve() {
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return waitRetrieved();
    }
    bool waitRetrieved() {
        return QTest::qWaitFor([&] { return !dialog->Retrieving(); }, 20000);
    }
    // Apply, and wait until the run has ended.
    bool apply() {
        QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
        return QTest::qWaitFor([&] { return dialog->isEnabled(); }, 8000);
    }
};

// What a row's control shows: a box's text, a check box's "1" or "0".
inline QString Shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("?");
}

// A box that stays open a while, as an admin reads it: the program's timers
// run meanwhile, and a second box opening then would stand on the first.
struct SlowPrompts : PromptScript {
    int open = 0, most = 0;
    Prompt::Reply ask(const Prompt::Request& r) override {
        most = std::max(most, ++open);
        QTest::qWait(350);
        --open;
        return PromptScript::ask(r);
    }
};
