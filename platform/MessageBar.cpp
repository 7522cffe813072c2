/*
 * Shows one message at a time, as a strip run by a layout or as a box whose controls are placed by
 * hand. Messages and notices both end in ShowMessage(), which picks the picture, fills the labels
 * and shows the bar. A notice that meets a held message is parked in waiting_ until closeShown(),
 * reached from the close button and from Withdraw(), brings it up. The title label's text doubles
 * as the record of what is shown, and held and withdrawn titles are compared with it.
 */
#include "platform/MessageBar.h"

#include "platform/ElidedLabel.h"
#include "platform/WrappedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// The box's room around its controls and between them.
constexpr int kBoxPadding = 6;
constexpr int kBoxGap = 4;
constexpr int kIconSize = 16;
// The box's text lines it keeps when given less than it asks for.
constexpr int kBoxFewestTextLines = 2;

// The box, inside its frame and padding: on top the picture, the title
// (beside the picture, wrapped) and the close button; the text under them
// across the whole width; the button, when shown, at the bottom right.
struct BoxPlaces {
    QRect inner, icon, close, title;
};

// For contents 200 wide at (0, 0) and a 20 by 20 close button, inner spans x 6 to 193, the close
// button starts at (177, 3) and the title runs from x 27 for 146 pixels. The title's height stays
// 0 here, as it depends on the wrapping at that width; arrangeBox() fills it in.
BoxPlaces boxPlaces(const QRect& contents, QSize close) {
    BoxPlaces p;
    p.inner = contents.adjusted(kBoxPadding, kBoxPadding, -kBoxPadding, -kBoxPadding);
    p.icon = QRect(p.inner.topLeft(), QSize(kIconSize, kIconSize));
    // The close button reaches into the padding: its face is mostly room.
    p.close =
        QRect(QPoint(p.inner.right() + 1 - close.width() + kBoxPadding / 2, p.inner.top() - kBoxPadding / 2),
              close);
    const int titleLeft = p.icon.right() + 1 + kBoxGap + 1;
    p.title = QRect(titleLeft, p.inner.top(), std::max(1, p.close.left() - kBoxGap - titleLeft), 0);
    return p;
}

} // namespace

MessageBar::MessageBar(QWidget* parent, Shape shape) : QFrame(parent), shape_(shape) {
    setObjectName(QStringLiteral("messageBar"));
    setFrameShape(QFrame::StyledPanel);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("messageBarIcon"));
    showPicture(QString());
    button_ = new QPushButton(QStringLiteral("Troubleshoot..."), this);
    button_->setObjectName(QStringLiteral("messageBarButton23001"));
    button_->setToolTip(QStringLiteral("Show troubleshoot steps"));
    connect(button_, &QPushButton::clicked, this, [this] { emit commandClicked(TroubleshootCommand); });
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("messageBarClose"));
    close_->setText(QStringLiteral("\u2715"));
    close_->setAutoRaise(true);
    close_->setToolTip(QStringLiteral("Close Message Bar"));
    // Closed by the admin: it stays closed until the next message.
    connect(close_, &QToolButton::clicked, this, &MessageBar::closeShown);

    // Either call sets title_, which the lines below use, and the strip's layout takes in the icon
    // and buttons made above, so the order matters.
    if (shape_ == Shape::Strip)
        buildStrip();
    else
        buildBox();
    title_->setObjectName(QStringLiteral("messageBarTitle"));
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    button_->hide();
    hide();
}

void MessageBar::buildStrip() {
    setStyleSheet(QStringLiteral("#messageBar { background: #fff4ce; border-bottom: 1px solid #e0c060; }"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_ = new QLabel(this);
    lineText_ = new ElidedLabel(this);
    lineText_->setObjectName(QStringLiteral("messageBarText"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 4, 4, 4);
    h->addWidget(icon_);
    h->addSpacing(3);
    h->addWidget(title_);
    h->addSpacing(10);
    h->addWidget(lineText_, 1);
    h->addWidget(button_);
    h->addWidget(close_);
}

void MessageBar::buildBox() {
    // The controls are placed by arrangeBox(): the text's lines depend on
    // the height the box is given, which a layout of wrapped labels would
    // not let shrink.
    setStyleSheet(QStringLiteral("#messageBar { background: #fff4ce; border: 1px solid #e0c060; }"));
    boxTitle_ = new WrappedLabel(this);
    title_ = boxTitle_;
    boxText_ = new WrappedLabel(this);
    boxText_->setObjectName(QStringLiteral("messageBarText"));
}

void MessageBar::showPicture(const QString& title) {
    // A title stays a notice's once ShowNotice() has listed it, so a later ShowMessage() with the
    // same title gets the information sign too.
    picture_ = noticeTitles_.contains(title) ? Picture::Information : Picture::Error;
    const bool information = picture_ == Picture::Information;
    icon_->setPixmap(
        style()
            ->standardIcon(information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical)
            .pixmap(kIconSize, kIconSize));
    icon_->setAccessibleName(information ? QStringLiteral("Information") : QStringLiteral("Error"));
}

void MessageBar::ShowMessage(const QString& title, const QString& text, bool button) {
    showPicture(title);
    // Set before arrangeBox(), which leaves room for the button only when it is not hidden.
    button_->setVisible(button);
    if (shape_ == Shape::Strip) {
        title_->setText(title);
        lineText_->setText(text);
    } else {
        boxTitle_->setText(title);
        boxText_->setText(text);
        arrangeBox();
        // Its height follows the message: whoever places it asks again.
        updateGeometry();
    }
    show();
}

void MessageBar::HoldAgainstNotices(const QString& title) {
    if (!held_.contains(title)) held_ << title;
}

bool MessageBar::ShowNotice(const QString& title, const QString& text) {
    // Listed even if the notice has to wait: closeShown() shows it through ShowMessage(), which
    // looks the picture up by title.
    if (!noticeTitles_.contains(title)) noticeTitles_ << title;
    if (Shown() && held_.contains(Title())) {
        // There is one place only: with a held message A shown, notice B waits, notice C
        // overwrites it, and closing A shows C alone.
        waiting_ = Notice{title, text};
        return false;
    }
    waiting_.reset();
    ShowMessage(title, text, false);
    return true;
}

void MessageBar::Withdraw(const QString& title) {
    // Dropped first, or closeShown() would bring up a notice of the very title being withdrawn.
    if (waiting_ && waiting_->title == title) waiting_.reset();
    if (Shown() && Title() == title) closeShown();
}

void MessageBar::closeShown() {
    hide();
    // The place is emptied as the notice is taken, so it comes up once; with nothing waiting the
    // bar stays hidden.
    if (const std::optional<Notice> next = std::exchange(waiting_, std::nullopt))
        ShowMessage(next->title, next->text, false);
}

QString MessageBar::Title() const {
    return title_->text();
}

QString MessageBar::Text() const {
    return shape_ == Shape::Strip ? lineText_->text() : boxText_->text();
}

// For the strip only, as the box has no layout to ask. Hidden children are measured too: a 24
// pixel button as the tallest, layout margins of 4 and 4 and a frame of 1 and 1 give 34, with the
// button shown or not.
int MessageBar::barHeight() const {
    int tallest = kIconSize;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tallest = std::max(tallest, w->sizeHint().height());
    const QMargins m = layout()->contentsMargins();
    const QMargins f = contentsMargins();
    return tallest + m.top() + m.bottom() + f.top() + f.bottom();
}

int MessageBar::boxTitleHeight() const {
    const BoxPlaces p = boxPlaces(contentsRect(), close_->sizeHint());
    const int lines = std::max(1, boxTitle_->LineCount(p.title.width(), BoxTitleLines));
    return boxTitle_->LinesHeight(lines);
}

// Must add up the same rows and gaps as arrangeBox(). With a 15 pixel title and a 20 pixel close
// button the top row is 17, the part of the close button below the padding. Two text lines of 15
// add 4 + 30, a 24 pixel button adds 4 + 24, and the padding adds 12: 91 without a frame.
int MessageBar::boxHeight(int textLines) const {
    const BoxPlaces p = boxPlaces(contentsRect(), close_->sizeHint());
    const int top = std::max({kIconSize, boxTitleHeight(), p.close.bottom() + 1 - p.inner.top()});
    int height = top;
    if (textLines > 0) height += kBoxGap + boxText_->LinesHeight(textLines);
    if (!button_->isHidden()) height += kBoxGap + button_->sizeHint().height();
    const QMargins f = contentsMargins();
    return height + 2 * kBoxPadding + f.top() + f.bottom();
}

// The text gets what the top row and the button leave. In a frameless box 91 high, with a 17 pixel
// top row and a 24 pixel button, it runs from y 27 to 57, room for two lines of 15.
void MessageBar::arrangeBox() {
    const BoxPlaces p = boxPlaces(contentsRect(), close_->sizeHint());
    icon_->setGeometry(p.icon);
    close_->setGeometry(p.close);
    const int titleHeight = boxTitleHeight();
    boxTitle_->setGeometry(p.title.adjusted(0, 0, 0, titleHeight));
    const int textTop =
        p.inner.top() + std::max({kIconSize, titleHeight, p.close.bottom() + 1 - p.inner.top()}) + kBoxGap;
    int textBottom = p.inner.bottom() + 1;
    if (!button_->isHidden()) {
        const QSize b = button_->sizeHint();
        const QRect place(QPoint(p.inner.right() + 1 - b.width(), p.inner.bottom() + 1 - b.height()), b);
        button_->setGeometry(place);
        textBottom = place.top() - kBoxGap;
    }
    // A box too low for its top row and button gives the text a height of 0, not a negative one.
    boxText_->setGeometry(p.inner.left(), textTop, p.inner.width(), std::max(0, textBottom - textTop));
}

void MessageBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (shape_ == Shape::Box) arrangeBox();
}

QSize MessageBar::sizeHint() const {
    if (shape_ == Shape::Strip) return {QFrame::sizeHint().width(), barHeight()};
    // Lines can only be counted at a known width, so the box reports the width it has now and
    // derives just the height.
    const int width = boxPlaces(contentsRect(), close_->sizeHint()).inner.width();
    return {this->width(), boxHeight(boxText_->LineCount(width, BoxTextLines))};
}

QSize MessageBar::minimumSizeHint() const {
    if (shape_ == Shape::Strip) return {QFrame::minimumSizeHint().width(), barHeight()};
    const int width = boxPlaces(contentsRect(), close_->sizeHint()).inner.width();
    return {this->width(), boxHeight(boxText_->LineCount(width, kBoxFewestTextLines))};
}
