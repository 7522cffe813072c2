// Joining the window's server with the local game client: the command line
// each setting gives, what the server hears and when, why a client did not
// start, and one real start.
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"

#include "core/Preferences.h"
#include "platform/Shell.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/GameLaunch.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// One recorded call of the launcher: the three values Shell hands over. The program stands apart
// from its arguments, so join() puts them back together before comparing the command line.
struct Launch {
    QString program;
    QStringList args;
    QString folder;
};

// The five folders, each under the test's program folder, each with its
// client's executable.
void SetFolders(ServerWindowFixture& f) {
    // Each row gives the key in the Directory section, the game name as the fixture takes it, and
    // the client's file name. The middle value also names the folder, which lets join() build
    // "games/cod4/" from its game column alone.
    const char* keys[][3] = {{"JoinGame", "cod", "CoDMP.exe"},
                             {"JoinGameUO", "coduo", "CoDUOMP.exe"},
                             {"JoinGame2", "cod2", "CoD2MP_s.exe"},
                             {"JoinGame4", "cod4", "iw3mp.exe"},
                             {"JoinGame5", "cod5", "CoDWaWmp.exe"}};
    // All five folders are set up in every test that calls this, so a join that picked another
    // game's folder would still find a client there and show up as a wrong path.
    for (const auto& k : keys) {
        // The slash at the end matters: the tests append the file name directly to this path and
        // also compare it, slash included, with the folder handed to the launcher.
        const QString folder = QStringLiteral("games/%1/").arg(k[1]);
        // Two bytes are enough for a check that the file is there, but they are not a program that
        // can run. The row "no launcher, the file is no program" depends on that.
        f.home.write(folder + k[2], "MZ");
        f.setPreference("Directory", k[0], f.home.file(folder));
    }
}

// Writes "Section/Key=value" settings; "Section/Key" alone is left missing.
void SetPreferences(ServerWindowFixture& f, const QStringList& prefs) {
    // Settings are written in list order, so a later entry for the same key replaces an earlier
    // one. joinSaysWhyTheClientDidNotStart relies on this to let a row override the common
    // settings.
    for (const QString& p : prefs) {
        // "JoinParameters/RconPass=1" splits into section JoinParameters, key RconPass and value
        // 1. "Section/Key=" writes an empty value, which is a different case from a key that is
        // not there. Only the first '=' divides, so a value may hold more of them.
        const QString sectionKey = p.section(u'=', 0, 0);
        if (!p.contains(u'=')) continue; // left missing
        f.setPreference(sectionKey.section(u'/', 0, 0), sectionKey.section(u'/', 1), p.section(u'=', 1));
    }
}

} // namespace

// Each test and each data row builds its own fixture, so no setting, window or server reply
// carries over. The launcher is the exception, being global to Shell, and cleanup() puts it back.
class tst_GameLaunch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every row. The recorders capture the test's local variables by
    // reference, so one left in place could write to variables that are gone, and the rows that
    // need a real start would be recorded instead.
    void cleanup() { Shell::SetLauncher({}); }
    void passableTable_data();
    void passableTable();
    void join_data();
    void join();
    void joinOfAWindowThatGoesMeanwhileStartsNothing_data();
    void joinOfAWindowThatGoesMeanwhileStartsNothing();
    void joinSaysWhyTheClientDidNotStart_data();
    void joinSaysWhyTheClientDidNotStart();
    void gameButtonSaysWhyTheClientDidNotStart();
    void realLaunchKeepsEachValueWhole();
};

void tst_GameLaunch::passableTable_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("passable");
    // Punctuation such as '!' and '^' must stay allowed. The rule refuses only certain characters,
    // not everything that is no letter or digit.
    QTest::newRow("plain") << "Secr3t!^7" << true;
    // Empty counts as passable, so a server without a password brings up no "Join password not
    // passed" message.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank") << "a b" << false;
    // The plus sign is refused even with no blank before it, since it introduces a command on the
    // client's command line.
    QTest::newRow("plus") << "a+exec" << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("semicolon") << "a;quit" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("newline") << "a\nb" << false;
    QTest::newRow("escape") << "a\x1b" << false;
}

void tst_GameLaunch::passableTable() {
    QFETCH(QString, password);
    QFETCH(bool, passable);
    QCOMPARE(GameLaunch::Passable(password), passable);
}

// Each row gives the settings and server state before a join, then the results. Paths and the port
// are only known at run time, so the expected arguments hold <cod4>-style tags and <port>, which
// join() fills in.
void tst_GameLaunch::join_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("adminControl");
    QTest::addColumn<QStringList>("prefs");      // Section/Key=value; "Section/Key" alone: removed
    QTest::addColumn<QString>("serverPassword"); // as the connect found it
    // With an empty value join() registers no answer, so the question, if the settings ask for it,
    // goes out and stays unanswered.
    QTest::addColumn<QByteArray>("slotReply");   // the answer to sv_privatePassword; empty: none
    QTest::addColumn<QStringList>("args");       // the client's command line; empty: nothing started
    // Compared exactly and in order, so an extra command fails the row as much as a missing one.
    QTest::addColumn<QStringList>("commands");   // what the server heard
    QTest::addColumn<bool>("inTray");
    QTest::addColumn<QString>("bar");     // the message bar's title; empty: none
    QTest::addColumn<QString>("barText"); // and its text

    // Quiet and on screen unless a row says otherwise.
    const QStringList quiet{"GameSettings/MessageJoin=1", "GameSettings/BringToTray=0"};
    // The two lists set the same four keys to opposite values, so the rows using them differ in
    // each optional part of the command line.
    const QStringList allOn{"JoinParameters/RconPass=1", "JoinParameters/PvtPass=1",
                            "JoinParameters/DrawFPS=1", "JoinParameters/LagMeter=1"};
    // Switched off is not the same for every option: the rcon argument disappears, while both
    // meters are still passed, with the value 0.
    const QStringList allOff{"JoinParameters/RconPass=0", "JoinParameters/PvtPass=0",
                             "JoinParameters/DrawFPS=0", "JoinParameters/LagMeter=0"};
    // The value in force is slot123 and the default is empty, so a parser that took the wrong
    // quoted field would not give the expected password.
    const QByteArray slot = "\"sv_privatePassword\" is:\"slot123\" default:\"\"\n";
    // The fake server's port differs from run to run, so the row keeps a marker in its place.
    const QString connect = "+connect", address = "127.0.0.1:<port>";
    // CoD 4 with no password and both meters off.
    const QStringList plainCod4{
        "<cod4>iw3mp.exe",   "-console", "-game", connect, address, "+password", "+cg_drawfps", "0",
        "+cg_drawlagometer", "0"};
    const QString announce = "Say \"Admin is joining the server via ^4CoD VN ^713\"";
    const QString notPassed = "The server's password holds characters that cannot be passed to the game.";
    const QString noClient = "No game client to start.";
    const QString noClientText = "Join starts CoD, CoD: UO, CoD 2, CoD 4 or CoD: WaW once the window is "
                                 "connected to a server of that game.";

    // Both passwords are available here, pw from the connect and slot123 from the reply. The
    // question is still sent, but +password carries pw.
    QTest::newRow("cod4, every switch on, the server's password wins")
        << "cod4" << true << false << quiet + allOn << "pw" << slot << QStringList{"<cod4>iw3mp.exe",
                                                                                   "-console",
                                                                                   "-game",
                                                                                   "+connect",
                                                                                   address,
                                                                                   "+password",
                                                                                   "pw",
                                                                                   "+rcon_password",
                                                                                   "secret",
                                                                                   "+cg_drawfps",
                                                                                   "1",
                                                                                   "+cg_drawlagometer",
                                                                                   "1"}
        << QStringList{"sv_privatePassword"} << false << ""
        << "";
    // With no password, +password is passed with no value after it instead of being left out. The
    // same holds in every other row without a password.
    QTest::newRow("cod4, every switch off, public server")
        << "cod4" << true << false << quiet + allOff << "" << QByteArray() << plainCod4 << QStringList{}
        << false << ""
        << "";
    // CoD takes +rconpassword and +cg_lagometer where CoD 4 takes +rcon_password and
    // +cg_drawlagometer. DrawFPS is not set in this row and comes out as 0.
    QTest::newRow("cod spells the older options")
        << "cod" << true << false
        << quiet + QStringList{"JoinParameters/RconPass=1", "JoinParameters/LagMeter=1"} << "" << QByteArray()
        << QStringList{"<cod>CoDMP.exe", "-console", "-game",       connect, address,         "+password",
                       "+rconpassword",  "secret",   "+cg_drawfps", "0",     "+cg_lagometer", "1"}
        << QStringList{} << false << ""
        << "";
    // Only RconPass is set, so both meters fall back to 0, again under the older option names.
    QTest::newRow("coduo spells the older options")
        << "coduo" << true << false << quiet + QStringList{"JoinParameters/RconPass=1"} << "" << QByteArray()
        << QStringList{"<coduo>CoDUOMP.exe", "-console", "-game",       connect, address,         "+password",
                       "+rconpassword",      "secret",   "+cg_drawfps", "0",     "+cg_lagometer", "0"}
        << QStringList{} << false << ""
        << "";
    // CoD 5 shares the newer meter name with CoD 4. None of the JoinParameters are set, which
    // gives the same arguments as switching them all off.
    QTest::newRow("cod5 starts its multiplayer client")
        << "cod5" << true << false << quiet << "" << QByteArray() << QStringList{"<cod5>CoDWaWmp.exe",
                                                                                 "-console",
                                                                                 "-game",
                                                                                 connect,
                                                                                 address,
                                                                                 "+password",
                                                                                 "+cg_drawfps",
                                                                                 "0",
                                                                                 "+cg_drawlagometer",
                                                                                 "0"}
        << QStringList{} << false << ""
        << "";
    // RconPass is on, yet the expected line is the plain one: a window under Admin Control does
    // not hand its rcon password to the client.
    QTest::newRow("Admin Control: no rcon password, the file's address")
        << "cod4" << true << true << quiet + QStringList{"JoinParameters/RconPass=1"} << "" << QByteArray()
        << plainCod4 << QStringList{} << false << ""
        << "";
    // The reply's value, the answer alone or after an event print.
    const QStringList cod2Slot{"<cod2>CoD2MP_s.exe",
                               "-console",
                               "-game",
                               connect,
                               address,
                               "+password",
                               "slot123",
                               "+cg_drawfps",
                               "0",
                               "+cg_drawlagometer",
                               "0"};
    // Both replies must give slot123. The second puts a print with a quoted name in front, so
    // taking the first quoted text in the reply would pass the wrong password.
    for (const auto& [name, reply] :
         {std::pair{"private slots: the reply's value", slot},
          std::pair{"private slots: a PunkBuster line with a quoted name before the answer",
                    RealReplies::kPunkBusterJoin + slot}})
        QTest::newRow(name) << "cod2" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"}
                            << "" << reply << cod2Slot << QStringList{"sv_privatePassword"} << false << ""
                            << "";
    // An unanswered question does not stop the join: the client starts without a password and no
    // message is shown.
    QTest::newRow("private slots: no reply, no password")
        << "cod4" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"} << "" << QByteArray()
        << plainCod4 << QStringList{"sv_privatePassword"} << false << ""
        << "";
    // Passed on as it is, the text after the blank would reach the client as a command of its own.
    // The client is still started, with an empty +password, and the message bar tells the admin
    // why.
    QTest::newRow("a server password that would add a command")
        << "cod4" << true << false << quiet << "x +exec evil" << QByteArray() << plainCod4 << QStringList{}
        << false << "Join password not passed" << notPassed;
    // The password read from the server's reply has to meet the same rule as the one found at
    // connect.
    QTest::newRow("a private-slot password that would add a command")
        << "cod4" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"} << ""
        << QByteArray("\"sv_privatePassword\" is:\"a;quit\" default:\"\"\n") << plainCod4
        << QStringList{"sv_privatePassword"} << false << "Join password not passed" << notPassed;
    // A missing BringToTray would send the main window to the tray, as a later row shows, so
    // staying on screen here comes from there being no client to start.
    QTest::newRow("cod6: no client, so nothing said or hidden")
        << "cod6" << true << false << QStringList{"GameSettings/BringToTray", "GameSettings/MessageJoin"}
        << "" << QByteArray() << QStringList{} << QStringList{} << false << noClient << noClientText;
    // These settings would announce the join and hide the main window if a client started, so the
    // empty results are not due to the settings.
    QTest::newRow("not connected: nothing started, said or hidden")
        << "cod4" << false << false << QStringList{"GameSettings/BringToTray=", "GameSettings/MessageJoin=0"}
        << "" << QByteArray() << QStringList{} << QStringList{} << false << noClient << noClientText;
    // MessageJoin works the other way round from its name: 0 announces the join and 1 keeps quiet.
    // The quiet list above relies on the 1.
    QTest::newRow("announced, main window stays")
        << "cod4" << true << false << QStringList{"GameSettings/BringToTray=0", "GameSettings/MessageJoin=0"}
        << "" << QByteArray() << plainCod4 << QStringList{announce} << false << ""
        << "";
    // Anything but a number other than 1 sends the main window to the tray.
    for (const char* tray : {"", "1", "abc"})
        QTest::addRow("BringToTray \"%s\": announced, then to the tray", tray)
            << "cod4" << true << false
            << QStringList{QStringLiteral("GameSettings/BringToTray=") + tray, "GameSettings/MessageJoin=0"}
            << "" << QByteArray() << plainCod4 << QStringList{announce} << true << ""
            << "";
    // The join is kept quiet here, which shows that going to the tray does not depend on the
    // announcement.
    QTest::newRow("BringToTray missing: to the tray")
        << "cod4" << true << false << QStringList{"GameSettings/BringToTray", "GameSettings/MessageJoin=1"}
        << "" << QByteArray() << plainCod4 << QStringList{} << true << ""
        << "";
    QTest::newRow("BringToTray 2: main window stays")
        << "cod4" << true << false << QStringList{"GameSettings/BringToTray=2", "GameSettings/MessageJoin=1"}
        << "" << QByteArray() << plainCod4 << QStringList{} << false << ""
        << "";
}

// Prepares the window as the row says, runs one join with a recording launcher, then checks the
// command line, what the server heard, the tray and the message bar. The recorder also notes the
// state at the moment of the start, because the end state alone cannot show the order of events.
void tst_GameLaunch::join() {
    QFETCH(QString, game);
    QFETCH(bool, connected);
    QFETCH(bool, adminControl);
    QFETCH(QStringList, prefs);
    QFETCH(QString, serverPassword);
    QFETCH(QByteArray, slotReply);
    QFETCH(QStringList, args);
    QFETCH(QStringList, commands);
    QFETCH(bool, inTray);
    QFETCH(QString, bar);
    QFETCH(QString, barText);

    ServerWindowFixture f(game);
    f.stepWaits();
    SetFolders(f);
    SetPreferences(f, prefs);
    if (adminControl) {
        f.asAdminControl("secret", "none", {"say", "sv_privatePassword"});
        // The profile's own address is not the one to join.
        FieldsOf(f.window).txtServerPORT->setText("1");
    }
    // Without this the window has its game and its folder but no connection, which is the case the
    // "not connected" row needs.
    if (connected) f.connectSockets();
    if (!slotReply.isEmpty()) f.server.on("sv_privatePassword", slotReply);
    // Hands the connection the server's password directly, so a row needs no scripted reply for
    // it. An empty string stands for a public server.
    f.window->Connection()->FoundGamePassword(serverPassword);

    QList<Launch> launches;
    QList<QByteArray> heardBeforeTheStart;
    bool inTrayBeforeTheStart = false;
    // Takes the place of the real start. The snapshots of the server's commands and the tray are
    // taken inside the call, since both may change as soon as it returns.
    Shell::SetLauncher([&](const QString& program, const QStringList& a, const QString& folder) {
        launches.append({program, a, folder});
        heardBeforeTheStart = f.server.commands();
        inTrayBeforeTheStart = f.main->InTray();
        // Reports a successful start. The announcement and the move to the tray depend on that;
        // joinSaysWhyTheClientDidNotStart covers the failing case.
        return true;
    });
    f.window->Run(WindowOperation::Join);
    QVERIFY(f.settle());

    const QString port = QString::number(f.server.port());
    // An empty argument list means that no client may start at all, so there is no command line to
    // compare.
    if (args.isEmpty()) {
        QVERIFY(launches.isEmpty());
    } else {
        QCOMPARE(launches.size(), 1);
        const QString folder = f.home.file(QStringLiteral("games/%1/").arg(game));
        QStringList expected{"wine"}; // the launcher words when none are set
        // For cod4, "<cod4>iw3mp.exe" becomes the folder's full path followed by iw3mp.exe. Only
        // the tag of the row's own game is replaced.
        for (const QString& a : args)
            expected << QString(a).replace("<port>", port).replace(QStringLiteral("<%1>").arg(game), folder);
        // Program and arguments are compared as one list, because the launcher is the program and
        // the client's path is only its first argument.
        QCOMPARE(QStringList{launches[0].program} + launches[0].args, expected);
        // The client is started with its own folder as the working folder, not the test's.
        QCOMPARE(launches[0].folder, folder);
    }
    QList<QByteArray> heard;
    for (const QString& c : commands)
        heard << c.toLatin1();
    QCOMPARE(f.server.commands(), heard);
    if (!launches.isEmpty()) {
        // Only the private-slot question goes before the start; the
        // announcement and the tray wait for it.
        QCOMPARE(heardBeforeTheStart, heard.contains("sv_privatePassword")
                                          ? QList<QByteArray>{"sv_privatePassword"}
                                          : QList<QByteArray>{});
        QVERIFY(!inTrayBeforeTheStart);
    }
    QCOMPARE(f.main->InTray(), inTray);
    // A row with an empty title expects no message bar at all, so an unexpected message fails it
    // too.
    QCOMPARE(f.main->MessageBarVisible(), !bar.isEmpty());
    if (!bar.isEmpty()) {
        QCOMPARE(f.main->MessageBarTitle(), bar);
        QCOMPARE(f.main->MessageBarText(), barText);
    }
}

// The private-slot password is read before the client starts; a window
// closed or taken down while the answer is on its way starts nothing and
// says nothing.
void tst_GameLaunch::joinOfAWindowThatGoesMeanwhileStartsNothing_data() {
    QTest::addColumn<bool>("takenDown"); // else closed
    QTest::newRow("closed") << false;
    QTest::newRow("taken down") << true;
}

// Run() returns while the private-slot question is still open, so the window can go before the
// answer comes. The join must then end without using the window and without starting a client.
void tst_GameLaunch::joinOfAWindowThatGoesMeanwhileStartsNothing() {
    QFETCH(bool, takenDown);
    ServerWindowFixture f("cod4");
    SetFolders(f);
    // With these settings a join that went on would start the client, announce itself and hide the
    // main window, so each of the checks at the end could fail.
    SetPreferences(f,
                   {"GameSettings/MessageJoin=0", "GameSettings/BringToTray=1", "JoinParameters/PvtPass=1"});
    f.connectSockets();
    // The answer is a usable password that comes late, leaving time for the window to go between
    // the question and the answer.
    f.server.on("sv_privatePassword",
                QList<FakeGameServer::Reply>{{"\"sv_privatePassword\" is:\"slot^7\" default:\"^7\"\n", 400}});
    int starts = 0;
    Shell::SetLauncher([&](const QString&, const QStringList&, const QString&) {
        ++starts;
        return true;
    });
    f.window->Run(WindowOperation::Join);
    // Waits until the question has reached the server. Removing the window earlier could end the
    // join before it has anything pending.
    QVERIFY(f.server.waitForDatagrams(1));
    // Deleting destroys the window at once, while close() goes through the normal closing of a
    // window. The pending join has to cope with both.
    if (takenDown)
        delete f.window;
    else
        f.window->close();
    // The window is closed or deleted by now, so the fixture must not go on using the pointer.
    f.window = nullptr;
    // Past the answer and the question's deadline.
    QTest::qWait(1500);
    QCOMPARE(starts, 0);
    // The question went out before the window was gone. An announcement would show up here as a
    // second command.
    QCOMPARE(f.server.commands(), QList<QByteArray>{"sv_privatePassword"});
    QVERIFY(!f.main->InTray());
}

void tst_GameLaunch::joinSaysWhyTheClientDidNotStart_data() {
    QTest::addColumn<QStringList>("prefs"); // Section/Key=value; <cod4>: the client's folder
    QTest::addColumn<bool>("executable");   // iw3mp.exe is in the folder
    QTest::addColumn<bool>("recorded");     // the starts are recorded (else real, and they fail)
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("barText");
    const QString setFolder = "Set the folder of Call of Duty 4 with Join Game > Set Directories.";
    // Every row would announce the join, ask for the private-slot password and go to the tray.
    QTest::newRow("iw3mp.exe missing")
        << QStringList{} << false << true << "iw3mp.exe was not found in <cod4>." << setFolder;
    // The executable is missing as well, yet the message is about the folder: an unset folder is
    // reported before the file is looked for.
    QTest::newRow("no folder set") << QStringList{"Directory/JoinGame4="} << false << true
                                   << "No folder is set for Call of Duty 4." << setFolder;
    // The private-slot question goes out before the start is tried, so it is switched off here to
    // keep the list of heard commands empty. The two rows above leave it on, because there the
    // join stops before asking.
    QTest::newRow("launcher missing")
        << QStringList{"Directory/Launcher=no-such-launcher", "JoinParameters/PvtPass=0"} << true << false
        << "The program could not be started."
        << "no-such-launcher";
    // An empty Launcher setting means that the client's file is started directly, whereas a
    // missing one gives "wine". The message then names the client's path instead of a launcher.
    QTest::newRow("no launcher, the file is no program")
        << QStringList{"Directory/Launcher=", "JoinParameters/PvtPass=0"} << true << false
        << "The program could not be started."
        << "<cod4>iw3mp.exe";
}

void tst_GameLaunch::joinSaysWhyTheClientDidNotStart() {
    QFETCH(QStringList, prefs);
    QFETCH(bool, executable);
    QFETCH(bool, recorded);
    QFETCH(QString, bar);
    QFETCH(QString, barText);
    ServerWindowFixture f("cod4");
    f.stepWaits();
    SetFolders(f);
    if (!executable) QVERIFY(QFile::remove(f.home.file("games/cod4/iw3mp.exe")));
    // The row's settings come last so that they win: PvtPass=0 in a row replaces the PvtPass=1
    // given here.
    SetPreferences(f, QStringList{"GameSettings/MessageJoin=0",
                                  "GameSettings/BringToTray=", "JoinParameters/PvtPass=1"} +
                          prefs);
    f.connectSockets();
    QList<QString> started;
    // Without a recorder the real start is tried, which is the only way to see the failure
    // reported by the system.
    if (recorded)
        Shell::SetLauncher([&](const QString& program, const QStringList&, const QString&) {
            started << program;
            return true;
        });
    f.window->Run(WindowOperation::Join);
    QVERIFY(f.settle());

    // This has weight only for the recorded rows. In the others the list cannot fill, and the
    // message bar shows that the start failed.
    QVERIFY(started.isEmpty());
    // MessageJoin=0 asks for an announcement, so silence shows that a failed start is not
    // announced.
    QCOMPARE(f.server.commands(), QList<QByteArray>{});
    QVERIFY(!f.main->InTray());
    QVERIFY(f.main->MessageBarVisible());
    const QString folder = f.home.file("games/cod4/");
    QCOMPARE(f.main->MessageBarTitle(), QString(bar).replace("<cod4>", folder));
    QCOMPARE(f.main->MessageBarText(), QString(barText).replace("<cod4>", folder));
}

// The same messages come from StartGameClient, called directly on the main window. No server is
// connected, so this way of starting does not need one.
void tst_GameLaunch::gameButtonSaysWhyTheClientDidNotStart() {
    ServerWindowFixture f("cod4");
    SetFolders(f);
    QVERIFY(QFile::remove(f.home.file("games/cod4/iw3mp.exe")));
    int starts = 0;
    Shell::SetLauncher([&](const QString&, const QStringList&, const QString&) {
        ++starts;
        return true;
    });
    QVERIFY(!f.main->StartGameClient(Preferences::JoinGame4));
    QCOMPARE(starts, 0);
    QVERIFY(f.main->MessageBarVisible());
    QCOMPARE(f.main->MessageBarTitle(), "iw3mp.exe was not found in " + f.home.file("games/cod4/") + ".");
    QCOMPARE(f.main->MessageBarText(),
             QString("Set the folder of Call of Duty 4 with Join Game > Set Directories."));

    // Putting the file back is enough for the next call to succeed: the folder is looked at again
    // on each call, and an earlier failure is not remembered.
    f.home.write("games/cod4/iw3mp.exe", "MZ");
    QVERIFY(f.main->StartGameClient(Preferences::JoinGame4));
    QCOMPARE(starts, 1);
}

// No launcher is replaced here, so a real process is started. The Launcher setting names a helper
// that records how it was called, which shows what arrives after the whole way through the system.
void tst_GameLaunch::realLaunchKeepsEachValueWhole() {
    ServerWindowFixture f("cod4");
    SetFolders(f);
    const QString out = f.home.file("launched.bin");
    // The setting holds two words, the helper and the file it writes to. The client's path and its
    // arguments follow them, so the record starts with the client's path.
    f.setPreference("Directory", "Launcher", QStringLiteral(RECORDARGS_BINARY) + " " + out);
    f.setPreference("GameSettings", "MessageJoin", "1");
    f.setPreference("GameSettings", "BringToTray", "0");
    f.setPreference("JoinParameters", "RconPass", "1");
    // The value holds a blank and shell syntax. It must arrive as one unchanged argument; a shell
    // on the way would split it or run touch and leave a file named x.
    FieldsOf(f.window).txtServerRCON->setText("a$(touch x)b");
    f.connectSockets();
    f.window->Run(WindowOperation::Join);

    // The helper is a process of its own, so the test polls for its file, for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 15000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every entry ends in a NUL, so "a", NUL, "b", NUL splits into "a", "b" and an empty rest. A
    // rest that is not empty would mean a record cut short.
    QByteArrayList recorded = file.readAll().split('\0');
    QCOMPARE(recorded.takeLast(), QByteArray()); // after the last NUL
    const QString folder = f.home.file("games/cod4/");
    // The first entry is the helper's working folder. The canonical path has links resolved and no
    // slash at the end, so the raw folder string could differ although the place is the same.
    QCOMPARE(QString::fromUtf8(recorded.takeFirst()), QDir(folder).canonicalPath());
    QStringList args;
    for (const QByteArray& a : recorded)
        args << QString::fromUtf8(a);
    QCOMPARE(args,
             (QStringList{folder + "iw3mp.exe", "-console", "-game", "+connect",
                          "127.0.0.1:" + QString::number(f.server.port()), "+password", "+rcon_password",
                          "a$(touch x)b", "+cg_drawfps", "0", "+cg_drawlagometer", "0"}));
    // The command in the password would have left its file in the working folder of whatever ran
    // it, so both the client's folder and the test's own are checked.
    QVERIFY(!QFile::exists(folder + "x"));
    QVERIFY(!QFile::exists(QDir::current().filePath("x")));
}

// The class is declared in a source file, so its moc output has to be included after it for the
// test slots to be found.
QTEST_MAIN(tst_GameLaunch)
#include "tst_GameLaunch.moc"
