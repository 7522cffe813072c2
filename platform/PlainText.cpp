#include "platform/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString ToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace PlainText
