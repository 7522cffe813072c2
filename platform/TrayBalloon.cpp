/*
 * Builds one frameless, tooltip-like window and refills it for each message. ShowMessage sets the
 * picture and texts, works out the label width, lets the layout size the window, moves it to the
 * corner that Place computes and starts the hide timer. The timer and a click both only hide the
 * window, so the same object serves the next message.
 */
#include "platform/TrayBalloon.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kMargin = 8;        // from the screen's edges
constexpr int kWidestText = 360;  // the text wraps beyond this width
constexpr int kDefaultMs = 10000; // a message that names no time

QStyle::StandardPixmap pictureOf(QSystemTrayIcon::MessageIcon icon) {
    switch (icon) {
    case QSystemTrayIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QSystemTrayIcon::Critical:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

TrayBalloon::TrayBalloon()
    : QFrame(nullptr,
             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      picture_(new QLabel), title_(new QLabel), text_(new QLabel) {
    setObjectName(QStringLiteral("TrayBalloon"));
    // Together with WindowDoesNotAcceptFocus this leaves the keyboard with the window the user is
    // working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    for (QLabel* l : {title_, text_}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setMaximumWidth(kWidestText);
    }
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* grid = new QGridLayout(this);
    // Ties the window to the layout's size hint, so it also shrinks when a shorter message follows
    // a long one.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(picture_, 0, 0, Qt::AlignTop);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(text_, 1, 1);
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &QWidget::hide);
}

void TrayBalloon::ShowMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                              int timeoutMs, QScreen* screen) {
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    picture_->setPixmap(style()->standardIcon(pictureOf(icon), nullptr, this).pixmap(size, size));
    // pictureOf gives NoIcon the information picture, so hiding the label is what keeps it from
    // showing.
    picture_->setVisible(icon != QSystemTrayIcon::NoIcon);
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    text_->setText(text);
    // As wide as the longest line, up to the widest text: a short title
    // stays on one line beside a narrow text.
    int widest = 0;
    for (const QLabel* l : {title_, text_})
        for (const QString& line : l->text().split(QLatin1Char('\n')))
            widest = std::max(widest, l->fontMetrics().horizontalAdvance(line) + 1);
    // A longest line measured as 200 pixels gives both labels a minimum of 200; one of 500 is held
    // to 360 and wraps.
    for (QLabel* l : {title_, text_})
        l->setMinimumWidth(std::min(widest, kWidestText));
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Comes after the texts and widths are set, since the size hint used for placing depends on
    // them.
    adjustSize();
    if (screen) move(Place(sizeHint(), screen->availableGeometry()));
    show();
    raise();
    // Starting a running timer restarts it, so a message that replaces another gets its full time.
    timeout_.start(timeoutMs > 0 ? timeoutMs : kDefaultMs);
}

QPoint TrayBalloon::Place(const QSize& size, const QRect& available) {
    // QRect::right() is one less than left plus width, hence the + 1. On an area from 0 to 1919 a
    // balloon 300 wide starts at 1920 - 8 - 300 = 1612. One too wide for the area starts at its
    // left edge, so the beginning of the text stays visible.
    return {std::max(available.left(), available.right() + 1 - kMargin - size.width()),
            available.top() + kMargin};
}

void TrayBalloon::mousePressEvent(QMouseEvent* event) {
    event->accept();
    timeout_.stop();
    hide();
}
