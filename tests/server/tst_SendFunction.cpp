#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/connection/AdminControlFilter.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerModeration.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

class tst_SendFunction : public QObject {
    Q_OBJECT
private slots:
    void announcesThenSendsAfterTwoSeconds_data();
    void announcesThenSendsAfterTwoSeconds();
    void withoutAnnouncementSendsAtOnce();
    void windowClosedDuringWaitSendsNothingMore();
    void refusedChangeIsNeitherAnnouncedNorSent();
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
    f.window->Moderation()->SendFunction("map mp_crash", "Map changed");
    QVERIFY(f.server.waitForDatagrams(2));
    const auto& r = f.server.received();
    QCOMPARE(r[0].command, announcement);
    QCOMPARE(r[1].command, QByteArray("map mp_crash"));
    QVERIFY2(r[1].sentMs - r[0].sentMs >= 1900, qPrintable(QString::number(r[1].sentMs - r[0].sentMs)));
    QVERIFY(ticks >= 15);
}

void tst_SendFunction::withoutAnnouncementSendsAtOnce() {
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMess", "1");
    f.connectSockets();
    QElapsedTimer clock;
    clock.start();
    f.window->Moderation()->SendFunction("map_restart", "map restart");
    QVERIFY(clock.elapsed() < 500);
    QVERIFY(f.server.waitForDatagrams(1));
    QTest::qWait(100);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"map_restart"});
}

void tst_SendFunction::windowClosedDuringWaitSendsNothingMore() {
    ServerWindowFixture f;
    f.connectSockets();
    QPointer<frmMainSub> window(f.window);
    QTimer::singleShot(500, [&] { delete f.window; });
    f.window->Moderation()->SendFunction("map_rotate", "next map");
    // Past the window's end and the moment its command would have gone.
    QTRY_VERIFY(!window);
    QTest::qWait(2000);
    QCOMPARE(f.server.received().size(), 1);
}

// An Admin Control file that does not allow the command: the permission box
// says so, and neither the announcement nor the command goes; the sender
// hears it was refused.
void tst_SendFunction::refusedChangeIsNeitherAnnouncedNorSent() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "none", {"say"});
    f.connectSockets();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    std::optional<RconSent> told;
    f.window->Moderation()->SendFunction("map_rotate", "next map",
                                         [&](const RconReply& reply) { told = reply.sent; });
    // Told once SendFunction has returned.
    QTRY_VERIFY(told && *told == RconSent::Refused);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().text, AdminControl::PermissionText("map_rotate"));
    QTest::qWait(300);
    QVERIFY(f.server.received().isEmpty());
}

QTEST_MAIN(tst_SendFunction)
#include "tst_SendFunction.moc"
