#pragma once
// A map dialog over a server window on the fake game server: opens it as
// the program does and waits for its load, clicks its buttons by name, and
// reads what the server received, in real time or with its pacing waits
// stepped.
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "dialogs/maps/MapDialogParameters.h"
#include "dialogs/maps/frmDialogMaps.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <span>

namespace {

using namespace MapDialogs;

// The map dialog of a game code.
inline const Parameters& ParametersOf(const QString& game) {
    if (game == QLatin1String("cod")) return CoD();
    if (game == QLatin1String("coduo")) return CoDUO();
    if (game == QLatin1String("cod2")) return CoD2();
    if (game == QLatin1String("cod5")) return CoD5();
    if (game == QLatin1String("cod6")) return CoD6();
    if (game == QLatin1String("cod7")) return CoD7();
    return CoD4();
}

// A server's answer to a variable query, colour codes and all.
inline QByteArray variable(const QByteArray& name, const QByteArray& value) {
    return "\"" + name + "\" is: \"" + value + "^7\" default: \"^7\"\n";
}

inline bool noticeShown() {
    for (const QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("frmWaitRetrieving") && w->isVisible()) return true;
    return false;
}

// What of a dialog still runs by the clock: its timers and running
// animations, and its children's (the notice's busy bar among them).
inline QStringList stillRunning(QObject* root) {
    QStringList out;
    if (!root) return out;
    QList<QObject*> all = root->findChildren<QObject*>();
    all.prepend(root);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* o : all) {
        const QString name =
            QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
        if (dispatcher && !dispatcher->registeredTimers(o).isEmpty())
            out << QStringLiteral("timer of ") + name;
        if (auto* a = qobject_cast<QAbstractAnimation*>(o); a && a->state() == QAbstractAnimation::Running)
            out << QStringLiteral("animation of ") +
                       QString::fromLatin1(o->parent() ? o->parent()->metaObject()->className() : "?");
    }
    return out;
}

// The console's notes of what was not sent: "<command>|<why>", one a note.
inline QStringList notSentNotes(const QString& console) {
    QStringList notes;
    const QStringList lines =
        QString(console).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("Not sent: "))) continue;
        const QString header = lines[i - 1];
        const qsizetype at = header.indexOf(QLatin1String("] "));
        notes << header.mid(at < 0 ? 0 : at + 2) + QLatin1Char('|') + lines[i].mid(10);
    }
    return notes;
}

inline void writePicture(const TestHome& home, const QString& relative) {
    home.write(relative + ".keep", "");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(home.file(relative), "JPG"));
}

struct Fixture {
    ServerWindowFixture f;
    std::unique_ptr<frmDialogMaps> dialog;
    const Parameters& parameters;
    bool stepped = false;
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
    // Shows the dialog as the program does, its load under way.
    frmDialogMaps* show() {
        dialog = std::make_unique<frmDialogMaps>(parameters, ServerWindows::Of(f.window));
        dialog->show();
        return dialog.get();
    }
    // The window's console as it reads now.
    QString console() const { return f.window->Features().txtConsole->toPlainText(); }
    frmDialogMaps* open(bool withQueries = false, bool keepRecord = false) {
        const QString tag = f.window->Connection()->Game();
        if (!withQueries) f.window->Connection()->Recognise(Games::kNotConnected);
        dialog = std::make_unique<frmDialogMaps>(parameters, ServerWindows::Of(f.window));
        dialog->show();
        // Stepped, the load's questions pass their pacing on the stepped
        // clock a little at a time, so an action set for a moment of the
        // load (meanwhile) runs at that moment.
        for (int step = 0; stepped && step < 2000 && !dialog->Loaded(); ++step) {
            QCoreApplication::processEvents();
            f.advance(10);
        }
        const bool loaded = QTest::qWaitFor([&] { return dialog->Loaded(); }, 10000);
        f.window->Connection()->Recognise(tag);
        if (!loaded) return nullptr;
        if (!keepRecord) f.server.clearReceived();
        return dialog.get();
    }
    // From now on the program's pacing waits (the load's, a map change's,
    // an announcement's) are stepped, for a test whose behaviour is what
    // was sent and shown rather than when: a wait moves the program's time
    // (the server's stepped clock) on by its length once everything sent
    // before has been answered, and returns at once.
    void stepWaits() {
        f.stepWaits();
        stepped = true;
    }
    // When the server received its i-th datagram, in ms (-1: not yet): real
    // time, or the program's time once the waits are stepped.
    qint64 receivedAt(int i) {
        if (stepped) f.settle();
        return f.server.arrivals().value(i, -1);
    }
    // When the program let the i-th datagram the server received go, in ms
    // on the clock its queue goes by (the one the server's limit judges):
    // unlike its arrival, not shifted by a server that reads late.
    qint64 leftAt(int i) {
        if (stepped) f.settle();
        const auto& r = f.server.received();
        return i < r.size() ? r[i].sentMs : -1;
    }
    // The time now on the same clock.
    qint64 elapsed() {
        if (stepped) f.settle();
        return f.server.now();
    }
    // Runs an action ms from now while the program waits: a timer in real
    // time, inside the wait that reaches that moment when stepped.
    void meanwhile(int ms, std::function<void()> run) { f.meanwhile(ms, std::move(run)); }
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
    // The commands the server received, once at least n have come (once
    // everything sent has been answered, when the waits are stepped).
    QList<QByteArray> commands(int n) {
        if (stepped)
            f.settle();
        else
            f.server.waitForDatagrams(n, 8000);
        return f.server.commands();
    }
    void select(QListWidget* list, const QString& text) const {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
    }
};

inline QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// How many map buttons stand in each column, left to right.
inline QList<int> columnSizes(const QList<QPushButton*>& buttons) {
    QMap<int, int> byX;
    for (const QPushButton* b : buttons)
        ++byX[b->x()];
    return byX.values();
}

inline QStringList items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QStringList tabTexts(const QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

inline QStringList sentTexts(const QList<QByteArray>& commands) {
    QStringList out;
    for (const QByteArray& c : commands)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace
