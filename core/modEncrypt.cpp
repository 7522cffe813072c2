#include "core/modEncrypt.h"

#include "platform/Cp1252.h"

#include <QCursor>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cmath>

namespace modEncrypt {

namespace {

constexpr int kBase = 93;
constexpr int kFirstDigit = 33; // '!'

class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

} // namespace

QString ScrambleCode(int code, int multiplier) {
    const int p = (355 - code) * multiplier; // four digits for every code and multiplier
    const QString digits = QString::number(p);
    qint64 v = QString(digits.left(2) + QString::number(multiplier).rightJustified(2, '0') + digits.mid(2))
                   .toLongLong();
    int e = 0;
    qint64 power = 1;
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
    BusyCursor busy;
    QString result;
    const QByteArray bytes = Cp1252::encode(plain);
    for (char ch : bytes) {
        const int m = QRandomGenerator::global()->bounded(10, 29);
        result += ScrambleCode(static_cast<unsigned char>(ch), m);
    }
    return result;
}

QString UnscramblePassword(const QString& scrambled) {
    BusyCursor busy;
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
        const double code = 355 - std::nearbyint(double(p) / m);
        if (code < 0 || code > 255) continue;
        plain.append(char(int(code)));
    }
    return Cp1252::decode(plain);
}

} // namespace modEncrypt
