#pragma once
// A strip that shows one message at a time: an error picture, the title in
// bold, the text, an optional "Troubleshoot..." button and a close button.
// Its height does not depend on the message or on the button, so that what
// lies under it moves by the same amount whenever it opens or closes. Title
// and text are shown as plain text; a text longer than the strip ends in "…"
// and shows whole as the text's tooltip.
#include <QFrame>

class ElidedLabel;
class QLabel;
class QPushButton;

class MessageBar : public QFrame {
    Q_OBJECT
public:
    // The id the "Troubleshoot..." button reports.
    static constexpr int TroubleshootCommand = 23001;

    explicit MessageBar(QWidget* parent = nullptr);

    // Shows the message, replacing the one shown; the button only when asked.
    void ShowMessage(const QString& title, const QString& text, bool button);
    bool Shown() const { return !isHidden(); }
    QString Title() const;
    QString Text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A button of the strip by its id (TroubleshootCommand).
    void commandClicked(int id);

private:
    // The strip's one height: that of its tallest control, the button included.
    int barHeight() const;
    QLabel* title_ = nullptr;
    ElidedLabel* text_ = nullptr;
    QPushButton* button_ = nullptr;
};
