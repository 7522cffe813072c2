#pragma once
// The order the engines print a player table's rows in, and whether a reply
// kept it. Every engine prints its rows by rising slot, PunkBuster too. The
// network may deliver a piece of a long reply twice or two pieces out of
// turn; the text joined in arrival order then holds a slot again, a falling
// slot, or a row glued together from two players' halves (one's name, the
// other's address). Such a table is not read whole this time.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace PlayerList {

// Whether a row's slot rises above the slot of the row before it (empty
// before: the first row, which always does). Slots are one or two digits.
bool SlotRises(QStringView before, QStringView slot);

// Whether a "status" reply's datagrams, as they came, give its table in the
// turn the server printed it:
// - of a reply in more than one piece, none came before its head (a piece
//   that could not begin the reply was passed over: strayBefore);
// - no piece after the one that closes the table holds more than line ends
//   (it came after the close, so it belongs before it);
// - every row's slot rises (see Reply::rowsOutOfOrder).
// A reply without a status table gives nothing to mix: it is in turn.
bool StatusInTurn(const QStringList& datagrams, bool strayBefore, const QString& gameCode);

} // namespace PlayerList
