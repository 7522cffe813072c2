/*
 * Holds the fixed table of playlists and the rules for exclusion rows, without any widget.
 * Playlists are found by the text of their number, either from a tree key or from a server value,
 * and both ways end in the same lookup. For exclusions, the Add functions check what the admin
 * chose and give a row or a refusal; KindOf later sorts the rows by their placeholders, and
 * ExclusionCommands makes the three commands from them.
 */
#include "dialogs/maps/Playlists.h"

#include "server/connection/replies/ServerStatus.h"

namespace MapDialogs {

namespace {

// The position of an entry is its category number. No key may begin with "L", as that letter marks
// a playlist key.
constexpr PlaylistCategory kCategories[] = {
    {.key = "REGULAR", .text = "Regular"},
    {.key = "HARDCORE", .text = "Hardcore"},
    {.key = "BAREBONES", .text = "Barebones"},
};

// These must match the positions in kCategories. PlaylistLabel and the tree use them as indexes
// without a range check.
constexpr int kRegular = 0, kHardcore = 1, kBarebones = 2;

// Barebones has no Demolition for 12 players; 26 to 29 are no playlists.
constexpr Playlist kPlaylists[] = {
    {33, kRegular, "Free For All (12 Players)"},       {2, kRegular, "Free For All (18 Players)"},
    {32, kRegular, "Team Deathmatch (12 Players)"},    {1, kRegular, "Team Deathmatch (18 Players)"},
    {35, kRegular, "Search & Destroy (12 Players)"},   {4, kRegular, "Search & Destroy (18 Players)"},
    {37, kRegular, "Domination (12 Players)"},         {6, kRegular, "Domination (18 Players)"},
    {38, kRegular, "Sabotage (12 Players)"},           {7, kRegular, "Sabotage (18 Players)"},
    {36, kRegular, "Headquarters (12 Players)"},       {5, kRegular, "Headquarters (18 Players)"},
    {39, kRegular, "Demolition (12 Players)"},         {8, kRegular, "Demolition (18 Players)"},
    {34, kRegular, "Capture The Flag (12 Players)"},   {3, kRegular, "Capture The Flag (18 Players)"},
    {40, kRegular, "Team Tactical (12 Players)"},      {25, kRegular, "Team Tactical (18 Players)"},

    {42, kHardcore, "Free For All (12 Players)"},      {10, kHardcore, "Free For All (18 Players)"},
    {41, kHardcore, "Team Deathmatch (12 Players)"},   {9, kHardcore, "Team Deathmatch (18 Players)"},
    {44, kHardcore, "Search & Destroy (12 Players)"},  {12, kHardcore, "Search & Destroy (18 Players)"},
    {46, kHardcore, "Domination (12 Players)"},        {14, kHardcore, "Domination (18 Players)"},
    {47, kHardcore, "Sabotage (12 Players)"},          {15, kHardcore, "Sabotage (18 Players)"},
    {45, kHardcore, "Headquarters (12 Players)"},      {13, kHardcore, "Headquarters (18 Players)"},
    {48, kHardcore, "Demolition (12 Players)"},        {16, kHardcore, "Demolition (18 Players)"},
    {43, kHardcore, "Capture The Flag (12 Players)"},  {11, kHardcore, "Capture The Flag (18 Players)"},
    {49, kHardcore, "Team Tactical (12 Players)"},     {30, kHardcore, "Team Tactical (18 Players)"},

    {51, kBarebones, "Free For All (12 Players)"},     {18, kBarebones, "Free For All (18 Players)"},
    {50, kBarebones, "Team Deathmatch (12 Players)"},  {17, kBarebones, "Team Deathmatch (18 Players)"},
    {53, kBarebones, "Search & Destroy (12 Players)"}, {20, kBarebones, "Search & Destroy (18 Players)"},
    {55, kBarebones, "Domination (12 Players)"},       {22, kBarebones, "Domination (18 Players)"},
    {56, kBarebones, "Sabotage (12 Players)"},         {23, kBarebones, "Sabotage (18 Players)"},
    {54, kBarebones, "Headquarters (12 Players)"},     {21, kBarebones, "Headquarters (18 Players)"},
    {24, kBarebones, "Demolition (18 Players)"},       {52, kBarebones, "Capture The Flag (12 Players)"},
    {19, kBarebones, "Capture The Flag (18 Players)"}, {57, kBarebones, "Team Tactical (12 Players)"},
    {31, kBarebones, "Team Tactical (18 Players)"},
};

// Each number is turned into text and compared, instead of parsing the input: toInt would read
// "033" as 33. The result points into the static table, so it stays valid and is never freed.
const Playlist* byNumberText(const QString& number) {
    for (const Playlist& p : kPlaylists)
        if (number == QString::number(p.number)) return &p;
    return nullptr;
}

} // namespace

std::span<const PlaylistCategory> PlaylistCategories() {
    return kCategories;
}

std::span<const Playlist> Playlists() {
    return kPlaylists;
}

QString PlaylistKey(const Playlist& playlist) {
    return QLatin1Char('L') + QString::number(playlist.number);
}

const Playlist* PlaylistOfKey(const QString& key) {
    if (!key.startsWith(QLatin1Char('L'))) return nullptr;
    // "L33" is looked up as "33". A bare "L" or "L26" matches no entry and gives nullptr.
    return byNumberText(key.mid(1));
}

std::optional<QString> PlaylistLabel(const QString& number) {
    const Playlist* p = byNumberText(number);
    if (!p) return std::nullopt;
    // For "33" the entry has category 0, which gives "Current: Regular - Free For All (12
    // Players)".
    return QStringLiteral("Current: ") + QLatin1String(kCategories[p->category].text) +
           QStringLiteral(" - ") + QLatin1String(p->name);
}

QString NoPlaylistSelectedText() {
    return QStringLiteral("You have to select a Playlist for changing!");
}

namespace {

bool isAnyMap(const QString& map) {
    return map == QLatin1String(kAnyMap);
}

bool isAnyGametype(const QString& gametype) {
    return gametype == QLatin1String(kAnyGametype);
}

ExclusionAdd refused(const char* text) {
    return {.row = std::nullopt, .refusal = QString::fromLatin1(text)};
}

const char* const kNoMap = "Select a map to add!";
const char* const kNoGametype = "Select a gametype to add!";

} // namespace

// A row of two placeholders also falls through to Pair, so Pair alone does not prove that both
// names are real.
ExclusionKind KindOf(const ExclusionRow& row) {
    if (!isAnyMap(row.map) && isAnyGametype(row.gametype)) return ExclusionKind::Map;
    if (isAnyMap(row.map) && !isAnyGametype(row.gametype)) return ExclusionKind::Gametype;
    return ExclusionKind::Pair;
}

ExclusionAdd AddMapExclusion(const QString& map) {
    if (map.isEmpty() || isAnyMap(map)) return refused(kNoMap);
    return {.row = ExclusionRow{map, QString::fromLatin1(kAnyGametype)}, .refusal = {}};
}

ExclusionAdd AddGametypeExclusion(const QString& gametype) {
    if (gametype.isEmpty() || isAnyGametype(gametype)) return refused(kNoGametype);
    return {.row = ExclusionRow{QString::fromLatin1(kAnyMap), gametype}, .refusal = {}};
}

// A missing map is reported before a missing gametype. One placeholder is allowed: any map with
// "tdm" makes the same row as AddGametypeExclusion("tdm"), and KindOf treats it as a gametype.
ExclusionAdd AddMapGametypeExclusion(const QString& map, const QString& gametype) {
    if (map.isEmpty()) return refused(kNoMap);
    if (gametype.isEmpty()) return refused(kNoGametype);
    if (isAnyMap(map) && isAnyGametype(gametype)) return refused(kNoMap);
    return {.row = ExclusionRow{map, gametype}, .refusal = {}};
}

QStringList ExclusionCommands(const QList<ExclusionRow>& rows) {
    // Each list collects its items with a leading blank. Given plain names, the rows mp_test with
    // any gametype, any map with ctf, and mp_test with sd give " mp_test", " ctf" and " sd
    // mp_test".
    QString maps, gametypes, pairs;
    const auto plain = [](const QString& name) { return ServerStatus::IsPlainMapName(name); };
    for (const ExclusionRow& row : rows) {
        switch (KindOf(row)) {
        case ExclusionKind::Map:
            if (plain(row.map)) maps += QLatin1Char(' ') + row.map;
            break;
        case ExclusionKind::Gametype:
            if (plain(row.gametype)) gametypes += QLatin1Char(' ') + row.gametype;
            break;
        case ExclusionKind::Pair:
            // A pair goes in whole or not at all, as a single name would shift the gametype and
            // map order of the items after it.
            if (plain(row.map) && plain(row.gametype))
                pairs += QLatin1Char(' ') + row.gametype + QLatin1Char(' ') + row.map;
            break;
        }
    }
    const auto command = [](const char* name, const QString& list) {
        // A filled list brings its own leading blank, so it follows the name directly; only the
        // empty case has to add one.
        return QLatin1String(name) + (list.isEmpty() ? QStringLiteral(" \"\"") : list);
    };
    // All three go out even when empty. Otherwise deleting the last row of a kind would leave the
    // old value on the server.
    return {command("playlist_excludeMap", maps), command("playlist_excludeGametype", gametypes),
            command("playlist_excludeGametypeMap", pairs)};
}

} // namespace MapDialogs
