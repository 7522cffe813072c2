/*
 * Lets a value into a command only when it holds none of four characters that would break it.
 * BreaksCommand defines that set, Safe applies it to a whole text, and CheckOrWarn adds the
 * message box.
 */
#include "server/CommandValue.h"

#include "platform/Prompt.h"

namespace CommandValue {

bool BreaksCommand(QChar c) {
    return c == u'"' || c == u';' || c == u'\r' || c == u'\n';
}

// An empty value passes, since the loop finds nothing to refuse.
bool Safe(QStringView value) {
    for (QChar c : value)
        if (BreaksCommand(c)) return false;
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

} // namespace CommandValue
