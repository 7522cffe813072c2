#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "server/connection/ReplyChannel.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

using Reply = FakeGameServer::Reply;
using Channel = ServerConnection::Channel;

// "Send and collect the reply", which every reader of a server answer uses,
// and the bound of the reply buffers.
class tst_ServerConnection : public QObject {
    Q_OBJECT
private slots:
    void collectEndsOnceTheReplyIsComplete();
    void collectWithoutRuleWaitsItsDeadline();
    void collectGivesNothingWhenTheWindowGoesAway();
    void collectGivesNothingWhenNothingWasSent();
    void collectTellsWhetherItWentOut_data();
    void collectTellsWhetherItWentOut();
    void unreadBufferKeepsItsBoundAndNewestText();
};

void tst_ServerConnection::collectEndsOnceTheReplyIsComplete() {
    ServerWindowFixture f;
    f.connectSockets();
    // The reply comes in two datagrams; the second ends with the empty line.
    f.server.on("status", {Reply{"map: mp_crash\nnum score\n"}, Reply{"  0 12\n\n", 300}});
    QElapsedTimer clock;
    clock.start();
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
    f.window->connection->sPlayerlistBuffer = "left over";
    QElapsedTimer clock;
    clock.start();
    const auto reply = f.window->connection->Collect(Channel::Playerlist, "pb_sv_plist", 400);
    QVERIFY2(clock.elapsed() >= 360, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(reply);
    QVERIFY(reply->startsWith("PunkBuster Server: Player List"));
}

void tst_ServerConnection::collectGivesNothingWhenTheWindowGoesAway() {
    ServerWindowFixture f;
    f.connectSockets();
    QPointer<frmMainSub> window = f.window;
    QPointer<ServerConnection> connection = f.window->connection;
    QTimer::singleShot(100, f.window, [window] { delete window.data(); });
    const auto reply = connection->Collect(Channel::Playerlist, "status", 5000);
    QVERIFY(!reply);
    QVERIFY(!window);
    QVERIFY(!connection);
}

void tst_ServerConnection::collectGivesNothingWhenNothingWasSent() {
    ServerWindowFixture f;
    f.asAdminControl("secret", "none", {"status"});
    f.connectSockets();
    PromptScript prompts; // the lists refuse without a word
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!f.window->connection->Collect(Channel::Playerlist, "pb_sv_plist", 2000));
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(prompts.asked().isEmpty());
    f.window->DisconnectServer();
    QVERIFY(!f.window->connection->Collect(Channel::Console, "status", 2000));
}

void tst_ServerConnection::collectTellsWhetherItWentOut_data() {
    using Sent = ServerConnection::Sent;
    QTest::addColumn<QString>("server");  // "connected", "silent", "disconnected", "connecting", "limited"
    QTest::addColumn<bool>("ownChannel"); // a feature's own reply channel, else the player list's
    QTest::addColumn<Sent>("sent");
    QTest::addColumn<bool>("reply");  // a reply (maybe empty) rather than nothing
    QTest::addColumn<QString>("box"); // the box that says why, if any
    QTest::newRow("answered") << "connected" << false << Sent::Yes << true << "";
    QTest::newRow("no answer") << "silent" << false << Sent::Yes << true << "";
    // The lists say why in a box; a feature's channel in the console.
    QTest::newRow("not connected") << "disconnected" << false << Sent::NotConnected << false
                                   << "You are not connected to the server!";
    QTest::newRow("connect running") << "connecting" << false << Sent::Busy << false << "";
    QTest::newRow("refused") << "limited" << false << Sent::Refused << false << "";
    QTest::newRow("own channel, answered") << "connected" << true << Sent::Yes << true << "";
    QTest::newRow("own channel, not connected")
        << "disconnected" << true << Sent::NotConnected << false << "";
}

void tst_ServerConnection::collectTellsWhetherItWentOut() {
    using Sent = ServerConnection::Sent;
    QFETCH(QString, server);
    QFETCH(bool, ownChannel);
    QFETCH(Sent, sent);
    QFETCH(bool, reply);
    QFETCH(QString, box);
    ServerWindowFixture f;
    if (server != "silent") f.server.on("pb_sv_plist", "PunkBuster Server: End of Player List (0 Players)\n");
    f.connectSockets();
    if (server == "disconnected") f.window->DisconnectServer();
    if (server == "limited") f.asAdminControl("secret", "none", {"status"});
    if (server == "connecting") {
        f.window->DisconnectServer();
        f.startConnect();
    }
    PromptScript prompts; // an unexpected box fails the test
    if (!box.isEmpty()) prompts.answer(Prompt::Answer::Ok);
    ReplyChannel channel(f.window->connection, "test");
    Sent told = Sent::Failed;
    const auto complete = [](const QString& b) { return b.contains(QLatin1String("End of Player List")); };
    const auto got =
        ownChannel ? f.window->connection->Collect(channel, "pb_sv_plist", 300, complete, &told)
                   : f.window->connection->Collect(Channel::Playerlist, "pb_sv_plist", 300, complete, &told);
    QCOMPARE(told, sent);
    QCOMPARE(bool(got), reply);
    if (got) QCOMPARE(got->contains("End of Player List"), server == "connected");
    QCOMPARE(prompts.asked().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) QCOMPARE(prompts.last().text, box);
}

// A buffer nobody clears keeps at most its bound, and the newest text.
void tst_ServerConnection::unreadBufferKeepsItsBoundAndNewestText() {
    ServerWindowFixture f;
    f.connectSockets();
    const qsizetype bound = ServerConnection::MaxBufferSize;
    int arrived = 0;
    connect(f.window->connection, &ServerConnection::bufferChanged, this,
            [&](Channel c) { arrived += c == Channel::Playerlist; });
    const QByteArray line = QByteArray(60000, 'x') + "\n";
    QString sent;
    for (int i = 0; i < 100; ++i) {
        const QByteArray reply = line.left(line.size() - 8) + QByteArray::number(1000000 + i);
        sent += QString::fromLatin1(reply) + "\r\n";
        f.server.on("status", reply + "\n");
        f.window->connection->Send(ServerConnection::Sender::Playerlist, "status");
        QVERIFY(QTest::qWaitFor([&] { return arrived == i + 1; }, 3000));
        QVERIFY(f.window->connection->sPlayerlistBuffer.size() <= bound);
    }
    // 6 MB went in: the buffer is full but for the step it trims by.
    QVERIFY(f.window->connection->sPlayerlistBuffer.size() >= bound - bound / 4 - line.size());
    QVERIFY(f.window->connection->sPlayerlistBuffer.endsWith("1000099\r\n"));
    // What it keeps is the newest text as it came, without a gap.
    QVERIFY(sent.endsWith(f.window->connection->sPlayerlistBuffer));
}

QTEST_MAIN(tst_ServerConnection)
#include "tst_ServerConnection.moc"
