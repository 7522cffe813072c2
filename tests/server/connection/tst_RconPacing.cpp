// No rcon command a server window means to send is lost to the server's
// rate limit, whatever else the window, its dialogs and another window on
// the same server send at the same moment: the program's queue holds each
// datagram back until the engine takes it, and the admin's own commands go
// before the automatic traffic that waits.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestClock.h"
#include "TestWait.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "dialogs/engine/ServerVariables.h"
#include "dialogs/settings/frmDialogCoD.h"
#include "dialogs/settings/frmDialogCoD2.h"
#include "dialogs/settings/frmDialogCoD4.h"
#include "dialogs/settings/frmDialogCoD5.h"
#include "dialogs/settings/frmDialogCoD6.h"
#include "dialogs/settings/frmDialogCoD7.h"
#include "dialogs/settings/frmDialogCoDUO.h"
#include "platform/Database.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/logger/LoggerPage.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerActions.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/modSendCommandKick.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

using Reply = FakeGameServer::Reply;
using Engine = FakeGameServer::Engine;

namespace {

// ---- The server's side ------------------------------------------------------------

QByteArray var(const QByteArray& name, const QByteArray& value) {
    return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// A server that answers the connect's queries as the game does, without
// PunkBuster (so no chat client starts).
void answerConnect(FakeGameServer& s, const QString& game) {
    const char* gamename = Games::ByCode(game).gamename;
    if (gamename) s.on("gamename", var("gamename", gamename));
    s.on("sv_ranked", var("sv_ranked", "0"));
    s.on("g_password", var("g_password", ""));
    s.on("sv_punkbuster", var("sv_punkbuster", "0"));
    s.on("sv_vac", var("sv_vac", "0"));
    s.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 0\n");
}

// A "status" table as the game prints it, with Bob in slot 3 and Carl in
// slot 5, the GUID right-aligned in the game's column.
QByteArray statusReply(const QString& game) {
    struct Guid {
        const char* game;
        int width;
        const char* guid;
    };
    const Guid guids[] = {{"cod", 6, "123456"},       {"coduo", 6, "42"},
                          {"cod2", 6, "654321"},      {"cod4", 32, "aaaabbbbccccddddeeeeffff00003333"},
                          {"cod5", 10, "1234567890"}, {"cod6", 32, "0123456789abcdef"},
                          {"cod7", 10, "987654321"}};
    Guid g = guids[0];
    for (const Guid& each : guids)
        if (game == QLatin1String(each.game)) g = each;
    auto row = [&](int slot, const char* name, const char* address) {
        return QString::asprintf("%3d %5d %4s %*s %-15s %7d %-21s %5d %5d\n", slot, 10, "50", g.width, g.guid,
                                 name, 0, address, 1234, 25000)
            .toLatin1();
    };
    return QByteArray("map: mp_crash\nnum score ping guid name lastmsg address qport rate\n") +
           Games::ByCode(game).statusSeparator + "\n" + row(3, "Bob", "10.1.1.3:28960") +
           row(5, "Carl", "10.1.1.5:28960") + "\n";
}

// When each rcon command the server took left the program, on the clock the
// server judges by: the test clock the program's queue goes by (these tests
// never make the server hold its replies for a stepped clock of its own).
struct Taken {
    QByteArray command;
    qint64 atMs = 0;
};
using TakenLog = std::shared_ptr<QList<Taken>>;

// Records what the server takes; `answer` may answer a command itself.
TakenLog recordTaken(FakeGameServer& s, FakeGameServer::Responder answer = {}) {
    auto log = std::make_shared<QList<Taken>>();
    s.respond([&s, log, answer](const QByteArray& command) -> std::optional<QList<Reply>> {
        log->append({command, s.received().constLast().sentMs});
        return answer ? answer(command) : std::nullopt;
    });
    return log;
}

QList<QByteArray> commandsOf(const QList<Taken>& log, qsizetype from = 0) {
    QList<QByteArray> out;
    for (qsizetype i = from; i < log.size(); ++i)
        out << log[i].command;
    return out;
}

QList<QByteArray> sorted(QList<QByteArray> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// The taken datagrams keep the engine's rule: 500 ms between two for the
// id Tech 3 era; no more than 10 within any 1,000 ms for the later engines.
void checkSpacing(const QList<Taken>& log, Engine engine) {
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (engine == Engine::Q3Era && i > 0) {
            const qint64 gap = log[i].atMs - log[i - 1].atMs;
            QVERIFY2(gap >= 500, qPrintable(QString("%1 ms between \"%2\" and \"%3\"")
                                                .arg(gap)
                                                .arg(QString::fromLatin1(log[i - 1].command),
                                                     QString::fromLatin1(log[i].command))));
        }
        if (engine == Engine::Buckets) {
            int within = 0;
            for (qsizetype j = i; j < log.size() && log[j].atMs - log[i].atMs < 1000; ++j)
                ++within;
            QVERIFY2(within <= 10, qPrintable(QString("%1 within a second from \"%2\"")
                                                  .arg(within)
                                                  .arg(QString::fromLatin1(log[i].command))));
        }
    }
}

// ---- The program's side -----------------------------------------------------------

// Runs what server windows and their dialogs do on the test clock, without
// waiting it out: what waits in the program's rcon queue leaves when its
// turn comes, the timers handed over tick when their time comes on that
// clock, the test's waits (TestWait) end when theirs comes, and the clock
// skips to the next of these once the server has read everything sent and
// every reply is in. The server judges its limit on the same clock.
// Actions given for the start run at one instant, in order, with no time
// passing between them. One that waits inside (a list refresh waiting for
// its reply) lets the next one start meanwhile, as the program's event
// loop would: the run goes on inside the wait.
class Conductor : public QObject, public TestWait::Clock {
public:
    explicit Conductor(FakeGameServer& server)
        : server_(server), base_(server.repliesSent()), previousClock_(TestWait::SetClock(this)) {}
    ~Conductor() override { TestWait::SetClock(previousClock_); }

    // Counts the replies reaching the window's sockets and its features'
    // reply channels.
    void watch(frmMainSub* window) {
        ServerConnection* c = window->Connection();
        connect(c->UDPSilentData, &UdpSocket::DataArrival, this, [this] { ++arrivals_; });
        connect(c, &ServerConnection::replyDatagram, this, [this] { ++arrivals_; });
    }
    // A timer of the program whose ticks come from here, one interval after
    // each start on the test clock; in real time it never fires.
    void drive(QTimer& timer) {
        driven_.append({&timer, timer.interval(), -1});
        timer.setInterval(3600 * 1000);
    }
    void atOnce(std::function<void()> action) { instants_.append(std::move(action)); }

    // Runs until everything has ended (the instants' actions returned, the
    // queue empty, the driven timers stopped, every reply in) and `done`
    // holds. False when that took longer than realMs.
    bool run(const std::function<bool()>& done = {}, int realMs = 30000) {
        done_ = done;
        finished_ = false;
        running_ = true;
        idle_ = false;
        const int generation = ++generation_;
        QEventLoop loop;
        loop_ = &loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, [this, &loop] {
            running_ = false;
            loop.quit();
        });
        deadline.start(realMs);
        schedule(generation);
        loop.exec();
        loop_ = nullptr;
        running_ = false;
        ++generation_; // what is still scheduled does nothing
        return finished_;
    }

    // Inside an action: lets the server read what has left so far, without
    // the run going on meanwhile.
    void drain() {
        paused_ = true;
        for (int turn = 0; turn < 200 && !server_.idle(); ++turn)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        paused_ = false;
    }

    // A wait of the test's (TestWait::WaitSeconds): the run goes on inside
    // it until its time has come on the test clock.
    void Wait(double seconds) override {
        // No time to pass: what is due now happens (a reply on its way).
        if (seconds <= 0) {
            drain();
            return;
        }
        const qint64 end = TestClock::NowMs() + qint64(seconds * 1000);
        if (!running_) {
            TestClock::Skip(end - TestClock::NowMs());
            QCoreApplication::processEvents();
            return;
        }
        waits_.append(end);
        ++inside_;
        while (running_ && TestClock::NowMs() < end)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        --inside_;
        waits_.removeOne(end);
    }

    // A timed step of the program: it runs once its time has come on the
    // test clock.
    void After(double seconds, std::function<void()> step) override {
        timed_.append({TestClock::NowMs() + qint64(seconds * 1000), std::move(step)});
    }

private:
    struct Timed {
        qint64 dueMs = 0; // on the test clock
        std::function<void()> step;
    };
    QList<Timed> timed_;
    struct Driven {
        QPointer<QTimer> timer;
        int interval = 0;
        qint64 dueMs = -1; // on the test clock; -1: not running
    };

    void schedule(int generation) {
        QTimer::singleShot(idle_ ? 1 : 0, this, [this, generation] {
            if (generation == generation_) step(generation);
        });
    }

    bool settled() {
        if (!server_.idle()) return false;
        const int missing = server_.repliesSent() - base_ - arrivals_;
        if (missing <= 0) {
            waitingSince_.invalidate();
            return true;
        }
        if (!waitingSince_.isValid()) waitingSince_.start();
        if (waitingSince_.elapsed() < 3000) return false;
        qWarning("%d replies did not arrive; going on without them.", missing);
        base_ += missing;
        waitingSince_.invalidate();
        return true;
    }

    void step(int generation) {
        if (finished_ || !running_) return;
        // The next step first: an action that waits inside lets it run there.
        schedule(generation);
        idle_ = false;
        if (paused_) return;
        const qint64 now = TestClock::NowMs();
        for (Driven& d : driven_) {
            if (!d.timer || !d.timer->isActive())
                d.dueMs = -1;
            else if (d.dueMs < 0)
                d.dueMs = now + d.interval;
        }
        if (!instants_.isEmpty()) {
            const std::function<void()> action = instants_.takeFirst();
            ++inside_;
            action();
            --inside_;
            return;
        }
        if (!settled()) {
            idle_ = true;
            return;
        }
        for (Driven& d : driven_)
            if (d.timer && d.dueMs >= 0 && d.dueMs <= now) {
                d.dueMs = -1;
                ++inside_;
                FireTimer(*d.timer);
                --inside_;
                return;
            }
        for (qsizetype i = 0; i < timed_.size(); ++i)
            if (timed_[i].dueMs <= now) {
                const std::function<void()> timedStep = timed_.takeAt(i).step;
                ++inside_;
                timedStep();
                --inside_;
                return;
            }
        qint64 next = RconQueue::Instance().NextEventMs();
        auto earlier = [&next](qint64 at) {
            if (at >= 0 && (next < 0 || at < next)) next = at;
        };
        for (const Driven& d : driven_)
            if (d.timer) earlier(d.dueMs);
        for (const Timed& t : std::as_const(timed_))
            earlier(t.dueMs);
        // A wait whose time has come returns once the waits inside it have:
        // the time goes on to theirs.
        for (qint64 end : std::as_const(waits_))
            if (end > now) earlier(end);
        if (next >= 0) {
            TestClock::Skip(std::max<qint64>(0, next - now));
            return;
        }
        if (inside_ == 0 && (!done_ || done_())) {
            finished_ = true;
            if (loop_) loop_->quit();
            return;
        }
        idle_ = true; // something waits in real time (a reply's deadline)
    }

    FakeGameServer& server_;
    int base_ = 0;
    int arrivals_ = 0;
    TestWait::Clock* previousClock_ = nullptr;
    QElapsedTimer waitingSince_;
    QList<Driven> driven_;
    QList<qint64> waits_;
    QList<std::function<void()>> instants_;
    std::function<bool()> done_;
    QEventLoop* loop_ = nullptr;
    int generation_ = 0;
    int inside_ = 0;
    bool finished_ = false;
    bool running_ = false;
    bool idle_ = false;
    bool paused_ = false;
};

// ---- The windows ------------------------------------------------------------------

void typeCommand(frmMainSub* window, const QString& command) {
    window->Features().console->cbCommand->setFocus();
    window->Features().console->cbCommand->lineEdit()->clear();
    QTest::keyClicks(window->Features().console->cbCommand->lineEdit(), command);
    QTest::keyClick(window->Features().console->cbCommand->lineEdit(), Qt::Key_Return);
}

void selectRow(QTreeWidget* list, const QString& first) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(0) != first) continue;
        list->clearSelection();
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

// A second window of the main window on the fixture's server, its sockets
// opened as a finished connect leaves them.
frmMainSub* secondWindow(ServerWindowFixture& f, const QString& name) {
    auto* w = new frmMainSub;
    f.main->AddServerWindow(w);
    UseProfileName(w, QStringLiteral("Test"));
    UseProfileGame(w, f.game);
    FieldsOf(w).txtServerIP->setText(QStringLiteral("127.0.0.1"));
    FieldsOf(w).txtServerPORT->setText(QString::number(f.server.port()));
    FieldsOf(w).txtServerRCON->setText(QStringLiteral("secret"));
    FieldsOf(w).txtServerNAME->setText(name);
    w->Run(WindowOperation::Connect);
    w->Connection()->ConnectEnded(true);
    w->findChild<QProgressBar*>("pbConnectProcess")->setValue(0);
    w->Connection()->Recognise(f.game);
    return w;
}

// Each game's settings dialog.
struct SettingsDialog {
    const ServerVariables::Descriptor& (*table)();
    std::function<ServerVariableDialog*(frmMainSub*)> make;
};

// A settings dialog over a server window.
template <typename Dialog> ServerVariableDialog* over(frmMainSub* w) {
    return new Dialog(ServerWindows::Of(w));
}

SettingsDialog settingsDialogOf(const QString& game) {
    if (game == "cod") return {&frmDialogCoD::Table, over<frmDialogCoD>};
    if (game == "coduo") return {&frmDialogCoDUO::Table, over<frmDialogCoDUO>};
    if (game == "cod2") return {&frmDialogCoD2::Table, over<frmDialogCoD2>};
    if (game == "cod4") return {&frmDialogCoD4::Table, over<frmDialogCoD4>};
    if (game == "cod5") return {&frmDialogCoD5::Table, over<frmDialogCoD5>};
    if (game == "cod6") return {&frmDialogCoD6::Table, over<frmDialogCoD6>};
    return {&frmDialogCoD7::Table, over<frmDialogCoD7>};
}

// What a retrieval of the dialog sends on the game, step by step.
QList<QByteArray> retrievalCommands(const ServerVariables::Descriptor& d, const QString& game) {
    QList<QByteArray> out;
    for (int step = 0; step <= ServerVariables::StepCount(d); ++step) {
        const ServerVariables::StepPlan plan = ServerVariables::PlanStep(d, step, game);
        if (plan.send) out << plan.command.toLatin1();
    }
    return out;
}

// The preset of a button, nullptr when the dialog has none.
const ServerVariables::Preset* presetOf(const ServerVariables::Descriptor& d, const char* button) {
    for (const ServerVariables::Preset& p : d.presets)
        if (QLatin1String(p.button) == QLatin1String(button)) return &p;
    return nullptr;
}

QList<QByteArray> presetCommands(const ServerVariables::Preset& preset) {
    QList<QByteArray> out;
    ServerVariables::PresetRun run(preset);
    while (!run.Finished())
        out << run.Tick().toLatin1();
    return out;
}

} // namespace

class tst_RconPacing : public QObject {
    Q_OBJECT
private slots:
    void everyCommandArrives_data();
    void everyCommandArrives();
    void realTimeOnCod2();
    void twoWindowsOnOneServer();
    void autoScreenshotsShowsTheServersState_data();
    void autoScreenshotsShowsTheServersState();
    void typedCommandsInABusyWindow_data();
    void typedCommandsInABusyWindow();
};

void tst_RconPacing::everyCommandArrives_data() {
    QTest::addColumn<QString>("game");
    for (const char* game : {"cod", "coduo", "cod2", "cod4", "cod5", "cod6", "cod7"})
        QTest::newRow(game) << QString::fromLatin1(game);
}

// Connected, the window's features all start at one instant: the list's
// refresh, the console's periodic status, a settings retrieval, a weapon
// preset where the game has them, a kick from the list and a command the
// admin types. Every one of their commands reaches the server, none too
// soon for its engine, and the typed one before the automatic queries that
// were waiting when it was typed.
void tst_RconPacing::everyCommandArrives() {
    QFETCH(QString, game);
    ServerWindowFixture f(game);
    PromptScript prompts; // a box nobody expects fails the test
    const Engine engine = f.server.engine();
    QCOMPARE(engine, (game == "cod" || game == "coduo" || game == "cod2") ? Engine::Q3Era : Engine::Buckets);
    const TakenLog taken = recordTaken(f.server);
    answerConnect(f.server, game);
    f.server.on("status", statusReply(game));
    frmMainSub* w = f.window;
    PlayerlistPage* page = PageOf<PlayerlistPage>(w);
    // The profile refreshes the list every second; the console asks for
    // the status every tick of its timer.
    page->ckPlayerlistPRefresh->setChecked(true);
    page->txtPlayerlistPRefresh->setText("1");
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "0");
    FieldsOf(w).txtPlayerlistPDelay->setText("none");
    PageOf<PlayerlistPage>(w)->cbPlayerlistPReason->setEditText("camping");

    // The connect, stepped: its ticks and the chat's wait at its end pass
    // on the test clock.
    Conductor conductor(f.server);
    conductor.watch(w);
    conductor.drive(ConnectTimer(w->Connection()));
    conductor.atOnce([w] { w->Run(WindowOperation::Connect); });
    QVERIFY(conductor.run());
    QCOMPARE(w->Connection()->Game(), game);
    QVERIFY(PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.isActive());
    QVERIFY(w->Features().console->tmrConsoleStatus.isActive());
    // Their ticks come from here.
    PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.stop();
    w->Features().console->tmrConsoleStatus.stop();
    QCOMPARE(PageOf<PlayerlistPage>(w)->lvPlayerlistP->topLevelItemCount(), 2);

    const SettingsDialog kind = settingsDialogOf(game);
    const ServerVariables::Descriptor& table = kind.table();
    std::unique_ptr<ServerVariableDialog> settings(kind.make(w));
    settings->show();
    QVERIFY(!settings->Retrieving());
    // One dialog runs a retrieval or a preset, not both: a second one of
    // the same game runs the preset.
    const ServerVariables::Preset* preset = presetOf(table, "cmdSnipersOn");
    QCOMPARE(preset != nullptr, engine == Engine::Q3Era);
    std::unique_ptr<ServerVariableDialog> presets(preset ? kind.make(w) : nullptr);
    if (presets) presets->show();

    conductor.drive(settings->tmrGetServerInfo);
    if (presets) conductor.drive(*presets->PresetTimer(QLatin1String(preset->timer)));

    const qsizetype start = taken->size();
    qsizetype leftBeforeTyping = -1;
    int waitingAtTyping = -1;
    conductor.atOnce([&] { w->Features().console->tmrConsoleStatus_Timer(); });
    conductor.atOnce([&] { QTest::mouseClick(settings->cmdGetServerInfo, Qt::LeftButton); });
    if (presets)
        conductor.atOnce([&] { presets->ControlAs<QPushButton>(QLatin1String(preset->button))->click(); });
    conductor.atOnce([&] { page->tmrPlayerlistPRefresh_Timer(); });
    conductor.atOnce([&] {
        conductor.drain();
        leftBeforeTyping = taken->size() - start;
        const QString address = w->Connection()->QueueAddress();
        waitingAtTyping = RconQueue::Instance().Waiting(address) + RconQueue::Instance().InFlight(address);
        typeCommand(w, "say hello");
    });
    // The admin picks Bob's row and kicks him: one act, as the menu opens on the row clicked.
    conductor.atOnce([&] {
        selectRow(PageOf<PlayerlistPage>(w)->lvPlayerlistP, "3");
        w->findChild<QAction*>("mnuPlayerlistPCKick")->trigger();
    });
    QVERIFY(conductor.run([&] { return !settings->Retrieving(); }));
    QVERIFY(prompts.asked().isEmpty());

    // Everything each feature sends, once.
    const PlayerActions::StatusAction* kick = PlayerActions::FindStatusAction("mnuPlayerlistPCKick");
    QVERIFY(kick);
    // The statuses: the kick's fresh look at Bob's slot and the list's
    // refresh after the kick, and the periodic ones as often as the
    // server's budget lets them (counted apart).
    QList<QByteArray> expected{"say hello"};
    expected << modSendCommandKick::Announcement(PlayerActions::ActionText(*kick, "Bob"),
                                                 w->Connection()->AdminName(), "camping",
                                                 !Preferences::IsOn(Preferences::IngameMessOnKick))
                    .toLatin1()
             << PlayerActions::Command(*kick, "3", "Bob", game).toLatin1();
    QList<QByteArray> retrieval = retrievalCommands(table, game);
    QVERIFY(!retrieval.isEmpty());
    // This server prints nothing to a variable dump (as the CoD:UO engine
    // does with its console log off): the dialog lists the first dump's
    // prefix again with "cvarlist", and lists with it from then on.
    const auto dump = std::find_if(retrieval.begin(), retrieval.end(),
                                   [](const QByteArray& c) { return c.startsWith("cvardump "); });
    if (dump != retrieval.end()) {
        const qsizetype first = dump - retrieval.begin();
        for (qsizetype i = first + 1; i < retrieval.size(); ++i)
            if (retrieval[i].startsWith("cvardump ")) retrieval[i].replace(0, 8, "cvarlist");
        retrieval.insert(first + 1, QByteArray(retrieval[first]).replace(0, 8, "cvarlist"));
    }
    expected << retrieval;
    if (preset) expected << presetCommands(*preset);

    QCOMPARE(f.server.dropped(), 0);
    QList<QByteArray> sent = commandsOf(*taken, start);
    const qsizetype statuses = sent.removeAll("status");
    QVERIFY2(statuses >= 2 && statuses <= 4, qPrintable(QString::number(statuses)));
    QCOMPARE(sorted(sent), sorted(expected));
    QCOMPARE(f.server.acceptedCommands().size(), taken->size());
    checkSpacing(*taken, engine);
    if (QTest::currentTestFailed()) return;

    // The typed command left first of all that had not left when it was
    // typed; on the old engines the automatic queries were waiting (or in
    // flight) then.
    QVERIFY(leftBeforeTyping >= 0);
    if (engine == Engine::Q3Era) QVERIFY2(waitingAtTyping > 0, qPrintable(QString::number(waitingAtTyping)));
    QCOMPARE(commandsOf(*taken, start).value(leftBeforeTyping), QByteArray("say hello"));
    // The features got their data: the list after the kick, the preset's bar back at rest.
    QCOMPARE(PageOf<PlayerlistPage>(w)->lvPlayerlistP->topLevelItemCount(), 2);
    if (presets) QVERIFY(!presets->PresetTimer(QLatin1String(preset->timer))->isActive());
}

// In real time on a Call of Duty 2 server: with the list refreshing every
// second and the console asking for the status every second, nothing is
// dropped and a typed command goes out within one turn of the queue; on a
// quiet server it goes at once.
void tst_RconPacing::realTimeOnCod2() {
    ServerWindowFixture f("cod2");
    PromptScript prompts;
    QCOMPARE(f.server.engine(), Engine::Q3Era);
    f.server.on("status", statusReply("cod2"));
    f.connectSockets();
    frmMainSub* w = f.window;
    f.setPreference("Console", "ConsoleStatusTime", "0");
    FieldsOf(w).txtPlayerlistPRefresh->setText("1");
    FieldsOf(w).ckPlayerlistPRefresh->click();
    // The countdown starts once the first list is in.
    QTRY_VERIFY_WITH_TIMEOUT(PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.isActive(), 5000);
    w->Features().console->tmrConsoleStatus.start();

    auto arrival = [&](const QByteArray& command) -> qint64 {
        for (const FakeGameServer::Received& r : f.server.received())
            if (r.command == command && !r.dropped) return r.sentMs;
        return -1;
    };
    QElapsedTimer busy;
    busy.start();
    QTest::qWait(1300);
    const qint64 typed = TestClock::NowMs();
    typeCommand(w, "say busy");
    QVERIFY(QTest::qWaitFor([&] { return arrival("say busy") >= 0; }, 3000));
    const qint64 delay = arrival("say busy") - typed;
    // One gap of the queue (550 ms) at most, with room for a busy machine.
    QVERIFY2(delay >= 0 && delay < 1500, qPrintable(QString::number(delay)));
    QTest::qWait(int(std::max<qint64>(0, 3000 - busy.elapsed())));
    // Both kept asking meanwhile, as often as the server's budget lets them.
    QVERIFY2(f.server.received().size() >= 3, qPrintable(QString::number(f.server.received().size())));

    // Quiet: nothing refreshes, nothing waits, the last datagram long gone.
    FieldsOf(w).ckPlayerlistPRefresh->click();
    w->Features().console->tmrConsoleStatus.stop();
    QVERIFY(!PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.isActive());
    QVERIFY(QTest::qWaitFor([] { return RconQueue::Instance().Waiting() == 0; }, 3000));
    QTest::qWait(700);
    const qint64 quiet = TestClock::NowMs();
    typeCommand(w, "say quiet");
    QVERIFY(QTest::qWaitFor([&] { return arrival("say quiet") >= 0; }, 2000));
    const qint64 atOnce = arrival("say quiet") - quiet;
    QVERIFY2(atOnce >= 0 && atOnce < 200, qPrintable(QString::number(atOnce)));
    QCOMPARE(f.server.dropped(), 0);
    QVERIFY(prompts.asked().isEmpty());
}

// Two windows on one Call of Duty 2 server refresh their lists at the same
// instants, round after round: the server's one time stamp drops none of
// the two windows' queries, and both lists fill each round.
void tst_RconPacing::twoWindowsOnOneServer() {
    ServerWindowFixture f("cod2");
    PromptScript prompts;
    const TakenLog taken = recordTaken(f.server);
    f.server.on("status", statusReply("cod2"));
    f.connectSockets();
    f.settle();
    frmMainSub* first = f.window;
    // From here on the fixture's own steps, which count the replies to its
    // window only, are not used.
    Conductor conductor(f.server);
    frmMainSub* second = secondWindow(f, "Other");
    QCOMPARE(first->Connection()->QueueAddress(), second->Connection()->QueueAddress());
    conductor.watch(first);
    conductor.watch(second);
    // Both switched on at once: each asks at once.
    for (frmMainSub* w : {first, second}) {
        FieldsOf(w).txtPlayerlistPRefresh->setText("1");
        conductor.atOnce([w] { FieldsOf(w).ckPlayerlistPRefresh->click(); });
    }
    QVERIFY(conductor.run());
    for (frmMainSub* w : {first, second}) {
        QVERIFY(PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.isActive());
        // Their ticks come from here.
        PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh.stop();
    }
    for (int round = 1; round <= 3; ++round) {
        // Each list's cycle, as long as the two windows' refreshes together
        // fit the server's budget: its ticks until its list is asked for.
        const int cycle = first->Connection()->RefreshEvery("the player list", 1);
        QCOMPARE(second->Connection()->RefreshEvery("the player list", 1), cycle);
        QVERIFY2(cycle >= 2, qPrintable(QString::number(cycle)));
        for (frmMainSub* w : {first, second}) {
            PageOf<PlayerlistPage>(w)->lvPlayerlistP->clear();
            for (int tick = 0; tick < cycle; ++tick)
                conductor.atOnce([w] { PageOf<PlayerlistPage>(w)->tmrPlayerlistPRefresh_Timer(); });
        }
        QVERIFY(conductor.run());
        QCOMPARE(PageOf<PlayerlistPage>(first)->lvPlayerlistP->topLevelItemCount(), 2);
        QCOMPARE(PageOf<PlayerlistPage>(second)->lvPlayerlistP->topLevelItemCount(), 2);
    }
    QCOMPARE(f.server.dropped(), 0);
    QCOMPARE(commandsOf(*taken), QList<QByteArray>(8, "status"));
    checkSpacing(*taken, Engine::Q3Era);
    QVERIFY(prompts.asked().isEmpty());
}

void tst_RconPacing::autoScreenshotsShowsTheServersState_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("switching on") << true;
    QTest::newRow("switching off") << false;
}

// The ribbon's auto-screenshot button on a Call of Duty 2 server: the
// question for the state leaves half a second after the switch at least,
// so the server takes it, and the button then shows what the server says.
void tst_RconPacing::autoScreenshotsShowsTheServersState() {
    QFETCH(bool, on);
    ServerWindowFixture f("cod2");
    PromptScript prompts;
    // The server's state is what it was last told.
    auto state = std::make_shared<bool>(!on);
    const TakenLog taken =
        recordTaken(f.server, [state](const QByteArray& command) -> std::optional<QList<Reply>> {
            if (command == "PB_SV_AutoSs 1" || command == "PB_SV_AutoSs 0") {
                *state = command.endsWith('1');
                return QList<Reply>{
                    Reply{"PunkBuster Server: Auto Screenshots " + QByteArray(*state ? "on" : "off") + "\n"}};
            }
            if (command == "PB_SV_AutoSs")
                return QList<Reply>{
                    Reply{"PunkBuster Server: AutoSs = " + QByteArray(*state ? "1" : "0") + "\n"}};
            return std::nullopt;
        });
    f.connectSockets();
    f.main->MDIForm_Load();
    f.main->tmrServerOverview.stop();
    f.main->tmrPing.stop();
    ServerWindows::SetActive(ServerWindows::Of(f.window));
    f.window->Features().autoScreenshots->bPB_AutoSS = !on;
    RibbonBar* bar = f.main->GetRibbonBar();
    RibbonControl* button = bar->findControl(2036);
    QVERIFY(button);
    button->setChecked(!on);
    // Something has just gone out: the switch itself waits its turn too.
    f.window->Connection()->SendCommand("status");
    bar->executeControl(button);
    QVERIFY(f.settle());

    QCOMPARE(f.server.dropped(), 0);
    const QByteArray sw = on ? "PB_SV_AutoSs 1" : "PB_SV_AutoSs 0";
    QCOMPARE(commandsOf(*taken), (QList<QByteArray>{"status", sw, "PB_SV_AutoSs"}));
    checkSpacing(*taken, Engine::Q3Era);
    const qint64 after = taken->at(2).atMs - taken->at(1).atMs;
    QVERIFY2(after >= 500, qPrintable(QString::number(after)));
    QCOMPARE(*state, on);
    QCOMPARE(f.window->Features().autoScreenshots->bPB_AutoSS, on);
    f.main->UpdateRibbonControl(button);
    QCOMPARE(button->checked(), on);
    QVERIFY(prompts.asked().isEmpty());
}

void tst_RconPacing::typedCommandsInABusyWindow_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("allSenders"); // the server's second bucket for all senders together
    QTest::addColumn<int>("dropped");     // the typed command the server drops on purpose (-1: none)
    QTest::newRow("ioquake3's bucket") << "cod4" << false << -1;
    QTest::newRow("the 500 ms rule") << "cod2" << false << -1;
    QTest::newRow("both buckets") << "cod4" << true << -1;
    QTest::newRow("a typed command dropped") << "cod4" << false << 7;
}

// Every refresh at a second (the player list, the PunkBuster list of a
// second window, the console's status), the logger, a settings retrieval,
// a preset, a kick, and 20 console commands typed a quarter of a second
// apart: the server drops nothing the program sent, every typed command
// arrives once, each reply stands under its own command in the console,
// in the order sent, and the message bar names the intervals in force.
void tst_RconPacing::typedCommandsInABusyWindow() {
    QFETCH(QString, game);
    QFETCH(bool, allSenders);
    QFETCH(int, dropped);
    ServerWindowFixture f(game);
    PromptScript prompts;
    f.server.setAllSendersBucket(allSenders);
    const Engine engine = f.server.engine();
    const QByteArray droppedCommand = "echo burst" + QByteArray::number(dropped);
    // "echo burstN" prints "burstN".
    const TakenLog taken =
        recordTaken(f.server, [&](const QByteArray& command) -> std::optional<QList<Reply>> {
            if (command == droppedCommand) return QList<Reply>{};
            if (command.startsWith("echo ")) return QList<Reply>{Reply{command.mid(5) + "\n"}};
            return std::nullopt;
        });
    answerConnect(f.server, game);
    f.server.on("status", statusReply(game));
    f.server.on("pb_sv_plist", "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                               "[Auth Rate] [Recent SS] [O/S] [Name]\nPunkBuster Server: End of Player List "
                               "(0 Players)\n");
    frmMainSub* w = f.window;
    ServerWindows::SetActive(ServerWindows::Of(w));
    PlayerlistPage* page = PageOf<PlayerlistPage>(w);
    page->ckPlayerlistPRefresh->setChecked(true);
    page->txtPlayerlistPRefresh->setText("1");
    f.setPreference("Console", "ConsoleStatus", "1");
    f.setPreference("Console", "ConsoleStatusTime", "0");
    FieldsOf(w).txtPlayerlistPDelay->setText("none");
    page->cbPlayerlistPReason->setEditText("camping");
    QSignalSpy bar(w, &frmMainSub::messageBarRequested);

    Conductor conductor(f.server);
    conductor.watch(w);
    conductor.drive(ConnectTimer(w->Connection()));
    conductor.atOnce([w] { w->Run(WindowOperation::Connect); });
    QVERIFY(conductor.run());
    QCOMPARE(w->Connection()->Game(), game);
    // A second window on the same server refreshes its PunkBuster list.
    frmMainSub* other = secondWindow(f, "Other");
    conductor.watch(other);
    FieldsOf(other).txtPlayerlistPBRefresh->setText("1");
    conductor.atOnce([other] { FieldsOf(other).ckPlayerlistPBRefresh->click(); });
    QVERIFY(conductor.run());
    // The logger at its shortest interval: the status and the PunkBuster
    // list every two minutes.
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", f.home.file("Profiles/Test/Logging.mdb")));
    for (const auto& [key, value] :
         {std::pair{"Enabled", "1"}, {"Interval", "2"}, {"LogStatus", "1"}, {"LogPB", "1"}})
        modINIFile::WriteIniValue(f.home.file("Profiles/Test/Preferences.ini"), "Player Logger", key, value);
    LoggerPage* logger = PageOf<LoggerPage>(w);
    FireTimer(logger->tmrLoadSettings);
    QVERIFY(logger->tmrPlayerLoggerEnable.isActive());
    const QList<QTimer*> refreshes{&page->tmrPlayerlistPRefresh,
                                   &PageOf<PlayerlistPage>(other)->tmrPlayerlistPBRefresh,
                                   &w->Features().console->tmrConsoleStatus, &logger->tmrPlayerLoggerEnable};
    for (QTimer* t : refreshes)
        conductor.drive(*t);

    const SettingsDialog kind = settingsDialogOf(game);
    std::unique_ptr<ServerVariableDialog> settings(kind.make(w));
    settings->show();
    conductor.drive(settings->tmrGetServerInfo);
    const ServerVariables::Preset* preset = presetOf(kind.table(), "cmdSnipersOn");
    std::unique_ptr<ServerVariableDialog> presets(preset ? kind.make(w) : nullptr);
    if (presets) {
        presets->show();
        conductor.drive(*presets->PresetTimer(QLatin1String(preset->timer)));
    }

    // Twenty commands, a quarter of a second apart; the refreshes end a
    // while after the last, so that the run can end.
    int typed = 0;
    QTimer typing, end;
    typing.setInterval(250);
    end.setSingleShot(true);
    // Past the logger's first run: its two minutes, stretched to fit the
    // budget the refreshes at one second fill.
    end.setInterval(900000);
    QObject::connect(&typing, &QTimer::timeout, w, [&] {
        typeCommand(w, QStringLiteral("echo burst%1").arg(typed++));
        if (typed == 20) typing.stop();
    });
    QObject::connect(&end, &QTimer::timeout, w, [&] {
        for (QTimer* t : refreshes)
            t->stop();
    });
    typing.start();
    end.start();
    conductor.drive(typing);
    conductor.drive(end);
    conductor.atOnce([&] { QTest::mouseClick(settings->cmdGetServerInfo, Qt::LeftButton); });
    if (presets)
        conductor.atOnce([&] { presets->ControlAs<QPushButton>(QLatin1String(preset->button))->click(); });
    conductor.atOnce([&] {
        selectRow(page->lvPlayerlistP, "3");
        w->findChild<QAction*>("mnuPlayerlistPCKick")->trigger();
    });
    QVERIFY(conductor.run([&] { return typed == 20 && !settings->Retrieving(); }, 60000));

    // Nothing the program sent was dropped but the one the server chose.
    QCOMPARE(f.server.dropped(), 0);
    // The logger logged the status.
    const auto logged = Database::Select(f.home.file("Profiles/Test/Logging.mdb"),
                                         "SELECT LogType FROM PlayerLogger WHERE LogType = 'Status'");
    QVERIFY(logged && !logged->isEmpty());
    checkSpacing(*taken, engine);
    // Every typed command arrived, once.
    const QList<QByteArray> all = commandsOf(*taken);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(all.count("echo burst" + QByteArray::number(i)), 1);
    // In the console each reply under its own command, in the order sent;
    // the one the server dropped with the silence under it.
    const QString console = w->Features().txtConsole->toPlainText();
    qsizetype at = 0;
    for (int i = 0; i < 20; ++i) {
        const QString header = QStringLiteral("] echo burst%1\n----------------------\n").arg(i);
        const qsizetype h = console.indexOf(header, at);
        QVERIFY2(h >= 0, qPrintable(QStringLiteral("burst%1 is missing or out of order").arg(i)));
        const QString below = i == dropped
                                  ? QStringLiteral("No reply from the server: it may have dropped this "
                                                   "command.\n")
                                  : QStringLiteral("burst%1\n").arg(i);
        QVERIFY2(
            console.mid(h + header.size()).startsWith(below),
            qPrintable(QStringLiteral("under burst%1: %2").arg(i).arg(console.mid(h + header.size(), 80))));
        at = h + header.size();
    }
    // The bar named the intervals in force; the silence once, if any.
    QStringList texts;
    for (const QList<QVariant>& told : bar)
        texts << told.at(1).toString();
    QVERIFY2(texts.filter(QStringLiteral("The server takes one rcon command a second: ")).size() >= 1,
             qPrintable(texts.join(" | ")));
    QCOMPARE(texts.filter(QStringLiteral("did not answer")).size(), dropped >= 0 ? 1 : 0);
    QVERIFY(prompts.asked().isEmpty());
}

QTEST_MAIN(tst_RconPacing)
#include "tst_RconPacing.moc"
