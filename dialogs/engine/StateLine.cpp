#include "dialogs/engine/StateLine.h"

#include <QEvent>
#include <QLabel>

StateLine::StateLine(QLabel* label, QWidget* parent) : QScrollArea(parent), label_(label) {
    setObjectName(QStringLiteral("stateArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(label_);
    // Hidden, it keeps its room in the layout: the pages above never take it.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    fit();
    hide();
}

void StateLine::Say(const QString& text) {
    label_->setText(text);
    setVisible(!text.isEmpty());
}

void StateLine::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // A language with a font of its own changes the height of a line.
    if (event->type() == QEvent::FontChange) fit();
}

void StateLine::fit() {
    setFixedHeight(kLines * label_->fontMetrics().lineSpacing() + 4);
}
