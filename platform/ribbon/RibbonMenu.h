#pragma once
// The menu of a popup bar, built afresh each time it opens.
#include <QMenu>

class RibbonBar;
class RibbonPopupBar;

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
