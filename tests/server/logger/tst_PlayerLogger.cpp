#include "Cod4xStatus.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "chat/IngameChatPage.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/MessageBar.h"
#include "platform/UpDown.h"
#include "server/connection/model/AdminControlFile.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/logger/PlayerLoggerRows.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using Reply = FakeGameServer::Reply;

namespace {

const QByteArray kStatusReply =
    QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
    Games::ByCode("cod4").statusSeparator +
    "\n"
    "  0    15   48 aaaabbbbccccddddeeeeffff00001111 Bob^7                   0 10.1.1.1:28960        1111 "
    "25000\n"
    "  1     2  100 aaaabbbbccccddddeeeeffff00002222 ^1John  Doe^7          50 10.1.1.2:28960        2222 "
    "25000\n"
    "  2     7    7 aaaabbbbccccddddeeeeffff00003333 Charlie                 0 10.1.1.3:28960        3333 "
    "25000\n"
    "\n";

const QByteArray kPunkBusterReply =
    "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent SS] "
    "[O/S] [Name]\n"
    "PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"Bob^7\"\n"
    "PunkBuster Server: 2  aaaabbbbccccddddeeeeffff00002222(-) 10.1.1.2:28960 OK   1 5.0 0 (W) \"Max "
    "Power\"\n"
    "PunkBuster Server: End of Player List (2 Players)\n";

// The list among PunkBuster's event lines: one before its start line, two
// after its closing line; a row after a colour code, one whose two-digit
// slot touches its GUID.
const QByteArray kPunkBusterAmongEvents =
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00001111(-) (slot #1) 10.1.1.1:28960 "
    "Bob\n"
    "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent SS] "
    "[O/S] [Name]\n"
    "^3PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"Bob^7\"\n"
    "PunkBuster Server: 12aaaabbbbccccddddeeeeffff00002222(-) 10.1.1.2:28960 OK   1 5.0 0 (W) \"Max Power\"\n"
    "PunkBuster Server: End of Player List (2 Players)\n"
    "PunkBuster Server: Lost Connection (slot #3) 10.1.1.3:28960 aaaabbbbccccddddeeeeffff00003333(-) "
    "Charlie\n"
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00004444(-) (slot #4) 10.1.1.4:28960 "
    "Delta\n";

constexpr int kHour = 3600 * 1000;

LoggerPage* page(frmMainSub* w) {
    return PageOf<LoggerPage>(w);
}

// The profile's Logging.mdb as opening the profile leaves it.
void makeDatabase(const QString& folder) {
    QDir().mkpath(folder);
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", folder + "/Logging.mdb"));
}

// Runs the window's load step now, with the settings the test wrote. The
// countdown's own timer is set so far out that only the test ticks it.
bool runLoadStep(frmMainSub* w) {
    page(w)->tmrPlayerLoggerEnable.setInterval(kHour);
    // Its one tick, which stops it.
    FireTimer(PageOf<LoggerPage>(w)->tmrLoadSettings);
    return !PageOf<LoggerPage>(w)->tmrLoadSettings.isActive();
}

QString profileIni(ServerWindowFixture& f) {
    return f.home.file("Profiles/Test/Preferences.ini");
}

void writeLogger(ServerWindowFixture& f, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(profileIni(f), "Player Logger", key, value);
}

QString readLogger(ServerWindowFixture& f, const QString& key) {
    return modINIFile::ReadIniValue(profileIni(f), "Player Logger", key, "<none>");
}

// A fixture whose window is loaded with the logger's settings (a missing
// value is not written).
struct Logger {
    explicit Logger(const QString& game = "cod4") : f(game) {
        PageOf<LoggerPage>(f.window)->tmrLoadSettings.stop();
        makeDatabase(f.home.file("Profiles/Test"));
        f.server.on("status", kStatusReply);
        f.server.on("pb_sv_plist", kPunkBusterReply);
    }
    bool load(const QMap<QString, QString>& settings) {
        for (auto it = settings.begin(); it != settings.end(); ++it)
            writeLogger(f, it.key(), it.value());
        return runLoadStep(f.window);
    }
    LoggerPage* p() const { return page(f.window); }
    // Ticks n times, each once the question of the tick before has ended
    // (answered, or given up on); the ticks at which a command reached the
    // server.
    QStringList tick(int n) {
        QStringList at;
        for (int i = 1; i <= n; ++i) {
            const qsizetype before = f.server.commands().size();
            p()->tmrPlayerLoggerEnable_Timer();
            if (!QTest::qWaitFor([] { return RconQueue::Instance().NextEventMs() < 0; }, 10000))
                at << QString::number(i) + ": the question did not end";
            const QList<QByteArray> commands = f.server.commands();
            for (qsizetype c = before; c < commands.size(); ++c)
                at << QString::number(i) + ":" + QString::fromLatin1(commands[c]);
        }
        return at;
    }
    ServerWindowFixture f;
};

QStringList loggedRows(const QString& database) {
    QStringList out;
    const auto rows = Database::Select(database, "SELECT LogType, LogDate, LogTime, PlayerID, PlayerGUID, "
                                                 "PlayerName, PlayerIP FROM PlayerLogger");
    if (!rows) return {"<no table>"};
    for (const QSqlRecord& r : *rows) {
        QStringList cells;
        for (int c = 0; c < r.count(); ++c)
            cells << r.value(c).toString();
        out << cells.join('|');
    }
    return out;
}

// Each stored row's kind, slot, GUID, name and address.
QStringList storedPlayers(const QString& database) {
    QStringList out;
    const auto rows = Database::Select(
        database, "SELECT LogType, PlayerID, PlayerGUID, PlayerName, PlayerIP FROM PlayerLogger");
    for (const QSqlRecord& r : rows.value_or(QList<QSqlRecord>{}))
        out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                           r.value(3).toString(), r.value(4).toString()}
                   .join('|');
    return out;
}

QStringList loggedNames(const QString& database, const QString& type) {
    QStringList out;
    const auto rows =
        Database::Select(database, "SELECT PlayerName FROM PlayerLogger WHERE LogType = ?", {type});
    for (const QSqlRecord& r : rows.value_or(QList<QSqlRecord>{}))
        out << r.value(0).toString();
    return out;
}

bool isDarkRed(const QLabel* l) {
    return l->styleSheet().contains("rgb(192, 0, 0)");
}

} // namespace

// The player logger of a server window: its settings, its countdown and the
// rows it writes, against a game server.
class tst_PlayerLogger : public QObject {
    Q_OBJECT
private slots:
    void freshProfileLoadsSwitchedOff();
    void intervalLoads_data();
    void intervalLoads();
    void rangeLabelNamesTheRangeTaken();
    void schedule_data();
    void schedule();
    void cycleStretchesToFitTheBudget();
    void idleAfterDisconnectAndChangedInterval();
    void untickingTheLastKindWhileIdleSwitchesOff();
    void punkBusterBoxAfterSwitchingOff_data();
    void punkBusterBoxAfterSwitchingOff();
    void repliesInPiecesLogEveryPlayer_data();
    void repliesInPiecesLogEveryPlayer();
    void aLostPieceStoresNoPlayerThatRound();
    void punkBusterListAmongEventLinesLogsItsPlayers();
    void punkBusterRowsPrintedTwiceAreStoredOnce();
    void aReplyOfTooManyRowsLogsTheFirst64();
    void unansweredQueryGivesUpAndTicksMeanwhileAreSkipped();
    void twoWindowsWriteTheirOwnDatabases();
    void databaseHeldByAnotherProgramIsToldAndTheNextRunWrites();
    void viewLoggings();
    void chatLogBox();
};

void tst_PlayerLogger::freshProfileLoadsSwitchedOff() {
    Logger l;
    QVERIFY(l.load({}));
    LoggerPage* p = l.p();
    QCOMPARE(p->txtPlayerLoggerInterval->text(), QString("3"));
    for (QCheckBox* box : {p->ckPlayerLoggerEnable, p->ckPlayerLoggerLogStatus, p->ckPlayerLoggerLogPB,
                           p->ckPlayerLoggerLogTeamStatus, p->ckPlayerLoggerLogIngameChat})
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(!p->ckPlayerLoggerEnable->isEnabled());
    QVERIFY(!p->tmrPlayerLoggerEnable.isActive());
    QVERIFY(p->ckPlayerLoggerLogTeamStatus->isHidden());
    QCOMPARE(p->lblPlayerLoggerStatus->text(), QString("Logging not running..."));
    QVERIFY(isDarkRed(p->lblPlayerLoggerStatus));
    QCOMPARE(p->lblPlayerLoggerLogIngameChatState->text(), QString("Ingame Chat is inactive"));
    QVERIFY(isDarkRed(p->lblPlayerLoggerLogIngameChatState));
    const QByteArray ini = l.f.home.read("Profiles/Test/Preferences.ini");
    QCOMPARE(ini, QByteArray("[Player Logger]\r\nEnabled=0\r\n"));
    {
        Database::Connection db(l.f.home.file("Profiles/Test/Logging.mdb"));
        QVERIFY(db.hasTable("PlayerLogger"));
        QVERIFY(db.hasTable("IngameChatLog"));
        QVERIFY(db.hasTable("KickCenter"));
    }
    // Again: the tables are there, nothing is asked and nothing changes.
    const QByteArray database = l.f.home.read("Profiles/Test/Logging.mdb");
    QVERIFY(runLoadStep(l.f.window));
    QCOMPARE(l.f.home.read("Profiles/Test/Preferences.ini"), ini);
    QCOMPARE(l.f.home.read("Profiles/Test/Logging.mdb"), database);
}

void tst_PlayerLogger::intervalLoads_data() {
    QTest::addColumn<QString>("stored"); // "<none>": no key
    QTest::addColumn<QString>("shown");
    QTest::newRow("below the range") << "1"
                                     << "3";
    QTest::newRow("above the range") << "241"
                                     << "3";
    QTest::newRow("no number") << "abc"
                               << "3";
    QTest::newRow("no whole number") << "2.5"
                                     << "3";
    QTest::newRow("missing") << "<none>"
                             << "3";
    QTest::newRow("lowest") << "2"
                            << "2";
    QTest::newRow("highest") << "240"
                             << "240";
}

void tst_PlayerLogger::intervalLoads() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Logger l;
    QMap<QString, QString> settings{{"LogStatus", "1"}};
    if (stored != "<none>") settings.insert("Interval", stored);
    QVERIFY(l.load(settings));
    QCOMPARE(l.p()->txtPlayerLoggerInterval->text(), shown);
    QCOMPARE(readLogger(l.f, "Interval"), stored); // not written back
    QVERIFY(l.p()->ckPlayerLoggerEnable->isEnabled());
}

// The label beside the interval names the range the logger takes: both of
// its ends stand in the box as typed and set the cycle when the logger is
// switched on; one past either end turns the box red and counts as three
// minutes.
void tst_PlayerLogger::rangeLabelNamesTheRangeTaken() {
    Logger l;
    l.f.connectSockets();
    QVERIFY(l.load({{"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    const QRegularExpressionMatch range =
        QRegularExpression("^\\((\\d+) to (\\d+)\\)$").match(p->lblPlayerLoggerIntervalRange->text());
    QVERIFY2(range.hasMatch(), qPrintable(p->lblPlayerLoggerIntervalRange->text()));
    const int low = range.captured(1).toInt(), high = range.captured(2).toInt();
    const struct {
        int minutes;
        bool taken;
    } cases[] = {{low, true}, {high, true}, {low - 1, false}, {high + 1, false}};
    for (const auto& c : cases) {
        const QString typed = QString::number(c.minutes);
        p->txtPlayerLoggerInterval->clear();
        QTest::keyClicks(p->txtPlayerLoggerInterval, typed);
        QCOMPARE(p->txtPlayerLoggerInterval->text(), typed);
        QCOMPARE(NumberBox::Marked(p->txtPlayerLoggerInterval), !c.taken);
        p->ckPlayerLoggerEnable->click();
        QVERIFY(p->tmrPlayerLoggerEnable.isActive());
        QCOMPARE(p->Maximum(), (c.taken ? c.minutes : 3) * 60);
        p->ckPlayerLoggerEnable->click();
    }
}

void tst_PlayerLogger::schedule_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("logStatus");
    QTest::addColumn<QString>("logPB");
    QTest::addColumn<QString>("logTeamStatus");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("queries"); // "tick:command"
    QTest::newRow("both kinds, 2 minutes")
        << "2"
        << "1"
        << "1"
        << "0" << 244 << QStringList{"120:status", "122:pb_sv_plist", "242:status", "244:pb_sv_plist"};
    QTest::newRow("status, 3 minutes") << "3"
                                       << "1"
                                       << "0"
                                       << "0" << 361 << QStringList{"180:status", "360:status"};
    QTest::newRow("PunkBuster, 2 minutes") << "2"
                                           << "0"
                                           << "1"
                                           << "0" << 240 << QStringList{"120:pb_sv_plist", "240:pb_sv_plist"};
    QTest::newRow("team status alone asks nothing") << "2"
                                                    << "0"
                                                    << "0"
                                                    << "1" << 250 << QStringList{};
}

void tst_PlayerLogger::schedule() {
    QFETCH(QString, interval);
    QFETCH(QString, logStatus);
    QFETCH(QString, logPB);
    QFETCH(QString, logTeamStatus);
    QFETCH(int, ticks);
    QFETCH(QStringList, queries);
    Logger l;
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"},
                    {"Interval", interval},
                    {"LogStatus", logStatus},
                    {"LogPB", logPB},
                    {"LogTeamStatus", logTeamStatus}}));
    LoggerPage* p = l.p();
    QVERIFY(p->ckPlayerLoggerEnable->isChecked());
    QVERIFY(p->tmrPlayerLoggerEnable.isActive());
    QCOMPARE(p->lblPlayerLoggerStatus->text(), QString("Logging running..."));
    QVERIFY(!p->txtPlayerLoggerInterval->isEnabled());
    QCOMPARE(l.tick(ticks), queries);
    QVERIFY(p->Count() >= 0 && p->Count() <= p->Maximum());
    QCOMPARE(p->pbPlayerLoggerEnable->value(), p->Count());
    // Each query logged the players of its own reply.
    const QString db = l.f.home.file("Profiles/Test/Logging.mdb");
    const int statusRuns = int(queries.filter(":status").size());
    const int punkBusterRuns = int(queries.filter(":pb_sv_plist").size());
    QCOMPARE(loggedNames(db, "Status").size(), 3 * statusRuns);
    QCOMPARE(loggedNames(db, "PB").size(), 2 * punkBusterRuns);
}

// The logger's questions count among the window's refreshes: beside the
// console's status every second its two minutes run longer, the bar names
// the interval in force, and the status is logged at its end.
void tst_PlayerLogger::cycleStretchesToFitTheBudget() {
    Logger l;
    l.f.connectSockets();
    l.f.setPreference("Console", "ConsoleStatusTime", "0");
    QTimer& console = l.f.window->Features().console->tmrConsoleStatus;
    FireTimer(console); // its first tick: the console's status refreshes from now on
    console.stop();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    QCOMPARE(l.tick(1), QStringList{});
    const int cycle = p->Maximum();
    QVERIFY2(cycle > 120, qPrintable(QString::number(cycle)));
    QCOMPARE(p->pbPlayerLoggerEnable->maximum(), cycle);
    QVERIFY(l.f.window->WindowBar()->Shown());
    QVERIFY2(l.f.window->WindowBar()->Text().contains(
                 QString("the player logger refreshes every %1 s").arg(cycle)),
             qPrintable(l.f.window->WindowBar()->Text()));
    QCOMPARE(l.tick(cycle - 1), QStringList{QString::number(cycle - 1) + ":status"});
    QCOMPARE(loggedNames(l.f.home.file("Profiles/Test/Logging.mdb"), "Status").size(), 3);
    // Switched off, it takes no share: the bar no longer names it.
    p->ckPlayerLoggerEnable->click();
    QVERIFY2(!l.f.window->WindowBar()->Shown() || !l.f.window->WindowBar()->Text().contains("player logger"),
             qPrintable(l.f.window->WindowBar()->Text()));
}

void tst_PlayerLogger::idleAfterDisconnectAndChangedInterval() {
    Logger l;
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    QCOMPARE(p->Maximum(), 120);
    l.tick(30);
    QCOMPARE(p->Count(), 30);

    l.f.window->Run(WindowOperation::Disconnect);
    QVERIFY(p->tmrPlayerLoggerEnable.isActive()); // the disconnect leaves it alone
    QCOMPARE(l.tick(1), QStringList{});
    QCOMPARE(p->lblPlayerLoggerStatus->text(), QString("Logging not running..."));
    QVERIFY(isDarkRed(p->lblPlayerLoggerStatus));
    QCOMPARE(p->Count(), 0);
    QCOMPARE(p->pbPlayerLoggerEnable->value(), 0);
    QVERIFY(p->ckPlayerLoggerEnable->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{p->txtPlayerLoggerInterval, p->udPlayerLoggerInterval,
                                                      p->ckPlayerLoggerLogStatus, p->ckPlayerLoggerLogPB})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // A new interval is stored at once but counts only from the next switch-on.
    p->udPlayerLoggerInterval->upButton->click();
    QCOMPARE(readLogger(l.f, "Interval"), QString("3"));
    l.f.connectSockets();
    QCOMPARE(l.tick(120), QStringList{"120:status"});
    QCOMPARE(p->lblPlayerLoggerStatus->text(), QString("Logging running..."));
    QVERIFY(!p->ckPlayerLoggerLogPB->isEnabled());
    p->ckPlayerLoggerEnable->click();
    QCOMPARE(readLogger(l.f, "Enabled"), QString("0"));
    p->ckPlayerLoggerEnable->click();
    QCOMPARE(readLogger(l.f, "Enabled"), QString("1"));
    QCOMPARE(p->Maximum(), 180);
}

void tst_PlayerLogger::untickingTheLastKindWhileIdleSwitchesOff() {
    Logger l; // never connected: the first tick idles
    QVERIFY(l.load({{"Enabled", "1"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    l.tick(1);
    QVERIFY(p->ckPlayerLoggerLogStatus->isEnabled());
    p->ckPlayerLoggerLogStatus->click();
    QVERIFY(!p->ckPlayerLoggerEnable->isChecked());
    QVERIFY(!p->ckPlayerLoggerEnable->isEnabled());
    QVERIFY(!p->tmrPlayerLoggerEnable.isActive());
    QCOMPARE(readLogger(l.f, "Enabled"), QString("0"));
    QCOMPARE(readLogger(l.f, "LogStatus"), QString("0"));
    // Ticking a kind again makes the switch usable, unticked.
    p->ckPlayerLoggerLogPB->click();
    QVERIFY(p->ckPlayerLoggerEnable->isEnabled());
    QVERIFY(!p->ckPlayerLoggerEnable->isChecked());
    QCOMPARE(readLogger(l.f, "LogPB"), QString("1"));
}

void tst_PlayerLogger::punkBusterBoxAfterSwitchingOff_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<AntiCheatState>("antiCheat"); // imgSO_AntiCheat's tag
    QTest::addColumn<bool>("usable");
    QTest::newRow("cod4 with PunkBuster") << "cod4" << AntiCheatState::On << true;
    QTest::newRow("cod4 without PunkBuster") << "cod4" << AntiCheatState::Off << false;
    QTest::newRow("cod6") << "cod6" << AntiCheatState::NotAvailable << false;
    QTest::newRow("cod7") << "cod7" << AntiCheatState::On << false;
}

void tst_PlayerLogger::punkBusterBoxAfterSwitchingOff() {
    QFETCH(QString, game);
    QFETCH(AntiCheatState, antiCheat);
    QFETCH(bool, usable);
    Logger l(game);
    l.f.connectSockets();
    ServerWindowFixture::setAntiCheat(l.f.window, antiCheat);
    QVERIFY(l.load({{"Enabled", "1"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    QVERIFY(!p->ckPlayerLoggerLogPB->isEnabled());
    p->ckPlayerLoggerEnable->click();
    QCOMPARE(p->ckPlayerLoggerLogPB->isEnabled(), usable);
    QVERIFY(p->ckPlayerLoggerLogStatus->isEnabled());
    QVERIFY(p->txtPlayerLoggerInterval->isEnabled());
}

void tst_PlayerLogger::repliesInPiecesLogEveryPlayer_data() {
    QTest::addColumn<QString>("kind"); // LogStatus or LogPB
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<bool>("flagged"); // 0x01 headers
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("order");  // the three pieces as the network delivers them
    QTest::addColumn<QByteArray>("before"); // a datagram before them, if any
    QTest::addColumn<QByteArray>("after");  // a datagram after them, if any
    const QStringList status{"Bob^7", "^1John  Doe^7", "Charlie"};
    const QStringList punkBuster{"Bob^7", "Max Power"};
    const QList<int> inTurn{0, 1, 2}, middleTwice{0, 1, 1, 2};
    const QByteArray none;
    QTest::newRow("status, three datagrams with 0x01 headers")
        << "LogStatus" << false << true << status << inTurn << none << none;
    QTest::newRow("status, CR LF line ends")
        << "LogStatus" << true << false << status << inTurn << none << none;
    QTest::newRow("status, the middle piece twice")
        << "LogStatus" << false << false << status << middleTwice << none << none;
    // Pieces out of turn would glue one player's name to another's address:
    // nothing is stored that round.
    QTest::newRow("status, the last two pieces swapped")
        << "LogStatus" << false << false << QStringList{} << QList<int>{0, 2, 1} << none << none;
    QTest::newRow("status, the first two pieces swapped")
        << "LogStatus" << false << false << QStringList{} << QList<int>{1, 0, 2} << none << none;
    // What PunkBuster prints after the table's closing line, and the late
    // end of an earlier reply before its head, are no part of the table.
    const QByteArray event = "PunkBuster Server: Lost Connection (slot #3) 10.1.1.3:28960 "
                             "aaaabbbbccccddddeeeeffff00003333(-) Charlie\n";
    const QByteArray lateEnd = kStatusReply.mid(kStatusReply.indexOf("  2 "));
    QTest::newRow("status, a PunkBuster print after the close, in a datagram of its own")
        << "LogStatus" << false << false << status << inTurn << none << event;
    QTest::newRow("status, the late end of an earlier reply first")
        << "LogStatus" << false << false << status << inTurn << lateEnd << none;
    QTest::newRow("PunkBuster, three datagrams with 0x01 headers")
        << "LogPB" << false << true << punkBuster << inTurn << none << none;
    QTest::newRow("PunkBuster, CR LF line ends")
        << "LogPB" << true << false << punkBuster << inTurn << none << none;
    QTest::newRow("PunkBuster, the middle piece twice")
        << "LogPB" << false << false << punkBuster << middleTwice << none << none;
    QTest::newRow("PunkBuster, a PunkBuster print after the close, in a datagram of its own")
        << "LogPB" << false << false << punkBuster << inTurn << none << event;
}

void tst_PlayerLogger::repliesInPiecesLogEveryPlayer() {
    QFETCH(QString, kind);
    QFETCH(bool, crLf);
    QFETCH(bool, flagged);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, order);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Logger l;
    const bool status = kind == "LogStatus";
    QByteArray text = status ? kStatusReply : kPunkBusterReply;
    if (crLf) text.replace("\n", "\r\n");
    // Cut in the middle of lines, each piece late behind the one before.
    const qsizetype third = text.size() / 3;
    const QByteArray cut[] = {text.left(third), text.mid(third, third), text.mid(2 * third)};
    QList<Reply> pieces;
    if (!before.isEmpty()) pieces << Reply{before, 0, flagged};
    for (qsizetype i = 0; i < order.size(); ++i)
        pieces << Reply{cut[order[i]], int(i) * 30 + 30, flagged};
    if (!after.isEmpty()) pieces << Reply{after, int(order.size()) * 30 + 30, flagged};
    l.f.server.on(status ? "status" : "pb_sv_plist", pieces);
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {kind, "1"}}));
    const QDate day = QDate::currentDate();
    QCOMPARE(l.tick(120).size(), 1);
    const QString db = l.f.home.file("Profiles/Test/Logging.mdb");
    QCOMPARE(loggedNames(db, status ? "Status" : "PB"), names);
    const QStringList rows = loggedRows(db);
    QCOMPARE(rows.size(), names.size());
    if (names.isEmpty()) return;
    // Kind, the run's day, the time of writing, slot, GUID, name, address.
    static const QRegularExpression row(
        "^(Status|PB)\\|(\\d\\d-\\d\\d-\\d{4})\\|\\d\\d:\\d\\d:\\d\\d\\|\\d\\|"
        "aaaabbbbccccddddeeeeffff00002222\\|"
        "[^|]+\\|10\\.1\\.1\\.2:28960$");
    const auto match = row.match(rows[1]);
    QVERIFY2(match.hasMatch(), qPrintable(rows[1]));
    const QString logged = match.captured(2);
    QVERIFY2(logged == day.toString("dd-MM-yyyy") || logged == QDate::currentDate().toString("dd-MM-yyyy"),
             qPrintable(logged));
}

// Thirty players of a CoD4X server, printed as CoD4X prints them through
// its buffer; the network loses the third piece. The row it would glue
// from one player's head and another's end is stored for nobody: nothing
// is stored that round, and the next round stores every player's own.
void tst_PlayerLogger::aLostPieceStoresNoPlayerThatRound() {
    const QList<Cod4xStatus::Player> players = Cod4xStatus::crowd(30);
    QList<Reply> lossy = FakeGameServer::PrintedThroughBuffer(Cod4xStatus::defaultReplyPrints(players), 1024);
    QVERIFY(lossy.size() > 3);
    lossy.removeAt(2);
    Logger l;
    int statuses = 0;
    l.f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        return statuses++ == 0 ? lossy : QList<Reply>{Reply{Cod4xStatus::defaultReply(players)}};
    });
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    const QString db = l.f.home.file("Profiles/Test/Logging.mdb");
    QCOMPARE(l.tick(120), QStringList{"120:status"});
    QCOMPARE(storedPlayers(db), QStringList{});
    QCOMPARE(l.tick(120), QStringList{"120:status"});
    QStringList own;
    for (const Cod4xStatus::Player& p : players)
        own << QStringList{"Status", QString::number(p.slot), p.playerId, p.printed(), p.address}.join('|');
    QCOMPARE(storedPlayers(db), own);
}

void tst_PlayerLogger::punkBusterListAmongEventLinesLogsItsPlayers() {
    Logger l;
    l.f.server.on("pb_sv_plist", kPunkBusterAmongEvents);
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogPB", "1"}}));
    QCOMPARE(l.tick(120), QStringList{"120:pb_sv_plist"});
    QCOMPARE(storedPlayers(l.f.home.file("Profiles/Test/Logging.mdb")),
             (QStringList{"PB|1|aaaabbbbccccddddeeeeffff00001111|Bob^7|10.1.1.1:28960",
                          "PB|12|aaaabbbbccccddddeeeeffff00002222|Max Power|10.1.1.2:28960"}));
}

// The engines have 64 slots: of a longer reply (a broken or hostile
// server) a run stores the first 64 rows.
// Eight players, the rows of slots 3 and 4 printed twice: eight rows.
void tst_PlayerLogger::punkBusterRowsPrintedTwiceAreStoredOnce() {
    QByteArray rows;
    QStringList logged;
    for (int slot = 1; slot <= 8; ++slot) {
        const QByteArray n = QByteArray::number(slot);
        rows += "PunkBuster Server: " + n + "  aaaabbbbccccddddeeeeffff0000000" + n + "(-) 10.1.1." + n +
                ":28960 OK   1 5.0 0 (W) \"Player " + n + "\"\n";
        if (slot == 4) rows += rows.mid(rows.indexOf("PunkBuster Server: 3 "));
        logged << QString("PB|%1|aaaabbbbccccddddeeeeffff0000000%1|Player %1|10.1.1.%1:28960").arg(slot);
    }
    Logger l;
    l.f.server.on("pb_sv_plist", kPunkBusterReply.left(kPunkBusterReply.indexOf('\n') + 1) + rows +
                                     "PunkBuster Server: End of Player List (8 Players)\n");
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogPB", "1"}}));
    QCOMPARE(l.tick(120), QStringList{"120:pb_sv_plist"});
    QCOMPARE(storedPlayers(l.f.home.file("Profiles/Test/Logging.mdb")), logged);
}

void tst_PlayerLogger::aReplyOfTooManyRowsLogsTheFirst64() {
    Logger l;
    QByteArray reply = kStatusReply.left(kStatusReply.indexOf("  0 "));
    QStringList first64;
    for (int i = 0; i < 200; ++i) {
        reply += QString::asprintf("%3d     0   50 %032d P%-14d 0 10.2.%d.%d:28960 %5d 25000\n", i % 100, i,
                                   i, i / 100, i % 100, i)
                     .toLatin1();
        if (i < 64) first64 << "P" + QString::number(i);
    }
    l.f.server.on("status", reply + "\n");
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    QCOMPARE(l.tick(120), QStringList{"120:status"});
    QCOMPARE(loggedNames(l.f.home.file("Profiles/Test/Logging.mdb"), "Status"), first64);
}

void tst_PlayerLogger::unansweredQueryGivesUpAndTicksMeanwhileAreSkipped() {
    Logger l;
    l.f.server.on("status", QList<Reply>{});
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    l.tick(119);
    // The countdown's own timer gives the last tick of the cycle and goes
    // on ticking fast while the query waits for nothing, until the count
    // starts again.
    QElapsedTimer clock;
    qint64 endedAt = -1;
    QList<int> shown;
    QObject::connect(p->pbPlayerLoggerEnable, &QProgressBar::valueChanged, p, [&](int value) {
        shown << value;
        if (value != 0 || endedAt >= 0) return;
        endedAt = clock.elapsed();
        p->tmrPlayerLoggerEnable.setInterval(kHour);
    });
    p->tmrPlayerLoggerEnable.setInterval(250);
    clock.start();
    p->tmrPlayerLoggerEnable.start();
    QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 10000);
    // Two deadlines of a second: the question is asked once more.
    QVERIFY2(endedAt >= 1800 && endedAt < 5000, qPrintable(QString::number(endedAt)));
    QCOMPARE(shown, (QList<int>{120, 0}));
    QCOMPARE(p->Count(), 0);
    QCOMPARE(l.f.server.commands(), (QList<QByteArray>{"status", "status"}));
    QCOMPARE(loggedRows(l.f.home.file("Profiles/Test/Logging.mdb")), QStringList{});
}

void tst_PlayerLogger::twoWindowsWriteTheirOwnDatabases() {
    Logger l;
    l.f.connectSockets();
    // A limited profile's window on the same server.
    auto* limited = new frmMainSub;
    PageOf<LoggerPage>(limited)->tmrLoadSettings.stop();
    l.f.main->AddServerWindow(limited);
    UseProfileName(limited, "Lim (LIMITED CONTROL)");
    const QString limitedFolder = l.f.home.file("ProfilesAC/Lim (LIMITED CONTROL)");
    makeDatabase(limitedFolder);
    AdminControl::Decoded decoded;
    decoded.status = AdminControl::DecodeStatus::Decoded;
    decoded.lines = QStringList{"secret", "127.0.0.1", QString::number(l.f.server.port()), "none", "status"};
    decoded.plainText = decoded.lines.join("\r\n");
    UseAdminControl(limited, decoded);
    limited->Run(WindowOperation::Connect);
    ConnectTimer(limited->Connection()).stop();
    limited->Connection()->Recognise("cod4");
    for (const auto& [folder, window] :
         {std::pair{l.f.home.file("Profiles/Test"), l.f.window}, std::pair{limitedFolder, limited}}) {
        for (const auto& [key, value] :
             {std::pair{"Enabled", "1"}, std::pair{"Interval", "2"}, std::pair{"LogStatus", "1"}})
            modINIFile::WriteIniValue(folder + "/Preferences.ini", "Player Logger", key, value);
        QVERIFY(runLoadStep(window));
    }
    // The ordinary window logs while the limited one is active, and the other way round.
    // Each cycle's status is logged once its answer is in.
    const QString database = l.f.home.file("Profiles/Test/Logging.mdb");
    const QString limitedDatabase = limitedFolder + "/Logging.mdb";
    ServerWindows::SetActive(ServerWindows::Of(limited));
    for (int i = 0; i < 120; ++i)
        page(l.f.window)->tmrPlayerLoggerEnable_Timer();
    QTRY_COMPARE_WITH_TIMEOUT(loggedNames(database, "Status").size(), 3, 5000);
    ServerWindows::SetActive(ServerWindows::Of(l.f.window));
    for (int i = 0; i < 120; ++i)
        page(limited)->tmrPlayerLoggerEnable_Timer();
    QTRY_COMPARE_WITH_TIMEOUT(loggedNames(limitedDatabase, "Status").size(), 3, 5000);
    for (int i = 0; i < 120; ++i)
        page(limited)->tmrPlayerLoggerEnable_Timer();
    QTRY_COMPARE_WITH_TIMEOUT(loggedNames(limitedDatabase, "Status").size(), 6, 5000);
    QCOMPARE(loggedNames(database, "Status").size(), 3);
    QCOMPARE(loggedNames(limitedDatabase, "Status").size(), 6);
}

void tst_PlayerLogger::databaseHeldByAnotherProgramIsToldAndTheNextRunWrites() {
    Logger l;
    l.f.connectSockets();
    QVERIFY(l.load({{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}}));
    LoggerPage* p = l.p();
    const QString file = l.f.home.file("Profiles/Test/Logging.mdb");
    const QString notLogged = "Not logged: Logging.mdb is in use by another program.";
    {
        // Another program keeps a write transaction open on the database.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QCOMPARE(l.tick(119), QStringList{});
        // The wait is what follows the reply, which the server sends as
        // the question reaches it: the run is over once the question has
        // ended, the rows logged or not.
        QCOMPARE(l.tick(1), QStringList{"1:status"});
        const qint64 waited = l.f.server.elapsed() - l.f.server.received().last().atMs;
        // The run waited for the lock (250 ms, where it used to wait 5 s),
        // then gave up, with room for a busy machine well under those 5 s.
        QVERIFY2(waited >= 200 && waited < 2500, qPrintable(QString::number(waited)));
        QCOMPARE(p->lblPlayerLoggerStatus->text(), notLogged);
        QVERIFY(isDarkRed(p->lblPlayerLoggerStatus));
        // The countdown goes on; the failure stays on show meanwhile.
        QCOMPARE(l.tick(5), QStringList{});
        QCOMPARE(p->Count(), 5);
        QCOMPARE(p->pbPlayerLoggerEnable->value(), 5);
        QCOMPARE(p->lblPlayerLoggerStatus->text(), notLogged);
        QVERIFY(hold.exec("ROLLBACK"));
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    QCOMPARE(loggedRows(file), QStringList{});

    // Released: the next run writes its rows, and the page says it runs.
    QCOMPARE(l.tick(115), QStringList{"115:status"});
    QCOMPARE(loggedNames(file, "Status"), (QStringList{"Bob^7", "^1John  Doe^7", "Charlie"}));
    QCOMPARE(p->lblPlayerLoggerStatus->text(), QString("Logging running..."));
    QVERIFY(!isDarkRed(p->lblPlayerLoggerStatus));
}

void tst_PlayerLogger::viewLoggings() {
    Logger l;
    QVERIFY(l.load({}));
    const QString file = l.f.home.file("Profiles/Test/Logging.mdb");
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    {
        // Another program writing the database.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        l.p()->cmdPlayerLoggerView->click();
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.last().text,
                 QString("Log file is in use by another process or is manually opened.\r\n"
                         "Close the file and try again."));
        QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
        QVERIFY(!DialogRegistry::IsOpen("frmLogHistory"));
        QVERIFY(hold.exec("ROLLBACK"));
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    // Free again: the window opens, and a second click brings the same one.
    l.p()->cmdPlayerLoggerView->click();
    l.p()->cmdPlayerLoggerView->click();
    QCOMPARE(prompts.asked().size(), 1);
    QWidget* history = DialogRegistry::Find("frmLogHistory");
    QVERIFY(history && history->isVisible());
    QCOMPARE(history->windowTitle(), QString("Log History"));
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->objectName() == "frmLogHistory" && w->isVisible();
    QCOMPARE(open, 1);
    l.p()->cmdPlayerLoggerViewOld->click();
    QVERIFY(DialogRegistry::IsOpen("frmLogChatViewer"));
    DialogRegistry::Close("frmLogHistory");
    DialogRegistry::Close("frmLogChatViewer");
}

void tst_PlayerLogger::chatLogBox() {
    Logger l;
    modINIFile::WriteIniValue(profileIni(l.f), "IngameChat", "Logs", "1");
    QVERIFY(l.load({}));
    LoggerPage* p = l.p();
    auto* chat = static_cast<IngameChatPage*>(l.f.window->Features().chat);
    QVERIFY(p->ckPlayerLoggerLogIngameChat->isChecked());
    p->ckPlayerLoggerLogIngameChat->setEnabled(true);
    p->ckPlayerLoggerLogIngameChat->click();
    QCOMPARE(modINIFile::ReadIniValue(profileIni(l.f), "IngameChat", "Logs", ""), QString("0"));
    QCOMPARE(chat->iICLogs, qint16(0));
    p->ckPlayerLoggerLogIngameChat->click();
    QCOMPARE(modINIFile::ReadIniValue(profileIni(l.f), "IngameChat", "Logs", ""), QString("1"));
    QCOMPARE(chat->iICLogs, qint16(1));
    // The player logger stays as it was.
    QVERIFY(!p->ckPlayerLoggerEnable->isChecked());
}

QTEST_MAIN(tst_PlayerLogger)
#include "tst_PlayerLogger.moc"
