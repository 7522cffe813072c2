// What a connect that gives up says: the question the server left
// unanswered and the other rcon client that may keep it busy, not only the
// address, for the games asked which game they run and for Black Ops alike.
#include "ConnectScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QTest>
#include <algorithm>

using Reply = FakeGameServer::Reply;

class tst_ConnectFailureText : public QObject {
    Q_OBJECT
private slots:
    void aBusyServerIsNotBlamedForItsAddress();
    void cod7SilentServerDidNotRespond_data();
    void cod7SilentServerDidNotRespond();
};

// A server that answered the connect's first questions and then dropped one
// however often it was asked: the text names the question and the other
// client that may be using the server, and does not blame the address.
void tst_ConnectFailureText::aBusyServerIsNotBlamedForItsAddress() {
    ServerWindowFixture f;
    f.window->setWindowTitle("Alpha");
    AnswerConnect(f.server, "Call of Duty 4");
    f.server.on("g_password", QList<Reply>{});
    QVERIFY(f.runConnect());
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
    const QString text = f.main->MessageBarText();
    QVERIFY2(text.contains("did not answer \"g_password\"") && text.contains("Another rcon client"),
             qPrintable(text));
    QVERIFY2(!text.contains("wrong IP"), qPrintable(text));
    QVERIFY(RconCommands(f.server).count("g_password") >= 2);
}

// A Black Ops server that leaves a question of the connect unanswered: the
// text names the question and the other rcon client that may be using the
// server, as the other games' text does, and whether it answered before.
void tst_ConnectFailureText::cod7SilentServerDidNotRespond_data() {
    QTest::addColumn<QByteArray>("silentOn"); // the question the server never answers; none: empty answers
    QTest::addColumn<QList<QByteArray>>("asked"); // each question in order, however often it was tried
    QTest::addColumn<QString>("named");
    QTest::newRow("empty answers from the start")
        << QByteArray() << QList<QByteArray>{"sv_ranked"} << "did not answer \"sv_ranked\".";
    QTest::newRow("silent from the start")
        << QByteArray("sv_ranked") << QList<QByteArray>{"sv_ranked"} << "did not answer \"sv_ranked\".";
    QTest::newRow("silent on the password")
        << QByteArray("g_password") << QList<QByteArray>{"sv_ranked", "g_password"}
        << "did not answer \"g_password\" though it answered before.";
}

void tst_ConnectFailureText::cod7SilentServerDidNotRespond() {
    QFETCH(QByteArray, silentOn);
    QFETCH(QList<QByteArray>, asked);
    QFETCH(QString, named);
    ServerWindowFixture f("cod7");
    if (!silentOn.isEmpty()) {
        f.server.on("sv_ranked", VariableAnswer("sv_ranked", "3"));
        f.server.on(silentOn, QList<Reply>{});
    }
    QVERIFY(f.runConnect());
    QList<QByteArray> questions = RconCommands(f.server);
    QVERIFY(questions.count(asked.last()) >= 2); // tried again before giving up
    questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
    QCOMPARE(questions, asked);
    const QString text = f.main->MessageBarText();
    QCOMPARE(text,
             QString("127.0.0.1:%1 did not respond properly: it %2 Another rcon client (an admin bot) may be "
                     "using the server: try again, or ask its owner to slow it down.")
                 .arg(f.server.port())
                 .arg(named));
    QCOMPARE(f.window->Connection()->Game(), Games::kNotConnected);
}

QTEST_MAIN(tst_ConnectFailureText)
#include "tst_ConnectFailureText.moc"
