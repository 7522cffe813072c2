/*
 * Works out the next map from raw server answers and words its announcement. A datagram is cleaned
 * by CleanReply, read by ValueOf, and a rotation is shortened by RotationString before NextEntry
 * can pick from it. The functions keep no state, so the caller carries each result to the next
 * step.
 */
#include "server/NextMapNotice.h"

#include "core/modGeneral.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "server/RconProtocol.h"

#include <QStringList>

namespace NextMapNotice {

// The headers are removed from the raw bytes before decoding; line ends and colour codes are
// handled on the decoded text.
QString CleanReply(const QByteArray& datagram) {
    const QString text = Cp1252::decode(Rcon::RemovePrintHeaders(datagram, true));
    return Rcon::RemoveColourCodes(Rcon::ToCrLf(text), 7);
}

std::optional<QString> ValueOf(const QString& reply, const QString& name) {
    // Splitting at the quotes puts quoted fields at odd positions: the name at 1 and the value at
    // 3. Fewer than four pieces means there is no second quoted field.
    const QStringList pieces = reply.split(QLatin1Char('"'));
    if (pieces.size() < 4 || pieces.at(1).compare(name, Qt::CaseInsensitive) != 0) return std::nullopt;
    return pieces.at(3);
}

QString RotationString(const QString& rotation) {
    QString text = rotation;
    text.remove(QStringLiteral("gametype "));
    text.remove(QStringLiteral("map "));
    return text;
}

bool NoRotation(const QString& rotationString) {
    return rotationString.trimmed().isEmpty();
}

// With "dm mp_a tdm mp_b" and current map "mp_a", the text after the marker is "tdm mp_b", which
// gives tdm and mp_b. With "mp_b" nothing follows, so the whole rotation is used and the result is
// dm and mp_a.
std::optional<Entry> NextEntry(const QString& rotationString, const QString& currentMap) {
    QString next;
    const QString marker = currentMap + QLatin1Char(' ');
    if (!currentMap.isEmpty()) {
        const qsizetype at = rotationString.indexOf(marker);
        if (at >= 0) {
            const qsizetype from = at + marker.size();
            // If the map appears again, the text is cut there; only its first two words matter.
            const qsizetype to = rotationString.indexOf(marker, from);
            next = rotationString.mid(from, to < 0 ? -1 : to - from);
        }
    }
    if (next.trimmed().isEmpty()) next = rotationString;
    const QStringList words = next.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) return std::nullopt;
    return Entry{.gametype = words.at(0), .map = words.at(1)};
}

bool PlainWord(const QString& word) {
    if (word.isEmpty()) return false;
    for (const QChar c : word) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-' || c == u'.';
        if (!plain) return false;
    }
    return true;
}

// The names go in unchecked, so PlainWord must have accepted both before this is called.
QString Announcement(const Entry& entry, bool plain) {
    const QString text =
        QStringLiteral("Next map^4: ^7%1 ^4(^7%2^4)").arg(entry.map, entry.gametype.toUpper());
    if (plain) return QStringLiteral("say \"^4%1\"").arg(text);
    // The arguments are filled in together, so a percent sign inside one is not taken for a
    // placeholder.
    return QStringLiteral("say \"^7%1 %2 ^4|| %3\"").arg(App::ShortName, App::Version, text);
}

Interval ReadInterval(const QString& stored) {
    const auto n = modGeneral::ReadNumber(stored, modGeneral::Rounding::HalfToEven);
    // Unreadable text and numbers below 10 are treated alike: "9" gives 60 with rewrite set, while
    // "10" is kept.
    if (!n || *n < 10) return Interval{.seconds = 60, .rewrite = true};
    return Interval{.seconds = int(*n), .rewrite = false};
}

} // namespace NextMapNotice
