#include "ServerWindowFixture.h"

#include "core/modINIFile.h"
#include "server/AdminControlFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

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

void ServerWindowFixture::asAdminControl(const QString& rcon, const QString& fileId,
                                         const QStringList& lines) {
    AdminControl::Decoded decoded;
    decoded.status = AdminControl::DecodeStatus::Decoded;
    decoded.lines =
        QStringList{rcon, QStringLiteral("127.0.0.1"), QString::number(server.port()), fileId} + lines;
    decoded.plainText = decoded.lines.join(QLatin1String("\r\n"));
    window->SetAdminControl(decoded);
}

void ServerWindowFixture::setPreference(const QString& section, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), section, key, value);
}

void ServerWindowFixture::startConnect() {
    if (!counting_) {
        QObject::connect(
            window->connection, &ServerConnection::consoleText, window, [this](const QString& text) {
                static const QString echo =
                    QStringLiteral("\r\n") + QString(22, QLatin1Char('-')) + QStringLiteral("\r\n[");
                if (text.startsWith(echo)) ++echoes_;
            });
        // Every socket's replies count: the connect's last step asks the
        // player lists on theirs.
        QObject::connect(window->connection, &ServerConnection::bufferChanged, window,
                         [this] { ++arrivals_; });
        QObject::connect(window->connection, &ServerConnection::statusReply, window, [this] { ++arrivals_; });
    }
    counting_ = true;
    // The ticks come from tick(); the timer only says that the connect runs.
    window->tmrConnectProcess.setInterval(3600 * 1000);
    window->ConnectServer();
}

bool ServerWindowFixture::tick() {
    if (!window->tmrConnectProcess.isActive()) return false;
    window->tmrConnectProcess_Timer();
    auto rconReceived = [this] {
        int n = 0;
        for (const auto& r : server.received())
            if (r.rcon) ++n;
        return n;
    };
    // Everything sent has reached the server, and every answer the window.
    const bool answered =
        QTest::qWaitFor([&] { return rconReceived() >= echoes_ && arrivals_ >= server.repliesSent(); }, 5000);
    if (!answered) qWarning("The server did not answer within 5 s; the next tick reads what there is.");
    return window->tmrConnectProcess.isActive();
}

bool ServerWindowFixture::runConnect(int maxTicks) {
    startConnect();
    for (int i = 0; i < maxTicks; ++i)
        if (!tick()) return true;
    return false;
}
