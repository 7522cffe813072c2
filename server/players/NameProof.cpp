#include "server/players/NameProof.h"

namespace NameProof {

namespace {

// The row's name as a layout that cuts names may print `name`: the name
// itself, or its first characters.
bool mayShow(const QString& shown, const QString& name) {
    if (shown.isEmpty()) return false;
    return shown == name || (shown.size() <= kCutLength && name.startsWith(shown));
}

} // namespace

bool SameSlot(const PlayerList::PunkBusterPlayerRecord& punkBuster, const PlayerList::PlayerRecord& row) {
    if (!PlayerList::IsSlot(punkBuster.slot) || !PlayerList::IsSlot(row.id)) return false;
    return punkBuster.slot.toInt() == row.id.toInt() + 1;
}

Verdict Judge(const PlayerList::PlayerRecord& row, const QString& name, const Lists& lists) {
    if (name.isEmpty()) return Verdict::Other;
    if (!lists.layout.cutsNames) return row.player == name ? Verdict::Proven : Verdict::Other;
    if (!mayShow(row.player, name)) return Verdict::Other;
    if (!lists.punkBuster) return Verdict::Unproven;
    bool shown = false;
    for (const PlayerList::PunkBusterPlayerRecord& pb : *lists.punkBuster) {
        if (!SameSlot(pb, row)) continue;
        // Someone else in the slot, or the slot changed hands between the
        // two looks.
        if (pb.name != name) return Verdict::Other;
        if (!pb.address.isEmpty() && !row.address.isEmpty() && pb.address != row.address)
            return Verdict::Other;
        shown = true;
    }
    return shown ? Verdict::Proven : Verdict::Unproven;
}

} // namespace NameProof
