/*
 * Holds the player menus as two constant tables and builds their texts from a player's row.
 * PlayerListMenus connects the status entries by their item names, finds the chosen one again with
 * FindStatusAction, and then takes the command, the announcement and the history decision from
 * that one table row. The PunkBuster table supplies captions only; what its entries do is decided
 * in PlayerListMenus.
 */
#include "server/players/PlayerActions.h"

#include "core/Games.h"
#include "server/players/PlayerName.h"

namespace PlayerActions {

namespace {

using enum Target;

// The item must equal the menu action's object name, or the entry is neither connected nor
// captioned. The permission is compared with the profile's lines without regard to case. A field
// left out takes its default from StatusAction, so an entry that does not mention disablesList
// locks the list while it runs.
const StatusAction kStatusActions[] = {
    {.item = "mnuPlayerlistPCKick",
     .permission = "clientkick",
     .command = "clientkick",
     .target = Slot,
     .caption = "Kick",
     .done = " is kicked by ",
     .type = "CK"},
    {.item = "mnuPlayerlistPPKick",
     .permission = "onlykick",
     .command = nullptr,
     .target = Name,
     .caption = "Kick",
     .done = " is kicked by ",
     .type = "NK"},
    {.item = "mnuPlayerlistPCBan",
     .permission = "banClient",
     .command = "banClient",
     .target = Slot,
     .caption = "Ban",
     .done = " is banned by ",
     .type = "CB"},
    {.item = "mnuPlayerlistPPBan",
     .permission = "banUser",
     .command = "banUser",
     .target = Name,
     .caption = "Ban",
     .done = " is banned by ",
     .type = "NB",
     .disablesList = false,
     .needsName = true},
    {.item = "mnuPlayerlistPCTempBan",
     .permission = "tempBanClient",
     .command = "tempBanClient",
     .target = Slot,
     .caption = "Temp Ban",
     .done = " is temporary banned by ",
     .type = "CTB"},
    {.item = "mnuPlayerlistPPTempBan",
     .permission = "tempBanUser",
     .command = "tempBanUser",
     .target = Name,
     .caption = "Temp Ban",
     .done = " is temporary banned by ",
     .type = "NTB"},
    {.item = "mnuPlayerlistPKickAll",
     .permission = "kick all",
     .command = "kick all",
     .target = Everybody,
     .caption = "",
     .done = "Everybody will be kicked by ",
     .type = "KA",
     .disablesList = false},
};

// The PunkBuster menu's captions: a text, the row's cell, a text.
struct CaptionRow {
    const char* item;
    const char* before;
    // A pointer to a member: the table names which field of the row to show, and the row itself is
    // supplied later.
    QString PlayerList::PunkBusterPlayerRecord::*cell;
    const char* after;
};

using PB = PlayerList::PunkBusterPlayerRecord;
// An item may name an action or a submenu, as setCaption looks for both.
const CaptionRow kPunkBusterCaptions[] = {
    {"mnuPlayerlistPBSS", "Take Screenshot (", &PB::name, ")"},
    {"mnuPlayerlistPBCopy", "Copy (", &PB::name, ")"},
    {"mnuPlayerlistPBCopyGUID", "GUID (", &PB::guid, ")"},
    {"mnuPlayerlistPBCopyIP", "IP (", &PB::address, ")"},
    {"mnuPlayerlistPBCopyName", "Name (", &PB::name, ")"},
    {"mnuPlayerlistPBKickClientnumber", "Clientnumber (", &PB::slot, ")"},
    {"mnuPlayerlistPBKickName", "Name (", &PB::name, ")"},
    {"mnuPlayerlistPBBanClientnumber", "Clientnumber (", &PB::slot, ")"},
    {"mnuPlayerlistPBBanName", "Name (", &PB::name, ")"},
    {"mnuPlayerlistPBGUIDBanBan", "GUID Ban (", &PB::name, ")"},
    {"mnuPlayerlistPBGUIDBanMultiple", "Ban \"", &PB::name, "\" on multiple servers at once"},
    {"mnuPlayerlistPBPWPSet", "Set \"", &PB::name, "\" Powerpoints"},
};

} // namespace

std::span<const StatusAction> StatusActions() {
    return kStatusActions;
}

// The result points into the constant table, so it stays valid for the whole run; an unknown item
// gives nullptr, which the caller has to check.
const StatusAction* FindStatusAction(const QString& item) {
    for (const StatusAction& a : kStatusActions)
        if (item == QLatin1String(a.item)) return &a;
    return nullptr;
}

QString Command(const StatusAction& action, const QString& slot, const QString& name,
                const QString& gameCode) {
    // Only an entry without a command word of its own asks the game: the word for kicking by name
    // depends on gameCode.
    const QString word = QLatin1String(action.command ? action.command : Games::ByCode(gameCode).kickByName);
    switch (action.target) {
    case Slot:
        return word + QLatin1Char(' ') + slot;
    case Name:
        // The name is put in as it is, so a double quote inside it would end the argument early;
        // RunStatusAction checks FitsInCommand before it comes here. For banUser and Bob the
        // result is banUser "Bob".
        return word + QStringLiteral(" \"") + name + QLatin1Char('"');
    case Everybody:
        break;
    }
    return word;
}

QString Caption(const StatusAction& action, const QString& slot, const QString& name) {
    // Whatever is not a slot action is captioned by name, so Kick All must not be passed in; the
    // menu code skips it and its own caption stays.
    const QString who = action.target == Slot ? QStringLiteral("Clientnumber (") + slot
                                              : QStringLiteral("Playername (") + name;
    return who + QStringLiteral(") ") + QLatin1String(action.caption);
}

QString ActionText(const StatusAction& action, const QString& name) {
    // This text already names its subject, so the name is ignored and may be empty.
    if (action.target == Everybody) return QLatin1String(action.done);
    return PlayerName::ForAnnouncement(name) + QLatin1String(action.done);
}

// Tells the caller which actions need the name checked for characters that the quoted form cannot
// carry.
bool QuotesName(const StatusAction& action) {
    return action.target == Name;
}

bool Recorded(const StatusAction& action, const QString& slot, const QString& name) {
    switch (action.target) {
    case Slot:
        // A slot command can go out for a player without a name, but the row would not say who was
        // meant, so both are required.
        return !slot.isEmpty() && !name.isEmpty();
    case Name:
        return !name.isEmpty();
    case Everybody:
        break;
    }
    return true;
}

QList<MenuCaption> PunkBusterCaptions(const PlayerList::PunkBusterPlayerRecord& row) {
    QList<MenuCaption> out;
    for (const CaptionRow& c : kPunkBusterCaptions)
        out.append({c.item, QLatin1String(c.before) + row.*c.cell + QLatin1String(c.after)});
    return out;
}

} // namespace PlayerActions
