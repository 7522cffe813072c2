#include "ServerWindowFixture.h"
#include "server/players/PlayerMenuButton.h"

#include "TestClock.h"
#include "TestWait.h"

#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "server/ServerWindows.h"
#include "server/connection/AdminControlFile.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCoreApplication>

#include <QDir>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

class SteppedWindow::Clock : public TestWait::Clock {
public:
    explicit Clock(SteppedWindow& steps) : steps_(steps), previous_(TestWait::SetClock(this)) {}
    ~Clock() override { TestWait::SetClock(previous_); }
    void Wait(double seconds) override { steps_.advance(int(seconds * 1000)); }
    // The program's timers run when the test lets their time pass (advance,
    // or a settle, which runs them in order).
    void After(double seconds, std::function<void()> step) override {
        steps_.meanwhile(int(seconds * 1000), std::move(step));
    }

private:
    SteppedWindow& steps_;
    TestWait::Clock* previous_;
};

SteppedWindow::SteppedWindow(frmMainSub* window, FakeGameServer& server) : window_(window), server_(server) {
    ServerConnection* c = window->connection;
    // Only this server's replies count: a window aimed at another server
    // meanwhile (another SteppedWindow's) hears that one's. Each counts at
    // the local port that took it: the question sockets' ports are read
    // when the connection is told of the datagram, before the program
    // answers it (a question sent from the answer may move its socket to a
    // fresh port), and the datagram counted once the answer is done.
    auto portOf = [this](const UdpSocket* socket) -> quint16 {
        return socket->RemotePort == server_.port() ? socket->BoundPort() : 0;
    };
    auto count = [this](quint16 port) {
        if (port) ++arrivals_[port];
    };
    QObject::connect(c, &ServerConnection::replyDatagram, &context_, [this, c, portOf] {
        readingPorts_ = {portOf(c->UDPClient), portOf(c->UDPQueries)};
    });
    QObject::connect(c->UDPClient, &UdpSocket::DataArrival, &context_,
                     [this, count] { count(readingPorts_.first); });
    QObject::connect(c->UDPQueries, &UdpSocket::DataArrival, &context_,
                     [this, count] { count(readingPorts_.second); });
    QObject::connect(c->UDPSilentData, &UdpSocket::DataArrival, &context_,
                     [c, portOf, count] { count(portOf(c->UDPSilentData)); });
}

bool SteppedWindow::repliesArrived() {
    // A reply written to a port the window has let go meanwhile (a question
    // leaves from a fresh port, and a late tail of the one before goes to
    // the old one) is refused by the system, or went with the socket it
    // waited in: it has arrived as far as it ever will. It is written off
    // at once, so that the port, handed out again later, waits only for
    // what comes to it then.
    const ServerConnection* c = window_->connection;
    QList<quint16> held;
    for (const UdpSocket* s : {c->UDPClient, c->UDPQueries, c->UDPSilentData})
        if (const quint16 port = s->BoundPort(); port && s->RemotePort == server_.port()) held << port;
    bool arrived = true;
    const QHash<quint16, int>& sent = server_.repliesByPort();
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        int& taken = arrivals_[it.key()];
        if (!held.contains(it.key()))
            taken = std::max(taken, it.value());
        else if (taken < it.value())
            arrived = false;
    }
    return arrived;
}

SteppedWindow::~SteppedWindow() = default;

bool SteppedWindow::settle(int timeoutMs) {
    // Stepped, what is timed to come later (a step after a delay, an action
    // of the test's) comes now, in order, each once the one before has
    // settled.
    bool ok = settleUntil(-1, timeoutMs);
    while (clock_ && !scheduled_.isEmpty()) {
        const Scheduled next = scheduled_.takeFirst();
        if (next.atMs > server_.steppedMs()) {
            settleUntil(next.atMs, timeoutMs);
            if (next.atMs > server_.steppedMs()) server_.advance(int(next.atMs - server_.steppedMs()));
        }
        next.action();
        ok = settleUntil(-1, timeoutMs);
    }
    return ok;
}

bool SteppedWindow::settleUntil(qint64 endMs, int timeoutMs) {
    // A window whose sockets have closed gets no more replies.
    auto settled = [this] {
        const bool open = window_ && window_->connection->Connected();
        return server_.idle() && (!open || repliesArrived());
    };
    // What waits in the program's rcon queue gets its turn at once: the
    // spacing, a reply's quiet gap and a silent question's deadline pass on
    // the test clock (and the server's stepped one), up to endMs on the
    // stepped clock when one is given. A reply the server holds that falls
    // due first comes first: a question's deadline is not passed while its
    // answer is on its way.
    // The queue's clock is one for every server: a skip passes time for the
    // questions other windows have asked their servers too, whose answers
    // come in real time (or on their own server's stepped clock). So only a
    // moment of this server's comes by a skip; while another server's comes
    // first, real time passes until it has.
    auto skipQueue = [this, endMs] {
        const qint64 next = TestClock::NextEventMs();
        const qint64 own = TestClock::NextEventMs(server_.queueAddress());
        if (own < 0) return false;
        if (next < own) {
            QTest::qWait(int(std::clamp<qint64>(next - TestClock::NowMs(), 1, 20)));
            return true;
        }
        qint64 ms = next < 0 ? -1 : std::max<qint64>(0, next - TestClock::NowMs());
        if (!server_.holding()) {
            if (ms < 0) return false;
            TestClock::Skip(ms);
            return true;
        }
        if (const qint64 held = server_.nextHeldMs(); held >= 0 && next >= 0)
            ms = std::min(ms, std::max<qint64>(0, held - server_.steppedMs()));
        if (ms < 0) return false;
        if (endMs >= 0 && server_.steppedMs() + ms > endMs) return false;
        server_.advance(int(ms));
        return true;
    };
    // On loopback a datagram waits in its peer's queue once it is written:
    // a few turns of the event loop carry a command and its reply.
    for (int round = 0; round < 1000; ++round) {
        for (int turn = 0; turn < 20 && !settled(); ++turn)
            QCoreApplication::processEvents();
        if (!settled() && !QTest::qWaitFor(settled, timeoutMs)) {
            qWarning("The server's replies did not all arrive within %d ms; going on with what there is.",
                     timeoutMs);
            return false;
        }
        if (!skipQueue()) return true;
    }
    qWarning("The program's rcon queue did not empty; going on with what there is.");
    return false;
}

void SteppedWindow::startConnect() {
    // The ticks come from tick(); the timer only says that the connect runs.
    ConnectTimer(window_->connection).setInterval(3600 * 1000);
    window_->Run(WindowOperation::Connect);
}

bool SteppedWindow::tick() {
    if (!window_ || !window_->connection->Connecting()) return false;
    FireTimer(ConnectTimer(window_->connection));
    // Everything sent has reached the server, and every answer the window.
    settle();
    return window_ && window_->connection->Connecting();
}

bool SteppedWindow::finishConnect(int maxTicks) {
    // Started again with it: from now on the ticks come from tick().
    if (window_ && window_->connection->Connecting())
        ConnectTimer(window_->connection).setInterval(3600 * 1000);
    for (int i = 0; i < maxTicks; ++i)
        if (!tick()) return true;
    return false;
}

bool SteppedWindow::runConnect(int maxTicks) {
    startConnect();
    return finishConnect(maxTicks);
}

void SteppedWindow::stepWaits() {
    server_.holdDelayedReplies();
    if (!clock_) clock_ = std::make_unique<Clock>(*this);
}

void SteppedWindow::advance(int ms) {
    const qint64 end = server_.steppedMs() + ms;
    // Time moves event by event: what the queue and the server do before a
    // moment happens before it.
    auto moveTo = [this](qint64 at) {
        settleUntil(at);
        if (at > server_.steppedMs()) server_.advance(int(at - server_.steppedMs()));
        settleUntil(at);
    };
    settleUntil(end);
    while (!scheduled_.isEmpty() && scheduled_.first().atMs < end) {
        const Scheduled next = scheduled_.takeFirst();
        moveTo(next.atMs);
        next.action();
        settleUntil(end);
    }
    // A wait inside an action or a handler may have gone past the end.
    moveTo(end);
}

void SteppedWindow::meanwhile(int ms, std::function<void()> action) {
    if (!clock_) {
        QTimer::singleShot(ms, &context_, std::move(action));
        return;
    }
    const qint64 at = server_.steppedMs() + ms;
    qsizetype i = 0;
    while (i < scheduled_.size() && scheduled_[i].atMs <= at)
        ++i;
    scheduled_.insert(i, Scheduled{at, std::move(action)});
}

bool SteppedWindow::stepToNextEvent() {
    const qint64 next = TestClock::NextEventMs();
    const qint64 held = server_.holding() ? server_.nextHeldMs() : -1;
    qint64 ms = next < 0 ? -1 : std::max<qint64>(0, next - TestClock::NowMs());
    if (held >= 0) {
        const qint64 toHeld = std::max<qint64>(0, held - server_.steppedMs());
        ms = ms < 0 ? toHeld : std::min(ms, toHeld);
    }
    if (ms < 0) return false;
    const qint64 at = server_.steppedMs() + ms;
    settleUntil(at);
    if (at > server_.steppedMs()) server_.advance(int(at - server_.steppedMs()));
    settleUntil(at);
    return true;
}

bool SteppedWindow::stepTimer(QTimer& timer, const std::function<bool()>& running,
                              const std::function<void()>& tick, int maxTicks) {
    stepWaits();
    for (int i = 0; i < maxTicks && running(); ++i) {
        // The timer counts from when it was started (a step's datagram may
        // wait for its turn first): until then the program's own moments
        // come one by one.
        for (int event = 0; event < 1000 && running() && !timer.isActive(); ++event)
            if (!stepToNextEvent()) break;
        timer.stop();
        advance(timer.interval());
        tick();
    }
    settle();
    return !running();
}

void SteppedWindow::tickNow(QTimer& timer) {
    settle();
    if (timer.isActive()) FireTimer(timer);
}

QTimer& ConnectTimer(const ServerConnection* connection) {
    return *connection->findChild<QTimer*>(QStringLiteral("tmrConnectProcess"), Qt::FindDirectChildrenOnly);
}

frmMainSub* HubOf(const ServerWindow& window) {
    return qobject_cast<frmMainSub*>(window.Widget());
}

QList<QAction*> PlayerMenuItems(const frmMainSub* window, const QString& first) {
    QList<QAction*> items;
    for (auto* item = window->findChild<QAction*>(first); item;
         item = window->findChild<QAction*>(first + QString::number(items.size())))
        items.append(item);
    return items;
}

void RebuildPlayerMenu(frmMainSub* window) {
    QPointer<QPushButton> button = window->Features().chat->cmdCommunicationAdd;
    PressPlayerMenuButton(ServerWindows::Of(window), button, Qt::RightButton);
    // The button comes back once the menu is rebuilt from the status's answer.
    if (!QTest::qWaitFor([&button] { return !button || button->isEnabled(); }, 10000))
        qWarning("The player menu was not rebuilt within 10 s.");
}

void FireTimer(QTimer& timer) {
    if (timer.isSingleShot())
        timer.stop();
    else
        timer.start();
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

ServerWindowFixture::ServerWindowFixture(const QString& gameCode) : game(gameCode) {
    // The server drops what its engine would drop.
    server.setGame(game.toLatin1());
    main = std::make_unique<frmMain>();
    // The main window's own timers would talk to the fake server too; the
    // tests of those timers start them again.
    main->tmrServerOverview.stop();
    main->tmrPing.stop();
    window = new frmMainSub;
    main->AddServerWindow(window);
    window->SetProfileName(QStringLiteral("Test"));
    QDir().mkpath(home.file("Profiles/Test"));
    window->SetProfileGame(game);
    window->Fields().txtServerIP->setText(QStringLiteral("127.0.0.1"));
    window->Fields().txtServerPORT->setText(QString::number(server.port()));
    window->Fields().txtServerRCON->setText(QStringLiteral("secret"));
    window->Fields().txtServerNAME->setText(QStringLiteral("Admin"));
    steps_ = std::make_unique<SteppedWindow>(window, server);
}

ServerWindowFixture::~ServerWindowFixture() = default;

void ServerWindowFixture::setAntiCheat(frmMainSub* window, AntiCheatState state) {
    window->imgSO_AntiCheatTag = state;
}

void ServerWindowFixture::setRanked(frmMainSub* window, RankedState state) {
    window->lblCurrentRankedStatusTag = state;
}

void ServerWindowFixture::setMap(frmMainSub* window, const std::optional<MapStatus>& status) {
    window->lblCurrentMapStatusTag = status;
}

AdminRights& ServerWindowFixture::rightsOf(frmMainSub* window) {
    return window->rights;
}

void ServerWindowFixture::connectSockets() {
    // The sockets as a finished connect leaves them, without its queries.
    window->Run(WindowOperation::Connect);
    window->connection->ConnectEnded(true);
    window->findChild<QProgressBar*>("pbConnectProcess")->setValue(0);
    window->Features().txtConsole->clear();
    window->connection->Recognise(game);
}

frmMainSub* ServerWindowFixture::addWindow(const FakeGameServer& other, const QString& password) {
    auto* w = new frmMainSub;
    main->AddServerWindow(w);
    w->Fields().txtServerIP->setText(QStringLiteral("127.0.0.1"));
    w->Fields().txtServerPORT->setText(QString::number(other.port()));
    w->Fields().txtServerRCON->setText(password);
    w->Fields().txtServerNAME->setText(QStringLiteral("Admin"));
    return w;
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
