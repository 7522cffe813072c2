#pragma once
// The FTP windows' world: a main window with the server window of profile
// "Test" active, and a real FTP server with the fixture tree.
#include "FtpTestServer.h"
#include "ServerWindowFixture.h"
#include "core/modINIFile.h"

#include <QLineEdit>
#include <QString>

struct FtpWindowFixture {
    FtpWindowFixture() { server.plantFixtureTree(); }

    QString profileFile() const { return fixture.home.file(QStringLiteral("Profiles/Test/Preferences.ini")); }
    // Writes a key of the profile's [FTP Settings] as it stands.
    void store(const QString& key, const QString& value) const {
        modINIFile::WriteIniValue(profileFile(), QStringLiteral("FTP Settings"), key, value);
    }
    // Fills a settings window's boxes with the server's login.
    template <typename Settings> void typeLogin(Settings* w) const {
        w->txtFTPIP->setText(QStringLiteral("127.0.0.1"));
        w->txtFTPPort->setText(QString::number(server.port()));
        w->txtFTPUsername->setText(server.user);
        w->txtFTPPassword->setText(server.password);
    }

    ServerWindowFixture fixture;
    FtpTestServer server;
};
