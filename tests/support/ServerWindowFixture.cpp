#include "ServerWindowFixture.h"
#include "server/players/PlayerMenuButton.h"

#include "ConnectScript.h"
#include "TestClock.h"
#include "TestWait.h"

#include "chat/IngameChatPage.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "platform/UdpSocket.h"
#include "server/ServerWindows.h"
#include "server/connection/model/AdminControlFile.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>

#include <QDir>
#include <QGroupBox>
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

namespace {

// The stepped runs of each window, the one made last at the end.
QHash<const frmMainSub*, QList<SteppedWindow*>>& steppedRuns() {
    static QHash<const frmMainSub*, QList<SteppedWindow*>> runs;
    return runs;
}

} // namespace

SteppedWindow* SteppedWindow::Of(const frmMainSub* window) {
    const QList<SteppedWindow*> runs = steppedRuns().value(window);
    return runs.isEmpty() ? nullptr : runs.last();
}

SteppedWindow::SteppedWindow(frmMainSub* window, FakeGameServer& server) : window_(window), server_(server) {
    // A window that goes takes its runs out of Of()'s list.
    steppedRuns()[window].append(this);
    QObject::connect(window, &QObject::destroyed, &context_, [window] { steppedRuns().remove(window); });
    ServerConnection* c = window->Connection();
    // What the server wrote before the run began has been taken as far as
    // it ever will be (on loopback a datagram written is in its peer's
    // queue, read at the next turn): the run waits only for the replies to
    // what it steps. Counted from zero, a reply the window took before the
    // run began would never count as arrived, and every settle would wait
    // its whole time-out.
    arrivals_ = server_.repliesByPort();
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
    const ServerConnection* c = window_->Connection();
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

SteppedWindow::~SteppedWindow() {
    auto it = steppedRuns().find(window_.data());
    if (it == steppedRuns().end()) return;
    it->removeOne(this);
    if (it->isEmpty()) steppedRuns().erase(it);
}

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
        const bool open = window_ && window_->Connection()->Connected();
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
        // A few turns at least: what the system reported meanwhile (a closed
        // port's refusal of a datagram just sent) reaches the program, and
        // what the program told from the event loop (an ending, then the box
        // that tells it) has run, before its time moves on.
        for (int turn = 0; turn < 20 && (turn < 3 || !settled()); ++turn)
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
    ConnectTimer(window_->Connection()).setInterval(3600 * 1000);
    window_->Run(WindowOperation::Connect);
}

bool SteppedWindow::tick() {
    if (!window_ || !window_->Connection()->Connecting()) return false;
    FireTimer(ConnectTimer(window_->Connection()));
    // Everything sent has reached the server, and every answer the window.
    settle();
    return window_ && window_->Connection()->Connecting();
}

bool SteppedWindow::finishConnect(int maxTicks) {
    // Started again with it: from now on the ticks come from tick().
    if (window_ && window_->Connection()->Connecting())
        ConnectTimer(window_->Connection()).setInterval(3600 * 1000);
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
    // A repeating timer the program started runs on by itself: the step
    // stops it to give its tick, and it counts as armed for the next one. A
    // single-shot timer must be armed again by the program before each tick.
    bool stoppedHere = false;
    for (int i = 0; i < maxTicks && running(); ++i) {
        // The timer counts from when it was started (a step's datagram may
        // wait for its turn first): until then the program's own moments
        // come one by one. What the program has posted for the moment it is
        // at (a departure told from the event loop) runs before the clock moves.
        const auto armed = [&timer, &stoppedHere] {
            QCoreApplication::sendPostedEvents();
            return timer.isActive() || (stoppedHere && !timer.isSingleShot());
        };
        for (int event = 0; event < 1000 && running() && !armed(); ++event)
            if (!stepToNextEvent()) break;
        if (!running()) break;
        // A tick the program never armed never comes: its run has ended
        // (told from the event loop) or stalled.
        if (!armed()) {
            settle();
            if (running() && !armed())
                qWarning("The program did not start its timer for the next tick; its run has stalled.");
            if (!armed()) break;
        }
        timer.stop();
        stoppedHere = true;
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
    UseProfileName(window, QStringLiteral("Test"));
    QDir().mkpath(home.file("Profiles/Test"));
    UseProfileGame(window, game);
    FieldsOf(window).txtServerIP->setText(QStringLiteral("127.0.0.1"));
    FieldsOf(window).txtServerPORT->setText(QString::number(server.port()));
    FieldsOf(window).txtServerRCON->setText(QStringLiteral("secret"));
    FieldsOf(window).txtServerNAME->setText(QStringLiteral("Admin"));
    steps_ = std::make_unique<SteppedWindow>(window, server);
}

ServerWindowFixture::~ServerWindowFixture() = default;

namespace {

// A connect of the window against the fake server of its stepped runs,
// which answers the connect's questions so that it finds this anti-cheat
// and ranked state, and the rest (the password in use, PunkBuster's
// automatic screenshots, the Admin Control switch) as the window knows it.
// The server forgets the connect's datagrams: they are the test's setup.
// What the connect starts at its end (the console status, the player
// lists' refreshes, the next-map notice) starts as the preferences say.
void connectFinding(frmMainSub* window, AntiCheatState antiCheat, RankedState ranked) {
    SteppedWindow* steps = SteppedWindow::Of(window);
    if (!steps) {
        QTest::qFail("The window has no stepped runs against a fake server to connect to.", __FILE__,
                     __LINE__);
        return;
    }
    const ServerConnection* c = window->Connection();
    const Games::Game& game =
        Games::ByCode(c->Game() != Games::kNotConnected ? c->Game() : c->Profile().game);
    const char* antiCheatValue = antiCheat == AntiCheatState::On    ? "1"
                                 : antiCheat == AntiCheatState::Off ? "0"
                                                                    : "";
    QHash<QByteArray, QByteArray> answers{
        {"sv_ranked", VariableAnswer("sv_ranked", ranked == RankedState::Ranked     ? "2"
                                                  : ranked == RankedState::Unranked ? "3"
                                                  : ranked == RankedState::Unknown  ? "0"
                                                                                    : "")},
        {"g_password",
         VariableAnswer("g_password", window->Connection()->GamePassword().toLatin1().constData())},
        {"sv_punkbuster", VariableAnswer("sv_punkbuster", antiCheatValue)},
        {"sv_vac", VariableAnswer("sv_vac", antiCheatValue)},
        {"PB_SV_AutoSs", QByteArray("PunkBuster Server: AutoSs = ") +
                             (window->Features().autoScreenshots->bPB_AutoSS ? "1" : "0") + "\n"}};
    if (game.gamename) answers.insert("gamename", VariableAnswer("gamename", game.gamename));
    const QByteArray access = "codvn_" + c->Profile().fileId.toLatin1();
    answers.insert(access, VariableAnswer(access.constData(), "1"));

    FakeGameServer& server = steps->server();
    const qsizetype before = server.received().size();
    const FakeGameServer::Responder previous = server.responder();
    server.respond(
        [answers, previous](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
            if (const auto it = answers.constFind(command); it != answers.cend())
                return QList<FakeGameServer::Reply>{FakeGameServer::Reply{*it}};
            return previous ? previous(command) : std::nullopt;
        });
    // The chat a connect launches is none of the setup's: the profile's chat
    // is off while it runs.
    const QString folder = window->ProfileFolder();
    const QString chat = Preferences::Text(Preferences::IngameChatEnabled, folder);
    if (!chat.isEmpty()) Preferences::Write(Preferences::IngameChatEnabled, QStringLiteral("0"), folder);
    if (!steps->runConnect()) QTest::qFail("The connect did not end.", __FILE__, __LINE__);
    // The launch the connect's end began looks at the chat's setting first.
    const IngameChatPage* chatPage = PageOf<IngameChatPage>(window);
    if (!QTest::qWaitFor([chatPage] { return !chatPage->Launching(); }, 10000))
        QTest::qFail("The connect's chat launch did not end.", __FILE__, __LINE__);
    steps->settle();
    if (!chat.isEmpty()) Preferences::Write(Preferences::IngameChatEnabled, chat, folder);
    server.respond(previous);
    server.forgetReceivedFrom(before);
}

} // namespace

void ServerWindowFixture::setAntiCheat(frmMainSub* window, AntiCheatState state) {
    connectFinding(window, state, window->Connection()->Ranked());
    if (window->Connection()->AntiCheat() != state)
        QTest::qFail("setAntiCheat: the window's game cannot find this state.", __FILE__, __LINE__);
}

void ServerWindowFixture::setRanked(frmMainSub* window, RankedState state) {
    connectFinding(window, window->Connection()->AntiCheat(), state);
    if (window->Connection()->Ranked() != state)
        QTest::qFail("setRanked: the window's game cannot find this state.", __FILE__, __LINE__);
}

void ServerWindowFixture::setMap(frmMainSub* window, const std::optional<MapStatus>& status) {
    SteppedWindow* steps = SteppedWindow::Of(window);
    if (!steps || !status) {
        QTest::qFail("setMap: the window has no stepped runs against a server, or no map was given.",
                     __FILE__, __LINE__);
        return;
    }
    // The server's status with only what is of interest here, the map and
    // its gametype, as the engines print them: the gametype first (the map
    // is read with the gametype named before it); the games whose overview
    // asks over rcon print the server's info, a key and its value a line.
    FakeGameServer& server = steps->server();
    const QByteArray map = status->map.toLatin1(), gametype = status->gametype.toLatin1();
    const qsizetype before = server.received().size();
    if (Games::ByCode(window->Connection()->Game()).overviewByRcon)
        server.on("serverinfo", "Server info settings:\ng_gametype          " + gametype +
                                    "\nmapname             " + map + "\n");
    else
        server.on("getstatus", QList<FakeGameServer::Reply>{
                                   FakeGameServer::Reply{"\xFF\xFF\xFF\xFFstatusResponse\n\\g_gametype\\" +
                                                             gametype + "\\mapname\\" + map + "\n",
                                                         0, false, true}});
    window->Overview()->Query();
    steps->settle();
    server.forgetReceivedFrom(before);
}

void ServerWindowFixture::connectSockets() {
    // The sockets as a finished connect leaves them, without its queries.
    window->Run(WindowOperation::Connect);
    window->Connection()->ConnectEnded(true);
    window->findChild<QProgressBar*>("pbConnectProcess")->setValue(0);
    window->Features().txtConsole->clear();
    window->Connection()->Recognise(game);
}

WindowFields FieldsOf(const QWidget* window) {
    const auto edit = [window](const char* name) { return window->findChild<QLineEdit*>(name); };
    const auto box = [window](const char* name) { return window->findChild<QCheckBox*>(name); };
    return {.frameConnection = window->findChild<QGroupBox*>("frameConnection"),
            .frameACConnection = window->findChild<QGroupBox*>("frameACConnection"),
            .txtServerIP = edit("txtServerIP"),
            .txtServerPORT = edit("txtServerPORT"),
            .txtServerRCON = edit("txtServerRCON"),
            .txtServerNAME = edit("txtServerNAME"),
            .txtACServerIP = edit("txtACServerIP"),
            .txtACServerPORT = edit("txtACServerPORT"),
            .txtACServerNAME = edit("txtACServerNAME"),
            .ckPlayerlistPRefresh = box("ckPlayerlistPRefresh"),
            .ckPlayerlistPBRefresh = box("ckPlayerlistPBRefresh"),
            .txtPlayerlistPRefresh = edit("txtPlayerlistPRefresh"),
            .txtPlayerlistPBRefresh = edit("txtPlayerlistPBRefresh"),
            .txtPlayerlistPDelay = edit("txtPlayerlistPDelay")};
}

void UseProfileName(const frmMainSub* window, const QString& name) {
    ConnectionProfile profile = window->Connection()->Profile();
    profile.profileName = name;
    window->Connection()->UseProfile(profile);
}

void UseProfileGame(const frmMainSub* window, const QString& game) {
    ConnectionProfile profile = window->Connection()->Profile();
    profile.game = game;
    profile.adminControl = false;
    profile.fileId.clear();
    window->Connection()->UseProfile(profile);
}

void UseAdminControl(const frmMainSub* window, const AdminControl::Decoded& decoded) {
    window->Connection()->UseProfile(AdminControl::LimitedProfile(window->Connection()->Profile(), decoded));
}

void AimAt(frmMainSub* window, const FakeGameServer& server, const QString& password) {
    FieldsOf(window).txtServerIP->setText(QStringLiteral("127.0.0.1"));
    FieldsOf(window).txtServerPORT->setText(QString::number(server.port()));
    FieldsOf(window).txtServerRCON->setText(password);
    FieldsOf(window).txtServerNAME->setText(QStringLiteral("Admin"));
}

frmMainSub* ServerWindowFixture::addWindow(const FakeGameServer& other, const QString& password) {
    auto* w = new frmMainSub;
    main->AddServerWindow(w);
    AimAt(w, other, password);
    return w;
}

AdminControl::Decoded AdminControlFile(const FakeGameServer& server, const QString& rcon,
                                       const QString& fileId, const QStringList& lines) {
    AdminControl::Decoded decoded;
    decoded.status = AdminControl::DecodeStatus::Decoded;
    decoded.lines =
        QStringList{rcon, QStringLiteral("127.0.0.1"), QString::number(server.port()), fileId} + lines;
    decoded.plainText = decoded.lines.join(QLatin1String("\r\n"));
    return decoded;
}

void ServerWindowFixture::asAdminControl(const QString& rcon, const QString& fileId,
                                         const QStringList& lines) {
    UseAdminControl(window, AdminControlFile(server, rcon, fileId, lines));
}

void ServerWindowFixture::setPreference(const QString& section, const QString& key, const QString& value) {
    modINIFile::WriteIniValue(home.file("Preferences.ini"), section, key, value);
}
