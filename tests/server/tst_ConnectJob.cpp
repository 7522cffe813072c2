/*
 * Runs a server window's connect against a scripted game server and checks how its job ends, what
 * the server was asked and what the user is shown. Each test starts the connect, finds the running
 * job among the window's children and puts a spy on its ended signal before stepping further,
 * since a spy cannot see an ending emitted before it exists. The connect is then left to finish or
 * is cut off once the server has been asked for g_password. The restart test spies on both jobs,
 * so that an ending can be told apart by the job it came from.
 */
#include "ConnectScript.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "server/connection/jobs/ConnectJob.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The connect is one job of its window: whichever way it ends (answered,
// refused, silent, cut off by the admin or by the window's close), it ends
// once, and the window shows that ending and no other.
class tst_ConnectJob : public QObject {
    Q_OBJECT
private slots:
    void theConnectEndsOnceEachWay_data();
    void theConnectEndsOnceEachWay();
    void aConnectStartedAgainEndsTheFirstOnce();
};

namespace {

// The connect under way in the window.
ConnectJob* connectOf(const frmMainSub* window) {
    // A job that has ended can remain a child of the window until it is deleted, so Running()
    // picks out the current one. The result is null when none runs, which callers check before
    // they attach a spy.
    for (ConnectJob* job : window->findChildren<ConnectJob*>())
        if (job->Running()) return job;
    return nullptr;
}

// Calls the console's Enter handler directly, so the effects of the command can be checked as soon
// as this returns.
void type(frmMainSub* window, const QString& line) {
    window->Features().console->cbCommand->setEditText(line);
    window->Features().console->cbCommand_Enter();
}

} // namespace

void tst_ConnectJob::theConnectEndsOnceEachWay_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("ending");   // RconAction::Ending
    QTest::addColumn<QString>("pane"); // how the main window's first pane begins
    QTest::addColumn<QList<QByteArray>>("received");
    // These lists are compared whole with what the server received, so order and repeats count as
    // well as names.
    const QList<QByteArray> all{"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs"};
    const QList<QByteArray> upToPassword{"gamename", "g_password"};
    QTest::newRow("answered") << "answered" << int(RconAction::Ending::Sent) << "Connected to" << all;
    QTest::newRow("refused: wrong password")
        << "refused" << int(RconAction::Ending::Refused) << "You have entered the wrong rconpassword"
        << QList<QByteArray>{"gamename"};
    // The list holds QueryTriesGapEngine copies of "gamename": the same question is retried and
    // the connect never gets to g_password.
    QTest::newRow("silent") << "silent" << int(RconAction::Ending::Silent) << "Connection error"
                            << QList<QByteArray>(RconQueue::QueryTriesGapEngine, "gamename");
    QTest::newRow("Disconnect") << "disconnect" << int(RconAction::Ending::NotSent) << "Disconnected from"
                                << upToPassword;
    QTest::newRow("typed /disconnect")
        << "/disconnect" << int(RconAction::Ending::NotSent) << "Disconnected from" << upToPassword;
    // The pane text is empty because the test returns before comparing it when the window is
    // closed.
    QTest::newRow("window closed") << "close" << int(RconAction::Ending::NotSent) << "" << upToPassword;
}

void tst_ConnectJob::theConnectEndsOnceEachWay() {
    QFETCH(QString, way);
    QFETCH(int, ending);
    QFETCH(QString, pane);
    QFETCH(QList<QByteArray>, received);
    ServerWindowFixture f;
    f.stepWaits();
    PromptScript prompts;
    AnswerConnect(f.server, "Call of Duty 4");
    if (way == "refused") {
        f.server.setWrongPasswordText("Bad rconpassword.\n");
        f.server.setPassword("other");
    }
    // Must follow AnswerConnect, so that the empty reply list takes the place of the scripted
    // gamename answer.
    if (way == "silent") f.server.on("gamename", QList<FakeGameServer::Reply>{});
    f.startConnect();
    QPointer<ConnectJob> job = connectOf(f.window);
    QVERIFY(job);
    QSignalSpy ended(job, &RconAction::ended);
    // Turns null when the window is deleted, which f.window, if a plain pointer, would not show.
    QPointer<frmMainSub> window(f.window);
    if (way == "answered" || way == "refused" || way == "silent") {
        QVERIFY(f.finishConnect());
    } else {
        // Cut off while the server is asked for the game password.
        while (!RconCommands(f.server).contains("g_password"))
            QVERIFY(f.tick());
        QCOMPARE(ended.size(), 0);
        if (way == "disconnect") f.window->Run(WindowOperation::Disconnect);
        if (way == "/disconnect") type(f.window, "/disconnect");
        if (way == "close") f.window->close();
    }
    // The job has to be deleted, not just stopped. The spy keeps its recorded signals after that,
    // so the checks below can still read them.
    QVERIFY(QTest::qWaitFor([&] { return !job; }, 5000));
    QVERIFY(f.settle());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(int(ended.first().first().value<RconAction::Result>().ending), ending);
    // Nothing more goes out for it, and what went is what its way asked.
    if (window) QVERIFY(!f.tick());
    QCOMPARE(RconCommands(f.server), received);
    QCOMPARE(ended.size(), 1);
    if (way == "close") {
        QVERIFY(QTest::qWaitFor([&] { return !window; }, 5000));
        QCOMPARE(prompts.asked().size(), 0);
        return;
    }
    QVERIFY(window);
    QVERIFY(!f.window->Connection()->Connecting());
    QCOMPARE(f.window->Connection()->Game(),
             way == "answered" ? QString("cod4") : QString(Games::kNotConnected));
    // A refusal is read from the message bar, the other endings from the first pane.
    const QString shown =
        ending == int(RconAction::Ending::Refused) ? f.main->MessageBarText() : f.main->PaneText(0);
    QVERIFY2(shown.startsWith(pane), qPrintable(shown));
    // No box: the console and the bars tell every way.
    QCOMPARE(prompts.asked().size(), 0);
}

// "/connect" typed while a connect runs: the first ends once, cut off, and
// tells nothing; the second runs from the first question and connects.
void tst_ConnectJob::aConnectStartedAgainEndsTheFirstOnce() {
    ServerWindowFixture f;
    f.stepWaits();
    AnswerConnect(f.server, "Call of Duty 4");
    f.startConnect();
    QPointer<ConnectJob> first = connectOf(f.window);
    QVERIFY(first);
    QSignalSpy firstEnded(first, &RconAction::ended);
    while (!RconCommands(f.server).contains("g_password"))
        QVERIFY(f.tick());
    type(f.window, "/connect");
    // No tick comes between the command and this check, so the first job must end while "/connect"
    // is being handled.
    QCOMPARE(firstEnded.size(), 1);
    QCOMPARE(int(firstEnded.first().first().value<RconAction::Result>().ending),
             int(RconAction::Ending::NotSent));
    QPointer<ConnectJob> second = connectOf(f.window);
    QVERIFY(second);
    QVERIFY(second != first);
    QSignalSpy secondEnded(second, &RconAction::ended);
    QVERIFY(f.finishConnect());
    QVERIFY(f.settle());
    QCOMPARE(firstEnded.size(), 1);
    QCOMPARE(secondEnded.size(), 1);
    QCOMPARE(int(secondEnded.first().first().value<RconAction::Result>().ending),
             int(RconAction::Ending::Sent));
    // Two questions come from the first connect and four from the second, which starts over at
    // gamename instead of resuming after g_password.
    QCOMPARE(RconCommands(f.server), (QList<QByteArray>{"gamename", "g_password", "gamename", "g_password",
                                                        "sv_punkbuster", "PB_SV_AutoSs"}));
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    QVERIFY2(f.window->Connection()->StatusText().startsWith("Connected to"),
             qPrintable(f.window->Connection()->StatusText()));
    QVERIFY(!f.window->Features().txtConsole->toPlainText().contains("Not sent"));
}

QTEST_MAIN(tst_ConnectJob)
#include "tst_ConnectJob.moc"
