#include "platform/ribbon/RibbonViews.h"

#include "platform/PlainText.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonImages.h"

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
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <functional>

namespace {

constexpr int kSmallRowHeight = 22;
constexpr int kRowsPerColumn = 3;
constexpr int kGroupContentHeight = kRowsPerColumn * kSmallRowHeight + 6;

// A tooltip that shows the title and the description as written, whatever
// they hold (both may come from a language file).
QString PlainToolTip(const QString& title, const QString& description = QString()) {
    if (description.isEmpty()) return PlainText::ToolTip(title);
    QString desc = description.toHtmlEscaped();
    desc.replace("\r\n", "<br/>").replace("\n", "<br/>");
    return QString("<b>%1</b><br/>%2").arg(title.toHtmlEscaped(), desc);
}

QString ToolTipFor(const RibbonControl* c) {
    return PlainToolTip(c->toolTip(), c->description());
}

// A swatch of the control's colour, over its image when it has one.
QIcon ColorIcon(const RibbonControl* c) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QPixmap image = RibbonImages::Image(c->effectiveIconId());
    const QColor colour = c->color().isValid() ? c->color() : QColor(Qt::black);
    if (!image.isNull()) {
        p.drawPixmap(QRect(0, 0, 16, 12), image);
        p.fillRect(QRect(0, 12, 16, 4), colour);
    } else {
        p.fillRect(QRect(1, 1, 14, 14), colour);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(QRect(1, 1, 13, 13));
    }
    return QIcon(pm);
}

// Shows a control's enabled and visible state on its widget. A widget that
// holds the focus hands it to the ribbon's tab row before it goes off.
void ShowState(RibbonBar* bar, QWidget* w, bool enabled, bool visible) {
    if (!enabled || !visible) bar->keepFocusFrom(w);
    w->setEnabled(enabled);
    w->setVisible(visible);
}

QIcon IconFor(const RibbonControl* c) {
    if (c->kind() == RibbonKind::ColorPopup) return ColorIcon(c);
    const QPixmap image = RibbonImages::Image(c->effectiveIconId());
    return image.isNull() ? QIcon() : QIcon(image);
}

// The small arrow in the corner of a group caption.
QIcon OptionArrowIcon(const QColor& colour) {
    QPixmap pm(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.2));
    p.drawLine(QPointF(1.5, 1.5), QPointF(7, 7));
    p.drawLine(QPointF(7, 3), QPointF(7, 7));
    p.drawLine(QPointF(3, 7), QPointF(7, 7));
    p.drawLine(QPointF(0.5, 0.5), QPointF(4, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 4));
    return QIcon(pm);
}

// Buttons, popups, split popups, colour popups and option buttons.
class ButtonView : public QToolButton {
public:
    ButtonView(RibbonBar* bar, RibbonControl* c, bool large, bool quickAccess, QWidget* parent)
        : QToolButton(parent), bar_(bar), c_(c), large_(large), quick_(quickAccess) {
        setAutoRaise(true);
        if (auto* pb = c->commandBar()) {
            setMenu(new RibbonMenu(bar, pb, this));
            setPopupMode(c->kind() == RibbonKind::SplitPopup ? MenuButtonPopup : InstantPopup);
        }
        connect(this, &QToolButton::clicked, this, [this] {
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
        const QColor colour = c_->kind() == RibbonKind::ColorPopup ? c_->color() : QColor();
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
        setToolTip(tip.isEmpty() && quick_ ? PlainToolTip(c_->caption()) : tip);
        ShowState(bar_, this, c_->enabled(), c_->visible());
        setCheckable(c_->checked());
        setChecked(c_->checked());
        if (c_->width() > 0) setMinimumWidth(c_->width());
        if (c_->height() > 0) setFixedHeight(c_->height());
        if (large_) setMinimumHeight(kGroupContentHeight - 4);
    }

protected:
    // The tick follows the element only; the update handler sets it.
    void nextCheckState() override {}

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    bool large_, quick_;
    bool iconShown_ = false, iconNull_ = true;
    qint64 iconImage_ = 0;
    QColor iconColour_;
};

class CheckView : public QCheckBox {
public:
    CheckView(RibbonBar* bar, RibbonControl* c, QWidget* parent) : QCheckBox(parent), bar_(bar), c_(c) {
        connect(this, &QCheckBox::clicked, this, [this] {
            if (c_) bar_->executeControl(c_);
        });
        connect(c, &RibbonElement::changed, this, &CheckView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
        setText(RibbonWidgetCaption(c_->caption()));
        setChecked(c_->checked());
        ShowState(bar_, this, c_->enabled(), c_->visible());
        setToolTip(ToolTipFor(c_));
        if (c_->width() > 0) setMinimumWidth(c_->width());
    }

protected:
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
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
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
        if (isEditable()) return currentText();
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        return fontMetrics().elidedText(shown_, Qt::ElideRight, field.width());
    }
    QSize sizeHint() const override { return {boxWidth(), QComboBox::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void showPopup() override {
        if (!c_) return;
        if (c_->commandBar()) {
            auto* menu = new RibbonMenu(bar_, c_->commandBar(), this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            connect(menu, &QMenu::aboutToHide, menu, &QWidget::close);
            menu->popup(mapToGlobal(rect().bottomLeft()));
            return;
        }
        emit bar_->updateControl(c_);
        // The items whole, however narrow the box.
        const int scrollBar =
            count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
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
        option.currentText = drawnText();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void resizeEvent(QResizeEvent* event) override {
        QComboBox::resizeEvent(event);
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
        const int needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
        return std::max({needed, c_ ? c_->width() : 0, 50});
    }
    void showTip() {
        const bool cut = !isEditable() && drawnText() != shown_;
        const QString tip = cut ? PlainToolTip(shown_) + (tip_.isEmpty() ? QString() : "<br/>" + tip_) : tip_;
        if (toolTip() != tip) setToolTip(tip);
    }

    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
    QString shown_, tip_;
};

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
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            if (!c_) return;
            c_->setListIndex(index);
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
        if (shown != c_->listItems()) {
            combo_->clear();
            combo_->addItems(c_->listItems());
        }
        const bool typing = combo_->lineEdit() && combo_->lineEdit()->hasFocus();
        if (!typing) {
            const int index = c_->listItems().indexOf(c_->text());
            if (combo_->isEditable()) {
                // Setting the same text again would repaint the box and move its caret.
                if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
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
                edit_->setText(QString::number(edit_->text().toInt() + step));
                commit(true);
            });
        }
        lay->addWidget(spin_);
        connect(edit_, &QLineEdit::returnPressed, this, [this] { commit(true); });
        connect(edit_, &QLineEdit::editingFinished, this, [this] { commit(false); });
        connect(c, &RibbonElement::changed, this, &EditView::refresh);
        refresh();
    }
    void commit(bool always) {
        if (!c_) return;
        if (!always && edit_->text() == c_->text()) return;
        c_->setText(edit_->text());
        bar_->executeControl(c_);
    }
    void refresh() {
        if (!c_) return;
        label_->setText(c_->caption());
        label_->setVisible(!c_->caption().isEmpty());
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

class LabelView : public QLabel {
public:
    LabelView(RibbonControl* c, QWidget* parent) : QLabel(parent), c_(c) {
        setTextFormat(Qt::RichText);
        connect(c, &RibbonElement::changed, this, &LabelView::refresh);
        refresh();
    }
    void refresh() {
        if (!c_) return;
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
        setRange(0, qMax(0, c_->max()));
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
    for (int i = 0; i < 8; ++i)
        colours << QColor::fromHsv(0, 0, 255 - i * 255 / 7);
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
            grid->addWidget(b, i / 8, i % 8);
            const QColor colour = colours[i];
            connect(b, &QToolButton::clicked, this, [this, colour] {
                if (!c_) return;
                bar_->pickColor(c_, colour);
                RibbonMenu::closeChain(this);
            });
        }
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
                auto* row = new QListWidgetItem(item.caption, this);
                row->setData(Qt::UserRole, item.id);
                row->setSizeHint(QSize(set->itemWidth() > 0 ? set->itemWidth() : 10, set->itemHeight()));
                if (item.id == c->selectedItem().id) setCurrentItem(row);
            }
        }
        if (c->width() > 0) setFixedWidth(c->width());
        if (c->height() > 0) setFixedHeight(c->height());
        setEnabled(c->enabled());
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
            if (!c_ || !c_->galleryItems()) return;
            const int id = row->data(Qt::UserRole).toInt();
            for (const RibbonGalleryItem& item : c_->galleryItems()->items())
                if (item.id == id) {
                    bar_->pickGalleryItem(c_, item);
                    break;
                }
            RibbonMenu::closeChain(this);
        });
    }

private:
    RibbonBar* bar_;
    QPointer<RibbonControl> c_;
};

// The caption of a collapsed group, with the arrow that says it drops down.
QString CollapsedCaption(const QString& caption) {
    return RibbonWidgetCaption(caption) + QString::fromUtf8("\n\u25BE");
}

// The drop-down of a collapsed group: it holds the group's own widget while
// it is open and gives it back when it closes.
class GroupDropDown : public QFrame {
public:
    GroupDropDown(QWidget* parent, std::function<void(QWidget*)> giveBack)
        : QFrame(parent, Qt::Popup), giveBack_(std::move(giveBack)) {
        setObjectName("ribbonGroupDropDown");
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(1, 1, 1, 1);
    }
    void open(QWidget* group, const QPoint& at) {
        group_ = group;
        group->setParent(this);
        layout()->addWidget(group);
        group->show();
        adjustSize();
        move(at);
        show();
    }

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        if (QWidget* group = group_) {
            group_ = nullptr;
            layout()->removeWidget(group);
            giveBack_(group);
        }
    }

private:
    std::function<void(QWidget*)> giveBack_;
    QPointer<QWidget> group_;
};

// A tab's groups side by side. When they do not fit, groups collapse from
// the right, each to one button with the group's image and caption that
// drops the whole group down. The page asks for no minimum width of its own,
// so a narrow window stays narrow.
class TabPageView : public QWidget {
public:
    TabPageView(RibbonBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        // A command used in a dropped group closes the drop-down, as a menu closes.
        QObject::connect(bar, &RibbonBar::execute, this, [this] {
            if (dropDown_ && dropDown_->isVisible()) dropDown_->close();
        });
        lay_ = new QHBoxLayout(this);
        lay_->setContentsMargins(4, 3, 4, 3);
        lay_->setSpacing(3);
        lay_->addStretch(1);
    }

    void addGroup(RibbonGroup* g, QWidget* frame) {
        auto* button = new QToolButton(this);
        button->setObjectName("ribbonCollapsedGroup");
        button->setText(CollapsedCaption(g->caption()));
        const QPixmap image = RibbonImages::Image(g->iconId());
        if (!image.isNull()) button->setIcon(QIcon(image));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
        button->setMinimumHeight(kGroupContentHeight);
        button->hide();
        const int at = lay_->count() - 1; // before the stretch
        lay_->insertWidget(at, button);
        lay_->insertWidget(at, frame);
        slots_.append({frame, button});
        QPointer<RibbonGroup> group(g);
        QObject::connect(g, &RibbonElement::changed, button, [group, button] {
            if (group) button->setText(CollapsedCaption(group->caption()));
        });
        QObject::connect(button, &QToolButton::clicked, this, [this, frame, button] {
            if (frame->parentWidget() != this) return;
            if (!dropDown_) dropDown_ = new GroupDropDown(this, [this](QWidget* group) { takeBack(group); });
            dropDown_->open(frame, button->mapToGlobal(QPoint(0, button->height())));
        });
    }

    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        arrange();
    }

private:
    struct Slot {
        QWidget* frame = nullptr;
        QToolButton* button = nullptr;
    };

    void takeBack(QWidget* group) {
        bar_->keepFocusFrom(group);
        group->setParent(this);
        for (const Slot& slot : std::as_const(slots_))
            if (slot.frame == group) lay_->insertWidget(lay_->indexOf(slot.button), group);
        arrange();
    }

    // Collapses the fewest groups, from the right, that lets the rest fit.
    void arrange() {
        if (dropDown_ && dropDown_->isVisible()) return;
        const QMargins m = lay_->contentsMargins();
        const int room =
            width() - m.left() - m.right() - lay_->spacing() * int(qMax<qsizetype>(0, slots_.size() - 1));
        QList<int> full, collapsed;
        for (const Slot& slot : std::as_const(slots_)) {
            full << slot.frame->sizeHint().width();
            collapsed << slot.button->sizeHint().width();
        }
        int expanded = int(slots_.size());
        auto needed = [&](int upTo) {
            int sum = 0;
            for (int i = 0; i < slots_.size(); ++i)
                sum += i < upTo ? full[i] : collapsed[i];
            return sum;
        };
        while (expanded > 0 && needed(expanded) > room)
            --expanded;
        for (int i = 0; i < slots_.size(); ++i) {
            if (i >= expanded) bar_->keepFocusFrom(slots_[i].frame);
            slots_[i].frame->setVisible(i < expanded);
            slots_[i].button->setVisible(i >= expanded);
        }
    }

    RibbonBar* bar_;
    QHBoxLayout* lay_;
    QList<Slot> slots_;
    GroupDropDown* dropDown_ = nullptr;
};

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("ribbonSeparator");
    line->setFixedWidth(1);
    line->setFrameShape(QFrame::NoFrame);
    return line;
}

} // namespace

// --- RibbonMenu ---------------------------------------------------------------

RibbonMenu::RibbonMenu(RibbonBar* bar, RibbonPopupBar* popupBar, QWidget* parent)
    : QMenu(parent), bar_(bar), popupBar_(popupBar) {
    connect(this, &QMenu::aboutToShow, this, [this] {
        bar_->popupOpening(popupBar_);
        rebuild();
    });
    connect(this, &QMenu::aboutToHide, this, [this] { bar_->popupClosed(popupBar_); });
}

void RibbonMenu::closeChain(QWidget* from) {
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
}

void RibbonMenu::rebuild() {
    clear();
    if (!popupBar_) return;
    if (popupBar_->toolBarStyle()) {
        auto* panel = new QWidget(this);
        auto* lay = new QVBoxLayout(panel);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(2);
        RibbonViewFactory factory(bar_);
        for (RibbonControl* c : popupBar_->controls()) {
            if (!c->visible()) continue;
            QWidget* w = nullptr;
            if (c->kind() == RibbonKind::ColorSelector)
                w = new ColorGrid(bar_, c, panel);
            else if (c->kind() == RibbonKind::Gallery)
                w = new GalleryView(bar_, c, panel);
            else
                w = factory.control(c, false, false, panel);
            if (auto* b = qobject_cast<QToolButton*>(w)) {
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                connect(b, &QToolButton::clicked, this, [this] { closeChain(this); });
            }
            lay->addWidget(w);
        }
        auto* action = new QWidgetAction(this);
        action->setDefaultWidget(panel);
        addAction(action);
        return;
    }
    bool first = true;
    for (RibbonControl* c : popupBar_->controls()) {
        if (!c->visible()) continue;
        if (c->beginGroup() && !first) addSeparator();
        first = false;
        const QPixmap image = RibbonImages::Image(c->effectiveIconId());
        switch (c->kind()) {
        case RibbonKind::Popup:
        case RibbonKind::SplitPopup:
        case RibbonKind::ColorPopup: {
            if (!c->commandBar()) break;
            auto* sub = new RibbonMenu(bar_, c->commandBar(), this);
            sub->setTitle(RibbonWidgetCaption(c->caption()));
            if (!image.isNull()) sub->setIcon(QIcon(image));
            sub->menuAction()->setEnabled(c->enabled());
            addMenu(sub);
            break;
        }
        case RibbonKind::Gallery:
        case RibbonKind::ColorSelector:
        case RibbonKind::ComboBox:
        case RibbonKind::Edit:
        case RibbonKind::Label:
        case RibbonKind::Progress: {
            QWidget* w = nullptr;
            if (c->kind() == RibbonKind::Gallery)
                w = new GalleryView(bar_, c, this);
            else if (c->kind() == RibbonKind::ColorSelector)
                w = new ColorGrid(bar_, c, this);
            else
                w = RibbonViewFactory(bar_).control(c, false, false, this);
            auto* action = new QWidgetAction(this);
            action->setDefaultWidget(w);
            addAction(action);
            break;
        }
        default: {
            QAction* action =
                addAction(image.isNull() ? QIcon() : QIcon(image), RibbonWidgetCaption(c->caption()));
            action->setToolTip(PlainToolTip(c->toolTip()));
            action->setEnabled(c->enabled());
            if (c->checked()) {
                action->setCheckable(true);
                action->setChecked(true);
                // A ticked entry shows its tick: beside an icon the style
                // only frames the icon, which is hard to see.
                action->setIconVisibleInMenu(false);
            }
            QPointer<RibbonControl> control(c);
            connect(action, &QAction::triggered, this, [this, control] {
                if (control) bar_->executeControl(control);
            });
        }
        }
    }
}

// --- RibbonViewFactory -------------------------------------------------------

bool RibbonViewFactory::isLarge(const RibbonControl* c) {
    switch (c->kind()) {
    case RibbonKind::Button:
    case RibbonKind::Popup:
    case RibbonKind::SplitPopup:
        return c->style() != 1 && RibbonImages::IsLarge(c->effectiveIconId());
    default:
        return false;
    }
}

QWidget* RibbonViewFactory::control(RibbonControl* c, bool large, bool quickAccess, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c->kind()) {
    case RibbonKind::CheckBox:
        w = new CheckView(bar_, c, parent);
        break;
    case RibbonKind::ComboBox:
        w = new ComboView(bar_, c, parent);
        break;
    case RibbonKind::Edit:
        w = new EditView(bar_, c, parent);
        break;
    case RibbonKind::Label:
        w = new LabelView(c, parent);
        break;
    case RibbonKind::Progress:
        w = new ProgressView(c, parent);
        break;
    case RibbonKind::Gallery:
        w = new GalleryView(bar_, c, parent);
        break;
    case RibbonKind::ColorSelector:
        w = new ColorGrid(bar_, c, parent);
        break;
    default:
        w = new ButtonView(bar_, c, large, quickAccess, parent);
        break;
    }
    w->setObjectName(QString("ribbon%1_%2").arg(RibbonKindName(c->kind())).arg(c->id()));
    bar_->setWidgetFor(c, w);
    return w;
}

QWidget* RibbonViewFactory::group(RibbonGroup* g, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("ribbonGroup");
    bar_->setWidgetFor(g, frame);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(4, 3, 2, 1);
    outer->setSpacing(0);

    auto* content = new QWidget(frame);
    content->setFixedHeight(kGroupContentHeight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    auto closeColumn = [&] {
        if (column) {
            column->addStretch(1);
            column = nullptr;
        }
        inColumn = 0;
    };
    auto newColumn = [&] {
        closeColumn();
        column = new QVBoxLayout;
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        if (g->controlsCentering()) column->addStretch(1);
        row->addLayout(column);
    };
    bool any = false;
    for (RibbonControl* c : g->controls()->controls()) {
        if (c->beginGroup() && any) {
            closeColumn();
            row->addWidget(Separator(content));
        }
        any = true;
        const bool large = isLarge(c);
        QWidget* w = control(c, large, false, content);
        // A control that one window hides and another shows (a game's own
        // dialog) keeps its room: the groups after it stay in their places.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        if (large) {
            closeColumn();
            auto* single = new QVBoxLayout;
            single->setContentsMargins(0, 0, 0, 0);
            single->addStretch(1);
            single->addWidget(w);
            single->addStretch(1);
            row->addLayout(single);
            continue;
        }
        // A two-line label takes two rows, under the control it explains when
        // there is room: the group stays narrow enough for the window.
        const bool label = c->kind() == RibbonKind::Label;
        const int rows = label ? 2 : 1;
        if (!column || inColumn + rows > kRowsPerColumn) newColumn();
        if (!label) w->setMinimumHeight(kSmallRowHeight - 2);
        column->addWidget(w, 0, Qt::AlignLeft);
        inColumn += rows;
    }
    closeColumn();
    outer->addWidget(content);

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addStretch(1);
    auto* caption = new QLabel(frame);
    caption->setTextFormat(Qt::PlainText);
    caption->setText(g->caption());
    caption->setObjectName("ribbonGroupCaption");
    caption->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(caption);
    captionRow->addStretch(1);
    auto* option = new QToolButton(frame);
    option->setObjectName("ribbonGroupOption");
    option->setFixedSize(13, 13);
    option->setIcon(OptionArrowIcon(bar_->ribbonStyle().groupCaption));
    option->setIconSize(QSize(9, 9));
    captionRow->addWidget(option, 0, Qt::AlignBottom);
    outer->addLayout(captionRow);

    QPointer<RibbonGroup> group(g);
    auto refresh = [group, caption, option] {
        if (!group) return;
        caption->setText(group->caption());
        RibbonControl* o = group->optionButtonIfAny();
        option->setVisible(group->showOptionButton() && o && o->visible());
        option->setEnabled(o && o->enabled());
        if (o) option->setToolTip(ToolTipFor(o));
    };
    QObject::connect(g, &RibbonElement::changed, frame, refresh);
    if (RibbonControl* o = g->optionButtonIfAny()) {
        QObject::connect(o, &RibbonElement::changed, frame, refresh);
        bar_->setWidgetFor(o, option);
        QPointer<RibbonControl> optionControl(o);
        RibbonBar* bar = bar_;
        QObject::connect(option, &QToolButton::clicked, frame, [bar, optionControl] {
            if (optionControl) bar->executeControl(optionControl);
        });
    }
    refresh();
    return frame;
}

QWidget* RibbonViewFactory::tabPage(RibbonTab* t, QWidget* parent) {
    auto* page = new TabPageView(bar_, parent);
    page->setObjectName(QString("ribbonTab_%1").arg(t->id()));
    for (RibbonGroup* g : t->groups())
        page->addGroup(g, group(g, page));
    bar_->setWidgetFor(t, page);
    return page;
}

namespace {

// The place of a tab page that is not built yet.
class PageToBuild : public QWidget {
public:
    PageToBuild(RibbonTab* tab, QWidget* parent) : QWidget(parent), tab_(tab) {}
    RibbonTab* tab() const { return tab_; }

private:
    RibbonTab* tab_;
};

} // namespace

QWidget* RibbonViewFactory::pageToBuild(RibbonTab* t, QWidget* parent) {
    return new PageToBuild(t, parent);
}

void RibbonViewFactory::buildPage(int index) {
    QStackedWidget* pages = bar_->pages_;
    auto* waiting = dynamic_cast<PageToBuild*>(pages->widget(index));
    if (!waiting) return;
    RibbonTab* t = waiting->tab();
    const bool shown = pages->currentIndex() == index;
    QWidget* page = tabPage(t, pages);
    pages->insertWidget(index, page);
    pages->removeWidget(waiting);
    bar_->built_.removeAll(waiting);
    waiting->deleteLater();
    if (shown) pages->setCurrentIndex(index);
    bar_->built_ << page;
    RibbonBar* bar = bar_;
    QObject::connect(t, &RibbonElement::changed, page, [bar, t] {
        const int i = int(bar->tabs_.indexOf(t));
        if (i >= 0 && i < bar->tabBar_->count())
            bar->tabBar_->setTabText(i, RibbonWidgetCaption(t->caption()));
    });
}

bool RibbonViewFactory::buildNextPage() {
    QStackedWidget* pages = bar_->pages_;
    int waiting = 0;
    bool built = false;
    for (int i = 0; i < pages->count(); ++i) {
        if (!dynamic_cast<PageToBuild*>(pages->widget(i))) continue;
        if (built) {
            ++waiting;
            continue;
        }
        buildPage(i);
        built = true;
    }
    return waiting > 0;
}

void RibbonViewFactory::buildAllPages() {
    for (int i = 0; i < bar_->pages_->count(); ++i)
        buildPage(i);
}
