/*
 * Checks two reversible text encodings. The scrambler turns each character into a group made of a
 * length digit and base-93 digits, and needs no password; UnscramblePassword reads such text
 * leniently, UnscrambleExact only if it has the scrambler's own form. The password cipher writes
 * each Windows-1252 code plus the password sum S as a decimal field and ends with the sum of the
 * fields. Its tests go from known cipher texts through round trips to damaged text, wrong
 * passwords and the upper limit of S.
 */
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
    void exactReadingKnowsTheScramblersOwnText();
    void exactReadingRefusesOtherText_data();
    void exactReadingRefusesOtherText();

    void cipherTextOfKnownPlainText_data();
    void cipherTextOfKnownPlainText();
    void cipherRoundTrips_data();
    void cipherRoundTrips();
    void passwordWithSameSumDecodesTheSame();
    void changedDigitIsCaughtByChecksum_data();
    void changedDigitIsCaughtByChecksum();
    void readChecksum_data();
    void readChecksum();
    void decipherSkipsStrayDotsAndLeadingText_data();
    void decipherSkipsStrayDotsAndLeadingText();
    void decipherRefusesWhatIsNoCipherText_data();
    void decipherRefusesWhatIsNoCipherText();
    void codeOutsideByteRangeMeansWrongPassword_data();
    void codeOutsideByteRangeMeansWrongPassword();
    void passwordTooLongIsRefused();
};

void tst_modEncrypt::everyCodeAndMultiplierRoundTrips() {
    for (int code = 0; code <= 255; ++code) {
        // Multipliers 10 to 28 with 256 codes make 4864 groups, each of which must lead back to
        // its code whatever multiplier was used.
        for (int m = 10; m <= 28; ++m) {
            const QString group = ScrambleCode(code, m);
            const QString back = UnscramblePassword(group);
            QCOMPARE(back, Cp1252::decode(QByteArray(1, char(code))));
        }
    }
    QString all;
    // Starts at 1: code 0 is covered by the single groups above but left out of the joined text.
    for (int code = 1; code <= 255; ++code)
        all += Cp1252::decode(QByteArray(1, char(code)));
    QCOMPARE(UnscramblePassword(ScramblePassword(all)), all);
}

void tst_modEncrypt::knownGroupReadsBack() {
    // 'a' (97) with multiplier 10: p = 2580, value 251080 = 29,2,73 in base 93.
    QCOMPARE(ScrambleCode(97, 10), QString("3>#j"));
    // The 3 is the number of digits that follow, and each digit is stored as a character counted
    // from '!' (33): 29 gives '>' (62), 2 gives '#' (35), 73 gives 'j' (106).
    QCOMPARE(UnscramblePassword("3>#j"), QString("a"));
}

void tst_modEncrypt::scrambledTextIsPrintableGroups() {
    const QString s = ScramblePassword("rc0n p@ss\"word;\xE9");
    // 93 digit values from '!' (33) run up to '}' (125). That range contains '3' and '4' too, so
    // the pattern alone can't tell where a group starts; the walk below does that.
    static const QRegularExpression shape("^([34][!-}]+)+$");
    QVERIFY(shape.match(s).hasMatch());
    int pos = 0;
    while (pos < s.size()) {
        const int n = s[pos].digitValue();
        QVERIFY(n == 3 || n == 4);
        // Jumps over the length digit and its n characters, for instance 4 places for "3>#j". The
        // walk must end exactly at the end of the text, or a group was cut short.
        pos += n + 1;
    }
    QCOMPARE(pos, int(s.size()));
    QVERIFY(!s.contains('\r') && !s.contains('\n'));
}

void tst_modEncrypt::sameSecretTwiceReadsBackTheSame() {
    const QString secret = "a fairly long rcon password 0123456789";
    QString first = ScramblePassword(secret), second;
    // The same secret may come out the same twice by chance, so up to five more tries are made to
    // get a different text. The empty second lets the loop start.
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
    // A whole group followed by a length digit with nothing behind it.
    QTest::newRow("digit at end") << "3>#j4";
    QTest::newRow("zero length digit") << "0000";
    QTest::newRow("nine length") << "9!!!!!!!!!";
    QTest::newRow("out of range chars") << QString("3\x01\x02~");
    QTest::newRow("non latin") << QString::fromUtf8("4ЖЖЖЖ");
    // The largest value four digits can hold, 93^4 - 1 = 74805200.
    QTest::newRow("huge value") << "4}}}}";
}

void tst_modEncrypt::garbageNeverCrashes() {
    QFETCH(QString, text);
    const QString out = UnscramblePassword(text);
    // Lenient reading promises no particular result for such text, only that it never grows.
    QVERIFY(out.size() <= text.size());
}

void tst_modEncrypt::exactReadingKnowsTheScramblersOwnText() {
    // "3>#j" is itself a valid group: as a secret it must come back as those four characters, not
    // as the 'a' they stand for, so only one layer may be taken off.
    for (const QString& secret :
         {QString(), QString("hunter2"), QString("3>#j"), QString::fromLatin1("p\xE9ss w\"rd;")}) {
        // Repeated because the scrambled text of one secret differs from call to call.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(UnscrambleExact(ScramblePassword(secret)), std::optional<QString>(secret));
    }
    for (int code = 0; code <= 255; ++code)
        for (int m = 10; m <= 28; ++m)
            QVERIFY(UnscrambleExact(ScrambleCode(code, m)).has_value());
}

void tst_modEncrypt::exactReadingRefusesOtherText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("hand-written") << "hunter2";
    QTest::newRow("digits") << "12345678";
    QTest::newRow("group and a stray digit") << "3>#j4";
    QTest::newRow("group cut short") << "3>#";
    QTest::newRow("group and a blank") << "3>#j ";
    // Five characters do follow the 5, but the scrambler writes only groups of length 3 or 4.
    QTest::newRow("group of another length") << "5>#j!!";
    // Turns "3>#j" into "3!#j". The leading digit is now 0 and the value 2 * 93 + 73 = 259, which
    // two digits would hold, so the scrambler wouldn't have written three.
    QTest::newRow("value of too few digits") << ScrambleCode(97, 10).replace(1, 1, QChar('!'));
}

void tst_modEncrypt::exactReadingRefusesOtherText() {
    QFETCH(QString, text);
    // No value at all, as opposed to the empty string that an empty secret gives.
    QCOMPARE(UnscrambleExact(text), std::optional<QString>());
}

// S of a password under the format's addend.
static int sumOf(const QString& password) {
    int s = 0;
    // Goes over Windows-1252 bytes, not QChars. The cast keeps bytes from 128 up positive where
    // char is signed.
    for (char c : Cp1252::encode(password))
        s += static_cast<unsigned char>(c) + AdminControlAddend;
    return s;
}

// Gives the cipher text directly for use in comparisons. A refusal becomes a marker that is no
// valid cipher text, so a test can't pass on it unnoticed.
static QString encrypt(const QString& plain, const QString& password) {
    QString out;
    if (!EncryptWithPassword(plain, password, out)) return QStringLiteral("<overflow>");
    return out;
}

void tst_modEncrypt::cipherTextOfKnownPlainText_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("cipher");
    // S of the password "x": 120 plus the addend, 127 in all.
    const int x = 'x' + AdminControlAddend;
    QTest::newRow("empty plain text") << ""
                                      << "secret"
                                      << ".#0";
    QTest::newRow("empty password") << "AB"
                                    << ""
                                    << ".65.66.#131";
    // Fields 65 + 127 = 192 and 66 + 127 = 193, checksum 385. S goes into every field, hence 2 * x
    // beside 65 + 66 = 131.
    QTest::newRow("AB under x") << "AB"
                                << "x" << QString(".%1.%2.#%3").arg(x + 65).arg(x + 66).arg(2 * x + 131);
    // The euro sign counts by its Windows-1252 code 128, not its Unicode number. The fields are
    // 140, 137 and 255, the checksum is 532.
    QTest::newRow("line end and windows-1252")
        << QString::fromUtf8("\r\n\u20ac") << "x"
        << QString(".%1.%2.%3.#%4").arg(x + 13).arg(x + 10).arg(x + 128).arg(3 * x + 151);
}

void tst_modEncrypt::cipherTextOfKnownPlainText() {
    QFETCH(QString, plain);
    QFETCH(QString, password);
    QFETCH(QString, cipher);
    // The cipher text is appended, so what the caller already had in the string must survive.
    QString out = "kept:";
    QVERIFY(EncryptWithPassword(plain, password, out));
    QCOMPARE(out, "kept:" + cipher);
}

void tst_modEncrypt::cipherRoundTrips_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << ""
                           << "pw";
    QTest::newRow("lines") << "rc0n\r\n127.0.0.1\r\n28960\r\nnone\r\nsay"
                           << "file password";
    QTest::newRow("every byte but 0") << [] {
        QByteArray all;
        for (int c = 1; c <= 255; ++c)
            all.append(char(c));
        return Cp1252::decode(all);
    }() << QString::fromUtf8("p\u00e4ss");
    QTest::newRow("empty password") << "abc"
                                    << "";
}

void tst_modEncrypt::cipherRoundTrips() {
    QFETCH(QString, plain);
    QFETCH(QString, password);
    const QString cipher = encrypt(plain, password);
    // Fields have no leading zeros and are never 0; only the checksum may be 0, as it is for an
    // empty plain text.
    static const QRegularExpression shape("^(\\.[1-9][0-9]*)*\\.#(0|[1-9][0-9]*)$");
    QVERIFY2(shape.match(cipher).hasMatch(), qPrintable(cipher));
    // A line end after the checksum must not matter, as it may when the text comes from a file.
    for (const QString& text : {cipher, cipher + "\r\n"}) {
        const Deciphered d = DecryptWithPassword(text, password);
        QCOMPARE(d.status, CipherStatus::Ok);
        QCOMPARE(d.plain, plain);
        // The same walk without the password finds the form sound.
        QCOMPARE(WalkFields(text), CipherStatus::Ok);
    }
}

void tst_modEncrypt::passwordWithSameSumDecodesTheSame() {
    QCOMPARE(sumOf("ab"), sumOf("ba"));
    // 97 + 100 and 98 + 99 both make 197, and the addend counts twice on either side. Only the sum
    // enters the cipher, so such passwords are interchangeable.
    QCOMPARE(sumOf("ad"), sumOf("bc"));
    const QString plain = "secret\r\nlines";
    const QString cipher = encrypt(plain, "ad");
    QCOMPARE(encrypt(plain, "bc"), cipher);
    const Deciphered d = DecryptWithPassword(cipher, "bc");
    QCOMPARE(d.status, CipherStatus::Ok);
    QCOMPARE(d.plain, plain);
}

void tst_modEncrypt::changedDigitIsCaughtByChecksum_data() {
    QTest::addColumn<QString>("cipher");
    const QString good = encrypt("AB", "x"); // fields 192 and 193
    QVERIFY(good.startsWith(".192.193.#"));
    // 194 still decodes to a proper code, 194 - 127 = 67, so nothing but the checksum gives the
    // change away: the fields now add up to 386, not 385.
    QTest::newRow("field digit") << QString(good).replace(".193.", ".194.");
    QTest::newRow("checksum digit") << QString(good).replace(".#385", ".#386");
    QTest::newRow("field dropped") << QString(good).replace(".193.", ".");
}

void tst_modEncrypt::changedDigitIsCaughtByChecksum() {
    QFETCH(QString, cipher);
    const Deciphered d = DecryptWithPassword(cipher, "x");
    QCOMPARE(d.status, CipherStatus::ChecksumMismatch);
    // The text decoded up to the mismatch is not handed out.
    QVERIFY(d.plain.isEmpty());
}

void tst_modEncrypt::readChecksum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("checksum");
    // Valid here, although DecryptWithPassword reports NoFields for the same empty text.
    QTest::newRow("empty text") << "" << true << 0;
    QTest::newRow("no fields") << ".#0" << true << 0;
    QTest::newRow("line end ignored") << ".65.#65\r\n" << true << 65;
    QTest::newRow("blanks and tabs ignored") << ".65.# \t65 \t" << true << 65;
    QTest::newRow("last hash counts") << "#1.#2" << true << 2;
    QTest::newRow("hash at the very end not taken") << ".65.#" << false << 0;
    // The hash at the very end is passed over and the one before it is used, but "7#" behind it is
    // no number.
    QTest::newRow("hash at the end, earlier one taken") << ".#7#" << false << 0;
    QTest::newRow("no hash") << ".65.66" << false << 0;
    QTest::newRow("tail not a number") << ".65.#6x5" << false << 0;
    QTest::newRow("single character") << "7" << false << 0;
    // One more than the largest signed 32-bit number, which the next row still accepts.
    QTest::newRow("beyond 32 bits") << ".#2147483648" << false << 0;
    QTest::newRow("largest 32-bit") << ".#2147483647" << true << 2147483647;
}

void tst_modEncrypt::readChecksum() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, checksum);
    const std::optional<qint32> read = ReadChecksum(text);
    QCOMPARE(read.has_value(), valid);
    // Only looked at in valid rows, since the optional is empty in the others.
    if (valid) QCOMPARE(*read, checksum);
}

void tst_modEncrypt::decipherSkipsStrayDotsAndLeadingText_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("plain");
    QTest::newRow("text before first dot") << "junk.65.66.#131"
                                           << "AB";
    QTest::newRow("two dots in a row") << ".65..66.#131"
                                       << "AB";
    QTest::newRow("only checksum, line end") << ".#0\r\n"
                                             << "";
}

void tst_modEncrypt::decipherSkipsStrayDotsAndLeadingText() {
    QFETCH(QString, cipher);
    QFETCH(QString, plain);
    // With an empty password S is 0, so the fields are the character codes themselves: 65 and 66
    // give "AB".
    const Deciphered d = DecryptWithPassword(cipher, "");
    QCOMPARE(d.status, CipherStatus::Ok);
    QCOMPARE(d.plain, plain);
}

void tst_modEncrypt::decipherRefusesWhatIsNoCipherText_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<CipherStatus>("status");
    QTest::newRow("empty") << "" << CipherStatus::NoFields;
    // Without a dot there is no field to begin with, which is told apart from fields that are
    // present but unreadable.
    QTest::newRow("no dot") << "6566#131" << CipherStatus::NoFields;
    QTest::newRow("fields without checksum") << ".65.66\r\n" << CipherStatus::Malformed;
    QTest::newRow("field not a number") << ".6x.66.#131" << CipherStatus::Malformed;
    // Only bare digits make a field; a general number parser would let the sign through.
    QTest::newRow("signed field") << ".+65.#65" << CipherStatus::Malformed;
    QTest::newRow("checksum not a number") << ".65.#abc" << CipherStatus::Malformed;
    QTest::newRow("huge field") << ".99999999999999999999.#0" << CipherStatus::Malformed;
}

void tst_modEncrypt::decipherRefusesWhatIsNoCipherText() {
    QFETCH(QString, cipher);
    QFETCH(CipherStatus, status);
    const Deciphered d = DecryptWithPassword(cipher, "");
    QCOMPARE(d.status, status);
    QVERIFY(d.plain.isEmpty());
}

void tst_modEncrypt::codeOutsideByteRangeMeansWrongPassword_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("sum too large") << "xx";
    QTest::newRow("sum too small") << "";
}

void tst_modEncrypt::codeOutsideByteRangeMeansWrongPassword() {
    QFETCH(QString, password);
    // Codes 65 and 200 under "x" (S = 127): "xx" takes 127 more off each
    // code, "" adds 127 to each.
    const QString cipher = encrypt(QString::fromUtf8("A\u00c8"), "x");
    // The fields are 192 and 327. Under "xx" (S = 254) the first becomes -62; under "" the second
    // stays 327, above 255. The checksum still matches, as it doesn't depend on the password, so
    // the range is what reveals the wrong one.
    const Deciphered d = DecryptWithPassword(cipher, password);
    QCOMPARE(d.status, CipherStatus::CodeOutOfRange);
    QVERIFY(d.plain.isEmpty());
}

void tst_modEncrypt::passwordTooLongIsRefused() {
    // 32767 is the largest sum; ASCII 'z' adds 122 + the addend.
    const int per = 'z' + AdminControlAddend;
    // One 'z' adds 122 + 7 = 129, and 32767 / 129 gives 254 of them with a sum of 32766. The 129
    // more in tooLong bring it to 49407.
    const QString fits = QString(32767 / per, 'z');
    const QString tooLong = fits + QString(per, 'z');
    QString out = "untouched";
    QVERIFY(!EncryptWithPassword("A", tooLong, out));
    QCOMPARE(out, QString("untouched"));
    QVERIFY(!PasswordSum(tooLong).has_value());
    // The cipher text itself is sound; the status comes from a password whose sum can't be formed.
    QCOMPARE(DecryptWithPassword(".65.#65", tooLong).status, CipherStatus::Malformed);

    // A sum that fits, but not with the largest code of the plain text added.
    QString room = fits;
    // Fills up with blanks, 39 each, until no more fit. After 32766 not even one does, so left is
    // 1.
    while (PasswordSum(room + QChar(' ')))
        room += QChar(' ');
    const int left = 32767 - *PasswordSum(room);
    QVERIFY(left < ' ' + AdminControlAddend);
    // Code 1 on top of 32766 gives 32767 and just fits, while 0xFF would give 33021. The limit
    // therefore holds for each field, not only for the password sum.
    QVERIFY(EncryptWithPassword(QString(QChar(left)), room, out));
    QVERIFY(!EncryptWithPassword(QString(QChar(0xFF)), room, out));
}

QTEST_MAIN(tst_modEncrypt)
#include "tst_modEncrypt.moc"
