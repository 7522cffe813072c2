// The "Log History" window as an admin uses it: opened from the Logger tab,
// boxes that hide kinds, the sort by date and time, the row menu with its
// per-player views, and the window following the active server window.
#include "LogHistoryFixture.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "history/LogHistoryModel.h"
#include "history/frmLogHistory.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

using LogHistory::Filter;

namespace {

struct LogWindow {
    ServerWindowFixture f;
    LogWindow() { LogFixture::MakeDatabase(f.window->ProfileFolder()); }
    ~LogWindow() { DialogRegistry::Close("frmLogHistory"); }
    QString file() const { return f.window->ProfileFolder() + "/Logging.mdb"; }
    // As the admin opens it: the Logger tab's "View loggings (BETA)".
    frmLogHistory* open() const {
        PageOf<LoggerPage>(f.window)->cmdPlayerLoggerView->click();
        return qobject_cast<frmLogHistory*>(DialogRegistry::Find("frmLogHistory"));
    }
};

QStringList column(const frmLogHistory* w, int c) {
    QStringList texts;
    const QAbstractItemModel* m = w->lvHistory->model();
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->index(r, c).data().toString();
    return texts;
}

QStringList shown(const frmLogHistory* w) {
    return LogFixture::Describe(w->model()->rows());
}

// The first row of the list whose happening text is this one.
int rowOf(const frmLogHistory* w, const QString& happening) {
    return int(column(w, LogHistoryModel::HappeningColumn).indexOf(happening));
}

QPoint pointOf(const frmLogHistory* w, int row) {
    return w->lvHistory->visualRect(w->model()->index(row, LogHistoryModel::NameColumn)).center();
}

// A right click on a row as the window takes it, without opening the menu.
bool menuOn(frmLogHistory* w, const QString& happening) {
    const int row = rowOf(w, happening);
    return row >= 0 && w->PrepareHistoryMenu(pointOf(w, row));
}

int selectedRow(const frmLogHistory* w) {
    const auto rows = w->lvHistory->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

class tst_LogHistory : public QObject {
    Q_OBJECT
private slots:
    void opensWithEveryKindNewestFirst();
    void boxesHideAndRestoreInTurnedDirections();
    void kickBoxWithoutItsTable();
    void menuEntriesFollowTheRowsTag_data();
    void menuEntriesFollowTheRowsTag();
    void rightClickBelowTheRowsKeepsTheSelection();
    void playerViewsAndBackToAll();
    void playerWithoutChatActivity();
    void rowsOfThreeTablesInTimeOrder();
    void followsTheActiveServerWindow();
    void noServerWindowGivesAnEmptyList();
    void openingAgainKeepsTheRows();
    void columnsEndInsideTheWindow_data();
    void columnsEndInsideTheWindow();
    void colouredNamesAndLongHappeningsReadWhole();
};

void tst_LogHistory::opensWithEveryKindNewestFirst() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Log History"));
    QVERIFY(w->isWindow());
    // Every kind is there: 5 chat-log, 3 moderation, 3 kick, 2 PunkBuster, 2 logger rows.
    QCOMPARE(w->model()->rowCount(), 15);
    const QStringList times = column(w, LogHistoryModel::DateTimeColumn);
    QCOMPARE(times.first(), QString("01-01-2024 - 14:00:01"));
    QCOMPARE(times.last(), QString("01-01-2024 - 09:59:00"));
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QCOMPARE(times, sorted);
    QCOMPARE(w->model()->headerData(1, Qt::Horizontal).toString(), QString("Date/Time"));
    QVERIFY(w->rbOptionsShow[0]->isChecked());
    // Days and search are not offered.
    QVERIFY(w->rbOptionsShow[1]->isHidden());
    QVERIFY(w->dpOptionsPickDateShow->isHidden());
    QVERIFY(w->frameSearch->isHidden());
    // The legend: a picture and a caption for each kind.
    QStringList legend;
    for (const auto& k : LogHistory::Kinds()) {
        auto* picture = w->findChild<QLabel*>(QString("imgLegend") + k.legendName);
        auto* caption = w->findChild<QLabel*>(QString("lblLegend") + k.legendName);
        QVERIFY(picture && caption);
        QVERIFY(!picture->pixmap().isNull());
        legend << caption->text();
    }
    QCOMPARE(legend, (QStringList{"Player info", "Status Kick/Ban", "Punkbuster Kick/Ban",
                                  "Ingame Chat Kick/Ban", "Ingame Chat Chatlogs", "Ingame Chat Connect",
                                  "Ingame Chat Disconnect", "Ingame Chat Timeout"}));
    w->cmdClose->click();
    QVERIFY(!w->isVisible());
}

void tst_LogHistory::boxesHideAndRestoreInTurnedDirections() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    const QStringList before = shown(w);
    QCOMPARE(w->model()->sortOrder(), Qt::DescendingOrder);
    QTest::mouseClick(w->ckFilterICChat, Qt::LeftButton);
    QVERIFY(w->ckFilterICChat->isChecked());
    QCOMPARE(w->model()->sortOrder(), Qt::AscendingOrder);
    QStringList expected;
    for (const QString& r : before)
        if (!r.startsWith("5 |")) expected.prepend(r);
    QCOMPARE(shown(w), expected);
    QTest::mouseClick(w->ckFilterICChat, Qt::LeftButton);
    QCOMPARE(shown(w), before);
    QCOMPARE(w->model()->sortOrder(), Qt::DescendingOrder);
    // Every box ticked: nothing, and the sort still turned.
    for (int f = 0; f < LogHistory::FilterCount; ++f)
        w->FilterBox(Filter(f))->click();
    QCOMPARE(w->model()->rowCount(), 0);
}

void tst_LogHistory::kickBoxWithoutItsTable() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    QVERIFY(Database::Exec(l.file(), "DROP TABLE KickCenter"));
    // The test's strict prompt script fails on any box.
    frmLogHistory* w = l.open();
    QCOMPARE(w->model()->rowCount(), 12);
    w->ckFilterKBStatus->click();
    QCOMPARE(w->model()->rowCount(), 12);
    w->ckFilterKBPunkbuster->click();
    QCOMPARE(w->model()->rowCount(), 10);
}

void tst_LogHistory::menuEntriesFollowTheRowsTag_data() {
    QTest::addColumn<QString>("happening");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("selected"); // empty: hidden
    QTest::newRow("chat line") << "hello"
                               << "Show all activities of: Bob"
                               << "Show IngameChat Text activities of: Bob";
    QTest::newRow("join") << "JOINED THE SERVER!"
                          << "Show all activities of: Bob"
                          << "Show IngameChat Connection activities of: Bob";
    QTest::newRow("time-out") << "TIMED OUT!"
                              << "Show all activities of: Ann"
                              << "Show IngameChat Connection activities of: Ann";
    QTest::newRow("chat warning") << "\"www\" | Warns: 1/3 | Type: Advertising Kick"
                                  << "Show all activities of: Ann"
                                  << "Show IngameChat Warn activities of: Ann";
    QTest::newRow("kick") << "1234 | 10.0.0.3:28960 | Type: Client Kick"
                          << "Show all activities of: Bob"
                          << "";
    QTest::newRow("PunkBuster")
        << "abcd | 10.0.0.3:28960 | Type: Kick | Reason: camping | Private: warned twice"
        << "Show all activities of: Bob"
        << "";
    QTest::newRow("logged player") << "guid1 (PB) | 1.2.3.4:28960"
                                   << "Show all activities of: Bob"
                                   << "";
}

void tst_LogHistory::menuEntriesFollowTheRowsTag() {
    QFETCH(QString, happening);
    QFETCH(QString, all);
    QFETCH(QString, selected);
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    QVERIFY(menuOn(w, happening));
    QCOMPARE(selectedRow(w), rowOf(w, happening));
    QCOMPARE(w->mnuPlayerAll->text(), all);
    QCOMPARE(w->mnuPlayerAll->isVisible(), true);
    QCOMPARE(w->mnuPlayerSelected->isVisible(), !selected.isEmpty());
    if (!selected.isEmpty()) QCOMPARE(w->mnuPlayerSelected->text(), selected);
}

void tst_LogHistory::rightClickBelowTheRowsKeepsTheSelection() {
    LogWindow l;
    QVERIFY(LogFixture::Insert(l.file(), "IngameChatLog", LogFixture::ChatLogFields,
                               {{"Chat", "01-01-2024", "10:00:00", "Bob", "hello"},
                                {"Connect", "01-01-2024", "09:00:00", "Bob", ""}}));
    frmLogHistory* w = l.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(menuOn(w, "JOINED THE SERVER!"));
    const int selected = selectedRow(w);
    QCOMPARE(selected, 1);
    const QPoint below = pointOf(w, 1) + QPoint(0, 100);
    QVERIFY(!w->lvHistory->indexAt(below).isValid());
    QVERIFY(!w->PrepareHistoryMenu(below));
    // A real right click there: no menu, the selection stays.
    QTest::mouseClick(w->lvHistory->viewport(), Qt::RightButton, {}, below);
    QVERIFY(!w->mnuHistoryOptions->isVisible());
    QCOMPARE(selectedRow(w), selected);
    // And on a row: the menu opens on that row.
    QTest::mouseClick(w->lvHistory->viewport(), Qt::RightButton, {}, pointOf(w, 0));
    QTRY_VERIFY(w->mnuHistoryOptions->isVisible());
    QCOMPARE(selectedRow(w), 0);
    w->mnuHistoryOptions->close();
}

void tst_LogHistory::playerViewsAndBackToAll() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    QVERIFY(menuOn(w, "hello"));
    w->mnuPlayerAll->trigger();
    // Bob's warnings, chat line and connections, the oldest first: the sort
    // turned again. "bob" and Bob's kicks are not in it.
    QCOMPARE(shown(w), (QStringList{"6 | Bob | JOINED THE SERVER! | 0,128,0 | ", "5 | Bob | hello | bold | ",
                                    "7 | Bob | LEFT THE SERVER! | 255,0,0 | ",
                                    "4 | Bob | \"noob\" | Warns: 3/3 | Type: Badwords Kick | 128,128,0 | ",
                                    "4 | Bob | \"\" | Warns: MAX (3) | Type: Badwords Ban | 128,128,0 | "}));
    QVERIFY(!w->rbOptionsShow[0]->isChecked());
    // Rows of a per-player view carry no tag: only "all activities".
    QVERIFY(menuOn(w, "hello"));
    QVERIFY(!w->mnuPlayerSelected->isVisible());
    // The boxes play no part in it.
    QVERIFY(menuOn(w, "LEFT THE SERVER!"));
    w->mnuPlayerAll->trigger();
    QCOMPARE(w->model()->rowCount(), 5);

    // "All" brings back the full list; then one kind of one player.
    // On its round mark: a radio button takes clicks on its mark and text only.
    QTest::mouseClick(w->rbOptionsShow[0], Qt::LeftButton, {}, QPoint(6, w->rbOptionsShow[0]->height() / 2));
    QVERIFY(w->rbOptionsShow[0]->isChecked());
    QCOMPARE(w->model()->rowCount(), 15);
    QVERIFY(menuOn(w, "JOINED THE SERVER!"));
    w->mnuPlayerSelected->trigger();
    // No sort of its own: placed as the last sort (the oldest first) places them.
    QCOMPARE(shown(w), (QStringList{"6 | Bob | JOINED THE SERVER! | 0,128,0 | ",
                                    "7 | Bob | LEFT THE SERVER! | 255,0,0 | "}));
    QVERIFY(!w->rbOptionsShow[0]->isChecked());
    w->rbOptionsShow[0]->click();
    QVERIFY(menuOn(w, "\"www\" | Warns: 1/3 | Type: Advertising Kick"));
    w->mnuPlayerSelected->trigger();
    QCOMPARE(shown(w),
             (QStringList{"4 | Ann | \"www\" | Warns: 1/3 | Type: Advertising Kick | 128,128,0 | "}));
    w->rbOptionsShow[0]->click();
    QVERIFY(menuOn(w, "hello"));
    w->mnuPlayerSelected->trigger();
    QCOMPARE(shown(w), (QStringList{"5 | Bob | hello | bold | "}));
}

void tst_LogHistory::playerWithoutChatActivity() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    QVERIFY(menuOn(w, " |  | Type: Kick All"));
    QCOMPARE(w->mnuPlayerAll->text(), QString("Show all activities of: All Players"));
    w->mnuPlayerAll->trigger();
    QCOMPARE(w->model()->rowCount(), 0);
}

void tst_LogHistory::rowsOfThreeTablesInTimeOrder() {
    LogWindow l;
    QVERIFY(LogFixture::Insert(l.file(), "IngameChatLog", LogFixture::ChatLogFields,
                               {{"Chat", "31-12-2023", "23:59:59", "Bob", "last of the year"},
                                {"Chat", "15-02-2024", "08:00:00", "Bob", "february"}}));
    QVERIFY(LogFixture::Insert(l.file(), "KickCenter", LogFixture::KickCenterFields,
                               {{"01-01-2024", "00:00:01", "3", "1234", "Bob", "10.0.0.3:1", "CK"}}));
    QVERIFY(LogFixture::Insert(l.file(), "PlayerLogger", LogFixture::PlayerLoggerFields,
                               {{"Status", "02-01-2024", "12:00:00", "0", "g", "Bob", "10.0.0.3:1"}}));
    frmLogHistory* w = l.open();
    const QStringList newestFirst{"15-02-2024 - 08:00:00", "02-01-2024 - 12:00:00", "01-01-2024 - 00:00:01",
                                  "31-12-2023 - 23:59:59"};
    QCOMPARE(column(w, LogHistoryModel::DateTimeColumn), newestFirst);
    emit w->lvHistory->header()->sectionClicked(LogHistoryModel::DateTimeColumn);
    QStringList oldestFirst = newestFirst;
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    QCOMPARE(column(w, LogHistoryModel::DateTimeColumn), oldestFirst);
    QCOMPARE(w->lvHistory->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // A box turns it again.
    w->ckFilterPIPunkbuster->click();
    QCOMPARE(column(w, LogHistoryModel::DateTimeColumn), newestFirst);
}

void tst_LogHistory::followsTheActiveServerWindow() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    auto* other = new frmMainSub;
    l.f.main->AddServerWindow(other);
    UseProfileName(other, "Other");
    QVERIFY(LogFixture::MakeDatabase(other->ProfileFolder()));
    QVERIFY(LogFixture::Insert(other->ProfileFolder() + "/Logging.mdb", "IngameChatLog",
                               LogFixture::ChatLogFields,
                               {{"Chat", "03-01-2024", "10:00:00", "Zed", "from the other server"}}));
    ServerWindows::SetActive(ServerWindows::Of(l.f.window));
    frmLogHistory* w = l.open();
    QCOMPARE(w->model()->rowCount(), 15);
    ServerWindows::SetActive(ServerWindows::Of(other));
    w->ckFilterICConnection->click();
    QCOMPARE(shown(w), (QStringList{"5 | Zed | from the other server | bold | ICCHAT"}));
    ServerWindows::SetActive(ServerWindows::Of(l.f.window));
    w->ckFilterICConnection->click();
    QCOMPARE(w->model()->rowCount(), 15);
}

void tst_LogHistory::noServerWindowGivesAnEmptyList() {
    TestHome home;
    QVERIFY(!frmMain::ActiveForm());
    frmLogHistory w;
    QCOMPARE(w.model()->rowCount(), 0);
    w.ckFilterICChat->click();
    w.rbOptionsShow[0]->click();
    QVERIFY(!w.PrepareHistoryMenu(QPoint(5, 5)));
    w.mnuPlayerAll->trigger();
    w.mnuPlayerSelected->trigger();
    QCOMPARE(w.model()->rowCount(), 0);
}

void tst_LogHistory::openingAgainKeepsTheRows() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    frmLogHistory* w = l.open();
    const QStringList rows = shown(w);
    QVERIFY(LogFixture::Insert(l.file(), "IngameChatLog", LogFixture::ChatLogFields,
                               {{"Chat", "05-01-2024", "10:00:00", "Bob", "later"}}));
    QCOMPARE(l.open(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(shown(w), rows);
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        open += top->objectName() == "frmLogHistory" && top->isVisible();
    QCOMPARE(open, 1);
    // Closed and opened again: loaded afresh.
    w->cmdClose->click();
    QTRY_VERIFY(!DialogRegistry::IsOpen("frmLogHistory"));
    frmLogHistory* again = l.open();
    QVERIFY(again);
    QCOMPARE(again->model()->rowCount(), 16);
}

void tst_LogHistory::columnsEndInsideTheWindow_data() {
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a short line") << "gg" << false;
    QTest::newRow("a line longer than the window") << QString("wall of text ").repeated(40) << true;
}

// The columns fit their contents and the window: the picture, the time and
// the name whole, the happening in the room that is left, a long one ending
// inside the window instead of running past it.
void tst_LogHistory::columnsEndInsideTheWindow() {
    QFETCH(QString, said);
    QFETCH(bool, cut);
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    QVERIFY(LogFixture::Insert(l.file(), "IngameChatLog", LogFixture::ChatLogFields,
                               {{"Chat", "02-01-2024", "10:00:00", "Maximilian the Second", said}}));
    frmLogHistory* w = l.open();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QTreeView* list = w->lvHistory;
    const int designed = w->width();
    // What the rows ask for in a column.
    const auto wanted = [list](int c) {
        return static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
    };
    for (int width : {designed, designed + 400}) {
        w->resize(width, w->height());
        QCoreApplication::processEvents();
        int sum = 0;
        for (int c = 0; c < LogHistoryModel::ColumnCount; ++c)
            sum += list->columnWidth(c);
        QCOMPARE(sum, list->viewport()->width());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        for (int c : {int(LogHistoryModel::IconColumn), int(LogHistoryModel::DateTimeColumn),
                      int(LogHistoryModel::NameColumn)})
            QVERIFY2(
                list->columnWidth(c) >= wanted(c),
                qPrintable(QString("column %1: %2 < %3").arg(c).arg(list->columnWidth(c)).arg(wanted(c))));
        // The happening takes the room that is left, whole where that is enough.
        const int happening = LogHistoryModel::HappeningColumn;
        const int room = list->viewport()->width() - (sum - list->columnWidth(happening));
        if (width > designed) QCOMPARE(wanted(happening) > room, cut);
    }
}

// A name as the game printed it shows as the other lists show names,
// without its colour codes, and still leads to its player's rows; a
// happening longer than its column goes on in further lines of its row.
void tst_LogHistory::colouredNamesAndLongHappeningsReadWhole() {
    LogWindow l;
    QVERIFY(LogFixture::FillEveryKind(l.file()));
    const QString said = QString("anyone up for a clan match tonight? ").repeated(6).trimmed();
    QVERIFY(LogFixture::Insert(l.file(), "IngameChatLog", LogFixture::ChatLogFields,
                               {{"Chat", "02-01-2024", "10:00:00", "^1Max^7imilian", said},
                                {"Connect", "02-01-2024", "09:00:00", "^1Max^7imilian", QVariant()}}));
    frmLogHistory* w = l.open();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    const int row = rowOf(w, said);
    QVERIFY(row >= 0);
    QCOMPARE(column(w, LogHistoryModel::NameColumn).at(row), QString("Maximilian"));
    QVERIFY(!column(w, LogHistoryModel::NameColumn).join("").contains('^'));

    // Every word of the long line has room in its row.
    QTreeView* list = w->lvHistory;
    const QModelIndex happening = w->model()->index(row, LogHistoryModel::HappeningColumn);
    QTRY_VERIFY_WITH_TIMEOUT(list->visualRect(happening).height() >
                                 list->visualRect(happening.siblingAtRow(row == 0 ? 1 : 0)).height(),
                             5000);
    QFont bold = list->font();
    bold.setBold(true);
    const int textWidth = list->columnWidth(LogHistoryModel::HappeningColumn) - 8;
    const int needed =
        QFontMetrics(bold).boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, said).height();
    QVERIFY2(list->visualRect(happening).height() >= needed,
             qPrintable(QString("%1 < %2").arg(list->visualRect(happening).height()).arg(needed)));
    // The list still ends inside the window.
    QVERIFY(!list->horizontalScrollBar()->isVisible());

    // The row's player is the stored name: the menu shows it clean, and
    // Player All finds the rows of that name.
    QVERIFY(menuOn(w, said));
    QCOMPARE(w->mnuPlayerAll->text(), QString("Show all activities of: Maximilian"));
    w->mnuPlayerAll->trigger();
    QCOMPARE(column(w, LogHistoryModel::HappeningColumn), (QStringList{"JOINED THE SERVER!", said}));
}

QTEST_MAIN(tst_LogHistory)
#include "tst_LogHistory.moc"
