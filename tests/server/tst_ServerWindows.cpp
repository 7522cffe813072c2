#include "ConnectScript.h"
#include "ServerWindowFixture.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QTest>

class tst_ServerWindows : public QObject {
    Q_OBJECT
private slots:
    void handsOutTheWindowInFront();
    void findsAWindowByItsProfile();
    void closingWindowLeavesBeforeItIsTakenDown();
    void contextAsksTheWindowToConnect();
};

void tst_ServerWindows::handsOutTheWindowInFront() {
    QVERIFY(!ServerWindows::Active());
    QVERIFY(ServerWindows::All().isEmpty());
    ServerWindowFixture f;
    const ServerWindow first = ServerWindows::Active();
    QVERIFY(first);
    QCOMPARE(first.Widget(), f.window);
    QCOMPARE(first.Connection(), f.window->connection);
    QCOMPARE(first.Context(), static_cast<WindowContext*>(f.window));
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    QCOMPARE(ServerWindows::Active().Widget(), second);
    QCOMPARE(ServerWindows::All(), (QList<ServerWindow>{first, ServerWindows::Of(second->connection)}));
    QCOMPARE(ServerWindows::Of(static_cast<const WindowContext*>(f.window)), first);
}

void tst_ServerWindows::findsAWindowByItsProfile() {
    ServerWindowFixture f;
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    second->lblProfile = QStringLiteral("Clan (LIMITED CONTROL)");
    QCOMPARE(ServerWindows::Named(QStringLiteral("clan (limited control)")).Widget(), second);
    QCOMPARE(ServerWindows::Named(QStringLiteral("Test")).Widget(), f.window);
    QVERIFY(!ServerWindows::Named(QStringLiteral("Clan")));
}

// A handle held while its window closes says so from the moment the window
// starts to go: what the window's parts do as they are taken down (a
// question told its end) finds no half-destroyed window behind it, and a
// window made later is never the old one.
void tst_ServerWindows::closingWindowLeavesBeforeItIsTakenDown() {
    ServerWindowFixture f;
    frmMainSub* second = f.addWindow(f.server, QStringLiteral("pw"));
    const ServerWindow held = ServerWindows::Of(second->connection);
    QVERIFY(held);
    bool openWhileTakenDown = true;
    QObject::connect(second->connection, &QObject::destroyed, [&] {
        openWhileTakenDown = held.IsOpen() || held.Connection() || held.Context() ||
                             ServerWindows::Of(static_cast<const ServerConnection*>(nullptr));
    });
    delete second;
    QVERIFY(!openWhileTakenDown);
    QVERIFY(!held);
    QCOMPARE(ServerWindows::All().size(), 1);
    QCOMPARE(ServerWindows::Active().Widget(), f.window);
    frmMainSub* third = f.addWindow(f.server, QStringLiteral("pw"));
    QVERIFY(!held);
    QVERIFY(!(ServerWindows::Of(third->connection) == held));
}

void tst_ServerWindows::contextAsksTheWindowToConnect() {
    ServerWindowFixture f;
    AnswerConnect(f.server);
    const ServerWindow window = ServerWindows::Active();
    QVERIFY(!window.Connection()->tmrConnectProcess.isActive());
    window.Context()->Run(WindowOperation::Connect);
    QVERIFY(window.Connection()->tmrConnectProcess.isActive());
    QVERIFY(f.finishConnect());
    QCOMPARE(window.Connection()->Tag, QString("cod4"));
    window.Context()->Run(WindowOperation::Disconnect);
    QCOMPARE(window.Connection()->Tag, Games::kNotConnected);
}

QTEST_MAIN(tst_ServerWindows)
#include "tst_ServerWindows.moc"
