/*
 * Draws the button's face with two child labels, a bold title over a wrapping grey subtitle, and
 * gives the title to accessibility tools as the name, since the button's own text isn't set here.
 */
#include "platform/ribbon/RibbonBackstageButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kSubtitleGrey(0x6f, 0x6f, 0x6f);
} // namespace

RibbonBackstageButton::RibbonBackstageButton(const QString& title, const QString& subtitle, QWidget* parent)
    : QPushButton(parent), title_(new QLabel(title)), subtitle_(new QLabel(subtitle)) {
    // The labels draw the face; clicks go through them to the button.
    for (QLabel* label : {title_, subtitle_}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    subtitle_->setWordWrap(true);
    // A title alone fills the face, centred; a long one wraps.
    title_->setWordWrap(true);
    if (subtitle.isEmpty()) title_->setAlignment(Qt::AlignCenter);
    QPalette grey = subtitle_->palette();
    grey.setColor(QPalette::WindowText, kSubtitleGrey);
    subtitle_->setPalette(grey);
    subtitle_->setVisible(!subtitle.isEmpty());

    // The labels were made without a parent; adding them to this layout makes them the button's
    // children, and they are deleted with it.
    auto* face = new QVBoxLayout(this);
    face->setContentsMargins(10, 6, 10, 6);
    face->setSpacing(2);
    // With a subtitle the title keeps its own height and the subtitle takes the spare space.
    face->addWidget(title_, subtitle.isEmpty() ? 1 : 0);
    face->addWidget(subtitle_, 1);
    setAccessibleName(title);
}

QString RibbonBackstageButton::title() const {
    return title_->text();
}

QString RibbonBackstageButton::subtitle() const {
    return subtitle_->text();
}

void RibbonBackstageButton::setTitle(const QString& title) {
    title_->setText(title);
    setAccessibleName(title);
}
