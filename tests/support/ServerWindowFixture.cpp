#include "ServerWindowFixture.h"

#include "core/modINIFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

ServerWindowFixture::ServerWindowFixture(const QString& gameCode) : game(gameCode) {
    main = std::make_unique<frmMain>();
    // The main window's own timers would talk to the fake server too; the
    // tests of those timers start them again.
    main->tmrServerOverview.stop();
    main->tmrPing.stop();
    window = new frmMainSub;
    main->AddServerWindow(window);
    window->lblProfile = QStringLiteral("Test");
    QDir().mkpath(home.file("Profiles/Test"));
    window->lblGameTag = game;
    window->txtServerIP->setText(QStringLiteral("127.0.0.1"));
    window->txtServerPORT->setText(QString::number(server.port()));
    window->txtServerRCON->setText(QStringLiteral("secret"));
    window->txtServerNAME->setText(QStringLiteral("Admin"));
}

ServerWindowFixture::~ServerWindowFixture() = default;

void ServerWindowFixture::connectSockets() {
    // The sockets as a finished connect leaves them, without its queries.
    window->ConnectServer();
    window->tmrConnectProcess.stop();
    window->pbConnectProcess->setValue(0);
    window->ckColorNames = false;
    window->txtConsole->clear();
    window->Tag = game;
}

void ServerWindowFixture::setPreference(const QString& section, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), section, key, value);
}
