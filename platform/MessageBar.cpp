#include "platform/MessageBar.h"

#include "platform/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("messageBar"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("#messageBar { background: #fff4ce; border-bottom: 1px solid #e0c060; }"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 4, 4, 4);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("messageBarTitle"));
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_ = new ElidedLabel(this);
    text_->setObjectName(QStringLiteral("messageBarText"));
    button_ = new QPushButton(QStringLiteral("Troubleshoot..."), this);
    button_->setObjectName(QStringLiteral("messageBarButton23001"));
    button_->setToolTip(QStringLiteral("Show troubleshoot steps"));
    connect(button_, &QPushButton::clicked, this, [this] { emit commandClicked(TroubleshootCommand); });
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("messageBarClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close Message Bar"));
    // Closed by the admin: it stays closed until the next message.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    h->addWidget(icon);
    h->addSpacing(3);
    h->addWidget(title_);
    h->addSpacing(10);
    h->addWidget(text_, 1);
    h->addWidget(button_);
    h->addWidget(close);
    button_->hide();
    hide();
}

void MessageBar::ShowMessage(const QString& title, const QString& text, bool button) {
    title_->setText(title);
    text_->setText(text);
    button_->setVisible(button);
    show();
}

QString MessageBar::Title() const {
    return title_->text();
}

QString MessageBar::Text() const {
    return text_->text();
}

int MessageBar::barHeight() const {
    int tallest = 16; // the picture
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tallest = std::max(tallest, w->sizeHint().height());
    const QMargins m = layout()->contentsMargins();
    const QMargins f = contentsMargins();
    return tallest + m.top() + m.bottom() + f.top() + f.bottom();
}

QSize MessageBar::sizeHint() const {
    return {QFrame::sizeHint().width(), barHeight()};
}

QSize MessageBar::minimumSizeHint() const {
    return {QFrame::minimumSizeHint().width(), barHeight()};
}
