/*
 * Builds the Qt widget that shows one ribbon control and keeps the two in step. Make picks a view
 * class by the control's kind. Most views copy the control's properties onto themselves in
 * refresh, once when built and again at each changed signal; the colour grid and the gallery read
 * their control only when built. User input goes the other way: a view stores a typed or chosen
 * value in the control first, then has the bar execute it, so that handlers read the new value.
 * Views hold their control through a QPointer and test it before use in slots and refreshes,
 * because the control can be deleted while its widget still exists.
 */
#include "platform/ribbon/RibbonControlViews.h"

#include "platform/PlainText.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"
#include "platform/ribbon/RibbonMarkup.h"
#include "platform/ribbon/RibbonMenu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using RibbonControlViews::PlainToolTip;
using RibbonControlViews::ToolTipFor;

namespace {

// A swatch of the control's colour, over its image when it has one.
QIcon ColorIcon(const RibbonControl* c) {
    // The icon is 16 by 16. With an image, the picture is squeezed into the upper 12 rows and the
    // colour fills the 4 rows below; without one, the colour is a 14 by 14 square with a grey
    // edge.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QPixmap image = RibbonImages::Image(c->effectiveIconId());
    // A control with no colour set shows black, so the swatch is never blank.
    const QColor colour = c->color().isValid() ? c->color() : QColor(Qt::black);
    if (!image.isNull()) {
        p.drawPixmap(QRect(0, 0, 16, 12), image);
        p.fillRect(QRect(0, 12, 16, 4), colour);
    } else {
        p.fillRect(QRect(1, 1, 14, 14), colour);
        p.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel outline covers one pixel more than the rectangle's size, so 13 here frames
        // exactly the 14 pixels filled above.
        p.drawRect(QRect(1, 1, 13, 13));
    }
    return QIcon(pm);
}

// Shows a control's enabled and visible state on its widget. A widget that
// holds the focus hands it to the ribbon's tab row before it goes off.
void ShowState(RibbonBar* bar, QWidget* w, bool enabled, bool visible) {
    // This must come before the two calls below: Qt moves the focus on by itself once the focused
    // widget is disabled or hidden.
    if (!enabled || !visible) bar->keepFocusFrom(w);
    w->setEnabled(enabled);
    w->setVisible(visible);
}

// Gives a null icon when there is no image, which ButtonView::refresh takes as the sign to show
// text alone. A colour popup never gives a null icon, since its swatch is painted in either case.
QIcon IconFor(const RibbonControl* c) {
    if (c->kind() == RibbonKind::ColorPopup) return ColorIcon(c);
    const QPixmap image = RibbonImages::Image(c->effectiveIconId());
    return image.isNull() ? QIcon() : QIcon(image);
}

// Buttons, popups, split popups, colour popups and option buttons.
class ButtonView : public QToolButton {
public:
    ButtonView(RibbonBar* bar, RibbonControl* c, bool large, bool quickAccess, QWidget* parent)
        : QToolButton(parent), bar_(bar), c_(c), large_(large), quick_(quickAccess) {
        setAutoRaise(true);
        // The menu is decided once, here. refresh does not look at the popup bar again, so a bar
        // linked later shows only in a newly built view.
        if (auto* pb = c->commandBar()) {
            setMenu(new RibbonMenu(bar, pb, this));
            // A split popup keeps a separate arrow, so that a click on its main part still arrives
            // as clicked; the other kinds open the menu on any press.
            setPopupMode(c->kind() == RibbonKind::SplitPopup ? MenuButtonPopup : InstantPopup);
        }
        connect(this, &QToolButton::clicked, this, [this] {
            // Popups and colour popups do not execute, so for them a click has no effect beyond
            // the menu.
            if (c_ && c_->executes()) bar_->executeControl(c_);
        });
        connect(c, &RibbonElement::changed, this, &ButtonView::refresh);
        refresh();
    }

    void refresh() {
        if (!c_) return;
        // The update handler changes one property at a time; a new icon
        // repaints the button and lays its group out again, so it is set
        // only when the picture or the colour behind it changed.
        const qint64 image = RibbonImages::Image(c_->effectiveIconId()).cacheKey();
        // Only a colour popup paints its colour. Other kinds compare an invalid colour with an
        // invalid one, so a colour change alone never rebuilds their icon.
        const QColor colour = c_->kind() == RibbonKind::ColorPopup ? c_->color() : QColor();
        // The flag is needed for the first run: a colour popup with neither image nor colour has
        // cache key 0 and an invalid colour, just like the starting values, and would otherwise
        // never get its black swatch.
        if (!iconShown_ || image != iconImage_ || colour != iconColour_) {
            const QIcon icon = IconFor(c_);
            setIcon(icon);
            iconShown_ = true;
            iconImage_ = image;
            iconColour_ = colour;
            iconNull_ = icon.isNull();
        }
        const int side = large_ ? 32 : 16;
        setIconSize(QSize(side, side));
        // The missing picture is tested before the image-only cases, so a button with style 2 or
        // on the quick-access bar falls back to its caption instead of showing empty.
        if (c_->style() == 1 || iconNull_)
            setToolButtonStyle(Qt::ToolButtonTextOnly);
        else if (c_->style() == 2 || quick_ || c_->caption().isEmpty())
            setToolButtonStyle(Qt::ToolButtonIconOnly);
        else
            setToolButtonStyle(large_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        // The caption shows whole: a width the builder gave is the least the
        // button takes, never a cut.
        setText(RibbonWidgetCaption(c_->caption()));
        const QString tip = ToolTipFor(c_);
        // A quick-access button usually hides its caption, so the caption serves as the tooltip
        // when the control has none of its own.
        setToolTip(tip.isEmpty() && quick_ ? PlainToolTip(c_->caption()) : tip);
        ShowState(bar_, this, c_->enabled(), c_->visible());
        // The button is checkable only while it is checked. This call comes first because
        // setChecked does nothing on a button that is not checkable.
        setCheckable(c_->checked());
        setChecked(c_->checked());
        // A width or height of 0 means that none was given, and Qt's own sizing stands.
        if (c_->width() > 0) setMinimumWidth(c_->width());
        if (c_->height() > 0) setFixedHeight(c_->height());
        // Three rows of 22 plus 6 make a content height of 72, so a large button is at least 68
        // high.
        if (large_) setMinimumHeight(RibbonControlViews::kGroupContentHeight - 4);
    }

protected:
    // The tick follows the element only; the update handler sets it.
    void nextCheckState() override {}

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    bool large_, quick_;
    // What the last icon was built from, kept so that refresh can tell whether a new one is
    // needed. iconNull_ is kept as well because the button style depends on it at every refresh,
    // also when the icon stays.
    bool iconShown_ = false, iconNull_ = true;
    qint64 iconImage_ = 0;
    QColor iconColour_;
};

class CheckView : public QCheckBox {
public:
    CheckView(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QCheckBox(parent), bar_(bar), c_(c) {
        // clicked comes from the user only. The setChecked call in refresh does not emit it, so an
        // update never executes the control.
        connect(this, &QCheckBox::clicked, this, [this] {
            if (c_) bar_->executeControl(c_);
        });
        connect(c, &RibbonElement::changed, this, &CheckView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
        setText(RibbonWidgetCaption(c_->caption()));
        // Setting the tick directly does not pass through nextCheckState, so this is the one place
        // where it moves.
        setChecked(c_->checked());
        ShowState(bar_, this, c_->enabled(), c_->visible());
        setToolTip(ToolTipFor(c_));
        if (c_->width() > 0) setMinimumWidth(c_->width());
    }

protected:
    // Left empty so that a click does not flip the tick. Qt still emits clicked, and the control
    // executes.
    void nextCheckState() override {}

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
};

// A combo that shows its control's text as its value, in the text colour,
// whether or not the text is one of its items (the map the server reported,
// the config list's prompt). Its width is its control's: the width given and
// room for the widest of its width samples, never what it holds, so that the
// controls after it stay where they are whichever window is in front and
// however its list fills. A value wider than the box ends in "…" and shows
// whole in the tooltip; the drop-down is as wide as its widest item.
class ComboBox : public QComboBox {
public:
    ComboBox(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QComboBox(parent), bar_(bar), c_(c) {
        // Keeps the base class from measuring every item. Its size hint is used for the height
        // only.
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    // The value need not be an item, so the base class does not know of it and the repaint must be
    // asked for here.
    void setShownText(const QString& text) {
        if (shown_ == text) return;
        shown_ = text;
        showTip();
        update();
    }
    void setTip(const QString& tip) {
        tip_ = tip;
        showTip();
    }
    // The value as the box draws it now.
    QString drawnText() const {
        // In an editable box the line edit draws the text, and nothing is shortened here.
        if (isEditable()) return currentText();
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Returns shown_ unchanged when it fits. showTip relies on this: any difference between
        // the two means the value was cut.
        return fontMetrics().elidedText(shown_, Qt::ElideRight, field.width());
    }
    QSize sizeHint() const override { return {boxWidth(), QComboBox::sizeHint().height()}; }
    // The minimum equals the hint, so a tight layout cannot squeeze the box below its computed
    // width.
    QSize minimumSizeHint() const override { return sizeHint(); }
    void showPopup() override {
        if (!c_) return;
        if (c_->commandBar()) {
            // A combo with a popup bar opens that bar as a menu instead of the item list. The menu
            // is made anew at each opening and deletes itself afterwards.
            auto* menu = new RibbonMenu(bar_, c_->commandBar(), this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // The delete attribute acts on close, not on hiding, so hiding is turned into a close;
            // otherwise each opening could leave a menu behind.
            connect(menu, &QMenu::aboutToHide, menu, &QWidget::close);
            menu->popup(mapToGlobal(rect().bottomLeft()));
            return;
        }
        // Handlers can refill the list here, and the change reaches this box through
        // ComboView::refresh. The widths below are therefore measured after it.
        emit bar_->updateControl(c_);
        // The items whole, however narrow the box.
        const int scrollBar =
            count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        // The list is never narrower than the box. With a box of 120, a widest item of 180, a
        // frame of 1 and a scroll bar of 16, it becomes 180 + 2 + 16 = 198 wide. An empty list
        // falls back to the width of the box.
        view()->setMinimumWidth(
            std::max(width(), view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + scrollBar));
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The base class would paint the current item, which does not exist when the value is not
        // in the list. Only the text is replaced; the frame and arrow are drawn by the style as
        // usual.
        option.currentText = drawnText();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void resizeEvent(QResizeEvent* event) override {
        QComboBox::resizeEvent(event);
        // The field's width decides whether the value is cut, so the tooltip is worked out again
        // at each size.
        showTip();
    }

private:
    int boxWidth() const {
        int text = 0;
        if (c_)
            for (const QString& sample : c_->widthSamples())
                text = std::max(text, fontMetrics().horizontalAdvance(sample));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QSize contents(text, fontMetrics().height());
        // The style adds the room for its frame and arrow to the text's width.
        const int needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
        // The largest of the three wins. If the samples need 110 and the control's width is 90,
        // the box is 110 wide; with a width of 150 it is 150. With neither samples nor width it is
        // still at least 50.
        return std::max({needed, c_ ? c_->width() : 0, 50});
    }
    void showTip() {
        const bool cut = !isEditable() && drawnText() != shown_;
        // A cut value goes first, made fit for a tooltip by PlainToolTip. tip_ has already been
        // through ToolTipFor, so it is joined as it stands; escaping it again would show its tags.
        const QString tip = cut ? PlainToolTip(shown_) + (tip_.isEmpty() ? QString() : "<br/>" + tip_) : tip_;
        if (toolTip() != tip) setToolTip(tip);
    }

    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    QString shown_, tip_;
};

// Puts the caption beside a ComboBox and links the box to its control. The control's text, not its
// list index, decides what is shown.
class ComboView : public QWidget {
public:
    ComboView(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QWidget(parent), bar_(bar), c_(c) {
        auto* lay = new QHBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        label_ = new QLabel(this);
        label_->setTextFormat(Qt::PlainText);
        combo_ = new ComboBox(bar, c, this);
        lay->addWidget(label_);
        lay->addWidget(combo_, 1);
        // activated fires for a user's choice only, so the setCurrentIndex calls in refresh do not
        // execute anything.
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            if (!c_) return;
            c_->setListIndex(index);
            // Storing the index emits changed, and the refresh it causes can put the box back on
            // the old text. The new text is therefore taken by index, not from the box's current
            // text.
            c_->setText(combo_->itemText(index));
            bar_->executeControl(c_);
        });
        connect(c, &RibbonElement::changed, this, &ComboView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
        label_->setText(c_->caption());
        label_->setVisible(!c_->caption().isEmpty());
        if (combo_->isEditable() != c_->dropDownListStyle()) {
            combo_->setEditable(c_->dropDownListStyle());
            // Turning editing on makes a new line edit, so Return is connected each time that
            // happens. When editing is turned off there is none, and the pointer is null.
            if (auto* edit = combo_->lineEdit())
                connect(edit, &QLineEdit::returnPressed, this, [this] {
                    if (!c_) return;
                    c_->setText(combo_->currentText());
                    bar_->executeControl(c_);
                });
        }
        QStringList shown;
        for (int i = 0; i < combo_->count(); ++i)
            shown << combo_->itemText(i);
        // Rebuilding the items loses the current one, and refresh runs at every property change,
        // so the list is replaced only when it differs.
        if (shown != c_->listItems()) {
            combo_->clear();
            combo_->addItems(c_->listItems());
        }
        // An update that arrives while the user is typing must not overwrite the unfinished text.
        const bool typing = combo_->lineEdit() && combo_->lineEdit()->hasFocus();
        if (!typing) {
            // Gives -1 when the text is not an item: the box then has no current item, and the
            // value is drawn through setShownText. Among equal items the first is taken.
            const int index = c_->listItems().indexOf(c_->text());
            if (combo_->isEditable()) {
                // Setting the same text again would repaint the box and move its caret.
                if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
                // This follows the index, because changing the current item also changes the edit
                // text.
                if (combo_->currentText() != c_->text()) combo_->setEditText(c_->text());
            } else if (combo_->currentIndex() != index) {
                combo_->setCurrentIndex(index);
            }
            combo_->setShownText(c_->text());
        }
        combo_->setTip(ToolTipFor(c_));
        ShowState(bar_, this, c_->enabled(), c_->visible());
        // The width is the box's own, beside its caption.
        combo_->updateGeometry();
    }

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    QLabel* label_;
    ComboBox* combo_;
};

// A caption, a line edit and an optional pair of spin buttons. Each way of entering a value ends
// in commit.
class EditView : public QWidget {
public:
    EditView(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QWidget(parent), bar_(bar), c_(c) {
        auto* lay = new QHBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        label_ = new QLabel(this);
        label_->setTextFormat(Qt::PlainText);
        edit_ = new QLineEdit(this);
        edit_->setMinimumWidth(40);
        lay->addWidget(label_);
        lay->addWidget(edit_, 1);
        spin_ = new QWidget(this);
        auto* spinLay = new QVBoxLayout(spin_);
        spinLay->setContentsMargins(0, 0, 0, 0);
        spinLay->setSpacing(0);
        for (int step : {1, -1}) {
            auto* b = new QToolButton(spin_);
            b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setFixedSize(14, 10);
            b->setObjectName(step > 0 ? "ribbonSpinUp" : "ribbonSpinDown");
            spinLay->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, step] {
                if (!c_) return;
                // Text that is not a whole number counts as 0, so stepping up from "abc" gives 1.
                edit_->setText(QString::number(edit_->text().toInt() + step));
                commit(true);
            });
        }
        lay->addWidget(spin_);
        connect(edit_, &QLineEdit::returnPressed, this, [this] { commit(true); });
        // Return emits returnPressed and then editingFinished. The first commits in any case; the
        // second finds the text already stored and stops, unless a handler changed it in between.
        // Leaving the field commits only an edited text.
        connect(edit_, &QLineEdit::editingFinished, this, [this] { commit(false); });
        connect(c, &RibbonElement::changed, this, &EditView::refresh);
        refresh();
    }
    void commit(bool always) {
        if (!c_) return;
        if (!always && edit_->text() == c_->text()) return;
        // The text is stored before executing, so that the handler reads the new value from the
        // control.
        c_->setText(edit_->text());
        bar_->executeControl(c_);
    }
    void refresh() {
        if (!c_) return;
        label_->setText(c_->caption());
        label_->setVisible(!c_->caption().isEmpty());
        // A field with the focus keeps what the user has typed so far.
        if (!edit_->hasFocus() && edit_->text() != c_->text()) edit_->setText(c_->text());
        spin_->setVisible(c_->showSpinButtons());
        edit_->setToolTip(ToolTipFor(c_));
        ShowState(bar_, this, c_->enabled(), c_->visible());
        // The width is the box's own, beside its caption.
        if (c_->width() > 0) edit_->setFixedWidth(c_->width());
    }

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    QLabel* label_;
    QLineEdit* edit_;
    QWidget* spin_;
};

// Takes no bar, since a label neither executes nor needs its focus handed on.
class LabelView : public QLabel {
public:
    LabelView(RibbonControl* c, QWidget* parent) : QLabel(parent), c_(c) {
        setTextFormat(Qt::RichText);
        connect(c, &RibbonElement::changed, this, &LabelView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
        // The caption is in the ribbon's own markup and has to be converted before Qt can show it
        // as rich text.
        setText(RibbonMarkupToRichText(c_->caption()));
        setVisible(c_->visible());
        setEnabled(c_->enabled());
        if (c_->width() > 0) setFixedWidth(c_->width());
    }

private:
    QPointer<RibbonControl> c_;
};

class ProgressView : public QProgressBar {
public:
    ProgressView(RibbonControl* c, QWidget* parent) : QProgressBar(parent), c_(c) {
        setTextVisible(false);
        setFixedHeight(14);
        connect(c, &RibbonElement::changed, this, &ProgressView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
        // A negative maximum counts as 0. Qt shows a range of 0 to 0 as a busy bar without a
        // position.
        setRange(0, qMax(0, c_->max()));
        // setValue ignores a value outside the range, so it is clamped: with a maximum of 100, a
        // position of 130 shows as full. The range is set first for the same reason.
        setValue(qBound(0, c_->pos(), qMax(0, c_->max())));
        setEnabled(c_->enabled());
        setVisible(c_->visible());
        setToolTip(ToolTipFor(c_));
        if (c_->width() > 0) setFixedWidth(c_->width());
    }

private:
    QPointer<RibbonControl> c_;
};

// The colours a selector offers: a row of greys, then rows of hues.
QList<QColor> SelectorColours() {
    QList<QColor> colours;
    // Eight greys from white to black: 255, 219, 183 and so on down to 0.
    for (int i = 0; i < 8; ++i)
        colours << QColor::fromHsv(0, 0, 255 - i * 255 / 7);
    // Eight hues, to match the grid's eight columns. The list holds 8 greys, 24 strong colours and
    // 8 pale ones, 40 in all, which makes five full rows.
    const int hues[] = {0, 30, 60, 120, 180, 210, 270, 300};
    for (int v : {255, 200, 140})
        for (int h : hues)
            colours << QColor::fromHsv(h, v == 255 ? 255 : 230, v);
    for (int h : hues)
        colours << QColor::fromHsv(h, 90, 255);
    return colours;
}

class ColorGrid : public QWidget {
public:
    ColorGrid(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QWidget(parent), bar_(bar), c_(c) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(2);
        const QList<QColor> colours = SelectorColours();
        for (int i = 0; i < colours.size(); ++i) {
            auto* b = new QToolButton(this);
            b->setFixedSize(16, 16);
            b->setAutoRaise(false);
            b->setToolTip(colours[i].name());
            b->setStyleSheet(QString("QToolButton { background: %1; border: 1px solid #a0a0a0; }"
                                     "QToolButton:hover { border: 2px solid #e08000; }")
                                 .arg(colours[i].name()));
            // Fills row by row: colour 10 lands in row 1, column 2, both counted from 0.
            grid->addWidget(b, i / 8, i % 8);
            const QColor colour = colours[i];
            connect(b, &QToolButton::clicked, this, [this, colour] {
                if (!c_) return;
                // The bar gets the pick before the menus close, because closing can take this grid
                // away with its menu.
                bar_->pickColor(c_, colour);
                RibbonMenu::closeChain(this);
            });
        }
        // Read once; the grid does not follow later changes of its control.
        setEnabled(c->enabled());
    }

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
};

class GalleryView : public QListWidget {
public:
    GalleryView(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QListWidget(parent), bar_(bar), c_(c) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (RibbonGalleryItems* set = c->galleryItems()) {
            for (const RibbonGalleryItem& item : set->items()) {
                // Giving the list as parent appends the row and makes the list its owner.
                auto* row = new QListWidgetItem(item.caption, this);
                row->setData(Qt::UserRole, item.id);
                // An item width of 0 leaves a token hint of 10, since a row in a plain list spans
                // the view anyway.
                row->setSizeHint(QSize(set->itemWidth() > 0 ? set->itemWidth() : 10, set->itemHeight()));
                // Marks the last pick. Setting the current row does not emit itemClicked, so
                // nothing is picked while the list is built.
                if (item.id == c->selectedItem().id) setCurrentItem(row);
            }
        }
        if (c->width() > 0) setFixedWidth(c->width());
        if (c->height() > 0) setFixedHeight(c->height());
        setEnabled(c->enabled());
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
            // The item set is fetched again at the click, since it may have been replaced or
            // refilled since the rows were made.
            if (!c_ || !c_->galleryItems()) return;
            const int id = row->data(Qt::UserRole).toInt();
            for (const RibbonGalleryItem& item : c_->galleryItems()->items())
                if (item.id == id) {
                    bar_->pickGalleryItem(c_, item);
                    // Leaving the loop at once keeps the iteration clear of whatever a handler
                    // does to the set. Where ids repeat, the first item is the one picked.
                    break;
                }
            RibbonMenu::closeChain(this);
        });
    }

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
};

} // namespace

namespace RibbonControlViews {

QString PlainToolTip(const QString& title, const QString& description) {
    if (description.isEmpty()) return PlainText::ToolTip(title);
    QString desc = description.toHtmlEscaped();
    // Breaks are put in after the escaping, or their tags would show as text. "\r\n" is replaced
    // first so that no stray "\r" stays behind.
    desc.replace("\r\n", "<br/>").replace("\n", "<br/>");
    // Both texts go in through one arg call, so a "%2" inside the title is left as it is and not
    // replaced by the description.
    return QString("<b>%1</b><br/>%2").arg(title.toHtmlEscaped(), desc);
}

QString ToolTipFor(const RibbonControl* c) {
    return PlainToolTip(c->toolTip(), c->description());
}

// The parent owns the new widget, and the result is never null. Kinds without a case of their own,
// popups among them, become buttons. Give a parent: refresh already runs in most constructors, and
// making a widget without one visible opens it as a window.
QWidget* Make(RibbonBar* bar, RibbonControl* c, bool large, bool quickAccess, QWidget* parent) {
    switch (c->kind()) {
    case RibbonKind::CheckBox:
        return new CheckView(bar, c, parent);
    case RibbonKind::ComboBox:
        return new ComboView(bar, c, parent);
    case RibbonKind::Edit:
        return new EditView(bar, c, parent);
    case RibbonKind::Label:
        return new LabelView(c, parent);
    case RibbonKind::Progress:
        return new ProgressView(c, parent);
    case RibbonKind::Gallery:
        return new GalleryView(bar, c, parent);
    case RibbonKind::ColorSelector:
        return new ColorGrid(bar, c, parent);
    default:
        return new ButtonView(bar, c, large, quickAccess, parent);
    }
}

} // namespace RibbonControlViews
