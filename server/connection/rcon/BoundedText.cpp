#include "server/connection/rcon/BoundedText.h"

#include <cstring>

namespace BoundedText {

void Append(QString& buffer, const QString& text) {
    if (buffer.size() + text.size() > MaxChars) {
        // The oldest text goes a quarter of the bound at a time, so that a
        // flood does not move the whole buffer for every datagram. What is
        // kept moves to the front of the same block: a full buffer takes no
        // new memory.
        const QStringView added = QStringView(text).right(qMin(text.size(), MaxChars));
        const qsizetype keep =
            qMax<qsizetype>(0, qMin(buffer.size(), MaxChars - MaxChars / 4 - added.size()));
        QChar* data = buffer.data();
        std::memmove(data, data + buffer.size() - keep, size_t(keep) * sizeof(QChar));
        buffer.resize(keep);
        buffer.append(added);
        return;
    }
    buffer += text;
}

void Append(QStringList& datagrams, qsizetype& chars, const QString& text) {
    datagrams.append(text);
    chars += text.size();
    while (chars > MaxChars && datagrams.size() > 1)
        chars -= datagrams.takeFirst().size();
}

} // namespace BoundedText
