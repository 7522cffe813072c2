// A long Kick Center history: the list shows the newest rows a list holds,
// and QBENCHMARK reports what its reload and a sort by date cost. The
// figures are printed, never compared: only the rows are checked.
#include "HistoryFixture.h"
#include "ServerWindowFixture.h"
#include "server/frmMainSubTabs.h"

#include <QDateTime>
#include <QHeaderView>
#include <QTest>

using namespace History;

class tst_HistoryBenchmark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void reloadShowsTheNewestRows();
    void sortByDate();

private:
    std::unique_ptr<HistoryWindow> f_;
};

constexpr int kTableRows = 100000;

void tst_HistoryBenchmark::initTestCase() {
    f_ = std::make_unique<HistoryWindow>();
    QList<QStringList> rows;
    rows.reserve(kTableRows);
    // One row a minute, the oldest first.
    const QDateTime start(QDate(2023, 12, 1), QTime(0, 0));
    for (int i = 0; i < kTableRows; ++i) {
        const QDateTime at = start.addSecs(60LL * i);
        rows << Row(List::KickCenter, at.toString("dd-MM-yyyy"), at.toString("HH:mm:ss"),
                    "Player " + QString::number(i + 1));
    }
    QVERIFY(Insert(f_->loggingFile(), List::KickCenter, rows));
}

void tst_HistoryBenchmark::cleanupTestCase() {
    f_.reset();
}

void tst_HistoryBenchmark::reloadShowsTheNewestRows() {
    QTreeWidget* list = PageOf<HistoryTab>(f_->window)->lvKickCenter;
    QBENCHMARK {
        f_->window->Features().history->HistoryKICK();
    }
    QCOMPARE(list->topLevelItemCount(), HistoryStore::MaxRows);
    const int first = kTableRows - HistoryStore::MaxRows + 1;
    QCOMPARE(list->topLevelItem(0)->text(0), QString::number(first));
    QCOMPARE(list->topLevelItem(HistoryStore::MaxRows - 1)->text(0), QString::number(kTableRows));
    QCOMPARE(list->topLevelItem(0)->text(HistoryStore::Cell(List::KickCenter, "Player")),
             "Player " + QString::number(first));
}

void tst_HistoryBenchmark::sortByDate() {
    QTreeWidget* list = PageOf<HistoryTab>(f_->window)->lvKickCenter;
    f_->window->Features().history->HistoryKICK();
    QBENCHMARK {
        emit list->header()->sectionClicked(1);
    }
    // Every sort flips the direction; the rows are in time order either way.
    const bool ascending = list->property("sortOrder").toInt() == Qt::AscendingOrder;
    const QString oldest = QString::number(kTableRows - HistoryStore::MaxRows + 1);
    const QString newest = QString::number(kTableRows);
    QCOMPARE(list->topLevelItemCount(), HistoryStore::MaxRows);
    QCOMPARE(list->topLevelItem(0)->text(0), ascending ? oldest : newest);
    QCOMPARE(list->topLevelItem(HistoryStore::MaxRows - 1)->text(0), ascending ? newest : oldest);
}

QTEST_MAIN(tst_HistoryBenchmark)
#include "tst_HistoryBenchmark.moc"
