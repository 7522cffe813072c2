/*
 * Prepares texts so that Qt shows them literally: markup is escaped for tool tips, and ampersands
 * are doubled for captions.
 */
#include "platform/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString ToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString Caption(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace PlainText
