// The desktop's key state through X11, on an Xvfb of the test's own: keys
// pressed with XTest are seen down, and up again once released.
#include "platform/KeyState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

class tst_KeyStateX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void seesKeysGoDownAndUp();

private:
    QProcess xvfb_;
    // Stays empty until a server is up; the search loop and the final skip both depend on that.
    QString display_;
};

// Tries display numbers 180 to 259 until one server runs. A skip in here skips the test functions
// of the whole class.
void tst_KeyStateX11::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) QSKIP("no Xvfb on this machine");
    // A display number nobody uses: no socket and no lock file.
    for (int n = 180; n < 260 && display_.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        xvfb_.start(program,
                    {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                     QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
        if (!xvfb_.waitForStarted(5000)) QSKIP("Xvfb does not start");
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        // The wait also ends when the process exits, for example because the number was taken
        // meanwhile, so the state is checked again before the display is accepted.
        if (QTest::qWaitFor([&] { return QFile::exists(socket) || xvfb_.state() != QProcess::Running; },
                            10000) &&
            xvfb_.state() == QProcess::Running)
            display_ = QStringLiteral(":%1").arg(n);
        else {
            // The same QProcess is started again for the next number, which needs the old process
            // gone first.
            xvfb_.kill();
            xvfb_.waitForFinished(3000);
        }
    }
    if (display_.isEmpty()) QSKIP("no Xvfb could be started");
}

void tst_KeyStateX11::cleanupTestCase() {
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
    }
}

void tst_KeyStateX11::seesKeysGoDownAndUp() {
    Display* d = nullptr;
    // Retried because the socket file can exist before the server answers connections.
    QVERIFY(QTest::qWaitFor([&] { return (d = XOpenDisplay(display_.toLocal8Bit().constData())) != nullptr; },
                            10000));
    KeyState::X11Source keys(display_);
    QVERIFY(keys.Valid());
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode f1 = XKeysymToKeycode(d, XK_F1);
    // XKeysymToKeycode gives 0 for a keysym that no key carries.
    QVERIFY(ctrl && f1);
    auto set = [&](bool down) {
        XTestFakeKeyEvent(d, ctrl, down, CurrentTime);
        XTestFakeKeyEvent(d, f1, down, CurrentTime);
        // Sends the buffered key events and waits until the server has handled them; without it
        // they could stay in Xlib's queue.
        XSync(d, False);
    };
    auto seen = [&](bool down) {
        return QTest::qWaitFor(
            [&] {
                // Each poll refreshes first, then asks for both keys, so the wait succeeds only
                // when one refresh shows both in the wanted state.
                keys.Refresh();
                return keys.IsDown(KeyState::Vk::Control) == down && keys.IsDown(KeyState::Vk::F1) == down;
            },
            5000);
    };
    keys.Refresh();
    QVERIFY(!keys.IsDown(KeyState::Vk::Control));
    set(true);
    QVERIFY(seen(true));
    // Keys that were not pressed must stay up, including F1's neighbour, which would catch a
    // source that reports everything as down or is off by one.
    QVERIFY(!keys.IsDown(KeyState::Vk::Menu));
    QVERIFY(!keys.IsDown(KeyState::Vk::F1 + 1));
    set(false);
    QVERIFY(seen(false));
    XCloseDisplay(d);
}

QTEST_GUILESS_MAIN(tst_KeyStateX11)
#include "tst_KeyStateX11.moc"
