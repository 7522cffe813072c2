#include "profiles/modLimitedProfiles.h"

#include "core/frmWait.h"
#include "core/modGeneral.h"
#include "core/modINIFile.h"
#include "core/modSaveLoadText.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/frmMainSub.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

namespace modLimitedProfiles {

namespace {

// Flag line names and the right each one sets, in the order of the file.
struct FlagBox {
    const char* flag;
    int frmMainSub::*box;
};
constexpr FlagBox kFlagBoxes[] = {
    {"IngameChat", &frmMainSub::ckAC_IC},
    {"IngameChatWelcome", &frmMainSub::ckAC_IC_Welcome},
    {"IngameChatBadWordsWarn", &frmMainSub::ckAC_IC_BW_Warn},
    {"IngameChatBadWordsKick", &frmMainSub::ckAC_IC_BW_Kick},
    {"IngameChatBadWordsBan", &frmMainSub::ckAC_IC_BW_Ban},
    {"IngameChatAdvertisingWarn", &frmMainSub::ckAC_IC_AD_Warn},
    {"IngameChatAdvertisingKick", &frmMainSub::ckAC_IC_AD_Kick},
    {"IngameChatAdvertisingBan", &frmMainSub::ckAC_IC_AD_Ban},
    {"IngameChatCallAdmin", &frmMainSub::ckAC_IC_CallAdmin},
    {"NextMapNotification", &frmMainSub::ckAC_NextMapNotify},
};

// The files of the chat folder besides the databases, made from Tempfiles/Chat.
constexpr const char* kWarningLists[] = {"PlayerWarns.codvn", "PlayerWarnsAdvertisement.codvn"};

void closeWindow(frmMainSub* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void copyWhenMissing(const QString& folder, const QString& file) {
    const QString target = folder + QStringLiteral("/Chat/") + file;
    if (!modGeneral::FileExists(target))
        QFile::copy(App::File(QStringLiteral("Tempfiles/Chat/") + file), target);
}

} // namespace

QString ChatClientFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("chatlet.exe");
#else
    return QStringLiteral("chatlet");
#endif
}

void ProvisionLimitedChatFiles(const QString& profileFolder) {
    if (!modGeneral::FileExists(profileFolder + QStringLiteral("/Chat/") + ChatClientFileName())) {
        const QString chat = profileFolder + QStringLiteral("/Chat");
        if (!modGeneral::IsDirectory(chat)) QDir().mkdir(chat);
        copyWhenMissing(profileFolder, ChatClientFileName());
    }
    for (const char* list : kWarningLists)
        copyWhenMissing(profileFolder, QLatin1String(list));
}

void ApplyDecodedFile(frmMainSub* window, const modAdminControl::Decoded& decoded) {
    const QStringList& lines = decoded.lines;
    window->txtAC_FileContent = decoded.plainText;
    window->lblACRcon = lines.value(0);
    window->txtACServerIP->setText(lines.value(1));
    window->txtACServerPORT->setText(lines.value(2));
    window->txtFileID = lines.value(3);

    // A right without its flag line stays withheld.
    for (const FlagBox& f : kFlagBoxes)
        window->*f.box = 0;
    window->lstACFileContent.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        for (const FlagBox& f : kFlagBoxes) {
            const QString flag = QLatin1String(f.flag);
            if (line == flag + QLatin1String("=1")) window->*f.box = 1;
            if (line == flag + QLatin1String("=0")) window->*f.box = 0;
        }
        // The password, address and port are no command prefixes.
        if (i >= 3) window->lstACFileContent << line;
    }

    window->frameACConnection->show();
    window->frameConnection->hide();
    window->ckACEnabled = 1;
}

frmMainSub* OpenLimitedProfile(const QString& name) {
    if (!modAdminControl::IsValidName(name)) return nullptr;
    const QString limited = modAdminControl::LimitedProfileName(name);
    if (modProfiles::IsLoadedAndVisible(limited)) {
        Prompt::MsgBox(QStringLiteral("This profile is already open."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information);
        return nullptr;
    }

    QPointer<frmMainSub> w = modProfiles::NewServerWindow(limited);
    if (!w) return nullptr;
    const QString folder = modAdminControl::LimitedProfileFolder(name);
    modProfiles::ProvisionProfileFolder(folder);
    modProfiles::SetProfileName(w, limited);
    QCoreApplication::processEvents();
    if (!w) return nullptr;

    w->txtAC_FileContent.clear();
    const QString cipher = modSaveLoadText::LoadText(modAdminControl::FilePath(name));

    // The file password and the nickname are asked once and kept in the
    // side file (readable by the user only).
    const QString side = modAdminControl::SideFilePath(name);
    QString password = modINIFile::ReadIniValue(side, limited, QStringLiteral("pw"));
    if (password.isEmpty()) {
        password = Prompt::InputBox(QStringLiteral("Enter the password to use this Admin Control file."),
                                    QStringLiteral("File password"), QString(), true);
        modAdminControl::WriteSideFileValue(name, QStringLiteral("pw"), password);
    }
    if (modINIFile::ReadIniValue(side, limited, QStringLiteral("Name")).isEmpty()) {
        const QString nickname = Prompt::InputBox(QStringLiteral("Enter a nickname to use with the profile."),
                                                  QStringLiteral("Nickname"));
        modAdminControl::WriteSideFileValue(name, QStringLiteral("Name"), nickname);
    }
    ProvisionLimitedChatFiles(folder);

    QCoreApplication::processEvents();
    if (!w) return nullptr;
    QPointer<frmWait> wait = new frmWait(frmWait::Kind::Profile, w->window());
    wait->show();
    const auto dropWaitFromTop = [&wait] {
        if (!wait) return;
        wait->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        wait->show();
    };
    // The decoder tells the user what went wrong; after a wrong password it
    // has emptied the stored one. Whatever failed, the window it was opened
    // for goes, and no other.
    const modAdminControl::Decoded decoded =
        modAdminControl::DecodeAdminControlFile(cipher, password, limited, dropWaitFromTop);
    if (!decoded.ok() || !w) {
        delete wait;
        if (w) closeWindow(w);
        return nullptr;
    }

    ApplyDecodedFile(w, decoded);
    // The histories now come from the limited profile's own folder.
    modProfiles::SetProfileName(w, limited);
    w->txtACServerNAME->setText(modINIFile::ReadIniValue(side, limited, QStringLiteral("Name")));
    delete wait;

    // The connect process runs on the window's timer, so the list settings
    // are in place before it reaches the player lists.
    modProfiles::ConnectWhenAsked(w);
    modProfiles::LoadListSettings(w, folder);
    return w;
}

} // namespace modLimitedProfiles
