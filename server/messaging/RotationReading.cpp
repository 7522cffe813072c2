#include "server/messaging/RotationReading.h"

#include "core/modGeneral.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QStringList>

#include <algorithm>

namespace RotationReading {

std::optional<QString> ValueOf(const QStringList& reply, const QString& name) {
    const auto answer = Rcon::AnswerTo(reply, name);
    if (!answer || answer->cut) return std::nullopt;
    return answer->value;
}

bool CutValue(const QStringList& reply, const QString& name) {
    const auto answer = Rcon::AnswerTo(reply, name);
    return answer && answer->cut;
}

bool UnknownCommand(const QStringList& reply, const QString& name) {
    static const QLatin1StringView opening("Unknown command \"");
    const QString text = reply.join(QString());
    for (const QStringView line : Rcon::AllLines(text)) {
        const QStringView words = Rcon::WithoutLeadingColourCodes(line).trimmed();
        if (words.size() == opening.size() + name.size() + 1 && words.startsWith(opening) &&
            words.endsWith(u'"') &&
            words.mid(opening.size(), name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {
bool isKeyword(QStringView word) {
    return word.compare(QLatin1String("gametype"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("map"), Qt::CaseInsensitive) == 0;
}

// The rotation's words as id Tech 3's parser splits them: every character
// up to the blank (tabs and line ends too) ends a word.
QStringList wordsUpToBlank(const QString& rotation) {
    QStringList out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= rotation.size(); ++i) {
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

// The rotation's words as CoD4X reads them (src/qcommon/q_shared.c
// Com_ParseGetToken and Com_ParseTokenLength, src/sv_ccmds.c
// SV_MapRotate_f): a token begins after blanks and ";"; its word ends at a
// blank or ";"; the next token is looked for from the next blank on, so
// whatever stands between a ";" and that blank is passed over. A keyword is
// "gametype" or "map" followed by a blank ("map;" is none); the token after
// a keyword is its word. A token that is neither is broken and passed over
// (given here as it stands up to its blank and a ";", never a keyword).
QStringList wordsAsCod4x(const QString& rotation) {
    QStringList out;
    const qsizetype n = rotation.size();
    auto isSeparator = [&](qsizetype i) { return rotation.at(i) == u' ' || rotation.at(i) == u';'; };
    qsizetype at = 0;
    bool argument = false;
    for (;;) {
        while (at < n && isSeparator(at))
            ++at;
        if (at >= n) break;
        qsizetype wordEnd = at;
        while (wordEnd < n && !isSeparator(wordEnd))
            ++wordEnd;
        qsizetype blank = at;
        while (blank < n && rotation.at(blank) != u' ')
            ++blank;
        const QStringView word = QStringView(rotation).mid(at, wordEnd - at);
        if (argument) {
            out << word.toString();
            argument = false;
        } else if (blank == wordEnd && blank < n && isKeyword(word)) {
            out << word.toString();
            argument = true;
        } else {
            out << QStringView(rotation).mid(at, blank - at).toString() + QLatin1Char(';');
        }
        at = blank;
    }
    return out;
}

// The rotation's words as the engine splits them.
QStringList wordsOf(const QString& rotation, RotationWords words) {
    return words == RotationWords::BlankAndSemicolon ? wordsAsCod4x(rotation) : wordsUpToBlank(rotation);
}
} // namespace

namespace {
// The entries of a rotation's words. Maps before the first "gametype" play
// the last one a whole rotation names; of a part of one (`whole` false)
// they keep none.
QList<Entry> entriesOf(const QStringList& w, bool whole) {
    QList<Entry> entries;
    QString gametype;
    // How many entries came before the first "gametype" (-1 while none
    // came: without one they keep none).
    qsizetype leading = -1;
    for (qsizetype i = 0; i + 1 < w.size(); ++i) {
        if (w.at(i).compare(QLatin1String("gametype"), Qt::CaseInsensitive) == 0) {
            if (leading < 0) leading = entries.size();
            gametype = w.at(++i);
        } else if (w.at(i).compare(QLatin1String("map"), Qt::CaseInsensitive) == 0) {
            entries << Entry{.gametype = gametype, .map = w.at(++i)};
        }
    }
    if (whole)
        for (qsizetype i = 0; i < leading; ++i)
            entries[i].gametype = gametype;
    return entries;
}
} // namespace

QList<Entry> Entries(const QString& rotation, RotationWords words) {
    return entriesOf(wordsOf(rotation, words), true);
}

bool NoRotation(const QString& rotation, RotationWords words) {
    return Entries(rotation, words).isEmpty();
}

std::optional<Entry> NextEntry(const QString& rotation, const QString& currentMap, RotationWords words) {
    const QList<Entry> entries = Entries(rotation, words);
    if (entries.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).map.compare(currentMap, Qt::CaseInsensitive) == 0)
            return entries.at((i + 1) % entries.size());
    return entries.first();
}

namespace {
bool isWord(const QString& word, QLatin1String keyword) {
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

// The last gametype the words set, taken from the front in pairs as the
// engine takes them; nothing when they set none.
std::optional<QString> lastGametype(const QStringList& w, qsizetype end) {
    std::optional<QString> gametype;
    for (qsizetype i = 0; i + 1 < end; ++i) {
        if (isWord(w.at(i), QLatin1String("gametype")))
            gametype = w.at(++i);
        else if (isWord(w.at(i), QLatin1String("map")))
            ++i;
    }
    return gametype;
}

// The gametype the current map plays.
QString gametypeInForce(const QString& rotation, const QStringList& remaining, const QString& currentMap,
                        RotationWords words, bool rotationCut) {
    QStringList w = wordsOf(rotation, words);
    // What arrived of a cut rotation is no whole rotation: its rest is not
    // its tail, and its last word may be shortened.
    if (rotationCut && !w.isEmpty()) w.removeLast();
    const qsizetype played = w.size() - remaining.size();
    const bool tail =
        !rotationCut && played >= 0 && std::equal(remaining.cbegin(), remaining.cend(), w.cbegin() + played);
    if (tail) {
        // The played part named one: the engine set it on the way here.
        if (const auto gametype = lastGametype(w, played)) return *gametype;
        // None before the first map: the one still in force from the
        // rotation's last pass.
        return lastGametype(w, w.size()).value_or(QString());
    }
    // The rest was set from elsewhere (a vote, an admin): the current map's
    // own entry says it, if it has one.
    for (const Entry& e : entriesOf(w, !rotationCut))
        if (e.map.compare(currentMap, Qt::CaseInsensitive) == 0) return e.gametype;
    return {};
}
} // namespace

std::optional<Entry> NextMap(const QString& rotation, const std::optional<QString>& remaining,
                             const QString& currentMap, RotationWords words, bool rotationCut) {
    if (!remaining) {
        if (rotationCut) return std::nullopt;
        return NextEntry(rotation, currentMap, words);
    }
    const QStringList rest = wordsOf(*remaining, words);
    if (rest.isEmpty() && rotationCut) return std::nullopt;
    const QStringList w = rest.isEmpty() ? wordsOf(rotation, words) : rest;
    std::optional<QString> named;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (isWord(w.at(i), QLatin1String("gametype"))) {
            if (i + 1 == w.size()) break;
            named = w.at(++i);
        } else if (isWord(w.at(i), QLatin1String("map"))) {
            if (i + 1 == w.size()) break;
            return Entry{.gametype =
                             named ? *named : gametypeInForce(rotation, rest, currentMap, words, rotationCut),
                         .map = w.at(i + 1)};
        }
        // Other words are passed over, one at a time.
    }
    // No map to load: the engine restarts the current one (with a gametype
    // the words set on the way).
    if (w.isEmpty() || currentMap.isEmpty()) return std::nullopt;
    return Entry{.gametype = named ? *named : gametypeInForce(rotation, rest, currentMap, words, rotationCut),
                 .map = currentMap};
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
    if (!n || *n < 10) return Interval{.seconds = 60, .rewrite = true};
    return Interval{.seconds = int(*n), .rewrite = false};
}

} // namespace RotationReading
