// A game's dialog and the server window it works on come to the front
// together: two windows, each connected to a server of its own, and the
// first window's Settings open while the admin moves between the tabs.
#include "ConnectScript.h"
#include "FakeGameServer.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "dialogs/settings/frmDialogCoD4.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>

#include <memory>

namespace {

// Window A (the fixture's) and window B, both CoD4, each connected to its
// own fake server, as tabs of a shown main window.
struct TwoWindows {
    ServerWindowFixture f;
    FakeGameServer other;
    frmMainSub* a = nullptr;
    frmMainSub* b = nullptr;
    std::unique_ptr<SteppedWindow> bSteps;

    bool connect() {
        f.setPreference("Settings", "ShowTabs", "1");
        f.main->MDIForm_Load();
        f.main->show();
        // Wide enough for the Home page's groups to stand whole.
        f.main->resize(1800, 800);
        if (!QTest::qWaitForWindowExposed(f.main.get())) return false;
        AnswerConnect(f.server);
        if (!f.runConnect()) return false;
        a = f.window;
        other.setGame("cod4");
        other.setPassword("other");
        AnswerConnect(other);
        b = f.addWindow(other, "other");
        bSteps = std::make_unique<SteppedWindow>(b, other);
        return bSteps->runConnect() && a->Connection()->Game() == QLatin1String("cod4") &&
               b->Connection()->Game() == QLatin1String("cod4");
    }
    // The MDI area's own tabs, one a server window.
    QTabBar* windowTabs() const {
        return f.main->mdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The window whose tab is the current one.
    frmMainSub* currentTab() const {
        const QList<QMdiSubWindow*> subs = f.main->mdiArea()->subWindowList();
        const int index = windowTabs()->currentIndex();
        return index >= 0 && index < subs.size() ? qobject_cast<frmMainSub*>(subs[index]->widget()) : nullptr;
    }
    // The admin clicks the window's tab (the main window comes to the front
    // with the click).
    bool clickTab(frmMainSub* window) {
        f.main->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == f.main.get(); })) return false;
        auto* tabs = windowTabs();
        const int index =
            f.main->mdiArea()->subWindowList().indexOf(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        if (!tabs || index < 0) return false;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        return frmMain::ActiveForm() == window && currentTab() == window;
    }
    // The admin clicks Settings on the ribbon's Home page.
    bool clickSettings() {
        RibbonBar* bar = f.main->GetRibbonBar();
        RibbonControl* settings = bar->findControl(2061);
        if (!settings) return false;
        f.main->UpdateRibbonControl(settings);
        QWidget* button = bar->widgetFor(settings);
        if (!button || !button->isVisible() || !button->isEnabled()) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // Both connected, A's Settings opened from A's ribbon; then the admin
    // clicks B's tab.
    frmDialogCoD4* openAsSettingsThenShowB() {
        if (!connect() || !clickTab(a) || !clickSettings()) return nullptr;
        if (!QTest::qWaitFor([] { return DialogRegistry::Find("frmDialogCoD4"); })) return nullptr;
        auto* dialog = qobject_cast<frmDialogCoD4*>(DialogRegistry::Find("frmDialogCoD4"));
        if (!dialog || !QTest::qWaitForWindowActive(dialog)) return nullptr;
        return clickTab(b) ? dialog : nullptr;
    }
    // The connection pane speaks of A's server.
    bool paneSpeaksOfA() const {
        return f.main->PaneText(0).contains(QStringLiteral("[127.0.0.1:%1]").arg(f.server.port()));
    }
    // A's tab is the current one, the ribbon's and the status bar's window
    // is A, and the one Settings dialog open is A's.
    bool aInFrontWith(const frmDialogCoD4* dialog) const {
        return frmMain::ActiveForm() == a && currentTab() == a && paneSpeaksOfA() &&
               DialogRegistry::Find(QStringLiteral("frmDialogCoD4")) == dialog &&
               f.main->findChildren<frmDialogCoD4*>().size() == 1;
    }
};

} // namespace

class tst_DialogWithItsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY2(ServerWindows::All().isEmpty(), "a closed window stays in the registry"); }
    void settingsAgainShowsTheOpenDialogWithItsWindow();
    void clickIntoTheDialogBringsItsWindowToTheFront();
    void trayEntryBringsTheActiveDialogsWindowToTheFront();
};

// With A's Settings open and B's tab in front, Settings on the ribbon brings
// A's dialog back and A's tab with it; Apply sends to A's server only.
void tst_DialogWithItsWindow::settingsAgainShowsTheOpenDialogWithItsWindow() {
    TwoWindows t;
    QPointer<frmDialogCoD4> dialog = t.openAsSettingsThenShowB();
    QVERIFY(dialog);
    QVERIFY(!t.paneSpeaksOfA());

    QVERIFY(t.clickSettings());
    // The one dialog, A's, in front: none was made for B.
    QTRY_VERIFY2(t.aInFrontWith(dialog), qPrintable(t.f.main->PaneText(0)));
    QTRY_VERIFY(dialog->isActiveWindow());

    // B's tab in front once more: what the dialog sends still goes to A.
    QVERIFY(t.clickTab(t.b));
    t.f.server.clearReceived();
    t.other.clearReceived();
    QCheckBox* m4 = dialog->ControlAs<QCheckBox>(QStringLiteral("ckM4"));
    QVERIFY(m4);
    m4->click();
    QVERIFY(dialog->cmdApply->isEnabled());
    t.f.stepWaits();
    QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
    QVERIFY(t.f.stepTimer(
        dialog->tmrSendToServer, [&dialog] { return dialog->Sending(); },
        [&dialog] { dialog->tmrSendToServer_Timer(); }));
    QVERIFY(t.f.settle());
    QVERIFY(t.bSteps->settle());
    const auto sentM4 = [](const FakeGameServer& s) {
        const QList<QByteArray> commands = RconCommands(s);
        return std::count_if(commands.begin(), commands.end(),
                             [](const QByteArray& c) { return c.startsWith("weap_allow_m4 "); });
    };
    QCOMPARE(sentM4(t.f.server), 1);
    QCOMPARE(sentM4(t.other), 0);
    dialog->reject();
}

// The admin clicks into A's dialog while B's tab is in front: A's tab comes
// to the front with it. (The offscreen platform has no window manager: the
// click's activation is the dialog's own.)
void tst_DialogWithItsWindow::clickIntoTheDialogBringsItsWindowToTheFront() {
    TwoWindows t;
    QPointer<frmDialogCoD4> dialog = t.openAsSettingsThenShowB();
    QVERIFY(dialog);

    dialog->activateWindow();
    QTest::mouseClick(dialog->tc1, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY2(t.aInFrontWith(dialog), qPrintable(t.f.main->PaneText(0)));
    QVERIFY(dialog->isActiveWindow());

    // The main window in front again changes no tab by itself.
    QVERIFY(t.clickTab(t.b));
    QTest::qWait(50);
    QCOMPARE(frmMain::ActiveForm(), t.b);
    dialog->reject();
}

// A's dialog stays the active window while B comes to the front by itself
// (as a window does whose connect failed): the tray's Settings entry brings
// A's tab back with the dialog, though the dialog's activation changes
// nothing the window system would tell.
void tst_DialogWithItsWindow::trayEntryBringsTheActiveDialogsWindowToTheFront() {
    TwoWindows t;
    QPointer<frmDialogCoD4> dialog = t.openAsSettingsThenShowB();
    QVERIFY(dialog);
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    emit t.b->activateRequested();
    QCOMPARE(frmMain::ActiveForm(), t.b);
    QVERIFY(dialog->isActiveWindow());

    t.f.main->tray()->Entry(QStringLiteral("mnuTrayCoD4Settings"))->trigger();
    QVERIFY2(t.aInFrontWith(dialog), qPrintable(t.f.main->PaneText(0)));
    QTRY_VERIFY(dialog->isActiveWindow());
    dialog->reject();
}

QTEST_MAIN(tst_DialogWithItsWindow)
#include "tst_DialogWithItsWindow.moc"
