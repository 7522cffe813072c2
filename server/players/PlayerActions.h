#pragma once
// The kicks and bans of the status list and the captions of the two player
// menus, without widgets: one row per action, and the texts each builds
// from the player's row.
#include "server/connection/replies/PlayerListReply.h"

#include <QList>
#include <QString>

#include <span>

namespace PlayerActions {

// Whom an action of the status list addresses.
enum class Target {
    Slot,     // the client number
    Name,     // the name, between double quotes
    Everybody // "kick all"
};

struct StatusAction {
    const char* item = "";         // its entry of mnuPlayerlistP
    const char* permission = "";   // the Admin Control line that allows it
    const char* command = nullptr; // the command word; nullptr: the game's kick by name
    Target target = Target::Slot;
    const char* caption = ""; // its menu caption after the player ("Kick", "Temp Ban")
    const char* done = "";    // the announcement after the name (" is kicked by ")
    const char* type = "";    // the KickCenter type code
    bool disablesList = true; // the list and "Get Player Info" rest while it runs
    bool needsName = false;   // a row without a name ends it before anything is sent
};

// The seven actions, in menu order; Kick All last.
std::span<const StatusAction> StatusActions();
const StatusAction* FindStatusAction(const QString& item);

// The command an action sends for a player of the game.
QString Command(const StatusAction& action, const QString& slot, const QString& name,
                const QString& gameCode);
// The menu caption of a player action: "Clientnumber (3) Kick", "Playername (Bob) Kick".
QString Caption(const StatusAction& action, const QString& slot, const QString& name);
// The action's announcement before the administrator's name: "Bob is kicked by ",
// "Everybody will be kicked by ". The name shows as announcements show it.
QString ActionText(const StatusAction& action, const QString& name);
// Whether the action puts the player's name into its command.
bool QuotesName(const StatusAction& action);
// Whether a sent action leaves a KickCenter row for this player.
bool Recorded(const StatusAction& action, const QString& slot, const QString& name);

// The captions the PunkBuster list's menu takes from the row right-clicked:
// each entry's name and caption.
struct MenuCaption {
    const char* item;
    QString caption;
};
QList<MenuCaption> PunkBusterCaptions(const PlayerList::PunkBusterPlayerRecord& row);

} // namespace PlayerActions
