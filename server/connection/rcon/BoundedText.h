#pragma once
// Buffers that only their readers clear keep at most MaxChars characters: a
// server that floods a socket nobody reads cannot eat the memory. The
// longest real replies (a full status, a cvar list) are a few ten thousand
// characters.
#include <QString>
#include <QStringList>

namespace BoundedText {

inline constexpr qsizetype MaxChars = 1024 * 1024;

// Appends to a buffer, keeping it within MaxChars: the oldest text goes.
void Append(QString& buffer, const QString& text);
// Appends a datagram's text to a reply's datagrams (chars: their characters
// in all), keeping them within MaxChars: the oldest go first, the newest
// always stays.
void Append(QStringList& datagrams, qsizetype& chars, const QString& text);

} // namespace BoundedText
