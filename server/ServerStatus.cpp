/*
 * Asks a game server for its status and turns the answer into the values the overview shows. Query
 * gives the request; Parse takes the reply's second line, a chain of backslash-separated keys and
 * values, and fills an Overview in one pass from left to right. The small converters around it
 * handle slot counts, truth values, game names and map names. Nothing is stored between calls, so
 * the caller hands in the game text and gametype to fall back on.
 */
#include "server/ServerStatus.h"

#include "core/Games.h"
#include "platform/Cp1252.h"

#include <QStringList>

namespace ServerStatus {

namespace {

// The number at the start of a text, as the games write their slot counts.
std::optional<int> leadingNumber(const QString& text) {
    // Skips blanks, takes one sign, then reads digits up to the first other character: "32 slots"
    // gives 32. Text without leading digits gives 0, not nothing; nothing is kept for numbers
    // outside -32768 to 32767.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
        // Stops before a long run of digits could overflow. 32768 itself may pass here, because
        // with a minus sign it is still in range.
        if (n > 32768) return std::nullopt;
    }
    if (negative) n = -n;
    if (n < -32768 || n > 32767) return std::nullopt;
    return int(n);
}

} // namespace

QByteArray Query() {
    return QByteArray("\xFF\xFF\xFF\xFFgetstatus", 13);
}

// The header line and the settings line take two line feeds and each player line one more: five
// line feeds mean three players. Two or fewer give 0.
int CountStatusPlayers(const QString& reply) {
    const qsizetype m = reply.count(QLatin1Char('\n'));
    return m >= 3 ? int(qMin<qsizetype>(m - 2, 32767)) : 0;
}

// Falls back to the name the server sent when the game is unknown or has no overview name.
QString DisplayName(const QString& gameName) {
    const Games::Game* game = Games::FindGameName(gameName);
    return game && game->overviewName ? QString::fromLatin1(game->overviewName) : gameName;
}

// "true" in any case and every number but 0 count as true, so "1" and "-1" do; an empty text or
// "yes" does not.
bool TruthValue(const QString& value) {
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok && n != 0;
}

std::optional<MapPictures> MapPicturesOf(const QString& gameName) {
    const Games::Game* game = Games::FindGameName(gameName);
    if (!game || !game->mapPictureFolder) return std::nullopt;
    return MapPictures{QLatin1String(game->mapPictureFolder), QLatin1String(game->mapPictureSuffix)};
}

// Single dots are allowed but ".." is not, and neither are slashes, blanks or letters beyond
// ASCII: "mp_crash" passes, "maps/mp_crash" fails.
bool IsPlainMapName(const QString& map) {
    if (map.isEmpty() || map.contains(QLatin1String(".."))) return false;
    for (QChar c : map) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '_' || u == '-' || u == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<Overview> Parse(const QByteArray& datagram, const QString& gameText, const QString& gametype) {
    const QString text = Cp1252::decode(datagram);
    if (text.trimmed().size() < 10) return std::nullopt;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.at(1).isEmpty()) return std::nullopt;

    Overview o;
    o.gametype = gametype;
    // Starts from the caller's text, so a shortversion without a gamename before it is appended to
    // that.
    QString shownGame = gameText;
    QString gameName;
    int slotCount = 0;
    // Field 0 is empty; then key, value, key, value ... Each pair acts on
    // what the pairs before it left.
    const QStringList f = lines.at(1).split(QLatin1Char('\\'));
    // A last key without a value is left out, since both fields must exist.
    for (qsizetype i = 1; i + 1 < f.size(); i += 2) {
        const QString& key = f.at(i);
        const QString& value = f.at(i + 1);
        if (key == QLatin1String("gamename")) {
            shownGame = DisplayName(value);
            o.gameText = shownGame;
            gameName = value;
        } else if (key == QLatin1String("shortversion")) {
            shownGame += QStringLiteral(" - ") + value;
            o.gameText = shownGame;
        } else if (key == QLatin1String("sv_hostname")) {
            o.hostname = value;
        } else if (key == QLatin1String("mod")) {
            o.mod = TruthValue(value);
        } else if (key == QLatin1String("sv_pure")) {
            o.pure = TruthValue(value);
        } else if (key == QLatin1String("g_gametype")) {
            o.gametype = value;
        } else if (key == QLatin1String("mapname")) {
            o.map = value;
            o.mapGameName = gameName;
            // For mp_crash with gametype war the tag is "mp_crash:war" and the caption "mp_crash
            // (WAR)". A g_gametype that comes later no longer changes them; until one is read, the
            // caller's gametype is used.
            o.mapTag = value + QLatin1Char(':') + o.gametype;
            o.mapCaption = value + QStringLiteral(" (") + o.gametype.toUpper() + QLatin1Char(')');
        } else if (key == QLatin1String("sv_privateClients")) {
            // slotCount holds what an earlier pair set, or 0 if none did.
            o.players = Players{CountStatusPlayers(text), slotCount, value};
        }
        const QString upper = key.trimmed().toUpper();
        if (upper == QLatin1String("MAXCLIENTS") || upper == QLatin1String("SV_MAXCLIENTS")) {
            // An out-of-range value leaves the earlier count standing.
            if (const auto n = leadingNumber(value)) slotCount = *n;
        }
    }
    return o;
}

} // namespace ServerStatus
