#pragma once
// The order the engines print a player table's rows in, and whether a reply
// kept it. Every engine prints its rows by rising slot, PunkBuster too. The
// network may deliver a piece of a long reply twice, two pieces out of turn,
// or lose one; the text joined in arrival order then holds a slot again, a
// falling slot, or a row glued together from two players' pieces (one's
// name, the other's address). Such a table is not read whole this time.
//
// A table is judged by its own rows, not by what else the reply holds:
// PunkBuster's event prints and task list may follow its closing line, in
// the same datagram or in ones of their own, and the late end of an earlier
// reply may come before its head.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace PlayerList {

// Whether a "status" reply's datagrams, as they came, give its table in the
// turn the server printed it and whole (that its closing line came, in the
// games that print one, is the question's end mark: Questions::Status):
// - every row's slot rises (see Reply::rowsOutOfOrder) and every row reads
//   in its layout's forms (Reply::rowsNotInForm);
// - no datagram after the one that closes the table holds a row (it came
//   after the close, so it belongs before it); other prints there are
//   passed over;
// - a row that came in two datagrams stands in the columns the rows that
//   came in one datagram share (the engines pad every cell to its column):
//   glued across a lost piece, its name, its padding or its address runs
//   longer or shorter. A line that begins a datagram with a row's end and
//   no row's head is such a row's tail. A piece lost where it began and
//   ended at the same column of two rows leaves nothing to tell, and such a
//   row reads as the players' own;
// - of a reply in more than one piece, no piece that could not begin it
//   came first (strays: the datagrams the reply's beginning passed over),
//   unless it is the end of an earlier table (it holds that table's closing
//   empty line, or only line ends): one of this reply's own pieces that
//   came early leaves a gap in it.
// A reply without a status table gives nothing to mix: it is in turn.
bool StatusInTurn(const QStringList& datagrams, const QStringList& strays, const QString& gameCode);

// The same for a "pb_sv_plist" reply: its closing line came, no datagram
// after the one that closes it holds a player row, and a player row that
// came in two datagrams holds its whole GUID and its name in quotes
// (PunkBusterRowWhole). PunkBuster prints each row in one piece, so a row
// glued across a lost piece loses or doubles its fields. A slot listed
// twice is listed once (Reply::rowsOutOfOrder), not refused.
bool PunkBusterInTurn(const QStringList& datagrams, const QStringList& strays);

} // namespace PlayerList
