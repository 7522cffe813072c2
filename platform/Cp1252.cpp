/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table for 0x80 to 0x9F; the
 * other bytes equal their Unicode values. Decoding indexes the table directly and encoding looks
 * the character up in a hash built from it, so every byte survives decode followed by encode.
 */
#include "platform/Cp1252.h"

#include <QHash>

namespace {
// 0x80..0x9F; 0 marks the five bytes Windows leaves undefined, which map to
// the C1 control of the same value so that they still round-trip.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t toUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

// Built on the first call and kept; the five zero entries are left out, as encode handles those
// controls before it looks here.
const QHash<char16_t, char>& reverseTable() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] != 0) t.insert(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}
} // namespace

namespace Cp1252 {

QString decode(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(toUnicode(static_cast<unsigned char>(data[i])));
    return out;
}

QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString& text) {
    // One byte for every character.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* byte = out.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *byte++ = char(u);
        } else if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0) {
            *byte++ = char(u);
        } else {
            // A control such as U+0080, whose byte belongs to another character, is not in the
            // table and becomes '?'; so does each half of a surrogate pair, giving two.
            auto it = reverseTable().constFind(u);
            *byte++ = it != reverseTable().constEnd() ? it.value() : '?';
        }
    }
    return out;
}

} // namespace Cp1252
