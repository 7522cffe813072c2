#pragma once
// A map dialog over a server window on the fake game server: opens it as
// the program does and waits for its load, clicks its buttons by name, and
// reads what the server received.
#include "ServerWindowFixture.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "server/frmMainSub.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

using namespace MapDialogs;

// The map dialog of a game code.
const Parameters& ParametersOf(const QString& game) {
    if (game == QLatin1String("cod")) return CoD();
    if (game == QLatin1String("coduo")) return CoDUO();
    if (game == QLatin1String("cod2")) return CoD2();
    return CoD4();
}

// A server's answer to a variable query, colour codes and all.
QByteArray variable(const QByteArray& name, const QByteArray& value) {
    return "\"" + name + "\" is: \"" + value + "^7\" default: \"^7\"\n";
}

bool noticeShown() {
    for (const QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("frmWaitRetrieving") && w->isVisible()) return true;
    return false;
}

void writePicture(const TestHome& home, const QString& relative) {
    home.write(relative + ".keep", "");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(home.file(relative), "JPG"));
}

struct Fixture {
    ServerWindowFixture f;
    std::unique_ptr<frmDialogMaps> dialog;
    const Parameters& parameters;
    explicit Fixture(bool connect = true, bool announce = false, const QString& game = "cod4")
        : f(game), parameters(ParametersOf(game)) {
        if (!announce) f.setPreference("Messages", "IngameMess", "1");
        f.server.on("mapname", variable("mapname", "mp_crash"));
        f.server.on("g_gametype", variable("g_gametype", "war"));
        if (connect) f.connectSockets();
    }
    // Opens the dialog and waits for its load; the server's record starts
    // empty afterwards unless asked to keep it. Only the tests of the load
    // let it ask the current map: the others skip its two seconds, as on a
    // window that is not connected yet.
    frmDialogMaps* open(bool withQueries = false, bool keepRecord = false) {
        const QString tag = f.window->Tag;
        if (!withQueries) f.window->Tag = QStringLiteral("noco");
        dialog = std::make_unique<frmDialogMaps>(parameters, f.window);
        dialog->show();
        const bool loaded = QTest::qWaitFor([&] { return dialog->Loaded(); }, 10000);
        f.window->Tag = tag;
        if (!loaded) return nullptr;
        if (!keepRecord) f.server.clearReceived();
        return dialog.get();
    }
    template <typename T> T* child(const char* name) const { return dialog->findChild<T*>(name); }
    // A push button is clicked with the mouse; a check box as its own click does.
    void click(const char* name) const {
        auto* button = dialog->findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        if (qobject_cast<QCheckBox*>(button))
            button->click();
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The commands the server received, once at least n have come.
    QList<QByteArray> commands(int n) {
        f.server.waitForDatagrams(n, 8000);
        return f.server.commands();
    }
    void select(QListWidget* list, const QString& text) const {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
    }
};

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace
