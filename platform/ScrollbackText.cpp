#include "platform/ScrollbackText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

ScrollbackText::ScrollbackText(QPlainTextEdit* view, qsizetype maxChars, int maxLines)
    : QObject(view), view_(view), maxChars_(maxChars), maxLines_(maxLines) {
    // A box that only shows text keeps no undo history: without one the
    // document also frees the text it dropped.
    view_->setUndoRedoEnabled(false);
    QScrollBar* bar = view_->verticalScrollBar();
    // Where the reader leaves the bar says whether the box follows: at the
    // end it does, anywhere above it does not.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!moving_) following_ = value >= bar->maximum();
    });
    // New text, a resize or a new font moves the end; a follower stays there.
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        if (!moving_ && showsEnd()) toEnd();
    });
    view_->installEventFilter(this);
}

bool ScrollbackText::showsEnd() const {
    return following_ && !view_->textCursor().hasSelection();
}

void ScrollbackText::toEnd() {
    const QScopedValueRollback moving(moving_, true);
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum()); // the empty line under the last one shows too
}

void ScrollbackText::Append(const QString& text) {
    if (text.isEmpty()) return;
    const bool follow = showsEnd();
    QScrollBar* bar = view_->verticalScrollBar();
    {
        const QScopedValueRollback moving(moving_, true);
        const int readAt = bar->value();
        QTextCursor end(view_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        bar->setValue(readAt);
        Trim(view_, maxChars_, maxLines_);
        if (follow) view_->moveCursor(QTextCursor::End);
    }
    if (follow) toEnd();
}

void ScrollbackText::FollowEnd() {
    following_ = true;
    {
        const QScopedValueRollback moving(moving_, true);
        view_->moveCursor(QTextCursor::End);
    }
    toEnd();
}

int ScrollbackText::Trim(QPlainTextEdit* view, qsizetype maxChars, int maxLines) {
    QTextDocument* document = view->document();
    // characterCount() counts the closing paragraph too.
    qsizetype excessChars = qsizetype(document->characterCount()) - 1 - maxChars;
    int excessLines = document->blockCount() - maxLines;
    if (excessChars <= 0 && excessLines <= 0) return 0;
    // Whole lines go, oldest first; the last line stays.
    int removedLines = 0;
    int cutAt = 0;
    for (QTextBlock block = document->begin();
         block.isValid() && block.next().isValid() && (excessChars > 0 || excessLines > 0);
         block = block.next()) {
        excessChars -= block.length(); // its text and its line break
        --excessLines;
        removedLines += qMax(1, block.lineCount());
        cutAt = block.position() + block.length();
    }
    // A last line longer than the bound on its own loses its head.
    if (excessChars > 0) cutAt += int(excessChars);
    QScrollBar* bar = view->verticalScrollBar();
    const int readAt = bar->value();
    const bool atEnd = readAt >= bar->maximum();
    QTextCursor head(document);
    head.setPosition(cutAt, QTextCursor::KeepAnchor);
    head.removeSelectedText();
    // The lines in view stay where the reader had them; the end stays the end.
    if (!atEnd) bar->setValue(qMax(0, readAt - removedLines));
    return removedLines;
}

bool ScrollbackText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::MoveToEndOfDocument)) {
            FollowEnd();
            return true;
        }
        // A window shown again (another one was in front) shows the end.
        if (event->type() == QEvent::Show && showsEnd()) toEnd();
    }
    return QObject::eventFilter(watched, event);
}
