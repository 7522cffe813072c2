// The player lists read a table only as the engines print it: rows by
// rising slot, its pieces in turn, every row whole. A piece the network
// delivered twice counts once; pieces out of turn or lost, or a slot
// printed twice, would give one player another's cells, so the status list
// keeps its rows until the next refresh reads the table whole, and the
// PunkBuster list lists a slot once. What the server prints after the
// table's closing line, and the late end of an earlier reply before its
// head, are no part of the table.
#include "Cod4xStatus.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using Reply = FakeGameServer::Reply;

namespace {

const QByteArray kStatusHead = QByteArray("map: mp_backlot\n"
                                          "num score ping guid name lastmsg address qport rate\n") +
                               Games::ByCode("cod4").statusSeparator + "\n";

// Eight players, the table in four pieces cut inside names and addresses,
// as a full print buffer cuts a long table.
struct EightPlayers {
    QByteArray reply = kStatusHead;
    QStringList names, addresses;
    QList<QByteArray> pieces;
    EightPlayers() {
        const char* const called[] = {"Alpha", "Bravo Two", "Charlie", "Delta",
                                      "Echo",  "Foxtrot",   "Golf",    "Hotel"};
        for (int slot = 0; slot < 8; ++slot) {
            const QByteArray n = QByteArray::number(slot + 1);
            reply += QByteArray("  ") + QByteArray::number(slot) +
                     "     0   50 aaaabbbbccccddddeeeeffff0000000" + n + " " +
                     QByteArray(called[slot]).leftJustified(16) + "  0 10.1.1." + n + ":28960        " + n +
                     "111 25000\n";
            names << called[slot];
            addresses << "10.1.1." + QString::number(slot + 1) + ":28960";
        }
        reply += "\n";
        const qsizetype cuts[] = {0, reply.indexOf("Charlie") + 3, reply.indexOf("10.1.1.5") + 4,
                                  reply.indexOf("Golf") + 2, reply.size()};
        for (int i = 0; i < 4; ++i)
            pieces << reply.mid(cuts[i], cuts[i + 1] - cuts[i]);
    }
};

QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

class tst_RowsInTurn : public QObject {
    Q_OBJECT
private slots:
    void statusPiecesTwiceOrSwappedGiveNoPlayerAnothersCells_data();
    void statusPiecesTwiceOrSwappedGiveNoPlayerAnothersCells();
    void thirtyPlayersWithAPieceLostKeepTheList_data();
    void thirtyPlayersWithAPieceLostKeepTheList();
    void punkBusterRowsPrintedTwiceAreListedOnce();
    void punkBusterListAsItsOwnRowsCame_data();
    void punkBusterListAsItsOwnRowsCame();
    void punkBusterTabShowsPlayersNamedAsItsTitle_data();
    void punkBusterTabShowsPlayersNamedAsItsTitle();
};

void tst_RowsInTurn::statusPiecesTwiceOrSwappedGiveNoPlayerAnothersCells_data() {
    QTest::addColumn<QList<QByteArray>>("arriving"); // the datagrams as they arrive
    QTest::addColumn<bool>("read");                  // the list shows the table; false: it keeps its rows
    const EightPlayers table;
    const auto in = [&table](const QList<int>& order) {
        QList<QByteArray> pieces;
        for (const int i : order)
            pieces << table.pieces[i];
        return pieces;
    };
    QTest::newRow("in turn") << in({0, 1, 2, 3}) << true;
    QTest::newRow("a middle piece twice") << in({0, 1, 2, 2, 3}) << true;
    QTest::newRow("the head piece again later") << in({0, 1, 0, 2, 3}) << true;
    QTest::newRow("two middle pieces swapped") << in({0, 2, 1, 3}) << false;
    QTest::newRow("the closing piece before the last middle one") << in({0, 1, 3, 2}) << false;
    QTest::newRow("the closing piece right after the head") << in({0, 3, 1, 2}) << false;
    QTest::newRow("a middle piece before the head") << in({1, 0, 2, 3}) << false;
    QTest::newRow("a middle piece twice, one after the close") << in({0, 1, 2, 3, 2}) << true;
    QTest::newRow("the closing piece twice") << in({0, 1, 2, 3, 3}) << true;
    // A row printed again in a piece of its own form: a slot listed twice
    // may have taken another player's cells, so the list keeps its rows.
    const qsizetype row1 = table.reply.indexOf("\n  1 ") + 1, row2 = table.reply.indexOf("\n  2 ") + 1;
    QTest::newRow("a row again in the next piece")
        << QList<QByteArray>{table.reply.left(row2), table.reply.mid(row1)} << false;
    // What the server prints after the closing line is no part of the
    // table, in the last datagram or in one of its own.
    const QByteArray tasks = "PunkBuster Server: PB Scheduled Task List: [slot #] [first] [every] [command]\n"
                             "PunkBuster Server: 1 60 300 say \"welcome\"\n"
                             "PunkBuster Server: End of Scheduled Task List (1 Tasks)\n";
    QTest::newRow("a PunkBuster print after the close, in a datagram of its own")
        << in({0, 1, 2, 3}) + QList<QByteArray>{RealReplies::kPunkBusterLine} << true;
    QTest::newRow("PunkBuster's task list after the close, in datagrams of its own")
        << in({0, 1, 2, 3}) + QList<QByteArray>{tasks.left(50), tasks.mid(50)} << true;
    // The late end of an earlier reply (its last rows and closing line)
    // before the head is no part of this one.
    const qsizetype golf = table.reply.lastIndexOf('\n', table.reply.indexOf("Golf")) + 1;
    QTest::newRow("the late end of an earlier reply first")
        << QList<QByteArray>{table.reply.mid(golf)} + in({0, 1, 2, 3}) << true;
    QTest::newRow("a lone line end of an earlier reply first")
        << QList<QByteArray>{"\n"} + in({0, 1, 2, 3}) << true;
    // A lost piece glues the text before it to the text after it: the row
    // it makes is no player's.
    QTest::newRow("the second piece lost") << in({0, 2, 3}) << false;
    QTest::newRow("the third piece lost") << in({0, 1, 3}) << false;
}

// The list shows every player with his own name and address, or keeps its
// rows; the next click asks again and reads the table whole.
void tst_RowsInTurn::statusPiecesTwiceOrSwappedGiveNoPlayerAnothersCells() {
    QFETCH(QList<QByteArray>, arriving);
    QFETCH(bool, read);
    const EightPlayers table;
    ServerWindowFixture f;
    f.connectSockets();
    int statuses = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        return FakeGameServer::InTurn(statuses++ == 0 ? arriving : QList<QByteArray>{table.reply}, 20);
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    QTreeWidget* list = page->lvPlayerlistP;
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
    page->cmdPlayerlistPGetInfo->click();
    QTRY_VERIFY(statuses == 1 && RconQueue::Instance().NextEventMs() < 0);
    if (read) {
        QCOMPARE(column(list, 4), table.names);
        QCOMPARE(column(list, 6), table.addresses);
    } else {
        QCOMPARE(column(list, 0), QStringList{"old"});
    }
    page->cmdPlayerlistPGetInfo->click();
    QTRY_VERIFY(statuses == 2 && RconQueue::Instance().NextEventMs() < 0);
    QCOMPARE(column(list, 4), table.names);
    QCOMPARE(column(list, 6), table.addresses);
}

void tst_RowsInTurn::thirtyPlayersWithAPieceLostKeepTheList_data() {
    QTest::addColumn<int>("buffer"); // the server's print buffer
    QTest::addColumn<int>("lost");   // the datagram the network lost
    QTest::newRow("CoD4X, the third piece lost") << 1024 << 2;
    QTest::newRow("CoD4X, the second piece lost") << 1024 << 1;
    QTest::newRow("id Tech 3's buffer, the third piece lost") << 1008 << 2;
    QTest::newRow("id Tech 3's buffer, the fourth piece lost") << 1008 << 3;
}

// Thirty players of a CoD4X server, the table printed as CoD4X prints it
// (cell by cell, each blank of a column's padding a print of its own)
// through its buffer, one piece lost in the network: the list keeps the
// rows it had, shows no row of one player's and another's cells, and the
// next refresh reads the table whole.
void tst_RowsInTurn::thirtyPlayersWithAPieceLostKeepTheList() {
    QFETCH(int, buffer);
    QFETCH(int, lost);
    const QList<Cod4xStatus::Player> players = Cod4xStatus::crowd(30);
    QList<Cod4xStatus::Player> before = players.mid(0, 12);
    for (Cod4xStatus::Player& p : before)
        p.ping = "999";
    QList<Reply> arriving =
        FakeGameServer::PrintedThroughBuffer(Cod4xStatus::defaultReplyPrints(players), buffer);
    QVERIFY(arriving.size() > lost + 1);
    arriving.removeAt(lost);
    const QList<QList<Reply>> replies{QList<Reply>{Reply{Cod4xStatus::defaultReply(before)}}, arriving,
                                      QList<Reply>{Reply{Cod4xStatus::defaultReply(players)}}};
    ServerWindowFixture f;
    f.connectSockets();
    int statuses = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "status") return std::nullopt;
        return replies.value(statuses++, replies.last());
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    QTreeWidget* list = page->lvPlayerlistP;
    const auto rows = [&] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            out << QStringList{item->text(0), item->text(2), item->text(3), item->text(4), item->text(6)}
                       .join('|');
        }
        return out;
    };
    const auto of = [](const QList<Cod4xStatus::Player>& ps) {
        QStringList out;
        for (const Cod4xStatus::Player& p : ps)
            out << QStringList{QString::number(p.slot), p.ping, p.playerId, p.plain(), p.address}.join('|');
        return out;
    };
    for (int read = 1; read <= 3; ++read) {
        page->cmdPlayerlistPGetInfo->click();
        QTRY_VERIFY(statuses == read && RconQueue::Instance().NextEventMs() < 0);
        QCOMPARE(rows(), read == 1 ? of(before) : read == 2 ? of(before) : of(players));
    }
}

void tst_RowsInTurn::punkBusterTabShowsPlayersNamedAsItsTitle_data() {
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QStringList>("names"); // the tab's names, in order
    const QStringList four{"Victim", "Victim", QString(RealReplies::kTitleName),
                           QString(RealReplies::kExactTitleName)};
    for (const RealReplies::PunkBusterCapture& c : RealReplies::punkBusterCaptures())
        QTest::newRow(c.name) << c.datagrams << four;
    // A line that begins as the title and goes on starts no list: a chat
    // line of the player named as the title, and the title with more words
    // behind its column names. The rows after it are no rows of the list.
    const QByteArray list = RealReplies::punkBusterList({{0, "Alpha"}, {1, RealReplies::kExactTitleName}});
    const QByteArray fakeRow =
        "PunkBuster Server: 9  0123456789abcdef0123456789abcdef(-) 6.6.6.6:28960 OK   1 "
        "5.0 0 (W) \"Fake\"\n";
    const QByteArray title = list.left(list.indexOf('\n'));
    const QStringList two{"Alpha", QString(RealReplies::kExactTitleName)};
    QTest::newRow("a chat line of the player named as the title")
        << QList<QByteArray>{RealReplies::kExactTitleName + "^7: " + title.mid(32) + "\n" + fakeRow + list}
        << two;
    QTest::newRow("the title with more words behind it")
        << QList<QByteArray>{title + " and more\n" + fakeRow + list} << two;
}

// The PunkBuster tab lists every player of the list, one named as its
// title among them, and nothing a line that only begins as its title
// seems to start.
void tst_RowsInTurn::punkBusterTabShowsPlayersNamedAsItsTitle() {
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QStringList, names);
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", FakeGameServer::InTurn(datagrams, 20));
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->cmdPlayerlistPBGetInfo->click();
    QTRY_COMPARE(column(page->lvPlayerlistPB, 7), names);
    QTRY_VERIFY(RconQueue::Instance().NextEventMs() < 0);
    QCOMPARE(column(page->lvPlayerlistPB, 7), names);
    QVERIFY(!column(page->lvPlayerlistPB, 2).contains("6.6.6.6:28960"));
}

void tst_RowsInTurn::punkBusterListAsItsOwnRowsCame_data() {
    QTest::addColumn<QList<QByteArray>>("arriving"); // the datagrams as they arrive
    QTest::addColumn<bool>("read");                  // the tab shows the list; false: it keeps its rows
    const QByteArray list =
        RealReplies::punkBusterList({{0, "Alpha"}, {1, "Bravo"}, {2, "Charlie"}, {3, "Delta"}, {4, "Echo"}});
    const qsizetype bravo = list.indexOf("\"Bravo"), delta = list.indexOf("10.0.0.5");
    QTest::newRow("a PunkBuster print after its end, in a datagram of its own")
        << QList<QByteArray>{list, RealReplies::kPunkBusterLeft} << true;
    QTest::newRow("cut inside a row") << QList<QByteArray>{list.left(bravo), list.mid(bravo)} << true;
    QTest::newRow("a piece lost inside two rows")
        << QList<QByteArray>{list.left(bravo), list.mid(delta)} << false;
}

// The PunkBuster tab reads its list as its own rows came: what PunkBuster
// prints after the list's end is no part of it, and a row glued from two
// players' pieces across a lost piece is no player's: the tab keeps its
// rows, and the next click reads the list whole.
void tst_RowsInTurn::punkBusterListAsItsOwnRowsCame() {
    QFETCH(QList<QByteArray>, arriving);
    QFETCH(bool, read);
    const QStringList names{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    const QByteArray whole =
        RealReplies::punkBusterList({{0, "Alpha"}, {1, "Bravo"}, {2, "Charlie"}, {3, "Delta"}, {4, "Echo"}});
    ServerWindowFixture f;
    f.connectSockets();
    int lists = 0;
    f.server.respond([&](const QByteArray& c) -> std::optional<QList<Reply>> {
        if (c != "pb_sv_plist") return std::nullopt;
        return FakeGameServer::InTurn(lists++ == 0 ? arriving : QList<QByteArray>{whole}, 20);
    });
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    QTreeWidget* list = page->lvPlayerlistPB;
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
    page->cmdPlayerlistPBGetInfo->click();
    QTRY_VERIFY(lists == 1 && RconQueue::Instance().NextEventMs() < 0);
    if (read)
        QCOMPARE(column(list, 7), names);
    else
        QCOMPARE(column(list, 0), QStringList{"old"});
    page->cmdPlayerlistPBGetInfo->click();
    QTRY_VERIFY(lists == 2 && RconQueue::Instance().NextEventMs() < 0);
    QTRY_COMPARE(column(list, 7), names);
}

// Eight players, the rows of slots 3 and 4 printed twice: each is listed
// once, with its own cells.
void tst_RowsInTurn::punkBusterRowsPrintedTwiceAreListedOnce() {
    QByteArray rows;
    QStringList names, addresses;
    for (int slot = 1; slot <= 8; ++slot) {
        const QByteArray n = QByteArray::number(slot);
        const QByteArray row = "PunkBuster Server: " + n + "  aaaabbbbccccddddeeeeffff0000000" + n +
                               "(-) 10.1.1." + n + ":28960 OK   1 5.0 0 (W) \"Player " + n + "\"\n";
        rows += row;
        if (slot == 4) rows += rows.mid(rows.indexOf("PunkBuster Server: 3 "));
        names.append("Player " + QString::number(slot));
        addresses.append("10.1.1." + QString::number(slot) + ":28960");
    }
    const QByteArray list = RealReplies::punkBusterList({});
    ServerWindowFixture f;
    f.connectSockets();
    f.server.on("pb_sv_plist", list.left(list.indexOf('\n') + 1) + rows +
                                   "PunkBuster Server: End of Player List (8 Players)\n");
    PlayerlistPage* page = PageOf<PlayerlistPage>(f.window);
    page->cmdPlayerlistPBGetInfo->click();
    QTRY_COMPARE(column(page->lvPlayerlistPB, 7), names);
    QTreeWidget* shown = page->lvPlayerlistPB;
    QCOMPARE(column(shown, 2), addresses);
    QCOMPARE(column(shown, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

QTEST_MAIN(tst_RowsInTurn)
#include "tst_RowsInTurn.moc"
