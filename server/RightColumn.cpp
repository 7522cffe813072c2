/*
 * Stacks the given groups in a scroll area and keeps the message bar floating over it, outside any
 * layout. Since no layout moves the bar, the class listens instead: its own resize, show and
 * layout-request events and an event filter on the groups, the short place, the scroll area's
 * parts and the bar all end in placeBar. That method works the position out afresh from the
 * current geometry, so no placement state has to be kept in step.
 */
#include "server/RightColumn.h"

#include "platform/MessageBar.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

RightColumn::RightColumn(const QList<QWidget*>& groups, int width, MessageBar* bar, QWidget* shortPlace,
                         QWidget* parent)
    : QWidget(parent), groups_(groups), bar_(bar), shortPlace_(shortPlace) {
    setObjectName(QStringLiteral("rightColumnHost"));
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(Spacing);
    for (QWidget* w : groups_) {
        w->setFixedWidth(width);
        right->addWidget(w);
    }
    // Takes up the spare height, so that the groups stay together at the top.
    right->addStretch(1);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("rightColumn"));
    column->setLayout(right);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("rightColumnScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(column);
    // The scroll bar's width is reserved even while it is not shown, so its coming and going never
    // narrows the groups.
    setFixedWidth(width + scroll_->verticalScrollBar()->sizeHint().width() + 4);

    // Over the column, the groups' width.
    bar_->setParent(this);
    bar_->setFixedWidth(width);
    // The scroll area is a sibling of the bar and fills the whole widget; it would hide a bar
    // stacked below it.
    bar_->raise();
    // Where a group goes, where the bar opens or its message changes.
    for (QWidget* w : groups_)
        w->installEventFilter(this);
    shortPlace_->installEventFilter(this);
    bar_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    // Scrolling moves this inner widget, not the groups within it, so its Move event is what makes
    // the bar follow.
    scroll_->widget()->installEventFilter(this);
}

QSize RightColumn::sizeHint() const {
    return {width(), scroll_->sizeHint().height()};
}

QSize RightColumn::minimumSizeHint() const {
    return {width(), scroll_->minimumSizeHint().height()};
}

bool RightColumn::event(QEvent* event) {
    // The bar asks for another height (a new message), as a child of a
    // widget without a layout does; or the column comes on screen.
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) placeBar();
    return done;
}

void RightColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    placeBar();
}

bool RightColumn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The bar's own moves are placeBar's; its showing asks for a place.
        if (watched != bar_ || event->type() == QEvent::Show) placeBar();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Works in this widget's coordinates, into which everything is mapped because the groups live
// inside the scrolled column. With no group shown, the bar starts at the top of the visible area.
void RightColumn::placeBar() {
    // isHidden tells an explicit hide only, so a bar already opened is placed even before the
    // window itself is on screen.
    if (bar_->isHidden()) return;
    const QRect area(scroll_->viewport()->mapTo(this, QPoint(0, 0)), scroll_->viewport()->size());
    // The lowest group shown: the bar goes under it, or stays above it.
    int lowestTop = area.bottom() + 1;
    int below = area.top();
    int left = area.left();
    // The groups run top to bottom, so the last one not hidden leaves its values.
    for (const QWidget* w : groups_) {
        if (w->isHidden()) continue;
        const QPoint at = w->mapTo(this, QPoint(0, 0));
        lowestTop = at.y();
        below = at.y() + w->height() + Spacing;
        left = at.x();
    }
    const int wanted = bar_->sizeHint().height();
    const int fewest = bar_->minimumSizeHint().height();
    const int room = area.bottom() + 1 - below;
    QRect place(left, below, bar_->width(), std::min(wanted, room));
    // Example: visible height 400, lowest group from 300 to 390, smallest bar height 40. Then
    // below is 394 and room 6, too little. With the short place at 50 the bottom is min(400,
    // max(90, 296)) = 296, so the bar gets at most 246 and ends one Spacing above that group.
    if (room < fewest) {
        const int top = shortPlace_->mapTo(this, QPoint(0, 0)).y();
        const int bottom = std::min(area.bottom() + 1, std::max(top + fewest, lowestTop - Spacing));
        place.setTop(top);
        // Must follow setTop, which keeps the bottom edge and so changes the height.
        place.setHeight(std::max(0, std::min(wanted, bottom - top)));
    }
    if (bar_->geometry() != place) bar_->setGeometry(place);
}
