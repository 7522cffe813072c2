#pragma once
// A server-variable dialog over a server window on the fake game server:
// opens the dialog as the program does, finds its controls by name, and
// runs a retrieval to its end.
#include "ServerWindowFixture.h"
#include "dialogs/engine/ServerVariables.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

template <typename Dialog> struct DialogFixture {
    ServerWindowFixture f;
    std::unique_ptr<Dialog> dialog;
    explicit DialogFixture(bool connect = true, const QString& game = QStringLiteral("cod4")) : f(game) {
        if (connect) f.connectSockets();
    }
    Dialog* open() {
        dialog = std::make_unique<Dialog>(f.window);
        dialog->show();
        return dialog.get();
    }
    QWidget* c(const char* name) const { return dialog->Control(QLatin1String(name)); }
    QCheckBox* box(const char* name) const {
        return dialog->template ControlAs<QCheckBox>(QLatin1String(name));
    }
    QLineEdit* edit(const char* name) const {
        return dialog->template ControlAs<QLineEdit>(QLatin1String(name));
    }
    // What a control shows: a text, "0"/"1" for a check box, a slider's
    // position, the chosen option's index ("none" without one).
    QString shown(const char* name) const {
        QWidget* w = c(name);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "1" : "0";
        if (auto* s = qobject_cast<QSlider*>(w)) return QString::number(s->value());
        if (qobject_cast<QRadioButton*>(w)) {
            const QList<QRadioButton*> options = dialog->Options(QLatin1String(name));
            for (int i = 0; i < options.size(); ++i)
                if (options[i]->isChecked()) return QString::number(i);
            return "none";
        }
        return "?";
    }
    // Puts a value into a control as the program would (nothing queues):
    // a text, "1"/"0", a position, an option's index.
    void show(const QString& name, const QString& value) {
        QWidget* w = dialog->Control(name);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
        if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(value == QLatin1String("1"));
        if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(value.toInt());
        if (qobject_cast<QRadioButton*>(w)) dialog->Options(name).value(value.toInt())->setChecked(true);
    }
    // ... or something other than that value.
    void showOtherThan(const char* name, const QString& value) {
        QWidget* w = c(name);
        if (qobject_cast<QLineEdit*>(w)) show(QLatin1String(name), QStringLiteral("x"));
        if (qobject_cast<QCheckBox*>(w)) show(QLatin1String(name), value == QLatin1String("1") ? "0" : "1");
        if (qobject_cast<QSlider*>(w)) show(QLatin1String(name), value == QLatin1String("0") ? "1" : "0");
        if (qobject_cast<QRadioButton*>(w))
            show(QLatin1String(name), value == QLatin1String("0") ? "1" : "0");
    }
    // A retrieval run step by step without waiting: before each step the
    // reply buffer gets what `feed` holds for it ("<step>|<text>"), as if
    // the server had answered in time.
    void runSteps(const QStringList& feed) {
        dialog->cmdGetServerInfo_Click();
        dialog->tmrGetServerInfo.stop();
        const int steps = ServerVariables::StepCount(dialog->descriptor);
        for (int step = 1; step <= steps; ++step) {
            for (const QString& item : feed)
                if (item.section(QLatin1Char('|'), 0, 0).toInt() == step)
                    f.window->txtConsoleCommands += item.section(QLatin1Char('|'), 1);
            dialog->tmrGetServerInfo_Timer();
            dialog->tmrGetServerInfo.stop();
        }
    }
    bool applyAndWait() {
        QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
        return QTest::qWaitFor([&] { return dialog->isEnabled() && !dialog->Sending(); }, 15000);
    }
    bool retrieve() {
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return QTest::qWaitFor([&] { return !dialog->Retrieving(); }, 15000);
    }
};
