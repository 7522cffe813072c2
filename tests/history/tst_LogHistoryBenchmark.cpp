// A long history in the "Log History" window: 100,000 logged players and
// 1,000 rows in each other table. QBENCHMARK reports what a refresh, a box
// click and "Player All" cost; the figures are printed, never compared:
// only the rows are checked.
#include "LogHistoryFixture.h"
#include "ServerWindowFixture.h"
#include "history/LogHistoryModel.h"
#include "history/frmLogHistory.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QDateTime>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

// Qt Test runs these slots in the order they are declared, and they share one database and one
// window. initTestCase fills Logging.mdb once, and each test hands the full, unfiltered row list
// on to the next. The last test adds records to the shared file, so a test that counts on the
// first 100,000 players has to come before it.
class tst_LogHistoryBenchmark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refresh();
    void boxClick();
    void playerAll();
    void scrollsToTheEnd();
    void aLongerTableGivesItsNewestRecords();

private:
    // Declared before w_, so that w_ is also destroyed first when members go in reverse order.
    std::unique_ptr<ServerWindowFixture> f_;
    std::unique_ptr<frmLogHistory> w_;
    QString file_;
};

constexpr int kLoggerRows = 100000;
constexpr int kOtherRows = 1000;
// The list's full length is 100,000 + 4 * 1,000 = 104,000 rows.
constexpr int kAllRows = kLoggerRows + 4 * kOtherRows;

namespace {

// One row a minute from the first of December 2023.
QPair<QString, QString> at(int minute) {
    // Minute 1441 gives 02-12-2023 and 00:01:00, so a higher number is a later record.
    const QDateTime t = QDateTime(QDate(2023, 12, 1), QTime(0, 0)).addSecs(60LL * minute);
    return {t.toString("dd-MM-yyyy"), t.toString("HH:mm:ss")};
}

// The counter sets the time, the GUID and the name together: from 100000 with count 50000 gives
// "Later 100000" to "Later 149999", all newer than the first batch.
QList<QVariantList> loggerRows(int from, int count, const QString& prefix) {
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = from; i < from + count; ++i) {
        const auto [date, time] = at(i);
        rows.append({"Status", date, time, "3", "guid" + QString::number(i), prefix + QString::number(i),
                     "10.0.0.3:28960"});
    }
    return rows;
}

} // namespace

void tst_LogHistoryBenchmark::initTestCase() {
    f_ = std::make_unique<ServerWindowFixture>();
    QVERIFY(LogFixture::MakeDatabase(f_->window->ProfileFolder()));
    file_ = f_->window->ProfileFolder() + "/Logging.mdb";
    QVERIFY(LogFixture::Insert(file_, "PlayerLogger", LogFixture::PlayerLoggerFields,
                               loggerRows(0, kLoggerRows, "Logged ")));
    const char* types[] = {"Chat", "Connect", "Disconnect", "Timeout"};
    QList<QVariantList> chatLog, moderation, kicks, bans;
    // Names repeat every 100 rows and types every 4, so P7 gets rows 7, 107 to 907 in each table.
    // As 100 is a multiple of 4, all ten of its chat-log rows are "Timeout".
    for (int i = 0; i < kOtherRows; ++i) {
        const auto [date, time] = at(i);
        const QString name = "P" + QString::number(i % 100);
        chatLog.append({types[i % 4], date, time, name, "line " + QString::number(i)});
        moderation.append({date, time, name, "noob", "BWK", "1/3"});
        kicks.append({date, time, "3", "1234", name, "10.0.0.3:28960", "CK"});
        bans.append({date, time, "3", "abcd", name, "10.0.0.3:28960", "B", "r", "p"});
    }
    QVERIFY(LogFixture::Insert(file_, "IngameChatLog", LogFixture::ChatLogFields, chatLog));
    QVERIFY(LogFixture::Insert(file_, "IngameChat", LogFixture::IngameChatFields, moderation));
    QVERIFY(LogFixture::Insert(file_, "KickCenter", LogFixture::KickCenterFields, kicks));
    QVERIFY(LogFixture::Insert(file_, "Punkbuster", LogFixture::PunkbusterFields, bans));
    w_ = std::make_unique<frmLogHistory>();
}

void tst_LogHistoryBenchmark::cleanupTestCase() {
    w_.reset();
    f_.reset();
}

void tst_LogHistoryBenchmark::refresh() {
    QBENCHMARK {
        w_->RefreshHistory();
    }
    QCOMPARE(w_->model()->rowCount(), kAllRows);
}

void tst_LogHistoryBenchmark::boxClick() {
    // Qt Test decides how often the body runs
    QBENCHMARK {
        w_->ckFilterPIStatus->click();
    }
    // Each run toggles the box and the number of runs is up to Qt Test, so either state may be the
    // last. Ticked leaves 104,000 - 100,000 = 4,000 rows, since all logged players are of type
    // "Status".
    QCOMPARE(w_->model()->rowCount(), w_->ckFilterPIStatus->isChecked() ? kAllRows - kLoggerRows : kAllRows);
    // Unticks the box if need be, because the later tests expect all rows.
    if (w_->ckFilterPIStatus->isChecked()) w_->ckFilterPIStatus->click();
    QCOMPARE(w_->model()->rowCount(), kAllRows);
}

void tst_LogHistoryBenchmark::playerAll() {
    w_->RefreshHistory();
    const QModelIndex row = w_->model()->index(0, LogHistoryModel::NameColumn);
    // The newest row is a logged player's; pick a chatting one.
    int chatRow = -1;
    for (int r = 0; r < w_->model()->rowCount() && chatRow < 0; ++r)
        if (w_->model()->rows().at(r).name == "P7") chatRow = r;
    QVERIFY(row.isValid() && chatRow >= 0);
    w_->lvHistory->selectionModel()->select(w_->model()->index(chatRow, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QBENCHMARK {
        w_->mnuPlayerAll_Click();
        // The view's own rows hold the name too: select one for the next round.
        w_->lvHistory->selectionModel()->select(
            w_->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Ten warnings and ten chat-log rows of P7.
    QCOMPARE(w_->model()->rowCount(), 20);
    // Leaves the player's view, outside the timed part, so that the next test finds the full list
    // again.
    w_->rbOptionsShow[0]->click();
    QCOMPARE(w_->model()->rowCount(), kAllRows);
}

void tst_LogHistoryBenchmark::scrollsToTheEnd() {
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->lvHistory->scrollToBottom();
    // Lets pending layout and scroll events run before the bar and the last row's rectangle are
    // read.
    QCoreApplication::processEvents();
    QScrollBar* bar = w_->lvHistory->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    const QRect last = w_->lvHistory->visualRect(w_->model()->index(kAllRows - 1, 1));
    QVERIFY(w_->lvHistory->viewport()->rect().intersects(last));
    w_->hide();
}

// The table grows to 150,000 players, numbered 0 to 149999. With 100,000 kept, numbers 50000 to
// 149999 stay, and the total is still 104,000.
void tst_LogHistoryBenchmark::aLongerTableGivesItsNewestRecords() {
    QVERIFY(LogFixture::Insert(file_, "PlayerLogger", LogFixture::PlayerLoggerFields,
                               loggerRows(kLoggerRows, kLoggerRows / 2, "Later ")));
    w_->RefreshHistory();
    QCOMPARE(w_->model()->rowCount(), kAllRows);
    // The oldest 50,000 logged rows are left out.
    int logged = 0, oldest = kLoggerRows;
    // Starting oldest at 100,000 makes the check fail if no "Logged " row is left. The prefix has
    // seven characters, so mid(7) turns "Logged 50000" into 50000.
    for (const LogHistory::Row& r : w_->model()->rows()) {
        if (r.icon != 1) continue;
        ++logged;
        if (r.name.startsWith("Logged ")) oldest = std::min(oldest, r.name.mid(7).toInt());
    }
    QCOMPARE(logged, kLoggerRows);
    QCOMPARE(oldest, kLoggerRows / 2);
}

QTEST_MAIN(tst_LogHistoryBenchmark)
#include "tst_LogHistoryBenchmark.moc"
