/*
 * Works out from a server's rotation text which map follows the current one, and words the notice
 * for it. ValueOf takes the quoted value out of a reply, Entries pairs its words into maps with
 * their gametypes, and NextEntry searches those pairs. Announcement does not check the entry it is
 * given; Sayable does that. Nothing is kept between calls.
 */
#include "server/messaging/NextMapNotice.h"

#include "core/modGeneral.h"
#include "platform/Cp1252.h"
#include "server/connection/Announcement.h"
#include "server/connection/RconProtocol.h"

#include <QStringList>

namespace NextMapNotice {

QString ReplyText(const QByteArray& datagram) {
    return Rcon::ToCrLf(Cp1252::decode(Rcon::RemovePrintHeaders(datagram, true)));
}

QString CleanReply(const QByteArray& datagram) {
    return Rcon::RemoveColourCodes(ReplyText(datagram), 7);
}

std::optional<QString> ValueOf(const QString& reply, const QString& name) {
    const QStringList pieces = reply.split(QLatin1Char('"'));
    // Split at its quotes, a reply such as "name" is:"value" has the name at 1 and the value at 3;
    // with fewer than three quotes there is no value.
    if (pieces.size() < 4 || pieces.at(1).compare(name, Qt::CaseInsensitive) != 0) return std::nullopt;
    return pieces.at(3);
}

namespace {
// The rotation's words: the engines take the blank and every character
// below it (line ends, tabs, other control characters) as separators.
QStringList words(const QString& rotation) {
    QStringList out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= rotation.size(); ++i) {
        // The pass one beyond the end counts as a blank, so that a word ending the text is taken
        // too.
        const bool blank = i == rotation.size() || rotation.at(i).unicode() <= u' ';
        if (blank && start >= 0) {
            out << rotation.mid(start, i - start);
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return out;
}
} // namespace

QList<Entry> Entries(const QString& rotation) {
    const QStringList w = words(rotation);
    QList<Entry> entries;
    QString gametype;
    // How many entries came before the first "gametype" (-1 while none
    // came: without one they keep none).
    qsizetype leading = -1;
    // Stops one short of the end: a keyword with no word after it is dropped.
    for (qsizetype i = 0; i + 1 < w.size(); ++i) {
        if (w.at(i).compare(QLatin1String("gametype"), Qt::CaseInsensitive) == 0) {
            if (leading < 0) leading = entries.size();
            gametype = w.at(++i);
        } else if (w.at(i).compare(QLatin1String("map"), Qt::CaseInsensitive) == 0) {
            entries << Entry{.gametype = gametype, .map = w.at(++i)};
        }
    }
    // For "map a gametype tdm map b", leading is 1 and a gets tdm; at -1 the loop does not run.
    for (qsizetype i = 0; i < leading; ++i)
        entries[i].gametype = gametype;
    return entries;
}

bool NoRotation(const QString& rotation) {
    return Entries(rotation).isEmpty();
}

std::optional<Entry> NextEntry(const QString& rotation, const QString& currentMap) {
    const QList<Entry> entries = Entries(rotation);
    if (entries.isEmpty()) return std::nullopt;
    // The first match wins, so a map listed twice goes on from its first place; the last entry
    // leads back to the first.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).map.compare(currentMap, Qt::CaseInsensitive) == 0)
            return entries.at((i + 1) % entries.size());
    return entries.first();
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

// An empty gametype passes, as Announcement leaves it out.
bool Sayable(const Entry& entry) {
    return PlainWord(entry.map) && (entry.gametype.isEmpty() || PlainWord(entry.gametype));
}

QString Announcement(const Entry& entry, bool plain) {
    QString text = QStringLiteral("Next map^4: ^7") + entry.map;
    if (!entry.gametype.isEmpty()) text += QStringLiteral(" ^4(^7%1^4)").arg(entry.gametype.toUpper());
    return ::Announcement::Text(plain ? ::Announcement::Form::NextMapUntagged : ::Announcement::Form::NextMap,
                                text);
}

Interval ReadInterval(const QString& stored) {
    const auto n = modGeneral::ReadNumber(stored, modGeneral::Rounding::HalfToEven);
    // No number, or one below 10, gives 60 seconds with rewrite set; 10 itself is kept.
    if (!n || *n < 10) return Interval{.seconds = 60, .rewrite = true};
    return Interval{.seconds = int(*n), .rewrite = false};
}

} // namespace NextMapNotice
