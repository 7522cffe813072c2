// A list's columns fit what the list holds and the list's width: the last
// column takes the room over, names and reasons give way when it is narrow,
// the longest first, and an address is never cut for them. The widths are
// compared with what the list itself asks for its cells and headers, never
// with pixel values: the fonts of the machine decide those.
#include "platform/FittedColumns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

enum { Id, Player, Address, Reason, Rate, Columns };

// A player list as the server windows keep one: numbers, a name, an
// address, a reason, a number last.
struct List {
    QTreeWidget tree;
    FittedColumns* fitter = nullptr;
    List() {
        tree.setColumnCount(Columns);
        tree.setHeaderLabels({"ID", "Player", "Address", "Reason", "Rate"});
        tree.setRootIsDecorated(false);
        tree.header()->setSortIndicatorShown(true);
        fitter = FittedColumns::Install(&tree,
                                        {{.widest = "99"},
                                         {.yields = true},
                                         {.widest = "999.999.999.999:99999"},
                                         {.yields = true},
                                         {.widest = "999999"}},
                                        400);
    }
    void add(const QString& name, const QString& address, const QString& reason) {
        new QTreeWidgetItem(&tree, {"7", name, address, reason, "25000"});
    }
    // Shown with a viewport of the width.
    bool showAt(int viewport) {
        tree.show();
        if (!QTest::qWaitForWindowExposed(&tree)) return false;
        tree.resize(viewport + tree.width() - tree.viewport()->width(), 300);
        QCoreApplication::processEvents();
        return tree.viewport()->width() == viewport;
    }
    int width(int column) const { return tree.columnWidth(column); }
    int sum() const {
        int all = 0;
        for (int c = 0; c < Columns; ++c)
            all += width(c);
        return all;
    }
    // What the list asks for a column's cells and its header.
    int cells(int column) const {
        return static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(column);
    }
    int header(int column) const { return tree.header()->sectionSizeHint(column); }
};

const QString kLongAddress = "[2001:db8:85a3:1234:5678:8a2e:370:7334]:28960";
const QString kLongReason = "Advertising another server's address in the chat, again and again";

} // namespace

class tst_FittedColumns : public QObject {
    Q_OBJECT
private slots:
    void columnsFitContentsAndWidth_data();
    void columnsFitContentsAndWidth();
    void rowsThatComeAndGoRefitTheColumns();
    void aListNotShownGetsItsDesignedWidth();
};

// How wide the list is against what its columns need whole.
enum class Room { Over, Exact, ReasonAlone, Both, FarTooNarrow };

void tst_FittedColumns::columnsFitContentsAndWidth_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<Room>("room");
    QTest::addColumn<bool>("nameCut");
    QTest::addColumn<bool>("reasonCut");
    QTest::newRow("room over") << "Sniper"
                               << "Camping" << Room::Over << false << false;
    QTest::newRow("exactly enough") << "Sniper" << kLongReason << Room::Exact << false << false;
    QTest::newRow("short: the long reason gives way, the name stays whole")
        << "ThirtyThreeCharactersAreTheWidth" << kLongReason << Room::ReasonAlone << false << true;
    QTest::newRow("shorter: the name gives way too")
        << "ThirtyThreeCharactersAreTheWidth" << kLongReason << Room::Both << true << true;
    QTest::newRow("far too narrow: the list scrolls sideways")
        << "ThirtyThreeCharactersAreTheWidth" << kLongReason << Room::FarTooNarrow << true << true;
}

void tst_FittedColumns::columnsFitContentsAndWidth() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(Room, room);
    QFETCH(bool, nameCut);
    QFETCH(bool, reasonCut);
    List l;
    l.add(name, kLongAddress, reason);
    l.add("Max", "10.0.0.3:28960", "Spawn killing");
    QVERIFY(l.showAt(600));
    // What the columns need whole: at a wide list every one but the last,
    // which takes the room over; the last at a narrow one.
    const QList<int> wide = l.fitter->WidthsAt(5000);
    int whole = l.fitter->WidthsAt(1)[Rate];
    for (int c = 0; c < Rate; ++c)
        whole += wide[c];
    const int gap = l.cells(Reason) - l.cells(Player); // the longer text's lead
    QVERIFY(gap > 20);
    const int viewport = room == Room::Over          ? whole + 300
                         : room == Room::Exact       ? whole
                         : room == Room::ReasonAlone ? whole - gap / 2
                         : room == Room::Both        ? whole - gap - 20
                                                     : 100;
    QVERIFY(l.showAt(viewport));

    // The address, the numbers and every header are whole, whatever the width.
    for (int c = 0; c < Columns; ++c) {
        QVERIFY2(l.width(c) >= l.header(c), qPrintable(QString("header %1").arg(c)));
        if (c != Player && c != Reason)
            QVERIFY2(l.width(c) >= l.cells(c),
                     qPrintable(QString("column %1: %2 < %3").arg(c).arg(l.width(c)).arg(l.cells(c))));
    }
    QCOMPARE(l.width(Player) < l.cells(Player), nameCut);
    QCOMPARE(l.width(Reason) < l.cells(Reason), reasonCut);
    if (room == Room::FarTooNarrow) {
        QVERIFY(l.sum() > viewport);
        QVERIFY(l.tree.horizontalScrollBar()->isVisible());
        return;
    }
    // The columns fill the list, without a scroll bar.
    QCOMPARE(l.sum(), viewport);
    QVERIFY(!l.tree.horizontalScrollBar()->isVisible());
    if (room == Room::Over) QVERIFY(l.width(Rate) - l.cells(Rate) >= 300);
    // The longer text gave way first: where both are cut they end level.
    if (nameCut) QVERIFY(std::abs(l.width(Player) - l.width(Reason)) <= 1);
}

// A longer name coming in widens its column at the cost of the last one;
// when it goes, the column narrows again.
void tst_FittedColumns::rowsThatComeAndGoRefitTheColumns() {
    List l;
    l.add("Max", "10.0.0.3:28960", "Camping");
    QVERIFY(l.showAt(1200));
    const int player = l.width(Player);
    const int rate = l.width(Rate);
    QVERIFY(player >= l.cells(Player));

    auto* longer =
        new QTreeWidgetItem(&l.tree, {"9", "A name far longer than Max", "10.0.0.9:28960", "", "1"});
    QTRY_VERIFY(l.width(Player) > player);
    QVERIFY(l.width(Player) >= l.cells(Player));
    QCOMPARE(l.sum(), l.tree.viewport()->width());
    QCOMPARE(l.width(Rate), rate - (l.width(Player) - player));

    delete longer;
    QTRY_COMPARE(l.width(Player), player);
    QCOMPARE(l.width(Rate), rate);

    // A name changed in its row counts as well.
    l.tree.topLevelItem(0)->setText(Player, "Maximilian the Second of Everything");
    QTRY_VERIFY(l.width(Player) >= l.cells(Player));
    QVERIFY(l.width(Player) > player);
}

// Before it is first shown a list is laid out for the width it was
// designed for, headers whole.
void tst_FittedColumns::aListNotShownGetsItsDesignedWidth() {
    List l;
    QCOMPARE(l.sum(), 400);
    for (int c = 0; c < Columns; ++c)
        QVERIFY(l.width(c) >= l.header(c));
}

QTEST_MAIN(tst_FittedColumns)
#include "tst_FittedColumns.moc"
