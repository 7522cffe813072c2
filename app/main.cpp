/*
 * Sets up the application with its prompt and cursor hooks, then shows the main window before
 * loading it and runs the event loop, which closing the last window does not end.
 */
#include "platform/App.h"
#include "platform/BusyPointer.h"
#include "platform/Prompt.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCursor>

int main(int argc, char* argv[]) {
    App::KeepLargeBlocksOutOfTheHeap();
    QApplication app(argc, argv);
    Prompt::UseDialogs();
    QCoreApplication::setOrganizationName(App::ProductName);
    QCoreApplication::setApplicationName(App::ProductName);
    QCoreApplication::setApplicationVersion(App::Version);
    // The desktop entry the window belongs to (its icon and name in the
    // desktop's task list).
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTOR_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    App::ProvisionShippedFiles();
    // Qt stacks override cursors, so each call with true needs one with false: after two trues and
    // one false the wait cursor still shows.
    BusyPointer::SetShow([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });

    frmMain window;
    Prompt::SetOwner(&window);
    window.show();
    window.MDIForm_Load();
    return app.exec();
}
