/*
 * Keeps text from ending a command early: a value that must stay exact is checked and refused with
 * a warning, while free text is rewritten to fit.
 */
#include "server/connection/rcon/CommandValue.h"

#include "platform/Prompt.h"

namespace CommandValue {

bool BreaksCommand(QChar c) {
    // A NUL ends the datagram's text where the server reads it.
    return c == u'"' || c == u';' || c == u'\r' || c == u'\n' || c == QChar(0);
}

bool Safe(QStringView value) {
    for (QChar c : value)
        if (BreaksCommand(c)) return false;
    // An empty value passes too.
    return true;
}

QString UnsafeText(const QString& what) {
    return QStringLiteral("This %1 cannot be sent in a command: it holds a double quote, a semicolon or a "
                          "line break.")
        .arg(what);
}

bool CheckOrWarn(const QString& value, const QString& what) {
    if (Safe(value)) return true;
    Prompt::MsgBox(UnsafeText(what), Prompt::Buttons::Ok, Prompt::Icon::Warning);
    return false;
}

QString InQuotes(QStringView text) {
    // Each character yields at most one, so the input's length is always room enough.
    QString out(text.size(), Qt::Uninitialized);
    QChar* kept = out.data();
    for (QChar c : text) {
        if (c == u'"')
            *kept++ = u'\'';
        else if (c == u'\r' || c == u'\n' || c == u'\t')
            *kept++ = u' ';
        else if (c != QChar(0))
            *kept++ = c;
    }
    // Each dropped NUL leaves an unwritten character at the end: "a", NUL, "b" fills two of three,
    // so the size becomes 2.
    out.truncate(kept - out.constData());
    return out;
}

} // namespace CommandValue
