// Known answers of the two cipher primitives.
#include "UconCipher.h"

#include <QCryptographicHash>
#include <QTest>

#include <random>
#include <sstream>

using chatlet::SeededMd5;
using chatlet::UconKeystream;

namespace {

// Checks the MD5 digest with an offset and the keystream against fixed answers and against two
// independent implementations, Qt's MD5 and the standard library's Mersenne Twister. Digests are
// compared as hex text. For the keystream, the standard engine is loaded with a state filled by
// the older seeding rule, so that its generation and tempering can be compared with the
// keystream's word by word.
QByteArray Hex(const chatlet::Md5Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex();
}

// The state of the old seeding rule, loaded into the standard engine: an
// independent generation and tempering to compare with.
std::mt19937 StandardEngineWithOldSeeding(std::uint32_t seed) {
    std::uint32_t state[624];
    state[0] = seed;
    // Each word is the one before times 69069, cut to 32 bits by unsigned overflow: seed 1 gives
    // 1, 69069, 475559465 and so on.
    for (int i = 1; i < 624; ++i)
        state[i] = 69069u * state[i - 1];
    std::stringstream text;
    for (std::uint32_t word : state)
        text << word << ' ';
    text << 624; // position: the next output twists first (libstdc++ keeps it in its text form)
    std::mt19937 engine;
    text >> engine;
    return engine;
}

} // namespace

class ChatletCipherTest : public QObject {
    Q_OBJECT

private slots:
    void seededMd5KnownAnswers_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("p");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("abc, offset 0 is plain MD5")
            << QByteArray("abc") << 0u << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("abc, offset 3")
            << QByteArray("abc") << 3u << QByteArray("f4ef004cfc82955e7a1394ad623751b3");
        QTest::newRow("empty, offset 0")
            << QByteArray() << 0u << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("RFC 1321 alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz") << 0u
                                           << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    }
    void seededMd5KnownAnswers() {
        QFETCH(QByteArray, data);
        QFETCH(uint, p);
        QFETCH(QByteArray, digest);
        QCOMPARE(Hex(SeededMd5(data.constData(), static_cast<std::size_t>(data.size()), p)), digest);
    }

    void seededMd5WithoutOffsetIsMd5AtPaddingEdges() {
        // MD5 adds one marker byte and an eight-byte length, so 55 bytes just fill a 64-byte block
        // and 56 need a second one. 119 and 120 are the same edge one block later.
        for (int size : {1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000}) {
            QByteArray data(size, '\0');
            for (int i = 0; i < size; ++i)
                data[i] = static_cast<char>(i * 7 + 3);
            QCOMPARE(Hex(SeededMd5(data.constData(), static_cast<std::size_t>(size), 0)),
                     QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
        }
    }

    void seededMd5OffsetChangesEveryDigest() {
        QVERIFY(SeededMd5("password", 1) != SeededMd5("password", 0));
        // Both offsets hold the same four bytes in opposite order, so the digest has to depend on
        // their places too.
        QVERIFY(SeededMd5("password", 0x01020304u) != SeededMd5("password", 0x04030201u));
    }

    void keystreamFollowsOldSeedingRule() {
        // First outputs of the 1998 reference generator after sgenrand(4357).
        UconKeystream key(4357);
        const std::uint32_t expected[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};
        for (std::uint32_t word : expected)
            QCOMPARE(key.NextWord(), word);
    }

    void keystreamMatchesStandardGenerationPastTheTwist() {
        for (std::uint32_t seed : {1u, 5489u, 0x1d2c3b4au, 0xffffffffu}) {
            UconKeystream key(seed);
            std::mt19937 reference = StandardEngineWithOldSeeding(seed);
            // The state holds 624 words, so 1500 outputs need it to be generated three times, the
            // last time at output 1249.
            for (int i = 0; i < 1500; ++i)
                QCOMPARE(key.NextWord(), static_cast<std::uint32_t>(reference()));
        }
    }

    void keystreamIsNotTheStandardSeeding() {
        UconKeystream key(5489);
        std::mt19937 standard(5489);
        // Confirms the library's first output for seed 5489 before the next line uses that number
        // as the one the keystream must not give.
        QCOMPARE(static_cast<std::uint32_t>(standard()), 3499211612u);
        QVERIFY(key.NextWord() != 3499211612u);
    }

    void keystreamBytesAreLowBytesOfOutputs() {
        // Two keystreams with one seed run in step, one read as words and the other as bytes. Each
        // byte uses up a whole word.
        UconKeystream words(77), bytes(77);
        for (int i = 0; i < 700; ++i)
            QCOMPARE(bytes.NextByte(), static_cast<std::uint8_t>(words.NextWord() & 0xff));

        // The buffer starts as zeros, so the test expects Apply to leave the plain keystream bytes
        // in it.
        std::uint8_t data[4] = {0, 0, 0, 0};
        UconKeystream apply(77), check(77);
        apply.Apply(data, 4);
        for (std::uint8_t b : data)
            QCOMPARE(b, check.NextByte());
    }
};

QTEST_GUILESS_MAIN(ChatletCipherTest)
#include "tst_chatlet_cipher.moc"
