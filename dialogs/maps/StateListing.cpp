/*
 * Turns the text of a variable listing into the values the map dialog shows. Each line is tried
 * against a fixed table of names; where one stands in an accepted position, the quoted text after
 * it is stored, or split into exclusion rows. A flag per table entry records which names gave a
 * value, and a second function uses the resulting list to tell which of the needed names are
 * absent. Nothing is kept between calls.
 */
#include "dialogs/maps/StateListing.h"

#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/ServerStatus.h"

#include <QStringList>

#include <iterator>

namespace MapDialogs {

namespace {

// A name begins at most this far into its line.
constexpr qsizetype kNameColumns = 15;

enum class Name {
    Gametype,
    Mapname,
    PlaylistEnabled,
    Playlist,
    ExcludeMap,
    ExcludeGametype,
    ExcludeGametypeMap
};

// The order matters: ParseStateListing keeps its flags by index into this table and lists the
// names met in this order.
const struct {
    const char* text;
    Name name;
} kNames[] = {
    {"g_gametype", Name::Gametype},
    {"mapname", Name::Mapname},
    {"playlist_enabled", Name::PlaylistEnabled},
    {"playlist", Name::Playlist},
    {"playlist_excludeMap", Name::ExcludeMap},
    {"playlist_excludeGametype", Name::ExcludeGametype},
    {"playlist_excludeGametypeMap", Name::ExcludeGametypeMap},
};

// Whether a name at `at` stands inside a value: a double quote comes before
// it, other than a lone one that opens the line (`"mapname" "mp_crash"`).
bool insideValue(QStringView line, qsizetype at) {
    const QStringView before = line.first(at);
    const qsizetype quotes = before.count(QLatin1Char('"'));
    if (quotes == 0) return false;
    if (quotes > 1) return true;
    // Exactly one quote comes before the name here, so the trimmed text is not empty and front()
    // is valid.
    return before.trimmed().front() != QLatin1Char('"');
}

// Where the name ends on the line, when the line names it.
std::optional<qsizetype> namesLine(QStringView line, QLatin1StringView name) {
    // The added blank keeps `playlist` from matching `playlist_enabled` or `playlist_excludeMap`.
    const QString wanted = name + QLatin1Char(' ');
    // A rejected hit does not end the search, which goes on one character further. In `ui_mapname
    // "x"` the hit at 3 follows an underscore and is skipped, and no other is found.
    for (qsizetype at = line.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0 && at < kNameColumns;
         at = line.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
        if (insideValue(line, at)) continue;
        const QChar before = at > 0 ? line[at - 1] : QLatin1Char(' ');
        if (before == QLatin1Char(' ') || before == QLatin1Char('"')) return at + name.size();
    }
    return std::nullopt;
}

// The value after the name: from the next double quote to the one after it.
std::optional<QString> valueOf(QStringView line, qsizetype from) {
    // For `mapname "mp_crash"` the search starts at 7, open is 8 and close is 17, so 8 characters
    // from 9 on are taken. Two quotes side by side give an empty string, which still counts as a
    // value.
    const qsizetype open = line.indexOf(QLatin1Char('"'), from);
    if (open < 0) return std::nullopt;
    const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
    return (close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1)).toString();
}

bool plain(const QString& piece) {
    return ServerStatus::IsPlainMapName(piece);
}

QStringList pieces(const QString& value) {
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

StateListing ParseStateListing(const QString& buffer) {
    StateListing state;
    bool met[std::size(kNames)] = {};
    const QString any = QString::fromLatin1(kAnyMap);
    const QString anyGametype = QString::fromLatin1(kAnyGametype);
    for (QStringView line : Rcon::AllLines(buffer)) {
        if (line.isEmpty()) break;
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const auto& n = kNames[i];
            const std::optional<qsizetype> end = namesLine(line, QLatin1StringView(n.text));
            if (!end) continue;
            const std::optional<QString> value = valueOf(line, *end);
            if (!value) continue;
            // Set before the pieces are judged, so a name whose value yields no exclusion row
            // still counts as read.
            met[i] = true;
            switch (n.name) {
            case Name::Gametype:
                // A later line replaces this value, while the exclusion cases below add to the
                // rows already there.
                state.gametype = *value;
                break;
            case Name::Mapname:
                state.mapname = *value;
                break;
            case Name::PlaylistEnabled:
                state.playlistEnabled = *value;
                break;
            case Name::Playlist:
                state.playlist = *value;
                break;
            case Name::ExcludeMap:
                for (const QString& map : pieces(*value))
                    if (plain(map)) state.exclusions.append({map, anyGametype});
                break;
            case Name::ExcludeGametype:
                for (const QString& gametype : pieces(*value))
                    if (plain(gametype)) state.exclusions.append({any, gametype});
                break;
            case Name::ExcludeGametypeMap: {
                const QStringList p = pieces(*value);
                // The value holds gametype and map in turn, and the row stores them the other way
                // round. `war mp_crash dm` gives one row, mp_crash with war; the last piece has no
                // partner and is left out.
                for (qsizetype i = 0; i + 1 < p.size(); i += 2)
                    if (plain(p[i]) && plain(p[i + 1])) state.exclusions.append({p[i + 1], p[i]});
                break;
            }
            }
        }
    }
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (met[i]) state.met.append(QString::fromLatin1(kNames[i].text));
    return state;
}

QStringList NamesNotRead(const StateListing& state) {
    QStringList missing;
    for (const auto& n : kNames) {
        // The gametype and the two playlist settings may be absent without being reported.
        if (n.name != Name::Mapname && n.name != Name::ExcludeMap && n.name != Name::ExcludeGametype &&
            n.name != Name::ExcludeGametypeMap)
            continue;
        const QString name = QString::fromLatin1(n.text);
        if (!state.met.contains(name)) missing.append(name);
    }
    return missing;
}

} // namespace MapDialogs
