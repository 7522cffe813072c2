#pragma once
// Opening files, folders and web addresses, and starting programs. Tests
// replace both with recorders.
#include <QString>
#include <QStringList>
#include <functional>

namespace Shell {

using Opener = std::function<bool(const QString& target)>;
using Launcher = std::function<bool(const QString& program, const QStringList& args, const QString& folder)>;

// Opens a file, folder or web address with the desktop's handler.
bool Open(const QString& target);
// Starts a program detached, never through a command shell.
bool Start(const QString& program, const QStringList& args, const QString& folder);

// Replace the real ones (an empty function restores them).
void SetOpener(Opener opener);
void SetLauncher(Launcher launcher);

} // namespace Shell
