#pragma once
// The program's own balloon for a tray message, where the desktop has no
// notification service to show it: a small note with a picture, a bold
// title and the text (both plain text), in the top right corner of the
// screen, where the desktops' notification services show theirs, not over
// the main window's buttons by the tray at the bottom right. It goes after
// its time, or at once when clicked; a newer message takes its place.
#include <QFrame>
#include <QSystemTrayIcon>
#include <QTimer>

class QLabel;

class TrayBalloon : public QFrame {
    Q_OBJECT
public:
    TrayBalloon();

    // Shows the message for timeoutMs (10 seconds when not more than 0) on
    // the screen given, or the primary screen.
    void ShowMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int timeoutMs, QScreen* screen = nullptr);

    // Where a balloon of that size stands in the screen's available area:
    // its top right corner, a margin in.
    static QPoint Place(const QSize& size, const QRect& available);

    QLabel* picture() const { return picture_; }
    QLabel* title() const { return title_; }
    QLabel* text() const { return text_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* picture_;
    QLabel* title_;
    QLabel* text_;
    QTimer timeout_;
};
