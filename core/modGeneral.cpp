#include "core/modGeneral.h"

#include "platform/Shell.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace modGeneral {

void OpenWithShell(QWidget*, const QString& target) {
    Shell::Open(target);
}

void CopyToClipboard(const QString& text) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->clipboard()->clear();
        app->clipboard()->setText(text);
    }
}

bool IsFileInUse(const QString& path) {
    QFile f(path);
    if (!f.exists()) return false;
    if (f.open(QIODevice::ReadOnly)) return false;
    return f.error() == QFileDevice::OpenError && !QFileInfo(path).isReadable();
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace modGeneral
