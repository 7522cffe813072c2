#include "server/connection/RowOrder.h"

#include "server/connection/PlayerListReply.h"
#include "server/connection/RconProtocol.h"

namespace PlayerList {

bool SlotRises(QStringView before, QStringView slot) {
    return before.isEmpty() || slot.toInt() > before.toInt();
}

namespace {

// Where the table ends in the text: behind its closing line once that has
// come, else at the text's end.
qsizetype tableEnd(QStringView text, const TableText& table) {
    const qsizetype bodyEnd = table.text.data() - text.data() + table.text.size();
    if (!table.complete) return text.size();
    const auto closing = Rcon::LineAt(text, bodyEnd);
    return closing ? closing->next : text.size();
}

bool onlyLineEnds(QStringView text) {
    for (QChar c : text)
        if (c != u'\r' && c != u'\n') return false;
    return true;
}

} // namespace

bool StatusInTurn(const QStringList& datagrams, bool strayBefore, const QString& gameCode) {
    const QString text = datagrams.join(QString());
    const Reply read = Parse(text, Table::Status, gameCode);
    if (read.table != Table::Status) return true;
    if (read.rowsOutOfOrder || (strayBefore && datagrams.size() > 1)) return false;
    // The piece that holds the table's end, and what came after it.
    const qsizetype end = tableEnd(text, FindTable(text, Table::Status, gameCode));
    qsizetype at = 0;
    for (const QString& piece : datagrams) {
        if (at >= end && !onlyLineEnds(piece)) return false;
        at += piece.size();
    }
    return true;
}

} // namespace PlayerList
