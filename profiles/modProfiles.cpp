/*
 * Opens a stored profile in a server window of its own, step by step: window, folder with
 * databases, profile name, connection data, list settings, connection. The unnamed namespace holds
 * the steps; OpenProfile and OpenProfileAtStartup run them in different orders, and thin public
 * functions lend some of them to the limited open. The profile name must be set before useProfile,
 * which carries it over from the window. The window handle is tested again between steps, because
 * it turns empty when the window goes.
 */
#include "profiles/modProfiles.h"

#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "profiles/ProfileStore.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSubTabs.h"
#include "server/players/PlayerlistPage.h"

#include <QDir>
#include <QMdiSubWindow>

namespace modProfiles {

namespace {

// The databases a profile folder holds, in the order they are made.
constexpr const char* kDatabases[] = {"Chat/PlayerWarns.mdb", "Chat/CAList.mdb", "Chat/SIList.mdb",
                                      "Logging.mdb", "HistoryPlayers.mdb"};

// The two switches load one half of the settings each, so that the start-up open can take them at
// different moments.
void loadListSettings(const ServerWindow& w, const QString& folder, bool checks, bool numbers) {
    if (w) w.Context()->Features().playerlist->LoadListSettings(folder, checks, numbers);
}

void connectWhenAsked(const ServerWindow& w) {
    if (w && Preferences::IsOn(Preferences::ConnectOnSelect)) w.Context()->Run(WindowOperation::Connect);
}

void setProfileName(const ServerWindow& w, const QString& name) {
    if (!w) return;
    // Works on a copy of the whole profile, so that the other fields go back unchanged.
    ConnectionProfile profile = w.Connection()->Profile();
    profile.profileName = name;
    w.Connection()->UseProfile(profile);
    // A new profile name brings the window's histories from its folder.
    for (void (HistoryTab::*reload)() :
         {&HistoryTab::HistoryKICK, &HistoryTab::HistoryPB, &HistoryTab::HistoryIC})
        if (w) (w.Context()->Features().history->*reload)();
}

// The window holds the ordinary profile: its game (which the connect asks
// for until it has recognised the game), its server, and every Admin
// Control right.
void useProfile(const ServerWindow& w, const ProfileStore::Profile& p) {
    // Starts from a default profile: whatever is not copied below falls back to its default. Only
    // the name is taken from the window, so setProfileName has to run first.
    ConnectionProfile profile;
    profile.profileName = w.Connection()->ProfileName();
    profile.game = p.game;
    profile.address = p.ip;
    profile.port = p.port;
    profile.password = p.password;
    profile.name = p.name;
    w.Connection()->UseProfile(profile);
}

// A new server window with the profile's caption, maximised.
ServerWindow newWindow(const QString& name, const ServerWindow& built = {}) {
    if (!ServerWindows::HasHost()) {
        // The caller has handed over the prebuilt window and gets an empty handle back, so it is
        // deleted here.
        if (built) delete built.Widget();
        return {};
    }
    const ServerWindow w = built ? built : ServerWindows::Make();
    w.Widget()->setWindowTitle(name);
    ServerWindows::Show(w);
    // The frame around the window is looked up after Show and needs the caption as well; without
    // such a frame only the window itself is titled.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w.Widget()->parentWidget())) {
        sub->setWindowTitle(name);
        sub->showMaximized();
    }
    return w;
}

// True means stop: the user has been told by then, and the caller just leaves.
bool refuseInvalidName(const QString& name) {
    if (ProfileStore::IsValidName(name)) return false;
    Prompt::MsgBox(ProfileStore::InvalidNameMessage(name), Prompt::Buttons::Ok, Prompt::Icon::Critical);
    return true;
}

} // namespace

bool IsLoadedAndVisible(const QString& caption) {
    return ServerWindows::IsLoadedAndVisible(caption);
}

bool IsProfileOpen(const QString& name) {
    for (const ServerWindow& w : ServerWindows::All()) {
        // A limited window does not count as holding the ordinary profile. For the others the name
        // or the caption is enough, in any case: "Main" matches "MAIN".
        if (w.Connection()->Profile().adminControl) continue;
        if (w.Connection()->ProfileName().compare(name, Qt::CaseInsensitive) == 0 ||
            w.Widget()->windowTitle().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ProvisionProfileFolder(const QString& folder) {
    // The folder itself stands first, since mkdir makes a single level and the other two lie
    // inside it. Three of the databases below need Chat in turn.
    for (const QString& dir : {folder, folder + "/FormData", folder + "/Chat"})
        if (!modGeneral::IsDirectory(dir)) QDir().mkdir(dir);
    for (const char* database : kDatabases) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(database);
        if (!modGeneral::FileExists(target)) Database::CreateFromTemplate(QLatin1String(database), target);
    }
}

ServerWindow OpenProfile(const QString& name) {
    if (refuseInvalidName(name)) return {};
    if (IsLoadedAndVisible(name)) {
        Prompt::MsgBox(QStringLiteral("This profile is already open."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        return {};
    }
    const ServerWindow w = newWindow(name);
    if (!w) return {};
    const QString folder = ProfileStore::FolderPath(name);
    ProvisionProfileFolder(folder);
    setProfileName(w, name);
    if (!w) return {};
    // Replaces the window's whole connection profile, so it comes before the connect that uses it.
    useProfile(w, ProfileStore::Read(name));
    connectWhenAsked(w);
    // The connect process runs on the window's timer, so the list settings
    // are in place before it reaches the player lists.
    loadListSettings(w, folder, true, true);
    return w;
}

ServerWindow OpenProfileAtStartup(const QString& name, const ServerWindow& built) {
    if (refuseInvalidName(name)) {
        // No window has taken `built` over yet at this point; after this, newWindow answers for
        // it.
        if (built) delete built.Widget();
        return {};
    }
    const ServerWindow w = newWindow(name, built);
    if (!w) return {};
    const QString folder = ProfileStore::FolderPath(name);
    setProfileName(w, name);
    if (!w) return {};
    useProfile(w, ProfileStore::Read(name));
    // The check settings are read before the folder is made ready, the numbers after it, and the
    // connection starts last.
    loadListSettings(w, folder, true, false);
    ProvisionProfileFolder(folder);
    loadListSettings(w, folder, false, true);
    connectWhenAsked(w);
    return w;
}

ServerWindow NewServerWindow(const QString& caption) {
    return newWindow(caption);
}

void SetProfileName(const ServerWindow& window, const QString& name) {
    setProfileName(window, name);
}

void ConnectWhenAsked(const ServerWindow& window) {
    connectWhenAsked(window);
}

void LoadListSettings(const ServerWindow& window, const QString& profileFolder) {
    loadListSettings(window, profileFolder, true, true);
}

} // namespace modProfiles
