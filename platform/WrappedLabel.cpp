/*
 * Breaks and paints the text itself instead of leaving that to QLabel. The function wrap lays the
 * text out for a width and a line limit, and shown calls it with what the contents rectangle
 * holds; painting, ShownLines, Elided and the tooltip all rest on that result, so they agree on
 * what is cut. No layout is cached: each question wraps the text again in the current font.
 */
#include "platform/WrappedLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void WrappedLabel::setText(const QString& text) {
    QLabel::setText(text);
    showWholeTextAsTip();
    update();
}

WrappedLabel::Wrapped WrappedLabel::wrap(int width, int maxLines) const {
    Wrapped out;
    if (maxLines <= 0) {
        out.cut = !text().isEmpty();
        return out;
    }
    // A line break of the text breaks the line; the layout knows it as the
    // line separator.
    QString whole = text();
    // The pair is replaced first; otherwise CR LF would become two breaks with an empty line
    // between them.
    whole.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    whole.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const int lineWidth = std::max(1, width);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // One line past the limit is laid out only to learn that text remains; it is not kept.
        if (out.lines.size() == maxLines) {
            out.cut = true;
            break;
        }
        out.lines << whole.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();

    for (QString& line : out.lines) {
        while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator))
            line.chop(1);
    }
    if (out.cut && !out.lines.isEmpty()) {
        // The last line shown takes as much of the rest of the text as
        // fits, ending in "…".
        qsizetype start = 0;
        // Kept lines and layout lines share their indexes, so the last kept line starts where the
        // one before it ends, or at 0 when it is the only one.
        for (qsizetype i = 0; i + 1 < out.lines.size(); ++i) {
            QTextLine line = layout.lineAt(int(i));
            start = line.textStart() + line.textLength();
        }
        QString rest = whole.mid(start);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        rest = rest.simplified();
        // An unchanged result means that everything fitted: "a" and "b" on separate lines, limited
        // to one line, become "a b", and cut returns to false.
        out.lines.back() = fontMetrics().elidedText(rest, Qt::ElideRight, lineWidth);
        // Lines that were apart only by a line break may all fit in one.
        out.cut = out.lines.back() != rest;
    }
    return out;
}

WrappedLabel::Wrapped WrappedLabel::shown() const {
    const QRect r = contentsRect();
    // The first line needs the font's height, each further one a line spacing: 50 pixels with
    // height 16 and spacing 18 give 1 + 34 / 18 = 2 lines. Below one line the limit is 0, and wrap
    // then reports any non-empty text as cut.
    const int lines = r.height() >= fontMetrics().height()
                          ? 1 + (r.height() - fontMetrics().height()) / fontMetrics().lineSpacing()
                          : 0;
    return wrap(r.width(), lines);
}

int WrappedLabel::LineCount(int width, int most) const {
    if (text().isEmpty()) return 0;
    return int(wrap(width, most).lines.size());
}

int WrappedLabel::LinesHeight(int lines) const {
    if (lines <= 0) return 0;
    return fontMetrics().height() + (lines - 1) * fontMetrics().lineSpacing();
}

QStringList WrappedLabel::ShownLines() const {
    return shown().lines;
}

bool WrappedLabel::Elided() const {
    return shown().cut;
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    const Wrapped lines = shown();
    // A text set past setText() gets its tooltip here at the latest.
    showWholeTextAsTip(lines.cut);
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect r = contentsRect();
    // drawText takes the baseline, so the first one lies an ascent below the top.
    int y = r.top() + fontMetrics().ascent();
    for (const QString& line : lines.lines) {
        painter.drawText(QPoint(r.left(), y), line);
        y += fontMetrics().lineSpacing();
    }
}

void WrappedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showWholeTextAsTip();
}

void WrappedLabel::showWholeTextAsTip() {
    showWholeTextAsTip(Elided());
}

void WrappedLabel::showWholeTextAsTip(bool cut) {
    const QString tip = cut ? text() : QString();
    // Every paint comes through here, so an unchanged tip is not set again.
    if (toolTip() != tip) setToolTip(tip);
}
