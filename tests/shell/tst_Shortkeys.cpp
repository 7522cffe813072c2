// The global shortcut keys: chords on the fake keyboard, acting on a server
// window that talks to the fake game server.
#include "FakeKeyState.h"
#include "SentCommands.h"
#include "ServerWindowFixture.h"

#include "core/modINIFile.h"
#include "platform/TrayIcon.h"
#include "server/frmMainSub.h"
#include "server/players/frmIngame.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace Vk = KeyState::Vk;

namespace {
// Menu is the Windows name for the Alt key's virtual key code.
constexpr int Ctrl = Vk::Control, Alt = Vk::Menu;
// The codes of the function keys follow one another and n counts from 1, so F(1) is Vk::F1 itself
// and F(10) lies nine above it.
constexpr int F(int n) {
    return Vk::F1 + n - 1;
}
// Here n counts from 0, as on the keys: Num(0) is Numpad0 and Num(3) lies three above it.
constexpr int Num(int n) {
    return Vk::Numpad0 + n;
}

// Counts the visible windows themselves instead of asking frmIngame::Instance(), which could
// return only one and would hide a second menu opened by mistake.
int ingameWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmIngame") && w->isVisible()) ++n;
    return n;
}

// A fixture whose window is connected, announcements off, say texts and
// web host set.
struct Keys : ServerWindowFixture {
    // Everything is set before the connect. IngameMess 1 keeps actions from being announced, so
    // the server hears only the command of the chord; announcementWaitTakesNoSecondAction sets it
    // to 0 to get the announcement back.
    explicit Keys(const QString& game = QStringLiteral("cod4")) : ServerWindowFixture(game) {
        setPreference("Messages", "IngameMess", "1");
        setPreference("Settings", "WebHost", "vantor.example");
        // Say2 is left out on purpose, for the row that sends an empty text.
        modINIFile::WriteIniValue(home.file("Other.ini"), "ShortkeySay", "Say1", "Welcome ^1all");
        // The text tries to close the quoted argument and add a command of its own: a";quit;" once
        // the C++ escapes are read.
        modINIFile::WriteIniValue(home.file("Other.ini"), "ShortkeySay", "Say3", "a\";quit;\"");
        connectSockets();
    }
    // Members are built before the constructor's body runs and destroyed before the base, so the
    // fake keyboard is there from before the connect until the fixture is taken down.
    FakeKeyState keys;
};
} // namespace

class tst_Shortkeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void chordTable_data();
    void chordTable();
    void holdingActsOnce();
    void announcementWaitTakesNoSecondAction();
    void stoppedPollerActsOnNothing();
    void paneFollowsTheSwitchChords();
    void pageKeysMoveTheWindowToTheTrayAndBack();
    void pageKeysActOnlyForThisProgram_data();
    void pageKeysActOnlyForThisProgram();
    void advertisementWithoutWebHostNamesNoAddress();
    void ingameMenuOpensOnceAndEscCloses();
};

// The menu is reached through a static instance and not through the fixture. One left open by a
// row would be counted by ingameWindows() in the next, so it is deleted after every row.
void tst_Shortkeys::cleanup() {
    if (frmIngame* w = frmIngame::Instance()) delete w;
}

void tst_Shortkeys::chordTable_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QList<int>>("held");
    // Sent commands in order; one ending in "*" is matched as a prefix.
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("ingame");

    using L = QList<int>;
    // The switch guards the commands to the server. The next row shows that the in-game menu opens
    // without it.
    QTest::newRow("switch off: Ctrl+F1 sends nothing")
        << "cod4" << false << L{Ctrl, F(1)} << QStringList{} << false;
    QTest::newRow("switch off: Ctrl+Num* still opens")
        << "cod4" << false << L{Ctrl, Vk::Multiply} << QStringList{} << true;
    QTest::newRow("F1 without Ctrl") << "cod4" << true << L{F(1)} << QStringList{} << false;
    // Ctrl turns a setting on and Alt with the same key turns it off, here as 1 and 0.
    QTest::newRow("vote on") << "cod4" << true << L{Ctrl, F(1)} << QStringList{"g_allowvote 1"} << false;
    QTest::newRow("vote off") << "cod4" << true << L{Alt, F(1)} << QStringList{"g_allowvote 0"} << false;
    // The killcam setting has three names across these rows: one for CoD 4, one for CoD 2, and
    // setkillcam shared by CoD and CoD 6.
    QTest::newRow("killcam cod4") << "cod4" << true << L{Ctrl, F(2)} << QStringList{"scr_game_allowkillcam 1"}
                                  << false;
    QTest::newRow("killcam cod2") << "cod2" << true << L{Ctrl, F(2)} << QStringList{"scr_killcam 1"} << false;
    QTest::newRow("killcam cod6") << "cod6" << true << L{Ctrl, F(2)} << QStringList{"setkillcam 1"} << false;
    QTest::newRow("killcam off cod") << "cod" << true << L{Alt, F(2)} << QStringList{"setkillcam 0"} << false;
    QTest::newRow("reflect cod4") << "cod4" << true << L{Ctrl, F(7)} << QStringList{"scr_team_fftype 2"}
                                  << false;
    // The friendly fire modes are numbers, sent under a name that depends on the game:
    // scr_friendlyfire here and scr_team_fftype for CoD 4.
    QTest::newRow("shared cod2") << "cod2" << true << L{Ctrl, F(8)} << QStringList{"scr_friendlyfire 3"}
                                 << false;
    QTest::newRow("enemy spectate cod2")
        << "cod2" << true << L{Ctrl, F(10)} << QStringList{"scr_spectateenemy 1"} << false;
    QTest::newRow("free look on only")
        << "cod4" << true << L{Ctrl, F(9)} << QStringList{"scr_game_spectatetype 2"} << false;
    QTest::newRow("free look off cod6")
        << "cod6" << true << L{Alt, F(9)} << QStringList{"scr_freelook 0"} << false;
    // Both chords are down in the same tick. Each is acted on, F5 before F6, so the setting ends
    // up off.
    QTest::newRow("FF on then off in one tick")
        << "cod4" << true << L{Ctrl, F(5), F(6)} << QStringList{"scr_team_fftype 1", "scr_team_fftype 0"}
        << false;
    // The time line changes with the clock, hence the prefix match. Home is also the screenshot
    // chord in the cod2 row below, but together with End it sends no pb_sv_getss.
    QTest::newRow("End with Home: time line only")
        << "cod4" << true << L{Ctrl, Vk::End, Vk::Home}
        << QStringList{"say ^7CoD VN 13 ^4|| ^7Current time is ^4*"} << false;
    // Ctrl+Num* alone opens the menu even with the switch off. With End and Home held as well it
    // stays shut, although that chord sends nothing itself.
    QTest::newRow("End with Home, switch off: nothing, no menu")
        << "cod4" << false << L{Ctrl, Vk::End, Vk::Home, Vk::Multiply} << QStringList{} << false;
    QTest::newRow("screenshots") << "cod2" << true << L{Ctrl, Vk::Home} << QStringList{"pb_sv_getss"}
                                 << false;
    // The right column of the number pad gives the three texts: 3 sends Say1, 6 sends Say2 and 9
    // sends Say3.
    QTest::newRow("say 1") << "cod4" << true << L{Ctrl, Num(3)} << QStringList{"Say \"Welcome ^1all\""}
                           << false;
    // A text that is not set is still sent, as an empty Say.
    QTest::newRow("say 2 empty") << "cod4" << true << L{Ctrl, Num(6)} << QStringList{"Say \"\""} << false;
    // The double quotes of the text become single ones, so it cannot end the quoted argument, and
    // the semicolons stay inside it as plain characters.
    QTest::newRow("say 3 stays one command")
        << "cod4" << true << L{Ctrl, Num(9)} << QStringList{"Say \"a';quit;'\""} << false;
    QTest::newRow("fast restart and next map") << "cod4" << true << L{Ctrl, Num(1), Vk::Decimal}
                                               << QStringList{"fast_restart", "map_rotate"} << false;
    QTest::newRow("advertisement") << "cod4" << true << L{Ctrl, Vk::Delete}
                                   << QStringList{"say ^4|| ^7This server is using ^4CoD Vantor^7!!! ^4|| "
                                                  "^7Made by ^4Vantor Team ||^7 Check "
                                                  "^4vantor.example ^4||"}
                                   << false;
}

// One direct call of the timer's slot is one look at the keyboard, so each row tests exactly one
// tick without depending on the timer's interval.
void tst_Shortkeys::chordTable() {
    QFETCH(QString, game);
    QFETCH(bool, switchOn);
    QFETCH(QList<int>, held);
    QFETCH(QStringList, sent);
    QFETCH(bool, ingame);
    Keys f(game);
    if (switchOn) f.main->ShortkeysENABLE();
    f.keys.set(held);
    f.main->tmrShortKeys_Timer();
    // Rows that expect nothing have no datagram to wait for and rely on the quiet time below.
    if (!sent.isEmpty()) QVERIFY(f.server.waitForDatagrams(sent.size()));
    QTest::qWait(150); // nothing more arrives
    // Used instead of a plain comparison because of the entries ending in "*". It gives an empty
    // text when everything matches and otherwise a description for the failure message.
    const QString differ = SentCommandsDiffer(f.server.commands(), sent);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QCOMPARE(ingameWindows(), ingame ? 1 : 0);
}

// A chord acts when it goes down, not while it is held: a hundred ticks with the same keys send a
// single command.
void tst_Shortkeys::holdingActsOnce() {
    Keys f;
    f.main->ShortkeysENABLE();
    f.keys.press({Ctrl, Num(1)});
    for (int i = 0; i < 100; ++i)
        f.main->tmrShortKeys_Timer();
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(150);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"fast_restart"});
    f.keys.release({Num(1)});
    // This tick has to see the key up. Without it the poller would find the key down before and
    // after, and the second press would look like the first one still held.
    f.main->tmrShortKeys_Timer();
    f.keys.press({Num(1)});
    f.main->tmrShortKeys_Timer();
    // A further tick with the key still down, which must not send a third command.
    f.main->tmrShortKeys_Timer();
    QVERIFY(f.server.waitForDatagrams(2));
    QTest::qWait(150);
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"fast_restart", "fast_restart"}));
}

void tst_Shortkeys::announcementWaitTakesNoSecondAction() {
    Keys f;
    f.setPreference("Messages", "IngameMess", "0");
    f.main->ShortkeysENABLE();
    // The real timer runs here, because the test is about ticks that arrive while the first action
    // is still waiting.
    f.main->tmrShortKeys.start();
    f.keys.press({Ctrl, Num(0)});
    // Another chord goes down and up while the restart waits.
    QTimer::singleShot(300, [&] { f.keys.press({Num(1)}); });
    // Both changes fall inside the wait of about two seconds, and Ctrl stays down, so Ctrl+Num1
    // would send fast_restart if it were acted on. It is up again before the wait ends, so it
    // cannot count as a new press afterwards.
    QTimer::singleShot(900, [&] { f.keys.release({Num(1)}); });
    QVERIFY(f.server.waitForDatagrams(2, 6000));
    // Leaves time for a late third command to arrive before the count is checked.
    QTest::qWait(500);
    f.main->tmrShortKeys.stop();
    const auto& got = f.server.received();
    QCOMPARE(got.size(), 2);
    QVERIFY2(got[0].command.startsWith("Say \""), got[0].command.constData());
    QVERIFY(got[0].command.contains("Map restart"));
    QCOMPARE(got[1].command, QByteArray("map_restart"));
    // The restart must follow its announcement by at least 1900 ms, which gives the players time
    // to read it.
    QVERIFY2(got[1].sentMs - got[0].sentMs >= 1900,
             qPrintable(QString::number(got[1].sentMs - got[0].sentMs)));
}

void tst_Shortkeys::stoppedPollerActsOnNothing() {
    Keys f;
    f.setPreference("Settings", "ShortkeysShutdown", "1");
    // The refresh is what applies the ShortkeysShutdown setting to the timer; writing the setting
    // alone would not stop it.
    f.main->UpdateRibbonControl(nullptr);
    QVERIFY(!f.main->tmrShortKeys.isActive());
    // These chords would turn the switch on and open the menu, neither of which needs the switch
    // to be on already. The slot is not called directly, since only the timer could pick the keys
    // up here.
    f.keys.press({Ctrl, Vk::Add, Vk::Multiply});
    QTest::qWait(200);
    QVERIFY(!f.main->ShortkeysOn());
    QCOMPARE(ingameWindows(), 0);
    QCOMPARE(f.server.received().size(), 0);
}

void tst_Shortkeys::paneFollowsTheSwitchChords() {
    Keys f;
    f.setPreference("Settings", "ShortkeysShutdown", "0");
    f.main->UpdateRibbonControl(nullptr);
    QVERIFY(f.main->tmrShortKeys.isActive());
    // No slot is called by hand: the running timer must notice the keys, so the pane's text is
    // polled until it changes.
    f.keys.press({Ctrl, Vk::Add});
    // The chords write the text with a blank at the end. The ribbon refresh writes it without, so
    // the two forms have to be compared separately.
    QTRY_COMPARE(f.main->PaneText(2), QString("Shortkeys: Enabled "));
    QVERIFY(f.main->ShortkeysOn());
    f.keys.release({Vk::Add});
    f.keys.press({Vk::Subtract});
    QTRY_COMPARE(f.main->PaneText(2), QString("Shortkeys: Disabled "));
    QVERIFY(!f.main->ShortkeysOn());
    // The next ribbon refresh writes the pane in its own form.
    f.main->UpdateRibbonControl(nullptr);
    QCOMPARE(f.main->PaneText(2), QString("Shortkeys: Disabled"));
}

void tst_Shortkeys::pageKeysMoveTheWindowToTheTrayAndBack() {
    // Makes the tray count as present, so the result does not depend on the desktop the test runs
    // on.
    TrayIcon::SetAvailableForTests(true);
    Keys f;
    // Needed for the Page Up step at the end; Page Down works with the switch off too.
    f.main->ShortkeysENABLE();
    f.main->show();
    f.main->activateWindow();
    // Activation can take a moment, and Page Down is ignored while no window of the program is
    // active.
    QTRY_VERIFY(QApplication::activeWindow());
    f.keys.press({Ctrl, Vk::PageDown});
    f.main->tmrShortKeys_Timer();
    QVERIFY(f.main->InTray());
    QVERIFY(!f.main->isVisible());
    // Down again while there: it stays there.
    f.keys.release({Vk::PageDown});
    // The poller has to see the key up once, or the next press would count as the same one still
    // held.
    f.main->tmrShortKeys_Timer();
    f.keys.press({Vk::PageDown});
    f.main->tmrShortKeys_Timer();
    QVERIFY(f.main->InTray());
    f.keys.release({Vk::PageDown});
    f.keys.press({Vk::PageUp});
    f.main->tmrShortKeys_Timer();
    QVERIFY(!f.main->InTray());
    QVERIFY(f.main->isVisible());
}

// The keys are read whatever program the admin works in: Ctrl+Page Down
// hides only while a window of ours is active, Ctrl+Page Up brings the
// window back only while the hot keys are on.
void tst_Shortkeys::pageKeysActOnlyForThisProgram_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inTray");    // where the window is before
    QTest::addColumn<bool>("ourWindow"); // a window of the program is active
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("inTrayAfter");
    // The switch is off here and the window still hides, so Page Down depends on the active window
    // alone.
    QTest::newRow("down, our window active") << int(Vk::PageDown) << false << true << false << true;
    QTest::newRow("down, another program active") << int(Vk::PageDown) << false << false << true << false;
    // A window in the tray cannot be the active one, so Page Up has to work without that condition
    // and is guarded by the switch instead.
    QTest::newRow("up, switch on") << int(Vk::PageUp) << true << false << true << false;
    QTest::newRow("up, switch off") << int(Vk::PageUp) << true << false << false << true;
}

void tst_Shortkeys::pageKeysActOnlyForThisProgram() {
    QFETCH(int, key);
    QFETCH(bool, inTray);
    QFETCH(bool, ourWindow);
    QFETCH(bool, switchOn);
    QFETCH(bool, inTrayAfter);
    TrayIcon::SetAvailableForTests(true);
    Keys f;
    if (switchOn) f.main->ShortkeysENABLE();
    f.main->show();
    f.main->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow());
    // The window is made active first and hidden afterwards, so every row starts from the same
    // state.
    if (inTray) f.main->MinimizeToTray();
    // Another program takes the keyboard.
    if (!ourWindow) QApplication::setActiveWindow(nullptr);
    // Checks the starting point itself. Otherwise a row that expects no change could pass merely
    // because the setup had failed.
    QCOMPARE(bool(QApplication::activeWindow()), ourWindow);
    QCOMPARE(f.main->InTray(), inTray);
    f.keys.press({Ctrl, key});
    f.main->tmrShortKeys_Timer();
    QCOMPARE(f.main->InTray(), inTrayAfter);
    QCOMPARE(f.main->isVisible(), !inTrayAfter);
}

void tst_Shortkeys::advertisementWithoutWebHostNamesNoAddress() {
    Keys f;
    // Overrides the host set by the Keys constructor. The whole "Check" part must then go from the
    // line, not just the address in it.
    f.setPreference("Settings", "WebHost", "");
    f.main->ShortkeysENABLE();
    f.keys.set({Ctrl, Vk::Delete});
    f.main->tmrShortKeys_Timer();
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(150); // nothing more arrives
    QCOMPARE(f.server.commands(),
             QList<QByteArray>{
                 "say ^4|| ^7This server is using ^4CoD Vantor^7!!! ^4|| ^7Made by ^4Vantor Team ||"});
}

// The switch is never turned on, since the menu does not need it. A second press, after a tick
// that saw the key up, must not open another window.
void tst_Shortkeys::ingameMenuOpensOnceAndEscCloses() {
    Keys f;
    f.keys.press({Ctrl, Vk::Multiply});
    f.main->tmrShortKeys_Timer();
    f.keys.release({Vk::Multiply});
    f.main->tmrShortKeys_Timer();
    f.keys.press({Vk::Multiply});
    f.main->tmrShortKeys_Timer();
    QCOMPARE(ingameWindows(), 1);
    // QPointer turns null when the window is deleted, which is how the test later sees that Esc
    // has really removed it.
    QPointer<frmIngame> w = frmIngame::Instance();
    QCOMPARE(w->windowTitle(), QString("Ingame Menu"));
    // The menu is meant to be used over a running game, so it has to stay above other windows.
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    f.keys.releaseAll();
    QTest::qWait(100);
    // Letting go of the keys must not close the menu; without this check the wait for Esc below
    // could succeed for the wrong reason.
    QVERIFY(w);
    f.keys.press({Vk::Escape});
    // The test makes no tick of its own here, so the event loop must run for Esc to be noticed and
    // the window deleted.
    QTRY_VERIFY(!w);
}

QTEST_MAIN(tst_Shortkeys)
#include "tst_Shortkeys.moc"
