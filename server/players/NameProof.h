#pragma once
// Whether a row of the server's "status" is the player with a given whole
// name, without widgets: the one rule for names a status cuts short.
//
// Most layouts print a player's whole name, and there a row is the player
// only when its name equals his. The CoD4X legacy layout prints no more
// than the first 15 bytes of a name, colour codes counted; with the colour
// codes removed, a cut name may show fewer than 15 characters. Such a row
// shows alike the player whose name it is and everyone whose name begins
// with it, so it never proves alone whose row it is: the PunkBuster list,
// which prints whole names, must show that name in the row's slot. A player
// chooses his name, so a row that proves nothing never becomes the target
// of an action.
#include "core/Games.h"
#include "server/connection/replies/PlayerListReply.h"

#include <QList>
#include <QString>

#include <optional>

namespace NameProof {

// The most characters a name shows in a layout that cuts names.
inline constexpr qsizetype kCutLength = 15;

// What one look at the server showed of its players.
struct Lists {
    QList<PlayerList::PlayerRecord> status{}; // the rows of a "status", names shown and as printed
    Games::StatusLayout layout{};             // the layout that status was printed in
    // The rows of a "pb_sv_plist" asked after that status; nothing when
    // none was asked, or none came whole.
    std::optional<QList<PlayerList::PunkBusterPlayerRecord>> punkBuster{};
};

// Which of a row's names a name is compared with.
enum class By {
    Shown,  // the name the lists show, without colour codes (a name the admin chose from a list)
    Printed // the name as printed, colour codes counted (a chat line's name): see PlayerList::ComparableName
};

enum class Verdict {
    Other,   // the row is not the player's
    Proven,  // the row is the player's
    Unproven // the row may be the player's, cut short: the PunkBuster list has not confirmed it
};

// Whether the status row is the player named `name` (without colour codes,
// or as printed: see By; letter case counts). Two names that differ only
// in their colour codes are two players. A layout that prints whole names: Proven when the
// row's name equals it, else Other. A layout that cuts names: a row whose
// name equals it, or is a beginning of it of at most kCutLength
// characters, is Proven when the PunkBuster list shows `name` in the row's
// slot, at the row's address where both print one; Other when that slot
// shows another name or address; Unproven when no PunkBuster list was
// asked or it does not show the slot. An empty name is no one's.
Verdict Judge(const PlayerList::PlayerRecord& row, const QString& name, const Lists& lists,
              By by = By::Shown);

// Whether the PunkBuster row stands in the status row's slot: PunkBuster
// counts slots from 1, the status from 0.
bool SameSlot(const PlayerList::PunkBusterPlayerRecord& punkBuster, const PlayerList::PlayerRecord& row);

} // namespace NameProof
