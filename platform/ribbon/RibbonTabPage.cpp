/*
 * Lays a tab's groups in a row and chooses, on each resize and show, which appear whole and which
 * as a button. A slot pairs a group's frame with its button; both stay in the layout and arrange()
 * shows one of them. A click on the button lends the frame to a popup by changing its parent, and
 * hiding the popup returns it through takeBack(). Until then arrange() leaves the row alone, since
 * one frame is away.
 */
#include "platform/ribbon/RibbonTabPage.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControlViews.h"
#include "platform/ribbon/RibbonImages.h"
#include "platform/ribbon/RibbonMarkup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The caption of a collapsed group, with the arrow that says it drops down.
QString CollapsedCaption(const QString& caption) {
    return RibbonWidgetCaption(caption) + QString::fromUtf8("\n\u25BE");
}

} // namespace

// The drop-down of a collapsed group: it holds the group's own widget while
// it is open and gives it back when it closes.
class RibbonTabPage::GroupDropDown : public QFrame {
public:
    GroupDropDown(QWidget* parent, std::function<void(QWidget*)> giveBack)
        : QFrame(parent, Qt::Popup), giveBack_(std::move(giveBack)) {
        setObjectName("ribbonGroupDropDown");
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(1, 1, 1, 1);
    }
    void open(QWidget* group, const QPoint& at) {
        group_ = group;
        // setParent() hides a widget, hence the show() below. The size is adjusted after the group
        // is in the layout, so that the popup fits it.
        group->setParent(this);
        layout()->addWidget(group);
        group->show();
        adjustSize();
        move(at);
        show();
    }

protected:
    // A click outside the popup and a close() from the page both end in a hide, so the group is
    // handed back here.
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        if (QWidget* group = group_) {
            // Cleared before the call, so that another hide cannot give the same group back twice.
            group_ = nullptr;
            layout()->removeWidget(group);
            giveBack_(group);
        }
    }

private:
    std::function<void(QWidget*)> giveBack_;
    QPointer<QWidget> group_;
};

RibbonTabPage::RibbonTabPage(RibbonBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    // A command used in a dropped group closes the drop-down, as a menu closes.
    QObject::connect(bar, &RibbonBar::execute, this, [this] {
        if (dropDown_ && dropDown_->isVisible()) dropDown_->close();
    });
    lay_ = new QHBoxLayout(this);
    lay_->setContentsMargins(4, 3, 4, 3);
    lay_->setSpacing(3);
    // Keeps the groups to the left. It must stay the last item, as addGroup() inserts just before
    // it.
    lay_->addStretch(1);
}

void RibbonTabPage::addGroup(RibbonGroup* g, QWidget* frame) {
    auto* button = new QToolButton(this);
    button->setObjectName("ribbonCollapsedGroup");
    button->setText(CollapsedCaption(g->caption()));
    const QPixmap image = RibbonImages::Image(g->iconId());
    if (!image.isNull()) button->setIcon(QIcon(image));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setMinimumHeight(RibbonControlViews::kGroupContentHeight);
    button->hide();
    const int at = lay_->count() - 1; // before the stretch
    // Both go in at the same index, so the frame ends up left of its button. With two slots there
    // are 5 items and at is 4: frame at 4, button at 5, stretch at 6.
    lay_->insertWidget(at, button);
    lay_->insertWidget(at, frame);
    slots_.append({frame, button});
    QPointer<RibbonGroup> group(g);
    QObject::connect(g, &RibbonElement::changed, button, [group, button] {
        if (group) button->setText(CollapsedCaption(group->caption()));
    });
    QObject::connect(button, &QToolButton::clicked, this, [this, frame, button] {
        // While the group is dropped down its parent is the popup, and it must not be opened a
        // second time.
        if (frame->parentWidget() != this) return;
        if (!dropDown_) dropDown_ = new GroupDropDown(this, [this](QWidget* group) { takeBack(group); });
        dropDown_->open(frame, button->mapToGlobal(QPoint(0, button->height())));
    });
}

QSize RibbonTabPage::minimumSizeHint() const {
    // The layout's own minimum width would stop the page from shrinking before arrange() had a
    // reason to collapse anything.
    return {0, QWidget::minimumSizeHint().height()};
}

void RibbonTabPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void RibbonTabPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    arrange();
}

void RibbonTabPage::takeBack(QWidget* group) {
    bar_->keepFocusFrom(group);
    group->setParent(this);
    // The button never left the layout, so its index marks the place where the frame belongs.
    for (const Slot& slot : std::as_const(slots_))
        if (slot.frame == group) lay_->insertWidget(lay_->indexOf(slot.button), group);
    // The popup already counts as not visible during its hide event, so this call runs in full and
    // catches up on resizes skipped meanwhile.
    arrange();
}

void RibbonTabPage::arrange() {
    if (dropDown_ && dropDown_->isVisible()) return;
    const QMargins m = lay_->contentsMargins();
    // One widget shows per slot, so n slots have n - 1 gaps: a width of 608 with margins of 4 and
    // three slots leaves 608 - 8 - 6 = 594.
    const int room =
        width() - m.left() - m.right() - lay_->spacing() * int(qMax<qsizetype>(0, slots_.size() - 1));
    QList<int> full, collapsed;
    for (const Slot& slot : std::as_const(slots_)) {
        full << slot.frame->sizeHint().width();
        collapsed << slot.button->sizeHint().width();
    }
    int expanded = int(slots_.size());
    auto needed = [&](int upTo) {
        int sum = 0;
        for (int i = 0; i < slots_.size(); ++i)
            sum += i < upTo ? full[i] : collapsed[i];
        return sum;
    };
    // With room for 594, three groups of 200 need 600; collapsing the last to a button of 60 needs
    // 460 and fits. If even the buttons are too wide, it stops at 0 with all groups collapsed.
    while (expanded > 0 && needed(expanded) > room)
        --expanded;
    for (int i = 0; i < slots_.size(); ++i) {
        // Hiding a widget that has the focus makes Qt pass the focus on, so the bar is told before
        // the frame is hidden.
        if (i >= expanded) bar_->keepFocusFrom(slots_[i].frame);
        slots_[i].frame->setVisible(i < expanded);
        slots_[i].button->setVisible(i >= expanded);
    }
}
