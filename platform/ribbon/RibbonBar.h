#pragma once
// Our ribbon: the main window's menu widget with a "File" system button that
// opens the backstage, a quick-access bar, tabs of groups of controls and
// controls on the tab row. The elements are RibbonElements; the bar draws
// them, raises execute() when one is used and asks updateControl() about the
// controls on screen: when the bar is shown, the tab changes, a popup opens,
// a control was used, and whenever its owner says something they show has
// changed (requestUpdate). Nothing polls: an idle ribbon costs nothing.
#include "platform/ribbon/RibbonElements.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;
class QHBoxLayout;
class QToolButton;

class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(QWidget* parent = nullptr);
    ~RibbonBar() override;

    // The one system button ("File"); its drop-down is the backstage.
    RibbonControl* systemButton() const { return systemButton_; }

    // Inserts a tab; a position beyond the last tab appends it.
    RibbonTab* insertTab(int position, const QString& caption, int id = 0);
    const QList<RibbonTab*>& tabs() const { return tabs_; }
    RibbonTab* currentTab() const;
    void setCurrentTab(RibbonTab* tab);

    // The controls on the tab row (a flag of 1 puts one at the right end).
    RibbonControlList* tabRowControls() const { return tabRow_; }
    RibbonControlList* quickAccessControls() const { return quickAccess_; }

    // Elements made here belong to no list until one takes them.
    RibbonControl* createControl(RibbonKind kind, int id = 0, const QString& caption = QString());
    RibbonPopupBar* createPopupBar(const QString& name, int position);
    RibbonGalleryItems* createGalleryItems(int id);

    // The full-window backstage over host's central area, opened by the system button.
    RibbonBackstage* createBackstage(QWidget* host);
    RibbonBackstage* backstage() const;

    // Lookup over the whole tree, popups, item sets and backstage included.
    RibbonElement* find(int id) const;
    QList<RibbonElement*> findAll(int id) const;
    RibbonControl* findControl(int id, std::optional<RibbonKind> kind = std::nullopt) const;

    // The whole tree as indented text, one element a line.
    QString dump() const;

    // What a user's click does, for tests and for the program's own use.
    // trigger: the first enabled control with the id that a click executes
    // (a split popup's button part); openPopup: the arrow of a popup, split
    // popup, colour popup or combo (no command, the update pass of its bar);
    // pickGalleryItem / pickColor: a choice in the first gallery / colour
    // selector with the id. Each returns whether a control was found.
    bool trigger(int id);
    bool openPopup(int id);
    bool pickGalleryItem(int galleryId, int itemId);
    bool pickColor(int selectorId, const QColor& color);

    // Executes a control as a click would (nothing when it is disabled).
    void executeControl(RibbonControl* control);
    void pickGalleryItem(RibbonControl* gallery, const RibbonGalleryItem& item);
    void pickColor(RibbonControl* selector, const QColor& color);

    // Update pass: asks updateControl() about every control on screen: the
    // system button, the quick-access bar, the tab row, the current tab's
    // groups and option buttons, the open popup bars, the backstage commands
    // while the backstage is open.
    void runUpdatePass();
    // Something the controls show may have changed: one update pass runs at
    // the next turn of the event loop, however many asks came before it. A
    // bar that is not shown runs it when it is shown again.
    void requestUpdate();
    // Whether a pass was asked for and has not run yet.
    bool updatePending() const { return updatePending_; }
    // Asks about the controls of a popup bar that is about to open.
    void popupOpening(RibbonPopupBar* popupBar);
    void popupClosed(RibbonPopupBar* popupBar);

    void applyStyle(const RibbonStyle& style);
    const RibbonStyle& ribbonStyle() const { return style_; }

    // The widget that shows an element (null while none does).
    QWidget* widgetFor(const RibbonElement* element) const;
    // Hands the keyboard focus to the tab row when leaving (one of the bar's
    // widgets about to be hidden, switched off or deleted) holds it. Qt would
    // otherwise pass it along the focus chain, which wraps into a server
    // window of the main window: that window would activate itself.
    void keepFocusFrom(QWidget* leaving);
    // Builds the widgets now instead of at the next event-loop turn.
    void ensureWidgets();

signals:
    void execute(int id, RibbonControl* control);
    void updateControl(RibbonControl* control);

protected:
    void showEvent(QShowEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    friend class RibbonElement;
    friend class RibbonControlList;
    friend class RibbonBackstage;
    friend class RibbonViewFactory;
    quint64 registerElement(RibbonElement* element);
    void scheduleRebuild();
    bool updateListened() const;
    void runRequestedUpdate();
    void rebuildWidgets();
    void watch(RibbonControlList* list);
    void toggleBackstage();
    void setWidgetFor(const RibbonElement* element, QWidget* widget);

    QList<QPointer<RibbonElement>> registry_;
    quint64 nextSequence_ = 1;
    RibbonControl* systemButton_ = nullptr;
    QList<RibbonTab*> tabs_;
    RibbonControlList* tabRow_ = nullptr;
    RibbonControlList* quickAccess_ = nullptr;
    QPointer<RibbonBackstage> backstage_;
    QSet<RibbonPopupBar*> openBars_;
    RibbonStyle style_;

    // Widgets.
    QWidget* quickAccessRow_ = nullptr;
    QHBoxLayout* quickAccessLayout_ = nullptr;
    QToolButton* systemView_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QHBoxLayout* tabRowLayout_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QList<QPointer<QWidget>> built_;
    QHash<const RibbonElement*, QPointer<QWidget>> views_;
    RibbonTab* current_ = nullptr;
    bool rebuildPending_ = false;
    bool updatePending_ = false; // asked for, not run yet
    bool updatePosted_ = false;  // its run waits in the event queue
};
