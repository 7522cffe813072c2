// The two utilities of modGeneral that need the desktop; the rest of the
// module has no windows and lives in modGeneral.cpp.
#include "core/modGeneral.h"

#include "platform/Shell.h"

#include <QClipboard>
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

} // namespace modGeneral
