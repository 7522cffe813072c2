#pragma once
// Builds the widgets that show ribbon elements (a control, a group with its
// caption and option button, a tab page) and tells the bar which widget
// shows which element. Each widget follows its element's changes; structure
// changes make the bar build its widgets again.
class QWidget;
class RibbonBar;
class RibbonControl;
class RibbonGroup;
class RibbonTab;

class RibbonViewFactory {
public:
    explicit RibbonViewFactory(RibbonBar* bar) : bar_(bar) {}
    // A control on a group, the tab row or the quick-access bar.
    QWidget* control(RibbonControl* c, bool large, bool quickAccess, QWidget* parent);
    QWidget* group(RibbonGroup* g, QWidget* parent);
    QWidget* tabPage(RibbonTab* t, QWidget* parent);
    // Whether a control shows as a large button in a group.
    static bool isLarge(const RibbonControl* c);

private:
    RibbonBar* bar_;
};
