#pragma once
// The server's answer to "dir / cfg" as the config executer offers it: the
// config files an admin may run, without the games' own stock files.
#include <QString>
#include <QStringList>

namespace ConfigListing {

// The entries of a listing: its lines (CR LF separated) from the third on,
// in order and unchanged, that name a config file (they end in ".cfg", in
// any case, and hold no blank), less the stock names (compared as whole
// lines, with case) and lines that "exec" would not take as one file name
// (";", a double quote, control characters).
QStringList Entries(const QString& listing);

// What the config combo shows after a fill, before a choice.
inline constexpr const char* Prompt = "Choose config file...";

} // namespace ConfigListing
