// The socket's host-name lookup: it runs beside the window, datagrams sent
// meanwhile wait for the address, and a name that is not found, or a socket
// closed meanwhile, sends nothing.
#include "FakeGameServer.h"
#include "HeldLookups.h"
#include "platform/UdpSocket.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A socket aimed at the server by a host name (or address).
void aim(UdpSocket& socket, const QString& host, const FakeGameServer& server) {
    socket.RemoteHost = host;
    socket.RemotePort = server.port();
}

} // namespace

class tst_UdpSocket : public QObject {
    Q_OBJECT
private slots:
    void datagramsWaitForTheNameLookup();
    void unknownNameLeavesTheSocketClosed();
    void closeDuringTheLookupIgnoresItsAnswer();
    void addressNeedsNoLookup();
    void systemLookupFindsLocalhost();
    void eachChangeOfStateIsToldOnce();
    void keepsReadingAfterARefusedSend_data();
    void keepsReadingAfterARefusedSend();
    void waitingDatagramsAreReadInOneGo();
};

void tst_UdpSocket::datagramsWaitForTheNameLookup() {
    HeldLookups lookups;
    FakeGameServer server;
    server.otherwise({FakeGameServer::Reply{"pong\n"}});
    UdpSocket socket("UDPClient");
    QSignalSpy arrivals(&socket, &UdpSocket::DataArrival);
    aim(socket, " game.example ", server);

    QVERIFY(socket.Connect());
    QCOMPARE(lookups.names, QStringList{"game.example"});
    QVERIFY(socket.Resolving());
    QCOMPARE(socket.State(), 1);
    QVERIFY(socket.SendData("\xFF\xFF\xFF\xFF"
                            "first"));
    QVERIFY(socket.SendData("\xFF\xFF\xFF\xFF"
                            "second"));
    QTest::qWait(50);
    QVERIFY(server.received().isEmpty());

    lookups.answer({QHostAddress("::1"), QHostAddress::LocalHost});
    QVERIFY(!socket.Resolving());
    QCOMPARE(socket.RemoteHostIP(), QString("127.0.0.1"));
    QVERIFY(server.waitForDatagrams(2));
    QCOMPARE(server.commands(), (QList<QByteArray>{"first", "second"}));
    QTRY_COMPARE(arrivals.count(), 2);
}

void tst_UdpSocket::unknownNameLeavesTheSocketClosed() {
    HeldLookups lookups;
    FakeGameServer server;
    UdpSocket socket("UDPClient");
    aim(socket, "nowhere.example", server);
    QVERIFY(socket.Connect());
    QVERIFY(socket.SendData("query"));

    lookups.answer({});
    QVERIFY(!socket.Resolving());
    QCOMPARE(socket.State(), 0);
    QVERIFY(!socket.SendData("query"));
    QTest::qWait(50);
    QVERIFY(server.received().isEmpty());
}

void tst_UdpSocket::closeDuringTheLookupIgnoresItsAnswer() {
    HeldLookups lookups;
    FakeGameServer server;
    UdpSocket socket("UDPClient");
    aim(socket, "game.example", server);
    QVERIFY(socket.Connect());
    QVERIFY(socket.SendData("query"));
    socket.Close();
    QCOMPARE(socket.State(), 0);

    lookups.answer({QHostAddress::LocalHost});
    QCOMPARE(socket.State(), 0);
    QTest::qWait(50);
    QVERIFY(server.received().isEmpty());

    // Aimed again: only the answer to the new lookup counts.
    QVERIFY(socket.Connect());
    QVERIFY(socket.Connect());
    QCOMPARE(lookups.pending.size(), 2);
    auto first = lookups.pending.takeFirst();
    first({});
    QVERIFY(socket.Resolving());
    lookups.answer({QHostAddress::LocalHost});
    QCOMPARE(socket.State(), 1);
    QVERIFY(!socket.Resolving());
}

void tst_UdpSocket::addressNeedsNoLookup() {
    HeldLookups lookups;
    FakeGameServer server;
    UdpSocket socket("UDPClient");
    aim(socket, "127.0.0.1", server);
    QVERIFY(socket.Connect());
    QVERIFY(lookups.names.isEmpty());
    QVERIFY(!socket.Resolving());
    QVERIFY(socket.SendData("query"));
    QVERIFY(server.waitForDatagrams(1));
}

void tst_UdpSocket::systemLookupFindsLocalhost() {
    FakeGameServer server;
    UdpSocket socket("UDPClient");
    aim(socket, "localhost", server);
    QVERIFY(socket.Connect());
    QVERIFY(socket.SendData("query"));
    QTRY_VERIFY_WITH_TIMEOUT(!socket.Resolving(), 10000);
    QCOMPARE(socket.State(), 1);
    QVERIFY(server.waitForDatagrams(1));
}

void tst_UdpSocket::eachChangeOfStateIsToldOnce() {
    HeldLookups lookups;
    FakeGameServer server;
    UdpSocket socket("UDPClient");
    QSignalSpy spy(&socket, &UdpSocket::StateChanged);
    auto told = [&] {
        QList<int> states;
        for (const QList<QVariant>& signal : std::as_const(spy))
            states << signal.at(0).toInt();
        spy.clear();
        return states;
    };
    aim(socket, "127.0.0.1", server);
    QVERIFY(socket.Connect());
    QCOMPARE(told(), QList<int>{1});
    // Aimed anew while open: it stays open, there is nothing to tell.
    QVERIFY(socket.Connect());
    QCOMPARE(told(), QList<int>{});
    socket.Close();
    socket.Close();
    QCOMPARE(told(), QList<int>{0});

    // A name counts as open while it is looked up; not found, it closes.
    aim(socket, "nowhere.example", server);
    QVERIFY(socket.Connect());
    QCOMPARE(told(), QList<int>{1});
    lookups.answer({});
    QCOMPARE(told(), QList<int>{0});
    // Found, it stays open.
    QVERIFY(socket.Connect());
    lookups.answer({QHostAddress::LocalHost});
    QCOMPARE(socket.State(), 1);
    QCOMPARE(told(), QList<int>{1});

    // Without a port nothing opens: closed it was, closed it stays.
    socket.Close();
    QCOMPARE(told(), QList<int>{0});
    socket.RemotePort = 0;
    QVERIFY(!socket.Connect());
    QCOMPARE(told(), QList<int>{});
}

void tst_UdpSocket::keepsReadingAfterARefusedSend_data() {
    QTest::addColumn<int>("refused");
    QTest::newRow("one refused send") << 1;
    QTest::newRow("three refused sends") << 3;
}

void tst_UdpSocket::keepsReadingAfterARefusedSend() {
    // A server that is down for a while and then back: what it answers
    // afterwards arrives, every datagram of it.
    QFETCH(int, refused);
    FakeGameServer server;
    server.otherwise({FakeGameServer::Reply{"echo\n"}});
    UdpSocket socket("UDPSilentData");
    aim(socket, "127.0.0.1", server);
    QVERIFY(socket.Connect());
    QSignalSpy errors(&socket, &UdpSocket::Error);
    QSignalSpy arrivals(&socket, &UdpSocket::DataArrival);

    server.closePort();
    for (int i = 0; i < refused; ++i) {
        QVERIFY(socket.SendData("\xFF\xFF\xFF\xFFgetstatus"));
        // Each refusal is told before the next send.
        QTRY_COMPARE(errors.count(), i + 1);
        QCOMPARE(errors.last().at(0).toInt(), int(UdpSocket::ErrConnectionReset));
    }
    QVERIFY(server.received().isEmpty());

    QVERIFY(server.reopenPort());
    for (int i = 0; i < 3; ++i)
        QVERIFY(socket.SendData("\xFF\xFF\xFF\xFFgetstatus"));
    QTRY_COMPARE(arrivals.count(), 3);
    for (const QList<QVariant>& a : std::as_const(arrivals))
        QCOMPARE(a.at(0).toByteArray(), FakeGameServer::Header() + "echo\n");
    QCOMPARE(server.received().size(), 3);
    QCOMPARE(errors.count(), refused);
    QCOMPARE(socket.State(), 1);
}

// The datagrams waiting on the socket are read in one go: each is handed
// over while the read runs, and its end is told once, after the last, so a
// console can show a burst with one insert.
void tst_UdpSocket::waitingDatagramsAreReadInOneGo() {
    FakeGameServer server;
    server.otherwise(
        {FakeGameServer::Reply{"one\n"}, FakeGameServer::Reply{"two\n"}, FakeGameServer::Reply{"three\n"}});
    UdpSocket socket("UDPClient");
    aim(socket, "127.0.0.1", server);
    QVERIFY(socket.Connect());
    QStringList seen;
    connect(&socket, &UdpSocket::DataArrival, &socket, [&](const QByteArray& datagram) {
        seen << QString::fromLatin1(datagram).section('\n', 1, 1) + (socket.Reading() ? "" : " (no read)");
    });
    connect(&socket, &UdpSocket::ReadEnded, &socket,
            [&] { seen << (socket.Reading() ? QString("end (still reading)") : QString("end")); });
    QVERIFY(!socket.Reading());

    QVERIFY(socket.SendData("\xFF\xFF\xFF\xFF"
                            "ping"));
    QTRY_VERIFY(seen.contains("end"));
    QTest::qWait(50);
    QCOMPARE(seen, (QStringList{"one", "two", "three", "end"}));
}

QTEST_GUILESS_MAIN(tst_UdpSocket)
#include "tst_UdpSocket.moc"
