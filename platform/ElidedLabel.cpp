/*
 * Leaves the whole text in QLabel and works out the cut form from the current width whenever it is
 * needed. Setting the text, resizing and painting each refresh the tooltip from that same cut.
 */
#include "platform/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Markup would be measured and cut as if its tags were visible characters.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    showWholeTextAsTip();
}

QRect ElidedLabel::textRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidedLabel::ShownText() const {
    const QString whole = text();
    // Several lines are not cut: the label shows them as QLabel does.
    if (whole.contains(QLatin1Char('\n'))) return whole;
    return fontMetrics().elidedText(whole, Qt::ElideRight, textRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const int m = margin();
    const QMargins c = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    // With an ellipsis 12 wide, margin 2 and no contents margins, the width is at most 16; a
    // shorter text keeps its own smaller hint.
    return {std::min(full.width(), ellipsis + 2 * m + c.left() + c.right()), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    // A text set past setText() (a language file sets captions as QLabel's)
    // gets its tooltip here at the latest.
    showWholeTextAsTip();
    const QString shown = ShownText();
    // Only a cut text is drawn by hand, since QLabel would paint the whole text().
    if (shown == text() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showWholeTextAsTip();
}

void ElidedLabel::showWholeTextAsTip() {
    const QString tip = Elided() ? text() : QString();
    // Runs on every paint, so an unchanged tooltip is not set again.
    if (toolTip() != tip) setToolTip(tip);
}
