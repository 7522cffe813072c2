#include "server/connection/replies/RowOrder.h"

#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/PlayerListReply.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace PlayerList {

namespace {

// A reply's datagrams joined as they came, and where each begins in the
// joined text.
class Joined {
public:
    explicit Joined(const QStringList& datagrams) {
        for (const QString& d : datagrams) {
            starts_.append(text_.size());
            text_ += d;
        }
    }
    const QString& Text() const { return text_; }
    // Where a view into the text starts in it.
    qsizetype At(QStringView inside) const { return inside.data() - text_.data(); }
    // A datagram begins inside text[from, to): that text came in pieces.
    bool Spans(qsizetype from, qsizetype to) const {
        return std::any_of(starts_.begin(), starts_.end(), [=](qsizetype s) { return s > from && s < to; });
    }
    // A datagram begins at `at`.
    bool Begins(qsizetype at) const { return starts_.contains(at); }
    // The datagrams that begin at or after `at`.
    QList<QStringView> From(qsizetype at) const {
        QList<QStringView> out;
        for (qsizetype i = 0; i < starts_.size(); ++i) {
            if (starts_[i] < at) continue;
            const qsizetype end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
            out.append(QStringView(text_).mid(starts_[i], end - starts_[i]));
        }
        return out;
    }

private:
    QString text_;
    QList<qsizetype> starts_;
};

// Where the table ends in the text: behind its closing line.
qsizetype tableEnd(const Joined& joined, const TableText& table) {
    const QString& text = joined.Text();
    const qsizetype bodyEnd = joined.At(table.text) + table.text.size();
    const auto closing = Rcon::LineAt(text, bodyEnd);
    return closing ? closing->next : text.size();
}

bool onlyLineEnds(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
}

// The end of an earlier table: line ends only, or a line end followed by
// the empty line that closes a table. A piece from the middle of a table
// holds no empty line (its first line may be the end of the row the piece
// before it began, empty when that row's text ended there).
bool endsEarlierTable(QStringView piece) {
    if (onlyLineEnds(piece)) return true;
    qsizetype at = 0;
    for (bool first = true;; first = false) {
        const auto line = Rcon::LineAt(piece, at);
        if (!line) return false;
        if (!first && line->text.isEmpty()) return true;
        at = line->next;
    }
}

// Whether any datagram beginning at or after `at` holds a line that `isRow` takes.
template <typename IsRow> bool rowFrom(const Joined& joined, qsizetype at, IsRow isRow) {
    for (QStringView piece : joined.From(at))
        for (QStringView line : Rcon::AllLines(piece))
            if (isRow(line)) return true;
    return false;
}

// ---- The columns of a status row ----------------------------------------------

// The widths of a table's columns, one per run of dashes of its separator.
QList<qsizetype> columnWidths(QStringView separator) {
    QList<qsizetype> widths;
    for (QStringView run : separator.split(u' ', Qt::SkipEmptyParts))
        widths.append(run.size());
    return widths;
}

// A stretch of a row, counted in characters as printed (raw) and without
// the colour codes the engines draw as none (drawn); -1 where the row's
// cells there do not fit their columns, or a code is one the engines count
// differently ("^" before anything but a digit), so that the stretch tells
// nothing.
struct Stretch {
    qsizetype raw = -1, drawn = -1;
};

// A row's stretches between the places every engine pads to: from the
// line's start to the name (the slot, score, ping and ids at their fixed
// widths), from the name to the end of the last message (the name padded
// to its column, then the last message right-aligned), and from there to
// the rate's end (the address padded, then qport and rate right-aligned).
// A name longer than its column takes at most one blank of padding
// (overflowPad: the blanks between it and the last message's column).
struct RowStretches {
    Stretch lead, name, tail;
    qsizetype overflowPad = -1;
};

// The characters a name is drawn with, or -1 when one of its codes is not
// a colour code of every engine.
qsizetype drawnLength(QStringView name) {
    qsizetype drawn = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != u'^') {
            ++drawn;
            continue;
        }
        if (i + 1 >= name.size() || name[i + 1] < u'0' || name[i + 1] > u'9') return -1;
        ++i;
    }
    return drawn;
}

RowStretches stretchesOf(QStringView line, const StatusCells& c, const QList<qsizetype>& widths) {
    RowStretches out;
    const qsizetype ids = c.idCount;
    if (widths.size() != 8 + ids) return out;
    const auto fits = [&](QStringView cell, qsizetype column) { return cell.size() <= widths[column]; };
    const qsizetype lastMsgEnd = c.lastMsg.data() + c.lastMsg.size() - line.data();
    if (fits(c.address, 5 + ids) && fits(c.qport, 6 + ids) && fits(c.rate, 7 + ids)) {
        const qsizetype tail = c.rate.data() + c.rate.size() - line.data() - lastMsgEnd;
        out.tail = {tail, tail};
    }
    if (c.name.isEmpty() || !fits(c.lastMsg, 4 + ids)) return out;
    const qsizetype nameStart = c.name.data() - line.data();
    bool leadFits = fits(c.slot, 0) && fits(c.score, 1) && fits(c.ping, 2);
    for (qsizetype i = 0; i < ids; ++i)
        leadFits = leadFits && fits(c.ids[i], 3 + i);
    if (leadFits) out.lead = {nameStart, nameStart};
    const qsizetype drawn = drawnLength(c.name);
    if (drawn < 0) return out;
    const qsizetype nameWidth = widths[3 + ids];
    if (c.name.size() <= nameWidth) {
        const qsizetype raw = lastMsgEnd - nameStart;
        out.name = {raw, raw - (c.name.size() - drawn)};
    } else if (drawn > nameWidth + 1) {
        const qsizetype blanks = c.lastMsg.data() - (c.name.data() + c.name.size());
        out.overflowPad = blanks - (widths[4 + ids] - c.lastMsg.size());
    }
    return out;
}

// The width of a stretch that the rows which came in one datagram share:
// at least two of them have it and none another.
struct Shared {
    std::optional<qsizetype> raw, drawn;
    bool Any() const { return raw || drawn; }
};

std::optional<qsizetype> sharedValue(const QList<qsizetype>& values) {
    if (values.size() < 2) return std::nullopt;
    if (std::any_of(values.begin(), values.end(), [&](qsizetype v) { return v != values.front(); }))
        return std::nullopt;
    return values.front();
}

Shared sharedOf(const QList<Stretch>& stretches) {
    QList<qsizetype> raw, drawn;
    for (const Stretch& s : stretches) {
        if (s.raw >= 0) raw.append(s.raw);
        if (s.drawn >= 0) drawn.append(s.drawn);
    }
    return {sharedValue(raw), sharedValue(drawn)};
}

// A stretch stands where the table's rows put it, or tells nothing.
bool fitsShared(const Stretch& s, const Shared& shared) {
    if (s.raw < 0 || !shared.Any()) return true;
    return (shared.raw && s.raw == *shared.raw) || (shared.drawn && s.drawn == *shared.drawn);
}

// The rows of the table that came in two datagrams stand in the columns of
// those that came in one, and a line that begins a datagram with a row's
// end is the head of no row.
bool rowsInColumns(const Joined& joined, const TableText& table) {
    const QList<qsizetype> widths = columnWidths(table.separator);
    struct Row {
        RowStretches stretches;
        bool inPieces;
    };
    QList<Row> rows;
    for (qsizetype at = 0;;) {
        const auto line = Rcon::LineAt(table.text, at);
        if (!line) break;
        at = line->next;
        const qsizetype from = joined.At(line->text);
        if (!StartsAsStatusRow(line->text)) {
            if (joined.Begins(from) && EndsAsStatusRow(line->text)) return false;
            continue;
        }
        const auto cells = StatusRowCells(line->text, table.layout);
        if (!cells) return false;
        rows.append({stretchesOf(line->text, *cells, widths), joined.Spans(from, from + line->text.size())});
    }
    QList<Stretch> lead, name, tail;
    for (const Row& r : rows) {
        if (r.inPieces) continue;
        lead.append(r.stretches.lead);
        name.append(r.stretches.name);
        tail.append(r.stretches.tail);
    }
    const Shared leads = sharedOf(lead), names = sharedOf(name), tails = sharedOf(tail);
    return std::all_of(rows.begin(), rows.end(), [&](const Row& r) {
        const RowStretches& s = r.stretches;
        return !r.inPieces || (fitsShared(s.lead, leads) && fitsShared(s.name, names) &&
                               fitsShared(s.tail, tails) && (s.overflowPad <= 1 || !names.Any()));
    });
}

} // namespace

bool StatusInTurn(const QStringList& datagrams, const QStringList& strays, const QString& gameCode) {
    const Joined joined(datagrams);
    const QString& text = joined.Text();
    const TableText table = FindTable(text, Table::Status, gameCode);
    if (table.table != Table::Status) return true;
    if (datagrams.size() > 1 && !std::all_of(strays.begin(), strays.end(), endsEarlierTable)) return false;
    const Reply read = Parse(text, Table::Status, gameCode);
    if (!read.StatusRowsWhole()) return false;
    if (rowFrom(joined, tableEnd(joined, table), StartsAsStatusRow)) return false;
    return rowsInColumns(joined, table);
}

bool PunkBusterInTurn(const QStringList& datagrams, const QStringList&) {
    const Joined joined(datagrams);
    const auto table = PunkBusterTableText(joined.Text());
    if (!table) return true;
    if (!table->complete) return false;
    const auto isRow = [](QStringView line) { return CutPunkBusterRow(line).has_value(); };
    if (rowFrom(joined, tableEnd(joined, *table), isRow)) return false;
    for (const QStringView line : Lines(table->text)) {
        const qsizetype from = joined.At(line);
        if (joined.Spans(from, from + line.size()) && (isRow(line) || PunkBusterLineUnreadable(line)) &&
            !PunkBusterRowWhole(line))
            return false;
    }
    return true;
}

} // namespace PlayerList
