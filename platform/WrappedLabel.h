#pragma once
// A label for a plain text of several lines in a place of fixed width, such
// as a message: the text wraps at word boundaries, and inside a word longer
// than a line (an address, a folder path) where the line ends. The label
// shows as many whole lines as its height holds; when that is not all of
// the text, the last line shown ends in "…" and the whole text is the
// label's tooltip. text() is always the whole text.
#include <QLabel>
#include <QStringList>

#include <climits>

class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    // As QLabel's; the tooltip follows the text.
    void setText(const QString& text);

    // The number of lines the whole text takes at a width, or `most` when
    // it takes more.
    int LineCount(int width, int most = INT_MAX) const;
    // The height of that many lines in the label's font.
    int LinesHeight(int lines) const;
    // The lines as the label shows them at its size now.
    QStringList ShownLines() const;
    // Whether part of the text is cut at the label's size now.
    bool Elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Wrapped {
        QStringList lines;
        bool cut = false;
    };
    // The text broken into lines of a width, at most maxLines of them.
    Wrapped wrap(int width, int maxLines) const;
    // What the label shows at its size now.
    Wrapped shown() const;
    // The whole text as tooltip while it is cut (at the label's size now, or
    // as a wrap just made says), no tooltip otherwise.
    void showWholeTextAsTip();
    void showWholeTextAsTip(bool cut);
};
