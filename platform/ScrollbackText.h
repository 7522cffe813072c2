#pragma once
// A read-only text box that shows a log while it grows (the console, the chat
// page): it keeps its newest whole lines within a bound, and it follows its
// end unless the reader has scrolled back or selected text. Whatever moves
// the box's range (new text, a resize, the window shown again) keeps a
// follower at the end; Ctrl+End goes to the end and follows again.
#include <QObject>

class QPlainTextEdit;
class QString;

class ScrollbackText : public QObject {
public:
    // The box keeps at most maxChars characters and maxLines lines.
    ScrollbackText(QPlainTextEdit* view, qsizetype maxChars, int maxLines);

    // Appends text at the end and drops the oldest whole lines past the
    // bound. A follower sees the end; a reader further up keeps the lines
    // in view (and a selection) where they are.
    void Append(const QString& text);
    // Shows the end and follows it from here on.
    void FollowEnd();
    // Whether the box follows its end (the reader has not scrolled back).
    bool Following() const { return following_; }

    // Drops the oldest whole lines of a box past the bound, keeping what
    // its reader sees in place; the number of lines dropped.
    static int Trim(QPlainTextEdit* view, qsizetype maxChars, int maxLines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showsEnd() const;
    void toEnd();

    QPlainTextEdit* view_;
    qsizetype maxChars_;
    int maxLines_;
    bool following_ = true;
    bool moving_ = false; // the box's own moves tell nothing of the reader
};
