/*
 * Works out a widget's visible text from its properties, without rendering: labels by their text
 * format, buttons by the mnemonic rule, other widgets as a fixed marker text.
 */
#include "DrawnText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument>

QString DrawnMnemonicText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stepping on before the append keeps the second of two ampersands, so "A&&B" gives "A&B";
        // one at the very end stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

QString DrawnText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        // Under AutoText, Qt's own guess about the text decides whether its tags count as markup.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (!rich) return label->text();
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return DrawnMnemonicText(button->text());
    return "<neither a label nor a button>";
}
