// The text of the "History" window for one row of each history list, byte
// for byte, and the sort kinds of the lists' columns.
#include "history/HistoryDetails.h"
#include "history/HistoryStore.h"

#include <QtTest>

using HistoryStore::List;

// Checks the text built for one history row, and the sort kind of each list column, without
// opening a window. The two table-driven tests take a list and their expected values from a
// function of the same name ending in _data, and run once per named row there. Cells stand in
// column order: database ID first, then date and time as one cell, then the list's own fields.
class tst_HistoryDetails : public QObject {
    Q_OBJECT
private slots:
    void detailsOfARow_data();
    void detailsOfARow();
    void infoPanelLeavesOutTheDatabaseId();
    void columnsSortByTheirKind_data();
    void columnsSortByTheirKind();
};

void tst_HistoryDetails::detailsOfARow_data() {
    QTest::addColumn<List>("list");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("details");

    const QString at = "31-12-2023 - 23:59:59";
    // Labels are padded to 13 characters, so all values start in the same column. The code CB
    // turns into words; the other cells appear as they are.
    QTest::newRow("Kick Center, every value")
        << List::KickCenter
        << QStringList{"7", at, "3", "48", "1234abcd", "Bob", "10.0.0.3:28960", "25000", "CB", "camping"}
        << "Database ID: 7\r\nDate/Time:   " + at +
               "\r\nID:          3\r\nPing:        48\r\nGUID:        1234abcd\r\nPlayer:      Bob\r\n"
               "Address:     10.0.0.3:28960\r\nRate:        25000\r\nType:        Client Ban\r\n"
               "Reason:      camping";
    // Blank cells lose their whole line, label included. An ID of "ALL" is left out too, though a
    // number there is printed.
    QTest::newRow("Kick Center, kick of everybody")
        << List::KickCenter << QStringList{"2", at, "ALL", "", "", "All Players", "", "", "KA", "restart"}
        << "Database ID: 2\r\nDate/Time:   " + at +
               "\r\nPlayer:      All Players\r\nType:        Kick All\r\nReason:      restart";
    // The break belongs to the line before it, so without a reason the text ends in "\r\n".
    QTest::newRow("Kick Center, no reason ends with the type line's break")
        << List::KickCenter << QStringList{"4", at, "", "", "", "Bob", "", "", "NK", ""}
        << "Database ID: 4\r\nDate/Time:   " + at + "\r\nPlayer:      Bob\r\nType:        Name Kick\r\n";
    // The type line is no ordinary blank: with an unknown code such as XX it stays, as label and
    // padding with nothing behind.
    QTest::newRow("Kick Center, a code without words")
        << List::KickCenter << QStringList{"5", at, "1", "", "", "", "", "", "XX", "r"}
        << "Database ID: 5\r\nDate/Time:   " + at + "\r\nID:          1\r\nType:        \r\nReason:      r";
    // In this list the player label has no colon, but six letters and seven spaces still make 13
    // characters. The private reason comes before the public one.
    QTest::newRow("Punkbuster, empty ID")
        << List::Punkbuster
        << QStringList{"9", at, "", "abcdef", "Bob", "10.0.0.3:28960", "10", "K", "private", "aimbot"}
        << "Database ID: 9\r\nDate/Time:   " + at +
               "\r\nGUID:        abcdef\r\nPlayer       Bob\r\nAddress:     10.0.0.3:28960\r\n"
               "Minutes:     10\r\nType:        Kick\r\nPvt. Reason: private\r\nReason:      aimbot";
    QTest::newRow("Punkbuster, GUID ban")
        << List::Punkbuster << QStringList{"3", at, "4", "abcdef", "Al", "", "", "GB", "", "wallhack"}
        << "Database ID: 3\r\nDate/Time:   " + at +
               "\r\nID:          4\r\nGUID:        abcdef\r\nPlayer       Al\r\nType:        GUID Ban\r\n"
               "Reason:      wallhack";
    // Chat labels are padded to 20 characters, the room "Kicked/Warned for:" needs.
    QTest::newRow("Ingame Chat, a ban")
        << List::IngameChat << QStringList{"11", at, "Bob", "noob", "BWB", "MAX (3)"}
        << "Database ID:        11\r\nDate/Time:          " + at +
               "\r\nPlayer:             Bob\r\nKicked/Warned for:  noob\r\nType:               Badwords "
               "Ban\r\n"
               "Warnings:           MAX (3)";
    QTest::newRow("Ingame Chat, no warnings")
        << List::IngameChat << QStringList{"12", at, "Al", "www", "ADWARN", ""}
        << "Database ID:        12\r\nDate/Time:          " + at +
               "\r\nPlayer:             Al\r\nKicked/Warned for:  www\r\nType:               Advertising "
               "Warning\r\n";
}

void tst_HistoryDetails::detailsOfARow() {
    QFETCH(List, list);
    QFETCH(QStringList, cells);
    QFETCH(QString, details);
    QCOMPARE(HistoryDetails::Text(list, cells), details);
}

void tst_HistoryDetails::infoPanelLeavesOutTheDatabaseId() {
    // With ID, GUID, address, minutes and both reasons blank, cutting the first line must leave
    // the date on top and keep the final break.
    const QStringList cells{"9", "01-01-2024 - 00:00:01", "", "", "Bob", "", "", "B", "", ""};
    QCOMPARE(HistoryDetails::WithoutFirstLine(HistoryDetails::Text(List::Punkbuster, cells)),
             QString("Date/Time:   01-01-2024 - 00:00:01\r\nPlayer       Bob\r\nType:        Ban\r\n"));
}

void tst_HistoryDetails::columnsSortByTheirKind_data() {
    QTest::addColumn<List>("list");
    // An empty string is a kind too: that column sorts, but names no special order. Only a missing
    // value becomes "-".
    QTest::addColumn<QStringList>("kinds"); // "-": the column does not sort
    QTest::newRow("Kick Center") << List::KickCenter
                                 << QStringList{"-", "DATE",    "NUMBER", "NUMBER", "GUID",
                                                "",  "ADDRESS", "NUMBER", "",       ""};
    QTest::newRow("Punkbuster") << List::Punkbuster << QStringList{"-",       "DATE",   "NUMBER", "GUID", "",
                                                                   "ADDRESS", "NUMBER", "",       "",     ""};
    QTest::newRow("Ingame Chat") << List::IngameChat << QStringList{"-", "DATE", "", "", "", ""};
}

void tst_HistoryDetails::columnsSortByTheirKind() {
    QFETCH(List, list);
    QFETCH(QStringList, kinds);
    QStringList got;
    // Two columns, database ID and date/time, come before the fields, hence the inclusive bound:
    // the four chat fields give c from 0 to 5.
    for (int c = 0; c <= int(HistoryStore::Of(list).fields.size()) + 1; ++c)
        got << HistoryStore::SortKind(list, c).value_or("-");
    QCOMPARE(got, kinds);
}

QTEST_GUILESS_MAIN(tst_HistoryDetails)
#include "tst_HistoryDetails.moc"
