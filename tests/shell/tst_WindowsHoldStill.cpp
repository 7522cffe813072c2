// Three server windows in tabs, as an admin keeps them: the window tabs, the
// page tabs and the page under them, the groups of the right-hand column and
// the ribbon's groups stay where they are whichever window is in front, when
// a message bar opens or closes and when a combo fills. Only places are compared between states, never pixel
// values: the fonts of the machine decide those.
#include "ConnectScript.h"
#include "ServerWindowFixture.h"
#include "core/modINIFile.h"
#include "platform/MessageBar.h"
#include "platform/WrappedLabel.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/overview/ServerOverview.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A rectangle of a widget in the main window's coordinates.
QRect placeIn(const QWidget* main, const QWidget* w) {
    return QRect(w->mapTo(main, QPoint(0, 0)), w->size());
}

// Where the window tabs are, and in the window in front its page tabs, its
// page and the groups of its right-hand column.
struct Places {
    QRect tabBar;
    QList<QRect> tabs;
    QRect page; // the window in front, in its frame
    QRect pageTabBar;
    QList<QRect> pageTabs;
    QRect pageShown;     // the page of the page tab chosen
    QList<QRect> groups; // Server Overview, Connection
    bool operator==(const Places&) const = default;
};

QString describe(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const QList<QRect>& rects) {
    QStringList out;
    for (const QRect& r : rects)
        out << describe(r);
    return out.join(" | ");
}

QString describe(const Places& p) {
    return QString("bar %1; tabs %2; window %3; page tabs %4: %5; page %6; groups %7")
        .arg(describe(p.tabBar), describe(p.tabs), describe(p.page), describe(p.pageTabBar),
             describe(p.pageTabs), describe(p.pageShown), describe(p.groups));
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
        const QWidget* main = fx.main.get();
        p.tabBar = placeIn(main, tabBar());
        for (int i = 0; i < tabBar()->count(); ++i)
            p.tabs << tabBar()->tabRect(i).translated(p.tabBar.topLeft());
        p.page = placeIn(main, mdi()->activeSubWindow());
        const frmMainSub* front = frmMain::ActiveForm();
        const QTabBar* pageTabs = front->findChild<QTabWidget*>("ts1")->tabBar();
        p.pageTabBar = placeIn(main, pageTabs);
        for (int i = 0; i < pageTabs->count(); ++i)
            p.pageTabs << pageTabs->tabRect(i).translated(p.pageTabBar.topLeft());
        p.pageShown = placeIn(main, front->findChild<QTabWidget*>("ts1")->currentWidget());
        p.groups << placeIn(main, front->Overview()->frameServerOverview)
                 << placeIn(main, FieldsOf(front).frameConnection);
        return p;
    }
    // The point in the middle of a page tab of the window in front.
    QPoint pageTab(const QString& caption) const {
        const QTabBar* pageTabs = frmMain::ActiveForm()->findChild<QTabWidget*>("ts1")->tabBar();
        for (int i = 0; i < pageTabs->count(); ++i)
            if (pageTabs->tabText(i) == caption) return places().pageTabs[i].center();
        return {};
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
    QRect ts1Of(int window) const {
        return placeIn(fx.main.get(), windows[window]->findChild<QTabWidget*>("ts1"));
    }
    QRect barOf(int window) const { return placeIn(fx.main.get(), windows[window]->WindowBar()); }
    QRect columnOf(int window) const {
        return placeIn(fx.main.get(), windows[window]->findChild<QWidget*>("rightColumnHost"));
    }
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
    void connectProgressMovesNothing();
    void barReadsInTheColumn_data();
    void barReadsInTheColumn();
    void ribbonGroupsHoldStill_data();
    void ribbonGroupsHoldStill();
};

// Clicking each window's tab in turn, then fixed points below the tabs:
// every click on a tab brings the window the admin aimed at, and each point
// lands on the same control of the window in front every time: the
// Playerlists tab, the Console tab, the console. Bravo shows a message bar,
// in its right-hand column.
void tst_WindowsHoldStill::tabsAndPageHoldStillWhileSwitching() {
    Scene s;
    QVERIFY(s.show());
    emit s.windows[1]->messageBarRequested("Connection error", "127.0.0.1:28960 does not respond!", false);
    s.bringToFront(0);
    QCOMPARE(frmMain::ActiveForm(), s.windows[0]);
    const Places first = s.places();
    QCOMPARE(first.tabs.size(), 3);
    const QPoint playerlists = s.pageTab("Playerlists");
    const QPoint console = s.pageTab("Console");
    const QPoint inConsole = placeIn(s.fx.main.get(), s.windows[0]->Features().txtConsole).center();
    QVERIFY(playerlists.y() > first.tabBar.bottom());

    for (int round = 0; round < 3; ++round)
        for (int i : {1, 2, 0}) {
            const QString at = QString("round %1, window %2").arg(round).arg(i);
            frmMainSub* w = s.windows[i];
            // The tab where it was at the start.
            s.clickAt(first.tabs[i].center());
            QVERIFY2(frmMain::ActiveForm() == w, qPrintable(at));
            QVERIFY2(s.places() == first,
                     qPrintable(at + ": " + describe(s.places()) + " was " + describe(first)));
            QWidget* hit = s.clickAt(playerlists);
            QVERIFY2(hit && w->findChild<QTabWidget*>("ts1")->isAncestorOf(hit), qPrintable(at));
            QVERIFY2(w->findChild<QTabWidget*>("ts1")->tabText(
                         w->findChild<QTabWidget*>("ts1")->currentIndex()) == "Playerlists",
                     qPrintable(at));
            QVERIFY2(s.places() == first, qPrintable(at + ": " + describe(s.places())));
            s.clickAt(console);
            QVERIFY2(
                w->findChild<QTabWidget*>("ts1")->currentWidget()->isAncestorOf(w->Features().txtConsole),
                qPrintable(at));
            hit = s.clickAt(inConsole);
            QVERIFY2(hit && w->Features().txtConsole->isAncestorOf(hit), qPrintable(at));
        }
    // Bravo's bar is on screen, in its column under the Connection group.
    s.bringToFront(1);
    QVERIFY(s.windows[1]->WindowBar()->isVisible());
    QVERIFY(s.columnOf(1).contains(s.barOf(1)));
    QVERIFY(s.barOf(1).top() > first.groups.last().bottom());
    QVERIFY(!s.barOf(1).intersects(s.ts1Of(1)));
    QCOMPARE(s.fx.main->MessageBarTitle(), QString("Connection error"));
    s.bringToFront(0);
    QVERIFY(!s.fx.main->MessageBarVisible());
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

// A bar opening or closing in any window leaves the window tabs, the page
// tabs, the page and the column's groups where they are, in its own window
// as in the others.
void tst_WindowsHoldStill::barOpeningAndClosingMovesNoTab() {
    QFETCH(int, front);
    QFETCH(int, withBar);
    QFETCH(bool, closeByClick);
    Scene s;
    QVERIFY(s.show());
    s.bringToFront(front);
    const Places before = s.places();

    emit s.windows[withBar]->messageBarRequested("Server busy", "3 automatic actions wait for their turn",
                                                 false);
    s.settle();
    QVERIFY2(s.places() == before, qPrintable(describe(s.places()) + " was " + describe(before)));
    MessageBar* bar = s.windows[withBar]->WindowBar();
    QVERIFY(bar->Shown());
    QCOMPARE(s.fx.main->MessageBarVisible(), front == withBar);

    s.bringToFront(withBar);
    QVERIFY(bar->isVisible());
    QVERIFY(s.columnOf(withBar).contains(s.barOf(withBar)));
    QVERIFY(s.barOf(withBar).top() > s.places().groups.last().bottom());
    if (closeByClick) {
        QCOMPARE(s.places().tabBar, before.tabBar);
        s.clickAt(placeIn(s.fx.main.get(), bar->findChild<QWidget*>("messageBarClose")).center());
    } else {
        emit s.windows[withBar]->messageBarHideRequested();
    }
    s.settle();
    QVERIFY(!bar->Shown());
    s.bringToFront(front);
    QVERIFY2(s.places() == before, qPrintable(describe(s.places()) + " was " + describe(before)));
}

// A connect's progress bar comes and goes in its own room.
void tst_WindowsHoldStill::connectProgressMovesNothing() {
    Scene s;
    QVERIFY(s.show());
    s.bringToFront(1);
    auto* progress = s.windows[1]->findChild<QProgressBar*>("pbConnectProcess");
    QVERIFY(progress);
    for (const bool shown : {true, false, true}) {
        const Places before = s.places();
        progress->setVisible(shown);
        s.settle();
        QVERIFY2(s.places() == before, qPrintable(describe(s.places()) + " was " + describe(before)));
    }
}

void tst_WindowsHoldStill::barReadsInTheColumn_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("textCut"); // far more than the box's lines of text hold
    const QString connection = "Bravo [127.0.0.1:28963] might be down or you have entered a wrong IP addres.";
    const QString busy =
        QString("12 automatic actions (kicks, bans, warnings, messages) wait for their turn: "
                "the server takes one rcon command a second. None is dropped. ")
            .repeated(4);
    const QString folder = "iw3mp.exe was not found in /home/admin/.local/share/games/"
                           "call-of-duty-4-modern-warfare/.";
    for (const QSize size : {QSize(1400, 800), QSize(1000, 566)}) {
        const QString at = size.height() == 566 ? " at the smallest size" : "";
        QTest::addRow("connection error%s", qPrintable(at))
            << size << "Connection error" << connection << false << false;
        QTest::addRow("a long text%s", qPrintable(at)) << size << "Server busy" << busy << false << true;
        QTest::addRow("a long title%s", qPrintable(at))
            << size << folder << "Set the game's folder." << false << false;
        QTest::addRow("a long title and text, the button%s", qPrintable(at))
            << size << folder << busy << true << true;
    }
}

// At a roomy and at the smallest size of the main window, a short and a
// long message: the bar lies inside the column, over neither the page nor
// the Connection group, and shows its title and its text (what it cuts of
// them is in their tooltips); under the Connection group when there is
// room for it there. Nothing moves while it opens, changes and closes.
void tst_WindowsHoldStill::barReadsInTheColumn() {
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, button);
    QFETCH(bool, textCut);
    Scene s;
    QVERIFY(s.show());
    s.fx.main->resize(size);
    s.settle();
    QCOMPARE(s.fx.main->size(), size);
    s.bringToFront(1);
    const Places before = s.places();

    emit s.windows[1]->messageBarRequested("Connection error", "127.0.0.1:28960 does not respond!", false);
    s.settle();
    emit s.windows[1]->messageBarRequested(title, text, button);
    s.settle();
    QVERIFY2(s.places() == before, qPrintable(describe(s.places()) + " was " + describe(before)));
    MessageBar* bar = s.windows[1]->WindowBar();
    QVERIFY(bar->isVisible());
    const QRect place = s.barOf(1);
    QVERIFY(s.columnOf(1).contains(place));
    QVERIFY(!place.intersects(s.ts1Of(1)));
    QVERIFY(!place.intersects(before.groups.last()));
    QVERIFY(place.height() >= bar->minimumSizeHint().height());
    if (size.height() > 566) QVERIFY(place.top() > before.groups.last().bottom());
    QCOMPARE(bar->findChild<QWidget*>("messageBarButton23001")->isVisible(), button);
    for (const char* name : {"messageBarTitle", "messageBarText"}) {
        const auto* label = bar->findChild<WrappedLabel*>(name);
        QVERIFY(!label->ShownLines().isEmpty());
        QCOMPARE(label->toolTip(), label->Elided() ? label->text() : QString());
    }
    // A text that cannot show whole ends in "…", and its tooltip holds all of it.
    if (textCut) {
        const auto* shown = bar->findChild<WrappedLabel*>("messageBarText");
        QVERIFY(shown->Elided());
        QVERIFY(shown->ShownLines().last().endsWith(QChar(0x2026)));
        QCOMPARE(shown->toolTip(), text);
    }

    QTest::mouseClick(bar->findChild<QWidget*>("messageBarClose"), Qt::LeftButton);
    s.settle();
    QVERIFY(!bar->Shown());
    QVERIFY2(s.places() == before, qPrintable(describe(s.places()) + " was " + describe(before)));
}

void tst_WindowsHoldStill::ribbonGroupsHoldStill_data() {
    QTest::addColumn<int>("ribbonTab");
    QTest::newRow("Home") << 2000;
    QTest::newRow("Server Tools") << 3000;
}

// Windows of different games (CoD4 with its perks dialog, CoD2 without,
// one no longer connected, with a long map name) with different maps and config lists: the groups of
// the ribbon stand in the same places for each, and stay there when the
// config list fills with long names.
void tst_WindowsHoldStill::ribbonGroupsHoldStill() {
    QFETCH(int, ribbonTab);
    Scene s;
    // Each reads its map from its server.
    AnswerConnect(s.fx.server, "Call of Duty 4");
    QVERIFY(s.fx.runConnect());
    ServerWindowFixture::setMap(s.windows[0], MapStatus{"mp_citystreets", "war"});
    FakeGameServer cod2Server, cod4Server;
    AnswerConnect(cod2Server, "Call of Duty 2");
    AnswerConnect(cod4Server, "Call of Duty 4");
    AimAt(s.windows[1], cod2Server);
    AimAt(s.windows[2], cod4Server);
    SteppedWindow cod2Steps(s.windows[1], cod2Server), cod4Steps(s.windows[2], cod4Server);
    QVERIFY(cod2Steps.runConnect());
    QCOMPARE(s.windows[1]->Connection()->Game(), QString("cod2"));
    ServerWindowFixture::setMap(s.windows[1], MapStatus{"mp_toujane", "ctf"});
    QVERIFY(cod4Steps.runConnect());
    ServerWindowFixture::setMap(s.windows[2], MapStatus{"mp_a_very_long_custom_map_name_v2", "sd"});
    // The third has read its map and is no longer connected: a disconnect
    // empties the overview's texts, and the window holds still all the same.
    s.windows[2]->Run(WindowOperation::Disconnect);
    QCOMPARE(s.windows[2]->Connection()->Game(), Games::kNotConnected);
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
