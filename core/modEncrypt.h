#pragma once
// The scrambled form of the rcon password in profile files. It keeps the
// password from being read at a glance; it is not a cipher.
#include <QString>

namespace modEncrypt {

QString ScramblePassword(const QString& plain);
// Text the scrambler did not make reads back as some text; it never fails.
QString UnscramblePassword(const QString& scrambled);

// One character code (0..255) with a chosen multiplier (10..28): the group
// of the scrambled text, length digit included.
QString ScrambleCode(int code, int multiplier);

} // namespace modEncrypt
