#include "platform/App.h"
#include "platform/Prompt.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(App::ProductName);
    QCoreApplication::setApplicationName(App::ProductName);
    QCoreApplication::setApplicationVersion(App::Version);
    QApplication::setQuitOnLastWindowClosed(false);

    App::ProvisionShippedFiles();

    frmMain window;
    Prompt::SetOwner(&window);
    window.show();
    window.MDIForm_Load();
    return app.exec();
}
