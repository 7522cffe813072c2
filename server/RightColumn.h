#pragma once
// The server window's right-hand column: its groups (Server Overview,
// Connection) top to bottom at one fixed width, in a column that scrolls on
// a window too short for them, and the window's message bar, a box of the
// same width, in the room under them.
//
// The bar lies over the column, not in its layout: opening, closing or
// refilling it moves none of the groups and neither the page beside the
// column. It stands right under the lowest group shown, as high as its
// message asks and the room allows. Where the room under the groups is less
// than the bar's smallest height (the main window at its smallest), it lies
// over the top of the column from the map picture down instead: there it
// covers the picture and the overview's lines, never the connection fields
// the message may be about, until it is closed.
#include <QList>
#include <QWidget>

class MessageBar;
class QScrollArea;

class RightColumn : public QWidget {
    Q_OBJECT
public:
    // groups: the column's widgets, top to bottom, each of width `width`;
    // shortPlace: the widget whose top the bar takes on a short window.
    RightColumn(const QList<QWidget*>& groups, int width, MessageBar* bar, QWidget* shortPlace,
                QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return scroll_; }
    // The space between two groups, and between the last one and the bar.
    static constexpr int Spacing = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the bar in its place for the groups and the message now.
    void placeBar();

    QList<QWidget*> groups_;
    MessageBar* bar_;
    QWidget* shortPlace_;
    QScrollArea* scroll_;
};
