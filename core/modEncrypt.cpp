/*
 * Turns text into two unrelated printable forms and back, both working on Windows-1252 bytes. The
 * scrambled form needs no password: each byte becomes a length digit and a short base-93 group
 * that carries its own random multiplier. The enciphered form adds a sum made from the password to
 * each byte and ends with the total of the fields. Reading that form goes through WalkFields,
 * which checks numbers and total while a callback turns fields into codes.
 */
#include "core/modEncrypt.h"

#include "platform/BusyPointer.h"
#include "platform/Cp1252.h"

#include <QRandomGenerator>

#include <cmath>

namespace modEncrypt {

namespace {

// Digits 0 to 92 are written as the characters '!' to '}', none of them a blank.
constexpr int kBase = 93;
constexpr int kFirstDigit = 33; // '!'

} // namespace

// The multiplier is put in the middle of the product, and the six digits are rewritten in base 93.
// Code 65 with multiplier 10: p = 290 * 10 = 2900, v = 291000, digits 33, 60 and 3, so the result
// is "3B]$". The multiplier must have two digits and p four, or the readers cut the number in the
// wrong places.
QString ScrambleCode(int code, int multiplier) {
    const int p = (355 - code) * multiplier; // four digits for every code and multiplier
    const QString digits = QString::number(p);
    qint64 v = QString(digits.left(2) + QString::number(multiplier).rightJustified(2, '0') + digits.mid(2))
                   .toLongLong();
    int e = 0;
    qint64 power = 1;
    // Finds the highest power of 93 within v, so the group has no leading zero digit.
    // UnscrambleExact relies on this single spelling.
    while (e < 5 && v >= power * kBase) {
        power *= kBase;
        ++e;
    }
    QString group;
    for (int i = e; i >= 0; --i) {
        group += QChar(kFirstDigit + int(v / power));
        v %= power;
        power /= kBase;
    }
    return QString::number(group.size()) + group;
}

QString ScramblePassword(const QString& plain) {
    BusyPointer::Scope busy;
    QString result;
    const QByteArray bytes = Cp1252::encode(plain);
    for (char ch : bytes) {
        // The upper bound is exclusive: multipliers run from 10 to 28. The same password therefore
        // scrambles differently from call to call.
        const int m = QRandomGenerator::global()->bounded(10, 29);
        result += ScrambleCode(static_cast<unsigned char>(ch), m);
    }
    return result;
}

// Reads group by group and skips what does not fit: a lead that is no digit moves on by one
// character, a bad group by its stated length. "3B]$" gives 291000, so m = 10, p = 2900 and the
// code is 355 - 290 = 65.
QString UnscramblePassword(const QString& scrambled) {
    BusyPointer::Scope busy;
    QByteArray plain;
    const qsizetype size = scrambled.size();
    qsizetype pos = 0;
    while (pos < size) {
        const QChar lead = scrambled[pos];
        const int n = lead.isDigit() ? lead.digitValue() : 0;
        const QString group = scrambled.mid(pos + 1, n);
        pos += n + 1;
        if (n == 0 || group.size() != n) continue;

        qint64 v = 0;
        bool valid = true;
        for (QChar c : group) {
            const int digit = c.unicode() - kFirstDigit;
            if (digit < 0 || digit >= kBase) {
                valid = false;
                break;
            }
            v = v * kBase + digit;
        }
        const QString decimal = QString::number(v);
        if (!valid || decimal.size() != 6) continue;
        const int m = decimal.mid(2, 2).toInt();
        const int p = QString(decimal.left(2) + decimal.mid(4, 2)).toInt();
        if (m == 0) continue;
        // A product that is no multiple of m is rounded to the nearest code here, where
        // UnscrambleExact refuses it.
        const double code = 355 - std::nearbyint(double(p) / m);
        if (code < 0 || code > 255) continue;
        plain.append(char(int(code)));
    }
    return Cp1252::decode(plain);
}

// Takes the same steps as UnscramblePassword, but the first departure ends the reading with
// nothing, so a caller can tell scrambled text from plain.
std::optional<QString> UnscrambleExact(const QString& scrambled) {
    QByteArray plain;
    qsizetype pos = 0;
    while (pos < scrambled.size()) {
        // Every code gives a six-digit value, which takes three or four digits.
        const QChar lead = scrambled[pos];
        if (lead != QLatin1Char('3') && lead != QLatin1Char('4')) return std::nullopt;
        const int n = lead.digitValue();
        const QString group = scrambled.mid(pos + 1, n);
        if (group.size() != n) return std::nullopt;
        pos += n + 1;
        qint64 v = 0;
        for (QChar c : group) {
            const int digit = c.unicode() - kFirstDigit;
            if (digit < 0 || digit >= kBase) return std::nullopt;
            v = v * kBase + digit;
        }
        const QString decimal = QString::number(v);
        if (decimal.size() != 6) return std::nullopt;
        const int m = decimal.mid(2, 2).toInt();
        const int p = QString(decimal.left(2) + decimal.mid(4, 2)).toInt();
        if (m < 10 || m > 28 || p % m != 0) return std::nullopt;
        const int code = 355 - p / m;
        // Scrambling the code again catches groups that give the right value in another spelling:
        // "4!B]$" also reads as 291000, but the scrambler writes "3B]$".
        if (code < 0 || code > 255 || ScrambleCode(code, m) != lead + group) return std::nullopt;
        plain.append(char(code));
    }
    return Cp1252::decode(plain);
}

namespace {

constexpr qint64 kInt16Max = 32767;
constexpr qint64 kInt32Max = 2147483647;

// A plain run of decimal digits, nothing else.
std::optional<qint64> plainNumber(QStringView digits) {
    // Eighteen digits always fit a qint64, so the loop needs no overflow check.
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool isBlankOrLineEnd(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

} // namespace

// "AB" gives 65 + 7 + 66 + 7 = 145, and an empty password gives 0. The cast to unsigned char keeps
// codes above 127 from counting as negative.
std::optional<int> PasswordSum(const QString& password) {
    qint64 sum = 0;
    for (char ch : Cp1252::encode(password)) {
        sum += static_cast<unsigned char>(ch) + AdminControlAddend;
        if (sum > kInt16Max) return std::nullopt;
    }
    return int(sum);
}

bool Encipherable(const QString& plain) {
    return !plain.contains(QChar(0));
}

// Under the password "A" the sum is 72, so "Hi" becomes ".144.177.#321". The text is built in
// cipher and appended only at the end, which leaves output untouched on failure. An empty plain
// text gives ".#0".
bool EncryptWithPassword(const QString& plain, const QString& password, QString& output) {
    const std::optional<int> sum = PasswordSum(password);
    if (!sum || !Encipherable(plain)) return false;
    QString cipher;
    qint64 checksum = 0;
    for (char ch : Cp1252::encode(plain)) {
        const qint64 field = *sum + static_cast<unsigned char>(ch);
        if (field > kInt16Max) return false;
        checksum += field;
        if (checksum > kInt32Max) return false;
        cipher += QLatin1Char('.') + QString::number(field);
    }
    cipher += QLatin1String(".#") + QString::number(checksum);
    output += cipher;
    return true;
}

std::optional<qint32> ReadChecksum(const QString& text) {
    if (text.isEmpty()) return 0;
    // The search starts one before the last character, so a closing "#" is passed over. The size
    // test matters because a start of -1 would mean the last character to lastIndexOf.
    const qsizetype mark = text.size() >= 2 ? text.lastIndexOf(QLatin1Char('#'), text.size() - 2) : -1;
    if (mark < 0) return std::nullopt;
    QStringView tail = QStringView(text).mid(mark + 1);
    while (!tail.isEmpty() && isBlankOrLineEnd(tail.front()))
        tail = tail.mid(1);
    while (!tail.isEmpty() && isBlankOrLineEnd(tail.back()))
        tail.chop(1);
    const std::optional<qint64> value = plainNumber(tail);
    if (!value || *value > kInt32Max) return std::nullopt;
    return qint32(*value);
}

// The callback sees fields before the checksum is compared, so what it collected counts only when
// Ok comes back. Without a callback, just the form and the total are checked.
CipherStatus WalkFields(const QString& text, const std::function<bool(qint64 field)>& field) {
    qsizetype p = text.indexOf(QLatin1Char('.'));
    if (p < 0) return CipherStatus::NoFields;
    qint64 running = 0;
    for (;;) {
        const qsizetype q = text.indexOf(QLatin1Char('.'), p + 1);
        if (q < 0) break; // what follows the last "." is the checksum
        const QStringView digits = QStringView(text).mid(p + 1, q - p - 1);
        p = q;
        if (digits.isEmpty()) continue;
        const std::optional<qint64> value = plainNumber(digits);
        if (!value) return CipherStatus::Malformed;
        if (field && !field(*value)) return CipherStatus::CodeOutOfRange;
        running += *value;
        if (running > kInt32Max) return CipherStatus::Malformed;
    }
    const std::optional<qint32> checksum = ReadChecksum(text);
    if (!checksum) return CipherStatus::Malformed;
    return running == *checksum ? CipherStatus::Ok : CipherStatus::ChecksumMismatch;
}

// Subtracts the password sum from each field as it is walked, and decodes the collected bytes only
// after the checksum has matched.
Deciphered DecryptWithPassword(const QString& text, const QString& password) {
    Deciphered result;
    const std::optional<int> sum = PasswordSum(password);
    if (!sum) {
        result.status = CipherStatus::Malformed;
        return result;
    }
    QByteArray codes;
    result.status = WalkFields(text, [&](qint64 field) {
        const qint64 code = field - *sum;
        if (code < 1 || code > 255) return false;
        codes.append(char(code));
        return true;
    });
    if (result.status == CipherStatus::Ok) result.plain = Cp1252::decode(codes);
    return result;
}

} // namespace modEncrypt
