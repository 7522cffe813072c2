#pragma once
// A bar that shows one message at a time: a picture, the title in bold, the
// text, an optional "Troubleshoot..." button and a close button. The
// picture is the error sign, or the information sign for a title that has
// come as a notice (how things run, not that something failed).
// Title and text are shown as plain text. It comes in two shapes:
// - a strip across its place, one line high: its height does not depend on
//   the message or on the button, so that what lies under it moves by the
//   same amount whenever it opens or closes; a text longer than the strip
//   ends in "…" and shows whole as the text's tooltip;
// - a box of a narrow fixed width (a window's side column): the picture,
//   the title and the close button on top, the text wrapped under them and
//   the button at the bottom. Its height follows the message, up to a few
//   lines of title and of text; whoever places it may give it less, down to
//   minimumSizeHint(), and the text then shows the lines that fit, the last
//   ending in "…" with the whole text as its tooltip.
#include <QFrame>
#include <QStringList>

#include <optional>

class ElidedLabel;
class QLabel;
class QPushButton;
class QToolButton;
class WrappedLabel;

class MessageBar : public QFrame {
    Q_OBJECT
public:
    // The id the "Troubleshoot..." button reports.
    static constexpr int TroubleshootCommand = 23001;

    enum class Shape { Strip, Box };
    // The most lines the box shows of a title and of a text.
    static constexpr int BoxTitleLines = 3;
    static constexpr int BoxTextLines = 8;

    explicit MessageBar(QWidget* parent = nullptr, Shape shape = Shape::Strip);

    // Shows the message, replacing the one shown; the button only when asked.
    void ShowMessage(const QString& title, const QString& text, bool button);
    // Messages of this title are not replaced by a notice.
    void HoldAgainstNotices(const QString& title);
    // Shows a notice as a message and says so; while the bar shows a held
    // message the notice waits behind it instead (false) and shows once the
    // admin closes that message or it is withdrawn. A newer notice takes a
    // waiting one's place.
    bool ShowNotice(const QString& title, const QString& text);
    bool Shown() const { return !isHidden(); }
    QString Title() const;
    // A message that no longer holds: the bar goes if it still shows it, and
    // a notice of that title waits no longer. A notice waiting behind the
    // message shows in its place.
    void Withdraw(const QString& title);
    QString Text() const;
    // The picture shown beside the title.
    enum class Picture { Error, Information };
    Picture ShownPicture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A button of the bar by its id (TroubleshootCommand).
    void commandClicked(int id);

private:
    void buildStrip();
    void buildBox();
    // The strip's one height: that of its tallest control, the button included.
    int barHeight() const;
    // The box at its width: the height of its title, and its height with
    // that many lines of text.
    int boxTitleHeight() const;
    int boxHeight(int textLines) const;
    // Lays the box's controls out at its size now.
    void arrangeBox();

    // The bar closes; a notice waiting behind what it showed comes.
    void closeShown();

    // Shows the picture of the title's kind.
    void showPicture(const QString& title);

    const Shape shape_;
    QStringList held_;
    QStringList noticeTitles_;
    Picture picture_ = Picture::Error;
    struct Notice {
        QString title, text;
    };
    std::optional<Notice> waiting_;
    QLabel* title_ = nullptr;
    // The strip's text, or the box's title and text (title_ is boxTitle_).
    ElidedLabel* lineText_ = nullptr;
    WrappedLabel* boxTitle_ = nullptr;
    WrappedLabel* boxText_ = nullptr;
    QLabel* icon_ = nullptr;
    QToolButton* close_ = nullptr;
    QPushButton* button_ = nullptr;
};
