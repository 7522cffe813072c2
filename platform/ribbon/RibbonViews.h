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
    // A tab page built later: an empty widget stands in its place among the
    // bar's pages until buildPage builds it. The shown page is built with the
    // bar, the others one a turn of the event loop after it, or all at once
    // when the bar's widgets are asked for.
    QWidget* pageToBuild(RibbonTab* t, QWidget* parent);
    // Builds the page at index of the bar's pages if it waits.
    void buildPage(int index);
    // Builds the first page that waits; whether others still wait.
    bool buildNextPage();
    void buildAllPages();
    // Whether a control shows as a large button in a group.
    static bool isLarge(const RibbonControl* c);

private:
    RibbonBar* bar_;
};
