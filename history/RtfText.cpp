#include "history/RtfText.h"

#include "platform/Cp1252.h"

#include <QList>

namespace RtfText {

namespace {

// Groups whose text is not part of the document.
bool isDestination(const QString& word) {
    // Naming one of these words marks the current group as skipped, and groups nested in it
    // inherit that. "fldinst" drops a field's instruction, but its result is still read.
    static const char* const destinations[] = {
        "fonttbl",      "colortbl",          "stylesheet", "info",      "pict",      "header",
        "footer",       "headerl",           "headerr",    "footerl",   "footerr",   "object",
        "listtable",    "listoverridetable", "rsidtbl",    "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore",         "xmlnstbl",   "fldinst"};
    for (const char* d : destinations)
        if (word == QLatin1String(d)) return true;
    return false;
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

bool IsRtf(const QString& text) {
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString PlainText(const QString& rtf) {
    struct Group {
        bool skip = false;
        int unicodeSkip = 1; // characters after "\uN" that stand in for it
    };
    // The bottom entry stands for text outside any brace. It is never removed, even by surplus
    // closing braces, so groups.last() is always valid.
    QList<Group> groups{Group{}};
    QString out;
    int pendingSkip = 0; // stand-in characters still to drop after "\uN"
    const qsizetype n = rtf.size();
    auto put = [&](const QString& text) {
        if (!groups.last().skip) out += text;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            groups.append(groups.last());
            pendingSkip = 0;
            continue;
        }
        if (c == u'}') {
            if (groups.size() > 1) groups.removeLast();
            pendingSkip = 0;
            continue;
        }
        // Raw line breaks only wrap the RTF source; real ones come from "par" and "line" below.
        if (c == u'\r' || c == u'\n') continue;
        if (c != u'\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            put(QString(c));
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n) break;
        const QChar next = rtf.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            ++i;
            if (pendingSkip > 0)
                --pendingSkip;
            else
                put(QString(next));
            continue;
        }
        if (next == u'\'') {
            const int hi = i + 2 < n ? hexValue(rtf.at(i + 2)) : -1;
            const int lo = i + 3 < n ? hexValue(rtf.at(i + 3)) : -1;
            // Steps over the quote and the valid digits only, so a character that is not a hex
            // digit is read again as ordinary input. For \'e9 the step is 3, and the loop's own
            // increment then passes the 9.
            i += 1 + (hi >= 0) + (hi >= 0 && lo >= 0);
            if (hi < 0 || lo < 0) continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            // The two digits form one Windows-1252 byte: e9 gives 14 * 16 + 9 = 233, decoded as
            // "é".
            const char byte = char(hi * 16 + lo);
            put(Cp1252::decode(&byte, 1));
            continue;
        }
        if (next == u'*') {
            // The star marks a group that readers may ignore if they do not know it; here its
            // remaining text is dropped whatever word follows.
            groups.last().skip = true;
            ++i;
            continue;
        }
        if (!next.isLetter()) {
            // Other control symbols: a non-breaking space stays a space.
            ++i;
            if (next == u'~') put(QStringLiteral(" "));
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && rtf.at(j).isLetter() && rtf.at(j).unicode() < 128)
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf.at(k) == u'-') ++k;
        while (k < n && rtf.at(k).isDigit())
            ++k;
        const bool hasNumber = k > j && rtf.at(k - 1).isDigit();
        const int number = hasNumber ? rtf.mid(j, k - j).toInt() : 0;
        // One blank ends a control word and belongs to it.
        if (k < n && rtf.at(k) == u' ') ++k;
        // Stops on the last character consumed, because the loop adds one more.
        i = k - 1;
        if (word == QLatin1String("par") || word == QLatin1String("line"))
            put(QStringLiteral("\n"));
        else if (word == QLatin1String("tab"))
            put(QStringLiteral("\t"));
        else if (word == QLatin1String("uc"))
            groups.last().unicodeSkip = hasNumber ? number : 1;
        else if (word == QLatin1String("u") && hasNumber) {
            // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
            // negative: -4064 becomes 61472. Characters beyond 16 bits come as two escapes, each
            // adding one half of the pair.
            put(QString(QChar(char16_t(number < 0 ? number + 65536 : number))));
            pendingSkip = groups.last().unicodeSkip;
        } else if (isDestination(word))
            groups.last().skip = true;
    }
    return out;
}

} // namespace RtfText
