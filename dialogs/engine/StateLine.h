#pragma once
// The line under a settings dialog's pages: where the values come from,
// what a retrieval could not read, what Apply did not send. It holds the
// room of its most lines from the start, shown or not, so that nothing the
// dialog says changes the dialog's size or moves its buttons under the
// admin's pointer; a longer text scrolls within those lines.
#include <QScrollArea>

class QLabel;

class StateLine : public QScrollArea {
public:
    // Takes the label that shows the text (the dialog keeps its name for it).
    explicit StateLine(QLabel* label, QWidget* parent = nullptr);

    // Shows the text; an empty one hides the line, which keeps its room.
    void Say(const QString& text);

    // The lines it shows before it scrolls.
    static constexpr int kLines = 4;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Its height: kLines lines of the label's font.
    void fit();

    QLabel* label_;
};
