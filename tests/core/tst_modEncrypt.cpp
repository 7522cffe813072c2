#include "core/modEncrypt.h"
#include "platform/Cp1252.h"

#include <QRegularExpression>
#include <QTest>

using namespace modEncrypt;

class tst_modEncrypt : public QObject {
    Q_OBJECT
private slots:
    void everyCodeAndMultiplierRoundTrips();
    void knownGroupReadsBack();
    void scrambledTextIsPrintableGroups();
    void sameSecretTwiceReadsBackTheSame();
    void emptyStaysEmpty();
    void garbageNeverCrashes_data();
    void garbageNeverCrashes();
};

void tst_modEncrypt::everyCodeAndMultiplierRoundTrips() {
    for (int code = 0; code <= 255; ++code) {
        for (int m = 10; m <= 28; ++m) {
            const QString group = ScrambleCode(code, m);
            const QString back = UnscramblePassword(group);
            QCOMPARE(back, Cp1252::decode(QByteArray(1, char(code))));
        }
    }
    QString all;
    for (int code = 1; code <= 255; ++code)
        all += Cp1252::decode(QByteArray(1, char(code)));
    QCOMPARE(UnscramblePassword(ScramblePassword(all)), all);
}

void tst_modEncrypt::knownGroupReadsBack() {
    // 'a' (97) with multiplier 10: p = 2580, value 251080 = 29,2,73 in base 93.
    QCOMPARE(ScrambleCode(97, 10), QString("3>#j"));
    QCOMPARE(UnscramblePassword("3>#j"), QString("a"));
}

void tst_modEncrypt::scrambledTextIsPrintableGroups() {
    const QString s = ScramblePassword("rc0n p@ss\"word;\xE9");
    static const QRegularExpression shape("^([34][!-}]+)+$");
    QVERIFY(shape.match(s).hasMatch());
    int pos = 0;
    while (pos < s.size()) {
        const int n = s[pos].digitValue();
        QVERIFY(n == 3 || n == 4);
        pos += n + 1;
    }
    QCOMPARE(pos, int(s.size()));
    QVERIFY(!s.contains('\r') && !s.contains('\n'));
}

void tst_modEncrypt::sameSecretTwiceReadsBackTheSame() {
    const QString secret = "a fairly long rcon password 0123456789";
    QString first = ScramblePassword(secret), second;
    for (int i = 0; i < 5 && (second.isEmpty() || second == first); ++i)
        second = ScramblePassword(secret);
    QVERIFY(first != second);
    QCOMPARE(UnscramblePassword(first), secret);
    QCOMPARE(UnscramblePassword(second), secret);
}

void tst_modEncrypt::emptyStaysEmpty() {
    QCOMPARE(ScramblePassword(""), QString());
    QCOMPARE(UnscramblePassword(""), QString());
}

void tst_modEncrypt::garbageNeverCrashes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain password") << "secret";
    QTest::newRow("digit at end") << "3>#j4";
    QTest::newRow("zero length digit") << "0000";
    QTest::newRow("nine length") << "9!!!!!!!!!";
    QTest::newRow("out of range chars") << QString("3\x01\x02~");
    QTest::newRow("non latin") << QString::fromUtf8("4ЖЖЖЖ");
    QTest::newRow("huge value") << "4}}}}";
}

void tst_modEncrypt::garbageNeverCrashes() {
    QFETCH(QString, text);
    const QString out = UnscramblePassword(text);
    QVERIFY(out.size() <= text.size());
}

QTEST_MAIN(tst_modEncrypt)
#include "tst_modEncrypt.moc"
