#pragma once
// An up-down control bound to a text box: each arrow steps the number in the
// box by one within a range, writes it back into the box and then says
// which arrow it was. Typing into the box is left to the box, unless
// TakeTypedNumbers() asks for a typed number to count as well.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

    QLineEdit* Buddy() const { return buddy_; }
    int Min() const { return min_; }
    int Max() const { return max_; }

    // What the arrows do.
    void Up();
    void Down();
    // From now on a number typed into the box counts when its editing
    // finishes (the box left or Return pressed): brought into the range as
    // an arrow would, written back into the box and said by Typed(). A text
    // that is no whole number stays as typed and is not said.
    void TakeTypedNumbers();

    QToolButton* const upButton;
    QToolButton* const downButton;

signals:
    void UpClick();
    void DownClick();
    void Typed();

private:
    void step(int by);
    void takeTyped();
    QLineEdit* buddy_;
    int min_, max_;
    int value_; // the last position, used while the box holds no number
};
