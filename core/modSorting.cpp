#include "core/modSorting.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace modSorting {

QString ComplementDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= '0' && c <= '9')
            c = QChar('9' - (c.unicode() - '0'));
        else if (c == '-')
            c = ' ';
    }
    return out;
}

namespace {

QString plainKey(double v) {
    // At least 30 digits before the point, exactly 30 after it.
    QString s = QString::number(v, 'f', 30);
    const qsizetype point = s.indexOf('.');
    if (point < 30) s.prepend(QString(30 - point, '0'));
    return s;
}

// A whole cell that reads as a number under the locale's rules (or C's).
std::optional<double> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The number a text begins with, "." as decimal point, blanks ignored; 0
// when it begins with none ("12 ms" gives 12).
double leadingNumber(const QString& text) {
    QString s;
    for (QChar c : text)
        if (c != ' ' && c != '\t') s += c;
    qsizetype i = 0;
    QString number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        QString exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    const double v = number.toDouble();
    return std::isfinite(v) ? v : 0;
}

// "dd-mm-yyyy - hh:mm:ss", as the history lists show every row, read by
// hand: a long list asks for it on every row.
std::optional<QDateTime> historyDate(const QString& t) {
    static const char shape[] = "99-99-9999 - 99:99:99";
    if (t.size() != qsizetype(sizeof shape - 1)) return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char want = shape[i];
        const QChar c = t[i];
        if (want == '9' ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c != QLatin1Char(want))
            return std::nullopt;
    }
    const auto number = [&t](qsizetype at, qsizetype digits) {
        int v = 0;
        for (qsizetype i = at; i < at + digits; ++i)
            v = v * 10 + (t[i].unicode() - '0');
        return v;
    };
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    const QTime time(number(13, 2), number(16, 2), number(19, 2));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // Only compared: no time zone to look up.
    return QDateTime(date, time, Qt::UTC);
}

std::optional<QDateTime> readDate(const QString& text) {
    const QString t = text.trimmed();
    if (const auto dt = historyDate(t)) return dt;
    if (t.isEmpty()) return std::nullopt;
    static const char* const formats[] = {"dd.MM.yyyy HH:mm:ss",   "dd.MM.yyyy", "MM/dd/yyyy HH:mm:ss",
                                          "MM/dd/yyyy h:mm:ss AP", "MM/dd/yyyy", "dd-MM-yy - HH:mm:ss",
                                          "yyyy-MM-dd HH:mm:ss",   "yyyy-MM-dd"};
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid()) return dt;
    dt = QLocale().toDateTime(t, QLocale::ShortFormat);
    if (dt.isValid()) return dt;
    const QDate d = QLocale().toDate(t, QLocale::ShortFormat);
    if (d.isValid()) return d.startOfDay();
    return std::nullopt;
}

} // namespace

QString NumberSortKey(double v) {
    if (v >= 0) return plainKey(v);
    return QStringLiteral("&") + ComplementDigits(plainKey(-v));
}

namespace {

bool asciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits from at on (at most max of them), moved past; empty when none.
QStringView digitsAt(QStringView text, qsizetype& at, qsizetype max) {
    const qsizetype start = at;
    while (at < text.size() && at - start < max && asciiDigit(text[at]))
        ++at;
    return text.mid(start, at - start);
}

// A run of digits as a fixed-width text that orders like its value.
QString paddedNumber(QStringView digits, qsizetype width) {
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return QString(width - digits.size(), QLatin1Char('0')) + digits.toString();
}

} // namespace

QString AddressSortKey(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // Four numbers of up to three digits joined by points.
    constexpr qsizetype kPart = 3, kPort = 5;
    QString key = QStringLiteral("0");
    qsizetype at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= t.size() || t[at] != QLatin1Char('.')) return QLatin1Char('1') + t.toCaseFolded();
            ++at;
        }
        const QStringView number = digitsAt(t, at, kPart);
        if (number.isEmpty() || (at < t.size() && asciiDigit(t[at])))
            return QLatin1Char('1') + t.toCaseFolded();
        key += paddedNumber(number, kPart);
    }
    // A point or digit right after the fourth number makes no address.
    if (at < t.size() && t[at] == QLatin1Char('.')) return QLatin1Char('1') + t.toCaseFolded();
    qsizetype afterPort = at;
    QStringView port;
    if (at < t.size() && t[at] == QLatin1Char(':')) {
        afterPort = at + 1;
        port = digitsAt(t, afterPort, kPort);
        if (afterPort < t.size() && asciiDigit(t[afterPort])) port = {};
    }
    if (port.isEmpty()) {
        key += QLatin1Char('0');
    } else {
        key += QLatin1Char('1') + paddedNumber(port, kPort);
        at = afterPort;
    }
    return key + t.mid(at).toCaseFolded();
}

QString GuidSortKey(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (!std::all_of(t.cbegin(), t.cend(), asciiDigit)) return QLatin1Char('1') + t.toCaseFolded();
    // By the number of digits first, then digit by digit: any length.
    QStringView digits(t);
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return QLatin1Char('0') + QString::number(digits.size()).rightJustified(6, QLatin1Char('0')) +
           digits.toString();
}

namespace {

void sortInOrder(QTreeWidget* list, int col, const QString& kind, Qt::SortOrder order) {
    const QString k = kind.toUpper();

    // The trick: write a sort key into every cell of the column, let the
    // list sort by text, then put the texts back.
    struct Parked {
        QTreeWidgetItem* item;
        QString text;
    };
    QList<Parked> parked;
    parked.reserve(list->topLevelItemCount());
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const QString text = item->text(col);
        QString key;
        if (k == QLatin1String("NUMBER")) {
            if (col == 0) {
                const auto v = wholeNumber(text);
                key = v ? NumberSortKey(*v) : QString();
            } else {
                key = NumberSortKey(leadingNumber(text));
            }
        } else if (k == QLatin1String("DATE")) {
            const auto dt = readDate(text);
            key = dt ? dt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
        } else if (k == QLatin1String("ADDRESS")) {
            key = AddressSortKey(text);
        } else if (k == QLatin1String("GUID")) {
            key = GuidSortKey(text);
        } else {
            key = text.toCaseFolded();
        }
        parked.append({item, text});
        item->setText(col, key);
    }

    // Sorting happens on request only; a view that sorts itself would undo
    // the texts put back below. Switching it off also makes the headers
    // unclickable, which would end the column clicks that got us here.
    const bool clickable = list->header()->sectionsClickable();
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(clickable);
    list->setProperty("sortOrder", int(order));
    list->sortItems(col, order);
    list->header()->setSortIndicator(col, order);
    list->header()->setSortIndicatorShown(true);

    for (const Parked& p : parked)
        p.item->setText(col, p.text);
}

} // namespace

void SortListView(QTreeWidget* list, int column, const QString& kind) {
    if (!list || column < 1 || column > list->columnCount()) return;
    const QVariant stored = list->property("sortOrder");
    const Qt::SortOrder previous = stored.isValid() ? Qt::SortOrder(stored.toInt()) : Qt::DescendingOrder;
    sortInOrder(list, column - 1, kind,
                previous == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void SortAgain(QTreeWidget* list, int column, const QString& kind) {
    if (!list || column < 1 || column > list->columnCount()) return;
    const QVariant stored = list->property("sortOrder");
    sortInOrder(list, column - 1, kind,
                stored.isValid() ? Qt::SortOrder(stored.toInt()) : Qt::AscendingOrder);
}

} // namespace modSorting
