// The retrieval of a settings dialog's values, without a window: its steps
// against the fake game server, each step's reply read into the rows it
// names, a silent "cvardump" listed again with "cvarlist", and a step that
// cannot go out ending the retrieval with what it would have read unread.
#include "FakeGameServer.h"
#include "TestHome.h"
#include "dialogs/engine/ValueRetrieval.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"

#include <QHash>
#include <QPointer>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ServerVariables;

namespace {

constexpr Step kSteps[] = {{.action = Action::List, .text = "t_"},      {.action = Action::Parse},
                           {.action = Action::Query, .text = "t_name"}, {.action = Action::Parse},
                           {.action = Action::List, .text = "u_"},      {.action = Action::Parse}};
constexpr Retrieval kRows[] = {
    {.control = "txtUrl", .step = 1, .name = "t_url"},
    {.control = "ckPure", .step = 1, .name = "t_pure", .reading = Reading::State},
    {.control = "txtName", .step = 3, .source = Source::Query, .name = "t_name"},
    {.control = "txtMotd", .step = 5, .name = "u_motd"},
};
constexpr Descriptor kDumping{
    .interval = 10000, .listingWord = "cvardump", .steps = kSteps, .retrieval = kRows};
constexpr Descriptor kListing{
    .interval = 10000, .listingWord = "dvarlist", .steps = kSteps, .retrieval = kRows};

// A connection on the fake server, as a finished connect leaves it.
struct Reader : ValueRetrieval::Fields {
    TestHome home;
    FakeGameServer server;
    ServerConnection connection;
    QTimer timer;
    const Descriptor& descriptor;
    QHash<QString, QString> shown; // control -> value assigned
    QStringList hidden;            // controls the dialog does not show
    QPointer<ValueRetrieval> retrieval;
    // How it ended, as its dialog hears it.
    QList<RconAction::Ending> endings;
    QStringList notRead;
    bool failed = false;

    explicit Reader(const Descriptor& d) : descriptor(d) {
        ConnectionProfile profile;
        profile.address = QStringLiteral("127.0.0.1");
        profile.port = QString::number(server.port());
        profile.password = QStringLiteral("secret");
        connection.UseProfile(profile);
        connection.Recognise(QStringLiteral("cod4"));
        server.setGame("cod4");
        connection.OpenSockets();
    }
    // A check box takes 0 or 1 only.
    bool Accepts(const Retrieval& row, const QString& v) const override {
        return row.reading != Reading::State || v == QLatin1String("0") || v == QLatin1String("1");
    }
    void Assign(const Retrieval& row, const QString& v) override { shown.insert(row.control, v); }
    bool Offered(const QString& control) const override { return !hidden.contains(control); }
    ValueRetrieval* make() {
        retrieval =
            new ValueRetrieval(connection, &connection, descriptor, QStringLiteral("cod4"), timer, *this);
        QObject::connect(retrieval, &RconAction::ended, [this](const RconAction::Result& r) {
            endings << r.ending;
            notRead = retrieval->NotRead();
            failed = retrieval->Failed();
        });
        return retrieval;
    }
    bool running() const { return retrieval && retrieval->Running(); }
    // The retrieval to its end, each tick once its step's reply is in (the
    // timer's own ticks are held back; its long interval leaves the reply
    // all the time it takes).
    bool run() {
        const QSignalBlocker held(timer);
        if (!retrieval) make();
        retrieval->Start();
        RconQueue& queue = RconQueue::Instance();
        const QString address = connection.QueueAddress();
        for (int ticks = 0; running() && ticks < 20; ++ticks) {
            if (!QTest::qWaitFor(
                    [&] {
                        return !running() ||
                               (timer.isActive() && !queue.InFlight(address) && queue.Waiting() == 0);
                    },
                    5000))
                return false;
            if (!running()) break;
            timer.stop();
            retrieval->Tick();
        }
        return !running() && endings.size() == 1;
    }
};

} // namespace

class tst_ValueRetrieval : public QObject {
    Q_OBJECT
private slots:
    void eachStepReadsItsRows();
    void silentDumpIsListedAgainWithCvarlist();
    void stepThatCannotGoOutEndsTheRetrieval_data();
    void stepThatCannotGoOutEndsTheRetrieval();
};

void tst_ValueRetrieval::eachStepReadsItsRows() {
    Reader r(kListing);
    r.server.on("dvarlist t_", "  t_url \"^1http://x\"\n  t_pure \"2\"\n");
    r.server.on("t_name", "\"t_name\" is:\"Bob^7\" default:\"\"\n");
    r.server.on("dvarlist u_", "  u_motd \"Hello\"\n");
    QVERIFY(r.run());
    QCOMPARE(r.timer.interval(), 10000);
    QCOMPARE(r.server.commands(), QList<QByteArray>({"dvarlist t_", "t_name", "dvarlist u_"}));
    QCOMPARE(r.shown.value("txtUrl"), QString("^1http://x"));
    QCOMPARE(r.shown.value("txtName"), QString("Bob"));
    QCOMPARE(r.shown.value("txtMotd"), QString("Hello"));
    // A value its control refuses is not read.
    QVERIFY(!r.shown.contains("ckPure"));
    QCOMPARE(r.notRead, QStringList{"t_pure"});
    QVERIFY(!r.failed);
    QCOMPARE(r.endings.size(), 1);
}

void tst_ValueRetrieval::silentDumpIsListedAgainWithCvarlist() {
    // A server whose console log is off prints nothing for "cvardump".
    Reader r(kDumping);
    r.server.on("cvarlist t_", "S     t_url \"http://x\"\n      t_pure \"1\"\n");
    r.server.on("t_name", "\"t_name\" is:\"Bob\" default:\"\"\n");
    r.server.on("cvarlist u_", "      u_motd \"Hello\"\n");
    QVERIFY(r.run());
    // The rest of the retrieval lists with "cvarlist" at once.
    QCOMPARE(r.server.commands(), QList<QByteArray>({"cvardump t_", "cvarlist t_", "t_name", "cvarlist u_"}));
    QCOMPARE(r.shown.value("txtUrl"), QString("http://x"));
    QCOMPARE(r.shown.value("ckPure"), QString("1"));
    QCOMPARE(r.shown.value("txtMotd"), QString("Hello"));
    QVERIFY(r.notRead.isEmpty());
}

void tst_ValueRetrieval::stepThatCannotGoOutEndsTheRetrieval_data() {
    QTest::addColumn<bool>("afterFirstListing"); // the sockets close after it, else before the start
    QTest::addColumn<QStringList>("notRead");
    QTest::addColumn<QList<QByteArray>>("commands");
    // What the dialog hides (txtMotd) is not counted as missed.
    QTest::newRow("at the start") << false << QStringList({"t_url", "t_pure", "t_name"})
                                  << QList<QByteArray>{};
    QTest::newRow("at the query") << true << QStringList{"t_name"} << QList<QByteArray>{"dvarlist t_"};
}

void tst_ValueRetrieval::stepThatCannotGoOutEndsTheRetrieval() {
    QFETCH(bool, afterFirstListing);
    QFETCH(QStringList, notRead);
    QFETCH(QList<QByteArray>, commands);
    Reader r(kListing);
    r.hidden = {"txtMotd"};
    r.server.on("dvarlist t_", "  t_url \"http://x\"\n  t_pure \"1\"\n");
    r.make();
    if (afterFirstListing)
        QObject::connect(r.retrieval, &ValueRetrieval::stepped, r.retrieval, [&](int step) {
            if (step == 2) r.connection.CloseOnDisconnect();
        });
    else
        r.connection.CloseOnDisconnect();
    QVERIFY(r.run());
    QVERIFY(r.failed);
    QCOMPARE(r.notRead, notRead);
    QCOMPARE(r.endings.size(), 1);
    QVERIFY(!r.timer.isActive());
    QTest::qWait(50);
    QCOMPARE(r.server.commands(), commands);
    QCOMPARE(r.shown.value("txtUrl"), afterFirstListing ? QString("http://x") : QString());
}

QTEST_GUILESS_MAIN(tst_ValueRetrieval)
#include "tst_ValueRetrieval.moc"
