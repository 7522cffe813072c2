#include "server/connection/replies/PlayerListReply.h"

#include "core/Games.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QVarLengthArray>

#include <algorithm>
#include <span>

namespace PlayerList {

namespace {

constexpr QLatin1StringView kPunkBusterTitle{"PunkBuster Server: Player List:"};
constexpr QLatin1StringView kPunkBusterPrefix{"PunkBuster Server:"};
constexpr QLatin1StringView kPunkBusterListEnd{"End of Player List"};
// Longest GUID PunkBuster prints.
constexpr qsizetype kGuidLength = 32;
// A qport that touches the address filled its column of five.
constexpr qsizetype kQportWidth = 5;
// The player id column of CoD4X (the number and its padding): a longer word
// there is the player id and the Steam id it touches.
constexpr qsizetype kPlayerIdWidth = 20;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isHex(QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// A whole number with or without a minus sign.
bool isInteger(QStringView s) {
    return allDigits(s.startsWith(u'-') ? s.mid(1) : s);
}

// 0 to 255, without leading zeros.
bool isOctet(QStringView s) {
    if (s.isEmpty() || s.size() > 3 || !allDigits(s)) return false;
    if (s.size() > 1 && s.front() == u'0') return false;
    int value = 0;
    for (QChar c : s)
        value = value * 10 + (c.unicode() - u'0');
    return value <= 255;
}

// Colour codes and blanks only.
bool onlyColourCodes(QStringView s) {
    return Rcon::WithoutLeadingColourCodes(s).isEmpty();
}

// What follows the line that holds position `at` (nothing when that line
// has not ended yet).
QStringView behindLine(QStringView buffer, qsizetype at) {
    const auto line = Rcon::LineAt(buffer, Rcon::LineStart(buffer, at));
    return line ? buffer.mid(line->next) : QStringView();
}

// The fields of a line, numbered as the lists count them: every run of
// blanks is one separator, so a leading blank gives an empty first field
// and a trailing blank an empty last one.
using Fields = QVarLengthArray<QStringView, 24>;
using Words = std::span<const QStringView>;

Fields fieldsOf(QStringView line) {
    Fields fields;
    const QChar* const end = line.data() + line.size();
    const QChar* start = line.data();
    for (const QChar* p = start;; ++p) {
        if (p != end && *p != u' ') continue;
        fields.append(QStringView(start, p));
        if (p == end) break;
        while (p + 1 != end && p[1] == u' ')
            ++p;
        start = p + 1;
    }
    return fields;
}

// The text of fields from..to-1 (0-based) as the line holds it, blanks between them kept.
QString spanned(Words fields, qsizetype from, qsizetype to) {
    if (from >= to) return {};
    return QStringView(fields[from].data(), fields[to - 1].data() + fields[to - 1].size()).toString();
}

// The name a list shows: the printed one without colour codes.
QString shownName(const QString& printed) {
    return Rcon::RemoveColourCodes(printed, 9);
}

// The 1-based field k, empty beyond either end.
QStringView field(Words fields, qsizetype k) {
    return k >= 1 && k <= qsizetype(fields.size()) ? fields[k - 1] : QStringView();
}

// ---- The address column of a status row ------------------------------------------

struct AddressParts {
    QStringView lastMsg; // a last message that touches the address, else empty
    QStringView address;
    QStringView qport; // a qport that touches the address, else empty
};

// A host: the dotted address of IPv4, an IPv6 address in brackets or a word
// ("unknown", "loopback", "bot" of bots). Returns where it starts and ends in
// the field, or nothing. Digits before the host belong to a touching last
// message: as few as the host leaves (the longest valid first number).
std::optional<std::pair<qsizetype, qsizetype>> findHost(QStringView f) {
    const qsizetype n = f.size();
    const qsizetype runStart = f.startsWith(u'-') ? 1 : 0;
    qsizetype runEnd = runStart;
    while (runEnd < n && isDigit(f[runEnd]))
        ++runEnd;
    // What stands before the host is nothing or a whole number.
    auto prefixOk = [&](qsizetype p) { return p == 0 || p > runStart; };
    if (runEnd < n && f[runEnd] == u'[') {
        if (!prefixOk(runEnd)) return std::nullopt;
        const qsizetype close = f.indexOf(u']', runEnd + 1);
        if (close < 0) return std::nullopt;
        const QStringView inside = f.mid(runEnd + 1, close - runEnd - 1);
        const bool ipv6 = inside.contains(u':') && std::all_of(inside.begin(), inside.end(), [](QChar c) {
                              return isHex(c) || c == u':' || c == u'.';
                          });
        if (!ipv6) return std::nullopt;
        return std::pair{runEnd, close + 1};
    }
    if (runEnd < n && isLetter(f[runEnd])) {
        if (!prefixOk(runEnd)) return std::nullopt;
        qsizetype end = runEnd;
        while (end < n && isLetter(f[end]))
            ++end;
        return std::pair{runEnd, end};
    }
    if (runEnd >= n || f[runEnd] != u'.') return std::nullopt;
    qsizetype start = -1;
    for (qsizetype p = std::max(runStart, runEnd - 3); p < runEnd; ++p) {
        if (prefixOk(p) && isOctet(f.mid(p, runEnd - p))) {
            start = p;
            break;
        }
    }
    if (start < 0) return std::nullopt;
    qsizetype at = runEnd;
    for (int octet = 1; octet < 4; ++octet) {
        if (at >= n || f[at] != u'.') return std::nullopt;
        qsizetype end = ++at;
        while (end < n && isDigit(f[end]))
            ++end;
        if (!isOctet(f.mid(at, end - at))) return std::nullopt;
        at = end;
    }
    return std::pair{start, at};
}

// The field holding the address: the address (ip:port, the port with its
// sign), with a touching last message before it and, when the qport has no
// field of its own, the touching qport behind it.
std::optional<AddressParts> readAddress(QStringView f, bool qportTouches) {
    const auto host = findHost(f);
    if (!host) return std::nullopt;
    const qsizetype n = f.size();
    qsizetype at = host->second;
    QStringView portDigits;
    if (at < n && f[at] == u':') {
        qsizetype end = at + 1;
        if (end < n && f[end] == u'-') ++end;
        const qsizetype digitsFrom = end;
        while (end < n && isDigit(f[end]))
            ++end;
        if (end == digitsFrom) return std::nullopt;
        portDigits = f.mid(digitsFrom, end - digitsFrom);
        at = end;
    }
    AddressParts parts;
    parts.lastMsg = f.left(host->first);
    parts.address = f.mid(host->first, at - host->first);
    const QStringView rest = f.mid(at);
    if (!qportTouches) {
        if (!rest.isEmpty()) return std::nullopt;
        return parts;
    }
    if (!rest.isEmpty()) {
        // A negative qport ("ip:port-qport"), or a qport behind a host without port.
        if (!isInteger(rest) || (!portDigits.isEmpty() && !rest.startsWith(u'-'))) return std::nullopt;
        parts.qport = rest;
        return parts;
    }
    // The qport's digits follow the port's directly: the qport took the
    // last five of them.
    if (portDigits.size() <= kQportWidth) return std::nullopt;
    parts.qport = f.right(kQportWidth);
    parts.address.chop(kQportWidth);
    return parts;
}

// The text of a cell. Small whole numbers fill most cells of the lists
// (slots, scores, pings, last messages): their texts are made once and
// shared instead of being allocated for every row of every refresh.
QString numberText(QStringView text) {
    constexpr int kShared = 1000;
    if (text.isEmpty() || text.size() > 3 || (text.size() > 1 && text.front() == u'0') || !allDigits(text))
        return text.toString();
    static const QList<QString> shared = [] {
        QList<QString> texts;
        texts.reserve(kShared);
        for (int i = 0; i < kShared; ++i)
            texts.append(QString::number(i));
        return texts;
    }();
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return shared[value];
}

// A cell's text. Many cells repeat the one above them (rates, statuses,
// powers): those share its text instead of copying it.
template <typename Row> QString cellText(QStringView text, const Row* above, QString Row::*cell) {
    return above && above->*cell == text ? above->*cell : numberText(text);
}

// The digits a name touches at its end: an engine pads a name to 16
// characters without a blank when it is that long or longer, so a last
// message that fills its column of `width` digits follows the name (or the
// "^7" some engines close it with) directly. A time has no leading zero.
// Where the digits start, or -1 when the word does not end so.
qsizetype touchingLastMessage(QStringView word, qsizetype width) {
    if (width < 1 || word.size() <= width) return -1;
    const QStringView digits = word.right(width);
    if (!allDigits(digits) || digits.front() == u'0') return -1;
    return word.size() - width;
}

// A ping as the engines print it: a whole number, or a word of capitals
// for a player not in the game (CNCT, ZMBI, PRIM; CON and ZMB in ioquake3).
bool isPing(QStringView s) {
    if (isInteger(s)) return true;
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// The cells of a status row cut from both ends, `ids` id columns after the
// ping (the first is the GUID); false when the words do not read so, every
// cell in its form. The words are views into the line, so the name is the
// line's own text between its first and last word, inner blanks and all.
bool cutCells(Words words, qsizetype ids, qsizetype lastMsgWidth, StatusCells& c) {
    const qsizetype front = 3 + ids; // the words before the name
    const qsizetype m = qsizetype(words.size());
    if (m < front + 2) return false;
    if (!isInteger(words[1]) || !isPing(words[2]) || !allDigits(words[m - 1])) return false;
    qsizetype a = m - 2; // the field holding the address
    QStringView qport;
    const bool qportTouches = !isInteger(words[m - 2]);
    if (!qportTouches) {
        qport = words[m - 2];
        --a;
    }
    if (a < front) return false;
    const auto address = readAddress(words[a], qportTouches);
    if (!address) return false;
    QStringView lastMsg = address->lastMsg;
    const QChar* nameFrom = front < a ? words[front].data() : nullptr;
    const QChar* nameTo = nameFrom;
    if (lastMsg.isEmpty()) {
        if (a - 1 < front) return false;
        const QStringView word = words[a - 1];
        if (isInteger(word)) {
            lastMsg = word;
            if (a - 1 > front) nameTo = words[a - 2].data() + words[a - 2].size();
        } else {
            // The name runs into the last message's digits.
            const qsizetype digits = touchingLastMessage(word, lastMsgWidth);
            if (digits < 0) return false;
            lastMsg = word.mid(digits);
            nameTo = word.data() + digits;
        }
    } else if (a > front) {
        nameTo = words[a - 1].data() + words[a - 1].size();
    }
    c.slot = words[0];
    c.score = words[1];
    c.ping = words[2];
    c.idCount = ids;
    for (qsizetype i = 0; i < ids; ++i)
        c.ids[i] = words[3 + i];
    c.name = nameFrom ? QStringView(nameFrom, nameTo) : QStringView();
    c.lastMsg = lastMsg;
    c.address = address->address;
    c.qport = qportTouches ? address->qport : qport;
    c.rate = words[m - 1];
    return true;
}

// A status row cut from both ends into r (see cutCells); false, r
// untouched, when the words do not read so.
bool cutFromBothEnds(Words words, const PlayerRecord* above, qsizetype ids, qsizetype lastMsgWidth,
                     PlayerRecord& r) {
    StatusCells c;
    if (!cutCells(words, ids, lastMsgWidth, c)) return false;
    using R = PlayerRecord;
    r.id = numberText(c.slot);
    r.score = cellText(c.score, above, &R::score);
    r.ping = cellText(c.ping, above, &R::ping);
    r.guid = ids > 0 ? c.ids[0].toString() : QString();
    r.printed = c.name.toString();
    r.player = shownName(r.printed);
    r.lastMsg = cellText(c.lastMsg, above, &R::lastMsg);
    r.address = c.address.toString();
    r.qport = c.qport.toString();
    r.rate = cellText(c.rate, above, &R::rate);
    return true;
}

// The cells of a status line counted by position: from the left for the
// first four, from the right for the last four, the name between them (after
// the `ids` id columns), into the empty row r.
void byPosition(Words fields, qsizetype ids, PlayerRecord& r) {
    const qsizetype n = qsizetype(fields.size());
    auto cell = [&](qsizetype k) { return field(fields, k).toString(); };
    r.id = cell(2);
    r.score = cell(3);
    r.ping = cell(4);
    r.guid = ids > 0 ? cell(5) : QString();
    r.lastMsg = cell(n - 3);
    r.address = cell(n - 2);
    r.qport = cell(n - 1);
    r.rate = cell(n);
    const qsizetype nameFrom = 4 + ids; // 0-based, behind the empty field before the slot
    if (n >= nameFrom + 5) {
        r.printed = spanned(fields, nameFrom, n >= nameFrom + 6 ? n - 4 : nameFrom + 1);
        r.player = shownName(r.printed);
    }
}

} // namespace

bool IsSlot(QStringView slot) {
    return slot.size() <= 2 && allDigits(slot);
}

bool SlotRises(QStringView before, QStringView slot) {
    return before.isEmpty() || slot.toInt() > before.toInt();
}

QList<QStringView> Lines(QStringView text) {
    return Rcon::EndedLines(text);
}

bool ReplyComplete(QStringView text) {
    // The last two lines have ended, the second of them empty, and nothing follows.
    qsizetype at = 0, lines = 0;
    bool lastEmpty = false;
    while (at < text.size()) {
        const auto line = Rcon::LineAt(text, at);
        if (!line) return false;
        ++lines;
        lastEmpty = line->text.isEmpty();
        at = line->next;
    }
    return lines >= 2 && lastEmpty;
}

namespace {

// Whether position `at` starts a line, blanks before it allowed.
bool startsLine(QStringView buffer, qsizetype at) {
    while (at > 0 && buffer[at - 1] == u' ')
        --at;
    return at == 0 || buffer[at - 1] == u'\n' || buffer[at - 1] == u'\r';
}

// Where a separator stands in the buffer as a line of its own that has
// ended: the start of a longer line (a layout with more columns), the part
// of one that has arrived so far, or dashes behind other text on their line
// are none.
qsizetype separatorAt(QStringView buffer, QLatin1StringView separator) {
    for (qsizetype at = buffer.indexOf(separator); at >= 0; at = buffer.indexOf(separator, at + 1)) {
        if (!startsLine(buffer, at)) continue;
        qsizetype end = at + separator.size();
        while (end < buffer.size() && buffer[end] == u' ')
            ++end;
        if (end < buffer.size() && (buffer[end] == u'\r' || buffer[end] == u'\n')) return at;
    }
    return -1;
}

// The words every status header starts and ends with; between them stand
// the id columns, none, one or two.
constexpr QLatin1StringView kHeaderStart{"num score ping"};
constexpr QLatin1StringView kHeaderEnd{"name lastmsg address qport rate"};

struct StatusHeader {
    QString words;         // the header's words, one blank between them
    QString separator;     // the separator line without its trailing blanks
    qsizetype separatorAt; // where the separator line starts in the buffer
    qsizetype ids;         // id columns; -1: columns the program cannot read
};

// The line of a buffer that starts at `at`, without its line end; nothing
// when it has not ended yet.
std::optional<QStringView> endedLine(QStringView buffer, qsizetype at) {
    const auto line = Rcon::LineAt(buffer, at);
    if (!line) return std::nullopt;
    return line->text;
}

// A line of dash runs and blanks only: the number of runs, 0 for any other line.
qsizetype dashRuns(QStringView line) {
    qsizetype runs = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'-') {
            if (i == 0 || line[i - 1] == u' ') ++runs;
        } else if (line[i] != u' ') {
            return 0;
        }
    }
    return runs;
}

// The first status header of a buffer that a separator line follows: a
// line whose first word (after blanks) is "num", or whose words name the
// score and ping columns one for each dash run under it (ioquake3's "cl
// score ping name address rate"), then a line of dash runs, both ended.
// The team status table's header is none.
std::optional<StatusHeader> findStatusHeader(QStringView buffer) {
    for (qsizetype at = 0;;) {
        const auto ended = Rcon::LineAt(buffer, at);
        if (!ended) return std::nullopt;
        const std::optional<QStringView> line = ended->text;
        const qsizetype next = ended->next;
        at = next;
        const QStringView text = line->trimmed();
        const bool numFirst = text.startsWith(QLatin1StringView("num "));
        if (!numFirst &&
            !(text.contains(QLatin1StringView("score")) && text.contains(QLatin1StringView("ping"))))
            continue;
        const auto separator = endedLine(buffer, next);
        if (!separator) return std::nullopt;
        const qsizetype runs = dashRuns(*separator);
        if (runs == 0) continue; // a header without its separator is no table
        if (separator->trimmed() == kTeamStatusSeparator) continue;
        const QStringList words = text.toString().split(u' ', Qt::SkipEmptyParts);
        if (!numFirst && (runs != words.size() || !words.contains(QLatin1StringView("score")) ||
                          !words.contains(QLatin1StringView("ping"))))
            continue;
        StatusHeader header;
        header.words = words.join(u' ');
        QStringView dashes = *separator;
        while (dashes.endsWith(u' '))
            dashes.chop(1);
        header.separator = dashes.toString();
        header.separatorAt = next;
        const qsizetype ids = words.size() - 8;
        const bool readable = runs == words.size() && ids >= 0 && ids <= 2 &&
                              header.words.startsWith(kHeaderStart) && header.words.endsWith(kHeaderEnd);
        header.ids = readable ? ids : -1;
        return header;
    }
}

// The lines of `rest` (what follows a table's start line) up to the first
// line that ends the table, and whether that line has come.
template <typename Ends> std::pair<QStringView, bool> bodyOf(QStringView rest, Ends ends) {
    for (qsizetype start = 0; start < rest.size();) {
        const auto line = Rcon::LineAt(rest, start);
        if (!line) break;
        if (ends(line->text)) return {rest.left(start), true};
        start = line->next;
    }
    return {rest, false};
}

// A status or team-status table ends at its first empty line.
std::pair<QStringView, bool> untilEmptyLine(QStringView rest) {
    return bodyOf(rest, [](QStringView line) { return line.isEmpty(); });
}

// A table of a kind, its body up to its empty line.
TableText tableBehind(Table table, QStringView rest, const Games::StatusLayout& layout = {}) {
    const auto [body, complete] = untilEmptyLine(rest);
    TableText t{.table = table, .text = body, .layout = layout};
    t.complete = complete;
    return t;
}

// The width of the n-th dash run (0-based) of a separator line; 0 when it has fewer.
qsizetype dashRunWidth(QStringView separator, qsizetype n) {
    const Fields runs = fieldsOf(separator.trimmed());
    return n < qsizetype(runs.size()) ? runs[n].size() : 0;
}

} // namespace

TableText StatusTableText(QStringView buffer, const QString& gameCode) {
    // The window's game first; a server of another game than the window
    // took it for prints that game's layouts.
    const Games::Game& own = Games::ByCode(gameCode);
    QVarLengthArray<Games::StatusLayout, 24> layouts;
    auto add = [&](const Games::Game& game) {
        layouts.append(Games::StockStatusLayout(game));
        for (const Games::StatusLayout& layout : game.moreStatusLayouts)
            layouts.append(layout);
    };
    add(own);
    for (const Games::Game& game : Games::All())
        if (&game != &own) add(game);

    if (const auto header = findStatusHeader(buffer)) {
        const QStringView text = behindLine(buffer, header->separatorAt);
        if (header->ids < 0) {
            TableText unknown = tableBehind(Table::None, text);
            unknown.text = {};
            unknown.unknownStatusLayout = true;
            return unknown;
        }
        // The known layout of this very separator, else the first of these
        // columns at other widths, else the columns as the header names them;
        // the last message's width as this separator prints it.
        auto found = [&]() -> Games::StatusLayout {
            for (const Games::StatusLayout& layout : layouts)
                if (header->separator == QLatin1StringView(layout.separator) &&
                    header->words == QLatin1StringView(layout.header))
                    return layout;
            for (const Games::StatusLayout& layout : layouts)
                if (header->words == QLatin1StringView(layout.header)) return layout;
            return Games::StatusLayout{.header = nullptr, .idColumns = int(header->ids)};
        }();
        found.lastMsgWidth = int(dashRunWidth(header->separator, 4 + header->ids));
        TableText t = tableBehind(Table::Status, text, found);
        t.separator = header->separator;
        return t;
    }

    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const QLatin1StringView separator(layouts[i].separator);
        // Games share layouts: each is looked for once.
        const bool tried =
            std::any_of(layouts.begin(), layouts.begin() + i, [&](const Games::StatusLayout& l) {
                return QLatin1StringView(l.separator) == separator;
            });
        if (tried) continue;
        if (const qsizetype at = separatorAt(buffer, separator); at >= 0) {
            Games::StatusLayout layout = layouts[i];
            layout.lastMsgWidth =
                int(dashRunWidth(QString(separator), 4 + std::clamp(layout.idColumns, 0, 2)));
            TableText t = tableBehind(Table::Status, behindLine(buffer, at), layout);
            t.separator = QString(separator);
            return t;
        }
    }
    return {};
}

bool StatusReplyComplete(QStringView text) {
    return StatusTableText(text, {}).complete;
}

bool TeamStatusReplyComplete(QStringView text) {
    return FindTable(text, Table::TeamStatus, {}).complete;
}

bool PunkBusterListTitle(QStringView line) {
    line = Rcon::WithoutLeadingColourCodes(line);
    if (!line.startsWith(kPunkBusterTitle)) return false;
    // Only the bracketed column names follow: "[Slot #] [GUID] ...".
    const QString rest = Rcon::RemoveColourCodes(line.mid(kPunkBusterTitle.size()).toString(), 9);
    bool inside = false;
    for (QChar c : rest) {
        if (c == u'[' && !inside)
            inside = true;
        else if (c == u']' && inside)
            inside = false;
        else if (c == u'[' || c == u']' || c == u':' || (!inside && c != u' '))
            return false;
    }
    return !inside;
}

std::optional<TableText> PunkBusterTableText(QStringView buffer) {
    for (qsizetype at = buffer.indexOf(kPunkBusterTitle); at >= 0;
         at = buffer.indexOf(kPunkBusterTitle, at + 1)) {
        const qsizetype lineStart = Rcon::LineStart(buffer, at);
        const auto line = endedLine(buffer, lineStart);
        if (!line) return std::nullopt;
        if (!PunkBusterListTitle(*line)) continue;
        const auto [body, complete] = bodyOf(behindLine(buffer, lineStart), PunkBusterListEnd);
        TableText t{.table = Table::PunkBuster, .text = body, .layout = {}};
        t.complete = complete;
        return t;
    }
    return std::nullopt;
}

bool PunkBusterListComplete(QStringView buffer) {
    const auto table = PunkBusterTableText(buffer);
    return table && table->complete;
}

TableText FindTable(QStringView buffer, Table table, const QString& gameCode) {
    switch (table) {
    case Table::Status:
        return StatusTableText(buffer, gameCode);
    case Table::PunkBuster:
        return PunkBusterTableText(buffer).value_or(TableText{});
    case Table::TeamStatus:
        if (const qsizetype at = separatorAt(buffer, kTeamStatusSeparator); at >= 0)
            return tableBehind(Table::TeamStatus, behindLine(buffer, at));
        return {};
    case Table::None:
        break;
    }
    return {};
}

namespace {

// The fields of a status line as the layout reads them: a player id that
// fills its column, run into the Steam id, split from it. `lead` and
// `trail`: an empty field stands first (the padding before the slot) or
// last.
struct StatusFields {
    Fields fields;
    qsizetype lead = 0, trail = 0;
    Words all() const { return Words(fields.data(), size_t(fields.size())); }
    Words words() const { return all().subspan(lead, size_t(fields.size() - lead - trail)); }
};

StatusFields statusFields(QStringView line, qsizetype ids) {
    StatusFields f{fieldsOf(line)};
    if (f.fields.size() < 2) return f;
    f.lead = f.fields.front().isEmpty() ? 1 : 0;
    Fields& fields = f.fields;
    const qsizetype lead = f.lead;
    if (ids == 2 && fields.size() > lead + 3 && fields[lead + 3].size() > kPlayerIdWidth &&
        std::all_of(fields[lead + 3].begin(), fields[lead + 3].end(), isHex)) {
        const QStringView both = fields[lead + 3];
        fields[lead + 3] = both.left(kPlayerIdWidth);
        fields.insert(lead + 4, both.mid(kPlayerIdWidth));
    }
    f.trail = fields.back().isEmpty() ? 1 : 0;
    return f;
}

qsizetype idColumnsOf(const Games::StatusLayout& layout) {
    return std::clamp<qsizetype>(layout.idColumns, 0, 2);
}

// How a line of a status table reads.
enum class RowRead {
    None,      // no row
    Whole,     // every cell in its form
    ByPosition // its cells counted by position
};

// A status row cut into the empty row r. The rows are cut where the reply
// keeps them, without a copy in between.
RowRead cutStatusRow(QStringView line, const PlayerRecord* above, const Games::StatusLayout& layout,
                     PlayerRecord& r) {
    const qsizetype ids = idColumnsOf(layout);
    const StatusFields f = statusFields(line, ids);
    if (f.fields.size() < 2) return RowRead::None;
    RowRead read = RowRead::Whole;
    if (!cutFromBothEnds(f.words(), above, ids, layout.lastMsgWidth, r)) {
        // Counted by position, the slot is the second field: the first word
        // only behind the padding the engines print before a slot.
        if (f.lead == 0) return RowRead::None;
        byPosition(f.all(), ids, r);
        read = RowRead::ByPosition;
    }
    return IsSlot(r.id) ? read : RowRead::None;
}

// The name at the end of a PunkBuster player line, as printed, given as
// the rest of the line from where it starts. PunkBuster prints it between
// double quotes and keeps what the player put in it, quotes and runs of
// blanks included, so a quoted name runs from its opening quote to the last
// quote of the line ("Joe "Q" Public" is Joe "Q" Public). A name whose
// opening or closing quote the server dropped loses the one it has.
QString punkBusterName(QStringView rest) {
    while (rest.endsWith(u' '))
        rest.chop(1);
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.lastIndexOf(u'"');
        return (close > 0 ? rest.mid(1, close - 1) : rest.mid(1)).toString();
    }
    if (rest.endsWith(u'"')) rest.chop(1);
    return rest.toString();
}

// The line's prefix, as printed or with one character dropped.
bool isPunkBusterPrefix(QStringView prefix) {
    prefix = prefix.trimmed();
    if (prefix == kPunkBusterPrefix) return true;
    if (prefix.size() != kPunkBusterPrefix.size() - 1) return false;
    qsizetype same = 0;
    while (same < prefix.size() && prefix[same] == kPunkBusterPrefix[same])
        ++same;
    return prefix.mid(same) == kPunkBusterPrefix.mid(same + 1);
}

bool isStatusCharacter(QChar c) {
    return isLetter(c) || c == u'-' || c == u'?';
}

// Reads a line from its left end; each step moves on past what it took.
struct Cursor {
    QStringView text;
    qsizetype at = 0;
    bool atEnd() const { return at >= text.size(); }
    QChar peek(qsizetype ahead = 0) const {
        return at + ahead >= 0 && at + ahead < text.size() ? text[at + ahead] : QChar();
    }
    void blanks() {
        while (!atEnd() && text[at] == u' ')
            ++at;
    }
    template <typename Is> QStringView run(Is is, qsizetype most = -1) {
        const qsizetype from = at;
        while (!atEnd() && is(text[at]) && (most < 0 || at - from < most))
            ++at;
        return text.mid(from, at - from);
    }
};

// A dotted IPv4 address; empty when there is none at the cursor.
QStringView readIpv4(Cursor& c) {
    const qsizetype from = c.at;
    bool read = true;
    for (int octet = 0; octet < 4 && read; ++octet) {
        if (octet > 0) {
            read = c.peek() == u'.';
            ++c.at;
        }
        read = read && isOctet(c.run(isDigit, 3));
    }
    if (!read || isDigit(c.peek())) {
        c.at = from;
        return {};
    }
    return c.text.mid(from, c.at - from);
}

// Power, auth rate and recent screenshots, from the numbers between the
// status word and the operating system. PunkBuster prints the auth rate
// with one decimal; when a blank is missing, only what the dot tells apart
// is split, and a cell that cannot be told stays empty.
void readNumbers(QStringView numbers, QStringView& power, QStringView& authRate, QStringView& recentSs) {
    const Fields f = fieldsOf(numbers.trimmed());
    QVarLengthArray<QStringView, 4> words;
    for (QStringView w : f)
        if (!w.isEmpty()) words.append(w);
    if (words.size() == 3) {
        power = words[0];
        authRate = words[1];
        recentSs = words[2];
    } else if (words.size() == 2) {
        if (const qsizetype dot = words[1].indexOf(u'.'); dot >= 0) {
            power = words[0];
            authRate = words[1].left(dot + 2);
            recentSs = words[1].mid(dot + 2);
        } else if (words[0].contains(u'.')) {
            authRate = words[0];
            recentSs = words[1];
        } else {
            power = words[0];
            recentSs = words[1];
        }
    }
}

struct PunkBusterLine {
    std::optional<PunkBusterPlayerRecord> row;
    bool unreadable = false; // begins as a player row, but does not read as one
};

PunkBusterLine readPunkBusterLine(QStringView line, const PunkBusterPlayerRecord* above) {
    PunkBusterLine out;
    // Colour codes before the prefix, or what is left of one that lost a character.
    line = Rcon::WithoutLeadingColourCodes(line);
    if ((line.startsWith(u'^') || (!line.isEmpty() && isDigit(line.front()))) &&
        line.mid(1).startsWith(kPunkBusterPrefix))
        line = line.mid(1);
    Cursor c{line};
    const QStringView prefix = c.run([](QChar ch) { return isLetter(ch) || ch == u' ' || ch == u':'; });
    // The closing line, the title and PunkBuster's messages go on with words.
    if (!isPunkBusterPrefix(prefix) || !isDigit(c.peek())) return out;
    out.unreadable = true;

    // The slot, then the GUID; a slot that touches its GUID is what stands
    // before the GUID's 32 characters.
    QStringView slot, guid;
    const QStringView digits = c.run(isDigit);
    if (c.peek() == u' ') {
        slot = digits;
        c.blanks();
        guid = c.run(isHex);
    } else {
        c.at -= digits.size();
        const QStringView both = c.run(isHex);
        const qsizetype slotSize = both.size() - kGuidLength;
        if (slotSize < 1 || slotSize > 2 || !allDigits(both.left(slotSize))) return out;
        slot = both.left(slotSize);
        guid = both.mid(slotSize);
    }
    if (!IsSlot(slot) || guid.isEmpty() || guid.size() > kGuidLength) return out;
    // The GUID's status in brackets, either bracket possibly dropped.
    if (c.peek() == u'(') {
        ++c.at;
        c.run(isStatusCharacter);
        if (c.peek() == u')') ++c.at;
    } else if (isStatusCharacter(c.peek())) {
        c.run(isStatusCharacter);
        if (c.peek() != u')') return out;
        ++c.at;
    }
    c.blanks();
    // The address and its port; the colon may be dropped before a negative port.
    // A dotted address, or a word for a local player ("loopback", "bot").
    QStringView ip = readIpv4(c);
    if (ip.isEmpty() && (c.peek(-1) == u' ' || c.peek(-1) == u')')) ip = c.run(isLetter);
    if (ip.isEmpty()) return out;
    QString address = ip.toString();
    if (c.peek() == u':' || c.peek() == u'-') {
        if (c.peek() == u':') ++c.at;
        const qsizetype from = c.at;
        if (c.peek() == u'-') ++c.at;
        if (c.run(isDigit).isEmpty()) return out;
        address += u':' + c.text.mid(from, c.at - from).toString();
    }
    if (!c.atEnd() && c.peek() != u' ' && !isLetter(c.peek())) return out;
    c.blanks();
    const QStringView status = c.run(isLetter);
    c.blanks();
    QStringView power, authRate, recentSs;
    readNumbers(c.run([](QChar ch) { return isDigit(ch) || ch == u'.' || ch == u' '; }), power, authRate,
                recentSs);
    // The operating system: "(W)", "( )", or with a bracket dropped.
    if (c.peek() == u'(') {
        ++c.at;
        c.blanks();
        c.run(isStatusCharacter, 1);
        c.blanks();
        if (c.peek() == u')') ++c.at;
    } else if (isStatusCharacter(c.peek()) && c.peek(1) == u')') {
        c.at += 2;
    } else if (c.peek() == u')') {
        ++c.at;
    }
    c.blanks();

    using R = PunkBusterPlayerRecord;
    PunkBusterPlayerRecord r;
    r.slot = numberText(slot);
    r.guid = guid.toString();
    r.address = std::move(address);
    r.status = cellText(status, above, &R::status);
    r.power = cellText(power, above, &R::power);
    r.authRate = cellText(authRate, above, &R::authRate);
    r.recentSs = cellText(recentSs, above, &R::recentSs);
    r.printed = punkBusterName(c.text.mid(c.at));
    r.name = shownName(r.printed);
    out.row = std::move(r);
    out.unreadable = false;
    return out;
}

} // namespace

QString TeamWord(QStringView teamNumber, const std::optional<MapStatus>& currentMap) {
    if (teamNumber == u"0") {
        if (!currentMap || currentMap->gametype == u"dm") return QStringLiteral("Player");
        return QStringLiteral("Spectator");
    }
    if (teamNumber == u"1") return QStringLiteral("Axis");
    if (teamNumber == u"2") return QStringLiteral("Allies");
    if (teamNumber == u"3") return QStringLiteral("Spectator");
    return teamNumber.toString();
}

std::optional<TeamStatusRecord> CutTeamStatusRow(QStringView line,
                                                 const std::optional<MapStatus>& currentMap) {
    const Fields fields = fieldsOf(line);
    // The words: the fields without the empty ones at either end (the
    // right-aligned slot leaves an empty field before it).
    const qsizetype lead = !fields.isEmpty() && fields.front().isEmpty() ? 1 : 0;
    const qsizetype trail = fields.size() > lead && fields.back().isEmpty() ? 1 : 0;
    const qsizetype n = fields.size() - lead - trail;
    if (n < 9) return std::nullopt;
    const Words w(fields.data() + lead, size_t(n));
    if (!IsSlot(w[0])) return std::nullopt;
    TeamStatusRecord r;
    r.team = TeamWord(w[n - 5], currentMap);
    PlayerRecord& p = r.player;
    p.id = w[0].toString();
    p.score = w[1].toString();
    p.ping = w[2].toString();
    p.guid = w[3].toString();
    // The name as printed: from its first word to its last, inner blanks kept.
    p.printed = spanned(w, 4, n - 5);
    p.player = shownName(p.printed);
    p.lastMsg = w[n - 4].toString();
    p.address = w[n - 3].toString();
    p.qport = w[n - 2].toString();
    p.rate = w[n - 1].toString();
    return r;
}

std::optional<PlayerRecord> CutStatusRow(QStringView line, const Games::StatusLayout& layout) {
    PlayerRecord row;
    if (cutStatusRow(line, nullptr, layout, row) == RowRead::None) return std::nullopt;
    return row;
}

bool StartsAsStatusRow(QStringView line) {
    qsizetype at = 0;
    while (at < line.size() && line[at] == u' ')
        ++at;
    qsizetype digits = 0;
    while (at + digits < line.size() && isDigit(line[at + digits]))
        ++digits;
    return digits >= 1 && digits <= 2 && at + digits < line.size() && line[at + digits] == u' ';
}

bool EndsAsStatusRow(QStringView line) {
    const Fields f = fieldsOf(line.trimmed());
    const qsizetype m = f.size();
    if (m < 2 || !allDigits(f[m - 1])) return false;
    const bool qportTouches = !isInteger(f[m - 2]);
    const qsizetype a = qportTouches ? m - 2 : m - 3;
    if (a < 0) return false;
    const auto address = readAddress(f[a], qportTouches);
    // A host of digits and dots, or in brackets: a word ("bot") is as
    // likely the end of any print.
    return address && (address->address.contains(u'.') || address->address.startsWith(u'['));
}

std::optional<StatusCells> StatusRowCells(QStringView line, const Games::StatusLayout& layout) {
    const qsizetype ids = idColumnsOf(layout);
    const StatusFields f = statusFields(line, ids);
    StatusCells cells;
    if (f.fields.size() < 2 || !cutCells(f.words(), ids, layout.lastMsgWidth, cells) || !IsSlot(cells.slot))
        return std::nullopt;
    return cells;
}

std::optional<PunkBusterPlayerRecord> CutPunkBusterRow(QStringView line) {
    return readPunkBusterLine(line, nullptr).row;
}

bool PunkBusterLineUnreadable(QStringView line) {
    return readPunkBusterLine(line, nullptr).unreadable;
}

bool PunkBusterRowWhole(QStringView line) {
    const PunkBusterLine read = readPunkBusterLine(line, nullptr);
    if (!read.row || !IsWholeGuid(read.row->guid)) return false;
    while (line.endsWith(u' '))
        line.chop(1);
    const QString& name = read.row->printed;
    return line.endsWith(u'"') && line.size() > name.size() + 1 &&
           line[line.size() - name.size() - 2] == u'"';
}

bool IsWholeGuid(QStringView guid) {
    return guid.size() == kGuidLength && std::all_of(guid.begin(), guid.end(), isHex);
}

QString ComparableName(QStringView printed) {
    while (printed.size() >= 2 && printed[printed.size() - 2] == u'^' && isDigit(printed.back()))
        printed.chop(2);
    return printed.toString();
}

bool PunkBusterListEnd(QStringView line) {
    const qsizetype at = line.indexOf(kPunkBusterPrefix);
    if (at < 0 || !onlyColourCodes(line.left(at))) return false;
    return line.mid(at + kPunkBusterPrefix.size()).trimmed().startsWith(kPunkBusterListEnd);
}

Reply Parse(QStringView buffer, Table wanted, const QString& gameCode,
            const std::optional<MapStatus>& currentMap) {
    Reply reply;
    const TableText table = FindTable(buffer, wanted, gameCode);
    reply.table = table.table;
    reply.unknownStatusLayout = table.unknownStatusLayout;
    if (table.table == Table::Status) {
        reply.layout = table.layout;
        // The status list is parsed on every refresh: its lines are cut as
        // they are found, without a list of them first, and each row in its
        // place in the list.
        reply.players.reserve(kMaxRows);
        for (qsizetype start = 0; start < table.text.size() && reply.players.size() < kMaxRows;) {
            const auto ended = Rcon::LineAt(table.text, start);
            if (!ended) break;
            const QStringView line = ended->text;
            start = ended->next;
            PlayerRecord& row = reply.players.emplaceBack();
            const PlayerRecord* above = reply.players.size() > 1 ? &row - 1 : nullptr;
            const RowRead read = cutStatusRow(line, above, table.layout, row);
            // A row whose cells are not in their forms may hold two
            // players' pieces.
            if (read != RowRead::Whole && StartsAsStatusRow(line)) reply.rowsNotInForm = true;
            if (read == RowRead::None) {
                reply.players.removeLast();
            } else if (above && !SlotRises(above->id, row.id)) {
                // A piece of the reply again or out of turn: passed over,
                // and the table is not whole this time.
                reply.players.removeLast();
                reply.rowsOutOfOrder = true;
            }
        }
        return reply;
    }
    const QList<QStringView> lines = Lines(table.text);
    if (table.table == Table::PunkBuster) {
        reply.punkBuster.reserve(std::min(lines.size(), kMaxRows));
        for (QStringView line : lines) {
            if (reply.punkBuster.size() == kMaxRows) break;
            const PunkBusterLine read =
                readPunkBusterLine(line, reply.punkBuster.isEmpty() ? nullptr : &reply.punkBuster.last());
            if (read.row && !reply.punkBuster.isEmpty() &&
                !SlotRises(reply.punkBuster.last().slot, read.row->slot))
                reply.rowsOutOfOrder = true; // listed once, where it first stood
            else if (read.row)
                reply.punkBuster.append(std::move(*read.row));
            else if (read.unreadable)
                reply.unreadable.append(line.toString());
        }
    } else if (table.table == Table::TeamStatus) {
        for (QStringView line : lines) {
            if (reply.teamStatus.size() == kMaxRows) break;
            if (auto row = CutTeamStatusRow(line, currentMap)) reply.teamStatus.append(std::move(*row));
        }
    }
    return reply;
}

} // namespace PlayerList
