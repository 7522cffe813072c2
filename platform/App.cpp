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

QString ShippedDataPath() {
    QString path = qEnvironmentVariable("VANTOR_DATA_DIR");
    if (path.isEmpty()) path = QCoreApplication::applicationDirPath() + "/data";
    return QDir::cleanPath(path);
}

namespace {
bool isRefreshedFolder(const QString& relative) {
    static const QStringList folders{"Lang", "Tempfiles", "Styles", "Sounds", "res"};
    const QString top = relative.section('/', 0, 0);
    return relative.contains('/') && folders.contains(top);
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
    if (!QFileInfo(source).isDir()) return;
    const QString target = Path();
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = QDir(source).relativeFilePath(from);
        const QString to = target + "/" + relative;
        const QFileInfo existing(to);
        if (existing.exists()) {
            if (!isRefreshedFolder(relative)) continue;
            if (existing.lastModified() >= QFileInfo(from).lastModified()) continue;
            QFile::remove(to);
        }
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (QFile::copy(from, to)) {
            QFile(to).setPermissions(QFile(to).permissions() | QFile::WriteOwner);
        }
    }
}

void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    // The library's own starting value, held: setting it turns off the
    // raising.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace App
