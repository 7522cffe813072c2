// The time and date texts of the chat page and the chat tables.
#include "core/TimeText.h"

#include <QTest>

class tst_TimeText : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void dateText_data();
    void dateText();
};

void tst_TimeText::timeText_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00";
    QTest::newRow("one digit each") << QTime(9, 5, 7) << "09:05:07";
    // Milliseconds are cut off, not rounded: 21:04:59.999 stays at second 59 instead of becoming
    // 21:05:00.
    QTest::newRow("afternoon, 24 hours") << QTime(21, 4, 59, 999) << "21:04:59";
    QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59";
    // A null QTime gives an empty text, so it can't be mistaken for midnight, which gives
    // 00:00:00.
    QTest::newRow("no time") << QTime() << "";
}

void tst_TimeText::timeText() {
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(TimeText::Of(time), text);
}

void tst_TimeText::dateText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("day first") << QDate(2024, 5, 17) << "17-05-2024";
    // With both numbers below 13, only the order tells day from month: 2 January gives 02-01.
    QTest::newRow("one digit each") << QDate(2026, 1, 2) << "02-01-2026";
    // The year is padded to four digits, so 999 becomes 0999.
    QTest::newRow("year below 1000") << QDate(999, 12, 31) << "31-12-0999";
    QTest::newRow("no date") << QDate() << "";
}

void tst_TimeText::dateText() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(TimeText::DateOf(date), text);
}

QTEST_MAIN(tst_TimeText)
#include "tst_TimeText.moc"
