#pragma once
// A one-line label for a text that may be longer than its place, such as a
// server's name: the label takes the width its layout gives it instead of
// widening its column, what does not fit ends in "…", and while the text is
// cut the whole of it is the label's tooltip. text() is always the whole text.
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // As QLabel's; the tooltip follows the text.
    void setText(const QString& text);
    // The text as the label shows it at its width now.
    QString ShownText() const;
    // Whether the text is cut at the label's width now.
    bool Elided() const { return ShownText() != text(); }

    // As high as the text, as narrow as "…".
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The room for the text: the contents less the margin.
    QRect textRect() const;
    // The whole text as tooltip while it is cut, no tooltip otherwise.
    void showWholeTextAsTip();
};
