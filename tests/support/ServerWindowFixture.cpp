#include "ServerWindowFixture.h"

#include "core/modINIFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QLineEdit>

ServerWindowFixture::ServerWindowFixture(const QString& gameCode) : game(gameCode) {
    main = std::make_unique<frmMain>();
    window = new frmMainSub;
    main->AddServerWindow(window);
    window->lblProfile = QStringLiteral("Test");
    window->lblGameTag = game;
    window->txtServerIP->setText(QStringLiteral("127.0.0.1"));
    window->txtServerPORT->setText(QString::number(server.port()));
    window->txtServerRCON->setText(QStringLiteral("secret"));
    window->txtServerNAME->setText(QStringLiteral("Admin"));
}

ServerWindowFixture::~ServerWindowFixture() = default;

void ServerWindowFixture::connectSockets() {
    window->ConnectServer();
    window->Tag = game;
}

void ServerWindowFixture::setPreference(const QString& section, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), section, key, value);
}
