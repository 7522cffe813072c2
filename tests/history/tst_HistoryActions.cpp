// What the History tab's buttons and the PunkBuster list's menu do to the
// profile's Logging.mdb and the server.
#include "HistoryFixture.h"
#include "ServerWindowFixture.h"
#include "history/frmHistory.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerName.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace History;

namespace {

// KickCenter and Punkbuster are matched by name and the last branch takes whatever is left, so a
// fourth List value would quietly get the Ingame Chat button here and in deleteOf.
QPushButton* clearAllOf(HistoryWindow& f, List l) {
    return l == List::KickCenter   ? PageOf<HistoryTab>(f.window)->cmdClearAllKC
           : l == List::Punkbuster ? PageOf<HistoryTab>(f.window)->cmdClearAllPB
                                   : PageOf<HistoryTab>(f.window)->cmdClearAllIC;
}

QPushButton* deleteOf(HistoryWindow& f, List l) {
    return l == List::KickCenter   ? PageOf<HistoryTab>(f.window)->cmdDeleteKC
           : l == List::Punkbuster ? PageOf<HistoryTab>(f.window)->cmdDeletePB
                                   : PageOf<HistoryTab>(f.window)->cmdDeleteIC;
}

// Three rows one second apart that differ only in time and player. In a new database they are
// stored as DBID 1, 2 and 3, and the tests name rows by those ids.
QList<QStringList> threeRows(List l) {
    return {Row(l, "01-01-2024", "10:00:00", "One"), Row(l, "01-01-2024", "10:00:01", "Two"),
            Row(l, "01-01-2024", "10:00:02", "Three")};
}

// Relies on Stored putting DBID first in each row. An unreadable table yields "<unreadable>"
// instead of an empty list, so a failed read cannot pass for an empty table.
QStringList dbids(const QList<QStringList>& rows) {
    QStringList ids;
    for (const QStringList& r : rows)
        ids << r.value(0);
    return ids;
}

// A file the database engine reads but never writes, whoever runs the test
// (the superuser writes past a file's permissions): its header asks for a
// newer writer.
void makeReadOnly(const QString& file) {
    // ReadWrite keeps the file's contents, so only the single byte at offset 18 changes. The
    // change reaches the disk at the latest when f is destroyed on return. A failing QVERIFY
    // leaves this helper only; the calling test is marked failed but runs on.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(18));
    QVERIFY(f.write(QByteArray(1, char(3))) == 1);
}

// An item view gets its mouse events on the viewport, and visualItemRect gives viewport
// coordinates, so points taken from it can be passed in unchanged.
void menuClick(QTreeWidget* list, Qt::MouseButton button, const QPoint& at) {
    QTest::mousePress(list->viewport(), button, {}, at);
    QTest::mouseRelease(list->viewport(), button, {}, at);
}

} // namespace

// Each test builds its own HistoryWindow, fills a table through it, clicks a button or triggers an
// action, then compares both the stored rows and the displayed list. Checking both matters,
// because a list that was not reloaded and a table that was not written look alike from one side.
// QtTest pairs a function with its data by the _data suffix, so the two must be renamed together.
class tst_HistoryActions : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void deleteRemovesOnlyTheSelectedRow_data();
    void deleteRemovesOnlyTheSelectedRow();
    void deleteWithoutASelectedRowStillReloads();
    void clearAllEmptiesTheTableAndSaysSo_data();
    void clearAllEmptiesTheTableAndSaysSo();
    void clearAllThatCannotWriteSaysSo();
    void unbanLiftsBansByName_data();
    void unbanLiftsBansByName();
    void rightReleaseOnARowOpensTheMenu();
    void rightReleaseBelowTheRowsOpensNothing();
    void changePrivateReason_data();
    void changePrivateReason();
    void infoPanelShowsTheDetailsWithoutTheDatabaseId();
};

// Runs after every data row, also a failed one, so an info panel left by one test is not there for
// the next. Deleting a null pointer does nothing.
void tst_HistoryActions::cleanup() {
    delete frmHistory::Instance();
}

void tst_HistoryActions::deleteRemovesOnlyTheSelectedRow_data() {
    QTest::addColumn<List>("list");
    QTest::newRow("Kick Center") << List::KickCenter;
    QTest::newRow("Punkbuster") << List::Punkbuster;
    QTest::newRow("Ingame Chat") << List::IngameChat;
}

void tst_HistoryActions::deleteRemovesOnlyTheSelectedRow() {
    QFETCH(List, list);
    HistoryWindow f;
    f.fill(list, threeRows(list));
    // Index 1 is the middle row, DBID 2, so a delete that took the first or last row instead would
    // leave ids other than 1 and 3.
    f.select(list, 1);
    deleteOf(f, list)->click();
    QCOMPARE(dbids(Stored(f.loggingFile(), list)), (QStringList{"1", "3"}));
    QCOMPARE(Column(f.list(list), 0), (QStringList{"1", "3"}));
    QCOMPARE(Column(f.list(list), HistoryStore::Cell(list, "Player")), (QStringList{"One", "Three"}));
}

// Covers two clicks that have nothing to delete: one with no row selected, one with a selected row
// that is already gone from the table. In both the list must end up equal to the table.
void tst_HistoryActions::deleteWithoutASelectedRowStillReloads() {
    HistoryWindow f;
    f.fill(List::KickCenter, threeRows(List::KickCenter));
    // Deletes behind the list's back: it still shows three rows until the click reloads it.
    QVERIFY(Database::Exec(f.loggingFile(), "DELETE FROM KickCenter WHERE DBID = 3"));
    PageOf<HistoryTab>(f.window)->lvKickCenter->clearSelection();
    PageOf<HistoryTab>(f.window)->cmdDeleteKC->click();
    QCOMPARE(dbids(Stored(f.loggingFile(), List::KickCenter)), (QStringList{"1", "2"}));
    QCOMPARE(Column(PageOf<HistoryTab>(f.window)->lvKickCenter, 0), (QStringList{"1", "2"}));
    // A row the table no longer has: nothing goes, the list follows the table.
    f.fill(List::KickCenter, {Row(List::KickCenter, "01-01-2024", "10:00:00", "Four")});
    QVERIFY(Database::Exec(f.loggingFile(), "DELETE FROM KickCenter WHERE DBID = 4"));
    // fill reloaded the list before the direct delete, so the new row is still shown third, after
    // 1 and 2, and can be selected.
    f.select(List::KickCenter, 2);
    PageOf<HistoryTab>(f.window)->cmdDeleteKC->click();
    QCOMPARE(Column(PageOf<HistoryTab>(f.window)->lvKickCenter, 0), (QStringList{"1", "2"}));
}

void tst_HistoryActions::clearAllEmptiesTheTableAndSaysSo_data() {
    QTest::addColumn<List>("list");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("Kick Center") << List::KickCenter << 3 << "Kick Center history cleared.";
    // Clearing a table that is already empty gives the same message as clearing a full one.
    QTest::newRow("Kick Center, empty") << List::KickCenter << 0 << "Kick Center history cleared.";
    QTest::newRow("Punkbuster") << List::Punkbuster << 3 << "Punkbuster history cleared.";
    QTest::newRow("Ingame Chat") << List::IngameChat << 3 << "Ingame Chat history cleared.";
}

void tst_HistoryActions::clearAllEmptiesTheTableAndSaysSo() {
    QFETCH(List, list);
    QFETCH(int, rows);
    QFETCH(QString, message);
    HistoryWindow f;
    // mid(0, 3) keeps all three rows and mid(0, 0) gives none, which leaves the table as the
    // template made it.
    f.fill(list, threeRows(list).mid(0, rows));
    PromptScript prompts;
    // The reply has to be in place before the click, because the prompt comes up while the click
    // is being handled.
    prompts.answer(Prompt::Answer::Ok);
    clearAllOf(f, list)->click();
    QCOMPARE(Stored(f.loggingFile(), list), QList<QStringList>{});
    QCOMPARE(f.list(list)->topLevelItemCount(), 0);
    // Exactly one prompt, the closing message: no question is asked before the table is emptied.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, message);
    QCOMPARE(prompts.last().title, QString("CoD Vantor"));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
}

void tst_HistoryActions::clearAllThatCannotWriteSaysSo() {
    HistoryWindow f;
    f.fill(List::Punkbuster, threeRows(List::Punkbuster));
    // Must come after fill, whose insert needs a file that can still be written.
    makeReadOnly(f.loggingFile());
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    PageOf<HistoryTab>(f.window)->cmdClearAllPB->click();
    QCOMPARE(prompts.last().text, QString("Punkbuster history could not be cleared."));
    QVERIFY(prompts.last().icon != Prompt::Icon::Information);
    // Nothing lost: the rows are still there and listed.
    QCOMPARE(Stored(f.loggingFile(), List::Punkbuster).size(), 3);
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvPunkBuster->topLevelItemCount(), 3);
}

void tst_HistoryActions::unbanLiftsBansByName_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("command"); // empty: nothing sent
    QTest::newRow("CB") << "CB"
                        << "Bob"
                        << "unbanuser \"Bob\"";
    // The colour code and the blank are sent exactly as stored; the quotes keep the name together
    // as one argument.
    QTest::newRow("NB, blanks and colours") << "NB"
                                            << "^1Big Bob"
                                            << "unbanuser \"^1Big Bob\"";
    for (const char* type : {"CK", "NK", "CTB", "NTB", "KA"})
        QTest::newRow(type) << type << "Bob"
                            << "";
    QTest::newRow("CB without a player") << "CB"
                                         << ""
                                         << "";
    // A quote inside the name would end the quoted argument early, so no command is expected.
    QTest::newRow("a quote in the name") << "CB"
                                         << "Bo\"b"
                                         << "";
}

void tst_HistoryActions::unbanLiftsBansByName() {
    QFETCH(QString, type);
    QFETCH(QString, player);
    QFETCH(QString, command);
    HistoryWindow f;
    f.connectSockets();
    // The first row is a ban that could be lifted, but the second is selected. A button that
    // ignored the selection would send a command for Al and fail the comparison.
    f.fill(List::KickCenter, {Row(List::KickCenter, "01-01-2024", "10:00:00", "Al", "CB"),
                              Row(List::KickCenter, "01-01-2024", "10:00:00", player, type)});
    f.select(List::KickCenter, 1);
    PromptScript prompts;
    // Uses the program's own name check to decide whether a prompt is expected, so a reply is
    // queued only for names it turns down.
    const bool refused = !PlayerName::FitsInCommand(player);
    if (refused) prompts.answer(Prompt::Answer::Ok);
    // Drops whatever the server received while connecting, so the commands compared below come
    // from the click alone.
    f.server.clearReceived();
    PageOf<HistoryTab>(f.window)->cmdUnbanKC->click();
    if (!command.isEmpty()) {
        QVERIFY(f.server.waitForDatagrams(1));
        QCOMPARE(f.server.commands(), QList<QByteArray>{command.toLatin1()});
    } else {
        // Give a datagram time to arrive, had one been sent.
        QTest::qWait(200);
        QCOMPARE(f.server.commands(), QList<QByteArray>{});
    }
    QCOMPARE(prompts.asked().size(), refused ? 1 : 0);
    if (refused) QCOMPARE(prompts.last().text, PlayerName::NotSendableText());
    // The row stays.
    QCOMPARE(Stored(f.loggingFile(), List::KickCenter).size(), 2);
}

void tst_HistoryActions::rightReleaseOnARowOpensTheMenu() {
    HistoryWindow f;
    // The window is shown first because the test aims at row rectangles, which need a laid-out,
    // visible list.
    f.showList(List::Punkbuster);
    f.fill(List::Punkbuster, threeRows(List::Punkbuster));
    QTreeWidget* list = PageOf<HistoryTab>(f.window)->lvPunkBuster;
    f.select(List::Punkbuster, 0);

    // The left button selects as any list does, and opens no menu.
    menuClick(list, Qt::LeftButton, list->visualItemRect(list->topLevelItem(2)).center());
    QVERIFY(!f.window->findChild<QMenu*>("mnuHistoryPB")->isVisible());

    // Called directly, without a mouse event: on a row it returns true and moves the selection to
    // that row, here index 1.
    QVERIFY(f.page()->PrepareHistoryPBMenu(list->visualItemRect(list->topLevelItem(1)).center()));
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(1)});

    menuClick(list, Qt::RightButton, list->visualItemRect(list->topLevelItem(2)).center());
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(2)});
    // Polls instead of checking once, so the menu may also open a little after the release.
    QTRY_VERIFY(f.window->findChild<QMenu*>("mnuHistoryPB")->isVisible());
    // An open popup holds the mouse and keyboard, so it is closed before the window is destroyed.
    f.window->findChild<QMenu*>("mnuHistoryPB")->close();
}

void tst_HistoryActions::rightReleaseBelowTheRowsOpensNothing() {
    HistoryWindow f;
    f.showList(List::Punkbuster);
    f.fill(List::Punkbuster, threeRows(List::Punkbuster));
    QTreeWidget* list = PageOf<HistoryTab>(f.window)->lvPunkBuster;
    f.select(List::Punkbuster, 1);
    const QRect last = list->visualItemRect(list->topLevelItem(2));
    // Three row heights under the last row. With rows 20 pixels high and the last one ending at y
    // = 59, the point is at y = 119.
    const QPoint below(last.center().x(), last.bottom() + 3 * last.height());
    // Guards the test itself: a point outside the viewport would not be a click on the empty part
    // of the list.
    QVERIFY(list->viewport()->rect().contains(below));
    QVERIFY(!f.page()->PrepareHistoryPBMenu(below));
    menuClick(list, Qt::RightButton, below);
    // Gives a menu that opens late time to appear, since a check made at once could miss it.
    QTest::qWait(50);
    QVERIFY(!f.window->findChild<QMenu*>("mnuHistoryPB")->isVisible());
    // The earlier selection survives a click on empty space.
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(1)});
}

void tst_HistoryActions::changePrivateReason_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("stored");
    // The apostrophe would end a text literal if the reason were pasted into the SQL, so this row
    // also checks that it is stored intact.
    QTest::newRow("OK") << true << "it's fine"
                        << "it's fine";
    // Confirming an empty text clears the reason, while Cancel keeps the old "private"; the two
    // must not be treated alike.
    QTest::newRow("OK on an empty text") << true << ""
                                         << "";
    QTest::newRow("Cancel") << false << ""
                            << "private";
}

void tst_HistoryActions::changePrivateReason() {
    QFETCH(bool, ok);
    QFETCH(QString, entered);
    QFETCH(QString, stored);
    HistoryWindow f;
    f.fill(List::Punkbuster, threeRows(List::Punkbuster));
    f.select(List::Punkbuster, 1);
    PromptScript prompts;
    if (ok)
        prompts.answerText(entered);
    else
        prompts.cancel();
    // Triggers the action without opening the menu, so it works on the row selected above.
    f.window->findChild<QAction*>("mnuHistoryPBChangePvtReason")->trigger();

    QCOMPARE(prompts.asked().size(), 1);
    const Prompt::Request asked = prompts.last();
    QCOMPARE(asked.kind, Prompt::Kind::Input);
    QCOMPARE(asked.text, QString("Enter the new Private reason."));
    QCOMPARE(asked.title, QString("Change Private reason"));
    // The prompt starts out with the reason stored now, so the admin edits it instead of retyping
    // it.
    QCOMPARE(asked.defaultText, QString("private"));

    // The list has one column for date and time that Stored leaves out, so its indexes run one
    // higher. Stored holds DBID at 0 and PvtReason at 7, which makes it column 8 in the list;
    // hence reason + 1 below.
    const int reason = HistoryStore::Cell(List::Punkbuster, "PvtReason") - 1; // no dates in Stored
    const QList<QStringList> rows = Stored(f.loggingFile(), List::Punkbuster);
    QCOMPARE(rows[1][reason], stored);
    // The rows on either side keep their reason, which shows the update is limited to the selected
    // DBID.
    QCOMPARE(rows[0][reason], QString("private"));
    QCOMPARE(rows[2][reason], QString("private"));
    QCOMPARE(PageOf<HistoryTab>(f.window)->lvPunkBuster->topLevelItem(1)->text(reason + 1), stored);
}

void tst_HistoryActions::infoPanelShowsTheDetailsWithoutTheDatabaseId() {
    HistoryWindow f;
    QStringList row = Row(List::Punkbuster, "01-01-2024", "10:00:00", "Bob");
    row[2] = QString(); // no ID
    f.fill(List::Punkbuster, {row});
    f.select(List::Punkbuster, 0);
    f.window->findChild<QAction*>("mnuHistoryPBShowInfo")->trigger();
    QVERIFY(frmHistory::Instance());
    const QString shown = frmHistory::Instance()->txtHistory->toPlainText();
    // Only the opening lines are compared. They show that nothing comes before the date and that
    // the GUID follows it directly, with no line for the blank ID in between.
    QVERIFY2(shown.startsWith("Date/Time:   01-01-2024 - 10:00:00\nGUID:        abcdef\nPlayer       Bob\n"),
             qPrintable(shown));
}

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_HistoryActions)
#include "tst_HistoryActions.moc"
