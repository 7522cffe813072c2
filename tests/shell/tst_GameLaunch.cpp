// Joining the window's server with the local game client: the command line
// each setting gives, what the server hears first, and one real start.
#include "PromptScript.h"
#include "ServerWindowFixture.h"

#include "platform/Shell.h"
#include "server/frmMainSub.h"
#include "shell/GameLaunch.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

struct Launch {
    QString program;
    QStringList args;
    QString folder;
};

// The five folders, each under the test's program folder.
void SetFolders(ServerWindowFixture& f) {
    const char* keys[][2] = {{"JoinGame", "cod"},
                             {"JoinGameUO", "coduo"},
                             {"JoinGame2", "cod2"},
                             {"JoinGame4", "cod4"},
                             {"JoinGame5", "cod5"}};
    for (const auto& k : keys) {
        const QString folder = f.home.file(QStringLiteral("games/%1/").arg(k[1]));
        QDir().mkpath(folder);
        f.setPreference("Directory", k[0], folder);
    }
}

} // namespace

class tst_GameLaunch : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Shell::SetLauncher({}); }
    void passableTable_data();
    void passableTable();
    void join_data();
    void join();
    void realLaunchKeepsEachValueWhole();
};

void tst_GameLaunch::passableTable_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("passable");
    QTest::newRow("plain") << "Secr3t!^7" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank") << "a b" << false;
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

void tst_GameLaunch::join_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("adminControl");
    QTest::addColumn<QStringList>("prefs");      // Section/Key=value; "Section/Key" alone: removed
    QTest::addColumn<QString>("serverPassword"); // as the connect found it
    QTest::addColumn<QByteArray>("slotReply");   // the answer to sv_privatePassword; empty: none
    QTest::addColumn<QStringList>("args");       // the client's command line; empty: nothing started
    QTest::addColumn<QStringList>("commands");   // what the server heard
    QTest::addColumn<bool>("inTray");
    QTest::addColumn<QString>("bar"); // the message bar's title; empty: none

    // Quiet and on screen unless a row says otherwise: each announcement waits a second.
    const QStringList quiet{"GameSettings/MessageJoin=1", "GameSettings/BringToTray=0"};
    const QStringList allOn{"JoinParameters/RconPass=1", "JoinParameters/PvtPass=1",
                            "JoinParameters/DrawFPS=1", "JoinParameters/LagMeter=1"};
    const QStringList allOff{"JoinParameters/RconPass=0", "JoinParameters/PvtPass=0",
                             "JoinParameters/DrawFPS=0", "JoinParameters/LagMeter=0"};
    const QByteArray slot = "\"sv_privatePassword\" is:\"slot123\" default:\"\"\n";
    const QString connect = "+connect", address = "127.0.0.1:<port>";
    // CoD 4 with no password and both meters off.
    const QStringList plainCod4{
        "<cod4>iw3mp.exe",   "-console", "-game", connect, address, "+password", "+cg_drawfps", "0",
        "+cg_drawlagometer", "0"};
    const QString announce = "Say \"Admin is joining the server via ^4CoD VN ^713\"";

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
        << QStringList{"sv_privatePassword"} << false << "";
    QTest::newRow("cod4, every switch off, public server")
        << "cod4" << true << false << quiet + allOff << "" << QByteArray() << plainCod4 << QStringList{}
        << false << "";
    QTest::newRow("cod spells the older options")
        << "cod" << true << false
        << quiet + QStringList{"JoinParameters/RconPass=1", "JoinParameters/LagMeter=1"} << "" << QByteArray()
        << QStringList{"<cod>CoDMP.exe", "-console", "-game",       connect, address,         "+password",
                       "+rconpassword",  "secret",   "+cg_drawfps", "0",     "+cg_lagometer", "1"}
        << QStringList{} << false << "";
    QTest::newRow("coduo spells the older options")
        << "coduo" << true << false << quiet + QStringList{"JoinParameters/RconPass=1"} << "" << QByteArray()
        << QStringList{"<coduo>CoDUOMP.exe", "-console", "-game",       connect, address,         "+password",
                       "+rconpassword",      "secret",   "+cg_drawfps", "0",     "+cg_lagometer", "0"}
        << QStringList{} << false << "";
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
        << QStringList{} << false << "";
    QTest::newRow("Admin Control: no rcon password, the file's address")
        << "cod4" << true << true << quiet + QStringList{"JoinParameters/RconPass=1"} << "" << QByteArray()
        << plainCod4 << QStringList{} << false << "";
    QTest::newRow("private slots: the reply's value")
        << "cod2" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"} << "" << slot
        << QStringList{"<cod2>CoD2MP_s.exe",
                       "-console",
                       "-game",
                       connect,
                       address,
                       "+password",
                       "slot123",
                       "+cg_drawfps",
                       "0",
                       "+cg_drawlagometer",
                       "0"}
        << QStringList{"sv_privatePassword"} << false << "";
    QTest::newRow("private slots: no reply, no password")
        << "cod4" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"} << "" << QByteArray()
        << plainCod4 << QStringList{"sv_privatePassword"} << false << "";
    QTest::newRow("a server password that would add a command")
        << "cod4" << true << false << quiet << "x +exec evil" << QByteArray() << plainCod4 << QStringList{}
        << false << "Join password not passed";
    QTest::newRow("a private-slot password that would add a command")
        << "cod4" << true << false << quiet + QStringList{"JoinParameters/PvtPass=1"} << ""
        << QByteArray("\"sv_privatePassword\" is:\"a;quit\" default:\"\"\n") << plainCod4
        << QStringList{"sv_privatePassword"} << false << "Join password not passed";
    QTest::newRow("cod6: no client, but the tray and the announcement")
        << "cod6" << true << false << QStringList{"GameSettings/BringToTray", "GameSettings/MessageJoin"}
        << "" << QByteArray() << QStringList{} << QStringList{announce} << true << "";
    QTest::newRow("not connected: nothing started, to the tray all the same")
        << "cod4" << false << false << QStringList{"GameSettings/BringToTray=", "GameSettings/MessageJoin=1"}
        << "" << QByteArray() << QStringList{} << QStringList{} << true << "";
    QTest::newRow("announced, main window stays")
        << "cod4" << true << false << QStringList{"GameSettings/BringToTray=0", "GameSettings/MessageJoin=0"}
        << "" << QByteArray() << plainCod4 << QStringList{announce} << false << "";
}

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

    ServerWindowFixture f(game);
    SetFolders(f);
    for (const QString& p : prefs) {
        const QString sectionKey = p.section(u'=', 0, 0);
        if (!p.contains(u'=')) continue; // left missing
        f.setPreference(sectionKey.section(u'/', 0, 0), sectionKey.section(u'/', 1), p.section(u'=', 1));
    }
    if (adminControl) {
        f.asAdminControl("secret", "none", {"say", "sv_privatePassword"});
        // The profile's own address is not the one to join.
        f.window->txtServerPORT->setText("1");
    }
    if (connected) f.connectSockets();
    if (!slotReply.isEmpty()) f.server.on("sv_privatePassword", slotReply);
    f.window->imgSO_TypeTag = serverPassword;

    QList<Launch> launches;
    Shell::SetLauncher([&](const QString& program, const QStringList& a, const QString& folder) {
        launches.append({program, a, folder});
        return true;
    });
    f.window->JoinServer();

    const QString port = QString::number(f.server.port());
    if (args.isEmpty()) {
        QVERIFY(launches.isEmpty());
    } else {
        QCOMPARE(launches.size(), 1);
        const QString folder = f.home.file(QStringLiteral("games/%1/").arg(game));
        QStringList expected{"wine"}; // the launcher words when none are set
        for (const QString& a : args)
            expected << QString(a).replace("<port>", port).replace(QStringLiteral("<%1>").arg(game), folder);
        QCOMPARE(QStringList{launches[0].program} + launches[0].args, expected);
        QCOMPARE(launches[0].folder, folder);
    }
    QList<QByteArray> heard;
    for (const QString& c : commands)
        heard << c.toLatin1();
    QTRY_COMPARE_WITH_TIMEOUT(f.server.commands(), heard, 3000);
    QCOMPARE(f.main->InTray(), inTray);
    QCOMPARE(f.main->MessageBarVisible(), !bar.isEmpty());
    if (!bar.isEmpty()) {
        QCOMPARE(f.main->MessageBarTitle(), bar);
        QCOMPARE(f.main->MessageBarText(),
                 QString("The server's password holds characters that cannot be passed to the game."));
    }
}

void tst_GameLaunch::realLaunchKeepsEachValueWhole() {
    ServerWindowFixture f("cod4");
    SetFolders(f);
    const QString out = f.home.file("launched.bin");
    f.setPreference("Directory", "Launcher", QStringLiteral(RECORDARGS_BINARY) + " " + out);
    f.setPreference("GameSettings", "MessageJoin", "1");
    f.setPreference("GameSettings", "BringToTray", "0");
    f.setPreference("JoinParameters", "RconPass", "1");
    f.window->txtServerRCON->setText("a$(touch x)b");
    f.connectSockets();
    f.window->JoinServer();

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 15000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArrayList recorded = file.readAll().split('\0');
    QCOMPARE(recorded.takeLast(), QByteArray()); // after the last NUL
    const QString folder = f.home.file("games/cod4/");
    QCOMPARE(QString::fromUtf8(recorded.takeFirst()), QDir(folder).canonicalPath());
    QStringList args;
    for (const QByteArray& a : recorded)
        args << QString::fromUtf8(a);
    QCOMPARE(args,
             (QStringList{folder + "iw3mp.exe", "-console", "-game", "+connect",
                          "127.0.0.1:" + QString::number(f.server.port()), "+password", "+rcon_password",
                          "a$(touch x)b", "+cg_drawfps", "0", "+cg_drawlagometer", "0"}));
    QVERIFY(!QFile::exists(folder + "x"));
    QVERIFY(!QFile::exists(QDir::current().filePath("x")));
}

QTEST_MAIN(tst_GameLaunch)
#include "tst_GameLaunch.moc"
