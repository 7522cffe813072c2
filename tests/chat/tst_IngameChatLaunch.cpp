// The chat launch and stop of a server window, end to end: the PunkBuster
// commands on the fake game server, codchat.ini, the real chatlet talking to
// the fake UCON peer on the game's port, and what the window shows.
#include "ChatWindow.h"
#include "chat/frmSettingsIngameChat.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

using Prompt::Answer;

namespace {

// Compared in full with the text of the box in decisions(), so it has to match the program's
// message letter for letter, including its spelling.
const QString kNoPunkBuster =
    "Your server is not running Punkbuster. Ingame Chat needs Punkbuster running on the server!";

// Goes through real key events, so whatever the box does on typing and on Return takes place.
// Selecting the old text first makes the typed line replace it instead of being added to it.
void typeCommand(frmMainSub* w, const QString& line) {
    w->Features().console->cbCommand->setFocus();
    w->Features().console->cbCommand->lineEdit()->selectAll();
    QTest::keyClicks(w->Features().console->cbCommand->lineEdit(), line);
    QTest::keyClick(w->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
}

} // namespace

// Each test function, and each data row, builds its own ChatWindow, so no server, profile or
// client process is carried from one to the next. The slots with a _data twin run once for each
// row it adds.
class tst_IngameChatLaunch : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void launchRegistersAndStartsChatlet();
    void limitedProfileGetsTheClientAtItsLaunch();
    void olderWarnCountsGoOnAfterTheLaunch();
    void decisions_data();
    void decisions();
    void stopLeavesNothing_data();
    void stopLeavesNothing();
    void closingTheProgramEndsEveryChatlet();
    void debugModeShowsChatletsOutput();
    void settingsDialogStartsAndStopsTheChat();
};

// Qt Test calls this after each test function and each data row, also after one that failed. The
// settings dialog is reached through a static Instance(), so one opened by a refused launch could
// still be found by the next row. With no dialog open this deletes a null pointer, which does
// nothing.
void tst_IngameChatLaunch::cleanup() {
    delete frmSettingsIngameChat::Instance();
}

void tst_IngameChatLaunch::launchRegistersAndStartsChatlet() {
    ChatWindow f;
    f.window->Features().txtConsole->setPlainText("before");
    // Filled in by the slot below and compared only after the launch. A QCOMPARE inside the lambda
    // would return from the lambda alone and let the test go on.
    QString consoleWhileActive, stateWhileRunning;
    bool launchingWhileRunning = false;
    // Once chatlet runs (queued: after the window has shown it), while the
    // launch still goes on.
    QObject::connect(
        f.page(), &IngameChatPage::ChatRunningChanged, f.window,
        [&](bool running) {
            // Keeps the first start only. The test launches a second time further down, and
            // without the check on stateWhileRunning that launch would overwrite what was
            // recorded.
            if (!running || !stateWhileRunning.isEmpty()) return;
            consoleWhileActive = f.window->Features().txtConsole->toPlainText();
            stateWhileRunning = f.stateText();
            launchingWhileRunning = f.page()->Launching();
        },
        Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    // Only a lower bound: a launch that skipped its waits would end too early, while a slow
    // machine can only make it longer.
    QVERIFY(clock.elapsed() >= 1800);

    // PunkBuster: the session limit, a second later the registration.
    const QList<QByteArray> pb = f.pbCommands();
    // Exactly two, so a repeated or additional command fails here, before first() and last() are
    // taken to be the limit and the registration.
    QCOMPARE(pb.size(), 2);
    QCOMPARE(pb.first(), QByteArray("pb_sv_usessionlimit 16"));
    const QStringList reg = f.registration();
    const QString login = reg.value(0), password = reg.value(1);
    QCOMPARE(pb.last(), ("pb_sv_uconadd 3 127.0.0.1 " + login + " " + password).toLatin1());
    QVERIFY(login.endsWith("127.0.0.1_" + f.chatPort));
    // The wait is a second; 900 ms leaves room for timers that fire slightly early.
    QVERIFY(f.received("pb_sv_uconadd")->sentMs - f.received("pb_sv_usessionlimit")->sentMs >= 900);

    // The option file, owner-only.
    QCOMPARE(f.home.read("Profiles/Test/Chat/codchat.ini"),
             QString("server=127.0.0.1:%1\r\nmyaddr=127.0.0.1:%2\r\nlogin=%3\r\npassword=%4\r\n")
                 .arg(f.server.port())
                 .arg(f.chatPort, login, password)
                 .toLatin1());
    // The file holds the password in plain text, so group and others get no access. The mode is
    // octal: read and write for the owner, nothing else.
    QCOMPARE(FileMode(f.chatFile("codchat.ini")), 0600);
    for (const char* database : {"IC.mdb", "PlayerWarns.mdb", "CAList.mdb"})
        QVERIFY2(QFile::exists(f.chatFile(database)), database);

    // chatlet logs in on the game's port with that login and password.
    QVERIFY(ProcessExists(f.chatletPid()));
    // The count is a total since the start, not the number of new datagrams: 1 is the heartbeat,
    // and the 2 waited for below is that heartbeat plus the answer to the challenge, found at
    // index 1.
    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    const auto first = f.ucon.decode(f.ucon.datagrams().first().bytes);
    QVERIFY(first.heartbeat);
    QCOMPARE(first.myAddr, ("127.0.0.1:" + f.chatPort).toLatin1());
    QCOMPARE(first.login, login.toLatin1());
    // The peer is given the password PunkBuster was told, so the answer to the challenge is valid
    // only if chatlet works with that same password.
    f.ucon.setPassword(password.toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));
    QVERIFY(f.ucon.authBlockValid(f.ucon.datagrams().at(1).bytes));
    // The separator is the byte 0x15. A hex escape takes in every hex digit that follows, and it
    // ends here only because h is none: a text such as "bad" right after it would become part of
    // the escape and would need a split string literal.
    f.ucon.sendLine("Bob\x15hello\n");
    // Retried, because the line has to pass through chatlet and the window's tick first. Comparing
    // the end alone leaves out the time in front of the name.
    QTRY_VERIFY(f.window->Features().txtIngameChat->toPlainText().endsWith("] Bob: hello"));

    // The window: active in green, the tick on, the console as the admin left it.
    QCOMPARE(stateWhileRunning, kActive);
    // Shows that the state was recorded in the middle of the launch. Without this the active text
    // could simply be the one left at its end.
    QVERIFY(launchingWhileRunning);
    QCOMPARE(consoleWhileActive, QString("before"));
    QCOMPARE(f.stateText(), kActive);
    QCOMPARE(f.stateColour(), kGreen);
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QCOMPARE(f.window->Features().txtConsole->toPlainText(), QString("before"));

    // A launch after a stop registers anew, with a new password and client.
    const qint64 pid = f.chatletPid();
    // The pid and password of the first run are already held in locals, because chatletPid() and
    // registration() give those of the latest launch from here on.
    f.window->Features().chat->CHATLETShutDown();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    // The commands add up over both launches: two from the first and two from the second.
    QCOMPARE(f.pbCommands().size(), 4);
    QCOMPARE(f.registration().value(0), login);
    QVERIFY(f.registration().value(1) != password);
    QVERIFY(f.chatletPid() != pid);
    QVERIFY(!ProcessExists(pid));
    QVERIFY(f.home.read("Profiles/Test/Chat/codchat.ini")
                .endsWith(f.registration().value(1).toLatin1() + "\r\n"));
}

void tst_IngameChatLaunch::limitedProfileGetsTheClientAtItsLaunch() {
    ChatWindow f;
    // The right IngameChat=1 is what lets this profile launch; decisions() has the row where it is
    // 0 and nothing is sent.
    f.asAdminControl("secret", "none", {"pb_sv_", "IngameChat=1"});
    QCOMPARE(f.window->ProfileFolder(), f.home.file("ProfilesAC/Test"));
    QDir().mkpath(f.window->ProfileFolder() + "/Chat");
    // The window now works from a folder under ProfilesAC, so the chat settings are set again for
    // this profile.
    f.profile("IngameChat Settings", "Enabled", "1");
    f.profile("IngameChat", "IP", "127.0.0.1");
    f.profile("IngameChat", "Port", f.chatPort);
    // The copy of the client an earlier version ran from here goes; the
    // profile's databases are kept.
    f.home.write("ProfilesAC/Test/Chat/chatlet", "old");
    // The old copy is made executable so that the search for programs at the end of the test would
    // find it if the launch left it in place.
    QVERIFY(
        QFile::setPermissions(f.chatFile("chatlet"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The content is no real database but a marker: if the launch put its template over the file,
    // the comparison further down would fail.
    f.home.write("ProfilesAC/Test/Chat/IC.mdb", "mine");

    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());

    // It runs from where it was installed, in the profile's Chat folder,
    // where what it writes stays; no program is in the admin's folder.
    QVERIFY(f.page()->chatlet()->Running());
    // Linux keeps the running program and its working directory as links under /proc/<pid>. Both
    // sides are resolved to canonical paths, so a symbolic link on the way to the installed file
    // does not matter.
    QCOMPARE(QFileInfo(QString("/proc/%1/exe").arg(f.chatletPid())).canonicalFilePath(),
             QFileInfo(TestHome::ChatletBinary()).canonicalFilePath());
    QCOMPARE(QFileInfo(QString("/proc/%1/cwd").arg(f.chatletPid())).canonicalFilePath(),
             QFileInfo(f.window->ProfileFolder() + "/Chat").canonicalFilePath());
    // A line of chat that reaches it is logged there (the monitor's tick,
    // which would take the log away, held).
    f.window->Features().chat->tmrIngameChat.stop();
    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    f.ucon.setPassword(f.registration().value(1).toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));
    f.ucon.sendLine("^2Bob^7\x15hello\n");
    QTRY_VERIFY(f.home.read("ProfilesAC/Test/Chat/chatlet.log").contains("hello"));
    // Walks the whole test home, hidden files included. Directories are left out because they
    // carry the execute bit themselves and would fail the check.
    QDirIterator files(f.home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        QVERIFY2(!files.nextFileInfo().isExecutable(), qPrintable(files.filePath()));
    QCOMPARE(f.home.read("ProfilesAC/Test/Chat/IC.mdb"), QByteArray("mine"));
    QVERIFY(QFile::exists(f.chatFile("PlayerWarns.mdb")) && QFile::exists(f.chatFile("CAList.mdb")));
    QCOMPARE(FileMode(f.chatFile("codchat.ini")), 0600);
}

void tst_IngameChatLaunch::olderWarnCountsGoOnAfterTheLaunch() {
    ChatWindow f;
    QDir().mkpath(f.window->ProfileFolder() + "/Chat");
    const QString warns = f.chatFile("PlayerWarns.mdb");
    // One row of the Swearing table with a player and his count. The name is in the older
    // spelling, where CHR(34) stands in for the apostrophe; after the launch the row must read
    // O'Neil, still with 3.
    MakeOlderWarns(warns, {{"Swearing", "OCHR(34)Neil", "3"}});
    // "idiot" counted: a kick after 3 warnings.
    QVERIFY(Database::CreateFromTemplate("ICList.mdb", App::File("ICList.mdb")));
    // The word list lies in the program's folder rather than in the profile's Chat folder, and is
    // filled before the launch.
    QVERIFY(Database::Exec(App::File("ICList.mdb"), "INSERT INTO Swearing (Words) VALUES (?)", {"idiot"}));
    f.profile("IngameChatBadWords Settings", "KickPlayer", "1");
    f.profile("IngameChatBadWords Settings", "WarnBeforeKickPlayer", "1");
    f.profile("IngameChatBadWords Settings", "WarnBeforeKickPlayerAmount", "3");
    f.stepWaits();

    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QCOMPARE(WarnRows(warns), (QList<QStringList>{{"Swearing", "O'Neil", "3"}}));

    // O'Neil's count goes on from his 3 warnings.
    QVERIFY(f.ucon.waitForDatagrams(1, 5000));
    f.ucon.setPassword(f.registration().value(1).toLatin1());
    f.ucon.sendChallenge(0x11223344u);
    QVERIFY(f.ucon.waitForDatagrams(2, 5000));
    f.ucon.sendLine("O'Neil\x15idiot\n");
    // The stored 3 becomes 4. Had the launch lost the old row or failed to match the name, a
    // separate count would show up here instead.
    QTRY_COMPARE_WITH_TIMEOUT(WarnRows(warns), (QList<QStringList>{{"Swearing", "O'Neil", "4"}}), 5000);
    // The count is stored once the warning went out; the server reads it a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(f.received("say "), 5000);
    const auto* warned = f.received("say ");
    // "^33/3" is the colour code ^3 followed by "3/3". The message gives the 3 warnings he came
    // with, out of the 3 allowed, while the table already holds 4.
    QVERIFY2(warned->command.contains("^7O'Neil^1! Warning: ^33/3"), warned->command.constData());

    // The next launch changes no name: a player named so since keeps his.
    f.window->Features().chat->CHATLETShutDown();
    // Put in while the chat is stopped, so the next launch meets it. If names were converted at
    // every launch, this one would come out as X'Y.
    QVERIFY(
        Database::Exec(warns, "INSERT INTO Swearing (Player, Warns, KickDate) VALUES ('XCHR(34)Y', 2, '')"));
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.window->Features().chat->tmrIngameChat.isActive());
    QCOMPARE(WarnRows(warns),
             (QList<QStringList>{{"Swearing", "O'Neil", "4"}, {"Swearing", "XCHR(34)Y", "2"}}));
    f.window->Features().chat->CHATLETShutDown();
}

void tst_IngameChatLaunch::decisions_data() {
    // The text is what decisions() switches on. A situation renamed here but not there matches
    // none of its conditions, and the row then runs as an ordinary launch without its setup.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("box"); // the one box expected, or empty
    // A complete launch sends 2, one broken off between the commands sends 1, and one refused
    // beforehand sends 0.
    QTest::addColumn<int>("sent");    // PunkBuster commands sent
    QTest::addColumn<bool>("running");
    // The Enabled setting read back from the profile afterwards; empty means the key is still
    // missing.
    QTest::addColumn<QString>("enabledAfter");
    QTest::newRow("not connected") << "not connected"
                                   << "" << 0 << false << "1";
    // The one refusal that also switches the chat off in the profile: Enabled goes from 1 to 0.
    // The rows with a bad address leave it at 1.
    QTest::newRow("no PunkBuster") << "anti-cheat 0" << kNoPunkBuster << 0 << false << "0";
    QTest::newRow("anti-cheat not applicable") << "anti-cheat 2"
                                               << "" << 2 << true << "1";
    QTest::newRow("no chat keys") << "no chat keys"
                                  << "" << 0 << false << "";
    QTest::newRow("chat switched off") << "enabled 0"
                                       << "" << 0 << false << "0";
    QTest::newRow("limited profile without the chat right") << "no chat right"
                                                            << "" << 0 << false << "1";
    // Both commands come from the launch made during setup; the check under test adds none.
    QTest::newRow("tick already on") << "running"
                                     << "" << 2 << true << "1";
    QTest::newRow("empty port") << "no port" << NoAddress({"Port: not set."}) << 0 << false << "1";
    // All digits, yet far above 65535 and too large even for a signed 32-bit integer, so the range
    // check must not depend on a conversion that overflows.
    QTest::newRow("port that is no port")
        << "bad port" << NoAddress({"Port: \"2888029150\" is not a whole number from 1 to 65535."}) << 0
        << false << "1";
    QTest::newRow("empty address") << "no address" << NoAddress({"IP: not set."}) << 0 << false << "1";
    QTest::newRow("address that is none")
        << "bad address" << NoAddress({"IP: \"127.0.0.1 x\" is not an IPv4 address."}) << 0 << false << "1";
    // Digits alone are not enough, as 0 lies below the range. Both faults are reported in one box,
    // the address first.
    QTest::newRow("neither") << "no address, port 0"
                             << NoAddress(
                                    {"IP: not set.", "Port: \"0\" is not a whole number from 1 to 65535."})
                             << 0 << false << "1";
    // The second call comes while the first launch is still waiting. Two commands in total, not
    // four, show that it started no launch of its own.
    QTest::newRow("second call meanwhile") << "second call"
                                           << "" << 2 << true << "1";
    // The session limit went out; the registration does not follow.
    QTest::newRow("disconnect meanwhile") << "disconnect"
                                          << "" << 1 << false << "1";
}

void tst_IngameChatLaunch::decisions() {
    QFETCH(QString, situation);
    QFETCH(QString, box);
    QFETCH(int, sent);
    QFETCH(bool, running);
    QFETCH(QString, enabledAfter);
    // Anti-cheat not applicable: a game without PunkBuster (Modern Warfare 2).
    ChatWindow f(true, situation == "anti-cheat 2" ? "cod6" : "cod4");
    PromptScript prompts;
    // An answer is prepared only where a box is expected; the count of boxes asked is compared
    // below for every row.
    if (!box.isEmpty()) prompts.answer(Answer::Ok);
    if (situation == "no chat right") f.asLimitedProfile({"pb_sv_", "IngameChat=0"});
    if (situation == "not connected") f.window->Run(WindowOperation::Disconnect);
    if (situation == "anti-cheat 0") ServerWindowFixture::setAntiCheat(f.window, AntiCheatState::Off);
    if (situation == "anti-cheat 2")
        QCOMPARE(f.window->Connection()->AntiCheat(), AntiCheatState::NotAvailable);
    if (situation == "no chat keys") {
        const QString settings = f.window->ProfileFolder() + "/Preferences.ini";
        QVERIFY(QFile::remove(settings));
        // A profile that never had them: the program reads the file afresh.
        modINIFile::Forget(settings);
    }
    if (situation == "enabled 0") {
        f.profile("IngameChat Settings", "Enabled", "0");
        f.window->Features().txtConsole->setPlainText("kept until the end");
    }
    if (situation == "no port") f.profile("IngameChat", "Port", "");
    if (situation == "bad port") f.profile("IngameChat", "Port", "2888029150");
    if (situation == "no address") f.profile("IngameChat", "IP", "");
    if (situation == "bad address") f.profile("IngameChat", "IP", "127.0.0.1 x");
    if (situation == "no address, port 0") {
        f.profile("IngameChat", "IP", "");
        f.profile("IngameChat", "Port", "0");
    }
    qint64 before = 0;
    // The first launch belongs to the setup. The console text is set only after it has ended, so a
    // change to that text can come only from the second check.
    if (situation == "running") {
        f.window->Features().chat->IngameChatCheck();
        QVERIFY(f.launchEnded());
        before = f.chatletPid();
        f.window->Features().txtConsole->setPlainText("kept until the end");
    }
    // 300 ms falls between the session limit and the registration about a second later. The window
    // is the timer's context, so the call is dropped if the window goes first.
    if (situation == "second call")
        QTimer::singleShot(300, f.window, [&] { f.window->Features().chat->IngameChatCheck(); });
    if (situation == "disconnect")
        QTimer::singleShot(300, f.window, [&] { f.window->Run(WindowOperation::Disconnect); });

    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());

    QCOMPARE(prompts.asked().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) QCOMPARE(prompts.last().text, box);
    // The cast is needed because QCOMPARE wants both sides of one type, and size() gives a wider
    // integer than the int column.
    QCOMPARE(int(f.pbCommands().size()), sent);
    if (sent > 0) QCOMPARE(f.pbCommands().first(), QByteArray("pb_sv_usessionlimit 16"));
    QCOMPARE(f.page()->chatlet()->Running(), running);
    // The tick must agree with the process: on with a running chatlet, off without one.
    QCOMPARE(f.window->Features().chat->tmrIngameChat.isActive(), running);
    QCOMPARE(f.profileValue("IngameChat Settings", "Enabled"), enabledAfter);
    if (situation == "running") QCOMPARE(f.chatletPid(), before);
    // A check leaves the admin's console as it was.
    if (situation == "running" || situation == "enabled 0")
        QCOMPARE(f.window->Features().txtConsole->toPlainText(), QString("kept until the end"));
    if (situation == "no PunkBuster" || situation == "not connected") {
        QCOMPARE(f.stateText(), kInactive);
        QVERIFY(f.server.received().isEmpty());
    }
    // NoAddress with no reasons gives the part those messages share, so this picks out the address
    // and port rows. An empty box does not start with it and skips the block.
    if (box.startsWith(NoAddress({}))) {
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QCOMPARE(prompts.last().title, QString("Ingame Chat"));
        frmSettingsIngameChat* dialog = frmSettingsIngameChat::Instance();
        QVERIFY(dialog && dialog->isVisible());
        // The field the message names is the one marked.
        const QColor red(255, 0, 0);
        // Compared in both directions: a field that is named must be red, and one that is not
        // named must not be. Each reason begins on its own line, hence the line break in the
        // search text.
        QCOMPARE(dialog->txtIngameChatIP->palette().color(QPalette::Base) == red, box.contains("\nIP: "));
        QCOMPARE(dialog->txtIngameChatPort->palette().color(QPalette::Base) == red, box.contains("\nPort: "));
        QVERIFY(f.server.received().isEmpty());
    }
    // Holds for every row that ends without a client, including the disconnect halfway through a
    // launch.
    if (!running) QVERIFY(!QFile::exists(f.chatFile("codchat.ini")));
}

void tst_IngameChatLaunch::stopLeavesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("bar"); // the start of the message bar's text; empty: no message
    QTest::newRow("stop") << "stop"
                          << "";
    // 9 is the number of SIGKILL, the signal the test sends.
    QTest::newRow("chatlet killed from outside") << "killed"
                                                 << "chatlet ended (exit code 9).";
    QTest::newRow("no shipped chatlet") << "not shipped"
                                        << "chatlet could not be started: ";
}

void tst_IngameChatLaunch::stopLeavesNothing() {
    QFETCH(QString, how);
    QFETCH(QString, bar);
    ChatWindow f(how != "not shipped");
    // Set up before the launch, because the message about a client that cannot be started is sent
    // during it.
    QSignalSpy told(f.window, &frmMainSub::messageBarRequested);
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    // Taken before the stop, so that verifyStopped() can still be told which process to look for.
    // It is 0 when none was started.
    const qint64 pid = f.chatletPid();
    if (how == "not shipped") {
        QCOMPARE(pid, 0);
        QVERIFY(!QFile::exists(f.chatFile("chatlet")));
    } else {
        QVERIFY(ProcessExists(pid));
        // A log, and one the monitor took and keeps for a last look.
        f.home.write("Profiles/Test/Chat/chatlet.log", "[05.17.2024 21:04:09] ->Bob\xfahi\n");
        f.home.write("Profiles/Test/Chat/chatlet.taken", "[05.17.2024 21:04:08] ->Al\xfahi\n");
        QCOMPARE(f.stateText(), kActive);
    }
    if (how == "stop") f.window->Features().chat->CHATLETShutDown();
    if (how == "killed") {
        ::kill(pid_t(pid), SIGKILL);
        // The end of a process killed from outside is noticed only once events are handled, so
        // this waits, whereas CHATLETShutDown() is checked straight after it returns.
        QTRY_COMPARE(f.stateText(), kInactive);
    }
    f.verifyStopped(pid);
    // A stop that was asked for stays silent; an unexpected end or a failed start gives exactly
    // one message.
    QCOMPARE(told.size(), bar.isEmpty() ? 0 : 1);
    if (!bar.isEmpty()) {
        QCOMPARE(told.first().at(0).toString(), QString("Ingame Chat stopped"));
        QVERIFY2(told.first().at(1).toString().startsWith(bar), qPrintable(told.first().at(1).toString()));
    }
}

void tst_IngameChatLaunch::closingTheProgramEndsEveryChatlet() {
    ChatWindow f;
    // Handed over to the main window in the next line, so the test does not delete it.
    auto* second = new frmMainSub;
    f.main->AddServerWindow(second);
    // The name comes before ProfileFolder() is read, because the settings below are written to the
    // folder that belongs to it.
    UseProfileName(second, "Second");
    const QString folder = second->ProfileFolder();
    QDir().mkpath(folder);
    // The second window gets a chat port of its own, since both clients run at the same time; both
    // windows talk to the same fake game server.
    for (auto [section, key, value] : {std::tuple{"IngameChat Settings", "Enabled", QString("1")},
                                       std::tuple{"IngameChat", "IP", QString("127.0.0.1")},
                                       std::tuple{"IngameChat", "Port", QString::number(ReservedPort())}})
        modINIFile::WriteIniValue(folder + "/Preferences.ini", section, key, value);
    UseProfileGame(second, "cod4");
    FieldsOf(second).txtServerIP->setText("127.0.0.1");
    FieldsOf(second).txtServerPORT->setText(QString::number(f.server.port()));
    FieldsOf(second).txtServerRCON->setText("secret");
    FieldsOf(second).txtServerNAME->setText("Admin");
    SteppedWindow secondSteps(second, f.server);
    ServerWindowFixture::setAntiCheat(second, AntiCheatState::On);

    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    second->Features().chat->IngameChatCheck();
    // Without an argument launchEnded() waits for the first window's page, so the second page is
    // passed in. The cast gives access to the page's own type, which the chat member is not
    // declared as.
    QVERIFY(f.launchEnded(static_cast<IngameChatPage*>(second->Features().chat)));
    const qint64 first = f.chatletPid();
    const qint64 other = static_cast<IngameChatPage*>(second->Features().chat)->chatlet()->ProcessId();
    QVERIFY(ProcessExists(first) && ProcessExists(other) && first != other);

    // The windows go once the loop runs: their files are named before.
    const QString options = f.chatFile("codchat.ini");
    f.main->close();
    // Checked without waiting: the option files, with their passwords, must be gone by the time
    // close() returns. The processes may take a moment longer and are waited for.
    QVERIFY(!QFile::exists(options));
    QVERIFY(!QFile::exists(folder + "/Chat/codchat.ini"));
    QTRY_VERIFY(!ProcessExists(first));
    QTRY_VERIFY(!ProcessExists(other));
}

void tst_IngameChatLaunch::debugModeShowsChatletsOutput() {
    ChatWindow f;
    typeCommand(f.window, "/ic debugmode");
    QVERIFY(f.launchEnded());
    // The typed command sets debug mode for one launch only; the flag is already back to false
    // when that launch has ended.
    QVERIFY(!f.window->Features().chat->bIngameChatDebug);
    QPlainTextEdit* output = f.page()->chatlet()->OutputWindow();
    QVERIFY(output && output->isVisible());
    QCOMPARE(output->windowTitle(), TestHome::ChatletBinary());
    // Retried, because the client's output arrives some time after the process has started.
    QTRY_VERIFY(output->toPlainText().contains("CHATLET - PunkBuster UDP Console Applet v0.983"));

    // The next launch runs unseen again.
    f.window->Features().chat->CHATLETShutDown();
    f.window->Features().chat->IngameChatCheck();
    QVERIFY(f.launchEnded());
    QVERIFY(f.page()->chatlet()->Running());
    // A null pointer here means the run has no output window at all, not merely a hidden one.
    QVERIFY(!f.page()->chatlet()->OutputWindow());
}

void tst_IngameChatLaunch::settingsDialogStartsAndStopsTheChat() {
    ChatWindow f;
    f.profile("IngameChat Settings", "Enabled", "0");
    // With an empty port in the profile the dialog must offer its default, 28880, as checked
    // below.
    f.profile("IngameChat", "Port", "");
    frmSettingsIngameChat* dialog = frmSettingsIngameChat::Open(ServerWindows::Of(f.window));
    QVERIFY(!dialog->ckIngameChat->isChecked());
    QCOMPARE(dialog->txtIngameChatPort->text(), QString("28880"));
    QCOMPARE(dialog->txtIngameChatIP->text(), QString("127.0.0.1"));
    QVERIFY(!dialog->ckIngameChatRetrieveIP->isChecked());

    dialog->ckIngameChat->setChecked(true);
    dialog->txtIngameChatPort->setText(f.chatPort);
    // Nothing is launched by ticking the box or typing the port; Apply stores both and starts the
    // chat, and the dialog stays open for the second half of the test.
    QTest::mouseClick(dialog->cmdApply, Qt::LeftButton);
    QVERIFY(f.launchEnded());
    QCOMPARE(f.profileValue("IngameChat Settings", "Enabled"), QString("1"));
    QCOMPARE(f.profileValue("IngameChat", "Port"), f.chatPort);
    // This setting is looked for in the Preferences.ini of the home folder, not in the one of the
    // profile.
    QCOMPARE(f.home.read("Preferences.ini").contains("AutoRetrieveIP=0"), true);
    QVERIFY(f.page()->chatlet()->Running());
    QCOMPARE(f.stateText(), kActive);

    dialog->ckIngameChat->setChecked(false);
    // OK with the box cleared stores the setting, stops the running client and closes the dialog.
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    QVERIFY(f.launchEnded());
    QCOMPARE(f.profileValue("IngameChat Settings", "Enabled"), QString("0"));
    QVERIFY(!f.page()->chatlet()->Running());
    QCOMPARE(f.stateText(), kInactive);
    // The dialog is gone only after the event loop has run, so its Instance() is polled until it
    // is null.
    QTRY_VERIFY(!frmSettingsIngameChat::Instance());
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_IngameChatLaunch)
#include "tst_IngameChatLaunch.moc"
