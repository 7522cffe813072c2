// The Team Status page against a game server: the list read with
// "teamstatus", its sorting, and its player menu with the private messages,
// the custom messages kept in Global.mdb, and kick and ban by slot.
#include "PromptScript.h"
#include "RealReplies.h"
#include "ServerWindowFixture.h"
#include "core/Games.h"
#include "platform/Database.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/frmMainSub.h"
#include "server/players/CustomMessages.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/TeamStatusPage.h"
#include "server/players/frmCustomMessages.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Rows = QList<QStringList>;

// Builds one table row from the slot, so a test can foretell its cells: slot 3 gets ping 43 and
// qport 1003. The team is a number that the page turns into a word: 1 shows as Axis, 2 as Allies,
// 3 as Spectator. The widths are minimums, so a name longer than 15 characters is not cut but
// pushes the columns after it to the right.
QByteArray teamRow(int slot, const char* name, int team, int score = 0) {
    return QString::asprintf("%3d %5d %4d %10s %-15s %4d %7d %-21s %6d %5d\n", slot, score, 40 + slot, "0",
                             name, team, 0, "10.1.1.1:28960", 1000 + slot, 25000)
        .toLatin1();
}

// A "status" row of the same player: the GUID "0" tells nothing, the name does.
QByteArray statusRow(int slot, const char* name) {
    // Ping, address and qport are worked out from the slot as in teamRow, so both rows of one slot
    // agree. There is no team column here, and the score is always 0.
    return QString::asprintf("%3d %5d %4d %10s %-15s %7d %-21s %5d %5d\n", slot, 0, 40 + slot, "0", name, 0,
                             "10.1.1.1:28960", 1000 + slot, 25000)
        .toLatin1();
}
// Ends with the separator line and its newline, so the rows made by statusRow can follow directly.
const QByteArray kStatusHead =
    QByteArray("map: mp_airfield\nnum score ping guid name lastmsg address qport rate\n") +
    Games::ByCode("cod5").statusSeparator + "\n";

// Each row brings its own newline, so the last one added here leaves an empty line after the
// table. That line is what makes the reply complete: unfinishedReplyKeepsTheRows cuts just this
// byte off, and the list is refused. With no rows the reply is still a whole list, of nobody.
QByteArray teamReply(const QByteArray& rows) {
    return "map: mp_airfield\n" + QByteArray(PlayerList::kTeamStatusSeparator.data()) + "\n" + rows + "\n";
}

// Al in slot 1, Bob in 3, Cy in 12.
const QByteArray kThree =
    teamReply(teamRow(3, "^1Bob", 2, 5) + teamRow(1, "Al", 1, 20) + teamRow(12, "Cy", 3, 7));

// Reads from top to bottom as the list stands now, so the result shows the order of the rows as
// well as their texts.
QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Column 1 holds the slot. Tests find a row by it because sorting moves rows and names may repeat
// or be overwritten. The match is on the text, "3" and not a number. The callers use the result
// unchecked, so the slot they pass must be in the list.
QTreeWidgetItem* rowOfSlot(const QTreeWidget* list, const QString& slot) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == slot) return list->topLevelItem(i);
    return nullptr;
}

// Only builds the path; the file may not exist yet. The page, the dialog and the direct
// CustomMessages calls in the tests all have to work on this one file.
QString globalFile(ServerWindowFixture& f) {
    return f.home.file("Global.mdb");
}

// Finds an action by its object name, not by its caption, because the captions change with the
// player that was clicked.
QAction* item(ServerWindowFixture& f, const QString& name) {
    return f.window->findChild<QMenu*>("mnuTeamStatusOptions")->findChild<QAction*>(name);
}

// The texts of the visible custom items.
QStringList customItems(ServerWindowFixture& f) {
    QStringList out;
    const QList<QAction*>& items = PageOf<TeamStatusPage>(f.window)->mnuTeamStatusPMCustomText;
    // Starts at 1: the messages are numbered from 1, and index 0 stands for none of them. Items
    // beyond the number of stored messages stay in the list but hidden, so visibility decides what
    // counts.
    for (qsizetype k = 1; k < items.size(); ++k)
        if (items[k]->isVisible()) out << items[k]->data().toString();
    return out;
}

// A connected cod5 window showing Al, Bob and Cy, the administrator Max, no
// kick delay, a Global.mdb from the shipped schema.
void prepare(ServerWindowFixture& f) {
    // An existing file is left alone, so a test can put its own Global.mdb in place before calling
    // this, as unreadableDatabaseHidesTheCustomItems does.
    if (!QFile::exists(globalFile(f))) QVERIFY(Database::CreateFromTemplate("Global.mdb", globalFile(f)));
    // This name comes back in the tag of private messages and in "is kicked by Max".
    FieldsOf(f.window).txtServerNAME->setText("Max");
    // Tests about the delay write their own number into this field after prepare has run.
    FieldsOf(f.window).txtPlayerlistPDelay->setText("none");
    // This stays the answer to "teamstatus" until a test sets another one, so a refresh after a
    // kick shows the same three players unless the test changes it.
    f.server.on("teamstatus", kThree);
    f.connectSockets();
    ServerWindowFixture::setMap(f.window, MapStatus{"mp_airfield", "tdm"});
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    // The rows come with the server's answer, so the count below holds only after the traffic has
    // come to rest.
    QVERIFY(f.settle());
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), 3);
    // Drops the question asked above, so that commands() in a test begins with what the test
    // itself caused.
    f.server.clearReceived();
}

// A right click on the row of the slot, as the admin gives it.
void rightClick(ServerWindowFixture& f, const QString& slot) {
    // The click needs real coordinates: the window is shown and the page made the current tab so
    // that the list is laid out before the row's rectangle is read.
    f.main->show();
    f.window->findChild<QTabWidget*>("ts1")->setCurrentWidget(PageOf<TeamStatusPage>(f.window));
    QTreeWidget* list = PageOf<TeamStatusPage>(f.window)->lvTeamStatus;
    // The rectangle is in the coordinates of the viewport, which is why the click goes to the
    // viewport and not to the tree itself.
    const QRect rect = list->visualItemRect(rowOfSlot(list, slot));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rect.center());
    // Closes the menu the click opened. Captions and the visibility of the actions do not depend
    // on the menu being open, so the tests can still read them afterwards.
    f.window->findChild<QMenu*>("mnuTeamStatusOptions")->hide();
}

// Selects by code and not by mouse, so the captions in the menu keep the name of the last right
// click. The old selection is cleared first, which leaves this row as the only one selected.
void select(ServerWindowFixture& f, const QString& slot) {
    QTreeWidget* list = PageOf<TeamStatusPage>(f.window)->lvTeamStatus;
    list->clearSelection();
    QTreeWidgetItem* row = rowOfSlot(list, slot);
    list->setCurrentItem(row);
    row->setSelected(true);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name without that ending. Each test builds its own
// ServerWindowFixture, so none relies on what another left behind.
class tst_TeamStatus : public QObject {
    Q_OBJECT
private slots:
    void queryFillsTheList_data();
    void queryFillsTheList();
    void punkBusterListsAroundTheTableArePassedOver();
    void oneClickFillsTheListOnce();
    void unfinishedReplyKeepsTheRows();
    void clicksWhileTheListIsOnItsWayAskOnceMore_data();
    void clicksWhileTheListIsOnItsWayAskOnceMore();
    void notConnectedSaysSoAndKeepsTheRows();
    void headersSortByTheirKind();
    void rightClickNamesThePlayerItems();
    void privateMessages_data();
    void privateMessages();
    void fastMessage();
    void customMessagesKeepTheirCopiesApart();
    void customMenuFollowsTheTable();
    void editAndDeleteNeedAText();
    void editAndDeleteFollowAtOnce_data();
    void editAndDeleteFollowAtOnce();
    void unreadableDatabaseHidesTheCustomItems();
    void kickAndBanBySlot();
    void cancelledReasonSendsNothing();
    void aKickedPlayerLeavesTheList();
    void amountsCountTheTeams_data();
    void amountsCountTheTeams();
    void slotTakenOverDuringTheDelaySendsNothing();
    void theListIsReadAfterTheReplyOfAnAnnouncedKick();
};

void tst_TeamStatus::queryFillsTheList_data() {
    // The column names must match the QFETCH names in queryFillsTheList, and so must the types.
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("split");
    QTest::newRow("cod5, one datagram") << "cod5" << false;
    QTest::newRow("cod5, two datagrams") << "cod5" << true;
    QTest::newRow("cod7 form, two datagrams") << "cod7" << true;
}

void tst_TeamStatus::queryFillsTheList() {
    QFETCH(QString, game);
    QFETCH(bool, split);
    ServerWindowFixture f(game);
    // The cut is made by bytes without regard to line ends, so the two parts have to be joined
    // before the rows are read.
    const qsizetype half = kThree.size() / 2;
    f.server.on("teamstatus", split
                                  ? QList<FakeGameServer::Reply>{{kThree.left(half)}, {kThree.mid(half), 100}}
                                  : QList<FakeGameServer::Reply>{{kThree}});
    f.connectSockets();
    ServerWindowFixture::setMap(f.window, MapStatus{"mp_airfield", "tdm"});
    f.stepWaits();
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    // The list fills when the answer is in, not before.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), 0);
    // From here on the whole answer is in, also when its second half came later than the first.
    QVERIFY(f.settle());
    // A reply in two parts must not lead to a second question.
    QCOMPARE(f.server.commands(), QList<QByteArray>{"teamstatus"});
    QCOMPARE(f.server.received().first().cod7Form, game == "cod7");
    // The rows keep the order of the reply, Bob, Al, Cy, and not that of the slots. Their team
    // numbers 2, 1 and 3 become the words compared here.
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 0),
             (QStringList{"Allies", "Axis", "Spectator"}));
    // The reply says "^1Bob"; the colour code is gone from the name in the list.
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5), (QStringList{"Bob", "Al", "Cy"}));
    // The status and PunkBuster lists are none of its business.
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistP->topLevelItemCount(), 0);
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->text(), QString("Get Player Info"));
}

// One Get Player Info: one question, and its answer rebuilds the list and
// counts the players once; the player lists' page does not read it again.
void tst_TeamStatus::oneClickFillsTheListOnce() {
    ServerWindowFixture f("cod5");
    f.server.on("teamstatus", kThree);
    f.connectSockets();
    ServerWindowFixture::setMap(f.window, MapStatus{"mp_airfield", "tdm"});
    TeamStatusPage* page = PageOf<TeamStatusPage>(f.window);
    // Clearing a QTreeWidget resets its model, so the number of resets tells how often the list
    // was built anew. The row count alone could not show a second fill with the same players.
    QSignalSpy rebuilt(page->lvTeamStatus->model(), &QAbstractItemModel::modelReset);
    QSignalSpy counted(page, &TeamStatusPage::playerRowsRead);
    QSignalSpy countedByTheLists(PageOf<PlayerlistPage>(f.window), &PlayerlistPage::playerRowsRead);
    page->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    // Room for a second fill, had anything queued one.
    QTest::qWait(200);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"teamstatus"});
    QCOMPARE(column(page->lvTeamStatus, 5), (QStringList{"Bob", "Al", "Cy"}));
    QCOMPARE(rebuilt.size(), 1);
    QCOMPARE(counted.size(), 1);
    // The signal carries the number of players read: three rows in kThree.
    QCOMPARE(counted.first().first().toInt(), 3);
    QCOMPARE(countedByTheLists.size(), 0);
}

// PunkBuster prints its lists into whatever rcon command runs: the team
// list reads its own table around them, and a player named as the
// PunkBuster list's title is a player.
void tst_TeamStatus::punkBusterListsAroundTheTableArePassedOver() {
    ServerWindowFixture f("cod5");
    // The list names slot 3, which is also Bob's slot in the table below. Were its row read as a
    // team row, there would be a third row or a changed name.
    const QByteArray list = RealReplies::punkBusterList({{3, RealReplies::kExactTitleName}});
    // The list stands both before and after the table, so neither the start nor the end of the
    // reply may be taken for that of the table. Slot 4 carries the title text as a player's name.
    f.server.on("teamstatus", list +
                                  teamReply(teamRow(3, "^1Bob", 2, 5) +
                                            teamRow(4, RealReplies::kExactTitleName.constData(), 1, 9)) +
                                  list);
    f.connectSockets();
    ServerWindowFixture::setMap(f.window, MapStatus{"mp_airfield", "tdm"});
    f.stepWaits();
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5),
             (QStringList{"Bob", "PunkBuster Server: Player List:"}));
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 0), (QStringList{"Allies", "Axis"}));
    // The reply did contain PunkBuster lists, but one that comes with "teamstatus" does not fill
    // the other page.
    QCOMPARE(PageOf<PlayerlistPage>(f.window)->lvPlayerlistPB->topLevelItemCount(), 0);
}

void tst_TeamStatus::unfinishedReplyKeepsTheRows() {
    ServerWindowFixture f("cod5");
    prepare(f);
    // Zed's row is whole; only the newline of the closing empty line is missing. The reply is thus
    // refused for its missing end and not for a broken row.
    f.server.on("teamstatus", teamReply(teamRow(9, "Zed", 1)).chopped(1));
    QElapsedTimer clock;
    clock.start();
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    // The reply may go on until the question's deadline of a second: the
    // question ends then, and its cut reply is no list.
    QTRY_VERIFY_WITH_TIMEOUT(RconQueue::Instance().NextEventMs() < 0, 8000);
    // The lower bound leaves 100 ms of slack under the deadline of a second. An earlier end would
    // mean that the cut reply had been taken as finished.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 8000, QByteArray::number(clock.elapsed()));
    // The question is not repeated when its reply stays incomplete.
    QCOMPARE(f.server.commands(), QList<QByteArray>{"teamstatus"});
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5), (QStringList{"Bob", "Al", "Cy"}));
}

// However many clicks follow the first, they add one question together: two clicks ask twice, and
// so do five.
void tst_TeamStatus::clicksWhileTheListIsOnItsWayAskOnceMore_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("asked");
    QTest::newRow("one click") << 1 << 1;
    QTest::newRow("two clicks") << 2 << 2;
    QTest::newRow("five clicks") << 5 << 2;
}

// Clicks while the answer is on its way ask once more after it: the list
// shows the server as it was after the last click, for one more question.
void tst_TeamStatus::clicksWhileTheListIsOnItsWayAskOnceMore() {
    QFETCH(int, clicks);
    QFETCH(int, asked);
    ServerWindowFixture f("cod5");
    // Each answer has one player more than the one before, a while after its question.
    int answers = 0;
    // The answer is worked out when the question arrives, and the counter outside the lambda
    // carries over from one question to the next. Returning nullopt leaves a command to the
    // answers set up in other ways.
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command != "teamstatus") return std::nullopt;
        QByteArray rows;
        // The bound is inclusive: with answers at 0 the first reply has slot 0 only, the second
        // has slots 0 and 1. The number of rows in the list thus tells which reply it shows.
        for (int slot = 0; slot <= answers; ++slot)
            rows += teamRow(slot, "Al", 1);
        ++answers;
        return QList<FakeGameServer::Reply>{{teamReply(rows), 200}};
    });
    f.connectSockets();
    ServerWindowFixture::setMap(f.window, MapStatus{"mp_airfield", "tdm"});
    f.stepWaits();
    // The clicks follow each other without a wait, so the later ones fall into the 200 ms the
    // first answer takes.
    for (int i = 0; i < clicks; ++i)
        PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), QList<QByteArray>(asked, "teamstatus"));
    // Two questions must leave two rows, which proves that the list shows the last answer. All
    // players are in team 1, so the Axis amount is the same number.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), asked);
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lblTeamStatusAxisAmount->text(), QString::number(asked));
}

void tst_TeamStatus::notConnectedSaysSoAndKeepsTheRows() {
    ServerWindowFixture f("cod5");
    // Fills the list without a server: first the team, then the nine cells of columns 1 to 9. The
    // slot lands in column 1 and the name in column 5.
    PageOf<TeamStatusPage>(f.window)->Fill({{"Axis", {"1", "0", "0", "0", "Al", "0", "a", "1", "1"}}});
    PromptScript prompts;
    // The answer is queued before the click, so that it is ready when the box comes up.
    prompts.answer(Prompt::Answer::Ok);
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("You are not connected to the server!"));
    QCOMPARE(prompts.last().title, QString("Not connected"));
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5), QStringList{"Al"});
    QVERIFY(f.server.received().isEmpty());
}

void tst_TeamStatus::headersSortByTheirKind() {
    ServerWindowFixture f("cod5");
    prepare(f);
    QHeaderView* header = PageOf<TeamStatusPage>(f.window)->lvTeamStatus->header();
    // Every click flips the direction, whichever column it names. The list
    // starts as Bob (slot 3, score 5, Allies), Al (1, 20, Axis), Cy (12, 7, Spectator).
    const struct {
        int section;
        int column; // the column checked
        QStringList cells;
    } clicks[] = {
        {1, 5, {"Al", "Bob", "Cy"}},             // ID by number, ascending: 1, 3, 12
        {1, 5, {"Cy", "Bob", "Al"}},             // the same header again: reversed
        {2, 5, {"Bob", "Cy", "Al"}},             // Score by number, ascending: 5, 7, 20
        {0, 0, {"Spectator", "Axis", "Allies"}}, // Team as text, descending
        {5, 5, {"Al", "Bob", "Cy"}},             // Player as text, ascending
    };
    for (const auto& c : clicks) {
        // Emits the header's signal directly, so the test needs neither a visible window nor the
        // position of a section.
        emit header->sectionClicked(c.section);
        QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, c.column), c.cells);
    }

    // GUID: the numeric ones by value, then the others as text; Address by
    // its numbers, a word after every address.
    const struct {
        const char* slot;
        const char* guid;
        const char* address;
    } cells[] = {{"3", "123", "10.0.0.10:28960"}, {"1", "0a1b2c3d", "bot"}, {"12", "99", "10.0.0.2:28960"}};
    // The cells are written into the rows by slot, because the clicks above have already moved the
    // rows.
    for (const auto& c : cells) {
        rowOfSlot(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, c.slot)->setText(4, c.guid);
        rowOfSlot(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, c.slot)->setText(7, c.address);
    }
    emit header->sectionClicked(4); // descending, the last click was ascending
    // Descending puts the text GUID first, then 123 before 99. Compared as text, "99" would come
    // before "123".
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 4),
             (QStringList{"0a1b2c3d", "123", "99"}));
    emit header->sectionClicked(7);
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 7),
             (QStringList{"10.0.0.2:28960", "10.0.0.10:28960", "bot"}));
}

void tst_TeamStatus::rightClickNamesThePlayerItems() {
    ServerWindowFixture f("cod5");
    prepare(f);
    const QStringList names = {"mnuTeamStatusPM1", "mnuTeamStatusPM2", "mnuTeamStatusPM3",
                               "mnuTeamStatusKick", "mnuTeamStatusBan"};
    // Reads the captions anew at each call, so the same lambda serves before and after the
    // selection changes.
    auto captions = [&] {
        QStringList out;
        for (const QString& n : names)
            out << item(f, n)->text();
        return out;
    };
    const QStringList bob = {"Join to play or leave please, Bob",
                             "You will be kicked if you stay spectating, Bob", "Change team please, Bob",
                             "Kick Bob", "Ban Bob"};
    // The right click does two things that are checked separately: it writes Bob's name into the
    // captions, and it selects his row.
    rightClick(f, "3");
    QCOMPARE(captions(), bob);
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->selectedItems().value(0)->text(1), QString("3"));

    // Below the last row nothing opens and the selection stays.
    QTreeWidget* list = PageOf<TeamStatusPage>(f.window)->lvTeamStatus;
    // Item 2 is the last of the three rows, so 20 pixels under its lower edge lies empty space of
    // the viewport.
    const QPoint below(10, list->visualItemRect(list->topLevelItem(2)).bottom() + 20);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below);
    // rightClick hid the menu before, so a visible menu here could only come from this second
    // click.
    QVERIFY(!f.window->findChild<QMenu*>("mnuTeamStatusOptions")->isVisible());
    QCOMPARE(list->selectedItems().value(0)->text(1), QString("3"));

    // The Options button keeps Bob's captions; the actions take the row selected now.
    select(f, "1");
    PageOf<TeamStatusPage>(f.window)->cmdTeamStatusOptions->click();
    f.window->findChild<QMenu*>("mnuTeamStatusOptions")->hide();
    QCOMPARE(captions(), bob);
    item(f, "mnuTeamStatusPM3")->trigger();
    QVERIFY(f.server.waitForDatagrams(1));
    // The slot and the name both come from Al's row, although the caption of the item still says
    // Bob.
    QVERIFY(f.server.commands().first().startsWith("tell 1 "));
    QVERIFY(f.server.commands().first().endsWith("Change team please, Al\""));
}

void tst_TeamStatus::privateMessages_data() {
    // Goes into the preference IngameMessOnSend. With "1" the message starts with a plain "PM:",
    // without the tag that holds the administrator's name.
    QTest::addColumn<QString>("onSend");
    QTest::addColumn<QString>("colour"); // "-": no key
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("sent");
    // The colour is stored as a number: 255 is red and goes out as the code ^1 before the text.
    QTest::newRow("tagged, red")
        << ""
        << "255" << QByteArray("Bob")
        << QByteArray("tell 3 \"^7CoD VN 13^4[^7Max^4] ^7PM's: ^1Change team please, Bob\"");
    QTest::newRow("plain, no colour")
        << "1"
        << "-" << QByteArray("Bob") << QByteArray("tell 3 \"^7PM: Change team please, Bob\"");
    QTest::newRow("an unknown colour goes in as it is")
        << "1"
        << "abc" << QByteArray("Bob") << QByteArray("tell 3 \"^7PM: abcChange team please, Bob\"");
    // A quote would end the text of the command early, and a semicolon separates commands on the
    // console. Both are taken out of the name, so Bo"b; is sent as Bob.
    QTest::newRow("a name cannot break out of the quotes")
        << "1"
        << "-" << QByteArray("Bo\"b;") << QByteArray("tell 3 \"^7PM: Change team please, Bob\"");
}

void tst_TeamStatus::privateMessages() {
    QFETCH(QString, onSend);
    QFETCH(QString, colour);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, sent);
    ServerWindowFixture f("cod5");
    f.setPreference("Messages", "IngameMessOnSend", onSend);
    // For "-" the key is not written at all, which is a different case from a key with an odd
    // value.
    if (colour != "-") f.setPreference("Messages", "PrivateMessageColor", colour);
    prepare(f);
    // The name is set in the list itself, so the message is tested with the name as the row holds
    // it, whatever the server's reply allows.
    rowOfSlot(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, "3")->setText(5, QString::fromLatin1(name));
    select(f, "3");
    item(f, "mnuTeamStatusPM3")->trigger();
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.commands(), QList<QByteArray>{sent});
}

void tst_TeamStatus::fastMessage() {
    ServerWindowFixture f("cod5");
    f.setPreference("Messages", "IngameMessOnSend", "1");
    prepare(f);
    select(f, "3");
    PromptScript prompts;
    // Two answers for three triggers: a text, then a cancel. The third trigger has no row selected
    // and must not ask, so there is nothing queued for it.
    prompts.answerText("%pname%, hi %PNAME%").cancel();
    // Only the placeholder in small letters is replaced: "%pname%, hi %PNAME%" goes out as "Bob,
    // hi %PNAME%".
    item(f, "mnuTeamStatusPMCustomFast")->trigger();
    QCOMPARE(prompts.last().title, QString("Custom PM"));
    QCOMPARE(prompts.last().text,
             QString("Enter your custom private message (use %pname% for the playername):"));
    item(f, "mnuTeamStatusPMCustomFast")->trigger(); // cancelled: nothing
    PageOf<TeamStatusPage>(f.window)->lvTeamStatus->clearSelection();
    item(f, "mnuTeamStatusPMCustomFast")->trigger(); // no row: no box, nothing
    QCOMPARE(prompts.asked().size(), 2);
    // Gives a message sent by mistake from the second or third trigger time to arrive before the
    // commands are compared.
    QTest::qWait(300);
    QCOMPARE(f.server.commands(), QList<QByteArray>{"tell 3 \"^7PM: Bob, hi %PNAME%\""});
}

void tst_TeamStatus::customMessagesKeepTheirCopiesApart() {
    ServerWindowFixture f("cod5");
    f.setPreference("Messages", "IngameMessOnSend", "1");
    prepare(f);
    PromptScript prompts;
    // Made after prepare, which creates the Global.mdb the dialog works on.
    frmCustomMessages dialog(f.window);
    // The text is the same twice on purpose, so the copies can be told apart only by their keys.
    // Its apostrophes, which would end a text literal in SQL, must come back from the database
    // unchanged.
    prompts.answerText("It's %pname%'s turn").answerText("It's %pname%'s turn");
    dialog.cmdAdd->click();
    dialog.cmdAdd->click();
    QCOMPARE(dialog.lstCustomMessages->count(), 2);
    QCOMPARE(prompts.last().title, QString("Custom PM"));

    // The menu shows the messages with the name of the clicked player filled in, while the dialog
    // keeps showing the placeholder.
    rightClick(f, "3");
    QCOMPARE(customItems(f), (QStringList{"It's Bob's turn", "It's Bob's turn"}));

    // Editing the second copy changes only it; the box shows its old text.
    dialog.lstCustomMessages->setCurrentRow(1);
    QTRY_VERIFY(dialog.cmdEdit->isEnabled());
    prompts.answerText("Second");
    dialog.cmdEdit->click();
    // The box offers the text as stored, with its placeholder, so an edit does not fix the name of
    // one player into the message.
    QCOMPARE(prompts.last().defaultText, QString("It's %pname%'s turn"));
    QCOMPARE(prompts.last().text,
             QString("Edit your custom private message (use %pname% for the playername):"));
    QCOMPARE(dialog.lstCustomMessages->item(0)->text(), QString("It's %pname%'s turn"));
    QCOMPARE(dialog.lstCustomMessages->item(1)->text(), QString("Second"));

    // Two equal copies: a delete leaves exactly one.
    prompts.answerText("It's %pname%'s turn");
    dialog.cmdAdd->click();
    dialog.lstCustomMessages->setCurrentRow(2);
    QTRY_VERIFY(dialog.cmdDelete->isEnabled());
    dialog.cmdDelete->click();
    // Reads the table itself and not the dialog's list, so the change is known to have reached the
    // database.
    const auto left = CustomMessages::Load(globalFile(f));
    QVERIFY(left);
    QCOMPARE(left->size(), 2);
    QCOMPARE(left->at(0).text, QString("It's %pname%'s turn"));
    QCOMPARE(left->at(1).text, QString("Second"));

    // A custom item sends its text to the row selected.
    rightClick(f, "3");
    // Index 1 is the first message; the text goes out with Bob's name in place of the placeholder.
    PageOf<TeamStatusPage>(f.window)->mnuTeamStatusPMCustomText[1]->trigger();
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"tell 3 \"^7PM: It's Bob's turn\""});
}

void tst_TeamStatus::customMenuFollowsTheTable() {
    ServerWindowFixture f("cod5");
    prepare(f);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(CustomMessages::Add(globalFile(f), "Text " + QString::number(i)));
    // Opening the menu reads the table again, so messages added behind the page's back show up
    // here. No row has to be clicked for that.
    PageOf<TeamStatusPage>(f.window)->cmdTeamStatusOptions->click();
    f.window->findChild<QMenu*>("mnuTeamStatusOptions")->hide();
    QCOMPARE(customItems(f).size(), 5);
    // Loaded once before both deletes, so index 4 still means "Text 5" after "Text 1" has gone.
    // The deletes take the key and not the position.
    const auto rows = CustomMessages::Load(globalFile(f));
    QVERIFY(CustomMessages::Delete(globalFile(f), rows->at(0).key));
    QVERIFY(CustomMessages::Delete(globalFile(f), rows->at(4).key));
    PageOf<TeamStatusPage>(f.window)->cmdTeamStatusOptions->click();
    f.window->findChild<QMenu*>("mnuTeamStatusOptions")->hide();
    QCOMPARE(customItems(f), (QStringList{"Text 2", "Text 3", "Text 4"}));
    // Five messages had needed the indexes 1 to 5, with index 0 in front of them: six entries.
    // After the deletes three are visible and two wait for later messages.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->mnuTeamStatusPMCustomText.size(), 6); // made once, kept hidden

    // Without a selected row the texts keep their placeholder and send nothing.
    QVERIFY(CustomMessages::Add(globalFile(f), "Hi %pname%"));
    PageOf<TeamStatusPage>(f.window)->lvTeamStatus->clearSelection();
    PageOf<TeamStatusPage>(f.window)->cmdTeamStatusOptions->click();
    f.window->findChild<QMenu*>("mnuTeamStatusOptions")->hide();
    QCOMPARE(customItems(f).last(), QString("Hi %pname%"));
    // The table now holds "Text 2", "Text 3", "Text 4" and "Hi %pname%", so the new message is at
    // index 4.
    PageOf<TeamStatusPage>(f.window)->mnuTeamStatusPMCustomText[4]->trigger();
    QTest::qWait(200);
    QVERIFY(f.server.received().isEmpty());
}

void tst_TeamStatus::editAndDeleteNeedAText() {
    ServerWindowFixture f("cod5");
    prepare(f);
    QVERIFY(CustomMessages::Add(globalFile(f), " "));
    QVERIFY(CustomMessages::Add(globalFile(f), "Go"));
    frmCustomMessages dialog(f.window);
    dialog.show();
    QCOMPARE(dialog.lstCustomMessages->count(), 2);
    const struct {
        int row; // -1: nothing selected
        // The expected state changes with every case, so buttons that merely kept their last state
        // would fail.
        bool enabled;
    } cases[] = {{1, true}, {0, false}, {1, true}, {-1, false}};
    for (const auto& c : cases) {
        // Clearing the selection does not move the current line, so this case shows that the
        // buttons go by the selection.
        if (c.row < 0)
            dialog.lstCustomMessages->clearSelection();
        else
            dialog.lstCustomMessages->setCurrentRow(c.row);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.cmdEdit->isEnabled(), c.enabled, 300);
        QCOMPARE(dialog.cmdDelete->isEnabled(), c.enabled);
    }
}

void tst_TeamStatus::editAndDeleteFollowAtOnce_data() {
    QTest::addColumn<int>("before"); // the line clicked first; -1: none
    // Names the action that the test carries out. It is compared as text there, so a new value
    // needs a branch of its own.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("line with a text clicked") << -1 << "click 1" << true;
    QTest::newRow("blank line clicked") << 1 << "click 0" << false;
    QTest::newRow("arrow down onto a text") << 0 << "down" << true;
    QTest::newRow("selection taken back") << 1 << "ctrl click 1" << false;
    // Deleting the marked line leaves the buttons off, although two other lines remain in the
    // list.
    QTest::newRow("line deleted") << 1 << "delete" << false;
    QTest::newRow("line added") << 1 << "add" << false;
}

void tst_TeamStatus::editAndDeleteFollowAtOnce() {
    QFETCH(int, before);
    QFETCH(QString, change);
    QFETCH(bool, enabled);
    ServerWindowFixture f("cod5");
    prepare(f);
    QVERIFY(CustomMessages::Add(globalFile(f), " "));
    QVERIFY(CustomMessages::Add(globalFile(f), "Go"));
    // A third line, so that a line with a text still follows after "Go" has been deleted.
    QVERIFY(CustomMessages::Add(globalFile(f), "Later"));
    frmCustomMessages dialog(f.window);
    dialog.show();
    // The mouse clicks below are aimed at positions in the list, which are reliable only once the
    // window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = dialog.lstCustomMessages;
    // Works out the middle of a line when called, so it holds for the list as it is at that
    // moment.
    const auto lineAt = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
    QVERIFY(!dialog.cmdEdit->isEnabled() && !dialog.cmdDelete->isEnabled());
    if (before >= 0) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lineAt(before));
        QCOMPARE(dialog.cmdEdit->isEnabled(), before != 0);
    }
    // The buttons follow each change at once, before the event loop turns.
    PromptScript prompts;
    if (change == "click 1" || change == "click 0") {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lineAt(change == "click 1" ? 1 : 0));
    } else if (change == "down") {
        QTest::keyClick(list, Qt::Key_Down);
    } else if (change == "ctrl click 1") {
        // With Ctrl held, a click on the selected line takes it out of the selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, lineAt(1));
    } else if (change == "delete") {
        dialog.cmdDelete->click();
        QCOMPARE(list->count(), 2);
    } else if (change == "add") {
        // The dialog asks for the text in a box, so the answer must be queued before the click.
        prompts.answerText("New");
        dialog.cmdAdd->click();
        QCOMPARE(list->count(), 4);
    }
    // Plain compares on purpose: the QTRY forms would turn the event loop and hide a button that
    // follows late.
    QCOMPARE(dialog.cmdEdit->isEnabled(), enabled);
    QCOMPARE(dialog.cmdDelete->isEnabled(), enabled);
}

void tst_TeamStatus::unreadableDatabaseHidesTheCustomItems() {
    ServerWindowFixture f("cod5");
    f.setPreference("Messages", "IngameMessOnSend", "1");
    {
        QFile junk(globalFile(f));
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write("this is no database\n");
    }
    // Finds the file in place and keeps it, so the page works with the unreadable one.
    prepare(f);
    // No result at all, which is not the same as an empty list of messages.
    QVERIFY(!CustomMessages::Load(globalFile(f)));
    rightClick(f, "3");
    QVERIFY(customItems(f).isEmpty());
    // The built-in messages do not need the database and still go out.
    item(f, "mnuTeamStatusPM1")->trigger();
    QVERIFY(f.server.waitForDatagrams(1));
    QCOMPARE(f.server.commands(), QList<QByteArray>{"tell 3 \"^7PM: Join to play or leave please, Bob\""});

    // A Global.mdb from before the messages had a table gets it.
    QFile::remove(globalFile(f));
    QVERIFY(Database::CreateFromTemplate("Global.mdb", globalFile(f)));
    QVERIFY(Database::Exec(globalFile(f), "DROP TABLE TeamStatusCustomSay"));
    // Loading succeeds although the table was dropped a moment ago, and the Add after it finds a
    // table to write to.
    QVERIFY(CustomMessages::Load(globalFile(f)));
    QVERIFY(CustomMessages::Add(globalFile(f), "Back"));
    QCOMPARE(CustomMessages::Load(globalFile(f))->size(), 1);
}

void tst_TeamStatus::kickAndBanBySlot() {
    ServerWindowFixture f("cod5");
    prepare(f);
    // Half a second between the announcement and the kick, set after prepare has written "none".
    FieldsOf(f.window).txtPlayerlistPDelay->setText("0.5");
    // The odd name is put into the row, and the server's status gets the same one: the player must
    // be recognised by it before the kick goes out, as slotTakenOverDuringTheDelaySendsNothing
    // shows.
    rowOfSlot(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, "3")->setText(5, "Bo\"b;");
    // The server's status shows the players as the list does.
    f.server.setStatusRows(kStatusHead, {statusRow(3, "Bo\"b;"), statusRow(7, "Gus")});
    select(f, "3");
    PromptScript prompts;
    prompts.answerText("afk");
    item(f, "mnuTeamStatusKick")->trigger();
    QCOMPARE(prompts.last().title, QString("Reason"));
    QCOMPARE(prompts.last().text, QString("Enter a reason for kicking (blank for no reason):"));
    // The four are the announcement, the status that confirms the player, the kick, and the
    // reading of the list afterwards. Their order is checked below.
    QTRY_COMPARE(f.server.commands().size(), 4);
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(),
             (QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max ^4Reason: ^7afk ^4||\"",
                                "status", "clientkick 3", "teamstatus"}));
    const auto& r = f.server.received();
    // Entry 0 is the announcement and entry 2 the kick. The bound of 400 ms leaves some slack
    // under the delay of 500.
    QVERIFY2(r[2].sentMs - r[0].sentMs >= 400, QByteArray::number(r[2].sentMs - r[0].sentMs));

    // A ban without the announcement and without a reason: only the command.
    f.server.clearReceived();
    // With "1" the announcement is left out; the check of the status and the refresh stay.
    f.setPreference("Messages", "IngameMessKick", "1");
    f.server.on("teamstatus", teamReply(teamRow(7, "Gus", 1)));
    // Gus must be in the list before his row can be selected, so the new answer is fetched first
    // and its question cleared away again.
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    f.server.clearReceived();
    select(f, "7");
    prompts.answerText("");
    item(f, "mnuTeamStatusBan")->trigger();
    QCOMPARE(prompts.last().text, QString("Enter a reason for banning (blank for no reason):"));
    QTRY_COMPARE(f.server.commands().size(), 3);
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", "banClient 7", "teamstatus"}));
    // No kick history: these two write no KickCenter row.
    const auto rows = Database::Select(f.home.file("Profiles/Test/Logging.mdb"), "SELECT * FROM KickCenter");
    QVERIFY(!rows || rows->isEmpty());
}

// Cancel (and Escape, which cancels the box) on the reason box: nothing
// goes to the server, not the announcement, the kick, nor a refresh. OK
// on an empty box kicks without a reason.
void tst_TeamStatus::cancelledReasonSendsNothing() {
    ServerWindowFixture f("cod5");
    f.setPreference("Messages", "IngameMessKick", "1");
    prepare(f);
    // The status must hold Dan in slot 2, because the last part of the test does kick him.
    f.server.setStatusRows(kStatusHead, {statusRow(1, "Al"), statusRow(2, "Dan"), statusRow(3, "^1Bob")});
    f.server.on("teamstatus", teamReply(teamRow(2, "Dan", 2) + teamRow(1, "Al", 1)));
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    f.server.clearReceived();
    f.stepWaits();
    PromptScript prompts;
    select(f, "2");
    for (const char* name : {"mnuTeamStatusKick", "mnuTeamStatusBan"}) {
        prompts.cancel();
        item(f, name)->trigger();
        QVERIFY(f.settle());
        // Shows that the box really came and took the cancel. Without this, an item that did
        // nothing at all would pass as well.
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.last().title, QString("Reason"));
        QVERIFY2(f.server.received().isEmpty(), f.server.commands().value(0).constData());
    }
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5), (QStringList{"Dan", "Al"}));

    // An empty text confirmed with OK is a valid answer; only the cancel stops the kick, so the
    // two must be kept apart.
    prompts.answerText("");
    item(f, "mnuTeamStatusKick")->trigger();
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", "clientkick 2", "teamstatus"}));
}

// Black Ops takes a kick a moment after it came, and answers it then: the
// list is read again only after that answer, and no longer shows the
// player.
void tst_TeamStatus::aKickedPlayerLeavesTheList() {
    ServerWindowFixture f("cod7");
    f.setPreference("Messages", "IngameMessKick", "1"); // no announcement
    prepare(f);
    f.server.setStatusRows(kStatusHead, {statusRow(1, "Al"), statusRow(3, "^1Bob"), statusRow(12, "Cy")});
    // Empty until the kick arrives. The lambda below holds it by reference and uses it to decide
    // which list a later "teamstatus" gets.
    std::optional<qint64> kickedAt;
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command == "clientkick 3") {
            kickedAt = f.server.now();
            return QList<FakeGameServer::Reply>{{.text = "", .delayMs = 300}};
        }
        // Asked before the kick's 300 ms have passed, the server falls back to the list set in
        // prepare, which still has Bob. A refresh that comes too early therefore shows him and
        // fails the test.
        if (command == "teamstatus" && kickedAt && f.server.now() >= *kickedAt + 300)
            return QList<FakeGameServer::Reply>{
                {teamReply(teamRow(1, "Al", 1, 20) + teamRow(12, "Cy", 3, 7))}};
        return std::nullopt;
    });
    f.stepWaits();
    select(f, "3");
    PromptScript prompts;
    prompts.answerText("");
    item(f, "mnuTeamStatusKick")->trigger();
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"status", "clientkick 3", "teamstatus"}));
    const auto& r = f.server.received();
    // Entry 1 is the kick, entry 2 the refresh. After stepWaits the distances are measured with
    // steppedMs and not with sentMs.
    QVERIFY2(r[2].steppedMs - r[1].steppedMs >= 300, QByteArray::number(r[2].steppedMs - r[1].steppedMs));
    QVERIFY(r[2].cod7Form);
    QCOMPARE(column(PageOf<TeamStatusPage>(f.window)->lvTeamStatus, 5), (QStringList{"Al", "Cy"}));
}

void tst_TeamStatus::amountsCountTheTeams_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("allies");
    QTest::addColumn<QString>("axis");
    // Team 2 is Allies, with Al and Dan, and team 1 is Axis, with Bea and Eve. Cy is a spectator
    // and counts for neither side.
    QTest::newRow("two of each, a spectator")
        << teamRow(1, "Al", 2) + teamRow(2, "Bea", 1) + teamRow(3, "Cy", 3) + teamRow(4, "Dan", 2) +
               teamRow(5, "Eve", 1)
        << "2"
        << "2";
    QTest::newRow("one side only") << teamRow(1, "Al", 1) + teamRow(2, "Bea", 1) + teamRow(3, "Cy", 1) << "0"
                                   << "3";
    // A complete reply without rows is an empty server and not a failed question, so both amounts
    // go to 0 and the list is emptied.
    QTest::newRow("nobody") << QByteArray() << "0"
                            << "0";
}

// The amounts follow every list read, from the rows of the reply.
void tst_TeamStatus::amountsCountTheTeams() {
    QFETCH(QByteArray, rows);
    QFETCH(QString, allies);
    QFETCH(QString, axis);
    ServerWindowFixture f("cod5");
    prepare(f);
    // The amounts start at 1 from prepare, and no row of the data expects 1, so an amount left as
    // it was is noticed.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lblTeamStatusAlliesAmount->text(), QString("1")); // Bob
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lblTeamStatusAxisAmount->text(), QString("1"));   // Al
    f.server.on("teamstatus", teamReply(rows));
    PageOf<TeamStatusPage>(f.window)->cmdGetTeamStatus->click();
    QVERIFY(f.settle());
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lblTeamStatusAlliesAmount->text(), allies);
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lblTeamStatusAxisAmount->text(), axis);
    // Each row ends in one newline, so counting them gives the number of players, spectators
    // included.
    QCOMPARE(PageOf<TeamStatusPage>(f.window)->lvTeamStatus->topLevelItemCount(), int(rows.count('\n')));
}

// Bob's slot 3 is Eve's half-way through the delay: the announcement and
// the fresh status go, the ban does not, and the box says why.
void tst_TeamStatus::slotTakenOverDuringTheDelaySendsNothing() {
    ServerWindowFixture f("cod5");
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1");
    f.server.setStatusRows(kStatusHead, {statusRow(1, "Al"), statusRow(3, "^1Bob")});
    f.stepWaits();
    // Takes effect 500 ms in, between the announcement and the end of the one-second delay. The
    // status asked after the delay then finds Eve in slot 3.
    f.meanwhile(500, [&] { f.server.setStatusRows({statusRow(1, "Al"), statusRow(3, "Eve")}); });
    select(f, "3");
    PromptScript prompts;
    // Two boxes are expected: the reason, and then the warning that the player has gone.
    prompts.answerText("").answer(Prompt::Answer::Ok);
    item(f, "mnuTeamStatusBan")->trigger();
    QVERIFY(f.settle());
    // The list is read again although no ban was sent, so the admin sees who holds the slot now.
    QCOMPARE(f.server.commands(),
             (QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Bob is banned by Max\"", "status", "teamstatus"}));
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, QString("Bob is no longer on the server; nothing was sent."));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
}

// An announced kick with its delay, which the server answers a while after
// it came: the list is read again only after that answer, never during the
// delay or while the kick waits for its turn.
void tst_TeamStatus::theListIsReadAfterTheReplyOfAnAnnouncedKick() {
    ServerWindowFixture f("cod5");
    prepare(f);
    FieldsOf(f.window).txtPlayerlistPDelay->setText("1.5");
    f.server.setStatusRows(kStatusHead, {statusRow(1, "Al"), statusRow(3, "^1Bob"), statusRow(12, "Cy")});
    f.server.respond([&](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        // Only the kick gets its reply late; nullopt leaves the other commands to the answers set
        // up before.
        if (command == "clientkick 3") return QList<FakeGameServer::Reply>{{.text = "", .delayMs = 300}};
        return std::nullopt;
    });
    f.stepWaits();
    select(f, "3");
    PromptScript prompts;
    prompts.answerText("");
    item(f, "mnuTeamStatusKick")->trigger();
    QVERIFY(f.settle());
    QCOMPARE(f.server.commands(), (QList<QByteArray>{"Say \"^7CoD VN 13 ^4||^7 Bob is kicked by Max\"",
                                                     "status", "clientkick 3", "teamstatus"}));
    const auto& r = f.server.received();
    // From the announcement to the status: the delay of 1.5 seconds with 100 ms of slack. The
    // status is asked after the delay, so it is fresh when the kick goes out.
    QVERIFY2(r[1].steppedMs - r[0].steppedMs >= 1400, QByteArray::number(r[1].steppedMs - r[0].steppedMs));
    // From the kick to the refresh: at least the 300 ms the server takes to answer the kick.
    QVERIFY2(r[3].steppedMs - r[2].steppedMs >= 300, QByteArray::number(r[3].steppedMs - r[2].steppedMs));
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the code moc makes for this class, needed because a class with Q_OBJECT is defined in a .cpp and
// not in a header.
QTEST_MAIN(tst_TeamStatus)
#include "tst_TeamStatus.moc"
