// Three server windows in tabs, as an admin keeps them: the window tabs, the
// page under them and the ribbon's groups stay where they are whichever
// window is in front, when a message bar opens or closes and when a combo
// fills. Only places are compared between states, never pixel values: the
// fonts of the machine decide those.
#include "ServerWindowFixture.h"
#include "core/modINIFile.h"
#include "platform/MessageBar.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "server/messaging/ConfigExecuter.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A rectangle of a widget in the main window's coordinates.
QRect placeIn(const QWidget* main, const QWidget* w) {
    return QRect(w->mapTo(main, QPoint(0, 0)), w->size());
}

// Where the window tabs and the page under them are.
struct Places {
    QRect tabBar;
    QList<QRect> tabs;
    QRect page; // the window in front, in its frame
    bool operator==(const Places&) const = default;
};

QString describe(const Places& p) {
    QStringList tabs;
    for (const QRect& r : p.tabs)
        tabs << QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return QString("bar %1,%2 %3x%4; tabs %5; page %6,%7 %8x%9")
        .arg(p.tabBar.x())
        .arg(p.tabBar.y())
        .arg(p.tabBar.width())
        .arg(p.tabBar.height())
        .arg(tabs.join(" | "))
        .arg(p.page.x())
        .arg(p.page.y())
        .arg(p.page.width())
        .arg(p.page.height());
}

// A main window with its ribbon and three server windows in tabs: "Alpha"
// (the fixture's, connected to a CoD4 server), "Bravo" and "Charlie".
struct Scene {
    ServerWindowFixture fx;
    QList<frmMainSub*> windows;
    RibbonBar* bar = nullptr;

    Scene() {
        fx.setPreference("Settings", "ShowTabs", "1");
        fx.main->MDIForm_Load();
        bar = fx.main->GetRibbonBar();
        fx.window->setWindowTitle("Alpha");
        windows << fx.window;
        for (const char* title : {"Bravo", "Charlie"}) {
            auto* w = new frmMainSub;
            fx.main->AddServerWindow(w);
            w->setWindowTitle(QLatin1String(title));
            windows << w;
        }
    }
    bool show() {
        fx.main->setWindowState(Qt::WindowNoState);
        fx.main->resize(1400, 800);
        fx.main->show();
        if (!QTest::qWaitForWindowExposed(fx.main.get())) return false;
        fx.main->activateWindow();
        if (!QTest::qWaitForWindowActive(fx.main.get())) return false;
        settle();
        return true;
    }
    QMdiArea* mdi() const { return fx.main->mdiArea(); }
    QTabBar* tabBar() const { return mdi()->findChild<QTabBar*>(); }
    // The events of a change, the ribbon's update pass among them.
    void settle() const {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!bar->updatePending());
        QCoreApplication::processEvents();
    }
    Places places() const {
        Places p;
        p.tabBar = placeIn(fx.main.get(), tabBar());
        for (int i = 0; i < tabBar()->count(); ++i)
            p.tabs << tabBar()->tabRect(i).translated(p.tabBar.topLeft());
        p.page = placeIn(fx.main.get(), mdi()->activeSubWindow());
        return p;
    }
    // A click at a point of the main window, on whatever is there.
    QWidget* clickAt(QPoint point) const {
        QWidget* hit = fx.main->childAt(point);
        if (hit) QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(fx.main.get(), point));
        settle();
        return hit;
    }
    // The window in front by a click on its tab.
    void bringToFront(int window) const {
        const QRect tab = places().tabs.value(window);
        clickAt(tab.center());
    }
    QRect ts1Of(int window) const { return placeIn(fx.main.get(), windows[window]->ts1); }
    // The groups of the ribbon tab on screen: shown or collapsed, and where.
    QStringList groupPlaces() const {
        QStringList out;
        for (RibbonGroup* g : bar->currentTab()->groups()) {
            const QWidget* view = bar->widgetFor(g);
            const QRect r = placeIn(fx.main.get(), view);
            out << QString("%1 %2 %3,%4 %5x%6")
                       .arg(g->caption(), view->isVisible() ? "shown" : "collapsed")
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
        }
        return out;
    }
    void showRibbonTab(int id) const {
        for (RibbonTab* tab : bar->tabs())
            if (tab->id() == id) bar->setCurrentTab(tab);
        settle();
    }
};

} // namespace

class tst_WindowsHoldStill : public QObject {
    Q_OBJECT
private slots:
    void tabsAndPageHoldStillWhileSwitching();
    void barOpeningAndClosingMovesNoTab_data();
    void barOpeningAndClosingMovesNoTab();
    void ribbonGroupsHoldStill_data();
    void ribbonGroupsHoldStill();
};

// Clicking each window's tab in turn, then a point below the tabs: every
// click on a tab brings the window the admin aimed at, and the point lands
// on the same control of the window in front every time. Bravo shows a
// message bar, inside its own page.
void tst_WindowsHoldStill::tabsAndPageHoldStillWhileSwitching() {
    Scene s;
    QVERIFY(s.show());
    emit s.windows[1]->messageBarRequested("Connection error", "127.0.0.1:28960 does not respond!", false);
    s.bringToFront(0);
    QCOMPARE(frmMain::ActiveForm(), s.windows[0]);
    const Places first = s.places();
    QCOMPARE(first.tabs.size(), 3);
    // A point in the middle of the console of the window in front.
    const QRect console = placeIn(s.fx.main.get(), s.windows[0]->txtConsole);
    const QPoint below = console.center();
    QVERIFY(below.y() > first.tabBar.bottom());

    QList<QRect> ts1(3);
    for (int round = 0; round < 3; ++round)
        for (int i : {1, 2, 0}) {
            const QString at = QString("round %1, window %2").arg(round).arg(i);
            // The tab where it was at the start.
            s.clickAt(first.tabs[i].center());
            QVERIFY2(frmMain::ActiveForm() == s.windows[i], qPrintable(at));
            QVERIFY2(s.places() == first,
                     qPrintable(at + ": " + describe(s.places()) + " was " + describe(first)));
            QWidget* hit = s.clickAt(below);
            QVERIFY2(hit && s.windows[i]->txtConsole->isAncestorOf(hit), qPrintable(at));
            if (round == 0) ts1[i] = s.ts1Of(i);
            QCOMPARE(s.ts1Of(i), ts1[i]);
        }
    // The windows without a bar have their tabs in one place; the bar takes
    // its room in Bravo's own page, above its tabs.
    QCOMPARE(ts1[2], ts1[0]);
    QVERIFY(s.windows[1]->messageBar->isVisible());
    QCOMPARE(ts1[1], ts1[0].adjusted(0, s.windows[1]->messageBar->height(), 0, 0));
    QVERIFY(!s.fx.main->MessageBarVisible());
    s.bringToFront(1);
    QCOMPARE(s.fx.main->MessageBarTitle(), QString("Connection error"));
}

void tst_WindowsHoldStill::barOpeningAndClosingMovesNoTab_data() {
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("withBar");
    QTest::addColumn<bool>("closeByClick");
    QTest::newRow("bar of the window in front, closed by the admin") << 0 << 0 << true;
    QTest::newRow("bar of the window in front, closed by a connect") << 2 << 2 << false;
    QTest::newRow("bar of a window behind") << 0 << 1 << false;
    QTest::newRow("bar of a window behind, closed by the admin later") << 2 << 0 << true;
}

// A bar opening or closing in any window leaves the window tabs and the
// page where they are; it moves the tabs of its own window only, by its
// height.
void tst_WindowsHoldStill::barOpeningAndClosingMovesNoTab() {
    QFETCH(int, front);
    QFETCH(int, withBar);
    QFETCH(bool, closeByClick);
    Scene s;
    QVERIFY(s.show());
    s.bringToFront(front);
    const Places before = s.places();
    const QRect ts1 = s.ts1Of(front);

    emit s.windows[withBar]->messageBarRequested("Server busy", "3 automatic actions wait for their turn",
                                                 false);
    s.settle();
    QCOMPARE(s.places(), before);
    MessageBar* bar = s.windows[withBar]->messageBar;
    QVERIFY(bar->Shown());
    QCOMPARE(s.ts1Of(front), front == withBar ? ts1.adjusted(0, bar->height(), 0, 0) : ts1);
    QCOMPARE(s.fx.main->MessageBarVisible(), front == withBar);

    if (closeByClick) {
        s.bringToFront(withBar);
        QCOMPARE(s.places().tabBar, before.tabBar);
        s.clickAt(placeIn(s.fx.main.get(), bar->findChild<QWidget*>("messageBarClose")).center());
    } else {
        emit s.windows[withBar]->messageBarHideRequested();
    }
    s.settle();
    QVERIFY(!bar->Shown());
    s.bringToFront(front);
    QCOMPARE(s.places(), before);
    QCOMPARE(s.ts1Of(front), ts1);
}

void tst_WindowsHoldStill::ribbonGroupsHoldStill_data() {
    QTest::addColumn<int>("ribbonTab");
    QTest::newRow("Home") << 2000;
    QTest::newRow("Server Tools") << 3000;
}

// Windows of different games (CoD4 with its perks dialog, CoD2 without,
// one not connected) with different maps and config lists: the groups of
// the ribbon stand in the same places for each, and stay there when the
// config list fills with long names.
void tst_WindowsHoldStill::ribbonGroupsHoldStill() {
    QFETCH(int, ribbonTab);
    Scene s;
    s.fx.connectSockets();
    s.windows[0]->lblCurrentMapStatusTag = "mp_citystreets:war";
    s.windows[1]->Tag = "cod2";
    s.windows[1]->lblCurrentMapStatusTag = "mp_toujane:ctf";
    s.windows[2]->lblCurrentMapStatusTag = "mp_a_very_long_custom_map_name_v2:sd";
    QVERIFY(s.show());
    s.showRibbonTab(ribbonTab);
    s.bringToFront(0);
    const QStringList first = s.groupPlaces();
    const Places tabs = s.places();
    for (int i : {1, 2, 0, 2}) {
        s.bringToFront(i);
        QCOMPARE(frmMain::ActiveForm(), s.windows[i]);
        QCOMPARE(s.groupPlaces(), first);
        QCOMPARE(s.places(), tabs);
    }
    // The config list fills with long names, as Retrieve asks the server.
    s.fx.server.on("dir / cfg", "Directory of cfg\n---------------\nserver.cfg\n"
                                "clan_match_tuesday_nights_with_the_long_rules.cfg\n");
    s.bringToFront(0);
    QVERIFY(s.bar->trigger(2042));
    QVERIFY(s.fx.settle());
    s.settle();
    QCOMPARE(s.bar->findControl(2041)->listItems().size(), 2);
    QCOMPARE(s.groupPlaces(), first);
    for (int i : {1, 0}) {
        s.bringToFront(i);
        QCOMPARE(s.groupPlaces(), first);
        QCOMPARE(s.places(), tabs);
    }
}

QTEST_MAIN(tst_WindowsHoldStill)
#include "tst_WindowsHoldStill.moc"
