/*
 * value_ keeps the last accepted number, but a whole number in the box overrides it when an arrow
 * steps. Steps and typed numbers both end in a clamp to min_ and max_ and a setText, which leaves
 * the box unmodified; takeTyped relies on that to tell the user's typing from numbers written
 * here. Without a box only value_ moves.
 */
#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QToolButton* arrow(Qt::ArrowType type) {
    auto* b = new QToolButton;
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The ignored height hint lets both arrows share the height taken from the box.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    b->setFixedWidth(18);
    return b;
}
} // namespace

UpDown::UpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), upButton(arrow(Qt::UpArrow)), downButton(arrow(Qt::DownArrow)), buddy_(buddy),
      min_(min), max_(max), value_(min) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(upButton);
    v->addWidget(downButton);
    setFixedWidth(18);
    if (buddy_) setFixedHeight(buddy_->sizeHint().height());
    connect(upButton, &QToolButton::clicked, this, &UpDown::Up);
    connect(downButton, &QToolButton::clicked, this, &UpDown::Down);
}

void UpDown::Up() {
    step(1);
    emit UpClick();
}

void UpDown::Down() {
    step(-1);
    emit DownClick();
}

void UpDown::step(int by) {
    // The box's own number when it holds one, as a typed value counts too.
    if (buddy_) {
        bool ok = false;
        const int typed = buddy_->text().trimmed().toInt(&ok);
        if (ok) value_ = typed;
    }
    // Clamped after the step: in a range of 0 to 10, a typed 50 becomes 10 on either arrow.
    value_ = std::clamp(value_ + by, min_, max_);
    if (buddy_) buddy_->setText(QString::number(value_));
}

void UpDown::TakeTypedNumbers() {
    // The unique connection keeps a repeated call from announcing one edit twice.
    if (buddy_) connect(buddy_, &QLineEdit::editingFinished, this, &UpDown::takeTyped, Qt::UniqueConnection);
}

void UpDown::takeTyped() {
    // Only what the user typed since the box was last set or taken.
    if (!buddy_->isModified()) return;
    bool ok = false;
    const int typed = buddy_->text().trimmed().toInt(&ok);
    if (!ok) return;
    value_ = std::clamp(typed, min_, max_);
    buddy_->setText(QString::number(value_)); // also clears the modified flag
    emit Typed();
}
