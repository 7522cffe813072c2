#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/frmMainSub.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// A change of the window's server that the players hear of, as the menus,
// the hot keys and the dialogs make it; heard hears how it ended.
void change(ServerWindowFixture& f, const QString& command, const QString& functionText,
            const std::function<void(const RconAction::Result&)>& heard = {}) {
    auto* announced = new AnnouncedChange(*f.window->Connection(), f.window, command, functionText);
    if (heard) QObject::connect(announced, &RconAction::ended, heard);
    announced->Start();
}

} // namespace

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
    change(f, "map mp_crash", "Map changed");
    QVERIFY(f.server.waitForDatagrams(2));
    const auto& r = f.server.received();
    QCOMPARE(r[0].command, announcement);
    QCOMPARE(r[1].command, QByteArray("map mp_crash"));
    QVERIFY2(r[1].sentMs - r[0].sentMs >= 1900, qPrintable(QString::number(r[1].sentMs - r[0].sentMs)));
    // The window went on while the announcement's two seconds passed (a
    // wait inside the program would leave the timer one tick at most; a
    // loaded machine may drop many of the 100 ms ticks).
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void tst_SendFunction::withoutAnnouncementSendsAtOnce() {
    ServerWindowFixture f;
    f.setPreference("Messages", "IngameMess", "1");
    f.connectSockets();
    QElapsedTimer clock;
    clock.start();
    change(f, "map_restart", "map restart");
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
    change(f, "map_rotate", "next map");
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
    std::optional<RconAction::Ending> told;
    change(f, "map_rotate", "next map", [&](const RconAction::Result& result) { told = result.ending; });
    QTRY_VERIFY(told && *told == RconAction::Ending::Refused);
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().text, AdminControl::PermissionText("map_rotate"));
    QTest::qWait(300);
    QVERIFY(f.server.received().isEmpty());
}

QTEST_MAIN(tst_SendFunction)
#include "tst_SendFunction.moc"
