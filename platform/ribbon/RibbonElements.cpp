/*
 * Holds the state of the ribbon's elements and announces each change to it. An element registers
 * with its bar when constructed and is the bar's QObject child, so lists, groups and tabs only
 * refer to elements that the bar owns. Property setters emit changed when a value really differs,
 * while adding, removing or linking children emits structureChanged. The views listen to changed
 * for a refresh, so the choice of signal decides how much has to be redone.
 */
#include "platform/ribbon/RibbonElements.h"

#include "platform/ribbon/RibbonBar.h"

// The switch has no default, so that a compiler can warn about a kind without a name. The "?" is
// reached only by a value outside the enum.
QString RibbonKindName(RibbonKind kind) {
    switch (kind) {
    case RibbonKind::Button:
        return "button";
    case RibbonKind::Popup:
        return "popup";
    case RibbonKind::SplitPopup:
        return "splitpopup";
    case RibbonKind::ComboBox:
        return "combo";
    case RibbonKind::Edit:
        return "edit";
    case RibbonKind::CheckBox:
        return "checkbox";
    case RibbonKind::Gallery:
        return "gallery";
    case RibbonKind::Label:
        return "label";
    case RibbonKind::Progress:
        return "progress";
    case RibbonKind::ColorPopup:
        return "colorpopup";
    case RibbonKind::ColorSelector:
        return "colorselector";
    case RibbonKind::SystemButton:
        return "system";
    case RibbonKind::Tab:
        return "tab";
    case RibbonKind::Group:
        return "group";
    case RibbonKind::GalleryItems:
        return "itemset";
    case RibbonKind::BackstagePage:
        return "page";
    }
    return "?";
}

// --- RibbonElement -----------------------------------------------------------

RibbonElement::RibbonElement(RibbonBar* bar, RibbonKind kind, int id, const QString& caption)
    : QObject(bar), bar_(bar), kind_(kind), id_(id), caption_(caption),
      sequence_(bar->registerElement(this)) {}

// Also changes the picture of a control without an icon id of its own, since effectiveIconId falls
// back to the id.
void RibbonElement::setId(int id) {
    set(id_, id);
}

void RibbonElement::setCaption(const QString& caption) {
    set(caption_, caption);
}

// --- RibbonControlList -------------------------------------------------------

RibbonControlList::RibbonControlList(RibbonBar* bar, QObject* holder)
    : QObject(holder), bar_(bar), holder_(holder) {
    bar->watch(this);
}

RibbonControl* RibbonControlList::add(RibbonKind kind, int id, const QString& caption) {
    auto* control = new RibbonControl(bar_, kind, id, caption);
    addControl(control);
    return control;
}

void RibbonControlList::addControl(RibbonControl* control) {
    // A control belongs to one list at most: one that already has a container stays where it is,
    // and the call does nothing.
    if (!control || control->container_) return;
    control->container_ = this;
    controls_.append(control);
    // Covers a control deleted from elsewhere. When destroyed arrives only its QObject part is
    // left, so the pointer is compared for removal and never followed.
    connect(control, &QObject::destroyed, this, [this, control] {
        controls_.removeAll(control);
        emit structureChanged();
    });
    emit structureChanged();
}

void RibbonControlList::clear() {
    // The list is emptied first, so code that runs during the deletions does not find dead
    // controls in it.
    const auto old = controls_;
    controls_.clear();
    for (RibbonControl* c : old) {
        // Without this, each deletion would announce itself: clearing three controls would emit
        // structureChanged four times instead of once.
        disconnect(c, &QObject::destroyed, this, nullptr);
        delete c;
    }
    emit structureChanged();
}

// --- RibbonPopupBar ----------------------------------------------------------

RibbonPopupBar::RibbonPopupBar(RibbonBar* bar, const QString& name, int position)
    : RibbonControlList(bar, bar), name_(name), position_(position) {}

// --- RibbonGalleryItems ------------------------------------------------------

RibbonGalleryItems::RibbonGalleryItems(RibbonBar* bar, int id)
    : RibbonElement(bar, RibbonKind::GalleryItems, id, QString()) {}

void RibbonGalleryItems::addItem(int id, const QString& caption) {
    items_.append({id, caption});
    emit changed();
}

// --- RibbonControl -----------------------------------------------------------

RibbonControl::RibbonControl(RibbonBar* bar, RibbonKind kind, int id, const QString& caption)
    : RibbonElement(bar, kind, id, caption) {}

// Galleries and colour selectors are not here because their views report a pick through
// pickGalleryItem and pickColor instead.
bool RibbonControl::executes() const {
    switch (kind()) {
    case RibbonKind::Button:
    case RibbonKind::SplitPopup:
    case RibbonKind::ComboBox:
    case RibbonKind::Edit:
    case RibbonKind::CheckBox:
        return true;
    default:
        return false;
    }
}

void RibbonControl::addItem(const QString& item) {
    list_.append(item);
    emit changed();
}

void RibbonControl::clearList() {
    // Clearing an empty list with no index set stays silent, so a handler can do it at every
    // update without causing a refresh.
    if (list_.isEmpty() && listIndex_ < 0) return;
    list_.clear();
    listIndex_ = -1;
    emit changed();
}

int RibbonControl::colorNumber() const {
    if (!color_.isValid()) return -1;
    // Red 255, green 128 and blue 0 give 128 * 256 + 255 = 33023. No colour gives -1, which no
    // real colour can.
    return color_.blue() * 65536 + color_.green() * 256 + color_.red();
}

void RibbonControl::setColorNumber(int n) {
    if (n < 0) {
        setColor(QColor());
        return;
    }
    // Takes the same number apart: 33023 gives red 255, green 128 and blue 0. Bits above the
    // lowest 24 are ignored.
    setColor(QColor(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff));
}

void RibbonControl::setGalleryItems(RibbonGalleryItems* items) {
    if (galleryItems_ == items) return;
    galleryItems_ = items;
    emit changed();
}

void RibbonControl::setCommandBar(RibbonPopupBar* popupBar) {
    if (commandBar_ == popupBar) return;
    commandBar_ = popupBar;
    // Links the bar back to its control, so that owner() works from either way of linking.
    if (popupBar) popupBar->owner_ = this;
    emit structureChanged();
}

RibbonPopupBar* RibbonControl::ensureCommandBar() {
    // The bar made here has no name and position 0.
    if (!commandBar_) setCommandBar(bar()->createPopupBar(QString(), 0));
    return commandBar_;
}

// --- RibbonGroup -------------------------------------------------------------

RibbonGroup::RibbonGroup(RibbonBar* bar, int id, const QString& caption)
    : RibbonElement(bar, RibbonKind::Group, id, caption), controls_(new RibbonControlList(bar, this)) {}

RibbonControl* RibbonGroup::optionButton() {
    if (!option_) {
        // The button is kept apart from the group's control list, so it has no container and does
        // not show up in controls(). Only the first call makes it and emits; optionButtonIfAny
        // looks without making one.
        option_ = new RibbonControl(bar(), RibbonKind::Button, 0, QString());
        emit structureChanged();
    }
    return option_;
}

// --- RibbonTab ---------------------------------------------------------------

RibbonTab::RibbonTab(RibbonBar* bar, int id, const QString& caption)
    : RibbonElement(bar, RibbonKind::Tab, id, caption) {}

RibbonGroup* RibbonTab::addGroup(const QString& caption, int id) {
    // The group is a child of the bar, not of the tab; the tab only keeps its order.
    auto* group = new RibbonGroup(bar(), id, caption);
    groups_.append(group);
    emit structureChanged();
    return group;
}
