// The History tab's lists: filled from the profile's Logging.mdb, sorted by
// a click on a column, shown in full in the one "History" window.
#include "HistoryFixture.h"
#include "ServerWindowFixture.h"
#include "history/HistoryDetails.h"
#include "history/frmHistory.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/frmMainSubTabs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace History;

namespace {

// The event goes to the header's viewport, which is what takes the mouse, at the middle of the
// section: one starting at 120 and 80 wide is hit at x = 160. A hidden section has no width, so it
// can't be clicked this way.
void clickHeader(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The row must exist and its list must be on screen, or there is no usable rectangle to aim at.
// Callers therefore bring the list up with showList first.
void doubleClickRow(QTreeWidget* list, int row) {
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Without a window this returns a marker text, so a comparison fails with a readable message
// instead of a null pointer being followed.
QString shownDetails() {
    frmHistory* w = frmHistory::Instance();
    return w ? w->txtHistory->toPlainText() : "<no window>";
}

// The text box hands its lines back with "\n", while the details are built with "\r\n". The
// parameter is a copy because replace changes the string in place.
QString asShown(QString details) {
    return details.replace("\r\n", "\n");
}

} // namespace

// Drives the three history lists through a server window: rows go into a profile's Logging.mdb,
// the lists read them, and simulated clicks sort them or open the details. Each test builds its
// own HistoryWindow, so databases don't mix, but the details window is one instance for the whole
// program and has to be removed between tests. Header clicks and double clicks need their list on
// screen first.
class tst_HistoryLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void rowsShowInTableOrder_data();
    void rowsShowInTableOrder();
    void aListOffScreenShowsEveryRowWhenItComesOnScreen_data();
    void aListOffScreenShowsEveryRowWhenItComesOnScreen();
    void nothingToReadGivesEmptyListsQuietly_data();
    void nothingToReadGivesEmptyListsQuietly();
    void adminControlWindowReadsItsOwnDatabase();
    void anotherProfileReplacesAllThreeLists();
    void dateTimeSortsInTimeOrderAndAgainReversed();
    void idSortsAsNumberAndDbidDoesNotSort();
    void doubleClickShowsTheRowInTheOneHistoryWindow();
    void doubleClickOnAnEmptyListKeepsTheText();
};

// Qt runs this after each test and each data row. A details window left open would break the next
// test that expects none; deleting null does nothing when no window was opened.
void tst_HistoryLists::cleanup() {
    delete frmHistory::Instance();
}

void tst_HistoryLists::rowsShowInTableOrder_data() {
    QTest::addColumn<List>("list");
    QTest::newRow("Kick Center") << List::KickCenter;
    QTest::newRow("Punkbuster") << List::Punkbuster;
    QTest::newRow("Ingame Chat") << List::IngameChat;
}

void tst_HistoryLists::rowsShowInTableOrder() {
    QFETCH(List, list);
    HistoryWindow f;
    // Later rows first in time: the list keeps the table's order.
    const QStringList later = Row(list, "15-01-2024", "08:00:00", "Bob");
    QStringList empty = Row(list, "31-12-2023", "23:59:59", "Al");
    // Starting at 2 keeps date and time, and the player stays as well; everything else is blanked
    // to show that empty cells still give a full row.
    for (int c = 2; c < empty.size(); ++c)
        if (c != HistoryStore::Cell(list, "Player")) empty[c] = QString();
    f.fill(list, {later, empty});

    // Turns a table row into the row on screen: "15-01-2024" and "08:00:00" become "15-01-2024 -
    // 08:00:00", with the database ID in front. Two cells replace two, so from index 2 on both
    // rows share their positions, which is why HistoryStore::Cell serves for either.
    auto shown = [&](const QString& dbid, const QStringList& row) {
        return QStringList{dbid, row[0] + " - " + row[1]} + row.mid(2);
    };
    QCOMPARE(Listed(f.list(list)), (QList<QStringList>{shown("1", later), shown("2", empty)}));
    QCOMPARE(f.list(list)->columnCount(), int(HistoryStore::Of(list).fields.size()) + 2);
}

void tst_HistoryLists::aListOffScreenShowsEveryRowWhenItComesOnScreen_data() {
    rowsShowInTableOrder_data(); // one row per list
}

// A chat flood changes the lists many times a second while the admin reads
// another tab: a list off screen is read once, when it comes on screen, and
// then shows what a reload at every change would have shown.
void tst_HistoryLists::aListOffScreenShowsEveryRowWhenItComesOnScreen() {
    QFETCH(List, list);
    HistoryWindow f;
    f.fill(list, {Row(list, "01-01-2024", "10:00:00", "First")});
    QCOMPARE(f.list(list)->topLevelItemCount(), 1);
    // Another list on screen: this one changes twice meanwhile.
    f.showList(list == List::KickCenter ? List::IngameChat : List::KickCenter);
    // The counts below mean something only while the list is really off screen.
    QVERIFY(!f.list(list)->isVisible());
    f.fill(list, {Row(list, "01-01-2024", "10:00:01", "Second")});
    f.fill(list, {Row(list, "01-01-2024", "10:00:02", "Third")});
    // Still the old count: neither of the two inserts has been read yet.
    QCOMPARE(f.list(list)->topLevelItemCount(), 1);
    f.showList(list);
    const int player = HistoryStore::Cell(list, "Player");
    // Coming on screen is enough to read both waiting rows, without a further change to the table.
    QCOMPARE(f.list(list)->topLevelItemCount(), 3);
    QCOMPARE(f.list(list)->topLevelItem(2)->text(player), QString("Third"));
    // On screen, a change shows at once.
    f.fill(list, {Row(list, "01-01-2024", "10:00:03", "Fourth")});
    QCOMPARE(f.list(list)->topLevelItemCount(), 4);
}

void tst_HistoryLists::nothingToReadGivesEmptyListsQuietly_data() {
    QTest::addColumn<bool>("database");
    QTest::newRow("empty tables") << true;
    QTest::newRow("no Logging.mdb") << false;
}

void tst_HistoryLists::nothingToReadGivesEmptyListsQuietly() {
    QFETCH(bool, database);
    HistoryWindow f;
    // The fixture has already made the file, so a failed removal would silently turn this into the
    // empty-tables case.
    if (!database) QVERIFY(QFile::remove(f.loggingFile()));
    for (const HistoryStore::Description& d : HistoryStore::Lists()) {
        // A row planted by hand makes the zero below prove that the reload clears the list, even
        // when there is nothing to read.
        f.list(d.list)->addTopLevelItem(new QTreeWidgetItem(QStringList{"shown before"}));
        f.reload(d.list); // a message box would fail the test
        QCOMPARE(f.list(d.list)->topLevelItemCount(), 0);
    }
}

void tst_HistoryLists::adminControlWindowReadsItsOwnDatabase() {
    HistoryWindow f;
    // The ordinary profile gets a row of its own, so reading the wrong file would show "Ordinary"
    // instead of an empty list.
    QVERIFY(Insert(f.loggingFile(), List::KickCenter,
                   {Row(List::KickCenter, "01-01-2024", "10:00:00", "Ordinary")}));
    f.asAdminControl("secret", "none", {"say"});
    UseProfileName(f.window, "Test (LIMITED CONTROL)");
    const QString limited = f.home.file("ProfilesAC/Test (LIMITED CONTROL)");
    QCOMPARE(f.window->ProfileFolder(), limited);
    // The folder depends on both the admin control mode and the profile name, so the database can
    // be made only after those two are set.
    QVERIFY(HistoryWindow::createDatabase(limited));
    QVERIFY(Insert(limited + "/Logging.mdb", List::KickCenter,
                   {Row(List::KickCenter, "02-01-2024", "10:00:00", "Limited")}));
    f.window->Features().history->HistoryKICK();
    QCOMPARE(
        Column(PageOf<HistoryTab>(f.window)->lvKickCenter, HistoryStore::Cell(List::KickCenter, "Player")),
        QStringList{"Limited"});
}

void tst_HistoryLists::anotherProfileReplacesAllThreeLists() {
    HistoryWindow f;
    const QString other = f.home.file("Profiles/Other");
    QVERIFY(HistoryWindow::createDatabase(other));
    for (const HistoryStore::Description& d : HistoryStore::Lists()) {
        // Two rows here against one in the other profile: neither appended nor leftover rows could
        // pass as the single "There".
        f.fill(d.list, {Row(d.list, "01-01-2024", "10:00:00", "Here"),
                        Row(d.list, "01-01-2024", "10:00:01", "Here")});
        QVERIFY(Insert(other + "/Logging.mdb", d.list, {Row(d.list, "02-01-2024", "11:00:00", "There")}));
    }
    // No reload is asked for: setting the name has to replace the rows by itself.
    modProfiles::SetProfileName(ServerWindows::Of(f.window), "Other");
    for (const HistoryStore::Description& d : HistoryStore::Lists())
        QCOMPARE(Column(f.list(d.list), HistoryStore::Cell(d.list, "Player")), QStringList{"There"});
}

void tst_HistoryLists::dateTimeSortsInTimeOrderAndAgainReversed() {
    HistoryWindow f;
    f.showList(List::KickCenter);
    QTreeWidget* list = PageOf<HistoryTab>(f.window)->lvKickCenter;
    // Filled newest first, so a click that sorted nothing would be noticed. As plain text the days
    // would decide, giving 01-01-2024, 15-01-2024, 31-12-2023, with the oldest row last.
    f.fill(List::KickCenter, {Row(List::KickCenter, "15-01-2024", "08:00:00", "C"),
                              Row(List::KickCenter, "01-01-2024", "00:00:01", "B"),
                              Row(List::KickCenter, "31-12-2023", "23:59:59", "A")});
    const QStringList inTime{"31-12-2023 - 23:59:59", "01-01-2024 - 00:00:01", "15-01-2024 - 08:00:00"};
    clickHeader(list, 1);
    QCOMPARE(Column(list, 1), inTime);
    // A second click on the same column turns the order round.
    clickHeader(list, 1);
    QCOMPARE(Column(list, 1), (QStringList{inTime[2], inTime[1], inTime[0]}));
}

void tst_HistoryLists::idSortsAsNumberAndDbidDoesNotSort() {
    HistoryWindow f;
    f.showList(List::Punkbuster);
    QTreeWidget* list = PageOf<HistoryTab>(f.window)->lvPunkBuster;
    QList<QStringList> rows;
    // Sorted as text these would come out as 10, 100, 9. The order of filling matches neither that
    // nor the numeric order.
    for (const QString id : {"10", "9", "100"}) {
        QStringList r = Row(List::Punkbuster, "01-01-2024", "10:00:00", "P" + id);
        // Index 2 is the ID in the table row and in the list alike, the column clicked below.
        r[2] = id;
        rows << r;
    }
    f.fill(List::Punkbuster, rows);
    // The DBID column is hidden: only its signal can reach it.
    emit list->header()->sectionClicked(0);
    QCOMPARE(Column(list, 0), (QStringList{"1", "2", "3"}));
    clickHeader(list, 2);
    QCOMPARE(Column(list, 2), (QStringList{"9", "10", "100"}));
}

void tst_HistoryLists::doubleClickShowsTheRowInTheOneHistoryWindow() {
    HistoryWindow f;
    f.fill(List::KickCenter, {Row(List::KickCenter, "01-01-2024", "10:00:00", "Bob")});
    f.fill(List::IngameChat, {Row(List::IngameChat, "01-01-2024", "10:00:00", "Al", "ADK")});
    // Filling the lists must not open the window; only the double click does.
    QVERIFY(!frmHistory::Instance());

    f.showList(List::KickCenter);
    doubleClickRow(PageOf<HistoryTab>(f.window)->lvKickCenter, 0);
    frmHistory* shown = frmHistory::Instance();
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->windowTitle(), QString("History"));
    QVERIFY(shown->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!shown->isModal());
    QVERIFY(shown->txtHistory->isReadOnly());
    // The padded labels line up: every character as wide as the next.
    const QFontMetricsF details(shown->txtHistory->font());
    // A narrow and a wide letter advancing equally means a fixed-pitch font, without which padding
    // by spaces would not align the values.
    QCOMPARE(details.horizontalAdvance('i'), details.horizontalAdvance('W'));
    // The expected text is built from the cells on screen, so this checks the way from row to
    // window; the exact wording is checked in tst_HistoryDetails.
    QCOMPARE(shownDetails(),
             asShown(HistoryDetails::Text(
                 List::KickCenter, Cells(PageOf<HistoryTab>(f.window)->lvKickCenter->topLevelItem(0)))));

    // Another list replaces the whole text in the same window.
    f.showList(List::IngameChat);
    doubleClickRow(PageOf<HistoryTab>(f.window)->lvIngameChat, 0);
    QCOMPARE(frmHistory::Instance(), shown);
    QVERIFY(shownDetails().contains("Type:               Advertising Kick"));
    // The kick text has one space after this label and the chat text eight, so a match would mean
    // that the earlier text was still there.
    QVERIFY(!shownDetails().contains("Database ID: 1\n"));

    // A window of another profile too.
    HistoryWindow second;
    UseProfileName(second.window, "Second");
    // The new profile name leads to another folder, which needs its own database before rows can
    // go in.
    QVERIFY(HistoryWindow::createDatabase(second.window->ProfileFolder()));
    second.showList(List::Punkbuster);
    second.fill(List::Punkbuster, {Row(List::Punkbuster, "02-01-2024", "11:00:00", "Carl")});
    doubleClickRow(PageOf<HistoryTab>(second.window)->lvPunkBuster, 0);
    // The same pointer again: the details window is shared by all server windows, not owned by one
    // of them.
    QCOMPARE(frmHistory::Instance(), shown);
    QVERIFY(shownDetails().contains("Player       Carl"));

    // "Close" unloads it; the next double click makes it again.
    QTest::mouseClick(shown->cmdClose, Qt::LeftButton);
    // The window may go only once events are processed, so this waits for it. From here on the
    // pointer in shown is dangling and must not be used.
    QTRY_VERIFY(!frmHistory::Instance());
    doubleClickRow(PageOf<HistoryTab>(second.window)->lvPunkBuster, 0);
    QVERIFY(frmHistory::Instance());
    QVERIFY(shownDetails().contains("Player       Carl"));
}

void tst_HistoryLists::doubleClickOnAnEmptyListKeepsTheText() {
    HistoryWindow f;
    f.fill(List::KickCenter, {Row(List::KickCenter, "01-01-2024", "10:00:00", "Bob")});
    f.showList(List::KickCenter);
    doubleClickRow(PageOf<HistoryTab>(f.window)->lvKickCenter, 0);
    const QString before = shownDetails();
    // Makes sure there is real text to lose; two empty strings would compare equal as well.
    QVERIFY(before.contains("Bob"));
    f.showList(List::IngameChat);
    // The list has no rows, so this point lies on empty space and the double click has no item to
    // show.
    QTest::mouseDClick(PageOf<HistoryTab>(f.window)->lvIngameChat->viewport(), Qt::LeftButton, {},
                       QPoint(20, 20));
    QCOMPARE(shownDetails(), before);
    // Counts the real top-level widgets, because Instance() alone could not reveal a second
    // window. The cast gives null for widgets of other classes, which add nothing.
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<frmHistory*>(w) ? 1 : 0;
    QCOMPARE(windows, 1);
}

QTEST_MAIN(tst_HistoryLists)
#include "tst_HistoryLists.moc"
