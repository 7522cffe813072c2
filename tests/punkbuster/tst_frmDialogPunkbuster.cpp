/*
 * Drives the PunkBuster dialog against a fake game server and checks which console commands its
 * buttons send, how replies fill its lists, and how it opens, closes and takes its captions.
 * Fixture pairs a connected server window with a dialog over it; helpers load, read and sort the
 * lists, and the tests compare the outcome with what the server recorded. The list reads run on
 * timers of about a second. Tests that care about the outcome step those timers with tickNow or
 * stepWaits, while tests that care about the delay let real time pass and measure it.
 */
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "platform/ribbon/RibbonBar.h"
#include "punkbuster/frmDialogPunkbuster.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace PunkbusterTest;
using Reply = FakeGameServer::Reply;

namespace {

// A server window on the fake server, connected, and the dialog over it.
struct Fixture {
    // Declared before the dialog, which is built from its main window: members are destroyed in
    // reverse order, so the dialog goes before the window it points to.
    ServerWindowFixture f;
    frmDialogPunkbuster d{f.main.get()};
    Fixture() {
        f.connectSockets();
        d.show();
    }
};

// Slots 10 and 9 come in this order so that the reply's order, a sort by text (1, 10, 2, 9) and a
// sort by value (1, 2, 9, 10) all differ. The doubled space in one name shows that names are kept
// as they came. The heading and the end line must not become rows, which leaves four.
const QByteArray kBadNames = PbReply({"Slot: Grace Filter", "1: 60 *admin*", "2: 30 \"bad  name\"",
                                      "10: 0 idiot", "9: 5 noob", "End of Bad Name List (4 Entries)"});

// Gives the top-level rows in the order the list shows them, so a sort is visible in the result.
// An empty list gives an empty QStringList.
QStringList Column(const QTreeWidget* list, int column) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Fetches the bad names and reads the rows at once (the read's second is
// listReadOnceASecondAfterTheClick's).
void FetchBadNames(Fixture& x) {
    // The answer is set before the click, so that it is ready whenever the question goes out.
    x.f.server.on("pb_sv_BadNameList", kBadNames);
    x.d.cmdBadNamesList->click();
    x.f.tickNow(x.d.tmrBadNamesList);
    // A mismatch here leaves this helper, not the calling test, but still marks the test as
    // failed.
    QCOMPARE(x.d.lv2->topLevelItemCount(), 4);
}

// Everything the dialog sent has reached the server, and what it answered
// the window.
void Settle(Fixture& x) {
    QCoreApplication::processEvents();
    x.f.settle();
}

void ClickHeader(QTreeWidget* list, int section) {
    // No wait between two clicks: QTest stamps them a double-click interval
    // apart, so they stay two clicks.
    QHeaderView* h = list->header();
    // Five pixels inside the section's left edge, at half height. The position is in viewport
    // coordinates and the viewport receives the header's mouse events, so the click goes there and
    // not to the header.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
}

// Builds the server's answer to a question about one variable, with the value also given as the
// default: sv_punkbuster and 0 make "sv_punkbuster" is:"0^7" default:"0^7" and a line end. An
// empty value leaves just the ^7 between the quotes.
QByteArray var(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// One use of the dialog and the commands the server must have received afterwards.
struct CommandCase {
    const char* name;
    // Gets a fresh Fixture for each row, so a case that needs rows in the list has to fetch them
    // itself.
    std::function<void(Fixture&)> act;
    // Its size is also the number of datagrams the test waits for. Empty means that no command may
    // go out.
    QList<QByteArray> expected;
};

// The list is built on the first call and handed out by reference, so that the row index stored by
// the data function means the same case in the test.
const QList<CommandCase>& CommandCases() {
    static const QList<CommandCase> cases{
        {"Get List", [](Fixture& x) { x.d.cmdBadNamesList->click(); }, {"pb_sv_BadNameList"}},
        {"Add",
         [](Fixture& x) {
             x.d.txtBadNameAddTime->setText("30");
             x.d.txtBadNameAddName->setText("*admin*");
             x.d.cmdBadNameAdd->click();
         },
         {"pb_sv_BadName 30 *admin*"}},
        {"Remove on slot 2",
         [](Fixture& x) {
             FetchBadNames(x);
             // Row index 1 holds slot 2, and the slot is what the delete command must name. Three
             // commands are expected: the fetch just made, the delete, and the read that follows
             // it.
             x.d.lv2->setCurrentItem(x.d.lv2->topLevelItem(1));
             x.d.cmdBadNamesRemove->click();
         },
         {"pb_sv_BadNameList", "pb_sv_BadNameDel 2", "pb_sv_BadNameList"}},
        {"Remove without a selection reads again",
         [](Fixture& x) { x.d.cmdBadNamesRemove->click(); },
         {"pb_sv_BadNameList"}},
        {"minimum name characters",
         [](Fixture& x) {
             x.d.txtBadNamesMinimumCharacters->setText("4");
             x.d.cmdBadNamesMinimumCharacters->click();
         },
         {"pb_sv_MinName 4"}},
        {"GUID relax", [](Fixture& x) { x.d.cmdGuidRelax->click(); }, {"pb_sv_guidrelax 7"}},
        {"power rules as the dialog opens",
         [](Fixture& x) {
             // No control is touched first, so the expected 1, 5 and 10 pin the values the dialog
             // opens with.
             x.d.cmdDefaultPPSet->click();
             x.d.cmdDurationPPKick->click();
             x.d.cmdRequiredPP->click();
         },
         {"PB_SV_PowerDef 1", "PB_SV_PowerKickLen 5", "PB_SV_PowerMin 10"}},
        {"moved sliders and item 250",
         [](Fixture& x) {
             // All three controls are moved before the first button is clicked. Moving them must
             // send nothing by itself, as exactly one command per button is expected.
             x.d.sldDefaultPP->setValue(10);
             x.d.sldDurationPPKick->setValue(0);
             // Indexes count from 0 and the offered values from 1, so index 249 must send 250.
             x.d.cbRequiredPP->setCurrentIndex(249);
             x.d.cmdDefaultPPSet->click();
             x.d.cmdDurationPPKick->click();
             x.d.cmdRequiredPP->click();
         },
         {"PB_SV_PowerDef 10", "PB_SV_PowerKickLen 0", "PB_SV_PowerMin 250"}},
        {"players with power points", [](Fixture& x) { x.d.cmdPlayersWithPP->click(); }, {"pb_sv_powerlist"}},
        {"rights", [](Fixture& x) { x.d.cmdGetRights->click(); }, {"pb_sv_rlist"}},
        {"add a right",
         [](Fixture& x) {
             x.d.slrAddRightsMinPower->setValue(20);
             // The command goes out in quotes: power 20 and map become PB_SV_Rcon 20 "map".
             x.d.txtAddRightsCommand->setText("map");
             x.d.cmdAddRightsCommand->click();
         },
         {"PB_SV_Rcon 20 \"map\""}},
        // The rights file comes over FTP: no command to the game server,
        // and with no FTP settings stored the connection failure is told.
        {"the rights file's button sends no command",
         [](Fixture& x) {
             // The answer is laid ready before the click, so that the message about the failed
             // connection finds it.
             PromptScript prompts;
             prompts.answer(Prompt::Answer::Ok);
             x.d.cmdPPRightsDelete->click();
             // The message comes when the connection attempt has failed, which can take a while,
             // hence the long timeout. After it the button must be usable again for another try.
             QTRY_COMPARE_WITH_TIMEOUT(prompts.asked().size(), 1, 15000);
             QVERIFY(x.d.cmdPPRightsDelete->isEnabled());
         },
         {}},
    };
    return cases;
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data supplies the rows for the slot it
// is named after. Each test builds its own windows, so the tests pass no state to each other.
class tst_frmDialogPunkbuster : public QObject {
    Q_OBJECT
private slots:
    void commandsGoToTheServer_data();
    void commandsGoToTheServer();
    void removeReadsAgainASecondLater();
    void listReadOnceASecondAfterTheClick_data();
    void listReadOnceASecondAfterTheClick();
    void powerPointListsFillTheirColumns();
    void secondsBoxTakesNumbersOnly();
    void numberColumnsSortByValue();
    void limitedWindowWithoutTheListRight();
    void ribbonOpensItWithoutAServerWindow();
    void connectWithoutPunkBusterClosesIt();
    void captionsFromTheLanguageButTheTitle();
};

// Makes two rows of every case, one with the dialog's own window in front and one with another
// server's window over it. A row stores the index, a plain int, and the test looks the case up
// again.
void tst_frmDialogPunkbuster::commandsGoToTheServer_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("otherInFront");
    for (int i = 0; i < CommandCases().size(); ++i) {
        QTest::newRow(CommandCases()[i].name) << i << false;
        QTest::addRow("%s, another window in front", CommandCases()[i].name) << i << true;
    }
}

// The dialog talks to the server of the window it was opened for, also
// when another window has come to the front since.
void tst_frmDialogPunkbuster::commandsGoToTheServer() {
    QFETCH(int, index);
    QFETCH(bool, otherInFront);
    const CommandCase& c = CommandCases()[index];
    Fixture x;
    FakeGameServer other;
    if (otherInFront) {
        frmMainSub* second = x.f.addWindow(other, "other");
        // The second window's connect is started, its timer stopped and the game named by hand, so
        // the test need not wait for the timed steps of a full connect.
        second->Run(WindowOperation::Connect);
        ConnectTimer(second->Connection()).stop();
        second->Connection()->Recognise("cod4");
        // Without this check the row could pass with the first window still in front and would
        // prove nothing about the choice of server.
        QCOMPARE(frmMain::ActiveForm(), second);
    }
    // Which commands go out, not when: Remove's second before the new read
    // is stepped (removeReadsAgainASecondLater measures it).
    x.f.stepWaits();
    c.act(x);
    // Remove's read a second later comes when the stepped time passes.
    Settle(x);
    // Waits for as many datagrams as are expected. With none expected there is nothing to wait
    // for, and settling alone has to bring a stray command to light.
    if (!c.expected.isEmpty()) QVERIFY(x.f.server.waitForDatagrams(int(c.expected.size()), 5000));
    // The wait above ends at the expected count, so this second settling lets a surplus command
    // arrive before the comparison.
    Settle(x);
    QCOMPARE(Datagrams(x.f.server), Datagrams(c.expected));
    // The other server may have received questions from its own window's connect, but an rcon
    // command there means that the dialog followed the front window.
    for (const FakeGameServer::Received& r : other.received())
        QVERIFY2(!r.rcon, r.bytes.constData());
}

// Runs in real time to measure the gap between the delete and the new read. Of the three
// datagrams, index 0 is FetchBadNames's own read, index 1 the delete of slot 1 and index 2 the
// read that follows.
void tst_frmDialogPunkbuster::removeReadsAgainASecondLater() {
    Fixture x;
    FetchBadNames(x);
    x.d.lv2->setCurrentItem(x.d.lv2->topLevelItem(0));
    x.d.cmdBadNamesRemove->click();
    QVERIFY(x.f.server.waitForDatagrams(3, 5000));
    const auto& r = x.f.server.received();
    QCOMPARE(r.at(1).command, QByteArray("pb_sv_BadNameDel 1"));
    QCOMPARE(r.at(2).command, QByteArray("pb_sv_BadNameList"));
    // The bound is 900 ms and not the full second, which leaves room for a timer that fires
    // slightly early. The server's own send stamps are compared, so delays in this test's waiting
    // do not count.
    QVERIFY2(r.at(2).sentMs - r.at(1).sentMs >= 900,
             qPrintable(QString::number(r.at(2).sentMs - r.at(1).sentMs)));
    // The list is read again from the new reply.
    x.f.tickNow(x.d.tmrBadNamesList);
    QCOMPARE(x.d.lv2->topLevelItemCount(), 4);
}

void tst_frmDialogPunkbuster::listReadOnceASecondAfterTheClick_data() {
    // A reply's second value is its delay in milliseconds: 60 for the second half of a split
    // answer, 6000 for the late one.
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QStringList>("names");
    // The answer is cut between two entries, with the end line in the second half. Sent as two
    // datagrams it must still give both rows.
    const QByteArray first = PbReply({"Slot: Grace Filter", "1: 60 *admin*"});
    const QByteArray second = PbReply({"2: 30 \"bad  name\"", "End of Bad Name List (2 Entries)"});
    QTest::newRow("one datagram") << QList<Reply>{{first + second}} << QStringList{"*admin*", "bad  name"};
    QTest::newRow("two datagrams") << QList<Reply>{{first}, {second, 60}}
                                   << QStringList{"*admin*", "bad  name"};
    // Later than the question's deadline, and than the same question asked
    // once more: the list stays empty. Late by far more than the list's one
    // second, so that a tick a loaded machine holds back still comes first.
    QTest::newRow("a reply 6 s late") << QList<Reply>{{first + second, 6000}} << QStringList{};
}

// Uses the real timer: the list is emptied, the question goes out, and about a second later
// whatever has arrived is read, once.
void tst_frmDialogPunkbuster::listReadOnceASecondAfterTheClick() {
    QFETCH(QList<Reply>, replies);
    QFETCH(QStringList, names);
    Fixture x;
    x.f.server.on("pb_sv_BadNameList", replies);
    // Seeds the console, so that the end of the test can tell that its text was kept and that the
    // list's question and reply were not added to it.
    x.f.window->Features().console->AppendConsole("an earlier reply\n");
    // A row from before the click, which shows that the read empties the list.
    x.d.lv2->addTopLevelItem(new QTreeWidgetItem(QStringList{"7", "1", "old row"}));
    QElapsedTimer clock;
    clock.start();
    x.d.cmdBadNamesList->click();
    // The read's first step, from the event loop, empties the list and asks.
    QTRY_COMPARE(x.d.lv2->topLevelItemCount(), 0);
    // The timer must be seen running first. Otherwise the next wait could take a timer that has
    // not started yet for one that has finished.
    QTRY_VERIFY(x.d.tmrBadNamesList.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.tmrBadNamesList.isActive(), 5000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Column(x.d.lv2, 2), names);
    // The progress bar is back at zero once the read is over, also when no reply came in time.
    QCOMPARE(x.d.pbBadNamesList->value(), 0);
    // A late reply arrives too, but the list is not read again.
    QTRY_VERIFY_WITH_TIMEOUT(x.f.server.repliesSent() == int(replies.size()), 10000);
    QVERIFY(x.f.settle());
    // Longer than the list's one second, so a second read set off by the late reply would have
    // changed the rows by now.
    QTest::qWait(1200);
    QCOMPARE(Column(x.d.lv2, 2), names);
    // The console kept what it showed, and no reply reached it.
    const QString console = x.f.window->Features().txtConsole->toPlainText();
    QVERIFY(console.contains("an earlier reply"));
    QVERIFY(!console.contains("Bad Name List"));
    QVERIFY(!console.contains("pb_sv_BadNameList"));
}

void tst_frmDialogPunkbuster::powerPointListsFillTheirColumns() {
    Fixture x;
    const QByteArray guid = "0123456789abcdef0123456789abcdef";
    // The one entry must split into slot, GUID, points and name, with the colon and the quotes
    // removed and the space inside the name kept.
    x.f.server.on("pb_sv_powerlist",
                  PbReply({"Player Power List: [Slot #] [GUID] [Points] [Name]",
                           "1: " + guid + " 10 \"Player One\"", "End of Player Power List (1 Entries)"}));
    // The slot is padded inside its brackets, and "[ 1]" must come out as 1. The second command
    // contains a space and must stay in one column.
    x.f.server.on("pb_sv_rlist",
                  PbReply({"PB Rcon Commands: [slot #] [Min. Power] [command]", "[ 1] [20] map",
                           "[ 2] [50] kick all", "End of PB Rcon Commands (2 Entries)"}));
    x.d.cmdPlayersWithPP->click();
    x.f.tickNow(x.d.tmrPlayersWithPP);
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.tmrPlayersWithPP.isActive(), 5000);
    QCOMPARE(x.d.lvPlayersWithPP->topLevelItemCount(), 1);
    const QTreeWidgetItem* player = x.d.lvPlayersWithPP->topLevelItem(0);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{player->text(0), player->text(1), player->text(2), player->text(3)}),
             (QStringList{"1", QString(guid), "10", "Player One"}));
    x.d.cmdGetRights->click();
    x.f.tickNow(x.d.tmrGetRights);
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.tmrGetRights.isActive(), 5000);
    QCOMPARE(Column(x.d.lvPPRights, 0), (QStringList{"1", "2"}));
    QCOMPARE(Column(x.d.lvPPRights, 1), (QStringList{"20", "50"}));
    QCOMPARE(Column(x.d.lvPPRights, 2), (QStringList{"map", "kick all"}));
    // The other page's list was not touched.
    QCOMPARE(x.d.lvPlayersWithPP->topLevelItemCount(), 1);
}

void tst_frmDialogPunkbuster::secondsBoxTakesNumbersOnly() {
    Fixture x;
    // The letters are dropped while digits, dot and space pass: "a1.2 b3" becomes "1.2 3".
    QTest::keyClicks(x.d.txtBadNameAddTime, "a1.2 b3");
    QCOMPARE(x.d.txtBadNameAddTime->text(), QString("1.2 3"));
    // Backspace is no digit either, yet the filter has to let it through. It removes the 3 and
    // leaves the space before it.
    QTest::keyClick(x.d.txtBadNameAddTime, Qt::Key_Backspace);
    QCOMPARE(x.d.txtBadNameAddTime->text(), QString("1.2 "));
    // The other boxes take any text.
    QTest::keyClicks(x.d.txtBadNameAddName, "a*b");
    QCOMPARE(x.d.txtBadNameAddName->text(), QString("a*b"));
}

void tst_frmDialogPunkbuster::numberColumnsSortByValue() {
    Fixture x;
    // The list's page is brought to the front, so that its header is laid out and can take clicks.
    x.d.TabControl1->setCurrentWidget(x.d.TabControlPage3);
    FetchBadNames(x);
    // Until a header is clicked, the rows stay in the order of the reply.
    QCOMPARE(Column(x.d.lv2, 0), (QStringList{"1", "2", "10", "9"}));
    ClickHeader(x.d.lv2, 0); // "#"
    QCOMPARE(Column(x.d.lv2, 0), (QStringList{"1", "2", "9", "10"}));
    ClickHeader(x.d.lv2, 0); // a second click reverses
    QCOMPARE(Column(x.d.lv2, 0), (QStringList{"10", "9", "2", "1"}));
    ClickHeader(x.d.lv2, 2); // "Bad Name" by text, the other way again
    QCOMPARE(Column(x.d.lv2, 2), (QStringList{"*admin*", "bad  name", "idiot", "noob"}));
    // Each click turns the direction, also when it lands on another column, so this fourth click
    // sorts downwards. By text the order would be 60, 5, 30, 0.
    ClickHeader(x.d.lv2, 1); // "Seconds"
    QCOMPARE(Column(x.d.lv2, 1), (QStringList{"60", "30", "5", "0"}));
}

// The rights given here include pb_sv_MinName but not pb_sv_BadNameList, so one button must be
// refused with a message and the other must work.
void tst_frmDialogPunkbuster::limitedWindowWithoutTheListRight() {
    ServerWindowFixture f;
    // Set before the sockets connect, which is why this test builds the window itself instead of
    // using Fixture.
    f.asAdminControl("secret", "42", {"pb_sv_MinName", "IngameChat=1"});
    f.connectSockets();
    frmDialogPunkbuster d(f.main.get());
    d.show();
    // What the list shows (read earlier) stays when a read is refused.
    new QTreeWidgetItem(d.lv2, QStringList{"1", "Old"});
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    d.cmdBadNamesList->click();
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text,
             QString("You do not have permission to execute this command: \r\n-pb_sv_BadNameList"));
    // The read's timer is stepped to its end although the question was refused, to show that this
    // step does not empty the list either.
    f.tickNow(d.tmrBadNamesList);
    QTRY_VERIFY_WITH_TIMEOUT(!d.tmrBadNamesList.isActive(), 5000);
    QCOMPARE(d.lv2->topLevelItemCount(), 1);
    QCOMPARE(d.lv2->topLevelItem(0)->text(1), QString("Old"));
    // A right the file grants goes out.
    d.txtBadNamesMinimumCharacters->setText("3");
    d.cmdBadNamesMinimumCharacters->click();
    QVERIFY(f.server.waitForDatagrams(1));
    // The only datagram is the granted command, so the refused question never reached the server.
    QCOMPARE(Datagrams(f.server), Datagrams({"pb_sv_MinName 3"}));
}

void tst_frmDialogPunkbuster::ribbonOpensItWithoutAServerWindow() {
    TestHome home;
    frmMain main;
    main.show();
    main.MDIForm_Load();
    QVERIFY(!frmMain::ActiveForm());
    // Carries the finding out of the callback below, where a failed QVERIFY would leave just the
    // callback.
    bool wasModal = false;
    // The ribbon command does not return until the dialog closes, so the checks run in the second
    // function while it is open.
    WhileModal([&] { main.GetRibbonBar()->trigger(2034); },
               [&] {
                   auto* d = qobject_cast<frmDialogPunkbuster*>(DialogRegistry::Find("frmDialogPunkbuster"));
                   QVERIFY(d);
                   wasModal = d->isModal() && d->isVisible();
                   // With no server window there is nobody to ask: the clicks must neither fail
                   // nor start one of the three read timers.
                   for (QPushButton* b : {d->cmdBadNamesList, d->cmdBadNameAdd, d->cmdGuidRelax,
                                          d->cmdPlayersWithPP, d->cmdGetRights, d->cmdAddRightsCommand})
                       b->click();
                   QVERIFY(!d->tmrBadNamesList.isActive());
                   QVERIFY(!d->tmrPlayersWithPP.isActive());
                   QVERIFY(!d->tmrGetRights.isActive());
                   // Closes the dialog. Without this click the modal call would not come back.
                   d->cmdOK->click();
               });
    QVERIFY(wasModal);
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmDialogPunkbuster"));
}

void tst_frmDialogPunkbuster::connectWithoutPunkBusterClosesIt() {
    ServerWindowFixture f;
    f.server.on("gamename", var("gamename", "Call of Duty 4"));
    f.server.on("g_password", var("g_password", ""));
    // The value that matters: the server answers that PunkBuster is off, and the connect must then
    // close the dialog.
    f.server.on("sv_punkbuster", var("sv_punkbuster", "0"));
    // The window's pacing wait after the connect is stepped, as the connect's
    // ticks are: what is checked is that the connect closes the dialog.
    f.stepWaits();
    // The first flag guards the second: a dialog that never opened would also count as not open
    // after the connect.
    bool seen = false, closedByConnect = false;
    WhileModal([&] { DialogRegistry::OpenModal("frmDialogPunkbuster", f.main.get()); },
               [&] {
                   seen = DialogRegistry::IsOpen("frmDialogPunkbuster");
                   f.runConnect();
                   closedByConnect = !DialogRegistry::IsOpen("frmDialogPunkbuster");
               });
    QVERIFY(seen);
    QVERIFY(closedByConnect);
}

void tst_frmDialogPunkbuster::captionsFromTheLanguageButTheTitle() {
    ServerWindowFixture f;
    f.setPreference("Settings", "Lang", "Test");
    // The file offers a title as well, which must not be used. It is written before the dialog is
    // made, as the captions are checked straight after construction, without showing it.
    f.home.write("Lang/Test.ini", "[frmDialogPunkbuster]\r\nlblWindowTitle=Titel\r\ncmdBadNamesList=Liste\r\n"
                                  "TabControl11=Schlechte Namen\r\n");
    frmDialogPunkbuster d(f.main.get());
    // The header names the profile of the server window it works on.
    QCOMPARE(d.lblWindowTitle->text(), QStringLiteral(u"Punkbuster \u2013 Test"));
    QCOMPARE(d.windowTitle(), QStringLiteral(u"Punkbuster \u2013 Test"));
    QCOMPARE(d.cmdBadNamesList->text(), QString("Liste"));
    // The key is the control's name followed by the tab's index: TabControl1 and 1 give
    // TabControl11.
    QCOMPARE(d.TabControl1->tabText(1), QString("Schlechte Namen"));
}

// A class with Q_OBJECT defined in a .cpp file needs its moc code included after the definition,
// hence the include that follows.
QTEST_MAIN(tst_frmDialogPunkbuster)
#include "tst_frmDialogPunkbuster.moc"
