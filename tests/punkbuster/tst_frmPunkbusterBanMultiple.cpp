// Banning one GUID on the servers of several stored profiles: one datagram
// per server two seconds apart, the replies filed by server, the run's one
// ending once its last server answered or stayed silent, the summary.
#include "EnginePrints.h"
#include "FakeGameServer.h"
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "platform/App.h"
#include "platform/UdpSocket.h"
#include "profiles/ProfileStore.h"
#include "punkbuster/GuidBanOnServer.h"
#include "punkbuster/MultiServerBanRun.h"
#include "punkbuster/frmPunkbusterBanMultiple.h"
#include "server/connection/model/ServerConnection.h"
#include "shell/frmMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <optional>

namespace {

const QString kGuid = "aaaabbbbccccddddeeeeffff00003333";
const MultiServerBan::Player kPlayer{
    .guid = kGuid, .name = "Bob", .address = "1.2.3.4:28960", .reason = "cheat"};

QByteArray Expected(const QByteArray& password) {
    return "\xFF\xFF\xFF\xFFrcon " + password + " pb_sv_BanGuid \"" + kGuid.toLatin1() +
           "\" \"Bob\" 1.2.3.4:28960 \"cheat\"";
}

// Three servers saved as profiles A (bans), B (refuses the password) and C
// (silent), with the main window the program has.
struct Scene {
    ServerWindowFixture f;
    FakeGameServer a, b, c;
    PromptScript prompts;
    Scene() {
        a.setPassword("pa");
        a.otherwise({FakeGameServer::Reply{"PunkBuster Server: Ban Added to Ban List\n"}});
        b.setPassword("right");
        b.setWrongPasswordText("Invalid password.\n");
        c.setPassword("pc");
        save("A", a.port(), "pa");
        save("B", b.port(), "wrong");
        save("C", c.port(), "pc");
    }
    static void save(const QString& name, quint16 port, const QString& password,
                     const QString& game = "cod4") {
        QVERIFY(ProfileStore::Write(name, {.ip = "127.0.0.1",
                                           .port = QString::number(port),
                                           .password = password,
                                           .name = "Admin",
                                           .game = game}));
    }
};

// The run's turns one after another instead of two seconds apart, for the
// tests of what a run files (threeServersOneSummary keeps the two seconds):
// the run's timer still runs while servers wait for their turn, but the
// turns come from tick(). The answers are waited for as the run waits.
class Ticks {
public:
    explicit Ticks(frmPunkbusterBanMultiple& d) : d_(d) {}
    // Gives the turns still due; true once every server has had its turn.
    bool runTurns(int maxTicks = 10) {
        for (int i = 0; i < maxTicks && timer() && timer()->isActive(); ++i)
            tick();
        return !timer() || !timer()->isActive();
    }
    void tick() {
        QVERIFY(timer() && timer()->isActive());
        turn();
        QCoreApplication::processEvents();
    }
    // One turn without the events after it: the ban it started on its
    // server, nothing of which has run yet (none when its server gets none).
    GuidBanOnServer* turn() {
        QTimer* t = timer();
        if (!t || !t->isActive()) return nullptr;
        // The run may end with the turn (a server that gets no ban).
        const QPointer<MultiServerBanRun> run = d_.Run();
        const QList<GuidBanOnServer*> before = run->findChildren<GuidBanOnServer*>();
        t->setInterval(3600 * 1000);
        FireTimer(*t);
        if (!run) return nullptr;
        for (GuidBanOnServer* ban : run->findChildren<GuidBanOnServer*>())
            if (!before.contains(ban)) return ban;
        return nullptr;
    }

private:
    QTimer* timer() const {
        MultiServerBanRun* run = d_.Run();
        return run ? run->findChild<QTimer*>("tmrBan") : nullptr;
    }
    frmPunkbusterBanMultiple& d_;
};

void select(frmPunkbusterBanMultiple& d, const QStringList& names) {
    d.lstProfiles->clearSelection();
    for (int i = 0; i < d.lstProfiles->count(); ++i)
        d.lstProfiles->item(i)->setSelected(names.contains(d.lstProfiles->item(i)->text()));
}

// The admin picks the profiles, clicks Ban and confirms it; the run goes to
// its end, and its summary is the box numbered `summary`.
bool runBan(Scene& s, frmPunkbusterBanMultiple& d, Ticks& ticks, const QStringList& profiles,
            int summary = 1) {
    select(d, profiles);
    s.prompts.answer(Prompt::Answer::Ok);
    d.cmdBan->click();
    return ticks.runTurns() && QTest::qWaitFor([&] { return s.prompts.asked().size() == summary; }, 8000);
}

QString Summary(const QString& completed, const QString& failed, const QString& offline,
                const QString& badRcon) {
    return "Servers completed:\r\n" + completed + "\r\n\r\nServers failed (already banned?):\r\n" + failed +
           "\r\n\r\nServers failed (offline):\r\n" + offline + "\r\n\r\nServers failed (bad rcon):\r\n" +
           badRcon + "\r\n\r\nServers failed (no rcon):\r\n<none>";
}

} // namespace

class tst_frmPunkbusterBanMultiple : public QObject {
    Q_OBJECT
private slots:
    void threeServersOneSummary();
    void theRunEndsOnceWhenItsLastServerAnsweredOrStayedSilent_data();
    void theRunEndsOnceWhenItsLastServerAnsweredOrStayedSilent();
    void aRunEndsWithItsDialog();
    void aLateAnswerStaysWithItsServer();
    void theBanIsReadInEveryDatagramOfTheReply_data();
    void theBanIsReadInEveryDatagramOfTheReply();
    void strangerIsIgnoredAndRunsStartEmpty();
    void unusablePortIsOfflineWithoutDatagram();
    void gameWithoutPunkBusterIsSkipped();
    void noSelectionDoesNothing();
    void noProfilesSaysWhereItLooked();
};

void tst_frmPunkbusterBanMultiple::threeServersOneSummary() {
    Scene s;
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    QCOMPARE(d.lstProfiles->count(), 3);
    select(d, {"A", "B", "C"});
    s.prompts.answer(Prompt::Answer::Ok);
    QElapsedTimer clock;
    clock.start();
    d.cmdBan->click();
    QVERIFY(!d.cmdBan->isEnabled());
    QCOMPARE(d.lblWinsockStatus->text(), QString("Processing..."));
    QTRY_COMPARE_WITH_TIMEOUT(s.prompts.asked().size(), 1, 15000);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 7200, qPrintable(QString::number(took)));
    QCOMPARE(s.prompts.last().text, Summary("-A", "<none>", "-C", "-B"));
    QCOMPARE(s.prompts.last().icon, Prompt::Icon::Warning);
    QCOMPARE(s.a.received().size(), 1);
    QCOMPARE(s.a.received()[0].bytes, Expected("pa"));
    QCOMPARE(s.b.received()[0].bytes, Expected("wrong"));
    QCOMPARE(s.c.received()[0].bytes, Expected("pc"));
    // One server every two seconds (the three servers started together).
    const qint64 ab = s.b.received()[0].sentMs - s.a.received()[0].sentMs;
    const qint64 bc = s.c.received()[0].sentMs - s.b.received()[0].sentMs;
    QVERIFY2(ab >= 1800 && bc >= 1800, qPrintable(QString("%1 %2").arg(ab).arg(bc)));
    QVERIFY(d.cmdBan->isEnabled());
    QCOMPARE(d.lblWinsockStatus->text(), QString());
}

void tst_frmPunkbusterBanMultiple::theRunEndsOnceWhenItsLastServerAnsweredOrStayedSilent_data() {
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<bool>("lastSilent");
    QTest::addColumn<QString>("summary");
    QTest::newRow("every server answers")
        << QStringList{"A", "B"} << false << Summary("-A", "<none>", "<none>", "-B");
    QTest::newRow("the last server stays silent")
        << QStringList{"A", "C"} << true << Summary("-A", "<none>", "-C", "<none>");
}

// The run ends once, when its last server's ban has ended: at once when it
// answered, once its wait ran out when it stayed silent. The dialog shows
// the servers done meanwhile, and the summary once the run has ended.
void tst_frmPunkbusterBanMultiple::theRunEndsOnceWhenItsLastServerAnsweredOrStayedSilent() {
    QFETCH(QStringList, profiles);
    QFETCH(bool, lastSilent);
    QFETCH(QString, summary);
    Scene s;
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    select(d, profiles);
    s.prompts.answer(Prompt::Answer::Ok);
    d.cmdBan->click();
    const QPointer<MultiServerBanRun> run = d.Run();
    QVERIFY(run);
    QStringList endings;
    QObject::connect(run, &MultiServerBanRun::ended, [&endings](const RconAction::Result& result) {
        endings << RconAction::EndingText(result.ending);
    });
    QCOMPARE(d.pbBan->maximum(), 2);
    QCOMPARE(d.pbBan->value(), 0);
    // The first server answers: one of two done, the run goes on.
    ticks.tick();
    QTRY_COMPARE_WITH_TIMEOUT(d.pbBan->value(), 1, 5000);
    QVERIFY(endings.isEmpty());
    QVERIFY(!d.cmdBan->isEnabled());
    QCOMPARE(d.lblWinsockStatus->text(), QString("Processing..."));
    // The last server's turn.
    QElapsedTimer clock;
    clock.start();
    ticks.tick();
    QTRY_COMPARE_WITH_TIMEOUT(endings.size(), 1, 8000);
    const qint64 took = clock.elapsed();
    if (lastSilent)
        QVERIFY2(took >= MultiServerBanRun::TurnMs * 9 / 10, qPrintable(QString::number(took)));
    else
        QVERIFY2(took < MultiServerBanRun::TurnMs * 9 / 10, qPrintable(QString::number(took)));
    QCOMPARE(endings.first(), QString("sent"));
    QCOMPARE(s.prompts.asked().size(), 1);
    QCOMPARE(s.prompts.last().text, summary);
    QCOMPARE(d.pbBan->value(), 0);
    QVERIFY(d.cmdBan->isEnabled());
    QCOMPARE(d.lblWinsockStatus->text(), QString());
    QVERIFY(!d.Run());
    // Gone once it has ended, without a second ending.
    QTRY_VERIFY_WITH_TIMEOUT(!run, 5000);
    QCOMPARE(endings.size(), 1);
    QCOMPARE(s.prompts.asked().size(), 1);
}

// The dialog goes in the middle of a run: the run ends with it, and so does
// the ban waiting for its server's answer; the servers whose turn had not
// come get nothing, and no summary shows.
void tst_frmPunkbusterBanMultiple::aRunEndsWithItsDialog() {
    Scene s;
    // A's profile aims at the silent server.
    Scene::save("A", s.c.port(), "pc");
    auto* d = new frmPunkbusterBanMultiple(kPlayer, s.f.main.get());
    d->show();
    Ticks ticks(*d);
    select(*d, {"A", "B"});
    d->cmdBan->click();
    const QPointer<MultiServerBanRun> run = d->Run();
    QVERIFY(run);
    QStringList runEndings, banEndings;
    QObject::connect(run, &MultiServerBanRun::ended, [&runEndings](const RconAction::Result& result) {
        runEndings << RconAction::EndingText(result.ending);
    });
    ticks.tick();
    QTRY_COMPARE_WITH_TIMEOUT(s.c.received().size(), 1, 5000);
    const QPointer<GuidBanOnServer> ban = d->findChild<GuidBanOnServer*>();
    QVERIFY(ban);
    QVERIFY(ban->Running());
    QObject::connect(ban, &RconAction::ended, [&banEndings](const RconAction::Result& result) {
        banEndings << RconAction::EndingText(result.ending);
    });
    delete d;
    QCOMPARE(runEndings, QStringList{"not sent"});
    QCOMPARE(banEndings, QStringList{"not sent"});
    QVERIFY(!run);
    QVERIFY(!ban);
    QVERIFY(s.b.received().isEmpty());
    QVERIFY(s.prompts.asked().isEmpty());
}

void tst_frmPunkbusterBanMultiple::aLateAnswerStaysWithItsServer() {
    // A answers after the next server's turn has come: each server gets
    // its own ban with its own password, and A's answer still counts for A.
    Scene s;
    s.a.otherwise({FakeGameServer::Reply{"PunkBuster Server: Ban Added to Ban List\n", 2400}});
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    select(d, {"A", "B"});
    s.prompts.answer(Prompt::Answer::Ok);
    d.cmdBan->click();
    QTRY_COMPARE_WITH_TIMEOUT(s.prompts.asked().size(), 1, 15000);
    QCOMPARE(s.a.received().size(), 1);
    QCOMPARE(s.a.received()[0].bytes, Expected("pa"));
    QCOMPARE(s.b.received().size(), 1);
    QCOMPARE(s.b.received()[0].bytes, Expected("wrong"));
    QCOMPARE(s.prompts.last().text, Summary("-A", "<none>", "<none>", "-B"));
}

void tst_frmPunkbusterBanMultiple::theBanIsReadInEveryDatagramOfTheReply_data() {
    QTest::addColumn<QList<QByteArray>>("prints"); // A's reply, one print each
    QTest::addColumn<int>("bufferBytes");          // of the engine's print buffer
    QTest::addColumn<QByteArray>("answer");        // the ban's own line among the prints
    QTest::addColumn<int>("answerDatagram");       // the datagram of A's reply that holds it
    QTest::addColumn<QString>("summary");
    using P = QList<QByteArray>;
    const QByteArray added = "PunkBuster Server: Ban Added to Ban List\n";
    const QByteArray failed = "PunkBuster Server: Ban Failed\n";
    const QString completedOnBoth = Summary("-A\r\n-B", "<none>", "<none>", "<none>");
    const QString failedOnA = Summary("-B", "-A", "<none>", "<none>");
    // PunkBuster's notice of a player who joined under the answer's words.
    const QByteArray namedAdded =
        QByteArray(RealReplies::kPunkBusterJoin).replace("Joiner", "Ban Added to Ban List");
    const P before{RealReplies::kPunkBusterLine, RealReplies::kEventLine};
    const P after{RealReplies::kPunkBusterLeft, RealReplies::kEventLine};
    // PunkBuster prints each of its lines in one print, the same on every
    // engine; what differs is the buffer the engine sends the prints through.
    QList<int> buffers;
    for (const EnginePrints::FormRow& row : EnginePrints::Forms()) {
        if (buffers.contains(row.bufferBytes)) continue;
        buffers << row.bufferBytes;
        const int bytes = row.bufferBytes;
        // Joining players' notices, one more than the buffer holds: the
        // next print goes into the next datagram after the last of them.
        const P joins((bytes - 1) / int(RealReplies::kPunkBusterJoin.size()) + 1,
                      RealReplies::kPunkBusterJoin);
        // A print longer than the buffer (a mod's script prints any length):
        // the engine cuts it where the datagram fills, and its line end is
        // lost with the rest.
        const P cut{"Going to CS_ZOMBIE for " + QByteArray(bytes, 'B') + "\n"};
        const auto add = [&](const char* name, const P& prints, const QByteArray& answer, int datagram,
                             const QString& summary) {
            QTest::addRow("%d-byte buffer: %s", bytes, name)
                << prints << bytes << answer << datagram << summary;
        };
        add("events before and after the answer", before + P{added} + after, added, 0, completedOnBoth);
        add("the answer first, events fill the next datagrams", P{added} + joins + joins + after, added, 0,
            completedOnBoth);
        add("events fill the first datagram, the ban's own line in the second", joins + P{added} + after,
            added, 1, completedOnBoth);
        add("a print cut where its datagram filled, the ban's own line the next datagram's first",
            before + cut + P{added} + after, added, 2, completedOnBoth);
        add("a joining player named as the answer, then the ban fails", P{namedAdded, failed}, failed, 0,
            failedOnA);
        add("a joining player named as the answer in the first datagram, the failure in the second",
            P{namedAdded} + joins + P{failed} + after, failed, 1, failedOnA);
        add("a joining player named as the answer, a cut print, the failure the next datagram's first",
            P{namedAdded} + cut + P{failed}, failed, 2, failedOnA);
    }
}

// PunkBuster prints its events into the reply, and the engine sends the
// prints on through its print buffer: on A they may fill the first
// datagrams, and the ban's own line comes in a later one, also right after
// a print the buffer cut. A's ban is filed by PunkBuster's own answer line,
// never by a player's name in another line nor by a line glued to a cut.
// B answers in one datagram, completed.
void tst_frmPunkbusterBanMultiple::theBanIsReadInEveryDatagramOfTheReply() {
    QFETCH(QList<QByteArray>, prints);
    QFETCH(int, bufferBytes);
    QFETCH(QByteArray, answer);
    QFETCH(int, answerDatagram);
    QFETCH(QString, summary);
    Scene s;
    const QList<FakeGameServer::Reply> reply = FakeGameServer::PrintedThroughBuffer(prints, bufferBytes);
    int holding = -1;
    for (int i = 0; i < reply.size() && holding < 0; ++i)
        if (reply[i].text.contains(answer)) holding = i;
    QCOMPARE(holding, answerDatagram);
    s.a.otherwise(reply);
    s.b.otherwise(FakeGameServer::PrintedThroughBuffer(
        {RealReplies::kPunkBusterJoin, "PunkBuster Server: Ban Added to Ban List\n"}, bufferBytes));
    Scene::save("B", s.b.port(), "right");
    std::optional<RconAction::Result> onA;
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    select(d, {"A", "B"});
    s.prompts.answer(Prompt::Answer::Ok);
    d.cmdBan->click();
    GuidBanOnServer* banOnA = ticks.turn();
    QVERIFY(banOnA);
    QObject::connect(banOnA, &RconAction::ended, [&onA](const RconAction::Result& result) { onA = result; });
    QVERIFY(ticks.runTurns());
    QTRY_COMPARE_WITH_TIMEOUT(s.prompts.asked().size(), 1, 8000);
    // A's ban ended with the datagram that answered it, not after the wait
    // for more of its reply.
    QVERIFY(onA);
    QCOMPARE(RconAction::EndingText(onA->ending), QString("sent"));
    QVERIFY(onA->reply.complete);
    QCOMPARE(s.a.repliesSent(), reply.size());
    QCOMPARE(s.b.received().size(), 1);
    QCOMPARE(s.b.received()[0].bytes, Expected("right"));
    QCOMPARE(s.prompts.last().text, summary);
}

void tst_frmPunkbusterBanMultiple::strangerIsIgnoredAndRunsStartEmpty() {
    Scene s;
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    select(d, {"A", "C"});
    s.prompts.answer(Prompt::Answer::Ok);
    d.cmdBan->click();
    ticks.tick();
    ticks.tick();
    // C's turn: a stranger answers in its place.
    QTRY_COMPARE_WITH_TIMEOUT(s.c.received().size(), 1, 8000);
    ServerConnection* toC = nullptr;
    for (ServerConnection* connection : d.findChildren<ServerConnection*>())
        if (connection->ServerPortText() == QString::number(s.c.port())) toC = connection;
    QVERIFY(toC);
    QUdpSocket stranger;
    stranger.writeDatagram("\xFF\xFF\xFF\xFFprint\nPunkBuster Server: Ban Added to Ban List\n",
                           QHostAddress::LocalHost, toC->UDPQueries->BoundPort());
    QVERIFY(ticks.runTurns());
    QTRY_COMPARE_WITH_TIMEOUT(s.prompts.asked().size(), 1, 8000);
    QCOMPARE(s.prompts.last().text, Summary("-A", "<none>", "-C", "<none>"));
    // A second run knows only its own server.
    QVERIFY(runBan(s, d, ticks, {"C"}, 2));
    QCOMPARE(s.prompts.last().text, Summary("<none>", "<none>", "-C", "<none>"));
}

void tst_frmPunkbusterBanMultiple::unusablePortIsOfflineWithoutDatagram() {
    Scene s;
    QVERIFY(ProfileStore::Write(
        "A", {.ip = "127.0.0.1", .port = "abc", .password = "pa", .name = "", .game = ""}));
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    QVERIFY(runBan(s, d, ticks, {"A"}));
    QCOMPARE(s.prompts.last().text, Summary("<none>", "<none>", "-A", "<none>"));
    QVERIFY(s.a.received().isEmpty());
}

void tst_frmPunkbusterBanMultiple::gameWithoutPunkBusterIsSkipped() {
    // Black Ops has no PunkBuster: its profile gets no datagram and closes
    // the summary in a block of its own.
    Scene s;
    Scene::save("D", s.c.port(), "pc", "cod7");
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    QVERIFY(runBan(s, d, ticks, {"A", "D"}));
    QCOMPARE(s.prompts.last().text,
             Summary("-A", "<none>", "<none>", "<none>") + "\r\n\r\nServers skipped (no PunkBuster):\r\n-D");
    QCOMPARE(s.a.received().size(), 1);
    QCOMPARE(s.a.received()[0].bytes, Expected("pa"));
    QVERIFY(s.c.received().isEmpty());
}

void tst_frmPunkbusterBanMultiple::noSelectionDoesNothing() {
    Scene s;
    frmPunkbusterBanMultiple d(kPlayer, s.f.main.get());
    d.show();
    Ticks ticks(d);
    d.cmdBan->click();
    QVERIFY(d.cmdBan->isEnabled());
    // No run, no turn to come.
    QVERIFY(!d.Run());
    QVERIFY(ticks.runTurns());
    QVERIFY(s.a.received().isEmpty());
    QVERIFY(s.prompts.asked().isEmpty());
}

void tst_frmPunkbusterBanMultiple::noProfilesSaysWhereItLooked() {
    ServerWindowFixture f;
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    frmPunkbusterBanMultiple d(kPlayer, f.main.get());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "No profiles \r" + App::Path() + "/Profiles");
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(d.lstProfiles->count(), 0);
}

QTEST_MAIN(tst_frmPunkbusterBanMultiple)
#include "tst_frmPunkbusterBanMultiple.moc"
