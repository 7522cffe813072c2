#include "ServerWindowFixture.h"

#include "core/modDoEvent.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "server/AdminControlFile.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

class ServerWindowFixture::SteppedClock : public modDoEvent::Clock {
public:
    explicit SteppedClock(ServerWindowFixture& f) : f_(f), previous_(modDoEvent::SetClock(this)) {}
    ~SteppedClock() override { modDoEvent::SetClock(previous_); }
    void Wait(double seconds) override {
        f_.settle();
        f_.server.advance(int(seconds * 1000));
        f_.settle();
    }

private:
    ServerWindowFixture& f_;
    modDoEvent::Clock* previous_;
};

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
    ServerConnection* c = window->connection;
    for (UdpSocket* socket : {c->UDPClient, c->UDPPlayerlist, c->UDPPlayerLogger, c->UDPIncidental,
                              c->UDPSilentData, c->UDPNextMapNotify})
        QObject::connect(socket, &UdpSocket::DataArrival, window, [this] { ++arrivals_; });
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
    // The ticks come from tick(); the timer only says that the connect runs.
    window->tmrConnectProcess.setInterval(3600 * 1000);
    window->ConnectServer();
}

bool ServerWindowFixture::settle(int timeoutMs) {
    auto settled = [this] { return server.idle() && arrivals_ >= server.repliesSent(); };
    // On loopback a datagram waits in its peer's queue once it is written:
    // a few turns of the event loop carry a command and its reply.
    for (int turn = 0; turn < 20 && !settled(); ++turn)
        QCoreApplication::processEvents();
    if (settled() || QTest::qWaitFor(settled, timeoutMs)) return true;
    qWarning("The server's replies did not all arrive within %d ms; going on with what there is.", timeoutMs);
    return false;
}

void ServerWindowFixture::stepWaits() {
    server.holdDelayedReplies();
    if (!clock_) clock_ = std::make_unique<SteppedClock>(*this);
}

bool ServerWindowFixture::tick() {
    if (!window->tmrConnectProcess.isActive()) return false;
    window->tmrConnectProcess_Timer();
    // Everything sent has reached the server, and every answer the window.
    settle();
    return window->tmrConnectProcess.isActive();
}

bool ServerWindowFixture::runConnect(int maxTicks) {
    startConnect();
    for (int i = 0; i < maxTicks; ++i)
        if (!tick()) return true;
    return false;
}
