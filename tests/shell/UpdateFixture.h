#pragma once
// What the update page's tests share: a program folder whose web host is a
// fake server, and recorders for the sound, the opener and the launcher.
#include "FakeHttpServer.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/Shell.h"
#include "platform/Sound.h"

#include <QStringList>

struct UpdateFixture {
    TestHome home;
    FakeHttpServer server;
    QStringList sounds, opened, started;

    explicit UpdateFixture(bool withWebHost = true) {
        if (withWebHost) setting("WebHost", server.host());
        Sound::SetPlayer([this](const QString& file) { sounds << file; });
        Shell::SetOpener([this](const QString& target) {
            opened << target;
            return true;
        });
        Shell::SetLauncher([this](const QString& program, const QStringList&, const QString&) {
            started << program;
            return true;
        });
    }
    ~UpdateFixture() {
        Sound::SetPlayer({});
        Shell::SetOpener({});
        Shell::SetLauncher({});
    }
    void setting(const QString& key, const QString& value) const {
        modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", key, value);
    }
    QList<QByteArray> paths() const {
        QList<QByteArray> out;
        for (const auto& r : server.requests())
            out << r.path;
        return out;
    }
};
