// The chat launch when things go wrong on the way: the web lookup of the
// own address fails, PunkBuster refuses the registration and is
// reconfigured, the chat port is another window's, chatlet cannot start or
// ends by itself.
#include "ChatWindow.h"
#include "FakeHttpServer.h"
#include "chat/ChatSettingsTable.h"
#include "chat/frmSettingsIngameChat.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Prompt::Answer;

namespace {

// The refusal without the file name at its end; the launch has to recognise it from these words
// alone.
const QByteArray kRefusal = "PB UCON Cannot be configured without presence\n";
const QString kUconOff = "PunkBuster could not enable UCON on the server: its file pbucon.use could not be "
                         "written. Ingame Chat stays off.";
// The background the settings dialog gives a field whose value is at fault.
const QColor kRed(255, 0, 0);

// A second server window in the fixture's main window, connected to a
// server of its own (the fixture's stepped waits count only its own
// window's replies), its profile's chat on with this chat port.
frmMainSub* SecondWindow(ChatWindow& f, FakeGameServer& server, const QString& profile,
                         const QString& chatPort) {
    auto* second = new frmMainSub;
    f.main->AddServerWindow(second);
    // The name is set before ProfileFolder() is asked, because the folder and the Preferences.ini
    // written into it belong to that profile.
    UseProfileName(second, profile);
    const QString folder = second->ProfileFolder();
    QDir().mkpath(folder);
    // These values switch the chat on and give it a fixed own address, so that this window's
    // launch needs no web lookup, and the port the test wants it to hold.
    for (auto [section, key, value] :
         {std::tuple{"IngameChat Settings", "Enabled", QString("1")},
          std::tuple{"IngameChat", "IP", QString("127.0.0.1")}, std::tuple{"IngameChat", "Port", chatPort}})
        modINIFile::WriteIniValue(folder + "/Preferences.ini", section, key, value);
    UseProfileGame(second, "cod4");
    FieldsOf(second).txtServerIP->setText("127.0.0.1");
    FieldsOf(second).txtServerPORT->setText(QString::number(server.port()));
    FieldsOf(second).txtServerRCON->setText("secret");
    FieldsOf(second).txtServerNAME->setText("Admin");
    // This object lives only until the function returns. A test that drives the window's waits
    // later makes a SteppedWindow of its own, as chatPortOfAnotherWindowIsRefused() does.
    SteppedWindow steps(second, server);
    // With Off or Unknown, Decide() would answer NoPunkBuster and the chat of this window would
    // never start.
    ServerWindowFixture::setAntiCheat(second, AntiCheatState::On);
    return second;
}

IngameChatPage* PageOf(frmMainSub* window) {
    // The cast is not checked at run time; it holds as long as the window's chat feature is an
    // IngameChatPage.
    return static_cast<IngameChatPage*>(window->Features().chat);
}

// The PunkBuster commands sent, each registration as "pb_sv_uconadd".
QList<QByteArray> Shortened(const QList<QByteArray>& commands) {
    // A registration carries a password that is new for each launch, so its full text cannot be
    // compared with a fixed list. The other commands stay whole, arguments included.
    QList<QByteArray> out = commands;
    for (QByteArray& c : out)
        if (c.startsWith("pb_sv_uconadd")) c = "pb_sv_uconadd";
    return out;
}

} // namespace

// Each test builds a fresh ChatWindow and sets up the fake servers and the answers to the expected
// boxes before it calls IngameChatCheck(), because the launch may need them at once. launchEnded()
// then waits for the outcome, which is read from the boxes, the message bar, the commands the
// server got and the state of chatlet.
class tst_ChatLaunchFailures : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void ownAddressFromTheWeb_data();
    void ownAddressFromTheWeb();
    void registrationThatCannotGoIsNamed_data();
    void registrationThatCannotGoIsNamed();
    void refusalReconfiguresPunkBuster_data();
    void refusalReconfiguresPunkBuster();
    void refusedAfterTheRestartStaysOff();
    void chatPortOfAnotherWindowIsRefused();
    void clientThatCannotStartEndsTheLaunch();
    void chatletsLastWordReachesTheMessageBar_data();
    void chatletsLastWordReachesTheMessageBar();
};

// Qt Test calls this after every test function and every data row, also after a failed one. The
// settings dialog and the public lookup host outlive a single ChatWindow, so without this a row
// would start with what the row before left behind.
void tst_ChatLaunchFailures::cleanup() {
    delete frmSettingsIngameChat::Instance();
    ChatSettings::SetPublicLookupHost(QStringLiteral("api.ipify.org"));
}

void tst_ChatLaunchFailures::ownAddressFromTheWeb_data() {
    // "echo": the web host's echo page; "public": no web host, the public service.
    QTest::addColumn<QString>("service");
    // Three words stand for a behaviour of the web side; anything else is sent as the body of a
    // normal answer.
    QTest::addColumn<QString>("answer");  // "silent", "unresolvable", "500" or the body
    QTest::addColumn<QString>("failure"); // the end of the failure box, or empty
    QTest::newRow("address with line end") << "echo"
                                           << "127.0.0.1\n"
                                           << "";
    // The request itself succeeds with status 200, so the failure comes from the check of the
    // body, and the box still shows the status.
    QTest::newRow("page") << "echo"
                          << "<html>"
                          << "200: The answer is no IPv4 address";
    QTest::newRow("server error") << "echo"
                                  << "500"
                                  << "500: Internal Server Error";
    QTest::newRow("no web host: the public service") << "public"
                                                     << "10.1.2.3\n"
                                                     << "";
    // The top-level name .invalid is reserved and never resolves, so this row fails the same way
    // on any network.
    QTest::newRow("no web host: the public service not found") << "public"
                                                               << "unresolvable"
                                                               << "3: Host ipecho.invalid not found";
    QTest::newRow("no answer") << "echo"
                               << "silent"
                               << "4: No answer within 10 s";
}

void tst_ChatLaunchFailures::ownAddressFromTheWeb() {
    QFETCH(QString, service);
    QFETCH(QString, answer);
    QFETCH(QString, failure);
    ChatWindow f;
    FakeHttpServer web;
    FakeHttpServer::Response response;
    // For "500", "silent" and "unresolvable" the body is just that word, which is no address
    // either, so it cannot turn a failure into a success by accident.
    response.body = answer.toLatin1();
    response.silent = answer == "silent";
    if (answer == "500") {
        response.status = 500;
        response.reason = "Internal Server Error";
    }
    const bool echo = service == "echo";
    // The web host is asked for its echo page, the public service for its root.
    const QByteArray path = echo ? "/remoteip.php" : "/";
    web.on(path, response);
    // Both ways lead to the same fake server, apart from the row whose host does not resolve. The
    // public host is shared by the whole program, and cleanup() sets it back.
    if (echo)
        f.setPreference("Settings", "WebHost", web.host());
    else
        ChatSettings::SetPublicLookupHost(answer == "unresolvable" ? "ipecho.invalid" : web.host());
    // Retrieval is on and the stored address is emptied below, so an address found later can only
    // come from the lookup.
    f.setPreference("IngameChat Settings", "AutoRetrieveIP", "1");
    f.profile("IngameChat", "IP", "");
    PromptScript prompts;
    // A failed lookup shows two boxes, first the reason and then the notice that the launch has no
    // address. A success has no scripted answer because none is expected.
    if (!failure.isEmpty()) prompts.answer(Answer::Ok).answer(Answer::Ok);
    // The launch's pacing seconds are stepped; the lookup's own time limit
    // stays real, as the silent page's row measures it.
    f.stepWaits();

    // The window goes on while the page is asked.
    int ticks = 0;
    // It counts turns of the event loop. If the lookup blocked the thread, the timer could not
    // fire and the count would stay near zero.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    const qint64 took = clock.elapsed();

    if (failure.isEmpty()) {
        const QString ip = QString::fromLatin1(answer.toLatin1().trimmed());
        // Exactly one request: the address is not asked for twice.
        QCOMPARE(web.requests().size(), 1);
        QCOMPARE(web.requests().first().path, path);
        QCOMPARE(f.page()->sOwnIP, ip);
        QVERIFY(f.pbCommands().last().startsWith("pb_sv_uconadd 3 " + ip.toLatin1() + " "));
        QVERIFY(f.page()->chatlet()->Running());
        // The settings dialog offers what the launch may ask: the echo page
        // only with a web host.
        QComboBox* lookup = frmSettingsIngameChat::Open(ServerWindows::Of(f.window))->cbIngameChatRetrieveIP;
        QStringList items;
        for (int i = 0; i < lookup->count(); ++i)
            items << lookup->itemText(i);
        const QStringList offered =
            echo ? QStringList{"127.0.0.1 (recommended)", "api.ipify.org", "Use my local (LAN)"}
                 : QStringList{"127.0.0.1", "Use my local (LAN)"};
        QCOMPARE(items, offered);
        return;
    }
    // A name that does not resolve never leads to a connection, so the fake server sees nothing.
    QCOMPARE(web.requests().size(), answer == "unresolvable" ? 0 : 1);
    QCOMPARE(prompts.asked().size(), 2);
    const Prompt::Request lookup = prompts.asked().first();
    const QString host = answer == "unresolvable" ? "ipecho.invalid" : "127.0.0.1";
    QCOMPARE(lookup.text, "Retrieving your IP failed. " + host +
                              " might be offline!\r\nTry again later or retrieve your IP manually using the "
                              "Ingame Chat settings window.\r\n\r\n" +
                              failure);
    QCOMPARE(lookup.icon, Prompt::Icon::Critical);
    QCOMPARE(lookup.title, QString("CoD Vantor"));
    QCOMPARE(prompts.asked().at(1).text, NoAddress({"IP: the web lookup gave no address."}));
    // The own address is needed for the registration, so a launch without one ends before it sends
    // the game server anything.
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(!f.page()->chatlet()->Running());
    QCOMPARE(f.page()->sOwnIP, QString());
    if (answer == "silent") {
        // The limit is 10 s. The range leaves room for a coarse timer below and a slow machine
        // above. A timer of 100 ms fires about 100 times in 10 s, so 45 ticks still pass under
        // load but not with a blocked window.
        QVERIFY(took >= 9000 && took < 20000);
        QVERIFY(ticks >= 45);
    } else if (answer == "unresolvable") {
        // A name that is not found ends the lookup at once instead of using up the 10 s.
        QVERIFY(took < 1000);
    }
}

// A registration command that cannot go ends the launch: the chat page and
// the message bar name the command and why, and nothing starts.
void tst_ChatLaunchFailures::registrationThatCannotGoIsNamed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the Admin Control file does not allow it")
        << "file"
        << "Ingame Chat was not started: pb_sv_usessionlimit is not allowed on this server.";
    QTest::newRow("the connect it waited for failed")
        << "connect"
        << "Ingame Chat was not started: pb_sv_usessionlimit could not be sent.";
}

void tst_ChatLaunchFailures::registrationThatCannotGoIsNamed() {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    ChatWindow f;
    // The chat itself is allowed but no PunkBuster command is, so the launch gets past its first
    // decision and fails at pb_sv_usessionlimit.
    if (how == "file") f.asLimitedProfile({"say", "IngameChat=1"});
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    // The window says first that the file does not allow the command.
    PromptScript prompts;
    if (how == "file") prompts.answer(Answer::Ok);
    f.stepWaits();
    if (how == "connect") {
        // Asked while a connect runs, the registration waits for its end;
        // the server refuses the connect's password.
        f.server.setPassword("changed");
        // The window knows PunkBuster runs from the connect before.
        f.startConnect();
    }
    f.window->Features().chat->IngameChatCheck();
    if (how == "connect") {
        // Steps the waits until tick() reports that nothing is left. The bound of 60 keeps a
        // connect that never ends from hanging the test.
        for (int i = 0; i < 60 && f.tick(); ++i) {
        }
    }
    QVERIFY(f.launchEnded());

    QVERIFY2(f.window->Features().chat->txtIngameChat->toPlainText().contains(reason),
             qPrintable(f.window->Features().chat->txtIngameChat->toPlainText()));
    // The failed connect may put messages of its own into the bar, so the expected one is searched
    // for instead of being taken by position.
    bool told = false;
    for (const QList<QVariant>& b : bar)
        told = told || (b.at(0).toString() == "Ingame Chat stopped" && b.at(1).toString() == reason);
    QVERIFY(told);
    // The launch ended before its first PunkBuster command, so neither the session limit nor a
    // registration reached the server.
    QVERIFY(f.pbCommands().isEmpty());
    QVERIFY(!f.page()->chatlet()->Running());
    QVERIFY(!f.window->Features().chat->tmrIngameChat.isActive());
    QVERIFY(!QFile::exists(f.chatFile("codchat.ini")));
}

void tst_ChatLaunchFailures::refusalReconfiguresPunkBuster_data() {
    QTest::addColumn<bool>("listAnswered");
    QTest::newRow("PunkBuster comes back") << true;
    QTest::newRow("PunkBuster stays silent") << false;
}

// A refused registration makes the launch write the file, restart PunkBuster and ask for the UCON
// list until it is answered. Only then does it register again.
void tst_ChatLaunchFailures::refusalReconfiguresPunkBuster() {
    QFETCH(bool, listAnswered);
    ChatWindow f;
    // PunkBuster keeps UCON off until it wrote pbucon.use and restarted.
    bool written = false, enabled = false;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command == "pb_sv_writecfg pbucon.use") written = true;
        // The restart takes over whether the file was written before it. A restart sent first
        // would leave UCON off, and the second registration would be refused too.
        if (command == "pb_sv_restart") enabled = written;
        if (command.startsWith("pb_sv_uconadd") && !enabled) return QList<FakeGameServer::Reply>{{kRefusal}};
        if (command == "pb_sv_uconlist" && listAnswered)
            return QList<FakeGameServer::Reply>{{"PunkBuster Server: UCON List\n"}};
        // Returning nullopt leaves the command to the fake server's usual handling, whereas an
        // empty list would be a reply script with nothing in it.
        return std::nullopt;
    });
    // What PunkBuster is sent and in which order, not how fast: the seconds
    // between the commands are stepped.
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());

    QList<QByteArray> expected{"pb_sv_usessionlimit 16", "pb_sv_uconadd", "pb_sv_writecfg pbucon.use",
                               "pb_sv_restart"};
    // The answered list shows that PunkBuster is back, and the registration is repeated from the
    // session limit on, not only from the refused command.
    if (listAnswered) {
        expected << "pb_sv_uconlist"
                 << "pb_sv_usessionlimit 16"
                 << "pb_sv_uconadd";
    } else {
        // Ten unanswered questions are the limit; after them the launch gives up without
        // registering again.
        for (int i = 0; i < 10; ++i)
            expected << "pb_sv_uconlist";
    }
    QList<QByteArray> sent = f.pbCommands();
    for (QByteArray& c : sent)
        if (c.startsWith("pb_sv_uconadd")) c = "pb_sv_uconadd";
    QCOMPARE(sent, expected);
    QCOMPARE(f.page()->chatlet()->Running(), listAnswered);
    QCOMPARE(f.stateText(), listAnswered ? kActive : kInactive);
    // The retry is counted when the reconfiguration begins, so it is 1 even where PunkBuster never
    // came back.
    QCOMPARE(f.page()->iUconRetry, 1);
}

void tst_ChatLaunchFailures::refusedAfterTheRestartStaysOff() {
    ChatWindow f;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("pb_sv_uconadd")) return QList<FakeGameServer::Reply>{{kRefusal}};
        // The list is answered, so the launch takes PunkBuster as restarted and registers a second
        // time, and that registration is refused as well.
        if (command == "pb_sv_uconlist")
            return QList<FakeGameServer::Reply>{{"PunkBuster Server: UCON List\n"}};
        return std::nullopt;
    });
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());

    // One restart, then the reason; the chat port is not what failed.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, kUconOff);
    QCOMPARE(prompts.last().buttons, Prompt::Buttons::Ok);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompts.last().title, QString("Ingame Chat"));
    QCOMPARE(
        Shortened(f.pbCommands()),
        (QList<QByteArray>{"pb_sv_usessionlimit 16", "pb_sv_uconadd", "pb_sv_writecfg pbucon.use",
                           "pb_sv_restart", "pb_sv_uconlist", "pb_sv_usessionlimit 16", "pb_sv_uconadd"}));
    f.verifyStopped(0);

    // The old refusal is not found again by a launch that registers nothing.
    f.profile("IngameChat Settings", "Enabled", "0");
    // Emptied so that the check below sees only what the second launch sends, which must be
    // nothing.
    f.server.clearReceived();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.server.received().isEmpty());
    // Still the one box of the first launch: its refusal was not read again.
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_ChatLaunchFailures::chatPortOfAnotherWindowIsRefused() {
    ChatWindow f;
    FakeGameServer otherServer;
    // The second window gets the fixture's own chat port, and its launch runs first, so the clash
    // hits the window under test.
    frmMainSub* holder = SecondWindow(f, otherServer, "Second", f.chatPort);
    {
        // Kept in a block of its own, so that stepping the holder's waits is over before those of
        // the fixture's window are stepped.
        SteppedWindow steps(holder, otherServer);
        steps.stepWaits();
        holder->Features().chat->IngameChatCheck();
        // chatlet's start reports from the event loop.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The waits are stepped, so each round of polling has to move them on, or the
                // launch would never leave its first pause.
                steps.settle();
                return !PageOf(holder)->Launching();
            },
            20000));
    }
    // The process id is kept to show later that the same client is still running and was not
    // stopped and started again.
    const qint64 held = PageOf(holder)->chatlet()->ProcessId();
    QVERIFY(ProcessExists(held));
    PromptScript prompts;
    prompts.answer(Answer::Ok);
    f.stepWaits();

    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, "Ingame Chat was not started: chat port " + f.chatPort +
                                      " is already used by the Ingame Chat of profile \"Second\". Choose "
                                      "another chat port for this profile.");
    // The port is compared with the other windows' before anything is sent, so the server has no
    // registration to forget.
    QVERIFY(f.server.received().isEmpty());
    QVERIFY(!f.page()->chatlet()->Running());
    QVERIFY(!f.window->Features().chat->tmrIngameChat.isActive());
    QVERIFY(!QFile::exists(f.chatFile("codchat.ini")));
    frmSettingsIngameChat* dialog = frmSettingsIngameChat::Instance();
    QVERIFY(dialog && dialog->isVisible());
    // The dialog opens for the window whose launch was refused, with the port marked and the
    // address left alone.
    QCOMPARE(dialog->Window().Widget(), f.window);
    QCOMPARE(dialog->txtIngameChatPort->palette().color(QPalette::Base), kRed);
    QVERIFY(dialog->txtIngameChatIP->palette().color(QPalette::Base) != kRed);
    // The other window's chat goes on.
    QCOMPARE(PageOf(holder)->chatlet()->ProcessId(), held);
    QVERIFY(holder->Features().chat->tmrIngameChat.isActive());

    // On a port of its own the chat starts beside the other.
    delete dialog;
    // A different port in the profile is all that the second attempt needs.
    f.profile("IngameChat", "Port", QString::number(ReservedPort()));
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.page()->chatlet()->Running());
    // The refused attempt sent nothing, so these are the commands of the second attempt alone.
    QCOMPARE(Shortened(f.pbCommands()), (QList<QByteArray>{"pb_sv_usessionlimit 16", "pb_sv_uconadd"}));
    QCOMPARE(PageOf(holder)->chatlet()->ProcessId(), held);
    QCOMPARE(prompts.asked().size(), 1);
}

void tst_ChatLaunchFailures::clientThatCannotStartEndsTheLaunch() {
    // With false the fixture installs no chatlet, so starting it has to fail.
    ChatWindow f(false);
    // A refusal the launch must not act on: no client, nothing to reconfigure for.
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("pb_sv_uconadd")) return QList<FakeGameServer::Reply>{{kRefusal}};
        return std::nullopt;
    });
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    // The registration leaves the queue and is refused after the launch ended.
    QVERIFY(f.settle());

    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first().at(0).toString(), QString("Ingame Chat stopped"));
    const QString text = bar.first().at(1).toString();
    // The fixed part has exactly 30 characters, so a longer text means that a reason follows. Its
    // wording comes from the system and is not compared.
    QVERIFY2(text.startsWith("chatlet could not be started: ") && text.size() > 30, qPrintable(text));
    QCOMPARE(bar.first().at(2).toBool(), false);
    // No pb_sv_writecfg and no pb_sv_restart: the late refusal does not set off the
    // reconfiguration.
    QCOMPARE(Shortened(f.pbCommands()), (QList<QByteArray>{"pb_sv_usessionlimit 16", "pb_sv_uconadd"}));
    // Shows that the refusal did arrive. Without this, the retry count of 0 below could also mean
    // that there was nothing to react to.
    QVERIFY(f.page()->LaunchReplies().contains("PB UCON Cannot be configured"));
    QCOMPARE(f.page()->iUconRetry, 0);
    f.verifyStopped(0);
}

void tst_ChatLaunchFailures::chatletsLastWordReachesTheMessageBar_data() {
    QTest::addColumn<QString>("how");
    // The port differs from run to run, so the table holds a placeholder that the test fills in
    // from the fixture.
    QTest::addColumn<QString>("text"); // "<port>" stands for the chat port
    QTest::newRow("chat port held by another program") << "port held"
                                                       << "ERROR: Unable to bind to UDP port <port>";
    QTest::newRow("server announces a newer chatlet")
        << "outdated"
        << "EXIT: This version of CHATLET is outdated.\nVisit https://codvantor.example/download to download "
           "the latest version.";
}

void tst_ChatLaunchFailures::chatletsLastWordReachesTheMessageBar() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    ChatWindow f;
    QUdpSocket holder;
    // The socket lives until the end of the test and does not share its address, so chatlet's own
    // bind to this port fails for as long as the test needs it.
    if (how == "port held")
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, f.chatPort.toUShort(), QUdpSocket::DontShareAddress));
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    f.stepWaits();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    if (how == "outdated") {
        // chatlet has started but not yet ended, so the test waits for its first datagram before
        // the fake UCON side answers.
        QVERIFY(f.ucon.waitForDatagrams(1, 5000));
        // The password is new for each launch, so it is taken from the registration the server got
        // and not from a constant.
        f.ucon.setPassword(f.registration().value(1).toLatin1());
        f.ucon.sendChallenge(0x11223344u, "CHATLET CURRENT VERSION 1.0\n");
    }

    // launchEnded() covers only the start. That chatlet ended by itself is noticed later from the
    // event loop, hence the wait of up to 10 s. The message must come once, although both the log
    // and the end of the process point to the same stop.
    QTRY_COMPARE_WITH_TIMEOUT(bar.size(), 1, 10000);
    QCOMPARE(bar.first().at(0).toString(), QString("Ingame Chat stopped"));
    QCOMPARE(bar.first().at(1).toString(), QString(text).replace("<port>", f.chatPort));
    QCOMPARE(bar.first().at(2).toBool(), false);
    f.verifyStopped(0);
}

// These tests open real windows and dialogs, so they need the QApplication that this main creates.
QTEST_MAIN(tst_ChatLaunchFailures)
#include "tst_ChatLaunchFailures.moc"
