#pragma once
// The game server's connectionless status reply ("getstatus"), and the
// answer to "serverinfo" of a game that asks it over rcon, read into what the server overview shows. No
// widgets: the window applies the result.
#include "server/connection/replies/ServerState.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ServerStatus {

// The status query of every game but those whose overview asks
// "serverinfo" over rcon instead (overviewByRcon in the game table).
QByteArray Query();

struct Players {
    int count = 0;          // player lines of the reply; -1 for a reply without them (serverinfo)
    int slotCount = 0;      // the max-clients value seen before the private slotCount
    QString privateClients; // "sv_privateClients" as sent
};

// What one reply changes; a field left empty leaves its control as it was.
struct Overview {
    std::optional<QString> gameText; // "<display name> - <version>"
    std::optional<QString> hostname; // as sent, colour codes included
    std::optional<bool> mod;
    std::optional<bool> pure;
    QString gametype;                   // the game type after this reply (kept from the last one)
    std::optional<QString> map;         // the map of the last "mapname" pair
    QString mapGameName;                // the game name seen before that pair ("" when none)
    std::optional<QString> mapCaption;  // "<map> (<GAMETYPE>)"
    std::optional<MapStatus> mapStatus; // the map with the gametype in force at its pair
    std::optional<Players> players;
};

// Reads one reply. gameText and gametype are what the overview shows now:
// a version appends to the shown game text, and a map takes the latest game
// type, of this reply or an earlier one. Nothing when the reply is too short,
// has no info line, or its info line is empty.
std::optional<Overview> Parse(const QByteArray& datagram, const QString& gameText, const QString& gametype);

// The first line of the answer to "serverinfo" over rcon.
inline constexpr QLatin1String kServerInfoHead{"Server info settings:"};

// Reads the answer to "serverinfo" over rcon, as Rcon::CleanConsoleReply leaves it
// (its datagrams joined): the head line, then a line per pair, the key
// padded with blanks to 20 columns, then the value (most builds put one
// more blank after the padding; the oldest none, so a key of 20 or more
// characters may touch its value and is then read as no known key). A
// line's leading colour code goes; its key ends at its first blank. The
// pairs act as Parse's do, but the player count is not in the reply
// (players->count is -1). Lines end as Rcon::EndedLines says; a last line
// without its line end may be cut and is left out. Nothing when no whole
// line holds a pair.
std::optional<Overview> ParseServerInfo(const QString& reply, const QString& gameText,
                                        const QString& gametype);

// Player lines of a reply: every line after the info line, less the empty
// part after the final line feed.
int CountStatusPlayers(const QString& reply);

// The display name of a game name ("IW4" shows as "Call of Duty: MW2").
QString DisplayName(const QString& gameName);

// True for a number other than 0 or the word True; false for 0, False and
// anything that is no number.
bool TruthValue(const QString& value);

// Where the pictures of a game's maps come from.
struct MapPictures {
    QString customFolder; // under MapsCustom; empty: no custom pictures
    QString keySuffix;    // stock picture key: map name and this suffix
};
std::optional<MapPictures> MapPicturesOf(const QString& gameName);

// A map name that may stand in a file name: letters, digits, "_", "-" and
// ".", without "..".
bool IsPlainMapName(const QString& map);

} // namespace ServerStatus
