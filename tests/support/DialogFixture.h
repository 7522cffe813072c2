#pragma once
#include "AskAndWait.h"
// A server-variable dialog over a server window on the fake game server:
// opens the dialog as the program does, finds its controls by name, changes
// them as an admin would, and runs a retrieval or a send run to its end.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "dialogs/engine/ServerVariables.h"
#include "platform/UdpSocket.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// A settings dialog's retrieval under way, stepped by its window's stepper
// (a ServerWindowFixture or SteppedWindow: stepTimer()); true once it has
// ended. A step's datagram that leaves while the clock is stepped arms the
// dialog's timer in real time: its ticks come from here only, never from
// that timer while a settle waits on a slow machine.
template <typename Stepper> bool StepRetrieval(Stepper& f, ServerVariableDialog& dialog) {
    const QSignalBlocker stepped(dialog.tmrGetServerInfo);
    return f.stepTimer(
        dialog.tmrGetServerInfo, [&dialog] { return dialog.Retrieving(); },
        [&dialog] { dialog.tmrGetServerInfo_Timer(); });
}

template <typename Dialog> struct DialogFixture {
    ServerWindowFixture f;
    std::unique_ptr<Dialog> dialog;
    explicit DialogFixture(bool connect = true, const QString& game = QStringLiteral("cod4")) : f(game) {
        if (connect) f.connectSockets();
    }
    // The window connected with its profile's "[Dialogs] RetrieveWhenDialog"
    // set to value; as an Admin Control window allowed "dvarlist" when asked.
    void connectWithRetrieveWhenDialog(const QString& value, bool adminControl) {
        if (adminControl) {
            f.asAdminControl(QStringLiteral("secret"), QStringLiteral("none"), {QStringLiteral("dvarlist")});
            UseProfileName(f.window, QStringLiteral("Test (LIMITED CONTROL)"));
        }
        f.connectSockets();
        f.home.write((adminControl ? QStringLiteral("ProfilesAC/Test (LIMITED CONTROL)")
                                   : QStringLiteral("Profiles/Test")) +
                         QStringLiteral("/Preferences.ini"),
                     "[Dialogs]\r\nRetrieveWhenDialog=" + value.toLatin1() + "\r\n");
    }
    // Over the fixture's window, or over another (nullptr: none at all).
    Dialog* open(frmMainSub* window) {
        dialog = std::make_unique<Dialog>(ServerWindows::Of(window));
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
    // The server's answer to a question asked as the retrieval asks it
    // (quietly, colour codes as printed); nothing when none came.
    std::optional<QString> askAsTheRetrieval(const QString& command) {
        RconRequest query;
        query.command = command;
        query.query = true;
        query.lane = RconLane::Refresh;
        query.colours = RconRequest::Colours::Kept;
        // The answer is kept where a reply that comes after the wait has
        // given up can still write it.
        struct Heard {
            bool ended = false;
            std::optional<QString> answer;
        };
        auto heard = std::make_shared<Heard>();
        AskNow(*f.window->Connection(), query, [heard](const RconReply& reply) {
            heard->ended = true;
            if (reply.answered) heard->answer = reply.text;
        });
        if (!QTest::qWaitFor([&heard] { return heard->ended; }, 10000)) return std::nullopt;
        return heard->answer;
    }
    // What the retrieval's replies have brought (CR LF line ends).
    QString replies() const { return dialog->Replies(); }
    // A reply from the server to the retrieval, as the retrieval takes it
    // (CR LF line ends).
    void reply(const QString& text) { dialog->TakeReply(text); }
    // A retrieval run step by step without waiting: before each step the
    // retrieval gets what `feed` holds for it
    // ("<step>|<text>"), as if the server had answered in time.
    void runSteps(const QStringList& feed) {
        // The server's own answers (or silences) to the steps come first,
        // on the stepped clock: a step reads once the one before was answered.
        f.stepWaits();
        dialog->cmdGetServerInfo_Click();
        dialog->tmrGetServerInfo.stop();
        const int steps = ServerVariables::StepCount(dialog->descriptor);
        for (int step = 1; step <= steps; ++step) {
            f.settle();
            for (const QString& item : feed)
                if (item.section(QLatin1Char('|'), 0, 0).toInt() == step)
                    reply(item.section(QLatin1Char('|'), 1));
            dialog->tmrGetServerInfo_Timer();
            dialog->tmrGetServerInfo.stop();
        }
    }
    // Stepped runs for the tests whose behaviour is what is sent and read,
    // not when: the test drives the dialog's own timer, one tick as soon as
    // every reply to the tick before has arrived (ServerWindowFixture's
    // stepTimer()). Delayed replies come by the server's stepped clock, the
    // timer's interval a tick, so a late answer is as late in ticks as in
    // real time; the program's pacing waits inside a tick (announcements)
    // are stepped too. A stepped run reads its times from the server's
    // record (FakeGameServer::now(), arrivals()). The pacing itself is
    // proved in real time by retrieve(), apply() and applyAndWait().
    bool stepRetrieval() { return StepRetrieval(f, *dialog); }
    // The admin's Retrieve, stepped.
    bool retrieveStepped() {
        f.stepWaits();
        QTest::mouseClick(dialog->cmdGetServerInfo, Qt::LeftButton);
        return stepRetrieval();
    }
    // The send run under way, stepped; true once it has ended.
    bool stepRun() {
        return f.stepTimer(
            dialog->tmrSendToServer, [this] { return dialog->Sending(); },
            [this] { dialog->tmrSendToServer_Timer(); });
    }
    // The admin's Apply, stepped.
    bool applyStepped() {
        f.stepWaits();
        QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
        return stepRun();
    }
    // Nothing queued would be sent (every change undone): Apply is off and
    // its click sends nothing, and OK closes the dialog without a question
    // (a PromptScript of the test fails any), nothing left queued.
    void nothingToApply() {
        QVERIFY(!dialog->cmdApply->isEnabled());
        const QList<QByteArray> before = f.server.commands();
        QVERIFY(applyStepped());
        QVERIFY(f.settle());
        QCOMPARE(f.server.commands(), before);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->lstCommandExecuter.IsEmpty());
    }
    // The run of the preset of that timer, stepped: up to `ticks` of its
    // ticks, each one while the timer runs (a run that has ended gets none).
    void stepPreset(const char* timerName, int ticks = 100) {
        QTimer* timer = dialog->PresetTimer(timerName);
        // A run's first step (which starts its timer) comes from the event loop.
        QCoreApplication::processEvents();
        f.stepTimer(
            *timer, [timer] { return timer->isActive(); }, [timer] { FireTimer(*timer); }, ticks);
    }
    // The connection watch now, once everything sent has been answered.
    void watch() {
        f.settle();
        dialog->tmrCheckIfConnected_Timer();
    }
    bool applyAndWait() {
        QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
        return QTest::qWaitFor([&] { return dialog->isEnabled() && !dialog->Sending(); }, 15000);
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
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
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
