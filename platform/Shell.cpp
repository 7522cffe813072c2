/*
 * Hands targets to the desktop and starts programs detached, unless a replacement function is set,
 * which then gets the arguments untouched and decides the result.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace Shell {

namespace {
Opener g_opener;
Launcher g_launcher;
} // namespace

bool Open(const QString& target) {
    if (g_opener) return g_opener(target);
    if (target.isEmpty()) return false;
    // A target without "://" is a path: docs/a.txt becomes a file URL, resolved against the
    // current directory.
    const QUrl url = target.contains(QLatin1String("://"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool Start(const QString& program, const QStringList& args, const QString& folder) {
    if (g_launcher) return g_launcher(program, args, folder);
    return QProcess::startDetached(program, args, folder);
}

void SetOpener(Opener opener) {
    g_opener = std::move(opener);
}
void SetLauncher(Launcher launcher) {
    g_launcher = std::move(launcher);
}

} // namespace Shell
