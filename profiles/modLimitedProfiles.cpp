#include "profiles/modLimitedProfiles.h"

#include "core/frmWait.h"
#include "core/modGeneral.h"
#include "core/modINIFile.h"
#include "core/modSaveLoadText.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/WindowContext.h"
#include "server/connection/model/AdminControlFile.h"
#include "server/connection/model/ServerConnection.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace modLimitedProfiles {

namespace {

void closeWindow(const ServerWindow& window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.Widget()->parentWidget()))
        sub->close();
    else
        window.Widget()->close();
}

} // namespace

ServerWindow OpenLimitedProfile(const QString& name) {
    if (!modAdminControl::IsValidName(name)) return {};
    const QString limited = modAdminControl::LimitedProfileName(name);
    if (modProfiles::IsLoadedAndVisible(limited)) {
        Prompt::MsgBox(QStringLiteral("This profile is already open."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        return {};
    }

    // The file first: one that is gone or cannot be read is said so before
    // a window, a folder or a question comes.
    const QString path = modAdminControl::FilePath(name);
    const bool exists = modGeneral::FileExists(path);
    const QString cipher = modSaveLoadText::LoadText(path); // a file that is gone is said so here
    if (!exists) return {};
    if (const auto message = modAdminControl::MessageFor(modAdminControl::CheckFileForm(cipher));
        !message.text.isEmpty()) {
        Prompt::MsgBox(message.text, Prompt::Buttons::Ok, Prompt::Icon::Critical, message.title);
        return {};
    }

    const ServerWindow w = modProfiles::NewServerWindow(limited);
    if (!w) return {};
    const QString folder = modAdminControl::LimitedProfileFolder(name);
    modProfiles::ProvisionProfileFolder(folder);
    modProfiles::SetProfileName(w, limited);

    // The file password and the nickname are asked once and kept in the
    // side file (readable by the user only).
    const QString side = modAdminControl::SideFilePath(name);
    QString password = modAdminControl::ReadSidePassword(name);
    if (password.isEmpty()) {
        bool entered = false;
        password = Prompt::InputBox(QStringLiteral("Enter the password to use this Admin Control file."),
                                    QStringLiteral("File password"), QString(), true, &entered);
        if (!entered) {
            // Cancel cancels the open.
            if (w) closeWindow(w);
            return {};
        }
        modAdminControl::WriteSidePassword(name, password);
    }
    if (modINIFile::ReadIniValue(side, limited, QStringLiteral("Name")).isEmpty()) {
        const QString nickname = Prompt::InputBox(QStringLiteral("Enter a nickname to use with the profile."),
                                                  QStringLiteral("Nickname"));
        modAdminControl::WriteSideFileValue(name, QStringLiteral("Name"), nickname);
    }

    // The boxes run the event loop: the window may have gone meanwhile.
    if (!w) return {};
    QPointer<frmWait> wait = new frmWait(frmWait::Kind::Profile, w.Widget()->window());
    wait->show();
    const auto dropWaitFromTop = [&wait] {
        if (!wait) return;
        wait->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        wait->show();
    };
    // Whatever failed, the window it was opened for goes, and no other.
    const modAdminControl::Decoded decoded = modAdminControl::DecodeAdminControlFile(cipher, password);
    if (const auto message = modAdminControl::MessageFor(decoded.status); !message.text.isEmpty()) {
        dropWaitFromTop();
        Prompt::MsgBox(message.text, Prompt::Buttons::Ok, Prompt::Icon::Critical, message.title);
    }
    // A wrong password is asked again at the next open.
    if (decoded.status == modAdminControl::DecodeStatus::WrongPassword)
        modAdminControl::WriteSidePassword(name, QString());
    if (!decoded.ok() || !w) {
        delete wait;
        if (w) closeWindow(w);
        return {};
    }

    w.Connection()->UseProfile(AdminControl::LimitedProfile(w.Connection()->Profile(), decoded));
    // The histories now come from the limited profile's own folder.
    modProfiles::SetProfileName(w, limited);
    if (w) {
        ConnectionProfile profile = w.Connection()->Profile();
        profile.acName = modINIFile::ReadIniValue(side, limited, QStringLiteral("Name"));
        w.Connection()->UseProfile(profile);
    }
    delete wait;

    // The connect process runs on the window's timer, so the list settings
    // are in place before it reaches the player lists.
    modProfiles::ConnectWhenAsked(w);
    modProfiles::LoadListSettings(w, folder);
    return w;
}

} // namespace modLimitedProfiles
