#include "platform/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace App {

QString Path() {
    QString path = qEnvironmentVariable("CODVANTOR_HOME");
    if (path.isEmpty()) {
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + ProductName;
    }
    path = QDir::cleanPath(QDir(path).absolutePath());
    // Made once per folder: every preference read asks for a path here.
    thread_local QString made;
    if (path != made) {
        QDir().mkpath(path);
        made = path;
    }
    return path;
}

QString File(const QString& relative) {
    return Path() + "/" + relative;
}

// The install layout, from the executable's folder (bin/): where the
// shipped files and the chat client were installed. Set by the build.
#ifndef VANTOR_DATA_FROM_BIN
#define VANTOR_DATA_FROM_BIN "../share/codvantor"
#endif
#ifndef VANTOR_CHATLET_FROM_BIN
#define VANTOR_CHATLET_FROM_BIN "chatlet"
#endif

// The build's chat client among the build folder's shipped files.
const char* const kShippedChatlet = "Tempfiles/Chat/chatlet";

QString ShippedDataPath() {
    const QString given = qEnvironmentVariable("VANTOR_DATA_DIR");
    if (!given.isEmpty()) return QDir::cleanPath(given);
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& folder : {bin + "/data", bin, bin + "/" + VANTOR_DATA_FROM_BIN}) {
        if (QFileInfo(folder + "/Tempfiles").isDir()) return QDir::cleanPath(folder);
    }
    return {};
}

QString Chatlet() {
    const QString given = qEnvironmentVariable("VANTOR_CHATLET");
    if (!given.isEmpty()) return QFileInfo(given).isFile() ? QDir::cleanPath(given) : QString();
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + VANTOR_CHATLET_FROM_BIN);
    if (QFileInfo(installed).isFile()) return installed;
    const QString shipped = ShippedDataPath();
    if (shipped.isEmpty()) return {};
    const QString built = shipped + "/" + kShippedChatlet;
    return QFileInfo(built).isFile() ? built : QString();
}

namespace {

bool isRefreshedFolder(const QString& relative) {
    static const QStringList folders{"Lang", "Tempfiles", "Styles", "Sounds", "res"};
    const QString top = relative.section('/', 0, 0);
    return relative.contains('/') && folders.contains(top);
}

// Copies one shipped file into the program folder: a missing one always, a
// present one only in the shipped folders and when it is older.
void bringIn(const QString& from, const QString& relative) {
    const QString to = File(relative);
    const QFileInfo existing(to);
    if (existing.exists()) {
        if (!isRefreshedFolder(relative)) return;
        if (existing.lastModified() >= QFileInfo(from).lastModified()) return;
        QFile::remove(to);
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (QFile::copy(from, to)) {
        QFile(to).setPermissions(QFile(to).permissions() | QFile::WriteOwner);
    }
}
} // namespace

void ProvisionShippedFiles() {
    // The folders the user's own files live in; MapsCustom holds one folder
    // of custom map pictures per game, as the program ships them.
    for (const char* folder :
         {"Profiles", "ProfilesAC", "Logs/MessagingCenter", "MapsCustom/CoD", "MapsCustom/CoDUO",
          "MapsCustom/CoD2", "MapsCustom/CoD4", "MapsCustom/CoD5", "MapsCustom/CoD6", "MapsCustom/CoD7"})
        QDir().mkpath(File(QLatin1String(folder)));
    const QString source = ShippedDataPath();
    if (!source.isEmpty() && QFileInfo(source).isDir()) {
        QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString relative = QDir(source).relativeFilePath(from);
            // The chat client runs from where it is: no program comes into the admin's folder.
            if (relative != QLatin1String(kShippedChatlet)) bringIn(from, relative);
        }
    }
    // The copy an earlier version kept there goes.
    QFile::remove(File(QLatin1String(kShippedChatlet)));
}

void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    // The library's own starting value, held: setting it turns off the
    // raising.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace App
