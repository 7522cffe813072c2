#pragma once
// A tab's groups side by side. When they do not fit, groups collapse from
// the right, each to one button with the group's image and caption that
// drops the whole group down. The page asks for no minimum width of its own,
// so a narrow window stays narrow.
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QToolButton;
class RibbonBar;
class RibbonGroup;

class RibbonTabPage : public QWidget {
public:
    RibbonTabPage(RibbonBar* bar, QWidget* parent);

    // The group's widget, with the button it collapses to.
    void addGroup(RibbonGroup* g, QWidget* frame);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class GroupDropDown;
    struct Slot {
        QWidget* frame = nullptr;
        QToolButton* button = nullptr;
    };

    void takeBack(QWidget* group);
    // Collapses the fewest groups, from the right, that lets the rest fit.
    void arrange();

    RibbonBar* bar_;
    QHBoxLayout* lay_;
    QList<Slot> slots_;
    GroupDropDown* dropDown_ = nullptr;
};
