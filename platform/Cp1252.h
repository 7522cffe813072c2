#pragma once
// Windows-1252, the single-byte code page of the games and of the program's
// files. Qt 6 ships no codec for it, so this is ours.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// Characters with no Windows-1252 byte become '?'.
QByteArray encode(const QString& text);
} // namespace Cp1252
