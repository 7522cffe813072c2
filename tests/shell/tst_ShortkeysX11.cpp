// The global shortcut keys on an X server of the test's own (Xvfb): the
// chords are grabbed, typed through XTest, and reach the fake game server
// with nothing polling the keyboard in between.
#include "SentCommands.h"
#include "ServerWindowFixture.h"

#include "core/modINIFile.h"
#include "platform/KeyState.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/players/frmIngame.h"
#include "shell/frmMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

int g_errors = 0;
int countError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

// Another program on the display: types through XTest and tries grabs.
struct OtherClient {
    Display* d = nullptr;
    QStringList down;   // keys pressed and not yet released
    QStringList locked; // lock keys switched on

    KeyCode code(const QString& name) const {
        return XKeysymToKeycode(d, XStringToKeysym(name.toLatin1().constData()));
    }
    void key(const QString& name, bool press) {
        XTestFakeKeyEvent(d, code(name), press, CurrentTime);
        XSync(d, False);
        if (!press)
            down.removeAll(name);
        else if (!down.contains(name))
            down.append(name);
    }
    void press(const QStringList& names) {
        for (const QString& n : names)
            key(n, true);
    }
    void release(const QStringList& names) {
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            key(*it, false);
    }
    void tap(const QString& name) {
        key(name, true);
        key(name, false);
    }
    // A lock key on or off, as the keyboard's lights say.
    void lock(const QString& name, bool on) {
        if (name.isEmpty() || locked.contains(name) == on) return;
        tap(name);
        if (on)
            locked.append(name);
        else
            locked.removeAll(name);
    }
    // The keyboard as it was before the test: a test that failed half-way
    // leaves no key held and no lock on for the next.
    void reset() {
        release(down);
        for (const QString& name : QStringList(locked))
            lock(name, false);
    }
    // Grabs Ctrl + the key for itself (true) or lets it go (false); says
    // whether the X server agreed.
    bool grabCtrl(const QString& name, bool grab) const {
        XSync(d, False);
        g_errors = 0;
        const auto before = XSetErrorHandler(countError);
        if (grab)
            XGrabKey(d, code(name), ControlMask, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
        else
            XUngrabKey(d, code(name), ControlMask, DefaultRootWindow(d));
        XSync(d, False);
        XSetErrorHandler(before);
        return g_errors == 0;
    }
};

// A connected window whose main window reads the keyboard of the test's
// display, shortcut-key checking switched on; or, for a new program folder,
// the main window as it starts with no settings, checking off.
struct XKeys : ServerWindowFixture {
    enum class Start { Checking, NewProgramFolder };
    explicit XKeys(const QString& display, const QString& game = QStringLiteral("cod4"),
                   Start start = Start::Checking)
        : ServerWindowFixture(game), keymap(display) {
        if (start == Start::Checking) {
            setPreference("Messages", "IngameMess", "1");
            setPreference("Settings", "WebHost", "vantor.example");
        }
        connectSockets();
        KeyState::SetSource(&keymap);
        if (start == Start::NewProgramFolder) {
            main->MDIForm_Load();
            main->tmrServerOverview.stop();
            main->tmrPing.stop();
            return;
        }
        setPreference("Settings", "ShortkeysShutdown", "0");
        main->UpdateRibbonControl(nullptr);
    }
    ~XKeys() {
        if (frmIngame* w = frmIngame::Instance()) delete w;
        main->StopShortkeyChecking();
        KeyState::SetSource(nullptr);
    }
    KeyState::X11Source keymap;
};

} // namespace

class tst_ShortkeysX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void chordsArriveAsEvents_data();
    void chordsArriveAsEvents();
    void heldChordActsOnce();
    void switchingOffLetsTheChordsGo();
    void chordHeldByAnotherProgramFallsBackToPolling();
    void ribbonEnableInANewProgramFolder();
    void ingameMenuClosesOnGrabbedEsc();

private:
    QProcess xvfb_;
    QString display_;
    OtherClient other_;
};

void tst_ShortkeysX11::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) QSKIP("no Xvfb on this machine: no X display to grab keys on");
    // The X server picks a free display itself and names it once it listens,
    // so that tests running side by side never share one.
    xvfb_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("640x480x24")});
    if (!xvfb_.waitForStarted(5000)) QSKIP("Xvfb does not start");
    QByteArray number;
    const bool named = QTest::qWaitFor(
        [&] {
            number += xvfb_.readAllStandardOutput();
            return number.contains('\n') || xvfb_.state() != QProcess::Running;
        },
        10000);
    if (!named) QSKIP("Xvfb names no display");
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (ok && xvfb_.state() == QProcess::Running) display_ = QStringLiteral(":%1").arg(n);
    if (display_.isEmpty()) QSKIP("no Xvfb could be started");
    QVERIFY(QTest::qWaitFor(
        [&] { return (other_.d = XOpenDisplay(display_.toLocal8Bit().constData())) != nullptr; }, 10000));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(other_.d, &event, &error, &major, &minor)) QSKIP("the X server has no XTest");
}

void tst_ShortkeysX11::cleanupTestCase() {
    if (other_.d) XCloseDisplay(other_.d);
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
    }
}

void tst_ShortkeysX11::cleanup() {
    if (other_.d) other_.reset();
}

void tst_ShortkeysX11::chordsArriveAsEvents_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("lock"); // a lock key switched on around the chord
    QTest::addColumn<QStringList>("keys");
    // Sent commands in order; one ending in "*" is matched as a prefix.
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("vote on") << "cod4" << true << "" << QStringList{"Control_L", "F1"}
                             << QStringList{"g_allowvote 1"};
    QTest::newRow("vote off") << "cod4" << true << "" << QStringList{"Alt_L", "F1"}
                              << QStringList{"g_allowvote 0"};
    QTest::newRow("killcam cod2, right Ctrl")
        << "cod2" << true << "" << QStringList{"Control_R", "F2"} << QStringList{"scr_killcam 1"};
    QTest::newRow("fast restart, Num Lock on")
        << "cod4" << true << "Num_Lock" << QStringList{"Control_L", "KP_1"} << QStringList{"fast_restart"};
    QTest::newRow("fast restart, Num Lock off")
        << "cod4" << true << "" << QStringList{"Control_L", "KP_End"} << QStringList{"fast_restart"};
    QTest::newRow("advertisement, Caps Lock on")
        << "cod4" << true << "Caps_Lock" << QStringList{"Control_L", "Delete"}
        << QStringList{"say ^4|| ^7This server is using ^4CoD Vantor^7!!! ^4|| ^7Made by ^4Vantor Team ||^7 "
                       "Check ^4vantor.example ^4||"};
    QTest::newRow("switch off: Ctrl+F1 sends nothing")
        << "cod4" << false << "" << QStringList{"Control_L", "F1"} << QStringList{};
    QTest::newRow("F1 without Ctrl") << "cod4" << true << "" << QStringList{"F1"} << QStringList{};
    QTest::newRow("End with Home: time line only")
        << "cod4" << true << "" << QStringList{"Control_L", "End", "Home"}
        << QStringList{"say ^7CoD VN 13 ^4|| ^7Current time is ^4*"};
}

void tst_ShortkeysX11::chordsArriveAsEvents() {
    QFETCH(QString, game);
    QFETCH(bool, switchOn);
    QFETCH(QString, lock);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sent);
    XKeys f(display_, game);
    if (switchOn) f.main->ShortkeysENABLE();
    // Checking on, and nothing reads the keyboard while no key moves.
    QVERIFY(f.main->ShortkeysGrabbed());
    QVERIFY(!f.main->tmrShortKeys.isActive());
    other_.lock(lock, true);
    other_.press(keys);
    if (!sent.isEmpty()) QVERIFY(f.server.waitForDatagrams(sent.size()));
    QTest::qWait(150); // nothing more arrives
    other_.release(keys);
    other_.lock(lock, false);
    // Once the keys are up the keyboard is no longer read.
    QTRY_VERIFY(!f.main->tmrShortKeys.isActive());
    const QString differ = SentCommandsDiffer(f.server.commands(), sent);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

void tst_ShortkeysX11::heldChordActsOnce() {
    XKeys f(display_);
    f.main->ShortkeysENABLE();
    other_.press({"Control_L", "KP_1"});
    // The key repeats while held: presses of a key already down.
    for (int i = 0; i < 5; ++i)
        other_.key("KP_1", true);
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(150);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"fast_restart"});
    // Let go and pressed again, Ctrl held throughout: a second press.
    other_.key("KP_1", false);
    QTRY_VERIFY(!f.main->tmrShortKeys.isActive());
    other_.key("KP_1", true);
    QVERIFY(f.server.waitForDatagrams(2));
    other_.release({"Control_L", "KP_1"});
    QTest::qWait(150);
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"fast_restart", "fast_restart"}));
    QTRY_VERIFY(!f.main->tmrShortKeys.isActive());
}

void tst_ShortkeysX11::switchingOffLetsTheChordsGo() {
    XKeys f(display_);
    f.main->ShortkeysENABLE();
    QVERIFY(!other_.grabCtrl("F1", true)); // ours while checking
    f.setPreference("Settings", "ShortkeysShutdown", "1");
    f.main->UpdateRibbonControl(nullptr);
    QVERIFY(!f.main->ShortkeyChecking());
    QCOMPARE(f.main->PaneText(2), QString("Shortkeys: Not checking "));
    // Free for other programs again, and typing the chord acts on nothing.
    QVERIFY(other_.grabCtrl("F1", true));
    QVERIFY(other_.grabCtrl("F1", false));
    other_.press({"Control_L", "F1"});
    other_.release({"Control_L", "F1"});
    QTest::qWait(150);
    QCOMPARE(f.server.received().size(), 0);
    QVERIFY(!f.main->tmrShortKeys.isActive());
    // And grabbed again once switched back on.
    f.setPreference("Settings", "ShortkeysShutdown", "0");
    f.main->UpdateRibbonControl(nullptr);
    QVERIFY(f.main->ShortkeysGrabbed());
    QVERIFY(!other_.grabCtrl("F1", true));
}

void tst_ShortkeysX11::chordHeldByAnotherProgramFallsBackToPolling() {
    QVERIFY(other_.grabCtrl("F5", true));
    XKeys f(display_);
    // Ctrl+F5 would never reach us as an event: the keyboard is polled,
    // and the chords we got are let go again.
    QVERIFY(!f.main->ShortkeysGrabbed());
    QVERIFY(f.main->tmrShortKeys.isActive());
    QVERIFY(other_.grabCtrl("F1", true));
    QVERIFY(other_.grabCtrl("F1", false));
    f.main->ShortkeysENABLE();
    other_.press({"Control_L", "F5"});
    QVERIFY(f.server.waitForDatagrams(1));
    other_.release({"Control_L", "F5"});
    QCOMPARE(f.server.commands(), QList<QByteArray>{"scr_team_fftype 1"});
    QVERIFY(other_.grabCtrl("F5", false));
}

void tst_ShortkeysX11::ribbonEnableInANewProgramFolder() {
    XKeys f(display_, QStringLiteral("cod4"), XKeys::Start::NewProgramFolder);
    QVERIFY(!f.main->ShortkeyChecking());
    QCOMPARE(f.main->PaneText(2), QString("Shortkeys: Not checking "));
    // Tools, Shortkeys, Enable.
    QVERIFY(f.main->GetRibbonBar()->trigger(20061));
    QVERIFY(f.main->ShortkeysGrabbed());
    QVERIFY(f.main->ShortkeysOn());
    QCOMPARE(modINIFile::ReadIniValue(f.home.file("Preferences.ini"), "Settings", "ShortkeysShutdown"),
             QString("0"));
    QCOMPARE(f.main->PaneText(2), QString("Shortkeys: Enabled"));
    QCOMPARE(f.main->PaneText(1), QString("Shortkeys enabled: the shortcut keys are checked."));
    other_.press({"Control_L", "KP_1"});
    QVERIFY(f.server.waitForDatagrams(1));
    other_.release({"Control_L", "KP_1"});
    QTest::qWait(150);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"fast_restart"});
}

void tst_ShortkeysX11::ingameMenuClosesOnGrabbedEsc() {
    XKeys f(display_);
    // Opens with the switch off too.
    other_.press({"Control_L", "KP_Multiply"});
    QTRY_VERIFY(frmIngame::Instance());
    other_.release({"Control_L", "KP_Multiply"});
    QPointer<frmIngame> w = frmIngame::Instance();
    QTRY_VERIFY(!f.main->tmrShortKeys.isActive());
    QVERIFY(!w->tmrShortKey.isActive()); // Esc is grabbed, not polled
    QVERIFY(!other_.grabCtrl("Escape", true));
    other_.tap("Escape");
    QTRY_VERIFY(!w);
    // Esc is free again once the window is gone.
    QVERIFY(other_.grabCtrl("Escape", true));
    QVERIFY(other_.grabCtrl("Escape", false));
}

QTEST_MAIN(tst_ShortkeysX11)
#include "tst_ShortkeysX11.moc"
