/*
 * Checks the sorting of tree widget rows by kind: number, date, address, GUID or text. The tests
 * fill a small two-column list, call SortListView or SortAgain and read a column back from top to
 * bottom. The direction is remembered from call to call, so the number of calls made on a list
 * matters: a new list starts ascending and each further SortListView turns it round. The last two
 * tests try the helpers for digits and number keys directly.
 */
#include "core/modSorting.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Gives both cells of a row hidden data with the same number, tag0 and sub0 for the first row, so
// a test can tell whether they moved together. The caller owns the list.
QTreeWidget* makeList(const QList<QStringList>& rows) {
    auto* list = new QTreeWidget;
    list->setColumnCount(2);
    int n = 0;
    for (const QStringList& row : rows) {
        // Passing the list as parent appends the row to it and makes the list its owner.
        auto* item = new QTreeWidgetItem(list, row);
        item->setData(0, Qt::UserRole, QString("tag%1").arg(n));
        item->setData(1, Qt::UserRole, QString("sub%1").arg(n));
        ++n;
    }
    return list;
}

// Counts columns from 0, while SortListView counts from 1. Tests that use both must shift by one.
QStringList column(QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

} // namespace

class tst_modSorting : public QObject {
    Q_OBJECT
private slots:
    void sortsByKind_data();
    void sortsByKind();
    void everyCallFlipsDirection();
    void sortingAgainKeepsDirectionAndClickableHeaders();
    void textsAndTagsUnchanged();
    void complementDigits();
    void numberKeysOrderLikeNumbers();
};

void tst_modSorting::sortsByKind_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("numbers with negatives and decimals")
        << QStringList{"10", "-3", "2.5", "-12", "0"} << 1 << "NUMBER"
        << QStringList{"-12", "-3", "0", "2.5", "10"};
    // Column 1 puts a text that is no number before all numbers. The kind is in small letters
    // here, so its case does not matter.
    QTest::newRow("non-number first in column 1")
        << QStringList{"5", "abc", "1"} << 1 << "number" << QStringList{"abc", "1", "5"};
    // In the second column the number at the start counts and the rest is ignored: 12 ms, 99 and
    // 120 ms sort as 12, 99 and 120. As text, 120 ms would come before 99.
    QTest::newRow("leading number in other columns")
        << QStringList{"120 ms", "12 ms", "n/a", "99"} << 2 << "NUMBER"
        << QStringList{"n/a", "12 ms", "99", "120 ms"};
    // An empty kind sorts as text.
    QTest::newRow("text without regard to case") << QStringList{"bravo", "Alpha", "charlie", "alpha2"} << 1
                                                 << "" << QStringList{"Alpha", "alpha2", "bravo", "charlie"};
    // Day and month must not be compared in the order they are written: 02.01.2024 is in January
    // and comes before 01.02.2024 in February.
    QTest::newRow("dates in time order")
        << QStringList{"02.01.2024 10:00:00", "31.12.2023 23:59:59", "01.02.2024 00:00:00"} << 1 << "DATE"
        << QStringList{"31.12.2023 23:59:59", "02.01.2024 10:00:00", "01.02.2024 00:00:00"};
    // As text the day of month would lead: 01-01-2024 before 31-12-2023.
    QTest::newRow("history dates with four-digit years")
        << QStringList{"15-01-2024 - 08:00:00", "01-01-2024 - 00:00:01", "31-12-2023 - 23:59:59",
                       "01-01-2024 - 00:00:00"}
        << 2 << "date"
        << QStringList{"31-12-2023 - 23:59:59", "01-01-2024 - 00:00:00", "01-01-2024 - 00:00:01",
                       "15-01-2024 - 08:00:00"};
    QTest::newRow("history dates with two-digit years")
        << QStringList{"15-01-24 - 08:00:00", "31-12-23 - 23:59:59"} << 2 << "DATE"
        << QStringList{"31-12-23 - 23:59:59", "15-01-24 - 08:00:00"};
    // As numbers 10.0.0.10 and 10.0.0.2 read alike (10); as text "10" leads "2".
    QTest::newRow("addresses by their four numbers, then the port")
        << QStringList{"x", "10.0.0.10:28961", "10.0.0.2:28960", "10.0.0.10:28960"} << 2 << "ADDRESS"
        << QStringList{"10.0.0.2:28960", "10.0.0.10:28960", "10.0.0.10:28961", "x"};
    // Ports compare as numbers, so 999 comes before 28960. With equal ports the text behind
    // decides, a before B. Five parts make no address, so 1.2.3.4.5 sorts among the other texts,
    // after all addresses, while the empty cell comes first.
    QTest::newRow("address without a port first, what follows it as text")
        << QStringList{"1.2.3.4:28960 B", "bot", "1.2.3.4:999", "1.2.3.4:28960 a",      "1.2.3.4",
                       "Loopback",        "",    "1.2.3.4.5",   "255.255.255.255:65535"}
        << 1 << "address" << QStringList{"",
                                         "1.2.3.4",
                                         "1.2.3.4:999",
                                         "1.2.3.4:28960 a",
                                         "1.2.3.4:28960 B",
                                         "255.255.255.255:65535",
                                         "1.2.3.4.5",
                                         "bot",
                                         "Loopback"};
    // A GUID is numeric only if it has digits throughout. 0a1b2c3d starts with a digit but sorts
    // with the texts, and 99 comes before 123 by value.
    QTest::newRow("GUIDs: the numeric ones by value, then text without regard to case")
        << QStringList{"B2c4d5e6", "123", "0a1b2c3d", "99"} << 2 << "GUID"
        << QStringList{"99", "123", "0a1b2c3d", "B2c4d5e6"};
    // Longer than any number type: compared digit by digit.
    QTest::newRow("numeric GUIDs of any length")
        << QStringList{"110000100000000000000001", "0", "99999999999999999999", "abcd", "ABCE", "0099"} << 1
        << "guid"
        << QStringList{"0", "0099", "99999999999999999999", "110000100000000000000001", "abcd", "ABCE"};
}

void tst_modSorting::sortsByKind() {
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    QFETCH(QString, kind);
    QFETCH(QStringList, ascending);
    QList<QStringList> rows;
    for (const QString& c : cells)
        rows << (column == 1 ? QStringList{c, "x"} : QStringList{"x", c});
    // A fresh list for each data row, so the single call below is its first and sorts ascending.
    std::unique_ptr<QTreeWidget> list(makeList(rows));
    modSorting::SortListView(list.get(), column, kind);
    // The local variable column hides the helper function of that name, so the helper needs the
    // leading colons.
    QCOMPARE(::column(list.get(), column - 1), ascending);
}

// The direction belongs to the list and not to the column: calls one and three sort ascending, two
// and four descending, although the column changes in between.
void tst_modSorting::everyCallFlipsDirection() {
    std::unique_ptr<QTreeWidget> list(makeList({{"2", "b"}, {"1", "a"}, {"3", "c"}}));
    modSorting::SortListView(list.get(), 1, "NUMBER");
    QCOMPARE(column(list.get(), 0), (QStringList{"1", "2", "3"}));
    modSorting::SortListView(list.get(), 1, "NUMBER");
    QCOMPARE(column(list.get(), 0), (QStringList{"3", "2", "1"}));
    // Another column continues the alternation.
    modSorting::SortListView(list.get(), 2, "TEXT");
    QCOMPARE(column(list.get(), 1), (QStringList{"a", "b", "c"}));
    modSorting::SortListView(list.get(), 2, "TEXT");
    QCOMPARE(column(list.get(), 1), (QStringList{"c", "b", "a"}));
}

void tst_modSorting::sortingAgainKeepsDirectionAndClickableHeaders() {
    std::unique_ptr<QTreeWidget> list(makeList({{"2", "b"}, {"1", "a"}, {"3", "c"}}));
    // Set beforehand so that the last check can show that sorting leaves the headers clickable.
    list->header()->setSectionsClickable(true);
    modSorting::SortListView(list.get(), 1, "NUMBER");
    modSorting::SortListView(list.get(), 1, "NUMBER");
    // New rows arrive; the list is sorted again the way it was.
    new QTreeWidgetItem(list.get(), QStringList{"4", "d"});
    // Two sorts have left the list descending. SortAgain must keep that, so the new 4 goes to the
    // top, whereas SortListView would turn the order round.
    modSorting::SortAgain(list.get(), 1, "NUMBER");
    QCOMPARE(column(list.get(), 0), (QStringList{"4", "3", "2", "1"}));
    QVERIFY(list->header()->sectionsClickable());
}

void tst_modSorting::textsAndTagsUnchanged() {
    std::unique_ptr<QTreeWidget> list(makeList({{"007", "x"}, {"1e1", "y"}, {" 3 ", "z"}}));
    modSorting::SortListView(list.get(), 1, "NUMBER");
    // The cells count as 3, 7 and 10, yet blanks, leading zeros and exponent must still be there
    // afterwards. Sorting may not leave its own keys in the cells.
    QCOMPARE(column(list.get(), 0), (QStringList{" 3 ", "007", "1e1"}));
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        QVERIFY(item->data(0, Qt::UserRole).toString().startsWith("tag"));
        // Both prefixes are three letters long, so what remains is the row number, which has to be
        // the same in both columns.
        QCOMPARE(item->data(0, Qt::UserRole).toString().mid(3),
                 item->data(1, Qt::UserRole).toString().mid(3));
    }
}

void tst_modSorting::complementDigits() {
    // Each digit becomes nine minus itself, which reverses the text order of numbers of equal
    // length: 03 and 12 become 96 and 87. Negative numbers need this, as -12 comes before -3.
    QCOMPARE(modSorting::ComplementDigits("0123.5"), QString("9876.4"));
    // A minus becomes a blank, which sorts before any digit. Other characters stay as they are.
    QCOMPARE(modSorting::ComplementDigits("-1a"), QString(" 8a"));
}

void tst_modSorting::numberKeysOrderLikeNumbers() {
    // Listed in ascending order, so comparing neighbours is enough. The pair -12.75 and -12.5
    // tests decimals below zero, and the values around 0 test the change of sign.
    const QList<double> values{-1e6, -12.75, -12.5, -1, -0.001, 0, 0.001, 1, 12.5, 1e6};
    for (int i = 1; i < values.size(); ++i)
        QVERIFY2(modSorting::NumberSortKey(values[i - 1]) < modSorting::NumberSortKey(values[i]),
                 qPrintable(QString::number(values[i])));
}

QTEST_MAIN(tst_modSorting)
#include "tst_modSorting.moc"
