#pragma once
// A server-variable dialog over a server window on the fake game server:
// opens the dialog as the program does, finds its controls by name, and
// runs a retrieval to its end.
#include "ServerWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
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
    bool retrieve() {
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return QTest::qWaitFor([&] { return !dialog->Retrieving(); }, 15000);
    }
};
