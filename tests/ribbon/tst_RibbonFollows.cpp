// The ribbon shows what changed without anyone asking it, and asks nothing
// while nothing changes: the connection of the active window and what its
// connect and its server's replies found, another window coming to the
// front, a setting written.
#include "ConnectScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "core/Preferences.h"
#include "platform/UdpSocket.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"
#include "server/overview/ServerOverview.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Shown {
    RibbonScene scene;
    int asked = 0;
    explicit Shown(const QString& game = "cod4") : scene(game) {
        QObject::connect(scene.bar, &RibbonBar::updateControl, scene.bar, [this] { ++asked; });
        scene.fx.main->show();
    }
    bool enabled(int id) const { return scene.control(id)->enabled(); }
    // Every pass asked for has run.
    bool settled() {
        return QTest::qWaitFor([this] { return !scene.bar->updatePending(); }, 3000);
    }
};

} // namespace

class tst_RibbonFollows : public QObject {
    Q_OBJECT
private slots:
    void connectionShowsOnTheQuickAccessBar();
    void anotherWindowInFrontShowsItsState();
    void aSettingWrittenShowsAtOnce();
    void nothingIsAskedWhileNothingChanges();
};

void tst_RibbonFollows::connectionShowsOnTheQuickAccessBar() {
    Shown s;
    QVERIFY(s.settled());
    QTRY_VERIFY(s.enabled(1050));
    QVERIFY(!s.enabled(1051));
    s.scene.fx.connectSockets();
    QTRY_VERIFY_WITH_TIMEOUT(!s.enabled(1050), 3000);
    QVERIFY(s.enabled(1051));
    s.scene.fx.window->Run(WindowOperation::Disconnect);
    QTRY_VERIFY_WITH_TIMEOUT(s.enabled(1050), 3000);
    QVERIFY(!s.enabled(1051));
}

void tst_RibbonFollows::anotherWindowInFrontShowsItsState() {
    Shown s;
    s.scene.fx.connectSockets();
    auto* other = new frmMainSub;
    UseProfileName(other, QStringLiteral("Other"));
    QMdiSubWindow* otherSub = s.scene.fx.main->AddServerWindow(other);
    // The other window, not connected, is in front.
    QTRY_VERIFY_WITH_TIMEOUT(s.enabled(1050), 3000);
    s.scene.fx.main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(s.scene.fx.window->parentWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(!s.enabled(1050), 3000);
    s.scene.fx.main->mdiArea()->setActiveSubWindow(otherSub);
    QTRY_VERIFY_WITH_TIMEOUT(s.enabled(1050), 3000);
}

void tst_RibbonFollows::aSettingWrittenShowsAtOnce() {
    Shown s;
    QVERIFY(Preferences::Write(Preferences::ShowTabs, QStringLiteral("0")));
    for (RibbonTab* tab : s.scene.bar->tabs())
        if (tab->id() == 7000) s.scene.bar->setCurrentTab(tab);
    QVERIFY(s.settled());
    QTRY_VERIFY(!s.scene.control(7014)->checked());
    QCOMPARE(s.scene.fx.main->mdiArea()->viewMode(), QMdiArea::SubWindowView);
    // Written by anyone in the program, not through the ribbon.
    QVERIFY(Preferences::Write(Preferences::ShowTabs, QStringLiteral("1")));
    QTRY_VERIFY_WITH_TIMEOUT(s.scene.control(7014)->checked(), 3000);
    QCOMPARE(s.scene.fx.main->mdiArea()->viewMode(), QMdiArea::TabbedView);
}

void tst_RibbonFollows::nothingIsAskedWhileNothingChanges() {
    Shown s;
    s.scene.fx.connectSockets();
    // The connect's own aftermath (the profile's settings loaded once) passes.
    QTRY_VERIFY_WITH_TIMEOUT(!PageOf<LoggerPage>(s.scene.fx.window)->tmrLoadSettings.isActive(), 3000);
    QVERIFY(s.settled());
    QTest::qWait(300);
    s.asked = 0;
    QTest::qWait(1000);
    QCOMPARE(s.asked, 0);
    // A change asks again.
    s.scene.fx.window->Run(WindowOperation::Disconnect);
    QTRY_VERIFY_WITH_TIMEOUT(s.asked > 0, 3000);
}

QTEST_MAIN(tst_RibbonFollows)
#include "tst_RibbonFollows.moc"
