#include "ServerWindowFixture.h"
#include "server/frmMainSub.h"

#include <QTest>
#include <QTimer>

class tst_SendFunction : public QObject {
    Q_OBJECT
private slots:
    void announcesThenSendsAfterTwoSeconds_data();
    void announcesThenSendsAfterTwoSeconds();
    void withoutAnnouncementSendsAtOnce();
    void windowClosedDuringWaitSendsNothingMore();
};

void tst_SendFunction::announcesThenSendsAfterTwoSeconds_data() {
    QTest::addColumn<QString>("onChange");
    QTest::addColumn<QByteArray>("announcement");
    QTest::newRow("with product tag")
        << "" << QByteArray("Say \"^7CoD VN 13 ^4||^7 Map changed by ^4Admin\"");
    QTest::newRow("without product tag") << "1" << QByteArray("Say \"^4||^7 Map changed by ^4Admin\"");
}

void tst_SendFunction::announcesThenSendsAfterTwoSeconds() {
    QFETCH(QString, onChange);
    QFETCH(QByteArray, announcement);
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMessOnChange", onChange);
    f.connectSockets();
    int ticks = 0;
    QTimer t;
    connect(&t, &QTimer::timeout, [&] { ++ticks; });
    t.start(100);
    f.window->SendFunction("map mp_crash", "Map changed");
    QVERIFY(f.server.waitForDatagrams(2));
    const auto& r = f.server.received();
    QCOMPARE(r[0].command, announcement);
    QCOMPARE(r[1].command, QByteArray("map mp_crash"));
    QVERIFY2(r[1].atMs - r[0].atMs >= 1900, qPrintable(QString::number(r[1].atMs - r[0].atMs)));
    QVERIFY(ticks >= 15);
}

void tst_SendFunction::withoutAnnouncementSendsAtOnce() {
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMess", "1");
    f.connectSockets();
    QElapsedTimer clock;
    clock.start();
    f.window->SendFunction("map_restart", "map restart");
    QVERIFY(clock.elapsed() < 500);
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"map_restart"});
}

void tst_SendFunction::windowClosedDuringWaitSendsNothingMore() {
    ServerWindowFixture f;
    f.connectSockets();
    QTimer::singleShot(500, [&] { delete f.window; });
    f.window->SendFunction("map_rotate", "next map");
    QTest::qWait(100);
    QCOMPARE(f.server.received().size(), 1);
}

QTEST_MAIN(tst_SendFunction)
#include "tst_SendFunction.moc"
