// The chat monitor's tick on a server window: what chatlet logged shows on
// the chat page and lands in IngameChatLog, for every game's chat lines,
// without losing a record, without nesting, and in one write and one
// transaction a turn of the event loop however much arrived.
#include "ChatMonitorWindow.h"
#include "chat/IngameChatPage.h"
#include "core/Games.h"
#include "platform/Database.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using Rows = QList<QStringList>;

// A chat row as the tests name it: name and message.
QStringList chatRow(const QString& name, const QString& message) {
    return {name, message};
}

// The records of a flood: "Bob", the separator, "msg" and the number.
QByteArray numbered(int i) {
    return Record("Bob\xfamsg " + QByteArray::number(i).rightJustified(4, '0'));
}
QString shownNumbered(int i) {
    return "[t] Bob: msg " + QString::number(i).rightJustified(4, '0');
}

// Appends a record as chatlet does: open by name, append, close.
void appendAsChatlet(const QByteArray& path, const QByteArray& record) {
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    qsizetype done = 0;
    while (done < record.size()) {
        const ssize_t n = ::write(fd, record.constData() + done, size_t(record.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
}

} // namespace

class tst_ChatMonitor : public QObject {
    Q_OBJECT
private slots:
    void chatLinesShowAndAreStored_data();
    void chatLinesShowAndAreStored();
    void aTickLeavesNoLog();
    void nothingIsLostWhileChatletWrites();
    void aTickNeverStartsInsideAnother();
    void aFloodIsTakenInOneTick();
    void windowLoadMakesTheChatLogTable();
};

void tst_ChatMonitor::chatLinesShowAndAreStored_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("logs");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("name and message") << "cod4"
                                      << "1" << Record("^1Bob^7\xfahello") << QStringList{"[t] Bob: hello"}
                                      << Rows{chatRow("Bob", "hello")};
    QTest::newRow("backslash and braces as typed")
        << "cod4"
        << "1"
        << Record("Bob\xfa"
                  "a\\b{c}")
        << QStringList{"[t] Bob: a\\b{c}"} << Rows{chatRow("Bob", "a\\b{c}")};
    QTest::newRow("accents as typed")
        << "cod4"
        << "1" << Record("J\xf6rg\xfa\xe9t\xe9 \x80") << QStringList{QString::fromUtf8("[t] Jörg: été €")}
        << Rows{chatRow(QString::fromUtf8("Jörg"), QString::fromUtf8("été €"))};
    QTest::newRow("a separator more: shown, not stored")
        << "cod4"
        << "1" << Record("Bob\xfawww\xfanice map") << QStringList{"[t] Bob: www: nice map"} << Rows{};
    QTest::newRow("the server's team-name line") << "cod4"
                                                 << "1"
                                                 << Record("g_TeamName\xfa"
                                                           "changed at level.") +
                                                        Record("Al\xfahi")
                                                 << QStringList{"[t] Al: hi"} << Rows{chatRow("Al", "hi")};
    QTest::newRow("arrows inside a message") << "cod4"
                                             << "1" << Record("Bob\xfax->->y") + Record("Al\xfanext")
                                             << QStringList{"[t] Bob: x->->y", "[t] Al: next"}
                                             << Rows{chatRow("Bob", "x->->y"), chatRow("Al", "next")};
    QTest::newRow("an empty message is shown, not stored")
        << "cod4"
        << "1" << Record("Bob\xfa") << QStringList{"[t] Bob: "} << Rows{};
    QTest::newRow("logging off") << "cod4"
                                 << "0" << Record("Bob\xfahello") << QStringList{"[t] Bob: hello"} << Rows{};
    // A line the server wrote (here no notice either) is no chat line.
    QTest::newRow("no separator, no chat line")
        << "cod4"
        << "1" << Record("PunkBuster Server: Player Guid Computed") << QStringList{} << Rows{};
    QTest::newRow("older game, dead player")
        << "cod2"
        << "1" << Record("\xfa(\xfaGAME_DEAD\xfa)Bob: \xfahi all") << QStringList{"[t] (DEAD) Bob: hi all"}
        << Rows{chatRow("Bob", "hi all")};
    const struct {
        const char* marker;
        const char* shown;
    } markers[] = {
        {"SPECTATOR", "(SPECTATOR) "}, {"ALLIES", "(WHISPERS TO ALLIES) "}, {"AXIS", "(WHISPERS TO AXIS) "}};
    for (const auto& m : markers)
        QTest::addRow("older game, %s", m.marker)
            << "coduo"
            << "1" << Record("\xfa(\xfaGAME_" + QByteArray(m.marker) + "\xfa)Bob: \xfahi")
            << QStringList{"[t] " + QString(m.shown) + "Bob: hi"} << Rows{chatRow("Bob", "hi")};
    QTest::newRow("older game, alive") << "cod"
                                       << "1"
                                       << Record("\xfa"
                                                 "Bob: \xfahi")
                                       << QStringList{"[t] Bob: hi"} << Rows{chatRow("Bob", "hi")};
    QTest::newRow("cod5 clan tag") << "cod5"
                                   << "1" << Record("[ABC]Bob\xfahey") << QStringList{"[t] [ABC]Bob: hey"}
                                   << Rows{chatRow("Bob", "hey")};
}

void tst_ChatMonitor::chatLinesShowAndAreStored() {
    QFETCH(QString, game);
    QFETCH(QString, logs);
    QFETCH(QByteArray, log);
    QFETCH(QStringList, page);
    QFETCH(Rows, rows);
    ChatMonitorWindow f(game);
    f.profile("IngameChat", "Logs", logs);
    f.window->Features().chat->LoadICSettings();
    f.log(log);
    const QString before = TimeText::Now();
    f.tick();
    const QString after = TimeText::Now();

    QCOMPARE(f.pageLines(), page);
    Rows stored;
    for (const QStringList& r : f.chatRows()) {
        QCOMPARE(r.value(0), QString("Chat"));
        QCOMPARE(r.value(1), TimeText::Today());
        QVERIFY2(r.value(2) == before || r.value(2) == after, qPrintable(r.value(2)));
        stored.append(chatRow(r.value(3), r.value(4)));
    }
    QCOMPARE(stored, rows);
}

void tst_ChatMonitor::aTickLeavesNoLog() {
    ChatMonitorWindow f;
    f.log(Record("Bob\xfahello"));
    f.tick();
    QVERIFY(!QFile::exists(f.logFile()));
    // The taken log goes at the next tick, after a last look for a record
    // that was being written.
    f.tick();
    QVERIFY(!QFile::exists(f.takenFile()));
    QCOMPARE(f.pageLines(), QStringList{"[t] Bob: hello"});
}

void tst_ChatMonitor::nothingIsLostWhileChatletWrites() {
    ChatMonitorWindow f;
    constexpr int kRecords = 2000;
    // The monitor ticks far more often than its 500 ms (a tick for every
    // hundred records the writer has written) and the writer takes at least
    // a second, so the log is taken away many times while it is written.
    QTimer& monitor = f.window->Features().chat->tmrIngameChat;
    monitor.start();
    auto tickSoon = [&monitor] {
        QMetaObject::invokeMethod(
            &monitor, [&monitor] { FireTimer(monitor); }, Qt::QueuedConnection);
    };
    int takes = 0;
    QObject::connect(f.window->Features().txtIngameChat, &QPlainTextEdit::textChanged, f.window,
                     [&] { ++takes; });
    const QByteArray path = QFile::encodeName(f.logFile());
    std::atomic<bool> written{false};
    std::jthread writer([&] {
        for (int i = 0; i < kRecords; ++i) {
            appendAsChatlet(path, numbered(i));
            if (i % 4 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (i % 100 == 99) tickSoon();
        }
        written = true;
        tickSoon(); // the tick after the last record
    });
    // A turn's rows are stored a turn before its lines are shown.
    QTRY_VERIFY_WITH_TIMEOUT(written && f.chatRows().size() >= kRecords && f.pageLines().size() >= kRecords,
                             60000);
    monitor.stop();

    QVERIFY2(takes >= 5, qPrintable(QString::number(takes)));
    QStringList expected;
    for (int i = 0; i < kRecords; ++i)
        expected << shownNumbered(i);
    QCOMPARE(f.pageLines(), expected);
    const Rows rows = f.chatRows();
    QCOMPARE(rows.size(), kRecords);
    for (int i = 0; i < kRecords; ++i)
        QCOMPARE(rows.at(i).value(4), "msg " + QString::number(i).rightJustified(4, '0'));
}

void tst_ChatMonitor::aTickNeverStartsInsideAnother() {
    ChatMonitorWindow f;
    f.log(Record("Bob\xfaone"));
    bool logTakenInside = false;
    int changes = 0;
    // A handler that lets events run while the tick writes the page, with the
    // monitor's timer firing meanwhile.
    QObject::connect(f.window->Features().txtIngameChat, &QPlainTextEdit::textChanged, f.window, [&] {
        if (changes++ > 0) return;
        f.log(Record("Bob\xfatwo"));
        // The monitor's next tick falls due inside this one.
        QTimer& monitor = f.window->Features().chat->tmrIngameChat;
        QMetaObject::invokeMethod(
            &monitor, [&monitor] { FireTimer(monitor); }, Qt::QueuedConnection);
        QTest::qWait(200);
        logTakenInside = !QFile::exists(f.logFile());
    });
    f.tick();
    QVERIFY(!logTakenInside);
    QCOMPARE(f.pageLines(), QStringList{"[t] Bob: one"});
    // Once the tick is over the next one takes what waited.
    QTRY_COMPARE(f.pageLines(), QStringList({"[t] Bob: one", "[t] Bob: two"}));
    f.window->Features().chat->tmrIngameChat.stop();
}

void tst_ChatMonitor::aFloodIsTakenInOneTick() {
    ChatMonitorWindow f;
    constexpr int kRecords = 1000;
    constexpr int kPerTurn = int(ChatMonitorTick::kEntriesPerTurn);
    QByteArray log;
    for (int i = 0; i < kRecords; ++i)
        log += numbered(i);
    f.log(log);
    QList<int> shownAtWrite;  // the page's lines after each write
    QList<int> storedAtWrite; // the rows stored by then
    QObject::connect(f.window->Features().txtIngameChat, &QPlainTextEdit::textChanged, f.window, [&] {
        shownAtWrite << int(f.pageLines().size());
        storedAtWrite << int(f.chatRows().size());
    });
    auto* page = qobject_cast<IngameChatPage*>(f.window->Features().chat);
    QSignalSpy ended(page, &IngameChatPage::tickEnded);
    f.tick();
    QCOMPARE(ended.size(), 0);

    // The tick's first turn runs its first entries only: the window answers
    // between the turns of a flood. Their rows are stored and their lines
    // shown in the turns after it.
    QVERIFY(shownAtWrite.isEmpty());
    QVERIFY(!QFile::exists(f.logFile()));
    QTRY_COMPARE_WITH_TIMEOUT(f.chatRows().size(), kRecords, 30000);
    QTRY_VERIFY(!page->Ticking());
    // Its end is told once, after its last write.
    QCOMPARE(ended.size(), 1);
    // One write a turn, each with the turn's lines, its rows stored before.
    QList<int> expectedWrites;
    for (int shown = kPerTurn; shown <= kRecords; shown += kPerTurn)
        expectedWrites << shown;
    QCOMPARE(shownAtWrite, expectedWrites);
    QCOMPARE(storedAtWrite, expectedWrites);
    QStringList expected;
    for (int i = 0; i < kRecords; ++i)
        expected << shownNumbered(i);
    QCOMPARE(f.pageLines(), expected);
}

void tst_ChatMonitor::windowLoadMakesTheChatLogTable() {
    ServerWindowFixture f;
    modProfiles::ProvisionProfileFolder(f.window->ProfileFolder());
    const QString file = f.window->ProfileFolder() + "/Logging.mdb";
    QVERIFY(!Database::Connection(file).hasTable("IngameChatLog"));
    QTRY_VERIFY(Database::Connection(file).hasTable("IngameChatLog"));
    const auto columns = Database::Select(file, "SELECT LogType, LogDate, LogTime, LogStatus, PlayerName, "
                                                "PlayerAction FROM IngameChatLog");
    QVERIFY(columns);
}

QTEST_MAIN(tst_ChatMonitor)
#include "tst_ChatMonitor.moc"
