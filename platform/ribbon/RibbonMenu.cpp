/*
 * Fills a menu from the controls of a popup bar whenever the menu is about to show. A bar in
 * tool-bar style becomes one panel of widgets inside a single action; otherwise the visible
 * controls become entries, submenus or embedded widgets. Submenus are menus of the same class and
 * fill themselves when they open in turn. A chosen entry goes back to the ribbon bar through
 * executeControl().
 */
#include "platform/ribbon/RibbonMenu.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControlViews.h"
#include "platform/ribbon/RibbonImages.h"
#include "platform/ribbon/RibbonMarkup.h"
#include "platform/ribbon/RibbonViews.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

RibbonMenu::RibbonMenu(RibbonBar* bar, RibbonPopupBar* popupBar, QWidget* parent)
    : QMenu(parent), bar_(bar), popupBar_(popupBar) {
    connect(this, &QMenu::aboutToShow, this, [this] {
        // The bar is told before the rebuild, so changes it makes to the controls at this point
        // are already in the menu that opens.
        bar_->popupOpening(popupBar_);
        rebuild();
    });
    connect(this, &QMenu::aboutToHide, this, [this] { bar_->popupClosed(popupBar_); });
}

void RibbonMenu::closeChain(QWidget* from) {
    // Submenus are created with their opener as parent, so climbing the parents from any of them
    // reaches the outermost menu.
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
}

void RibbonMenu::rebuild() {
    // Deletes the actions this menu owns, and a widget action takes its default widget with it.
    // Pointers to widgets of the previous opening do not survive this.
    clear();
    if (!popupBar_) return;
    if (popupBar_->toolBarStyle()) {
        auto* panel = new QWidget(this);
        auto* lay = new QVBoxLayout(panel);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(2);
        // The factory's control() also names the widget and registers it with the bar through
        // setWidgetFor(); calling Make() directly does neither.
        RibbonViewFactory factory(bar_);
        for (RibbonControl* c : popupBar_->controls()) {
            if (!c->visible()) continue;
            // A colour grid or a gallery in a menu is no widget of the bar's.
            QWidget* w = c->kind() == RibbonKind::ColorSelector || c->kind() == RibbonKind::Gallery
                             ? RibbonControlViews::Make(bar_, c, false, false, panel)
                             : factory.control(c, false, false, panel);
            // A click on a button inside the panel triggers no menu action, so QMenu would stay
            // open. The button closes the chain itself.
            if (auto* b = qobject_cast<QToolButton*>(w)) {
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                connect(b, &QToolButton::clicked, this, [this] { closeChain(this); });
            }
            lay->addWidget(w);
        }
        auto* action = new QWidgetAction(this);
        action->setDefaultWidget(panel);
        addAction(action);
        return;
    }
    bool first = true;
    for (RibbonControl* c : popupBar_->controls()) {
        if (!c->visible()) continue;
        // Hidden controls are skipped before this test, so one that begins a group takes its
        // separator with it: A, hidden B that begins a group, C shows A and C with no line
        // between.
        if (c->beginGroup() && !first) addSeparator();
        first = false;
        const QPixmap image = RibbonImages::Image(c->effectiveIconId());
        switch (c->kind()) {
        case RibbonKind::Popup:
        case RibbonKind::SplitPopup:
        case RibbonKind::ColorPopup: {
            if (!c->commandBar()) break;
            // Still empty here: its own aboutToShow fills it. The parent must be this menu, or
            // closeChain() could not climb out of it.
            auto* sub = new RibbonMenu(bar_, c->commandBar(), this);
            sub->setTitle(RibbonWidgetCaption(c->caption()));
            if (!image.isNull()) sub->setIcon(QIcon(image));
            sub->menuAction()->setEnabled(c->enabled());
            addMenu(sub);
            break;
        }
        case RibbonKind::Gallery:
        case RibbonKind::ColorSelector:
        case RibbonKind::ComboBox:
        case RibbonKind::Edit:
        case RibbonKind::Label:
        case RibbonKind::Progress: {
            QWidget* w = c->kind() == RibbonKind::ColorSelector || c->kind() == RibbonKind::Gallery
                             ? RibbonControlViews::Make(bar_, c, false, false, this)
                             : RibbonViewFactory(bar_).control(c, false, false, this);
            auto* action = new QWidgetAction(this);
            action->setDefaultWidget(w);
            addAction(action);
            break;
        }
        default: {
            QAction* action =
                addAction(image.isNull() ? QIcon() : QIcon(image), RibbonWidgetCaption(c->caption()));
            action->setToolTip(RibbonControlViews::PlainToolTip(c->toolTip()));
            action->setEnabled(c->enabled());
            // Qt flips the tick of a checkable action on a click, but the next rebuild reads
            // checked() again, so the control holds the state that counts.
            if (c->checked()) {
                action->setCheckable(true);
                action->setChecked(true);
                // A ticked entry shows its tick: beside an icon the style
                // only frames the icon, which is hard to see.
                action->setIconVisibleInMenu(false);
            }
            // The control may be deleted between this rebuild and the click; the guarded pointer
            // is then null and nothing runs.
            QPointer<RibbonControl> control(c);
            connect(action, &QAction::triggered, this, [this, control] {
                if (control) bar_->executeControl(control);
            });
        }
        }
    }
}
