// The ribbon keeps the keyboard focus to itself: when one of its controls
// that holds the focus is hidden or rebuilt (a tab change, a new look, a
// control switched off, the backstage closing), the focus stays on the ribbon
// and the server window the admin picked stays the active one.
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/connection/model/AdminControlFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

namespace {

// Three server windows, the second one active, in the main window on screen.
struct ThreeWindows {
    RibbonScene scene;
    QList<frmMainSub*> windows;

    explicit ThreeWindows(QMdiArea::ViewMode mode) {
        frmMain& main = *scene.fx.main;
        windows << scene.fx.window;
        for (int i = 0; i < 2; ++i) {
            auto* w = new frmMainSub;
            UseProfileName(w, QString("Other %1").arg(i + 1));
            main.AddServerWindow(w);
            windows << w;
        }
        main.mdiArea()->setViewMode(mode);
        main.show();
        main.activateWindow();
    }
    bool onScreen() { return QTest::qWaitForWindowActive(scene.fx.main.get()); }
    void pickSecond() {
        scene.fx.main->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(windows[1]->parentWidget()));
    }
    QTabBar* tabBar() const { return scene.bar->findChild<QTabBar*>("ribbonTabs"); }
    // Clicks the ribbon tab of this id, as the admin does.
    void clickTab(int id) {
        const QList<RibbonTab*>& tabs = scene.bar->tabs();
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i]->id() == id)
                QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(i).center());
        QCOMPARE(scene.bar->currentTab()->id(), id);
    }
    // Gives a control of the Server Tools tab the focus by clicking it.
    void focusOn(int id) {
        clickTab(3000);
        QWidget* view = scene.bar->widgetFor(scene.control(id));
        QVERIFY(view);
        QWidget* target = view;
        if (auto* edit = view->findChild<QLineEdit*>()) target = edit;
        QVERIFY(QTest::qWaitForWindowExposed(target->window()));
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        QTRY_VERIFY(target->hasFocus());
    }
};

} // namespace

class tst_RibbonFocus : public QObject {
    Q_OBJECT
private slots:
    void activeWindowStaysWhenTheFocusedControlGoes_data();
    void activeWindowStaysWhenTheFocusedControlGoes();
    void switchedOffControlLeavesTheFocusOnTheRibbon();
    void closingBackstageLeavesTheActiveWindow();
};

void tst_RibbonFocus::activeWindowStaysWhenTheFocusedControlGoes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("then"); // "tab": Join Game; "style": a new look rebuilds the ribbon
    for (const auto& [mode, name] :
         {std::pair{QMdiArea::TabbedView, "tabbed"}, {QMdiArea::SubWindowView, "windows"}})
        for (int control : {3011, 3012})
            for (const char* then : {"tab", "style"})
                QTest::addRow("%s, %d, %s", name, control, then) << int(mode) << control << QString(then);
}

void tst_RibbonFocus::activeWindowStaysWhenTheFocusedControlGoes() {
    QFETCH(int, mode);
    QFETCH(int, control);
    QFETCH(QString, then);
    ThreeWindows t{QMdiArea::ViewMode(mode)};
    QVERIFY(t.onScreen());
    t.pickSecond();
    QCOMPARE(frmMain::ActiveForm(), t.windows[1]);
    t.focusOn(control);
    QCOMPARE(frmMain::ActiveForm(), t.windows[1]);
    if (then == "tab") {
        t.clickTab(10000);
    } else {
        t.scene.bar->applyStyle(t.scene.bar->ribbonStyle());
        t.scene.bar->ensureWidgets();
    }
    // The hidden and deleted widgets are gone, and the events of their going are through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(frmMain::ActiveForm(), t.windows[1]);
    QCOMPARE(QApplication::focusWidget(), t.tabBar());
}

// A control switched off by its rule while it holds the focus (an Admin
// Control window without the next-map notice) hands it to the tab row.
void tst_RibbonFocus::switchedOffControlLeavesTheFocusOnTheRibbon() {
    ThreeWindows t(QMdiArea::TabbedView);
    QVERIFY(t.onScreen());
    t.pickSecond();
    t.focusOn(3011);
    // An Admin Control file without the next-map notice's flag line, opened
    // into the window.
    UseAdminControl(t.windows[1], AdminControlFile(t.scene.fx.server, "secret", "none", {"say"}));
    t.scene.update(3011);
    QVERIFY(!t.scene.control(3011)->enabled());
    QCoreApplication::processEvents();
    QCOMPARE(frmMain::ActiveForm(), t.windows[1]);
    QCOMPARE(QApplication::focusWidget(), t.tabBar());
}

void tst_RibbonFocus::closingBackstageLeavesTheActiveWindow() {
    ThreeWindows t(QMdiArea::SubWindowView);
    QVERIFY(t.onScreen());
    t.pickSecond();
    RibbonBackstage* backstage = t.scene.bar->backstage();
    QVERIFY(backstage);
    backstage->openView();
    QTRY_VERIFY(backstage->isAncestorOf(QApplication::focusWidget()) || backstage->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!backstage->isOpen());
    QCoreApplication::processEvents();
    QCOMPARE(frmMain::ActiveForm(), t.windows[1]);
    QCOMPARE(QApplication::focusWidget(), t.tabBar());
}

QTEST_MAIN(tst_RibbonFocus)
#include "tst_RibbonFocus.moc"
