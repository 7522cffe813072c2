#pragma once
// The reading of a server's map rotation for the next-map notice, without
// widgets: what the server's answers to the notice's questions say (its map
// rotation, what the engine has left of it and the current map), which entry
// comes next, and the words that announce it. NextMapNoticeSender asks and
// sends.
#include "core/Games.h"

#include <QList>
#include <QString>

#include <optional>

namespace RotationReading {

// The answers of one query are kept up to this many characters (the newest).
inline constexpr qsizetype kReplyLimit = 65500;

// The value of the variable on its own answer line in a reply's datagrams,
// wherever other prints stand around it (Rcon::AnswerTo):
// `"mapname" is:"mp_crash^7" default:"^7"` gives "mp_crash" for "mapname".
// Nothing for any other answer, so that a lost or foreign reply is never
// read as an empty value, and nothing for a value the server cut (judged
// where its datagram ended): the words at its end may be shortened.
std::optional<QString> ValueOf(const QStringList& reply, const QString& name);
// Whether the reply answers for the variable with a value the server cut.
bool CutValue(const QStringList& reply, const QString& name);
// Whether the reply holds the engine's own answer to a name it knows
// neither as a command nor as a variable (`Unknown command "name"` on a line
// of its own): an engine without that variable. A reply of other prints
// only (events that came instead of a lost answer) is no such answer.
bool UnknownCommand(const QStringList& reply, const QString& name);

struct Entry {
    QString gametype; // empty when the rotation names none
    QString map;
    bool operator==(const Entry&) const = default;
};
// The rotation's entries, read word by word as the game's engine reads it:
// its words split as `words` says (id Tech 3's parser by default, CoD4X's
// for the cod4 game); "gametype" and "map" count in any case, other words
// (a broken "gametype<tab>war" on CoD4X too) are passed over. "gametype X" holds for every "map Y" after it
// up to the next "gametype"; each "map Y" is an entry. Maps before the first "gametype" play the rotation's
// last one, which is still in force when the rotation starts over. A keyword at the very end, without its
// word, gives nothing.
using Games::RotationWords;
QList<Entry> Entries(const QString& rotation, RotationWords words = RotationWords::UpToBlank);
// True when the rotation holds no map at all.
bool NoRotation(const QString& rotation, RotationWords words = RotationWords::UpToBlank);

// The entry after the first entry whose map is the current map (in any
// case), the first entry after the last; the first entry when the current
// map is not in the rotation. Nothing when the rotation holds no map. A
// guess from the position in the rotation, for engines that keep no rest of
// it: with a map listed twice it may name the wrong one.
std::optional<Entry> NextEntry(const QString& rotation, const QString& currentMap,
                               RotationWords words = RotationWords::UpToBlank);

// The map the engine loads next, read from its own rotation state as the
// engine reads it when the map ends. `remaining` is what it has left of the
// rotation (sv_mapRotationCurrent), blank when it starts over from the
// rotation; its words are taken from the front: "gametype X" sets the
// gametype, the first "map Y" is the next map (with the last gametype named
// before it, else the one in force now). When the words run out without a
// map, the engine restarts the current map. The gametype in force now is
// the last one named in the part of the rotation already played (when
// `remaining` is the rotation's tail), else the current map's entry's.
// Without `remaining` (an engine that keeps no such variable) the position
// in the rotation is all there is: NextEntry. Nothing when no map would
// load.
//
// A rotation the server cut (`rotationCut`: what arrived of it) is read
// only where the rest decides: a rest that names a map; the gametype in
// force is then the current map's entry's in what arrived, without its last
// word, which the cut may have shortened. With a cut rotation and no rest
// (an empty rest, or an engine without it) nothing is said.
std::optional<Entry> NextMap(const QString& rotation, const std::optional<QString>& remaining,
                             const QString& currentMap, RotationWords words = RotationWords::UpToBlank,
                             bool rotationCut = false);

// Whether a map or gametype name from the server may go into a say: only
// letters, digits, "_", "-" and ".".
bool PlainWord(const QString& word);
// Whether an entry may be announced: a plain map, and a plain gametype or
// none.
bool Sayable(const Entry& entry);

// The say command: untagged when the admin chose messages without the
// program's tag. An entry without a gametype leaves its part out.
QString Announcement(const Entry& entry, bool plain);

// The interval in seconds a stored text gives: a number of at least 10, else
// 60 (and then the stored text is to be replaced).
struct Interval {
    int seconds = 60;
    bool rewrite = false;
};
Interval ReadInterval(const QString& stored);

} // namespace RotationReading
