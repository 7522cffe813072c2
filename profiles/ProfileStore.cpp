/*
 * Keeps server profiles as ini files with optional folders of the same name, and supplies the game
 * list and the datagram and verdict of the connection test. Names are checked with IsValidName
 * before profiles are read, written, renamed or removed. FilePath and FolderPath then settle the
 * spelling through resolveCase, so that names differing in letter case lead to one profile. Rename
 * and Remove also make modINIFile forget what it holds, since files have changed under it.
 */
#include "profiles/ProfileStore.h"

#include "core/Games.h"
#include "core/modEncrypt.h"
#include "core/modGeneral.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Cp1252.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProfileStore {

namespace {

// The game list: "Select a game..." first, then the seven games.
std::array<Game, 8> makeGameList() {
    std::array<Game, 8> list{};
    list[0] = {Games::NotConnected().profileText, "", Games::NotConnected().profileIcon};
    // Slot 0 is taken by the placeholder, so the games start at 1. The array has eight slots:
    // Games::All() must not yield more than seven.
    int i = 1;
    for (const Games::Game& g : Games::All())
        list[i++] = {g.profileText, g.code, g.profileIcon};
    return list;
}

// Filled during static initialisation, so Games::NotConnected() and Games::All() must already work
// then.
const std::array<Game, 8> kGames = makeGameList();

// A path that is there, whether as a file, a folder or a link (dangling included).
bool present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The entry of dir whose name equals name without regard to case; the exact
// spelling wins, and the exact spelling is returned when there is none.
QString resolveCase(const QString& dir, const QString& name, QDir::Filters kind) {
    // With Alpha.ini on a file system that tells letter case apart, a request for alpha.ini misses
    // the exact test and the loop returns the path of Alpha.ini.
    const QString exact = dir + QLatin1Char('/') + name;
    if (present(exact)) return exact;
    const QStringList entries =
        QDir(dir).entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir + QLatin1Char('/') + entry;
    return exact;
}

// Removes the plain files and the links directly in folder; links are
// removed as links, never followed.
void removeFilesIn(const QString& folder) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // isFile follows a link, so a link to a folder would fail that test; isSymLink catches it
        // first.
        if (entry.isSymLink() || entry.isFile()) QFile::remove(entry.absoluteFilePath());
    }
}

// A subfolder of the profile folder: its files, then the folder itself. A
// link in the subfolder's place is removed as a link.
void removeFolderWithFiles(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (!info.isDir()) return;
    removeFilesIn(folder);
    // rmdir takes empty folders only, so a folder nested in here keeps this one in place.
    QDir().rmdir(folder);
}

} // namespace

const std::array<Game, 8>& Games() {
    return kGames;
}

int GameIndexForCode(const QString& code) {
    if (code.isEmpty()) return 0;
    for (int i = 1; i < int(kGames.size()); ++i)
        if (code == QLatin1String(kGames[i].code)) return i;
    return 1;
}

int GameIcon(const QString& code) {
    for (int i = 1; i < int(kGames.size()); ++i)
        if (code == QLatin1String(kGames[i].code)) return kGames[i].icon;
    return kGames[0].icon;
}

bool IsValidName(const QString& name) {
    return modGeneral::IsSafeFileName(name);
}

QString InvalidNameMessage(const QString& name) {
    // Control characters show as question marks, so a line break in the name cannot split the
    // message.
    QString shown = name;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    return QStringLiteral("The profile name ''%1'' cannot be used.\r\n"
                          "A profile name must not be empty or only periods, and must not hold \"/\", "
                          "\"\\\", \"..\" or control characters.")
        .arg(shown);
}

QString Folder() {
    return App::File(QStringLiteral("Profiles"));
}

QString FilePath(const QString& name) {
    return resolveCase(Folder(), name + QStringLiteral(".ini"), QDir::Files);
}

QString FolderPath(const QString& name) {
    return resolveCase(Folder(), name, QDir::Dirs);
}

bool Exists(const QString& name) {
    return IsValidName(name) && present(FilePath(name));
}

QStringList List() {
    QStringList names;
    QDir dir(Folder());
    dir.setNameFilters({QStringLiteral("*.ini")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& file : dir.entryList()) {
        // Cuts the four characters of .ini. Name filters ignore letter case by default, so
        // Alpha.INI is listed too, as Alpha, and FilePath finds it again.
        const QString name = file.chopped(4);
        if (IsValidName(name)) names << name;
    }
    return names;
}

Profile Read(const QString& name) {
    Profile p;
    if (!IsValidName(name)) return p;
    const QString file = FilePath(name);
    p.ip = modINIFile::ReadIniValue(file, name, QStringLiteral("IP"));
    p.port = modINIFile::ReadIniValue(file, name, QStringLiteral("Port"));
    p.password = modEncrypt::UnscramblePassword(modINIFile::ReadIniValue(file, name, QStringLiteral("Rcon")));
    p.name = modINIFile::ReadIniValue(file, name, QStringLiteral("Name"));
    p.game = modINIFile::ReadIniValue(file, name, QStringLiteral("Game"));
    return p;
}

QString ReadGame(const QString& name) {
    if (!IsValidName(name)) return QString();
    return modINIFile::ReadIniValue(FilePath(name), name, QStringLiteral("Game"));
}

bool Write(const QString& name, const Profile& profile) {
    if (!IsValidName(name)) return false;
    if (!QFileInfo(Folder()).isDir() && !QDir().mkdir(Folder())) return false;
    const QString file = FilePath(name);
    // Created as a private file before the first value goes in, so the scrambled password does not
    // pass through a file others can read.
    if (!modGeneral::CreatePrivateFile(file)) return false;
    const std::pair<const char*, QString> keys[] = {
        {"IP", profile.ip},
        {"Port", profile.port},
        {"Rcon", modEncrypt::ScramblePassword(profile.password)},
        {"Name", profile.name},
        {"Game", profile.game},
    };
    bool ok = true;
    // The write stands left of the &&: after one key fails, the remaining keys are still written
    // and the result stays false.
    for (const auto& [key, value] : keys)
        ok = modINIFile::WriteIniValue(file, name, QLatin1String(key), value) && ok;
    modGeneral::MakePrivate(file);
    return ok;
}

RenameResult Rename(const QString& oldName, const QString& newName) {
    if (!IsValidName(oldName) || !IsValidName(newName)) return RenameResult::InvalidName;
    const QString oldFile = FilePath(oldName);
    if (!present(oldFile)) return RenameResult::SourceMissing;
    const QString oldFolder = FolderPath(oldName);
    // A name of another profile is taken; the profile's own (letter case
    // changed only) is not.
    const QString takenFile = FilePath(newName);
    const QString takenFolder = FolderPath(newName);
    // Renaming alpha to Alpha where the file system tells case apart: FilePath("Alpha") falls back
    // to the existing alpha.ini, which equals oldFile and is not taken. With a second profile
    // beta, renaming alpha to Beta finds beta.ini, which differs from oldFile, and is refused.
    if ((present(takenFile) && takenFile != oldFile) || (present(takenFolder) && takenFolder != oldFolder))
        return RenameResult::TargetExists;

    // Built from newName directly, as FilePath would give back the old spelling and a change of
    // letter case would do nothing.
    const QString newFile = Folder() + QLatin1Char('/') + newName + QStringLiteral(".ini");
    const QString newFolder = Folder() + QLatin1Char('/') + newName;
    if (newFile != oldFile && !QFile::rename(oldFile, newFile)) return RenameResult::Failed;
    // The settings files of both names (and of the folders) read afresh.
    modINIFile::ForgetAll();
    // A profile not opened yet has no folder and skips this step. If the folder cannot move, the
    // file is renamed back to its old name, so that the two stay paired.
    if (present(oldFolder) && newFolder != oldFolder && !QDir().rename(oldFolder, newFolder)) {
        if (newFile != oldFile) QFile::rename(newFile, oldFile);
        return RenameResult::Failed;
    }
    return RenameResult::Renamed;
}

RemoveResult Remove(const QString& name) {
    RemoveResult result;
    if (!IsValidName(name)) {
        result.folderRemoved = false;
        return result;
    }
    const QString folder = FolderPath(name);
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        QFile::remove(folder);
    } else if (info.isDir()) {
        // Subfolders beyond these three are not emptied; rmdir then fails and folderRemoved comes
        // out false.
        for (const char* sub : {"Chat", "FormData", "PB Screenshots"})
            removeFolderWithFiles(folder + QLatin1Char('/') + QLatin1String(sub));
        removeFilesIn(folder);
        QDir().rmdir(folder);
    }
    const QString file = FilePath(name);
    QFile::remove(file);
    modINIFile::ForgetAll();
    // Judged by what is on disk afterwards, so a file that was not there to begin with counts as
    // removed.
    result.fileRemoved = !present(file);
    result.folderRemoved = !present(folder);
    return result;
}

QByteArray TestDatagram(const QString& password, const QString& gameText) {
    Rcon::Form form = Rcon::Form::Rcon;
    for (const Games::Game& g : Games::All())
        if (gameText == QLatin1String(g.profileText)) form = Rcon::FormForGame(QLatin1String(g.code));
    return Rcon::BuildDatagram(password, QStringLiteral("mapname"), form);
}

TestVerdict JudgeTestReply(const QByteArray& datagram) {
    const QString text = Rcon::ToCrLf(Cp1252::decode(Rcon::RemovePrintHeaders(datagram, true)));
    // The same refusals end a connect: a refusal is never a success.
    switch (Rcon::RefusalIn(text)) {
    case Rcon::Refusal::WrongPassword:
        return TestVerdict::WrongPassword;
    case Rcon::Refusal::NoPassword:
        return TestVerdict::NoPassword;
    case Rcon::Refusal::None:
        break;
    }
    // Reached when no refusal line was found; whatever text is left then counts as success.
    if (!text.isEmpty()) return TestVerdict::Success;
    return TestVerdict::EmptyReply;
}

} // namespace ProfileStore
