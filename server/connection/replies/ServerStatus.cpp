#include "server/connection/replies/ServerStatus.h"

#include "core/Games.h"
#include "platform/Cp1252.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QStringList>

namespace ServerStatus {

namespace {

// The number at the start of a text, as the games write their slot counts.
std::optional<int> leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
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

int CountStatusPlayers(const QString& reply) {
    const qsizetype m = reply.count(QLatin1Char('\n'));
    return m >= 3 ? int(qMin<qsizetype>(m - 2, 32767)) : 0;
}

QString DisplayName(const QString& gameName) {
    const Games::Game* game = Games::FindGameName(gameName);
    return game && game->overviewName ? QString::fromLatin1(game->overviewName) : gameName;
}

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

namespace {

// A reply read pair by pair: each pair acts on what the pairs before it left.
class PairReader {
public:
    PairReader(const QString& gameText, const QString& gametype) : shownGame_(gameText) {
        o_.gametype = gametype;
    }

    // playerCount: the player lines of the reply, -1 when it has none.
    void apply(const QString& key, const QString& value, int playerCount) {
        if (key == QLatin1String("gamename")) {
            shownGame_ = DisplayName(value);
            o_.gameText = shownGame_;
            gameName_ = value;
        } else if (key == QLatin1String("shortversion")) {
            shownGame_ += QStringLiteral(" - ") + value;
            o_.gameText = shownGame_;
        } else if (key == QLatin1String("sv_hostname")) {
            o_.hostname = value;
        } else if (key == QLatin1String("mod")) {
            o_.mod = TruthValue(value);
        } else if (key == QLatin1String("sv_pure")) {
            o_.pure = TruthValue(value);
        } else if (key == QLatin1String("g_gametype")) {
            o_.gametype = value;
        } else if (key == QLatin1String("mapname")) {
            o_.map = value;
            o_.mapGameName = gameName_;
            o_.mapStatus = MapStatus{value, o_.gametype};
            o_.mapCaption = value + QStringLiteral(" (") + o_.gametype.toUpper() + QLatin1Char(')');
        } else if (key == QLatin1String("sv_privateClients")) {
            o_.players = Players{playerCount, slotCount_, value};
        }
        const QString upper = key.trimmed().toUpper();
        if (upper == QLatin1String("MAXCLIENTS") || upper == QLatin1String("SV_MAXCLIENTS")) {
            if (const auto n = leadingNumber(value)) slotCount_ = *n;
        }
    }
    const Overview& overview() const { return o_; }

private:
    Overview o_;
    QString shownGame_;
    QString gameName_;
    int slotCount_ = 0;
};

} // namespace

std::optional<Overview> Parse(const QByteArray& datagram, const QString& gameText, const QString& gametype) {
    const QString text = Cp1252::decode(datagram);
    if (text.trimmed().size() < 10) return std::nullopt;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.at(1).isEmpty()) return std::nullopt;

    PairReader reader(gameText, gametype);
    const int players = CountStatusPlayers(text);
    // Field 0 is empty; then key, value, key, value ...
    const QStringList f = lines.at(1).split(QLatin1Char('\\'));
    for (qsizetype i = 1; i + 1 < f.size(); i += 2)
        reader.apply(f.at(i), f.at(i + 1), players);
    return reader.overview();
}

std::optional<Overview> ParseServerInfo(const QString& reply, const QString& gameText,
                                        const QString& gametype) {
    PairReader reader(gameText, gametype);
    bool any = false;
    // Only lines with their line end: the last one may be cut, and what
    // it holds is no value yet.
    for (QStringView line : Rcon::EndedLines(reply)) {
        // The engine may colour a line; the key is what follows the code.
        line = Rcon::WithoutLeadingColourCodes(line);
        if (line.trimmed() == kServerInfoHead) continue;
        // The key ends at its first blank; the blanks that pad it to its
        // column go, the value is the rest as sent.
        const qsizetype blank = line.indexOf(u' ');
        if (blank <= 0) continue;
        QStringView value = line.mid(blank);
        while (value.startsWith(u' '))
            value = value.mid(1);
        reader.apply(line.left(blank).toString(), value.toString(), -1);
        any = true;
    }
    if (!any) return std::nullopt;
    return reader.overview();
}

} // namespace ServerStatus
