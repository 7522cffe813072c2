#include "profiles/modProfiles.h"

#include "core/Preferences.h"
#include "core/modGeneral.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "profiles/ProfileStore.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

namespace modProfiles {

namespace {

// The databases a profile folder holds, in the order they are made.
constexpr const char* kDatabases[] = {"Chat/PlayerWarns.mdb", "Chat/CAList.mdb", "Chat/SIList.mdb",
                                      "Logging.mdb", "HistoryPlayers.mdb"};

// A switch stored as 0 or 1 ticks or clears the box; any other value
// leaves it as it is.
void setCheck(QCheckBox* box, const Preferences::Key& key, const QString& folder) {
    const auto value = Preferences::Number(key, folder);
    if (!value) return;
    if (*value == 0) box->setChecked(false);
    if (*value == 1) box->setChecked(true);
}

void loadListSettings(frmMainSub* w, const QString& folder, bool checks, bool numbers) {
    using namespace Preferences;
    if (checks) {
        setCheck(w->ckPlayerlistPRefresh, PRefreshEnabled, folder);
        setCheck(w->ckPlayerlistPBRefresh, PBRefreshEnabled, folder);
    }
    if (numbers) {
        w->txtPlayerlistPRefresh->setText(Text(PRefreshTime, folder));
        w->txtPlayerlistPBRefresh->setText(Text(PBRefreshTime, folder));
        w->txtPlayerlistPDelay->setText(Text(KickDelay, folder));
    }
}

void grantAllRights(frmMainSub* w) {
    for (bool* right : {&w->ckAC_IC, &w->ckAC_IC_Welcome, &w->ckAC_IC_BW_Warn, &w->ckAC_IC_BW_Kick,
                        &w->ckAC_IC_BW_Ban, &w->ckAC_IC_AD_Warn, &w->ckAC_IC_AD_Kick, &w->ckAC_IC_AD_Ban,
                        &w->ckAC_IC_CallAdmin, &w->ckAC_NextMapNotify})
        *right = true;
}

void connectWhenAsked(frmMainSub* w) {
    if (Preferences::IsOn(Preferences::ConnectOnSelect)) w->ConnectServer();
}

void setProfileName(frmMainSub* w, const QString& name) {
    w->lblProfile = name;
    // A new profile name brings the window's histories from its folder.
    w->HistoryKICK();
    w->HistoryPB();
    w->HistoryIC();
}

void fillServerFields(frmMainSub* w, const ProfileStore::Profile& p) {
    w->txtServerIP->setText(p.ip);
    w->txtServerPORT->setText(p.port);
    w->txtServerRCON->setText(p.password);
    w->txtServerNAME->setText(p.name);
}

// A new server window with the profile's caption, maximised.
frmMainSub* newWindow(const QString& name, frmMainSub* built = nullptr) {
    if (!frmMainSub::HasHost()) {
        delete built;
        return nullptr;
    }
    auto* w = built ? built : new frmMainSub;
    w->setWindowTitle(name);
    frmMainSub::Show(w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->setWindowTitle(name);
        sub->showMaximized();
    }
    return w;
}

bool refuseInvalidName(const QString& name) {
    if (ProfileStore::IsValidName(name)) return false;
    Prompt::MsgBox(ProfileStore::InvalidNameMessage(name), Prompt::Buttons::Ok, Prompt::Icon::Critical);
    return true;
}

} // namespace

bool IsLoadedAndVisible(const QString& caption) {
    return frmMainSub::IsLoadedAndVisible(caption);
}

bool IsProfileOpen(const QString& name) {
    for (frmMainSub* w : frmMainSub::Windows()) {
        if (w->ckACEnabled) continue;
        if (w->lblProfile.compare(name, Qt::CaseInsensitive) == 0 ||
            w->windowTitle().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ProvisionProfileFolder(const QString& folder) {
    for (const QString& dir : {folder, folder + "/FormData", folder + "/Chat"})
        if (!modGeneral::IsDirectory(dir)) QDir().mkdir(dir);
    for (const char* database : kDatabases) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(database);
        if (!modGeneral::FileExists(target)) Database::CreateFromTemplate(QLatin1String(database), target);
    }
}

frmMainSub* OpenProfile(const QString& name) {
    if (refuseInvalidName(name)) return nullptr;
    if (IsLoadedAndVisible(name)) {
        Prompt::MsgBox(QStringLiteral("This profile is already open."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        return nullptr;
    }
    QPointer<frmMainSub> w = newWindow(name);
    if (!w) return nullptr;
    const QString folder = ProfileStore::FolderPath(name);
    ProvisionProfileFolder(folder);
    setProfileName(w, name);
    QCoreApplication::processEvents();
    if (!w) return nullptr;

    w->frameACConnection->hide();
    w->frameConnection->show();
    const ProfileStore::Profile profile = ProfileStore::Read(name);
    fillServerFields(w, profile);
    QCoreApplication::processEvents();
    if (!w) return nullptr;

    if (!profile.game.isEmpty()) w->lblGameTag = profile.game;
    w->ckACEnabled = false;
    grantAllRights(w);
    w->txtFileID.clear();
    connectWhenAsked(w);
    // The connect process runs on the window's timer, so the list settings
    // are in place before it reaches the player lists.
    loadListSettings(w, folder, true, true);
    return w;
}

frmMainSub* OpenProfileAtStartup(const QString& name, frmMainSub* built) {
    if (refuseInvalidName(name)) {
        delete built;
        return nullptr;
    }
    frmMainSub* w = newWindow(name, built);
    if (!w) return nullptr;
    const QString folder = ProfileStore::FolderPath(name);
    setProfileName(w, name);
    const ProfileStore::Profile profile = ProfileStore::Read(name);
    fillServerFields(w, profile);
    w->lblGameTag = profile.game;
    loadListSettings(w, folder, true, false);
    ProvisionProfileFolder(folder);
    loadListSettings(w, folder, false, true);
    grantAllRights(w);
    connectWhenAsked(w);
    return w;
}

frmMainSub* NewServerWindow(const QString& caption) {
    return newWindow(caption);
}

void SetProfileName(frmMainSub* window, const QString& name) {
    setProfileName(window, name);
}

void ConnectWhenAsked(frmMainSub* window) {
    connectWhenAsked(window);
}

void LoadListSettings(frmMainSub* window, const QString& profileFolder) {
    loadListSettings(window, profileFolder, true, true);
}

} // namespace modProfiles
