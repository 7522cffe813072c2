/*
 * Drives the PunkBuster unban dialog against a fake game server, from fetching the ban list to
 * lifting a ban. Fixture pairs a connected server window with the open dialog, and its fetch()
 * scripts the reply, clicks the button and fires the read timer by hand, so most tests need not
 * wait the real second. The tests then look at the rows of lvUnban, or click an unban button and
 * compare what the server received. A reply has to be scripted before the click that asks for it,
 * and a prompt's answer before the click that raises the prompt.
 */
#include "PromptScript.h"
#include "PunkbusterFixture.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "punkbuster/frmPunkbusterUnban.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace PunkbusterTest;

namespace {

// The two GUIDs differ in their first digit alone, so a row that shows the other entry's GUID
// fails the comparison.
const QByteArray kGuid1 = "0123456789abcdef0123456789abcdef";
const QByteArray kGuid2 = "1123456789abcdef0123456789abcdef";

// The server's ban list: its header line, two entries, then the list's end.
QByteArray BanList(const QByteArray& firstGuid = kGuid1) {
    // The two entries are written differently on purpose of coverage: the first has "(-)", a bare
    // address and an unquoted reason, the second "{0/1440}" with address and reason in quotes.
    // Both must come out as name, slot and GUID, and the two spaces in "Bad  Guy" must survive the
    // reading.
    return PbReply({"Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]",
                    "1 " + firstGuid + " (-) \"Bad\" 1.2.3.4:28960 Banned 2026.12.14 12:00:00",
                    "2 " + kGuid2 + " {0/1440} \"Bad  Guy\" \"1.2.3.5:28960\" \"wall hack\" \"\"",
                    "End of Ban List (2 of 2 Entries)"});
}

// A connected server window with the dialog already shown. f is declared before d because d is
// built from f's main window and has to be destroyed before it.
struct Fixture {
    ServerWindowFixture f;
    frmPunkbusterUnban d{f.main.get()};
    Fixture() {
        f.connectSockets();
        d.show();
    }
    // Fetches the ban list and reads it at once (the read's second is
    // banListReadASecondAfterTheClick's).
    void fetch(const QByteArray& list = BanList()) {
        // The reply is in place before the click, so the question finds its answer waiting.
        // tickNow then stands in for the timer's second, and the timer going inactive is the sign
        // that the list has been read.
        f.server.on("pb_sv_banlist", list);
        d.cmdGetBanlist->click();
        f.tickNow(d.tmrUnban);
        QTRY_VERIFY_WITH_TIMEOUT(!d.tmrUnban.isActive(), 5000);
    }
};

// The columns are name, slot and GUID in this order, so the first entry of BanList() reads {"Bad",
// "1", kGuid1}.
QStringList Row(const QTreeWidgetItem* item) {
    return {item->text(0), item->text(1), item->text(2)};
}

} // namespace

class tst_frmPunkbusterUnban : public QObject {
    Q_OBJECT
private slots:
    void banListReadASecondAfterTheClick();
    void unbansAndTheBanFileUpdate_data();
    void unbansAndTheBanFileUpdate();
    void unsafeGuidIsNotSent();
    void listButtonsFollowTheSelection();
    void listButtonsFollowEachChangeAtOnce_data();
    void listButtonsFollowEachChangeAtOnce();
    void slotBoxTakesNumbersOnly();
    void slotColumnSortsByValue();
    void playerListUnbanOpensIt();
    void namesLikeTheListsLinesAreNames();
    void rowsCutByThePrintBufferGlueNoOther_data();
    void rowsCutByThePrintBufferGlueNoOther();
};

// Players may take the lines the reading looks for as their names (the
// list's title, its closing line, the dashes of the command's echo), and a
// server may end its lines with CR alone: each ban shows its own name.
void tst_frmPunkbusterUnban::namesLikeTheListsLinesAreNames() {
    Fixture x;
    QByteArray list =
        PbReply({"Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]",
                 "1 " + kGuid1 + " {0/0} \"PunkBuster Server: Ban List:\" \"1.2.3.4:28960\" \"x\" \"\"",
                 "2 " + kGuid2 + " {0/0} \"----------------------\" \"1.2.3.5:28960\" \"x\" \"\"",
                 "3 " + kGuid1 + " {0/0} \"PunkBuster Server: End of Ban\" \"1.2.3.6:28960\" \"x\" \"\"",
                 "End of Ban List (3 of 3 Entries)"});
    // Turns each line feed into a carriage return, in list itself. A reading that split at line
    // feeds alone would find no line end in this reply.
    x.fetch(list.replace('\n', '\r'));
    // Three rows mean that no name was taken for a line of the list: a name read as the title
    // could start the list anew, and one read as the closing line could end it early.
    QCOMPARE(x.d.lvUnban->topLevelItemCount(), 3);
    QCOMPARE(Row(x.d.lvUnban->topLevelItem(0)),
             (QStringList{"PunkBuster Server: Ban List:", "1", QString(kGuid1)}));
    QCOMPARE(Row(x.d.lvUnban->topLevelItem(1)),
             (QStringList{"----------------------", "2", QString(kGuid2)}));
    QCOMPARE(Row(x.d.lvUnban->topLevelItem(2)),
             (QStringList{"PunkBuster Server: End of Ban", "3", QString(kGuid1)}));
}

void tst_frmPunkbusterUnban::rowsCutByThePrintBufferGlueNoOther_data() {
    QTest::addColumn<int>("buffer");     // the server's print buffer
    QTest::addColumn<QList<int>>("cut"); // the entries whose reason is longer than the buffer
    // Each case runs with both buffer sizes, because the size decides where a long line is cut and
    // what the next datagram begins with.
    for (const int buffer : {1008, 1024}) {
        const QByteArray engine = buffer == 1008 ? "id Tech 3" : "CoD4X";
        QTest::addRow("one cut row, %s", engine.constData()) << buffer << QList<int>{2};
        QTest::addRow("two cut rows one after the other, %s", engine.constData())
            << buffer << QList<int>{2, 3};
        // Cutting entry 4 as well means that the closing line, too, follows a row without a line
        // end.
        QTest::addRow("two cut rows apart, the last one last, %s", engine.constData())
            << buffer << QList<int>{1, 4};
    }
}

// PunkBuster prints each ban as one line through the server's print
// buffer: a line with a long reason fills it and is cut there, its line end
// lost, and the next line begins the next datagram. Every ban is listed
// with its own name, slot and GUID, the one after a cut row too, and the
// admin can lift it from the list.
void tst_frmPunkbusterUnban::rowsCutByThePrintBufferGlueNoOther() {
    QFETCH(int, buffer);
    QFETCH(QList<int>, cut);
    // Each element stands for one print of the server. They are kept apart here because
    // PrintedThroughBuffer needs to know where one print ends and the next begins.
    QList<QByteArray> prints{"PunkBuster Server: Ban List: [Slot #] [GUID] [Name] [IP_Address] [Reason]\n"};
    QList<QStringList> listed;
    for (int entry = 1; entry <= 4; ++entry) {
        const QByteArray n = QByteArray::number(entry);
        // Replaces the first digit of kGuid1 with the entry's number: entry 3 gets
        // "3123456789abcdef" and so on. Each row therefore has a GUID of its own, and a mix-up
        // between neighbours shows.
        const QByteArray guid = n + QByteArray(kGuid1).mid(1);
        const QByteArray name = "Player " + n;
        // The 1100 letters alone exceed both 1008 and 1024, so the line is cut within its reason,
        // after the name, slot and GUID. The short reason leaves the line well inside either
        // buffer.
        const QByteArray reason = cut.contains(entry) ? QByteArray(1100, 'x') : QByteArray("wall hack");
        prints << "PunkBuster Server: " + n + " " + guid + " {0/1440} \"" + name + "\" \"1.2.3." + n +
                      ":28960\" \"" + reason + "\" \"\"\n";
        listed << QStringList{QString(name), QString(n), QString(guid)};
    }
    prints << "PunkBuster Server: End of Ban List (4 of 4 Entries)\n";
    const QList<FakeGameServer::Reply> datagrams = FakeGameServer::PrintedThroughBuffer(prints, buffer);
    // Makes sure the input really is split: with entries 2 and 3 cut, at least three datagrams are
    // needed. Otherwise the test could pass without meeting a cut.
    QVERIFY(datagrams.size() > cut.size());
    Fixture x;
    // The steps of fetch() are repeated here because fetch() takes one reply as a byte array,
    // while this reply is a list of datagrams.
    x.f.server.on("pb_sv_banlist", datagrams);
    x.d.cmdGetBanlist->click();
    x.f.tickNow(x.d.tmrUnban);
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.tmrUnban.isActive(), 5000);
    QList<QStringList> shown;
    for (int i = 0; i < x.d.lvUnban->topLevelItemCount(); ++i)
        shown << Row(x.d.lvUnban->topLevelItem(i));
    // Comparing the whole lists covers the number and the order of the rows as well as their
    // texts.
    QCOMPARE(shown, listed);
    // The ban after a cut one is lifted from the list.
    const int after = cut.first() + 1;
    // The entry after the first cut one is 3 for {2}, 3 again for {2, 3}, where it is cut itself,
    // and 2 for {1, 4}. Past entry 4 there would be no row to choose.
    if (after > 4) return;
    // Rows count from 0 and entries from 1, so entry 3 is row 2.
    x.d.lvUnban->setCurrentItem(x.d.lvUnban->topLevelItem(after - 1));
    QTRY_VERIFY_WITH_TIMEOUT(x.d.cmdUnbanSlotNumberList->isEnabled(), 2000);
    x.d.cmdUnbanSlotNumberList->click();
    QVERIFY(x.f.server.waitForDatagrams(2, 5000));
    // Command 0 is the request for the list, which makes command 1 the unban. It must name the
    // slot of the chosen row, not of the cut one before it.
    QCOMPARE(x.f.server.commands().at(1), "pb_sv_UnBan \"" + QByteArray::number(after) + "\"");
}

// Lets the dialog's timer run its real time, unlike the tests that go through fetch(), so this is
// the test that notices a change to the delay.
void tst_frmPunkbusterUnban::banListReadASecondAfterTheClick() {
    Fixture x;
    x.f.window->Features().console->AppendConsole("an earlier reply\n");
    x.f.server.on("pb_sv_banlist", BanList());
    QElapsedTimer clock;
    // Started before the click, so the measured time covers sending the question as well as the
    // timer's wait.
    clock.start();
    x.d.cmdGetBanlist->click();
    // The timer starts once the question left, and stops at the read.
    QTRY_VERIFY(x.d.tmrUnban.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.tmrUnban.isActive(), 5000);
    // The bound is 900 and not 1000 ms, which leaves room for a timer that fires slightly early.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(x.d.lvUnban->topLevelItemCount(), 2);
    QCOMPARE(Row(x.d.lvUnban->topLevelItem(0)), (QStringList{"Bad", "1", QString(kGuid1)}));
    QCOMPARE(Row(x.d.lvUnban->topLevelItem(1)), (QStringList{"Bad  Guy", "2", QString(kGuid2)}));
    // The progress bar must be back at 0 once the list has been read.
    QCOMPARE(x.d.pbUnban->value(), 0);
    QCOMPARE(Datagrams(x.f.server), Datagrams({"pb_sv_banlist"}));
    // The console kept what it showed; the list never reached it.
    const QString console = x.f.window->Features().txtConsole->toPlainText();
    // Finding the earlier text first shows that the console was in use, so the missing list below
    // is no accident of an empty console.
    QVERIFY(console.contains("an earlier reply"));
    QVERIFY(!console.contains("Ban List"));
}

void tst_frmPunkbusterUnban::unbansAndTheBanFileUpdate_data() {
    QTest::addColumn<QString>("button");
    // A row of 0 or more is chosen in the list before the click. With -1 nothing is chosen and the
    // button works from its text box.
    QTest::addColumn<int>("row");       // selected row, or -1
    QTest::addColumn<QString>("typed"); // into the button's box
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("listed GUID") << "cmdUnbanGUIDList" << 0 << QString()
                                 << QByteArray("pb_sv_UnBanGuid \"" + kGuid1 + "\"");
    QTest::newRow("listed slot 2") << "cmdUnbanSlotNumberList" << 1 << QString()
                                   << QByteArray("pb_sv_UnBan \"2\"");
    QTest::newRow("typed GUID") << "cmdUnbanGuid" << -1 << QString("abc")
                                << QByteArray("pb_sv_UnBanGuid \"abc\"");
    // A typed number goes out bare, while the slot from the list is sent in quotes. An empty box
    // still sends the command, with the space after its name, so the expected texts differ in more
    // than the number.
    QTest::newRow("typed number") << "cmdUnbanSlotNumber" << -1 << QString("12")
                                  << QByteArray("pb_sv_UnBan 12");
    QTest::newRow("empty number") << "cmdUnbanSlotNumber" << -1 << QString() << QByteArray("pb_sv_UnBan ");
}

void tst_frmPunkbusterUnban::unbansAndTheBanFileUpdate() {
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QByteArray, command);
    Fixture x;
    x.fetch();
    if (row >= 0) {
        x.d.lvUnban->setCurrentItem(x.d.lvUnban->topLevelItem(row));
        // The button is looked up by its object name, so the strings in the data rows must match
        // the names set in the dialog. findChild returns null for a name it does not find.
        QTRY_VERIFY_WITH_TIMEOUT(x.d.findChild<QPushButton*>(button)->isEnabled(), 2000);
    }
    (button == "cmdUnbanGuid" ? x.d.txtUnbanGuid : x.d.txtUnbanSlotNumber)->setText(typed);
    // For the two list buttons the line above merely puts an empty text into the slot box, as
    // typed is empty in their rows.
    x.d.findChild<QPushButton*>(button)->click();
    // Three datagrams are due: the request for the list from fetch(), the unban itself and the ban
    // file update.
    QVERIFY(x.f.server.waitForDatagrams(3, 5000));
    // The click returns after the update went out: nothing is left to come.
    QCoreApplication::processEvents();
    x.f.settle();
    QCOMPARE(Datagrams(x.f.server), Datagrams({"pb_sv_banlist", command, "pb_sv_UpdBanFile"}));
    // The gap is taken between the arrivals at the server, and again 900 ms are asked for instead
    // of a full second.
    const qint64 gap = ArrivalOf(x.f.server, "pb_sv_UpdBanFile") - ArrivalOf(x.f.server, command);
    QVERIFY2(gap >= 900, qPrintable(QString::number(gap)));
    // The row stays until the list is fetched again.
    QCOMPARE(x.d.lvUnban->topLevelItemCount(), 2);
}

void tst_frmPunkbusterUnban::unsafeGuidIsNotSent() {
    Fixture x;
    // An unban's second before the update is stepped: whatever the click
    // sends has gone out when it returns.
    x.f.stepWaits();
    // The list shows the GUID just as the server gave it, semicolon included. It is the click on
    // unban that has to refuse it.
    x.fetch(BanList("abc;quit"));
    QCOMPARE(x.d.lvUnban->topLevelItem(0)->text(2), QString("abc;quit"));
    x.d.lvUnban->setCurrentItem(x.d.lvUnban->topLevelItem(0));
    QTRY_VERIFY_WITH_TIMEOUT(x.d.cmdUnbanGUIDList->isEnabled(), 2000);
    PromptScript prompts;
    // Queued before the click, because the warning is raised while the click is being handled.
    prompts.answer(Prompt::Answer::Ok);
    x.d.cmdUnbanGUIDList->click();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompt::Icon::Warning);
    QCOMPARE(
        prompts.last().text,
        QString(
            "This GUID cannot be sent in a command: it holds a double quote, a semicolon or a line break."));
    QCoreApplication::processEvents();
    x.f.settle();
    // The request for the list stays the only datagram: a refused GUID must hold back the ban file
    // update along with the unban.
    QCOMPARE(Datagrams(x.f.server), Datagrams({"pb_sv_banlist"}));
}

void tst_frmPunkbusterUnban::listButtonsFollowTheSelection() {
    Fixture x;
    QVERIFY(!x.d.cmdUnbanSlotNumberList->isEnabled());
    QVERIFY(!x.d.cmdUnbanGUIDList->isEnabled());
    // The rows are added by hand, without a fetch, since only their texts matter here. The second
    // one has no slot, which must switch off the slot button and leave the GUID button on.
    x.d.lvUnban->addTopLevelItem(new QTreeWidgetItem(QStringList{"Bad", "3", "guid"}));
    x.d.lvUnban->addTopLevelItem(new QTreeWidgetItem(QStringList{"NoSlot", "", "guid"}));
    x.d.lvUnban->setCurrentItem(x.d.lvUnban->topLevelItem(0));
    QTRY_VERIFY_WITH_TIMEOUT(x.d.cmdUnbanSlotNumberList->isEnabled(), 1000);
    QVERIFY(x.d.cmdUnbanGUIDList->isEnabled());
    x.d.lvUnban->setCurrentItem(x.d.lvUnban->topLevelItem(1));
    QTRY_VERIFY_WITH_TIMEOUT(!x.d.cmdUnbanSlotNumberList->isEnabled(), 1000);
    QVERIFY(x.d.cmdUnbanGUIDList->isEnabled());
}

void tst_frmPunkbusterUnban::listButtonsFollowEachChangeAtOnce_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("slotButton");
    QTest::addColumn<bool>("guidButton");
    // An empty change matches none of the steps in the test, so this row checks the state right
    // after the choice.
    QTest::newRow("row chosen") << "" << true << true;
    QTest::newRow("row without slot chosen") << "chooseNoSlot" << false << true;
    QTest::newRow("choice taken back") << "unselect" << false << false;
    QTest::newRow("chosen row loses its slot") << "blankSlot" << false << true;
    // The list chooses the next row, which has no slot.
    QTest::newRow("chosen row taken away") << "take" << false << true;
    QTest::newRow("list emptied for a new fetch") << "clear" << false << false;
}

// The buttons follow each change as it happens: no event of the loop runs
// between the change and the look.
void tst_frmPunkbusterUnban::listButtonsFollowEachChangeAtOnce() {
    QFETCH(QString, change);
    QFETCH(bool, slotButton);
    QFETCH(bool, guidButton);
    Fixture x;
    QTreeWidget* list = x.d.lvUnban;
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Bad", "3", "guid"}));
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"NoSlot", "", "guid2"}));
    list->setCurrentItem(list->topLevelItem(0));
    // Both buttons are on before the change. A row that expects false therefore proves that the
    // change itself switched the button off.
    QVERIFY(x.d.cmdUnbanSlotNumberList->isEnabled());
    QVERIFY(x.d.cmdUnbanGUIDList->isEnabled());
    if (change == "chooseNoSlot") list->setCurrentItem(list->topLevelItem(1));
    if (change == "unselect") list->clearSelection();
    // The choice stays on the same row here and only its text changes, so a dialog that reacted to
    // selection changes alone would leave the slot button on.
    if (change == "blankSlot") list->topLevelItem(0)->setText(frmPunkbusterUnban::Slot, QString());
    // Deleting an item takes it out of its tree widget, after which the list moves the choice to
    // the remaining row.
    if (change == "take") delete list->topLevelItem(0);
    if (change == "clear") list->clear();
    QCOMPARE(x.d.cmdUnbanSlotNumberList->isEnabled(), slotButton);
    QCOMPARE(x.d.cmdUnbanGUIDList->isEnabled(), guidButton);
}

void tst_frmPunkbusterUnban::slotBoxTakesNumbersOnly() {
    Fixture x;
    QTest::keyClicks(x.d.txtUnbanSlotNumber, "a1x.2");
    // Letters are dropped as they are typed while digits and the point pass, so "a1x.2" leaves
    // "1.2".
    QCOMPARE(x.d.txtUnbanSlotNumber->text(), QString("1.2"));
    x.d.txtUnbanSlotNumber->clear();
    QTest::keyClicks(x.d.txtUnbanSlotNumber, "12");
    QCOMPARE(x.d.txtUnbanSlotNumber->text(), QString("12"));
    // The GUID box does not filter the typing, so the semicolon stays.
    QTest::keyClicks(x.d.txtUnbanGuid, "ab;c");
    QCOMPARE(x.d.txtUnbanGuid->text(), QString("ab;c"));
}

void tst_frmPunkbusterUnban::slotColumnSortsByValue() {
    Fixture x;
    // As texts these would sort 10, 2, 9. By value they sort 2, 9, 10, so the expected order tells
    // the two ways apart.
    for (const char* slot : {"10", "9", "2"})
        x.d.lvUnban->addTopLevelItem(new QTreeWidgetItem(QStringList{"n", slot, "g"}));
    QHeaderView* h = x.d.lvUnban->header();
    // A point 5 pixels into the header of column 1, the slot, at half its height. It is in the
    // coordinates of the header's viewport, which is where the clicks are sent.
    const QPoint slotHeader(h->sectionViewportPosition(1) + 5, h->height() / 2);
    const auto slotTexts = [&] {
        QStringList out;
        for (int i = 0; i < x.d.lvUnban->topLevelItemCount(); ++i)
            out << x.d.lvUnban->topLevelItem(i)->text(1);
        return out;
    };
    // The first click on the header sorts upwards, the second one downwards.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, slotHeader);
    QCOMPARE(slotTexts(), (QStringList{"2", "9", "10"}));
    // No wait: QTest stamps two clicks a double-click interval apart.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, slotHeader);
    QCOMPARE(slotTexts(), (QStringList{"10", "9", "2"}));
}

void tst_frmPunkbusterUnban::playerListUnbanOpensIt() {
    ServerWindowFixture f;
    f.connectSockets();
    bool wasModal = false;
    // The first function opens the dialog and the second runs while it is open. The second must
    // close the dialog, or the modal click would not return.
    WhileModal([&] { PageOf<PlayerlistPage>(f.window)->cmdPlayerlistPBUnban->click(); },
               [&] {
                   auto* d = qobject_cast<frmPunkbusterUnban*>(DialogRegistry::Find("frmPunkbusterUnban"));
                   // A failing QVERIFY in here leaves only this function. wasModal then stays
                   // false, and the check after WhileModal fails the test.
                   QVERIFY(d);
                   wasModal = d->isModal() && d->isVisible();
                   d->cmdClose->click();
               });
    QVERIFY(wasModal);
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmPunkbusterUnban"));
}

QTEST_MAIN(tst_frmPunkbusterUnban)
#include "tst_frmPunkbusterUnban.moc"
