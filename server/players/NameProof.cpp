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

Verdict Judge(const PlayerList::PlayerRecord& row, const QString& wanted, const Lists& lists, By by) {
    const QString name = by == By::Printed ? PlayerList::ComparableName(wanted) : wanted;
    if (name.isEmpty()) return Verdict::Other;
    const QString rowName = by == By::Printed ? PlayerList::ComparableName(row.printed) : row.player;
    if (!lists.layout.cutsNames) return rowName == name ? Verdict::Proven : Verdict::Other;
    if (!mayShow(rowName, name)) return Verdict::Other;
    if (!lists.punkBuster) return Verdict::Unproven;
    bool shown = false;
    for (const PlayerList::PunkBusterPlayerRecord& pb : *lists.punkBuster) {
        if (!SameSlot(pb, row)) continue;
        // Someone else in the slot, or the slot changed hands between the
        // two looks.
        if ((by == By::Printed ? PlayerList::ComparableName(pb.printed) : pb.name) != name)
            return Verdict::Other;
        if (!pb.address.isEmpty() && !row.address.isEmpty() && pb.address != row.address)
            return Verdict::Other;
        shown = true;
    }
    return shown ? Verdict::Proven : Verdict::Unproven;
}

} // namespace NameProof
