#include "core/modPing.h"
#include "platform/Ping.h"

#include <QObject>
#include <QTest>

namespace {

struct Outcome {
    // Tells an answer with result 0 from no answer at all, so tests check it before the other
    // fields.
    bool done = false;
    qint32 result = 0;
    modPing::EchoReply reply;
};

// Turns the callback into a return value by running the event loop until the answer is in or 2000
// ms have passed.
Outcome ping(QObject* context, const QString& address) {
    Outcome out;
    modPing::PingAddress(context, address, [&out](qint32 result, const modPing::EchoReply& reply) {
        out = {true, result, reply};
    });
    // The outcome of the wait is dropped because out.done says the same. If the answer came before
    // this line, the wait ends at once.
    static_cast<void>(QTest::qWaitFor([&] { return out.done; }, 2000));
    return out;
}

} // namespace

class tst_modPing : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void addressFromDottedQuad_data();
    void addressFromDottedQuad();
    void answeredEchoGivesRoundTrip();
    void failedEchoGivesMinusStatus();
    void echoTheSystemForbidsSaysSo();
    void realEchoWithoutRightsSaysNotAllowed();
    void rejectedAddressSendsNothing_data();
    void rejectedAddressSendsNothing();
    void noAnswerAfterContextIsGone();
    void liveLoopbackEcho();
};

// Qt Test runs this after every test and every data row. The installed senders capture local
// variables of their test by reference, so none may remain for the next one.
void tst_modPing::cleanup() {
    Ping::SetPinger({});
}

void tst_modPing::addressFromDottedQuad_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("ok");
    // The first part goes into the lowest byte: 192 is C0, 168 is A8, then 00 and 01, which reads
    // 0x0100A8C0 from the top byte down.
    QTest::newRow("first part lowest") << "192.168.0.1" << quint32(0x0100A8C0) << true;
    QTest::newRow("all zero") << "0.0.0.0" << quint32(0) << true;
    QTest::newRow("all 255") << "255.255.255.255" << quint32(0xFFFFFFFF) << true;
    QTest::newRow("part above 255") << "300.1.1.1" << quint32(0) << false;
    QTest::newRow("host name") << "server.example" << quint32(0) << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << quint32(0) << false;
    QTest::newRow("three parts") << "1.2.3" << quint32(0) << false;
    QTest::newRow("empty part") << "1..3.4" << quint32(0) << false;
    QTest::newRow("not a number") << "1.2.x.4" << quint32(0) << false;
    QTest::newRow("sign") << "1.2.+3.4" << quint32(0) << false;
}

void tst_modPing::addressFromDottedQuad() {
    QFETCH(QString, text);
    QFETCH(quint32, value);
    QFETCH(bool, ok);
    // Starts as the opposite of what is expected, so the test fails if the function leaves the
    // flag untouched.
    bool converted = !ok;
    // A rejected text gives 0, which is also the value of 0.0.0.0. Only the flag tells the two
    // apart.
    QCOMPARE(modPing::AddressFromDottedQuad(text, &converted), value);
    QCOMPARE(converted, ok);
    if (ok) QCOMPARE(modPing::DottedQuad(value), text);
}

void tst_modPing::answeredEchoGivesRoundTrip() {
    QStringList asked;
    Ping::SetPinger([&asked](const QString& address, int timeoutMs, Ping::Callback done) {
        asked << address + "/" + QString::number(timeoutMs);
        done(17);
    });
    QObject context;
    const Outcome out = ping(&context, "10.0.0.7");
    QVERIFY(out.done);
    QCOMPARE(out.result, 17);
    QCOMPARE(out.reply.Status, quint32(modPing::StatusSuccess));
    QCOMPARE(out.reply.RoundTripTime, quint32(17));
    QCOMPARE(out.reply.Address, modPing::AddressFromDottedQuad("10.0.0.7"));
    // Exactly one request went out, with the address unchanged and a time limit of 200 ms.
    QCOMPARE(asked, QStringList{"10.0.0.7/200"});
}

void tst_modPing::failedEchoGivesMinusStatus() {
    Ping::SetPinger([](const QString&, int, Ping::Callback done) { done(-1); });
    QObject context;
    const Outcome out = ping(&context, "10.0.0.7");
    QVERIFY(out.done);
    QVERIFY(out.result < 0);
    // The test does not fix which status a general failure gets, only that result and status
    // agree.
    QCOMPARE(out.result, -qint32(out.reply.Status));
    QCOMPARE(out.reply.RoundTripTime, quint32(0));
}

void tst_modPing::echoTheSystemForbidsSaysSo() {
    Ping::SetPinger([](const QString&, int, Ping::Callback done) { done(Ping::NotAllowed); });
    QObject context;
    const Outcome out = ping(&context, "10.0.0.7");
    QVERIFY(out.done);
    QCOMPARE(out.reply.Status, quint32(modPing::StatusNotAllowed));
    QCOMPARE(out.result, -qint32(modPing::StatusNotAllowed));
}

void tst_modPing::realEchoWithoutRightsSaysNotAllowed() {
    // Counterpart of liveLoopbackEcho: the answer of Ping::Available() decides which of the two
    // runs and which is skipped.
    if (Ping::Available()) QSKIP("this machine allows ICMP sockets");
    QObject context;
    const Outcome out = ping(&context, "127.0.0.1");
    QVERIFY(out.done);
    QCOMPARE(out.reply.Status, quint32(modPing::StatusNotAllowed));
}

void tst_modPing::rejectedAddressSendsNothing_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("host name") << "localhost";
    QTest::newRow("part above 255") << "127.0.0.256";
    QTest::newRow("empty") << "";
}

void tst_modPing::rejectedAddressSendsNothing() {
    QFETCH(QString, address);
    int echoes = 0;
    Ping::SetPinger([&echoes](const QString&, int, Ping::Callback done) {
        ++echoes;
        done(1);
    });
    QObject context;
    const Outcome out = ping(&context, address);
    QVERIFY(out.done);
    // Even localhost is refused, since only dotted quads are accepted. The caller still gets an
    // answer, but the sender is never asked.
    QCOMPARE(echoes, 0);
    QCOMPARE(out.result, -qint32(modPing::StatusBadDestination));
}

void tst_modPing::noAnswerAfterContextIsGone() {
    Ping::Callback pending;
    // Keeps the callback instead of answering, so the echo is still open when the context is
    // destroyed at the end of the block.
    Ping::SetPinger([&pending](const QString&, int, Ping::Callback done) { pending = done; });
    bool called = false;
    {
        QObject context;
        modPing::PingAddress(&context, "10.0.0.1",
                             [&called](qint32, const modPing::EchoReply&) { called = true; });
    }
    // Makes sure a request was really under way. Otherwise the last check would pass without
    // having tested anything.
    QVERIFY(pending);
    pending(5);
    QVERIFY(!called);
}

void tst_modPing::liveLoopbackEcho() {
    if (!Ping::Available()) QSKIP("this machine allows no ICMP socket");
    QObject context;
    const Outcome out = ping(&context, "127.0.0.1");
    QVERIFY(out.done);
    QCOMPARE(out.reply.Status, quint32(modPing::StatusSuccess));
    QCOMPARE(out.result, qint32(out.reply.RoundTripTime));
    QVERIFY(out.result >= 0 && out.result < 200);
}

QTEST_MAIN(tst_modPing)
#include "tst_modPing.moc"
