/*
 * Keeps a tree of ribbon elements and the widgets that show it, and joins both to the owner
 * through two signals. A structural change only marks the widgets stale, so many edits in a row
 * cost one rebuild at a later event-loop turn; that rebuild makes the two control rows and the
 * current page, and the other pages follow. Using a control goes through executeControl, which
 * emits execute, asks updateControl about that control and posts one update pass for the rest. Two
 * pairs of steps must keep their order: focus leaves a widget before it is hidden, and a page is
 * built before it is shown.
 */
#include "platform/ribbon/RibbonBar.h"

#include "platform/PlainText.h"
#include "platform/ribbon/RibbonBackstage.h"
#include "platform/ribbon/RibbonMarkup.h"
#include "platform/ribbon/RibbonViews.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Backslashes are doubled first; done later, that step would also double the ones the other
// replacements insert. Quotes, carriage returns and line feeds become two-character escapes, so a
// caption with a line break still takes one line of the dump.
QString Quote(const QString& s) {
    QString q = s;
    q.replace("\\", "\\\\").replace("\"", "\\\"").replace("\r", "\\r").replace("\n", "\\n");
    return "\"" + q + "\"";
}

// Kind, id and caption come first; most other properties appear just when they differ from their
// unset value, which keeps dumps short and easy to compare. For icon, list index and selected item
// unset means negative, so index 0 is written.
QString ControlLine(const RibbonControl* c) {
    QStringList parts{RibbonKindName(c->kind()), QString::number(c->id()), Quote(c->caption())};
    if (!c->toolTip().isEmpty()) parts << "tip=" + Quote(c->toolTip());
    if (!c->description().isEmpty()) parts << "desc=" + Quote(c->description());
    if (c->iconId() >= 0) parts << QString("icon=%1").arg(c->iconId());
    if (c->style() != 0) parts << QString("style=%1").arg(c->style());
    if (c->width() != 0) parts << QString("width=%1").arg(c->width());
    if (c->height() != 0) parts << QString("height=%1").arg(c->height());
    if (!c->keyboardTip().isEmpty()) parts << "keys=" + Quote(c->keyboardTip());
    if (c->flags() != 0) parts << QString("flags=%1").arg(c->flags());
    if (c->beginGroup()) parts << "begingroup";
    if (!c->enabled()) parts << "disabled";
    if (c->checked()) parts << "checked";
    if (!c->visible()) parts << "hidden";
    if (c->dropDownListStyle()) parts << "typing";
    if (c->showSpinButtons()) parts << "spin";
    if (!c->text().isEmpty()) parts << "text=" + Quote(c->text());
    if (!c->listItems().isEmpty()) {
        QStringList items;
        for (const QString& i : c->listItems())
            items << Quote(i);
        parts << "list=[" + items.join(",") + "]";
    }
    if (c->listIndex() >= 0) parts << QString("index=%1").arg(c->listIndex());
    if (c->color().isValid()) parts << "color=" + c->color().name();
    if (c->kind() == RibbonKind::Progress) parts << QString("max=%1 pos=%2").arg(c->max()).arg(c->pos());
    if (c->selectedItem().id >= 0) parts << QString("selected=%1").arg(c->selectedItem().id);
    return parts.join(' ');
}

// Declared ahead because the two dump functions call each other: a control may own a popup bar,
// whose controls may own further ones. The recursion relies on no bar containing its own owner.
void DumpControls(const RibbonControlList* list, int depth, QStringList& out);

void DumpControl(const RibbonControl* c, int depth, QStringList& out,
                 const QString& kindOverride = QString()) {
    QString line = ControlLine(c);
    // The line starts with the kind's name, so cutting that many characters leaves everything from
    // the space before the id, and the override takes the name's place.
    if (!kindOverride.isEmpty()) line = kindOverride + line.mid(RibbonKindName(c->kind()).size());
    out << QString(depth * 2, ' ') + line;
    if (const RibbonGalleryItems* set = c->galleryItems()) {
        out << QString((depth + 1) * 2, ' ') + QString("itemset %1 itemwidth=%2 itemheight=%3")
                                                   .arg(set->id())
                                                   .arg(set->itemWidth())
                                                   .arg(set->itemHeight());
        for (const RibbonGalleryItem& item : set->items())
            out << QString((depth + 2) * 2, ' ') +
                       QString("item %1 %2").arg(item.id).arg(Quote(item.caption));
    }
    if (const RibbonPopupBar* pb = c->commandBar()) {
        QString head = QString("bar %1 position=%2").arg(Quote(pb->name())).arg(pb->position());
        if (pb->toolBarStyle()) head += " toolbar";
        out << QString((depth + 1) * 2, ' ') + head;
        DumpControls(pb, depth + 2, out);
    }
}

void DumpControls(const RibbonControlList* list, int depth, QStringList& out) {
    for (const RibbonControl* c : list->controls())
        DumpControl(c, depth, out);
}

} // namespace

RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent) {
    setObjectName("RibbonBar");
    setAttribute(Qt::WA_StyledBackground);
    systemButton_ = new RibbonControl(this, RibbonKind::SystemButton, 0, QString());
    tabRow_ = new RibbonControlList(this, this);
    quickAccess_ = new RibbonControlList(this, this);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    quickAccessRow_ = new QWidget(this);
    quickAccessRow_->setObjectName("ribbonQuickAccess");
    quickAccessRow_->setAttribute(Qt::WA_StyledBackground);
    quickAccessLayout_ = new QHBoxLayout(quickAccessRow_);
    quickAccessLayout_->setContentsMargins(4, 1, 4, 1);
    quickAccessLayout_->setSpacing(1);
    // This stretch stays the last item of the row; rebuildWidgets counts on that when it inserts
    // controls before it.
    quickAccessLayout_->addStretch(1);
    lay->addWidget(quickAccessRow_);

    auto* tabRow = new QWidget(this);
    tabRow->setObjectName("ribbonTabRow");
    tabRow->setAttribute(Qt::WA_StyledBackground);
    tabRowLayout_ = new QHBoxLayout(tabRow);
    tabRowLayout_->setContentsMargins(0, 0, 4, 0);
    tabRowLayout_->setSpacing(2);
    systemView_ = new QToolButton(tabRow);
    systemView_->setObjectName("ribbonSystemButton");
    connect(systemView_, &QToolButton::clicked, this, [this] {
        // Once the button is checkable, a click has already flipped its checked state. This puts
        // back the state that matches the backstage, and the opened and closed signals then set
        // the new one.
        systemView_->setChecked(backstage_ && backstage_->isOpen());
        toggleBackstage();
    });
    auto refreshSystem = [this] {
        systemView_->setText(systemButton_->caption());
        QString tip = systemButton_->toolTip();
        if (systemButton_->description().isEmpty()) {
            tip = PlainText::ToolTip(tip);
        } else {
            // The tags added below make the tip rich text, so the title and description are
            // escaped. Rich text folds line ends into spaces, which is why a CR LF pair is turned
            // into an explicit break.
            QString desc = systemButton_->description().toHtmlEscaped();
            desc.replace("\r\n", "<br/>");
            tip = QString("<b>%1</b><br/>%2").arg(tip.toHtmlEscaped(), desc);
        }
        systemView_->setToolTip(tip);
        systemView_->setEnabled(systemButton_->enabled());
        systemView_->setVisible(systemButton_->visible());
    };
    connect(systemButton_, &RibbonElement::changed, this, refreshSystem);
    refreshSystem();
    // The system button's view is made once here and not listed in built_, so rebuilds leave it
    // alone.
    views_.insert(systemButton_, systemView_);
    tabRowLayout_->addWidget(systemView_);
    tabBar_ = new QTabBar(tabRow);
    tabBar_->setObjectName("ribbonTabs");
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    // Runs when the user changes the tab and when setCurrentTab moves the tab bar, but not during
    // a rebuild, which blocks the signal. The index is -1 when the tab bar has no tabs. The old
    // page gives up the focus before the switch hides it, and the new page is built before it is
    // shown.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index >= tabs_.size()) return;
        current_ = tabs_[index];
        keepFocusFrom(pages_->currentWidget());
        RibbonViewFactory(this).buildPage(index);
        pages_->setCurrentIndex(index);
        runUpdatePass();
    });
    // Clicking the tab that is already current emits no currentChanged, yet it must still close
    // the backstage, so the click has its own connection.
    connect(tabBar_, &QTabBar::tabBarClicked, this, [this] {
        if (backstage_) backstage_->closeView();
    });
    tabRowLayout_->addWidget(tabBar_, 0, Qt::AlignBottom);
    tabRowLayout_->addStretch(1);
    lay->addWidget(tabRow);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("ribbonPages");
    lay->addWidget(pages_);

    watch(tabRow_);
    watch(quickAccess_);
    // Besides setting the style sheet this schedules the first rebuild, which fills the rows and
    // pages.
    applyStyle(style_);
}

RibbonBar::~RibbonBar() {
    // The elements go with the bar's children; nothing they signal then may reach the bar.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// The registry keeps guarded pointers: a deleted element leaves a null entry, which the lookups
// skip. Its order is the order of registering, so when ids repeat, the element registered first is
// the one find returns. The returned sequence numbers start at 1 and rise by one.
quint64 RibbonBar::registerElement(RibbonElement* element) {
    registry_.append(element);
    connect(element, &RibbonElement::structureChanged, this, &RibbonBar::scheduleRebuild);
    return nextSequence_++;
}

void RibbonBar::watch(RibbonControlList* list) {
    connect(list, &RibbonControlList::structureChanged, this, &RibbonBar::scheduleRebuild);
}

// Negative positions append as well: with three tabs, -1, 3 and 7 all give index 3, while 0 puts
// the tab first. The first tab inserted becomes current and stays so when others are later put
// before it.
RibbonTab* RibbonBar::insertTab(int position, const QString& caption, int id) {
    auto* tab = new RibbonTab(this, id, caption);
    const int at = (position < 0 || position > tabs_.size()) ? int(tabs_.size()) : position;
    tabs_.insert(at, tab);
    if (!current_) current_ = tab;
    scheduleRebuild();
    return tab;
}

RibbonTab* RibbonBar::currentTab() const {
    return current_;
}

// Ignores null, a tab of another bar and the tab already current. While a rebuild is pending the
// tab bar may not match tabs_, so its indexes can't be used; then current_ is just recorded, the
// rebuild selects its page, and the update pass is run from here.
void RibbonBar::setCurrentTab(RibbonTab* tab) {
    const int index = int(tabs_.indexOf(tab));
    if (index < 0 || tab == current_) return;
    current_ = tab;
    if (!rebuildPending_ && index < tabBar_->count()) {
        tabBar_->setCurrentIndex(index); // runs the update pass
        return;
    }
    runUpdatePass();
}

RibbonControl* RibbonBar::createControl(RibbonKind kind, int id, const QString& caption) {
    return new RibbonControl(this, kind, id, caption);
}

RibbonPopupBar* RibbonBar::createPopupBar(const QString& name, int position) {
    auto* pb = new RibbonPopupBar(this, name, position);
    return pb;
}

RibbonGalleryItems* RibbonBar::createGalleryItems(int id) {
    return new RibbonGalleryItems(this, id);
}

// Made on the first call; while that backstage lives, later calls return it and ignore their host
// argument. If it has been destroyed, the guarded pointer is null and the next call makes a new
// one.
RibbonBackstage* RibbonBar::createBackstage(QWidget* host) {
    if (!backstage_) {
        backstage_ = new RibbonBackstage(this, host);
        backstage_->setStyleSheet(style_.backstageStyleSheet());
        // The system button looks pressed while its backstage is open.
        systemView_->setCheckable(true);
        // The pressed look follows the signals and not the click, so it also ends when a tab click
        // closes the backstage.
        connect(backstage_, &RibbonBackstage::opened, systemView_, [this] { systemView_->setChecked(true); });
        connect(backstage_, &RibbonBackstage::closed, systemView_,
                [this] { systemView_->setChecked(false); });
    }
    return backstage_;
}

RibbonBackstage* RibbonBar::backstage() const {
    return backstage_.data();
}

void RibbonBar::toggleBackstage() {
    if (!backstage_) return;
    if (backstage_->isOpen())
        backstage_->closeView();
    else
        backstage_->openView();
}

RibbonElement* RibbonBar::find(int id) const {
    for (const auto& e : registry_)
        if (e && e->id() == id) return e;
    return nullptr;
}

QList<RibbonElement*> RibbonBar::findAll(int id) const {
    QList<RibbonElement*> found;
    for (const auto& e : registry_)
        if (e && e->id() == id) found << e;
    return found;
}

// The kind tells apart controls that share an id, as when a gallery and a button use the same one;
// without it the first registered control with the id is returned.
RibbonControl* RibbonBar::findControl(int id, std::optional<RibbonKind> kind) const {
    for (const auto& e : registry_) {
        auto* c = qobject_cast<RibbonControl*>(e.data());
        if (c && c->id() == id && (!kind || c->kind() == *kind)) return c;
    }
    return nullptr;
}

QString RibbonBar::dump() const {
    QStringList out;
    DumpControl(systemButton_, 0, out);
    out << "quickaccess";
    DumpControls(quickAccess_, 1, out);
    out << "tabrow";
    DumpControls(tabRow_, 1, out);
    for (const RibbonTab* t : tabs_) {
        out << QString("tab %1 %2").arg(t->id()).arg(Quote(t->caption()));
        for (const RibbonGroup* g : t->groups()) {
            QString line = QString("  group %1 %2").arg(g->id()).arg(Quote(g->caption()));
            if (g->controlsCentering()) line += " centering";
            if (g->showOptionButton()) line += " optionbutton";
            if (g->iconId() >= 0) line += QString(" icon=%1").arg(g->iconId());
            out << line;
            if (const RibbonControl* o = g->optionButtonIfAny()) DumpControl(o, 2, out, "option");
            DumpControls(g->controls(), 2, out);
        }
    }
    if (backstage_) {
        out << "backstage";
        for (const RibbonElement* e : backstage_->items()) {
            if (auto* page = qobject_cast<const RibbonBackstagePage*>(e)) {
                QString line = QString("  page %1 %2").arg(page->id()).arg(Quote(page->caption()));
                if (page->widget() && !page->widget()->objectName().isEmpty())
                    line += " widget=" + page->widget()->objectName();
                if (page->isDefault()) line += " default";
                out << line;
            } else if (auto* c = qobject_cast<const RibbonControl*>(e)) {
                DumpControl(c, 1, out, "command");
            }
        }
    }
    return out.join('\n') + '\n';
}

// Controls with the id that don't execute are passed over. The first one that does decides the
// result: if it is disabled, the answer is false and no later control with the same id is tried.
bool RibbonBar::trigger(int id) {
    for (const auto& e : registry_) {
        auto* c = qobject_cast<RibbonControl*>(e.data());
        if (!c || c->id() != id || !c->executes()) continue;
        if (!c->enabled()) return false;
        executeControl(c);
        return true;
    }
    return false;
}

// Shows nothing. It asks about the popup's controls as a real opening would, then takes the bar
// out of openBars_ again so that later passes leave it out.
bool RibbonBar::openPopup(int id) {
    for (const auto& e : registry_) {
        auto* c = qobject_cast<RibbonControl*>(e.data());
        if (!c || c->id() != id || !c->commandBar()) continue;
        if (!c->enabled()) return false;
        popupOpening(c->commandBar());
        popupClosed(c->commandBar());
        return true;
    }
    return false;
}

// Turns the two ids into a control and an item for the overload that does the work. An unknown
// item, a missing item set or a disabled gallery gives false and changes nothing.
bool RibbonBar::pickGalleryItem(int galleryId, int itemId) {
    RibbonControl* gallery = findControl(galleryId, RibbonKind::Gallery);
    if (!gallery || !gallery->galleryItems() || !gallery->enabled()) return false;
    for (const RibbonGalleryItem& item : gallery->galleryItems()->items())
        if (item.id == itemId) {
            pickGalleryItem(gallery, item);
            return true;
        }
    return false;
}

bool RibbonBar::pickColor(int selectorId, const QColor& color) {
    RibbonControl* selector = findControl(selectorId, RibbonKind::ColorSelector);
    if (!selector || !selector->enabled()) return false;
    pickColor(selector, color);
    return true;
}

void RibbonBar::executeControl(RibbonControl* control) {
    if (!control || !control->enabled()) return;
    // A handler of execute may delete the control, for example by refilling the list it stands in.
    // The guard is then null and the second signal is left out.
    QPointer<RibbonControl> guard(control);
    emit execute(control->id(), control);
    if (guard) emit updateControl(guard);
    // What a command changed may show on other controls too.
    requestUpdate();
}

// The choice is stored before execute is emitted, so a handler can read it from the gallery. When
// the gallery stands in a combo box's popup, the combo takes over the caption as its text; owners
// of other kinds stay as they are.
void RibbonBar::pickGalleryItem(RibbonControl* gallery, const RibbonGalleryItem& item) {
    if (!gallery || !gallery->enabled()) return;
    gallery->setSelectedItem(item);
    gallery->setText(item.caption);
    if (auto* pb = qobject_cast<RibbonPopupBar*>(gallery->container()))
        if (RibbonControl* owner = pb->owner(); owner && owner->kind() == RibbonKind::ComboBox)
            owner->setText(item.caption);
    executeControl(gallery);
}

// Works like the gallery pick: the colour is set first, on the selector and on the colour popup
// that owns its bar, and then the command runs. It is the selector's id, not the popup's, that
// execute carries.
void RibbonBar::pickColor(RibbonControl* selector, const QColor& color) {
    if (!selector || !selector->enabled()) return;
    selector->setColor(color);
    if (auto* pb = qobject_cast<RibbonPopupBar*>(selector->container()))
        if (RibbonControl* owner = pb->owner(); owner && owner->kind() == RibbonKind::ColorPopup)
            owner->setColor(color);
    executeControl(selector);
}

void RibbonBar::runUpdatePass() {
    // The controls are gathered first and asked afterwards, because a listener may add, remove or
    // delete controls, which would upset a loop over the live lists. The guarded pointers turn
    // null for those deleted on the way.
    QList<QPointer<RibbonControl>> asked;
    auto addList = [&asked](const RibbonControlList* list) {
        for (RibbonControl* c : list->controls())
            asked << c;
    };
    asked << systemButton_;
    addList(quickAccess_);
    addList(tabRow_);
    if (current_)
        for (const RibbonGroup* g : current_->groups()) {
            if (RibbonControl* o = g->optionButtonIfAny()) asked << o;
            addList(g->controls());
        }
    for (RibbonPopupBar* pb : std::as_const(openBars_))
        addList(pb);
    if (backstage_ && backstage_->isOpen())
        for (RibbonControl* c : backstage_->commands())
            asked << c;
    for (const auto& c : asked)
        if (c) emit updateControl(c);
}

// Asks at once and not through the event queue, so listeners can set the states before the popup
// appears. The bar joins openBars_ first, so a pass started by a listener covers it too. Each call
// needs its popupClosed before the bar is deleted, as the set holds plain pointers.
void RibbonBar::popupOpening(RibbonPopupBar* popupBar) {
    if (!popupBar) return;
    openBars_.insert(popupBar);
    QList<QPointer<RibbonControl>> asked;
    for (RibbonControl* c : popupBar->controls())
        asked << c;
    for (const auto& c : asked)
        if (c) emit updateControl(c);
}

void RibbonBar::popupClosed(RibbonPopupBar* popupBar) {
    openBars_.remove(popupBar);
}

// Lets a requested pass be skipped when nothing is connected to updateControl.
bool RibbonBar::updateListened() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&RibbonBar::updateControl);
    return isSignalConnected(signal);
}

// Two flags are kept: updatePending_ says a pass is owed, updatePosted_ that a call already waits
// in the queue. Three asks in one turn therefore give one pass. On a hidden bar only the first
// flag is set, and showEvent asks again.
void RibbonBar::requestUpdate() {
    updatePending_ = true;
    if (updatePosted_ || !isVisible()) return;
    updatePosted_ = true;
    QMetaObject::invokeMethod(this, &RibbonBar::runRequestedUpdate, Qt::QueuedConnection);
}

void RibbonBar::runRequestedUpdate() {
    // Cleared before the early return, or a bar hidden while the call was waiting could never post
    // another one. In that case updatePending_ stays set until the bar is shown.
    updatePosted_ = false;
    if (!updatePending_ || !isVisible()) return;
    // Cleared before the pass, so that a request made by a listener during it counts as new and
    // gets a pass of its own.
    updatePending_ = false;
    // With no listener the request is dropped; connecting one later makes a fresh request through
    // connectNotify.
    if (updateListened()) runUpdatePass();
}

void RibbonBar::connectNotify(const QMetaMethod& signal) {
    QWidget::connectNotify(signal);
    // A new listener shows its states at once.
    if (signal == QMetaMethod::fromSignal(&RibbonBar::updateControl)) requestUpdate();
}

void RibbonBar::applyStyle(const RibbonStyle& style) {
    style_ = style;
    setStyleSheet(style_.barStyleSheet());
    if (backstage_) backstage_->setStyleSheet(style_.backstageStyleSheet());
    scheduleRebuild(); // the option arrows take the caption colour
}

QWidget* RibbonBar::widgetFor(const RibbonElement* element) const {
    // Const for the caller, but this may rebuild everything and build all the waiting pages.
    // Widgets obtained earlier may be replaced by it, so don't keep them across calls.
    const_cast<RibbonBar*>(this)->ensureWidgets();
    return views_.value(element);
}

void RibbonBar::keepFocusFrom(QWidget* leaving) {
    if (!leaving) return;
    // The window's focus widget counts too: it takes the focus back when the
    // window is activated again.
    auto inLeaving = [leaving](const QWidget* w) { return w && (w == leaving || leaving->isAncestorOf(w)); };
    if (inLeaving(QApplication::focusWidget()) || inLeaving(leaving->window()->focusWidget()))
        tabBar_->setFocus(Qt::OtherFocusReason);
}

void RibbonBar::setWidgetFor(const RibbonElement* element, QWidget* widget) {
    views_.insert(element, widget);
}

void RibbonBar::ensureWidgets() {
    // The rebuild has to come first: it replaces the pages, and filling the old ones before it
    // would be wasted work.
    if (rebuildPending_) rebuildWidgets();
    RibbonViewFactory(this).buildAllPages();
}

void RibbonBar::showEvent(QShowEvent* event) {
    // The pages not shown are built over the next turns of the event loop.
    if (rebuildPending_) rebuildWidgets();
    QWidget::showEvent(event);
    // What changed while the bar was hidden shows now.
    requestUpdate();
}

// The flag merges requests: twenty controls added in one go cause one rebuild.
void RibbonBar::scheduleRebuild() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Checked again because showEvent or ensureWidgets may have done the rebuild before the
        // timer fired.
        if (rebuildPending_) rebuildWidgets();
    });
}

namespace {

// Builds the bar's pages that wait, one a turn of the event loop.
void buildPagesLater(RibbonBar* bar) {
    // The bar is the timer's context object, so the chain ends when the bar is deleted; otherwise
    // it ends when buildNextPage reports nothing built.
    QTimer::singleShot(0, bar, [bar] {
        if (RibbonViewFactory(bar).buildNextPage()) buildPagesLater(bar);
    });
}

} // namespace

void RibbonBar::rebuildWidgets() {
    // Cleared at the start, so a structural change made while the widgets are being built
    // schedules another rebuild.
    rebuildPending_ = false;
    for (const auto& w : std::as_const(built_))
        if (w) {
            // Focus moves to the tab bar before the widget is hidden, as hiding a focused widget
            // makes Qt pass the focus on by itself. Deletion is deferred because a rebuild can be
            // reached from a handler of one of these very widgets.
            keepFocusFrom(w);
            w->hide();
            w->deleteLater();
        }
    built_.clear();
    // The system button's view outlives the rebuild, so its entry is carried over; all other
    // entries point at widgets just given up.
    const QPointer<QWidget> system = views_.value(systemButton_);
    views_.clear();
    views_.insert(systemButton_, system);

    RibbonViewFactory factory(this);
    for (RibbonControl* c : quickAccess_->controls()) {
        QWidget* w = factory.control(c, false, true, quickAccessRow_);
        // The closing stretch is the last item, so count() - 1 is the place just before it: in an
        // empty row the first control goes to 0, the second to 1.
        quickAccessLayout_->insertWidget(quickAccessLayout_->count() - 1, w);
        built_ << w;
    }
    quickAccessRow_->setVisible(!quickAccess_->controls().isEmpty());

    // Tab row: system button, tabs, stretch, then the controls; a flag of 1
    // puts a control after the stretch, at the right end.
    const QSignalBlocker block(tabBar_);
    // The blocker above lasts to the end of the function. Removing and adding tabs moves the tab
    // bar's current index, and the currentChanged handler would then overwrite current_ in the
    // middle of the rebuild.
    while (tabBar_->count() > 0)
        tabBar_->removeTab(0);
    for (RibbonTab* t : tabs_)
        tabBar_->addTab(RibbonWidgetCaption(t->caption()));
    // On the first build the row holds the system button at 0, the tab bar at 1 and the stretch at
    // 2. The first control without the flag goes to 2, the next to 3, each pushing the stretch to
    // the right and keeping the order of the list.
    int stretchAt = tabRowLayout_->indexOf(tabBar_) + 1;
    for (RibbonControl* c : tabRow_->controls()) {
        QWidget* w = factory.control(c, false, false, tabRowLayout_->parentWidget());
        // Only the lowest bit is tested: flags of 1 and 3 both put the control at the right end, 2
        // doesn't.
        if (c->flags() & 1) {
            tabRowLayout_->addWidget(w);
        } else {
            tabRowLayout_->insertWidget(stretchAt++, w);
        }
        built_ << w;
    }

    // removeWidget takes a page out without deleting it; the old pages were in built_ and already
    // wait for deletion.
    while (pages_->count() > 0)
        pages_->removeWidget(pages_->widget(0));
    // The shown page is built now, the others one a turn: building every
    // page at once holds the window up for longer than a frame.
    for (RibbonTab* t : tabs_) {
        // Each tab gets a page widget here, even if it is still to be filled, so a page's index
        // equals its tab's index. The tab change handler and buildPage depend on that match.
        QWidget* waiting = factory.pageToBuild(t, pages_);
        pages_->addWidget(waiting);
        built_ << waiting;
    }
    // Without tabs current_ is null and the index is -1, so no page is chosen. Otherwise the
    // choice is made by hand, as the blocked tab bar won't report it.
    const int index = int(tabs_.indexOf(current_));
    if (index >= 0) {
        factory.buildPage(index);
        tabBar_->setCurrentIndex(index);
        pages_->setCurrentIndex(index);
    }
    buildPagesLater(this);
}
