#pragma once
// Whom a kick or ban is meant for, and whether the server's players still
// show that player, without widgets.
//
// A kick goes out seconds after the admin chose the player (the
// announcement and the kick delay come first), and the server reads its
// argument by its own rules: by the time it arrives another player may hold
// the slot, and a name may reach someone else or everybody. So each target
// is checked against a fresh "status" just before its command, and a target
// that no longer reads as the one player meant sends nothing.
#include "server/connection/replies/PlayerListReply.h"
#include "server/players/NameProof.h"

#include <QList>
#include <QString>

#include <optional>

namespace PlayerTarget {

struct Target {
    enum class By { Slot, Name };
    By by = By::Slot;
    QString slot; // By::Slot: the client number
    QString guid; // By::Slot: the GUID the row showed
    QString name; // the name the row showed (without colour codes)

    static Target BySlot(const QString& slot, const QString& guid, const QString& name) {
        return {By::Slot, slot, guid, name};
    }
    static Target ByName(const QString& name) { return {By::Name, {}, {}, name}; }
    bool operator==(const Target&) const = default;
};

enum class Outcome {
    Ok,
    ReadsAsHandle, // the server would read the name as everybody, a client number or an ID
    NotUnique,     // the name is also part of another player's name
    Gone,          // the player is no longer on the server
    NoStatus,      // no whole "status" table came
    Unconfirmed,   // the slot shows the name cut short, and the PunkBuster list did not confirm it
    OutOfTurn      // the "status" table came in pieces out of turn, asked once more too
};

// A slot target holds when its slot shows the target's GUID; a GUID that is
// empty or all zeros (a bot, a server without GUIDs) tells nothing, and the
// slot must show the target's name instead: the same name, or a longer
// target name cut short as NameProof::Judge proves it (Unconfirmed while
// it proves nothing). A name target holds when its name is no handle
// (PlayerName::ReadsAsHandle), equals exactly one row's name in any case,
// and is part of no other row's name.
Outcome Check(const Target& target, const NameProof::Lists& lists);

// Several targets against one look at the server; NoStatus for each when
// no status came.
QList<Outcome> CheckAll(const QList<Target>& targets, const std::optional<NameProof::Lists>& lists);

// The rows of a "status" reply (PlayerList::Parse) and the layout they
// were printed in; nothing when it holds no status table.
std::optional<NameProof::Lists> ReadStatus(QStringView reply, const QString& gameCode);
// The rows of a "pb_sv_plist" reply; nothing when it holds no PunkBuster list.
std::optional<QList<PlayerList::PunkBusterPlayerRecord>> ReadPunkBuster(QStringView reply);

// The warning for an outcome other than Ok.
QString Text(Outcome outcome, const Target& target);

} // namespace PlayerTarget
