#pragma once
// The server's answer to "dir / cfg" as the config executer offers it: the
// config files an admin may run, without the games' own stock files.
#include <QString>
#include <QStringList>

namespace ConfigListing {

// Whether "exec " and the name runs that one config file and nothing else:
// a plain file name ending in ".cfg" (any case), with no "/" or "\" (a path
// may hold "//" or "/*", which the server reads as the start of a comment),
// no ";", no double quote, no blank and no control character. The
// headings around a listing and the other replies that share its buffer
// are no such names either.
bool PlainFileName(const QString& name);

// The entries of a listing: its lines (Rcon::AllLines) from the third on,
// in order and unchanged, that are plain config file names (above), less
// the stock names (compared as whole lines, with case).
QStringList Entries(const QString& listing);

// What the config combo shows after a fill, before a choice.
inline constexpr const char* Prompt = "Choose config file...";

} // namespace ConfigListing
