// The in-game say window over a server window on a game server: the "Say"
// lines, Enter, the drop-down of sent texts, Esc from the key-state source,
// the player menu of its "Options" button, and the chord that opens it.
#include "FakeKeyState.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/frmMainSub.h"
#include "server/players/frmIngame.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Each test builds its own ServerWindowFixture and reaches the say window through the static Open
// and Instance. The fixture is a local, so it is gone by the time cleanup runs.
class tst_frmIngame : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed.
    // Without it, a window left open would be handed to the next row by Open. With no window open,
    // delete gets a null pointer and does nothing.
    void cleanup() { delete frmIngame::Instance(); }

    // The row with preference "1" expects the typed text alone after ^7, the other two expect the
    // tag before it. Button and Enter share one expected command, so both must build the same
    // line.
    void sendsSayLines_data() {
        QTest::addColumn<QString>("onSend");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QByteArray>("command");
        const QByteArray tagged = "Say \"^7CoD VN 13^4[^7Admin^4]: ^7hello\"";
        QTest::newRow("button, tagged") << "" << false << tagged;
        QTest::newRow("Enter, tagged") << "" << true << tagged;
        QTest::newRow("Enter, plain") << "1" << true << QByteArray("Say \"^7hello\"");
    }
    void sendsSayLines() {
        QFETCH(QString, onSend);
        QFETCH(bool, enter);
        QFETCH(QByteArray, command);
        ServerWindowFixture f;
        f.setPreference("Messages", "IngameMessOnSend", onSend);
        f.connectSockets();
        frmIngame* w = frmIngame::Open();
        // Keys go to the combo box, which holds the focus, as on a desktop.
        QTest::keyClicks(w->txtSay, "hello");
        if (enter)
            QTest::keyClick(w->txtSay, Qt::Key_Return);
        else
            w->cmdCommunicationSend->click();
        // The datagram arrives asynchronously, so the commands can be compared only after this
        // wait.
        QVERIFY(f.server.waitForDatagrams(1));
        QCOMPARE(f.server.commands(), QList<QByteArray>{command});
        // Sending empties the edit line and moves the text into the drop-down as typed: "hello",
        // without ^7, tag or quotes.
        QCOMPARE(w->txtSay->currentText(), QString());
        QCOMPARE(w->txtSay->count(), 1);
        QCOMPARE(w->txtSay->itemText(0), QString("hello"));
        QVERIFY(f.window->Features().txtIngameChat->toPlainText().isEmpty());
    }

    void aLinkArrivesWhole() {
        // Outside quotes the console would end the command at the "//".
        ServerWindowFixture f;
        f.setPreference("Messages", "IngameMessOnSend", "1");
        f.connectSockets();
        frmIngame* w = frmIngame::Open();
        QTest::keyClicks(w->txtSay, "see http://x.y");
        w->cmdCommunicationSend->click();
        QVERIFY(f.server.waitForDatagrams(1));
        QCOMPARE(f.server.commands(), QList<QByteArray>{"Say \"^7see http://x.y\""});
        // Splitting the received bytes gives two words with the quotes removed, so the "//" inside
        // them counted as text and cut nothing.
        QCOMPARE(AdminControl::ConsoleTokens(QString::fromLatin1(f.server.commands().first())),
                 (QStringList{"Say", "^7see http://x.y"}));
    }

    void oneTopMostWindowClosedByEsc() {
        ServerWindowFixture f;
        FakeKeyState keys;
        keys.press({KeyState::Vk::Escape}); // held as the window opens: no close
        frmIngame* w = frmIngame::Open();
        QCOMPARE(frmIngame::Open(), w);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->windowTitle(), QString("Ingame Menu"));
        w->txtSay->addItem("sent before");
        // QPointer turns null when its object is destroyed, so !held below proves that the window
        // was deleted and not merely hidden.
        QPointer<frmIngame> held = w;

        QTest::qWait(100);
        QVERIFY(held);
        // Releasing the key must not close the window either; only a press that follows a release
        // does.
        keys.release({KeyState::Vk::Escape});
        QTest::qWait(100);
        QVERIFY(held);
        keys.press({KeyState::Vk::Escape});
        QTRY_VERIFY(!held);
        // The entry added above is the mark of the old window: a count of 0 shows that Open built
        // a new one.
        QCOMPARE(frmIngame::Open()->txtSay->count(), 0);
    }

    void theChordOpensIt() {
        ServerWindowFixture f;
        FakeKeyState keys;
        f.main->ShortkeysENABLE();
        keys.press({KeyState::Vk::Multiply});
        f.main->tmrShortKeys_Timer(); // no Ctrl
        QVERIFY(!frmIngame::Instance());
        keys.releaseAll();
        // This tick sees no key down, so Multiply has been up before the chord is pressed. The
        // timer slot is called directly and the test waits for no real timer.
        f.main->tmrShortKeys_Timer();
        keys.press({KeyState::Vk::Control, KeyState::Vk::Multiply});
        f.main->tmrShortKeys_Timer();
        QVERIFY(frmIngame::Instance());
        QVERIFY(frmIngame::Instance()->isVisible());
    }

    void optionsRebuildsTheActiveWindowsMenu_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right: rebuilt only") << Qt::RightButton << false;
        QTest::newRow("left: rebuilt and shown") << Qt::LeftButton << true;
    }
    void optionsRebuildsTheActiveWindowsMenu() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        ServerWindowFixture f;
        // The scripted answer lists one player, Bob, in slot 3. The separator comes from the
        // game's own entry, so it follows that entry if it changes.
        f.server.on(
            "status",
            QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
                Games::ByCode("cod4").statusSeparator + "\n" +
                "  3    15   48 aaaabbbbccccddddeeeeffff00003333 Bob   0 10.1.1.3:28960 3333 25000\n\n");
        f.connectSockets();
        f.window->Features().txtConsole->setPlainText("before");
        frmIngame* w = frmIngame::Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A press, not a click: QPushButton emits clicked only for the left button, but the right
        // one must rebuild the menu too.
        QTest::mousePress(w->cmdCommunicationAdd, button);
        // Once the status's answer is in, the button is back.
        QTRY_VERIFY_WITH_TIMEOUT(w->cmdCommunicationAdd->isEnabled(), 5000);
        // The menu's "status" goes on a channel of its own: the console stays.
        QVERIFY(f.window->Features().txtConsole->toPlainText().contains("before"));
        // Bob can only come from the scripted answer, so finding him at index 1 shows that the
        // menu was refilled from it.
        QCOMPARE(PlayerMenuItems(f.window, "mnuKickPlayer").value(1)->text(), QString("Bob"));
        QCOMPARE(f.window->findChild<QMenu*>("mnuCommunicationOptions")->isVisible(), opens);
        // An open popup takes the application's mouse and key input, so it is closed before the
        // fixture goes. On the right-button row this changes nothing.
        f.window->findChild<QMenu*>("mnuCommunicationOptions")->hide();
    }
};

QTEST_MAIN(tst_frmIngame)
#include "tst_frmIngame.moc"
