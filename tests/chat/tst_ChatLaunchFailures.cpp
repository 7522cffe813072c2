// The chat launch when things go wrong on the way: the web lookup of the
// own address fails, or PunkBuster refuses the registration and is
// reconfigured.
#include "ChatWindow.h"
#include "FakeHttpServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using Prompt::Answer;

namespace {

const QByteArray kRefusal = "PB UCON Cannot be configured without presence\n";

} // namespace

class tst_ChatLaunchFailures : public QObject {
    Q_OBJECT
private slots:
    void ownAddressFromTheWeb_data();
    void ownAddressFromTheWeb();
    void refusalReconfiguresPunkBuster_data();
    void refusalReconfiguresPunkBuster();
    void secondRefusalAsks();
};

void tst_ChatLaunchFailures::ownAddressFromTheWeb_data() {
    QTest::addColumn<QString>("answer");  // "silent", "placeholder", "500" or the body
    QTest::addColumn<QString>("failure"); // the end of the failure box, or empty
    QTest::newRow("address with line end") << "127.0.0.1\n"
                                           << "";
    QTest::newRow("page") << "<html>"
                          << "200: The answer is no IPv4 address";
    QTest::newRow("server error") << "500"
                                  << "500: Internal Server Error";
    QTest::newRow("placeholder host") << "placeholder"
                                      << "3: Host codvantor.invalid not found";
    QTest::newRow("no answer") << "silent"
                               << "4: No answer within 10 s";
}

void tst_ChatLaunchFailures::ownAddressFromTheWeb() {
    QFETCH(QString, answer);
    QFETCH(QString, failure);
    ChatWindow f;
    FakeHttpServer web;
    FakeHttpServer::Response response;
    response.body = answer.toLatin1();
    response.silent = answer == "silent";
    if (answer == "500") {
        response.status = 500;
        response.reason = "Internal Server Error";
    }
    web.on("/remoteip.php", response);
    if (answer != "placeholder") f.setPreference("Settings", "WebHost", web.host());
    f.setPreference("IngameChat Settings", "AutoRetrieveIP", "1");
    f.profile("IngameChat", "IP", "");
    PromptScript prompts;
    if (!failure.isEmpty()) prompts.answer(Answer::Ok).answer(Answer::Ok);
    // The launch's pacing seconds are stepped; the lookup's own time limit
    // stays real, as the silent page's row measures it.
    f.stepWaits();

    // The window goes on while the page is asked.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    f.window->IngameChatCheck();
    const qint64 took = clock.elapsed();

    if (failure.isEmpty()) {
        QCOMPARE(web.requests().size(), 1);
        QCOMPARE(web.requests().first().path, QByteArray("/remoteip.php"));
        QCOMPARE(f.page()->sOwnIP, QString("127.0.0.1"));
        QVERIFY(f.pbCommands().last().startsWith("pb_sv_uconadd 3 127.0.0.1 "));
        QVERIFY(f.page()->chatlet()->Running());
        return;
    }
    QCOMPARE(web.requests().size(), answer == "placeholder" ? 0 : 1);
    QCOMPARE(prompts.asked().size(), 2);
    const Prompt::Request lookup = prompts.asked().first();
    const QString host = answer == "placeholder" ? "codvantor.invalid" : "127.0.0.1";
    QCOMPARE(lookup.text, "Retrieving your IP failed. " + host +
                              " might be offline!\r\nTry again later or retrieve your IP manually using the "
                              "Ingame Chat settings window.\r\n\r\n" +
                              failure);
    QCOMPARE(lookup.icon, Prompt::Icon::Critical);
    QCOMPARE(lookup.title, QString("CoD Vantor"));
    QCOMPARE(prompts.asked().at(1).text, kNoAddress);
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(!f.page()->chatlet()->Running());
    QCOMPARE(f.page()->sOwnIP, QString());
    if (answer == "silent") {
        QVERIFY(took >= 9000 && took < 20000);
        QVERIFY(ticks >= 45);
    } else if (answer == "placeholder") {
        QVERIFY(took < 1000);
    }
}

void tst_ChatLaunchFailures::refusalReconfiguresPunkBuster_data() {
    QTest::addColumn<bool>("listAnswered");
    QTest::newRow("PunkBuster comes back") << true;
    QTest::newRow("PunkBuster stays silent") << false;
}

void tst_ChatLaunchFailures::refusalReconfiguresPunkBuster() {
    QFETCH(bool, listAnswered);
    ChatWindow f;
    int registrations = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("pb_sv_uconadd") && ++registrations == 1)
            return QList<FakeGameServer::Reply>{{kRefusal}};
        if (command == "pb_sv_uconlist" && listAnswered)
            return QList<FakeGameServer::Reply>{{"PunkBuster Server: UCON List\n"}};
        return std::nullopt;
    });
    // What PunkBuster is sent and in which order, not how fast: the seconds
    // between the commands are stepped.
    f.stepWaits();
    f.window->IngameChatCheck();

    QList<QByteArray> expected{"pb_sv_usessionlimit 16", "pb_sv_uconadd", "pb_sv_writecfg chatlet.use",
                               "pb_sv_restart"};
    if (listAnswered) {
        expected << "pb_sv_uconlist"
                 << "pb_sv_usessionlimit 16"
                 << "pb_sv_uconadd";
    } else {
        for (int i = 0; i < 10; ++i)
            expected << "pb_sv_uconlist";
    }
    QList<QByteArray> sent = f.pbCommands();
    for (QByteArray& c : sent)
        if (c.startsWith("pb_sv_uconadd")) c = "pb_sv_uconadd";
    QCOMPARE(sent, expected);
    QCOMPARE(f.page()->chatlet()->Running(), listAnswered);
    QCOMPARE(f.stateText(), listAnswered ? kActive : kInactive);
    QCOMPARE(f.page()->iUconRetry, 1);
}

void tst_ChatLaunchFailures::secondRefusalAsks() {
    ChatWindow f;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("pb_sv_uconadd")) return QList<FakeGameServer::Reply>{{kRefusal}};
        if (command == "pb_sv_uconlist")
            return QList<FakeGameServer::Reply>{{"PunkBuster Server: UCON List\n"}};
        return std::nullopt;
    });
    PromptScript prompts;
    prompts.answer(Answer::No);
    f.stepWaits();
    f.window->IngameChatCheck();

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().title, QString("Launching Ingame Chat failed..."));
    QCOMPARE(prompts.last().text, "Make sure that port " + f.chatPort +
                                      " is forwarded to this computer and the firewall isn't blocking the "
                                      "port.\r\n\r\nDo you want to try again?");
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(f.pbCommands().count("pb_sv_restart"), 1);
    QCOMPARE(f.page()->iUconRetry, 0);
    f.verifyStopped(0);

    // The old refusal is not found again by a launch that registers nothing.
    f.profile("IngameChat Settings", "Enabled", "0");
    f.server.clearReceived();
    f.window->IngameChatCheck();
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(prompts.asked().size(), 1);
}

QTEST_MAIN(tst_ChatLaunchFailures)
#include "tst_ChatLaunchFailures.moc"
