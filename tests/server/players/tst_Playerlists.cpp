/*
 * Runs the player list page of a real server window against a fake game server: clicks or direct
 * queries send rcon commands, the server answers with scripted datagrams after set delays, and the
 * tests then read the list widgets, the commands received and the stored settings. Every test
 * builds its own ServerWindowFixture and shares only constants with the others. Answers are
 * registered before the question that needs them. Marker rows such as "old" tell an untouched list
 * from a refilled one. Several tests run on the real clock, so their time limits are ranges with
 * room for early timers and slow machines.
 */
#include "Cod4xStatus.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "platform/UpDown.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/TeamStatusPage.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using Reply = FakeGameServer::Reply;

namespace {

// A CoD4 "status" reply of three players, its rows as the server prints them.
const QByteArray kStatusHead = QByteArray("map: mp_backlot\n"
                                          "num score ping guid name lastmsg address qport rate\n") +
                               Games::ByCode("cod4").statusSeparator + "\n";
// The three names are one with colour codes, one with a blank and a plain one. The pings 48, 100
// and 7 sort differently as numbers than as text, which columnClickSorts relies on.
const QByteArray kStatusRows =
    "  0    15   48 aaaabbbbccccddddeeeeffff00001111 ^2Alpha^7          0 10.1.1.1:28960        1111 25000\n"
    "  1     2  100 aaaabbbbccccddddeeeeffff00002222 Bravo Two         50 10.1.1.2:28960        2222 25000\n"
    "  2     7    7 aaaabbbbccccddddeeeeffff00003333 Charlie            0 10.1.1.3:28960        3333 25000\n";
// Each row already ends its line, so the extra line break forms the empty line that closes the
// table. Tests that need an unfinished reply send head and rows without it.
const QByteArray kStatusReply = kStatusHead + kStatusRows + "\n";

// PunkBuster counts slots from 1, so Alpha is 1 here and 0 in the status. Charlie is left out on
// purpose: two rows here against three there show which reply filled a list.
const QByteArray kPunkBusterReply =
    "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent SS] "
    "[O/S] [Name]\n"
    "PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) 10.1.1.1:28960 OK   1 5.0 0 (W) \"^2Alpha\"\n"
    "PunkBuster Server: 2  aaaabbbbccccddddeeeeffff00002222(-) 10.1.1.2:28960 OK   1 5.0 0 (W) \"Bravo "
    "Two\"\n"
    "PunkBuster Server: End of Player List (2 Players)\n";

// PunkBuster's list among its event lines: one before the start line, two
// after the closing line; a row after a colour code, one whose two-digit
// slot touches its GUID.
const QByteArray kPunkBusterRows = "^3PunkBuster Server: 1  aaaabbbbccccddddeeeeffff00001111(-) "
                                   "10.1.1.1:28960 OK   1 5.0 0 (W) \"^2Alpha\"\n"
                                   "PunkBuster Server: 12aaaabbbbccccddddeeeeffff00002222(-) 10.1.1.2:28960 "
                                   "OK   1 5.0 0 (W) \"Bravo Two\"\n";
// These lines share the prefix of the list's rows and hold a GUID, an address and a name, so
// prefix and content alone do not make a row.
const QByteArray kPunkBusterEventsAfter =
    "PunkBuster Server: Lost Connection (slot #3) 10.1.1.3:28960 aaaabbbbccccddddeeeeffff00003333(-) "
    "Charlie\n"
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00004444(-) (slot #4) 10.1.1.4:28960 "
    "Delta\n";
// The start line is cut out of kPunkBusterReply up to and including its first line break, so the
// two replies cannot drift apart.
const QByteArray kPunkBusterAmongEvents =
    "PunkBuster Server: Player GUID Computed aaaabbbbccccddddeeeeffff00001111(-) (slot #1) 10.1.1.1:28960 "
    "Alpha\n" +
    kPunkBusterReply.left(kPunkBusterReply.indexOf('\n') + 1) + kPunkBusterRows +
    "PunkBuster Server: End of Player List (2 Players)\n" + kPunkBusterEventsAfter;

QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// A row that does not exist gives an empty list, because the loop also checks the item. The
// comparison then fails with a readable message instead of a crash on a null pointer.
QStringList row(const QTreeWidget* list, int r) {
    QStringList out;
    const QTreeWidgetItem* item = list->topLevelItem(r);
    for (int c = 0; item && c < list->columnCount(); ++c)
        out << item->text(c);
    return out;
}

void addRow(QTreeWidget* list, const QString& first) {
    // The tree takes ownership of the item; it is freed with the list or when a refill clears it.
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{first}));
}

// The command must match exactly, so a query with arguments is not counted under its bare name.
// Differences between two entries give the spacing of the queries in milliseconds.
QList<qint64> sentAt(const FakeGameServer& s, const QByteArray& command) {
    QList<qint64> at;
    for (const auto& r : s.received())
        if (r.command == command) at << r.sentMs;
    return at;
}

// Asks one of the page's lists as its callers do and waits until the asker
// hears the end: the whole reply's text, "" when none came.
QString askAndHear(PlayerlistPage* page, bool punkBuster) {
    struct Heard {
        bool done = false;
        QString text;
    };
    // Shared with the callback because that may still run after the wait below has given up; a
    // local variable would be gone by then.
    auto heard = std::make_shared<Heard>();
    const auto done = [heard](const std::optional<QString>& reply) {
        heard->done = true;
        // No reply and an empty one both end up as "". The flag, not the text, says that the asker
        // was told.
        heard->text = reply.value_or(QString());
    };
    if (punkBuster)
        page->GetPlayerListPB(RconLane::Admin, done);
    else
        page->GetPlayerListStatus(RconLane::Admin, done);
    // The wait keeps the event loop running, without which no datagram would be read. Its own text
    // for a timeout keeps "never told" apart from "told that nothing came".
    if (!QTest::qWaitFor([heard] { return heard->done; }, 10000)) return QStringLiteral("<not heard>");
    return heard->text;
}

QString profileSetting(ServerWindowFixture& f, const char* section, const char* key) {
    return modINIFile::ReadIniValue(f.home.file("Profiles/Test/Preferences.ini"), section, key, "<none>");
}

} // namespace

// The status and PunkBuster lists of a server window against a game server.
class tst_Playerlists : public QObject {
    Q_OBJECT
private slots:
    void getPlayerInfoFillsTheListOnceFromSplitReply();
    void unfinishedStatusReplyChangesNothing();
    void cod6StatusIsReadAfterASecond();
    void aLateTailIsNoPartOfTheNextList();
    void aReplyOfTooManyRowsShowsTheFirst64();
    void olderCod4xBuildFillsTheList();
    void unknownLayoutEmptiesTheListAndSaysSoOnce();
    void punkBusterListByItsButton();
    void punkBusterListAmongEventLines();
    void punkBusterListInTwoDatagramsFillsOnce();
    void punkBusterListWithoutClosingLineKeepsTheRows();
    void statusQueryInsidePunkBusterWait();
    void aClickWhileTheListIsOnItsWayAsksOnceMoreAfterIt();
    void replyRefillsOnlyItsList_data();
    void replyRefillsOnlyItsList();
    void punkBusterCountdown();
    void statusBoxTakesOverFromPunkBuster();
    void countdownInterval_data();
    void countdownInterval();
    void disconnectHidesTheBarAndConnectRestartsIt();
    void arrowsStoreTypingDoesNot_data();
    void arrowsStoreTypingDoesNot();
    void aTypedValueIsStoredWhenItsEditingFinishes_data();
    void aTypedValueIsStoredWhenItsEditingFinishes();
    void tempbanTimeBox();
    void autoScreenshotReaderRunsOnce();
    void autoScreenshotAnswers_data();
    void autoScreenshotAnswers();
    void columnClickSorts();
    void guidAndAddressSortByTheirKinds_data();
    void guidAndAddressSortByTheirKinds();
};

void tst_Playerlists::getPlayerInfoFillsTheListOnceFromSplitReply() {
    ServerWindowFixture f;
    f.connectSockets();
    // Split in the middle of a name, the second part late and with the other header.
    const qsizetype cut = kStatusReply.indexOf("Bravo") + 3;
    f.server.on("status", {Reply{kStatusReply.left(cut)}, Reply{kStatusReply.mid(cut), 300, true}});
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    addRow(list, "old");
    // Each refill resets the model once, so this counts whole fills. A page that filled its list
    // per datagram would be caught with a count of 2.
    QSignalSpy refills(list->model(), &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QTRY_COMPARE_WITH_TIMEOUT(refills.count(), 1, 5000);
    // The second part comes after 300 ms and the empty line then ends the wait; the limit leaves
    // about a second for a slow machine.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(row(list, 0), (QStringList{"0", "15", "48", "aaaabbbbccccddddeeeeffff00001111", "Alpha", "0",
                                        "10.1.1.1:28960", "1111", "25000"}));
    QCOMPARE(column(list, 4), (QStringList{"Alpha", "Bravo Two", "Charlie"}));
    // The late part must not have led to a second question.
    QCOMPARE(f.server.commands(), QList<QByteArray>{"status"});
}

void tst_Playerlists::unfinishedStatusReplyChangesNothing() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("status", kStatusHead + kStatusRows); // no closing empty line
    addRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "old");
    QElapsedTimer clock;
    clock.start();
    // The asker is told, but without a text: a table that never closed is not passed on as a
    // reply.
    QCOMPARE(askAndHear(PageOf<PlayerlistPage>(f.window), false), QString());
    // The reply may go on until the question's deadline of a second.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() <= 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, 0), QStringList{"old"});
}

void tst_Playerlists::cod6StatusIsReadAfterASecond() {
    ServerWindowFixture f("cod6");
    f.connectSockets();
    // Its table has no closing line: the reply is read once it has ended.
    f.server.on("status", kStatusHead + kStatusRows);
    QElapsedTimer clock;
    clock.start();
    const QString reply = askAndHear(PageOf<PlayerlistPage>(f.window), false);
    // The lower limit is 90 % of the quiet time that must pass after the last datagram before the
    // reply counts as ended. The upper one lies below the question's deadline of a second, so it
    // was the silence that ended it and not the deadline.
    QVERIFY2(clock.elapsed() >= RconQueue::QuietMs * 9 / 10 && clock.elapsed() < 900,
             qPrintable(QString::number(clock.elapsed())));
    // The server sends bare LF; the text handed to the asker has CR LF, so callers must look for
    // that.
    QVERIFY(reply.startsWith("map: mp_backlot\r\n"));
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 3);
}

// The end of a status reply comes after its question has ended, while the
// next status is on its way: it is no part of the next list, which shows the
// server's rows as they are now.
void tst_Playerlists::aLateTailIsNoPartOfTheNextList() {
    ServerWindowFixture f("cod6");
    f.connectSockets();
    f.stepWaits();
    // Cuts just before Bravo's row, so the first part ends with Alpha's whole line. On cod6 no
    // closing line is awaited, and that part passes as a complete reply.
    const qsizetype cut = kStatusReply.indexOf("  1 ");
    const QByteArray fresh = kStatusHead +
                             "  4     0   20 aaaabbbbccccddddeeeeffff00004444 Delta             0 "
                             "10.1.1.4:28960        4444 25000\n";
    int asked = 0;
    // The first question gets its tail after 1500 ms, the second a new table after 800 ms. With
    // 1000 ms stepped in between, the tail lands before the new table does. Commands other than
    // "status" return nullopt and are left to the server's usual answers.
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<Reply>> {
        if (command != "status") return std::nullopt;
        if (++asked == 1)
            return QList<Reply>{Reply{kStatusReply.left(cut)}, Reply{kStatusReply.mid(cut), 1500}};
        return QList<Reply>{Reply{fresh, 800}};
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->cmdPlayerlistPGetInfo->click();
    QVERIFY(f.settle());
    // Only the row that came before the silence is shown; the two rows of the tail are still under
    // way.
    QCOMPARE(column(page->lvPlayerlistP, 4), QStringList{"Alpha"});
    f.advance(1000);
    page->cmdPlayerlistPGetInfo->click();
    QVERIFY(f.settle());
    QCOMPARE(asked, 2);
    // Delta alone: had the tail been counted as part of the second reply, Bravo Two and Charlie
    // would be listed as well.
    QCOMPARE(column(page->lvPlayerlistP, 4), QStringList{"Delta"});
}

// The engines have 64 slots: a longer reply (a broken or hostile server)
// fills the list with its first 64 rows, in reply order.
void tst_Playerlists::aReplyOfTooManyRowsShowsTheFirst64() {
    ServerWindowFixture f;
    f.connectSockets();
    QByteArray rows;
    QStringList first64;
    // Slots repeat after 99, yet name, GUID and address stay unique: row 150 has slot 50, name
    // P150 and address 10.2.1.50. Rows therefore cannot be merged by slot without changing the
    // expected names.
    for (int i = 0; i < 200; ++i) {
        rows += QString::asprintf("%3d     0   50 %032d P%-14d 0 10.2.%d.%d:28960 %5d 25000\n", i % 100, i, i,
                                  i / 100, i % 100, i)
                    .toLatin1();
        if (i < 64) first64 << "P" + QString::number(i);
    }
    f.server.on("status", kStatusHead + rows + "\n");
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QTRY_COMPARE_WITH_TIMEOUT(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, 4), first64, 5000);
}

// Older CoD4X 1.8 builds print a narrower player id column.
void tst_Playerlists::olderCod4xBuildFillsTheList() {
    ServerWindowFixture f;
    f.connectSockets();
    // The second argument asks the fixture for the narrower id column; the players stay the same,
    // so only the column positions differ.
    f.server.on("status", Cod4xStatus::defaultReply(Cod4xStatus::kDefaultPlayers, true));
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPGetInfo->click();
    QStringList names;
    // The page shows names without colour codes, hence plain() and not the printed form.
    for (const Cod4xStatus::Player& p : Cod4xStatus::kDefaultPlayers)
        names << p.plain();
    QTRY_COMPARE_WITH_TIMEOUT(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, 4), names, 5000);
}

// Rows read by a layout the server did not print would be wrong: the list
// empties, and the bar says why once until a table is read again.
void tst_Playerlists::unknownLayoutEmptiesTheListAndSaysSoOnce() {
    ServerWindowFixture f;
    f.connectSockets();
    // The additional "country" column makes this separator row match no known layout, though the
    // reply is otherwise well formed and closed by an empty line.
    const QByteArray unknown = "map: mp_crash\n"
                               "num score ping guid name country lastmsg address qport rate\n"
                               "--- ----- ---- ---- ---- ------- ------- ------- ----- -----\n"
                               "  0     5   40 1234 Alpha DE 0 10.1.1.1:28960 1111 25000\n\n";
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    addRow(page->lvPlayerlistP, "old");
    QSignalSpy bar(f.window, &frmMainSub::messageBarRequested);
    // Each call replaces the registered answer before it clicks, so one window lives through a
    // sequence of replies. That is the point here: whether the bar speaks depends on what came
    // before.
    const auto ask = [&](const QByteArray& reply) {
        f.server.on("status", reply);
        page->cmdPlayerlistPGetInfo->click();
        // Until the answer is in and read.
        QVERIFY(f.settle());
    };
    ask(unknown);
    QCOMPARE(page->lvPlayerlistP->topLevelItemCount(), 0);
    QCOMPARE(bar.count(), 1);
    // The message is the second argument of the signal.
    QCOMPARE(bar.at(0).at(1).toString(),
             QString("This server's status layout is not known: the player list stays empty."));
    ask(unknown);
    // Still 1: the same complaint is not repeated while the layout stays unknown.
    QCOMPARE(bar.count(), 1);
    QVERIFY(f.main->MessageBarVisible());
    ask(kStatusReply);
    QCOMPARE(page->lvPlayerlistP->topLevelItemCount(), 3);
    // The list holds rows again: the bar that said it is empty goes.
    QVERIFY(!f.main->MessageBarVisible());
    ask(unknown);
    QCOMPARE(page->lvPlayerlistP->topLevelItemCount(), 0);
    // The table read in between has ended the silence, so the third unknown reply is reported
    // anew.
    QCOMPARE(bar.count(), 2);
    QVERIFY(f.main->MessageBarVisible());
}

void tst_Playerlists::punkBusterListByItsButton() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", kPunkBusterReply);
    QElapsedTimer clock;
    clock.start();
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPBGetInfo->click();
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 2, 5000);
    // The closing line ends the wait.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    // The GUID is shown without its "(-)", the name without quotes and colour code, and the "(W)"
    // has no column, which leaves eight cells.
    QCOMPARE(row(list, 1), (QStringList{"2", "aaaabbbbccccddddeeeeffff00002222", "10.1.1.2:28960", "OK", "1",
                                        "5.0", "0", "Bravo Two"}));
    // A PunkBuster answer must leave the status list alone.
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 0);
}

void tst_Playerlists::punkBusterListAmongEventLines() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", kPunkBusterAmongEvents);
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    addRow(list, "old");
    QSignalSpy refills(list->model(), &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!askAndHear(PageOf<PlayerlistPage>(f.window), true).isEmpty());
    // Complete at its closing line, event lines behind it or not.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    // The event lines behind the closing line cause no second fill.
    QCOMPARE(refills.count(), 1);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(row(list, 0), (QStringList{"1", "aaaabbbbccccddddeeeeffff00001111", "10.1.1.1:28960", "OK", "1",
                                        "5.0", "0", "Alpha"}));
    // "12aaaabbbb..." has to be split into slot 12 and a GUID of 32 characters although no blank
    // stands between them.
    QCOMPARE(row(list, 1), (QStringList{"12", "aaaabbbbccccddddeeeeffff00002222", "10.1.1.2:28960", "OK", "1",
                                        "5.0", "0", "Bravo Two"}));
}

void tst_Playerlists::punkBusterListInTwoDatagramsFillsOnce() {
    // The second datagram comes half a second after the first, within the
    // question's deadline: the list fills once, with both rows. (The wait
    // runs on the real clock.)
    ServerWindowFixture f;
    f.connectSockets();
    // Falls after "Bra" inside the second player's name, so the first datagram holds one whole row
    // and a broken one.
    const qsizetype cut = kPunkBusterAmongEvents.indexOf("Bravo") + 3;
    f.server.on("pb_sv_plist",
                {Reply{kPunkBusterAmongEvents.left(cut)}, Reply{kPunkBusterAmongEvents.mid(cut), 500}});
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    addRow(list, "old");
    QSignalSpy refills(list->model(), &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPBGetInfo->click();
    // Waits for the first fill of any kind. The time check after it then proves that this fill did
    // not come from the first datagram alone, which arrives half a second earlier.
    QTRY_VERIFY_WITH_TIMEOUT(refills.count() >= 1, 5000);
    // 95 % of 500 ms is 475 ms, which allows for a timer that fires a little early.
    QVERIFY2(clock.elapsed() >= 500 * 95 / 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(refills.count(), 1);
    QCOMPARE(column(list, 0), (QStringList{"1", "12"}));
    QCOMPARE(column(list, 7), (QStringList{"Alpha", "Bravo Two"}));
}

void tst_Playerlists::punkBusterListWithoutClosingLineKeepsTheRows() {
    ServerWindowFixture f;
    f.connectSockets();
    // Start line, both rows and later event lines are there, only the closing line is missing.
    // Without it the list could still go on, so it is not shown in part.
    f.server.on("pb_sv_plist", kPunkBusterReply.left(kPunkBusterReply.indexOf('\n') + 1) + kPunkBusterRows +
                                   kPunkBusterEventsAfter);
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB;
    addRow(list, "old");
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(askAndHear(PageOf<PlayerlistPage>(f.window), true), QString());
    // The reply may go on until the question's deadline of a second.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() <= 3500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(column(list, 0), QStringList{"old"});
}

void tst_Playerlists::statusQueryInsidePunkBusterWait() {
    // The status query empties the buffer under the PunkBuster query's wait;
    // the late PunkBuster reply lands behind the status reply. Each list
    // gets the rows of its own kind.
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", {Reply{kPunkBusterReply, 600}});
    f.server.on("status", kStatusReply);
    // The starting text differs from an empty reply, so a status query that was never answered
    // cannot pass for one that was.
    auto status = std::make_shared<QString>("not run");
    // The status query goes as soon as the server has the PunkBuster query,
    // while that query's answer is on its way.
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<Reply>> {
        if (command == "pb_sv_plist")
            QTimer::singleShot(0, f.window, [&, status] {
                PageOf<PlayerlistPage>(f.window)->GetPlayerListStatus(
                    RconLane::Admin,
                    [status](const std::optional<QString>& reply) { *status = reply.value_or(QString()); });
            });
        return std::nullopt;
    });
    // The result is not looked at; the call serves to send the query and to keep the events
    // running until its end. The lists are checked below, once the status query has been heard
    // too.
    askAndHear(PageOf<PlayerlistPage>(f.window), true);
    QTRY_VERIFY_WITH_TIMEOUT(status->startsWith("map:"), 5000);
    QCOMPARE(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, 4),
             (QStringList{"Alpha", "Bravo Two", "Charlie"}));
    QCOMPARE(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB, 7),
             (QStringList{"Alpha", "Bravo Two"}));
}

// The admin clicks again while the PunkBuster list is on its way: no second
// question goes out beside it; the list is asked once more when its answer
// is in, and the wait cursor shows until that one is in too.
void tst_Playerlists::aClickWhileTheListIsOnItsWayAsksOnceMoreAfterIt() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", {Reply{kPunkBusterReply, 600}});
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    int asked = 0;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<Reply>> {
        // Counts only the list's own command and clicks on the first one alone. A click for each
        // question would keep the page asking forever.
        if (command == "pb_sv_plist" && ++asked == 1)
            QTimer::singleShot(0, page, [page] { page->cmdPlayerlistPBGetInfo->click(); });
        return std::nullopt;
    });
    page->cmdPlayerlistPBGetInfo->click();
    // The cursor is set during the click itself, before any event is handled.
    QVERIFY(QGuiApplication::overrideCursor());
    QTRY_COMPARE_WITH_TIMEOUT(sentAt(f.server, "pb_sv_plist").size(), 2, 5000);
    const QList<qint64> at = sentAt(f.server, "pb_sv_plist");
    // The first answer takes 600 ms; with 10 % allowed for early timers, the second question may
    // not come sooner than 540 ms after the first.
    QVERIFY2(at[1] - at[0] >= 600 * 9 / 10, qPrintable(QString::number(at[1] - at[0])));
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor(), 5000);
    QCOMPARE(page->lvPlayerlistPB->topLevelItemCount(), 2);
    // Leaves time for a third question to show up, which would mean that the one click was
    // remembered twice.
    QTest::qWait(300);
    QCOMPARE(sentAt(f.server, "pb_sv_plist").size(), 2);
}

void tst_Playerlists::replyRefillsOnlyItsList_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("asked");          // the table the question asked for
    QTest::addColumn<QStringList>("status"); // first column of each list afterwards
    QTest::addColumn<QStringList>("punkBuster");
    // "s" and "p" are the marker rows, so those values mean the list was left alone. A fill from
    // the status reply gives slots 0 to 2, one from the PunkBuster reply 1 and 2.
    const QStringList oldStatus{"s"}, oldPunkBuster{"p"}, threeRows{"0", "1", "2"}, twoRows{"1", "2"};
    const int status = int(PlayerList::Table::Status), punkBuster = int(PlayerList::Table::PunkBuster),
              team = int(PlayerList::Table::TeamStatus);
    // PunkBuster prints its lists into whatever rcon command runs.
    QTest::newRow("status with a PunkBuster list behind its table")
        << "cod4" << kStatusReply + kPunkBusterReply << status << threeRows << oldPunkBuster;
    QTest::newRow("status with a PunkBuster list before its table")
        << "cod4" << kPunkBusterReply + kStatusReply << status << threeRows << oldPunkBuster;
    // The PunkBuster lines stand between Alpha's row and Bravo's. The table must go on behind
    // them, or only slot 0 would be shown.
    QTest::newRow("status with a PunkBuster list inside its table")
        << "cod4"
        << kStatusHead + kStatusRows.left(kStatusRows.indexOf('\n') + 1) + kPunkBusterReply +
               kStatusRows.mid(kStatusRows.indexOf('\n') + 1) + "\n"
        << status << threeRows << oldPunkBuster;
    // The same bytes as in the first row of this table, but asked for as a PunkBuster list: what
    // was asked decides which list is filled, not what the reply contains.
    QTest::newRow("PunkBuster list behind a status table")
        << "cod4" << kStatusReply + kPunkBusterReply << punkBuster << oldStatus << twoRows;
    QTest::newRow("PunkBuster list before a status table")
        << "cod4" << kPunkBusterReply + kStatusReply << punkBuster << oldStatus << twoRows;
    const QByteArray teamStatus =
        "num score ping guid name team lastmsg address qport rate\n--- ----- ---- ---------- "
        "--------------- ---- ------- --------------------- ------ -----\n"
        "  0 1 2 3 a 4 5 6 7 8\n\n";
    QTest::newRow("team status") << "cod5" << teamStatus << team << oldStatus << oldPunkBuster;
    // A table with a team column is no status table, so asking for a status leaves the rows as
    // they were instead of reading shifted columns.
    QTest::newRow("team status asked as status")
        << "cod5" << teamStatus << status << oldStatus << oldPunkBuster;
    QTest::newRow("empty buffer") << "cod6" << QByteArray() << status << oldStatus << oldPunkBuster;
    QTest::newRow("error text") << "cod4" << QByteArray("Unknown command \"status\"\n") << status << oldStatus
                                << oldPunkBuster;
    QTest::newRow("a CoD4 table on a CoD2 window")
        << "cod2" << kStatusReply << status << threeRows << oldPunkBuster;
    QTest::newRow("a status table asked as a PunkBuster list")
        << "cod4" << kStatusReply << punkBuster << oldStatus << oldPunkBuster;
}

void tst_Playerlists::replyRefillsOnlyItsList() {
    QFETCH(QString, game);
    QFETCH(QByteArray, reply);
    QFETCH(int, asked);
    QFETCH(QStringList, status);
    QFETCH(QStringList, punkBuster);
    ServerWindowFixture f;
    addRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, "s");
    addRow(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB, "p");
    // Sets the game without a connection. The reply is then handed straight to the parser, so this
    // test has no timing and sends nothing.
    f.window->Connection()->Recognise(game);
    // The reply takes the usual way through the cleaning step, packet header included, because the
    // parser expects the text as it is after that step.
    PageOf<PlayerlistPage>(f.window)->ParsePlayerListReply(
        Rcon::CleanPlayerlistReply(FakeGameServer::Header() + reply), PlayerList::Table(asked));
    QCOMPARE(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP, 0), status);
    QCOMPARE(column(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB, 0), punkBuster);
    // The team list is its own page's: it asks and reads its table itself.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), 0);
}

void tst_Playerlists::punkBusterCountdown() {
    ServerWindowFixture f;
    f.connectSockets();
    // The list comes late, within the question's deadline: each query
    // waits for it.
    f.server.on("pb_sv_plist", {Reply{kPunkBusterReply, 700}});
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    // Ticks five times as fast as the window's, so that several fall into
    // each query's wait of a second.
    page->tmrPlayerlistPBRefresh.setInterval(200);
    page->txtPlayerlistPBRefresh->setText("3");
    page->ckPlayerlistPBRefresh->click();
    // The list is asked at once; then the countdown runs.
    QTRY_COMPARE_WITH_TIMEOUT(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 2, 5000);
    // One question for the click; the countdown of three ticks has not asked again yet.
    QCOMPARE(sentAt(f.server, "pb_sv_plist").size(), 1);
    // The bar takes the place of the box, its arrows and its label. Its maximum is the interval,
    // here 3.
    QVERIFY(!page->pbPlayerlistPBRefresh->isHidden());
    QCOMPARE(page->pbPlayerlistPBRefresh->maximum(), 3);
    QVERIFY(page->txtPlayerlistPBRefresh->isHidden());
    QVERIFY(page->udPlayerlistPBRefresh->isHidden());
    QVERIFY(page->lblPlayerlistPBRefresh->isHidden());
    QVERIFY(page->tmrPlayerlistPBRefresh.isActive());
    // The click stores the choice in the profile at once.
    QCOMPARE(profileSetting(f, "Playerlist Settings", "PBRefreshEnabled"), QString("1"));

    QTRY_VERIFY_WITH_TIMEOUT(sentAt(f.server, "pb_sv_plist").size() >= 3, 10000);
    const QList<qint64> at = sentAt(f.server, "pb_sv_plist");
    // Each query's answer comes 700 ms after it; three ticks after the
    // answer the next one goes out, never a second one while an answer is
    // on its way. The first of those ticks may come the moment the answer
    // is in, so two whole ticks (each up to 5 % early, and more on a stalled
    // machine) follow the answer at least.
    for (int i = 1; i < 3; ++i) {
        const qint64 gap = at[i] - at[i - 1];
        // The least gap is 665 ms for the answer plus two ticks of 180 ms, 1025 ms in all. A
        // countdown that ran on during the wait could ask after 600 ms and would fail here.
        QVERIFY2(gap >= 700 * 95 / 100 + 2 * 180 && gap <= 4000, qPrintable(QString::number(gap)));
    }
    QVERIFY(page->pbPlayerlistPBRefresh->value() <= 3);
}

void tst_Playerlists::statusBoxTakesOverFromPunkBuster() {
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", kPunkBusterReply);
    f.server.on("status", kStatusReply);
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->ckPlayerlistPBRefresh->click();
    // The PunkBuster refresh has to be running first, or there would be nothing to take over.
    QTRY_VERIFY_WITH_TIMEOUT(page->tmrPlayerlistPBRefresh.isActive(), 5000);

    page->ckPlayerlistPRefresh->click();
    QTRY_COMPARE_WITH_TIMEOUT(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 3, 5000);
    // Only one of the two lists refreshes itself at a time: ticking one box unticks the other,
    // stops its timer and brings back its interval box.
    QVERIFY(!page->ckPlayerlistPBRefresh->isChecked());
    QVERIFY(page->pbPlayerlistPBRefresh->isHidden());
    QVERIFY(!page->tmrPlayerlistPBRefresh.isActive());
    QVERIFY(!page->txtPlayerlistPBRefresh->isHidden());
    QVERIFY(!page->udPlayerlistPBRefresh->isHidden());
    QVERIFY(!page->lblPlayerlistPBRefresh->isHidden());
    // One question from each box. Being switched off must not send another.
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"pb_sv_plist", "status"}));
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 3);
    QVERIFY(!page->pbPlayerlistPRefresh->isHidden());
    QVERIFY(page->tmrPlayerlistPRefresh.isActive());
    // Both profile entries change, otherwise the next start would find two refreshes enabled.
    QCOMPARE(profileSetting(f, "Playerlist Settings", "PBRefreshEnabled"), QString("0"));
    QCOMPARE(profileSetting(f, "Playerlist Settings", "PRefreshEnabled"), QString("1"));
}

void tst_Playerlists::countdownInterval_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maximum");
    // Only whole numbers from 1 to 999 count as an interval. Empty text, letters, 0, 1000 and the
    // fraction all fall back to 30.
    QTest::newRow("empty") << "" << 30;
    QTest::newRow("letters") << "abc" << 30;
    QTest::newRow("0") << "0" << 30;
    QTest::newRow("1000") << "1000" << 30;
    QTest::newRow("2.5") << "2.5" << 30;
    // A refresh every second alone takes the whole of the server's rcon
    // budget: it runs every 2 s, leaving room for the admin's commands.
    QTest::newRow("1") << "1" << 2;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("999") << "999" << 999;
}

void tst_Playerlists::countdownInterval() {
    QFETCH(QString, typed);
    QFETCH(int, maximum);
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("status", kStatusReply);
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->txtPlayerlistPRefresh->setText(typed);
    page->ckPlayerlistPRefresh->click();
    // Read straight after the click without waiting: the countdown is set up within the click and
    // does not depend on the server's answer.
    QCOMPARE(page->pbPlayerlistPRefresh->maximum(), maximum);
    QCOMPARE(page->txtPlayerlistPRefresh->text(), typed); // the box keeps what was typed
}

void tst_Playerlists::disconnectHidesTheBarAndConnectRestartsIt() {
    ServerWindowFixture f;
    // The chat launch's wait at the end of each connect is stepped.
    f.stepWaits();
    // Builds the server's line for a setting, for example "gamename" is:"Call of Duty 4^7"
    // default:"^7". The connect reads the game from it, which is why cod4 is expected further
    // down.
    auto answer = [&](const QByteArray& name, const QByteArray& value) {
        f.server.on(name, "\"" + name + "\" is:\"" + value + "^7\" default:\"^7\"\n");
    };
    answer("gamename", "Call of Duty 4");
    answer("g_password", "");
    answer("sv_punkbuster", "0");
    f.server.on("status", kStatusReply);
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    // As the profile's settings left them.
    page->ckPlayerlistPRefresh->setChecked(true);
    page->txtPlayerlistPRefresh->setText("30");
    QVERIFY(f.runConnect());
    QVERIFY(f.settle());
    QCOMPARE(f.window->Connection()->Game(), QString("cod4"));
    // The ticked box alone makes the connect ask for the list once; nobody clicked.
    QCOMPARE(sentAt(f.server, "status").size(), 1);
    QVERIFY(!page->pbPlayerlistPRefresh->isHidden());
    QVERIFY(page->tmrPlayerlistPRefresh.isActive());

    f.window->Run(WindowOperation::Disconnect);
    QVERIFY(page->pbPlayerlistPRefresh->isHidden());
    QCOMPARE(page->pbPlayerlistPRefresh->value(), 0);
    QVERIFY(!page->tmrPlayerlistPRefresh.isActive());
    // Disconnecting stops the countdown but keeps the choice. The box stays ticked and the
    // interval stays hidden, and that is what lets the next connect take the refresh up again.
    QVERIFY(page->ckPlayerlistPRefresh->isChecked());
    QVERIFY(page->txtPlayerlistPRefresh->isHidden());

    QVERIFY(f.runConnect());
    QVERIFY(f.settle());
    // Two in all, one per connect; the disconnect sent none.
    QCOMPARE(sentAt(f.server, "status").size(), 2);
    QVERIFY(!page->pbPlayerlistPRefresh->isHidden());
    QVERIFY(page->tmrPlayerlistPRefresh.isActive());
}

void tst_Playerlists::arrowsStoreTypingDoesNot_data() {
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterUp");
    QTest::addColumn<QString>("afterDown");
    // The arrows count from the typed value: 45 goes up to 46 and back to 45, and each step is
    // stored.
    QTest::newRow("status interval") << "udPlayerlistPRefresh"
                                     << "Playerlist Settings"
                                     << "PRefreshTime"
                                     << "45"
                                     << "46"
                                     << "45";
    // At the upper end the up arrow changes nothing in the box but still stores the 999; the down
    // arrow then gives 998. The kick delay behaves the same way at its top of 5, in another
    // section of the file.
    QTest::newRow("PunkBuster interval at its top") << "udPlayerlistPBRefresh"
                                                    << "Playerlist Settings"
                                                    << "PBRefreshTime"
                                                    << "999"
                                                    << "999"
                                                    << "998";
    QTest::newRow("kick delay at its top") << "udPlayerlistPDelay"
                                           << "Settings"
                                           << "KickDelay"
                                           << "5"
                                           << "5"
                                           << "4";
}

void tst_Playerlists::arrowsStoreTypingDoesNot() {
    QFETCH(QString, upDown);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, afterUp);
    QFETCH(QString, afterDown);
    ServerWindowFixture f;
    auto* arrows = f.window->findChild<UpDown*>(upDown);
    QVERIFY(arrows);
    // The arrows know the box they belong to, so the test needs only their name to reach both.
    QLineEdit* box = arrows->Buddy();
    const QString file = f.home.file("Profiles/Test/Preferences.ini");
    box->clear();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    // Key presses alone must not write. The value is stored by the arrows here, or when editing
    // finishes, as the next test shows.
    QCOMPARE(modINIFile::ReadIniValue(file, section, key, "<none>"), QString("<none>"));
    arrows->upButton->click();
    QCOMPARE(box->text(), afterUp);
    QCOMPARE(modINIFile::ReadIniValue(file, section, key, "<none>"), afterUp);
    arrows->downButton->click();
    QCOMPARE(box->text(), afterDown);
    QCOMPARE(modINIFile::ReadIniValue(file, section, key, "<none>"), afterDown);
}

void tst_Playerlists::aTypedValueIsStoredWhenItsEditingFinishes_data() {
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");  // else by leaving the box with Tab
    QTest::addColumn<QString>("stored"); // what the box then shows too; empty: nothing stored
    QTest::newRow("status interval, Tab") << "udPlayerlistPRefresh"
                                          << "PRefreshTime"
                                          << "45" << false << "45";
    QTest::newRow("status interval, Return") << "udPlayerlistPRefresh"
                                             << "PRefreshTime"
                                             << "7" << true << "7";
    QTest::newRow("PunkBuster interval, Tab") << "udPlayerlistPBRefresh"
                                              << "PBRefreshTime"
                                              << "120" << false << "120";
    // A number outside the range is moved to the nearest limit, in the box and in the file: 1000
    // becomes 999, 0 becomes 1 and a kick delay of 9 becomes 5.
    QTest::newRow("PunkBuster interval over its top") << "udPlayerlistPBRefresh"
                                                      << "PBRefreshTime"
                                                      << "1000" << true << "999";
    QTest::newRow("status interval under its floor") << "udPlayerlistPRefresh"
                                                     << "PRefreshTime"
                                                     << "0" << false << "1";
    QTest::newRow("kick delay, Tab") << "udPlayerlistPDelay"
                                     << "KickDelay"
                                     << "4" << false << "4";
    QTest::newRow("kick delay over its top") << "udPlayerlistPDelay"
                                             << "KickDelay"
                                             << "9" << true << "5";
    // Text without a number is not corrected. It stays in the box and nothing reaches the file.
    QTest::newRow("no number") << "udPlayerlistPRefresh"
                               << "PRefreshTime"
                               << "abc" << false << "";
}

void tst_Playerlists::aTypedValueIsStoredWhenItsEditingFinishes() {
    QFETCH(QString, upDown);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, stored);
    // Finds the setting's description by its key text. It supplies the section and lets the value
    // be read back through Preferences below. A key not in this list stops the test at the next
    // check.
    const Preferences::Key* row = nullptr;
    for (const Preferences::Key* k :
         {&Preferences::PRefreshTime, &Preferences::PBRefreshTime, &Preferences::KickDelay})
        if (key == QLatin1String(k->key)) row = k;
    QVERIFY(row);
    ServerWindowFixture f;
    auto* arrows = f.window->findChild<UpDown*>(upDown);
    QVERIFY(arrows);
    QLineEdit* box = arrows->Buddy();
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(page);
    // The box must be on the visible tab to take the focus; the PunkBuster interval lies on the
    // second one.
    page->tsPlayerlist->setCurrentIndex(upDown == "udPlayerlistPBRefresh" ? 1 : 0);
    f.main->show();
    f.main->activateWindow();
    // Without an active window no widget gets the keyboard focus, and leaving the box with Tab
    // would then mean nothing.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));

    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    // Selects the old text so that the typed value replaces it instead of being inserted into it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    // Not while the admin is still typing.
    QCOMPARE(profileSetting(f, row->section, row->key), QString("<none>"));
    if (byReturn) {
        // Return finishes the editing while the box may keep the focus, so only the Tab case waits
        // for the focus to go.
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
    }
    if (stored.isEmpty()) {
        QCOMPARE(box->text(), typed);
        QCOMPARE(profileSetting(f, row->section, row->key), QString("<none>"));
        return;
    }
    QCOMPARE(box->text(), stored);
    // Checked in two places: through Preferences, as the program reads it, and in the file, as the
    // next start would find it.
    QCOMPARE(Preferences::Text(*row, f.window->ProfileFolder()), stored);
    QCOMPARE(profileSetting(f, row->section, row->key), stored);
}

void tst_Playerlists::tempbanTimeBox() {
    ServerWindowFixture f;
    f.connectSockets();
    QLineEdit* box = PageOf<PlayerlistPage>(f.window)->txtPlayerlistPTempbanTime;
    QCOMPARE(box->text(), QString("300"));
    // This setting lies in the general Preferences.ini and not in the profile's.
    const QString file = f.home.file("Preferences.ini");
    box->selectAll();
    // Letters are refused and a point is let through, so the text grows as 6, 6, 60, 60., 60.,
    // 60.0. Unlike the interval boxes, this one stores after every key. With the old 300 selected,
    // the first key replaces it.
    for (const char c : QByteArray("6a0.x0")) {
        if (!c) break;
        QTest::keyClick(box, c);
        QCOMPARE(modINIFile::ReadIniValue(file, "Settings", "TempbanTime", "<none>"), box->text());
    }
    QCOMPARE(box->text(), QString("60.0"));
    // Two steps back turn 60.0 into 60, and the next key makes it 600, a whole number that can be
    // told from the default of 300.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, '0');
    QCOMPARE(modINIFile::ReadIniValue(file, "Settings", "TempbanTime", "<none>"), QString("600"));
    // Typing has only stored the value; Return is what sends it to the server. The command list at
    // the end therefore holds a single entry.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"sv_kickBanTime 600"});
}

void tst_Playerlists::autoScreenshotReaderRunsOnce() {
    ServerWindowFixture f;
    QSignalSpy changed(f.window->Features().autoScreenshots, &AutoScreenshots::changed);
    // The switch, then the question: the state comes from its reply.
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    f.connectSockets();
    f.window->Features().autoScreenshots->SwitchAutoScreenshots(true);
    QVERIFY(f.settle());
    QVERIFY(f.window->Features().autoScreenshots->bPB_AutoSS);
    // One signal for the whole exchange of switch and question, sent for the change from off to
    // on.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"PB_SV_AutoSs 1", "PB_SV_AutoSs"}));

    // A reply without the state's word says nothing: the state stays.
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: PB_SV_AutoSsFrom = 0\n");
    // "AutoSsFrom" begins like the word looked for, so the whole word has to match. The state
    // stays on although off was asked for: only the server's answer moves it.
    f.window->Features().autoScreenshots->SwitchAutoScreenshots(false);
    QVERIFY(f.settle());
    QVERIFY(f.window->Features().autoScreenshots->bPB_AutoSS);
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 0\n");
    f.window->Features().autoScreenshots->SwitchAutoScreenshots(false);
    QVERIFY(f.settle());
    QVERIFY(!f.window->Features().autoScreenshots->bPB_AutoSS);
    // The unreadable answer in between raised no signal, so the second one belongs to the change
    // to off.
    QCOMPARE(changed.count(), 2);
}

void tst_Playerlists::autoScreenshotAnswers_data() {
    QTest::addColumn<QList<Reply>>("answer"); // one datagram each
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    const Reply status{kStatusReply};
    const Reply on{"PunkBuster Server: AutoSs = 1\n"};
    // Two forms of the answer in one reply, in different case, with and without the equals sign.
    // Both are understood, and the later line wins.
    const Reply lastSaysOff{"PunkBuster Server: autoss = 1\nPunkBuster Server: PB_SV_AutoSs 0\n"};
    const Reply from{"PunkBuster Server: PB_SV_AutoSsFrom = 60\n"};
    QTest::newRow("a status reply, then on") << QList<Reply>{status, on} << false << true;
    QTest::newRow("on, then off on the last line") << QList<Reply>{lastSaysOff} << true << false;
    QTest::newRow("another setting alone: on stays") << QList<Reply>{from} << true << true;
    QTest::newRow("another setting alone: off stays") << QList<Reply>{from} << false << false;
    QTest::newRow("a status reply alone: on stays") << QList<Reply>{status} << true << true;
    // PunkBuster drains its event prints into the reply: a joining player's
    // chosen name that reads like an answer says nothing.
    const Reply named{
        "PunkBuster Server: New Connection (slot #3) 10.0.0.5:28960 [?] \"AutoSs 1\" (seq 77)\n"};
    // The real answer comes first and the player's name second. If the last line that looks like
    // an answer won without a check of its form, the state would end up on.
    QTest::newRow("off, then a player named as an answer")
        << QList<Reply>{Reply{"PunkBuster Server: AutoSs = 0\n"}, named} << true << false;
    QTest::newRow("a player named as an answer alone: off stays") << QList<Reply>{named} << false << false;
}

void tst_Playerlists::autoScreenshotAnswers() {
    // The state button's reading of the server's answer.
    QFETCH(QList<Reply>, answer);
    QFETCH(bool, before);
    QFETCH(bool, after);
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("PB_SV_AutoSs", answer);
    f.window->Features().autoScreenshots->bPB_AutoSS = before;
    // Asks for the opposite of the present state, so a row whose state stays the same proves that
    // the wish itself does not set it.
    f.window->Features().autoScreenshots->SwitchAutoScreenshots(!before);
    QVERIFY(f.settle());
    QCOMPARE(f.window->Features().autoScreenshots->bPB_AutoSS, after);
    // The question without an argument must have gone out after the switch; its reply is what was
    // judged above.
    QVERIFY(f.server.commands().contains("PB_SV_AutoSs"));
}

void tst_Playerlists::columnClickSorts() {
    ServerWindowFixture f;
    // The window must be shown and the page in front, because the mouse click below needs a header
    // that has been laid out.
    f.main->show();
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<PlayerlistPage>(f.window));
    QTreeWidget* list = PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    // Pings 48, 100, 7, and a player still connecting.
    f.window->Connection()->Recognise("cod4");
    const QString reply =
        Rcon::CleanPlayerlistReply(kStatusHead + kStatusRows +
                                   "  3     0 CNCT aaaabbbbccccddddeeeeffff00004444 Delta              0 "
                                   "10.1.1.4:28960        4444 25000\n\n");
    PageOf<PlayerlistPage>(f.window)->ParsePlayerListReply(reply, PlayerList::Table::Status);
    QHeaderView* header = list->header();
    const auto clickPing = [&] {
        // Aims at the middle of the Ping column in the coordinates of the header's viewport. A
        // point near a section's edge would grab the handle for resizing instead of sorting.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
    };
    clickPing();
    // Pings compare as numbers, so 7 stands before 48 and 100, and text such as CNCT comes before
    // all numbers. The second click turns the whole order round, CNCT included.
    QCOMPARE(column(list, 2), (QStringList{"CNCT", "7", "48", "100"}));
    clickPing();
    QCOMPARE(column(list, 2), (QStringList{"100", "48", "7", "CNCT"}));
    // A refreshed list keeps the order chosen.
    PageOf<PlayerlistPage>(f.window)->ParsePlayerListReply(reply, PlayerList::Table::Status);
    QCOMPARE(column(list, 2), (QStringList{"100", "48", "7", "CNCT"}));
    // Whole rows move and not single cells: 100 belongs to Bravo Two, 48 to Alpha, 7 to Charlie
    // and CNCT to Delta.
    QCOMPARE(column(list, 4), (QStringList{"Bravo Two", "Alpha", "Charlie", "Delta"}));
}

void tst_Playerlists::guidAndAddressSortByTheirKinds_data() {
    QTest::addColumn<bool>("punkBuster");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("ascending");
    const QStringList guids{"B2c4d5e6", "123", "0a1b2c3d", "99"};
    // As plain text 123 would stand before 99 and 0a1b2c3d before both. The capital B does not
    // affect the order either.
    const QStringList guidOrder{"99", "123", "0a1b2c3d", "B2c4d5e6"};
    const QStringList addresses{"x", "10.0.0.10:28961", "10.0.0.2:28960", "10.0.0.10:28960"};
    const QStringList addressOrder{"10.0.0.2:28960", "10.0.0.10:28960", "10.0.0.10:28961", "x"};
    QTest::newRow("status GUID") << false << 3 << guids << guidOrder;
    QTest::newRow("status Address") << false << 6 << addresses << addressOrder;
    QTest::newRow("PunkBuster GUID") << true << 1 << guids << guidOrder;
    QTest::newRow("PunkBuster IP Address") << true << 2 << addresses << addressOrder;
}

// A click on the header sorts the column by its kind.
void tst_Playerlists::guidAndAddressSortByTheirKinds() {
    QFETCH(bool, punkBuster);
    QFETCH(int, column);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    ServerWindowFixture f;
    QTreeWidget* list = punkBuster ? PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB
                                   : PageOf<PlayerlistPage>(f.window)->lvPlayerlistP;
    for (const QString& cell : cells) {
        // Giving the list as parent appends the row at once. The other cells all hold "1", so
        // sorting by a wrong column could not produce the expected order.
        auto* row = new QTreeWidgetItem(list, QStringList(list->columnCount(), "1"));
        row->setText(column, cell);
    }
    // Sends the header's signal directly, so the window need not be shown as it must be in
    // columnClickSorts.
    emit list->header()->sectionClicked(column);
    // The leading colons reach the helper function, which the fetched variable of the same name
    // hides here.
    QCOMPARE(::column(list, column), ascending);
}

// Real widgets, focus and mouse events are used, so this program needs the full application
// object, unlike tests of texts alone.
QTEST_MAIN(tst_Playerlists)
#include "tst_Playerlists.moc"
