#pragma once
// The elements of our command bars: tabs, groups, controls of every kind,
// popup bars, gallery item sets. They are plain objects owned by their
// RibbonBar; the bar draws them and asks its handlers about them. Every
// element carries a command id; ids need not be unique.
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class RibbonBar;
class RibbonBackstage;
class RibbonControl;
class RibbonGalleryItems;
class RibbonPopupBar;

enum class RibbonKind {
    // Controls.
    Button,        // push button; inside a popup bar a menu item
    Popup,         // drop-down button; its popup bar holds the items
    SplitPopup,    // button part executes its own id, the arrow opens the popup bar
    ComboBox,      // caption, text and a drop-down list (or a popup bar, e.g. a gallery)
    Edit,          // caption and text, optional spin buttons
    CheckBox,      // the tick is shown, never toggled by a click: the update handler sets it
    Gallery,       // a list of items from a gallery item set; lives in a combo's popup bar
    Label,         // text in our small markup (TextBlock, Bold, LineBreak); no command
    Progress,      // progress bar with Max and Pos; no command
    ColorPopup,    // drop-down button showing a colour; its popup bar holds a Default button and a selector
    ColorSelector, // a grid of colours; a pick executes with the colour
    SystemButton,  // the "File" button that opens the backstage
    // Other elements.
    Tab,
    Group,
    GalleryItems,
    BackstagePage,
};

// The name of a kind as dump() writes it.
QString RibbonKindName(RibbonKind kind);

class RibbonElement : public QObject {
    Q_OBJECT
public:
    RibbonKind kind() const { return kind_; }
    int id() const { return id_; }
    void setId(int id);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    RibbonBar* bar() const { return bar_; }
    // Creation order within the bar.
    quint64 sequence() const { return sequence_; }

signals:
    void changed();          // a property changed
    void structureChanged(); // children were added or removed

protected:
    RibbonElement(RibbonBar* bar, RibbonKind kind, int id, const QString& caption);
    template <class T> void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        emit changed();
    }

private:
    RibbonBar* bar_;
    RibbonKind kind_;
    int id_;
    QString caption_;
    quint64 sequence_;
};

// An ordered list of controls: a group's, a popup bar's, the tab row's or the
// quick-access bar's.
class RibbonControlList : public QObject {
    Q_OBJECT
public:
    RibbonControlList(RibbonBar* bar, QObject* holder);
    RibbonBar* bar() const { return bar_; }
    // The group, popup bar, or bar that holds the list.
    QObject* holder() const { return holder_; }

    // Creates a control of kind with id and caption at the end of the list.
    RibbonControl* add(RibbonKind kind, int id, const QString& caption);
    // Places a control made beforehand (RibbonBar::createControl).
    void addControl(RibbonControl* control);
    // Deletes every control of the list.
    void clear();
    const QList<RibbonControl*>& controls() const { return controls_; }
    int count() const { return int(controls_.size()); }

signals:
    void structureChanged();

private:
    RibbonBar* bar_;
    QObject* holder_;
    QList<RibbonControl*> controls_;
};

// A popup bar: the drop-down of a popup, split popup, colour popup or combo box.
class RibbonPopupBar : public RibbonControlList {
    Q_OBJECT
public:
    RibbonPopupBar(RibbonBar* bar, const QString& name, int position);
    QString name() const { return name_; }
    int position() const { return position_; }
    // Lays the controls out like a tool bar (the colour popups) instead of a menu.
    bool toolBarStyle() const { return toolBarStyle_; }
    void setToolBarStyle(bool on) { toolBarStyle_ = on; }
    // The control whose drop-down the bar is (null until linked).
    RibbonControl* owner() const { return owner_; }

private:
    friend class RibbonControl;
    QString name_;
    int position_;
    bool toolBarStyle_ = false;
    RibbonControl* owner_ = nullptr;
};

struct RibbonGalleryItem {
    int id = 0;
    QString caption;
    bool operator==(const RibbonGalleryItem&) const = default;
};

class RibbonGalleryItems : public RibbonElement {
    Q_OBJECT
public:
    RibbonGalleryItems(RibbonBar* bar, int id);
    int itemWidth() const { return itemWidth_; } // 0: the gallery's full width
    void setItemWidth(int w) { set(itemWidth_, w); }
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int h) { set(itemHeight_, h); }
    void addItem(int id, const QString& caption);
    const QList<RibbonGalleryItem>& items() const { return items_; }

private:
    int itemWidth_ = 0;
    int itemHeight_ = 20;
    QList<RibbonGalleryItem> items_;
};

class RibbonControl : public RibbonElement {
    Q_OBJECT
public:
    RibbonControl(RibbonBar* bar, RibbonKind kind, int id, const QString& caption);

    // The list that holds the control (null while it is placed nowhere).
    RibbonControlList* container() const { return container_; }
    // True for the kinds a click executes.
    bool executes() const;

    QString toolTip() const { return toolTip_; }
    void setToolTip(const QString& t) { set(toolTip_, t); }
    QString description() const { return description_; }
    void setDescription(const QString& t) { set(description_, t); }
    // The image shown; -1 (the default) means the control's own id.
    int iconId() const { return iconId_; }
    void setIconId(int id) { set(iconId_, id); }
    int effectiveIconId() const { return iconId_ < 0 ? id() : iconId_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { set(enabled_, on); }
    bool checked() const { return checked_; }
    void setChecked(bool on) { set(checked_, on); }
    bool visible() const { return visible_; }
    void setVisible(bool on) { set(visible_, on); }
    // 0 the platform's choice, 1 caption only, 2 image only.
    int style() const { return style_; }
    void setStyle(int s) { set(style_, s); }
    QString keyboardTip() const { return keyboardTip_; }
    void setKeyboardTip(const QString& t) { set(keyboardTip_, t); }
    int width() const { return width_; }
    void setWidth(int w) { set(width_, w); }
    int height() const { return height_; }
    void setHeight(int h) { set(height_, h); }
    bool beginGroup() const { return beginGroup_; }
    void setBeginGroup(bool on) { set(beginGroup_, on); }
    // 1: stands at the right end of the tab row.
    int flags() const { return flags_; }
    void setFlags(int f) { set(flags_, f); }

    // Combo box and edit.
    QString text() const { return text_; }
    void setText(const QString& t) { set(text_, t); }
    bool showSpinButtons() const { return spin_; }
    void setShowSpinButtons(bool on) { set(spin_, on); }
    // The combo box's style switch: its text can be typed, not only chosen.
    bool dropDownListStyle() const { return dropDownListStyle_; }
    void setDropDownListStyle(bool on) { set(dropDownListStyle_, on); }
    const QStringList& listItems() const { return list_; }
    int listCount() const { return int(list_.size()); }
    void addItem(const QString& item);
    void clearList();
    int listIndex() const { return listIndex_; }
    void setListIndex(int i) { set(listIndex_, i); }
    // The texts a combo box is made wide enough for, besides its width. What
    // it holds does not size it: its group keeps its place whichever window
    // is in front and as its list fills; a longer value ends in "…" and its
    // drop-down shows the items whole.
    const QStringList& widthSamples() const { return widthSamples_; }
    void setWidthSamples(const QStringList& samples) { set(widthSamples_, samples); }

    // Colour popup and colour selector.
    QColor color() const { return color_; }
    void setColor(const QColor& c) { set(color_, c); }
    // The colour as the settings store it: blue * 65536 + green * 256 + red.
    int colorNumber() const;
    void setColorNumber(int n);

    // Progress bar.
    int max() const { return max_; }
    void setMax(int m) { set(max_, m); }
    int pos() const { return pos_; }
    void setPos(int p) { set(pos_, p); }

    // Gallery.
    RibbonGalleryItems* galleryItems() const { return galleryItems_; }
    void setGalleryItems(RibbonGalleryItems* items);
    // The item last picked (id -1 when none).
    RibbonGalleryItem selectedItem() const { return selected_; }
    void setSelectedItem(const RibbonGalleryItem& item) { set(selected_, item); }

    // The drop-down: popup bar of a popup, split popup, colour popup or combo box.
    RibbonPopupBar* commandBar() const { return commandBar_; }
    void setCommandBar(RibbonPopupBar* popupBar);
    // Popups and split popups get their bar on first use.
    RibbonPopupBar* ensureCommandBar();

private:
    friend class RibbonControlList;
    RibbonControlList* container_ = nullptr;
    QString toolTip_, description_, keyboardTip_, text_;
    int iconId_ = -1;
    bool enabled_ = true, checked_ = false, visible_ = true, beginGroup_ = false;
    bool spin_ = false, dropDownListStyle_ = false;
    int style_ = 0, width_ = 0, height_ = 0, flags_ = 0;
    QStringList list_, widthSamples_;
    int listIndex_ = -1;
    QColor color_;
    int max_ = 100, pos_ = 0;
    RibbonGalleryItems* galleryItems_ = nullptr;
    RibbonGalleryItem selected_{-1, QString()};
    RibbonPopupBar* commandBar_ = nullptr;
};

class RibbonGroup : public RibbonElement {
    Q_OBJECT
public:
    RibbonGroup(RibbonBar* bar, int id, const QString& caption);
    RibbonControlList* controls() const { return controls_; }
    RibbonControl* add(RibbonKind kind, int id, const QString& caption) {
        return controls_->add(kind, id, caption);
    }
    void addControl(RibbonControl* c) { controls_->addControl(c); }

    // Controls centred vertically in the group.
    bool controlsCentering() const { return centering_; }
    void setControlsCentering(bool on) { set(centering_, on); }
    // The option button in the corner of the caption.
    bool showOptionButton() const { return showOption_; }
    void setShowOptionButton(bool on) { set(showOption_, on); }
    // Created on first use.
    RibbonControl* optionButton();
    RibbonControl* optionButtonIfAny() const { return option_; }
    // The image shown for the group when it is collapsed (-1: none set).
    int iconId() const { return iconId_; }
    void setIconId(int id) { set(iconId_, id); }

private:
    RibbonControlList* controls_;
    RibbonControl* option_ = nullptr;
    bool centering_ = false, showOption_ = false;
    int iconId_ = -1;
};

class RibbonTab : public RibbonElement {
    Q_OBJECT
public:
    RibbonTab(RibbonBar* bar, int id, const QString& caption);
    RibbonGroup* addGroup(const QString& caption, int id);
    const QList<RibbonGroup*>& groups() const { return groups_; }

private:
    QList<RibbonGroup*> groups_;
};
