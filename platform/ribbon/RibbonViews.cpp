/*
 * Builds the ribbon's widgets from its tabs, groups and controls and registers them with the bar.
 * A tab page is made of group frames, and a group packs its controls into columns. Pages can be
 * built late: pageToBuild() gives a placeholder, and buildPage() later swaps it for the real page
 * at the same index of the stack. After that, changed signals keep captions and option buttons up
 * to date, with the widget as the connection's context so that the connection ends with it.
 */
#include "platform/ribbon/RibbonViews.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControlViews.h"
#include "platform/ribbon/RibbonImages.h"
#include "platform/ribbon/RibbonMarkup.h"
#include "platform/ribbon/RibbonTabPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The small arrow in the corner of a group caption.
QIcon OptionArrowIcon(const QColor& colour) {
    // The same size as the icon size group() sets on the option button; change the two together.
    QPixmap pm(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.2));
    p.drawLine(QPointF(1.5, 1.5), QPointF(7, 7));
    p.drawLine(QPointF(7, 3), QPointF(7, 7));
    p.drawLine(QPointF(3, 7), QPointF(7, 7));
    p.drawLine(QPointF(0.5, 0.5), QPointF(4, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 4));
    return QIcon(pm);
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("ribbonSeparator");
    line->setFixedWidth(1);
    // The line is the widget's background, which the style sheet colours by object name, so no
    // frame shape is drawn.
    line->setFrameShape(QFrame::NoFrame);
    return line;
}

} // namespace

bool RibbonViewFactory::isLarge(const RibbonControl* c) {
    switch (c->kind()) {
    case RibbonKind::Button:
    case RibbonKind::Popup:
    case RibbonKind::SplitPopup:
        // Style 1 forces the small form. Otherwise the image decides, and a missing one has height
        // 0 and so counts as small.
        return c->style() != 1 && RibbonImages::IsLarge(c->effectiveIconId());
    default:
        return false;
    }
}

// Use this for a widget the bar should know as the control's own. RibbonMenu calls Make() directly
// for galleries and colour grids to avoid the registration.
QWidget* RibbonViewFactory::control(RibbonControl* c, bool large, bool quickAccess, QWidget* parent) {
    QWidget* w = RibbonControlViews::Make(bar_, c, large, quickAccess, parent);
    w->setObjectName(QString("ribbon%1_%2").arg(RibbonKindName(c->kind())).arg(c->id()));
    bar_->setWidgetFor(c, w);
    return w;
}

QWidget* RibbonViewFactory::group(RibbonGroup* g, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("ribbonGroup");
    bar_->setWidgetFor(g, frame);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(4, 3, 2, 1);
    outer->setSpacing(0);

    auto* content = new QWidget(frame);
    content->setFixedHeight(RibbonControlViews::kGroupContentHeight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    // The open column of small controls; null means that the next small control has to start one.
    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    auto closeColumn = [&] {
        if (column) {
            // This stretch pushes the controls to the top. When the group centres its controls,
            // newColumn() has put an equal stretch above them, and the two hold them in the
            // middle.
            column->addStretch(1);
            column = nullptr;
        }
        inColumn = 0;
    };
    auto newColumn = [&] {
        closeColumn();
        column = new QVBoxLayout;
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        if (g->controlsCentering()) column->addStretch(1);
        row->addLayout(column);
    };
    bool any = false;
    for (RibbonControl* c : g->controls()->controls()) {
        // No line is drawn before the first control. Unlike in RibbonMenu, hidden controls are not
        // skipped, so they count here as well.
        if (c->beginGroup() && any) {
            closeColumn();
            row->addWidget(Separator(content));
        }
        any = true;
        const bool large = isLarge(c);
        QWidget* w = control(c, large, false, content);
        // A control that one window hides and another shows (a game's own
        // dialog) keeps its room: the groups after it stay in their places.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        if (large) {
            // Without this, small controls that follow would go on filling the column to the left
            // of the large one and lose their order.
            closeColumn();
            auto* single = new QVBoxLayout;
            single->setContentsMargins(0, 0, 0, 0);
            single->addStretch(1);
            single->addWidget(w);
            single->addStretch(1);
            row->addLayout(single);
            continue;
        }
        // A two-line label takes two rows, under the control it explains when
        // there is room: the group stays narrow enough for the window.
        const bool label = c->kind() == RibbonKind::Label;
        const int rows = label ? 2 : 1;
        // With a limit of 3 rows, for example, a label after one button fits (1 + 2 = 3), while
        // after two buttons it needs 4 and starts a new column.
        if (!column || inColumn + rows > RibbonControlViews::kRowsPerColumn) newColumn();
        if (!label) w->setMinimumHeight(RibbonControlViews::kSmallRowHeight - 2);
        column->addWidget(w, 0, Qt::AlignLeft);
        inColumn += rows;
    }
    closeColumn();
    outer->addWidget(content);

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addStretch(1);
    auto* caption = new QLabel(frame);
    // By default QLabel guesses the format and would render a caption that looks like HTML.
    caption->setTextFormat(Qt::PlainText);
    caption->setText(g->caption());
    caption->setObjectName("ribbonGroupCaption");
    caption->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(caption);
    captionRow->addStretch(1);
    auto* option = new QToolButton(frame);
    option->setObjectName("ribbonGroupOption");
    option->setFixedSize(13, 13);
    // The colour is taken when the group is built; refresh() below does not redraw the icon.
    option->setIcon(OptionArrowIcon(bar_->ribbonStyle().groupCaption));
    option->setIconSize(QSize(9, 9));
    captionRow->addWidget(option, 0, Qt::AlignBottom);
    outer->addLayout(captionRow);

    QPointer<RibbonGroup> group(g);
    // Serves changes of the group and of its option control alike, so it reads both afresh. The
    // button shows only if the group wants it and its control exists and is visible.
    auto refresh = [group, caption, option] {
        if (!group) return;
        caption->setText(group->caption());
        RibbonControl* o = group->optionButtonIfAny();
        option->setVisible(group->showOptionButton() && o && o->visible());
        option->setEnabled(o && o->enabled());
        if (o) option->setToolTip(RibbonControlViews::ToolTipFor(o));
    };
    QObject::connect(g, &RibbonElement::changed, frame, refresh);
    if (RibbonControl* o = g->optionButtonIfAny()) {
        QObject::connect(o, &RibbonElement::changed, frame, refresh);
        bar_->setWidgetFor(o, option);
        QPointer<RibbonControl> optionControl(o);
        // The lambda must not capture the factory: it can be a local variable, as in RibbonMenu,
        // and be gone by the time of the click.
        RibbonBar* bar = bar_;
        QObject::connect(option, &QToolButton::clicked, frame, [bar, optionControl] {
            if (optionControl) bar->executeControl(optionControl);
        });
    }
    // The signals report later changes only, so the first state is set by hand.
    refresh();
    return frame;
}

QWidget* RibbonViewFactory::tabPage(RibbonTab* t, QWidget* parent) {
    auto* page = new RibbonTabPage(bar_, parent);
    page->setObjectName(QString("ribbonTab_%1").arg(t->id()));
    for (RibbonGroup* g : t->groups())
        page->addGroup(g, group(g, page));
    bar_->setWidgetFor(t, page);
    return page;
}

namespace {

// The place of a tab page that is not built yet.
class PageToBuild : public QWidget {
public:
    PageToBuild(RibbonTab* tab, QWidget* parent) : QWidget(parent), tab_(tab) {}
    RibbonTab* tab() const { return tab_; }

private:
    RibbonTab* tab_;
};

} // namespace

QWidget* RibbonViewFactory::pageToBuild(RibbonTab* t, QWidget* parent) {
    return new PageToBuild(t, parent);
}

void RibbonViewFactory::buildPage(int index) {
    QStackedWidget* pages = bar_->pages_;
    // The placeholder's type is what marks a page as unbuilt. A page already built, or an index
    // out of range, gives null and the call does nothing, so callers need not check first.
    auto* waiting = dynamic_cast<PageToBuild*>(pages->widget(index));
    if (!waiting) return;
    RibbonTab* t = waiting->tab();
    // Has to be read before the swap. With page 2 shown, inserting at 2 moves the placeholder to 3
    // and the current index follows it; removing the placeholder then makes the stack choose
    // another page. setCurrentIndex() below settles it.
    const bool shown = pages->currentIndex() == index;
    QWidget* page = tabPage(t, pages);
    pages->insertWidget(index, page);
    pages->removeWidget(waiting);
    bar_->built_.removeAll(waiting);
    // removeWidget() only takes the widget out of the stack and does not delete it.
    waiting->deleteLater();
    if (shown) pages->setCurrentIndex(index);
    bar_->built_ << page;
    RibbonBar* bar = bar_;
    QObject::connect(t, &RibbonElement::changed, page, [bar, t] {
        // The tab's place is looked up at each change, not captured, so it still holds if tabs are
        // added or removed before it.
        const int i = int(bar->tabs_.indexOf(t));
        if (i >= 0 && i < bar->tabBar_->count())
            bar->tabBar_->setTabText(i, RibbonWidgetCaption(t->caption()));
    });
}

// Builds the first waiting page and tells whether others remain, so the work can be spread over
// several calls. With 3 placeholders the calls return true, true and false.
bool RibbonViewFactory::buildNextPage() {
    QStackedWidget* pages = bar_->pages_;
    int waiting = 0;
    bool built = false;
    for (int i = 0; i < pages->count(); ++i) {
        if (!dynamic_cast<PageToBuild*>(pages->widget(i))) continue;
        if (built) {
            ++waiting;
            continue;
        }
        buildPage(i);
        built = true;
    }
    return waiting > 0;
}

void RibbonViewFactory::buildAllPages() {
    // A swap leaves the number of pages and their order unchanged, so the index stays good
    // throughout the loop.
    for (int i = 0; i < bar_->pages_->count(); ++i)
        buildPage(i);
}
