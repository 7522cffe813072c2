/*
 * Builds a small frameless notice with the running and the offered version, puts it at the bottom
 * right of the primary screen and fades it in. The constructor does all the set-up and starts both
 * the fade and the closing timer, but leaves show() to the caller. A mouse press and the timer end
 * in the same close(), which also deletes the object, so it must be made with new and not be kept
 * by a bare pointer.
 */
#include "shell/frmUpdatePopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

frmUpdatePopup::frmUpdatePopup(const QString& current, const QString& offered)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("pc1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The notice must not take the keyboard focus from the program in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(250, 90);
    struct Item {
        QString text;
        QRect rect;
        double points;
        bool bold;
    };
    // A QRect made from two points includes both corners: the first one is 216 by 51 pixels.
    // Points of 0 keep the default font size.
    const Item items[] = {
        {QStringLiteral("New version available!"), QRect(QPoint(15, 10), QPoint(230, 60)), 11, true},
        {QStringLiteral("Current version:"), QRect(QPoint(35, 40), QPoint(200, 80)), 0, false},
        {current, QRect(QPoint(133, 40), QPoint(200, 80)), 0, true},
        {QStringLiteral("New version:"), QRect(QPoint(35, 55), QPoint(200, 95)), 0, false},
        {offered, QRect(QPoint(133, 55), QPoint(200, 95)), 0, true},
    };
    for (const Item& item : items) {
        auto* l = new QLabel(item.text, this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f(QStringLiteral("Segoe UI"));
        if (item.points > 0) f.setPointSizeF(item.points);
        f.setBold(item.bold);
        l->setFont(f);
        // The last two rectangles reach down to 95, below the 90 pixel window, and are cut at its
        // edge.
        l->setGeometry(item.rect.intersected(rect()));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // In the corner of the screen, above the task bar.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    setWindowOpacity(0);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(150);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start();
    // With the popup as context the timer lapses when a click has already deleted it.
    QTimer::singleShot(20000, this, &QWidget::close);
}

QStringList frmUpdatePopup::Texts() const {
    QStringList out;
    for (const QLabel* l : findChildren<QLabel*>())
        out << l->text();
    return out;
}

void frmUpdatePopup::mousePressEvent(QMouseEvent*) {
    close();
}

void frmUpdatePopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    // The pen draws one pixel beyond the rectangle's size, so without the adjustment the right and
    // bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
