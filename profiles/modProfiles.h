#pragma once
// Opening a profile: a new server window in the main window, named after the
// profile, filled from the profile file and the profile's own settings, with
// its profile folder made ready, connecting at once when the global setting
// [Settings] ConnectOnSelect is 1.
#include "server/ServerWindows.h"

#include <QString>

namespace modProfiles {

// Opens the profile in a new, maximised server window. Refuses with a message
// (and returns none) when a window of that caption is open, when the name
// cannot be a profile name, or when there is no main window.
ServerWindow OpenProfile(const QString& name);

// The open of the start-up profiles: no already-open check, no pauses, every
// field of the window set before the folder is made ready and before the
// connection starts. `built` is a server window made beforehand, not shown
// yet, that the profile takes instead of a new one (it is deleted when the
// profile cannot open).
ServerWindow OpenProfileAtStartup(const QString& name, const ServerWindow& built = {});

// Makes the folder, its FormData and Chat folders, and the missing databases
// (Chat/PlayerWarns.mdb, Chat/CAList.mdb, Chat/SIList.mdb, Logging.mdb,
// HistoryPlayers.mdb) from their templates; an existing item is never
// replaced, and a step that fails is skipped. Makes one folder level only: the
// folder that holds the profile folders must exist.
void ProvisionProfileFolder(const QString& folder);

// True when a server window, or another visible window of the program, has
// exactly this caption.
bool IsLoadedAndVisible(const QString& caption);

// True when an ordinary server window holds this profile.
bool IsProfileOpen(const QString& name);

// ---- Steps that every open of a profile shares --------------------------------

// A new server window in the main window with this caption, shown maximised
// and active; none when there is no main window.
ServerWindow NewServerWindow(const QString& caption);
// Sets the window's profile name; the window reloads its histories from the
// profile folder.
void SetProfileName(const ServerWindow& window, const QString& name);
// Starts the window's connection when the ConnectOnSelect setting reads as 1.
void ConnectWhenAsked(const ServerWindow& window);
// The list-refresh switches, the refresh times (1 to 999, else 30) and the
// kick delay (1 to 5, else 3) from a profile folder's settings.
void LoadListSettings(const ServerWindow& window, const QString& profileFolder);

} // namespace modProfiles
