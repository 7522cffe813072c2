#pragma once
// Widgets that show ribbon elements; used by RibbonBar only. Each widget
// follows its element's changes; structure changes make the bar build its
// widgets again.
#include "platform/ribbon/RibbonElements.h"
#include "platform/ribbon/RibbonMarkup.h"

#include <QMenu>

class QWidget;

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

// The menu of a popup bar, built afresh each time it opens.
class RibbonMenu : public QMenu {
    Q_OBJECT
public:
    RibbonMenu(RibbonBar* bar, RibbonPopupBar* popupBar, QWidget* parent);
    RibbonPopupBar* popupBar() const { return popupBar_; }
    // Closes this menu and the menus it was opened from.
    static void closeChain(QWidget* from);

private:
    void rebuild();
    RibbonBar* bar_;
    RibbonPopupBar* popupBar_;
};
