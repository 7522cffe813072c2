#include "core/NumberBox.h"

#include <QLineEdit>
#include <QPoint>
#include <QToolTip>
#include <QValidator>

namespace NumberBox {

namespace {

const char* const kSheetProperty = "numberBoxSheet";
// The red of the boxes the program marks.
const char* const kRedSheet = "QLineEdit { background-color: rgb(255, 0, 0); color: white; }";

int digitsOf(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// Plain digits only: no sign, no blank, no group separator of any locale.
class RangeValidator : public QValidator {
public:
    RangeValidator(int min, int max, QObject* parent) : QValidator(parent), min_(min), max_(max) {}
    int min() const { return min_; }
    int max() const { return max_; }
    State validate(QString& input, int&) const override {
        if (input.isEmpty()) return Intermediate;
        if (input.size() > digitsOf(max_)) return Invalid;
        for (const QChar c : input)
            if (c < u'0' || c > u'9') return Invalid;
        const int value = input.toInt();
        return value >= min_ && value <= max_ ? Acceptable : Intermediate;
    }

private:
    int min_, max_;
};

const RangeValidator* rangeOf(const QLineEdit* box) {
    return dynamic_cast<const RangeValidator*>(box->validator());
}

// The box's own style sheet carries the red, as it wins over every look;
// the sheet it had before comes back with a number of the range. A sheet
// another mark set meanwhile is that mark's to take away.
void mark(QLineEdit* box, bool red) {
    if (red == Marked(box)) return;
    if (red) {
        box->setProperty(kSheetProperty, box->styleSheet());
        box->setStyleSheet(QLatin1String(kRedSheet));
    } else {
        box->setStyleSheet(box->property(kSheetProperty).toString());
    }
}

void follow(QLineEdit* box) {
    // An empty box is not yet a number: whoever uses it says it is missing.
    mark(box, !box->text().isEmpty() && !InRange(box));
}

} // namespace

void Limit(QLineEdit* box, int min, int max) {
    auto* validator = new RangeValidator(min, max, box);
    box->setValidator(validator);
    const QString range = RangeText(min, max);
    box->setToolTip(range.at(0).toUpper() + range.mid(1));
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { follow(box); });
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] { SayRange(box); });
    follow(box);
}

void LimitToPort(QLineEdit* box) {
    Limit(box, 1, 65535);
}

void SayRange(QLineEdit* box) {
    // Said at the box itself, where the eyes are while typing.
    if (rangeOf(box)) QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box);
}

bool InRange(const QLineEdit* box) {
    const RangeValidator* range = rangeOf(box);
    if (!range) return !box->text().isEmpty();
    QString text = box->text();
    int position = 0;
    return range->validate(text, position) == QValidator::Acceptable;
}

bool IsPort(const QString& text) {
    QString input = text;
    int position = 0;
    return RangeValidator(1, 65535, nullptr).validate(input, position) == QValidator::Acceptable;
}

bool Marked(const QLineEdit* box) {
    return box->styleSheet() == QLatin1String(kRedSheet);
}

QString RangeText(int min, int max) {
    return QStringLiteral("a whole number from %1 to %2").arg(min).arg(max);
}

QString PortRefusal(const QString& which, const QString& field) {
    return QStringLiteral("%1: the %2 port must be %3.").arg(field, which, RangeText(1, 65535));
}

} // namespace NumberBox
