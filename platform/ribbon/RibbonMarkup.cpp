/*
 * Turns caption markup into Qt rich text by walking the known tags from left to right. Text
 * between two tags is decoded and then escaped, while the tags themselves become HTML. Plain
 * widget captions skip all this and go to PlainText.
 */
#include "platform/ribbon/RibbonMarkup.h"

#include "platform/PlainText.h"

#include <QRegularExpression>

#include <utility>

namespace {

// The characters that the entities of our markup stand for.
QString DecodeEntities(QStringView text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    QString out;
    for (qsizetype at = 0; at < text.size();) {
        // One pass with no second look at the output: &amp;lt; gives the text &lt; and not a bare
        // angle bracket, because "at" has already moved past the entity.
        bool matched = false;
        if (text[at] == '&')
            for (const auto& [entity, character] : entities)
                if (text.mid(at).startsWith(QLatin1String(entity))) {
                    out += QLatin1String(character);
                    at += qsizetype(qstrlen(entity));
                    matched = true;
                    break;
                }
        if (!matched) out += text[at++];
    }
    return out;
}

} // namespace

QString RibbonMarkupToRichText(const QString& markup) {
    if (!markup.trimmed().startsWith('<')) return markup.toHtmlEscaped();
    // The word boundary keeps a longer name that merely starts with Bold from matching. Attributes
    // are matched but not carried over.
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)(TextBlock|Bold|LineBreak)\b[^<>]*>)"));
    QString out;
    qsizetype at = 0;
    auto text = [&](qsizetype end) {
        // Decoding has to come first. Escaping the raw text would turn its entities into visible
        // entity text.
        out += DecodeEntities(QStringView(markup).mid(at, end - at)).toHtmlEscaped();
    };
    for (const QRegularExpressionMatch& m : tag.globalMatch(markup)) {
        text(m.capturedStart());
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2);
        if (name == QLatin1String("TextBlock"))
            out += closing ? "</div>" : "<div>";
        else if (name == QLatin1String("Bold"))
            out += closing ? "</b>" : "<b>";
        else
            out += "<br/>";
        at = m.capturedEnd();
    }
    // The loop writes text only up to the start of a tag, so the tail after the last one is added
    // here.
    text(markup.size());
    return out;
}

QString RibbonWidgetCaption(const QString& caption) {
    return PlainText::Caption(caption);
}
