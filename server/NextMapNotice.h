#pragma once
// The next-map notice without widgets: what the server's answers on the
// notice's own socket say (its map rotation and current map), which entry
// comes next, and how it is announced.
#include <QByteArray>
#include <QString>

#include <optional>

namespace NextMapNotice {

// The answers of one query are kept up to this many characters (the newest).
inline constexpr qsizetype kReplyLimit = 65500;

// A datagram as the notice reads it: reply headers removed, LF as CR LF,
// the colour codes ^0 to ^7 removed.
QString CleanReply(const QByteArray& datagram);

// The value of the variable in an answer whose first quoted field names it
// (any case): `"mapname" is: "mp_crash" default: ""` gives "mp_crash" for
// "mapname". Nothing for any other answer, so that a lost or foreign reply
// is never read as an empty value.
std::optional<QString> ValueOf(const QString& reply, const QString& name);

// The rotation with the words "gametype " and "map " taken out, so that
// gametype codes and map names take turns.
QString RotationString(const QString& rotation);
// True when a rotation string holds no entry at all.
bool NoRotation(const QString& rotationString);

struct Entry {
    QString gametype;
    QString map;
    bool operator==(const Entry&) const = default;
};
// The entry after the current map's first place in the rotation; the first
// entry when the current map is last or not in the rotation. Nothing when
// that entry has no map.
std::optional<Entry> NextEntry(const QString& rotationString, const QString& currentMap);

// Whether a map or gametype name from the server may go into a say: only
// letters, digits, "_", "-" and ".".
bool PlainWord(const QString& word);

// The say command: untagged when the admin chose messages without the
// program's tag.
QString Announcement(const Entry& entry, bool plain);

// The interval in seconds a stored text gives: a number of at least 10, else
// 60 (and then the stored text is to be replaced).
struct Interval {
    int seconds = 60;
    bool rewrite = false;
};
Interval ReadInterval(const QString& stored);

} // namespace NextMapNotice
