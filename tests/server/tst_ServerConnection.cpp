/*
 * Checks how Collect sends a command and hands back the server's answer as an optional text. The
 * tests connect a window to a fake server and call Collect, which returns only when it is finished
 * but lets timers and datagrams be handled meanwhile. It ends when the caller's rule accepts the
 * text, at the deadline if there is no rule, or with nothing when the window is deleted or the
 * command could not go out.
 */
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

using Reply = FakeGameServer::Reply;
using Channel = ServerConnection::Channel;

// "Send and collect the reply", which every reader of a server answer uses.
class tst_ServerConnection : public QObject {
    Q_OBJECT
private slots:
    void collectEndsOnceTheReplyIsComplete();
    void collectWithoutRuleWaitsItsDeadline();
    void collectGivesNothingWhenTheWindowGoesAway();
    void collectGivesNothingWhenNothingWasSent();
};

void tst_ServerConnection::collectEndsOnceTheReplyIsComplete() {
    ServerWindowFixture f;
    f.connectSockets();
    // The reply comes in two datagrams; the second ends with the empty line.
    f.server.on("status", {Reply{"map: mp_crash\nnum score\n"}, Reply{"  0 12\n\n", 300}});
    QElapsedTimer clock;
    clock.start();
    // The server sends "\n" but the collected text has "\r\n", so the closing empty line is looked
    // for in that form.
    const auto reply =
        f.window->connection->Collect(Channel::Playerlist, "status", 5000,
                                      [](const QString& b) { return b.endsWith(QLatin1String("\r\n\r\n")); });
    QVERIFY(reply);
    QCOMPARE(*reply, QString("map: mp_crash\r\nnum score\r\n  0 12\r\n\r\n"));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
}

void tst_ServerConnection::collectWithoutRuleWaitsItsDeadline() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status]\n");
    // Text from an earlier answer must not get into this one; the reply has to start with the
    // server's own line.
    f.window->sPlayerlistBuffer = "left over";
    QElapsedTimer clock;
    clock.start();
    const auto reply = f.window->connection->Collect(Channel::Playerlist, "pb_sv_plist", 400);
    // A tenth less than the 400 ms deadline, as a timer may fire slightly early.
    QVERIFY2(clock.elapsed() >= 360, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(reply);
    QVERIFY(reply->startsWith("PunkBuster Server: Player List"));
}

void tst_ServerConnection::collectGivesNothingWhenTheWindowGoesAway() {
    ServerWindowFixture f;
    f.connectSockets();
    QPointer<frmMainSub> window = f.window;
    // Guarded pointers turn null on deletion, so they can be checked after the window has gone in
    // the middle of the call.
    QPointer<ServerConnection> connection = f.window->connection;
    QTimer::singleShot(100, f.window, [window] { delete window.data(); });
    const auto reply = connection->Collect(Channel::Playerlist, "status", 5000);
    QVERIFY(!reply);
    QVERIFY(!window);
    QVERIFY(!connection);
}

void tst_ServerConnection::collectGivesNothingWhenNothingWasSent() {
    ServerWindowFixture f;
    // Only status is allowed, so pb_sv_plist is refused before it is sent.
    f.asAdminControl("secret", "none", {"status"});
    f.connectSockets();
    PromptScript prompts; // the lists refuse without a word
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!f.window->connection->Collect(Channel::Playerlist, "pb_sv_plist", 2000));
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(prompts.asked().isEmpty());
    f.window->DisconnectServer();
    // Even the allowed command gives nothing once disconnected.
    QVERIFY(!f.window->connection->Collect(Channel::Console, "status", 2000));
}

QTEST_MAIN(tst_ServerConnection)
#include "tst_ServerConnection.moc"
