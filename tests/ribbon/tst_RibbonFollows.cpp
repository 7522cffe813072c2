// The ribbon shows what changed without anyone asking it, and asks nothing
// while nothing changes: the connection of the active window and what its
// connect and its server's replies found, another window coming to the
// front, a setting written.
#include "ConnectScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "core/Preferences.h"
#include "platform/UdpSocket.h"
#include "server/connection/model/ServerConnection.h"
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
    void whatTheConnectFoundShows_data();
    void whatTheConnectFoundShows();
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

void tst_RibbonFollows::whatTheConnectFoundShows_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("answer"); // sv_punkbuster, or sv_ranked for Black Ops
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<AntiCheatState>("antiCheat");
    QTest::addColumn<RankedState>("ranked");
    QTest::newRow("PunkBuster on, public")
        << "cod4" << QByteArray("1") << QByteArray() << AntiCheatState::On << RankedState::None;
    QTest::newRow("PunkBuster off, protected")
        << "cod4" << QByteArray("0") << QByteArray("pw") << AntiCheatState::Off << RankedState::None;
    QTest::newRow("ranked Black Ops")
        << "cod7" << QByteArray("2") << QByteArray() << AntiCheatState::On << RankedState::Ranked;
    QTest::newRow("unranked, protected Black Ops")
        << "cod7" << QByteArray("3") << QByteArray("pw") << AntiCheatState::On << RankedState::Unranked;
}

// A real connect's answers (anti-cheat, ranked, password) and the map of the
// server's status reach the overview and the ribbon through the connection's
// stateChanged alone: nobody asks the ribbon to look again.
void tst_RibbonFollows::whatTheConnectFoundShows() {
    QFETCH(QString, game);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, password);
    QFETCH(AntiCheatState, antiCheat);
    QFETCH(RankedState, ranked);
    Shown s(game);
    ServerWindowFixture& fx = s.scene.fx;
    fx.stepWaits();
    const ServerConnection* connection = fx.window->Connection();
    QSignalSpy told(connection, &ServerConnection::stateChanged);
    if (game == "cod7") {
        AnswerConnect(fx.server, nullptr, password.constData());
        fx.server.on("sv_ranked", VariableAnswer("sv_ranked", answer.constData()));
        fx.server.on("sv_vac", VariableAnswer("sv_vac", "1"));
    } else {
        AnswerConnect(fx.server, "Call of Duty 4", password.constData(), answer.constData());
    }
    QVERIFY(fx.runConnect());
    QVERIFY(!told.isEmpty());
    QCOMPARE(connection->AntiCheat(), antiCheat);
    QCOMPARE(connection->Ranked(), ranked);
    QCOMPARE(connection->GamePassword(), QString::fromLatin1(password));
    QCOMPARE(connection->StatusIcon(), password.isEmpty() ? StatusBarIcon::Public : StatusBarIcon::Private);

    const ServerOverview* overview = fx.window->Overview();
    QCOMPARE(overview->imgSO_Type->toolTip(),
             password.isEmpty() ? QString("Server is public") : QString("Server is password protected"));
    if (game == "cod4")
        QCOMPARE(overview->imgSO_AntiCheat->toolTip(), antiCheat == AntiCheatState::On
                                                           ? QString("Punkbuster is running")
                                                           : QString("Punkbuster is not running!"));
    QCOMPARE(overview->lblCurrentRankedStatus->text(), ranked == RankedState::Ranked ? QString("[RANKED]")
                                                       : ranked == RankedState::Unranked
                                                           ? QString("[UNRANKED]")
                                                           : QString());
    // PunkBuster's commands while it runs; the map commands unless ranked.
    const bool punkBuster = game == "cod4" && antiCheat == AntiCheatState::On;
    QTRY_COMPARE_WITH_TIMEOUT(s.enabled(2031), punkBuster, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(s.enabled(2011), ranked != RankedState::Ranked, 3000);

    // The server's status names a map: the ribbon's map list shows it.
    QVERIFY(s.settled());
    ServerWindowFixture::setMap(fx.window, MapStatus{"mp_crash", "war"});
    QCOMPARE(connection->CurrentMapStatus(), std::optional(MapStatus{"mp_crash", "war"}));
    QTRY_COMPARE_WITH_TIMEOUT(s.scene.control(2014)->text(), QString("mp_crash"), 3000);

    // A disconnect forgets the ranked state: the map commands open again.
    fx.window->Run(WindowOperation::Disconnect);
    QCOMPARE(connection->Ranked(), RankedState::None);
    QTRY_VERIFY_WITH_TIMEOUT(s.enabled(2011), 3000);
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
