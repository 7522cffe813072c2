// How fast CoD Vantor comes up, and how long its window stops answering
// while it connects. The benchmark lays out a program folder with 50
// profiles (those it opens at start-up opened once before), starts the
// program as a process of its own (this program with --child, doing what the
// program's main does) and answers its start-up profiles from fake CoD4
// servers in this process.
//
// Cases: "startup" opens five start-up profiles whose servers answer;
// "silent", "closed" and "lookup" open one start-up profile whose server
// never answers, whose port is closed (the system answers with ICMP "port
// unreachable"), or whose host name's lookup never ends; there the window
// opens without a connect and the connect starts a second later, as the
// Connect command starts it. A 5 ms timer in the
// child measures its own lateness: the longest time the event loop did not
// turn. The child also times each turn of its event loop (wall and processor
// time, and each event in it): the connect's figures are the stalls that
// began while its window was connecting and the costliest event meanwhile,
// without the window's building (the connect starts after it). Each figure
// is the median of three runs. With VANTOR_BENCH_TRACE set,
// it also says when each step of the start-up ended.
#include "Bench.h"
#include "FakeGameServer.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const QString kHangingHost = QStringLiteral("lookup-hangs.bench.invalid");

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Notes the first paint of the main window: the moment it is on screen.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            seen_ = true;
            say(QStringLiteral("SHOWN %1").arg(monotonicNs()));
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

// The program, as its main starts it, with the benchmark's probes.
int runChild(int argc, char* argv[], const QString& kind) {
    say(QStringLiteral("MARK main %1").arg(monotonicNs()));
    Bench::Application app(argc, argv);
    say(QStringLiteral("MARK application %1").arg(monotonicNs()));
    QCoreApplication::setOrganizationName(App::ProductName);
    QCoreApplication::setApplicationName(App::ProductName);
    QApplication::setQuitOnLastWindowClosed(false);
    // The per-user settings stay in the benchmark's folder, as in the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, App::Path() + "/registry");
    Bench::AnswerPromptsQuietly();
    if (kind == QLatin1String("lookup")) {
        // A name server that never answers.
        UdpSocket::SetResolver([](const QString&, std::function<void(const QList<QHostAddress>&)> done) {
            static auto* never = new QList<std::function<void(const QList<QHostAddress>&)>>;
            never->append(std::move(done));
        });
    }

    App::ProvisionShippedFiles();
    frmMain window;
    say(QStringLiteral("MARK main-window-made %1").arg(monotonicNs()));
    Prompt::SetOwner(&window);
    FirstPaint firstPaint(&window);
    window.show();
    say(QStringLiteral("MARK show %1").arg(monotonicNs()));
    window.MDIForm_Load();
    say(QStringLiteral("MARK loaded %1").arg(monotonicNs()));

    Bench::Watchdog watchdog;
    watchdog.start();
    // The connect's own turns: those that began while a server window was
    // connecting. The turn that builds a window (its connect starts from the
    // event loop after it) is the start-up's, not the connect's.
    const auto connecting = [&window] {
        const QList<frmMainSub*> windows = window.ServerWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [](frmMainSub* w) { return w->Connection()->Connecting(); });
    };
    Bench::TurnTrace connectTurns;
    connectTurns.SetOnly(connecting);
    Bench::Watchdog connectWatchdog;
    connectWatchdog.SetOnly(connecting);
    if (kind == QLatin1String("startup")) {
        connectTurns.start();
        connectWatchdog.start();
    }
    Bench::TurnTrace turns;
    turns.start();
    QElapsedTimer clock;
    clock.start();
    // The start-up case ends when every window is connected; the others when
    // every connect has ended, or after a while when one never does.
    const int limitMs = kind == QLatin1String("startup")  ? 30000
                        : kind == QLatin1String("lookup") ? 5000
                                                          : 12000;
    bool connectedSaid = false;
    // The connect cases open their window without a connect; the connect
    // starts as the Connect command starts it, once the window has been
    // open and quiet for a while: its figures are its own, not the window's
    // building, first paint or the ribbon's pages.
    const bool connectLater = kind != QLatin1String("startup");
    QElapsedTimer openFor;
    bool connectStarted = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &app, [&] {
        // The start-up profiles open after the main window is on screen.
        const bool allOpen = !window.StartupProfilesPending();
        const QList<frmMainSub*> windows = window.ServerWindows();
        const bool allConnected =
            allOpen && !windows.isEmpty() && std::all_of(windows.begin(), windows.end(), Bench::IsConnected);
        const bool allEnded = allOpen && std::none_of(windows.begin(), windows.end(), [](frmMainSub* w) {
                                  return w->Connection()->Connecting();
                              });
        if (allConnected && !connectedSaid) {
            connectedSaid = true;
            say(QStringLiteral("CONNECTED %1 %2").arg(monotonicNs()).arg(windows.size()));
        }
        if (connectLater && allOpen && !windows.isEmpty() && !connectStarted) {
            if (!openFor.isValid()) openFor.start();
            if (openFor.elapsed() >= 1000) {
                connectStarted = true;
                connectTurns.start();
                connectWatchdog.start();
                for (frmMainSub* w : windows)
                    w->Run(WindowOperation::Connect);
                return;
            }
        }
        const bool done = kind == QLatin1String("startup")
                              ? allConnected
                              : connectStarted && allEnded && kind != QLatin1String("lookup");
        if (done || clock.elapsed() > limitMs) {
            watchdog.stop();
            turns.stop();
            connectTurns.stop();
            if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
                turns.Print(kind, 4);
                connectTurns.Print(kind + QStringLiteral(", while connecting"), 3);
            }
            say(QStringLiteral("STALL %1 %2")
                    .arg(watchdog.longestStallMs(), 0, 'f', 1)
                    .arg(watchdog.longestStallAtMs(), 0, 'f', 0));
            say(QStringLiteral("TURN %1 %2")
                    .arg(turns.LongestWallMs(), 0, 'f', 1)
                    .arg(turns.LongestCpuMs(), 0, 'f', 1));
            connectWatchdog.stop();
            say(QStringLiteral("CONNECTTURN %1 %2")
                    .arg(connectWatchdog.longestStallMs(), 0, 'f', 1)
                    .arg(connectTurns.LongestEventCpuMs(), 0, 'f', 1));
            say(QStringLiteral("ENDED %1").arg(allEnded ? 1 : 0));
            // The benchmark needs nothing of the program's own shut-down.
            _exit(0);
        }
    });
    check.start(20);
    return app.exec();
}

struct ChildResult {
    bool ok = false;
    QString why;
    double shownMs = -1, connectedMs = -1, stallMs = -1;
    // The longest turn of the event loop, wall and processor time; while a
    // window was connecting, the longest stall and the costliest event.
    double turnMs = -1, turnCpuMs = -1, connectTurnMs = -1, connectTurnCpuMs = -1;
};

ChildResult runCase(const QString& kind) {
    ChildResult r;
    QProcess child;
    // With VANTOR_BENCH_TRACE set, the child's trace goes to standard error.
    child.setProcessChannelMode(qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")
                                    ? QProcess::ForwardedErrorChannel
                                    : QProcess::SeparateChannels);
    const qint64 start = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    if (!Bench::RunUntil([&child] { return child.state() == QProcess::NotRunning; }, 60000)) {
        child.kill();
        child.waitForFinished();
        r.why = QStringLiteral("the program did not finish within 60 s");
        return r;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() >= 2 && f[0] == "SHOWN" && qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE"))
            std::fprintf(stderr, "bench: %s: first paint at %.1f ms\n", qPrintable(kind),
                         double(f[1].toLongLong() - start) / 1e6);
        if (f.size() >= 3 && f[0] == "MARK" && qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE"))
            std::fprintf(stderr, "bench: %s: %s at %.1f ms\n", qPrintable(kind), f[1].constData(),
                         double(f[2].toLongLong() - start) / 1e6);
        if (f.size() >= 2 && f[0] == "SHOWN") r.shownMs = double(f[1].toLongLong() - start) / 1e6;
        if (f.size() >= 2 && f[0] == "CONNECTED") r.connectedMs = double(f[1].toLongLong() - start) / 1e6;
        if (f.size() >= 2 && f[0] == "STALL") r.stallMs = f[1].toDouble();
        if (f.size() >= 3 && f[0] == "TURN") {
            r.turnMs = f[1].toDouble();
            r.turnCpuMs = f[2].toDouble();
        }
        if (f.size() >= 3 && f[0] == "CONNECTTURN") {
            r.connectTurnMs = f[1].toDouble();
            r.connectTurnCpuMs = f[2].toDouble();
        }
        if (f.size() >= 3 && f[0] == "STALL" && qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE"))
            std::fprintf(stderr, "bench: %s: the longest stall ended %s ms after the event loop began\n",
                         qPrintable(kind), f[2].constData());
    }
    const QByteArray errors = child.readAllStandardError();
    if (r.stallMs < 0) {
        r.why = QStringLiteral("the program ended without figures (exit %1): %2")
                    .arg(child.exitCode())
                    .arg(QString::fromLocal8Bit(errors.right(200)).simplified());
        return r;
    }
    r.ok = true;
    return r;
}

// The machine is shared: one run can meet another program's busy moment.
// Each figure is the median of three runs.
ChildResult runCaseThrice(const QString& kind) {
    QList<ChildResult> runs;
    for (int i = 0; i < 3; ++i) {
        runs << runCase(kind);
        if (!runs.last().ok) return runs.last();
    }
    auto median = [&runs](double ChildResult::*field) {
        QList<double> values;
        for (const ChildResult& r : runs)
            values << r.*field;
        std::sort(values.begin(), values.end());
        return values[1];
    };
    ChildResult r = runs.first();
    r.shownMs = median(&ChildResult::shownMs);
    r.connectedMs = median(&ChildResult::connectedMs);
    r.stallMs = median(&ChildResult::stallMs);
    r.turnMs = median(&ChildResult::turnMs);
    r.turnCpuMs = median(&ChildResult::turnCpuMs);
    r.connectTurnMs = median(&ChildResult::connectTurnMs);
    r.connectTurnCpuMs = median(&ChildResult::connectTurnCpuMs);
    // Each run's figures, for a machine that is shared.
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE"))
        for (const ChildResult& run : runs)
            std::fprintf(stderr,
                         "bench: %s run: stall %.1f ms; longest turn %.1f ms (%.1f ms processor); "
                         "while connecting: stall %.1f ms, costliest event %.1f ms processor\n",
                         qPrintable(kind), run.stallMs, run.turnMs, run.turnCpuMs, run.connectTurnMs,
                         run.connectTurnCpuMs);
    return r;
}

void setStartupProfiles(const QStringList& names) {
    const QString global = App::File(QStringLiteral("Global.mdb"));
    Database::CreateFromTemplate(QStringLiteral("Global.mdb"), global);
    Database::Exec(global, QStringLiteral("DELETE FROM DefaultProfiles"));
    for (const QString& name : names)
        Database::Exec(global, QStringLiteral("INSERT INTO DefaultProfiles (Profile) VALUES (?)"), {name});
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--child") == 0) return runChild(argc, argv, QString::fromLatin1(argv[i + 1]));

    QApplication app(argc, argv);
    Bench::AnswerPromptsQuietly();
    TestHome home; // the child inherits the program folder through CODVANTOR_HOME
    Bench::WriteQuietPreferences();

    std::vector<std::unique_ptr<FakeGameServer>> servers;
    QStringList answering;
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("Profile %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        quint16 port = 9; // a profile nobody opens
        if (i < 5) {
            servers.push_back(std::make_unique<FakeGameServer>());
            Bench::ScriptCod4(*servers.back(), 30);
            port = servers.back()->port();
            answering << name;
        }
        Bench::WriteProfile(name, QStringLiteral("127.0.0.1"), port);
    }
    FakeGameServer silent; // answers nothing
    Bench::WriteProfile(QStringLiteral("Silent"), QStringLiteral("127.0.0.1"), silent.port());
    quint16 closedPort = 0;
    {
        FakeGameServer closed;
        closedPort = closed.port();
        closed.closePort();
    }
    Bench::WriteProfile(QStringLiteral("Closed"), QStringLiteral("127.0.0.1"), closedPort);
    Bench::WriteProfile(QStringLiteral("Lookup"), kHangingHost, 28960);

    // Profiles that have been opened before: their folders and databases exist.
    for (const QString& name : answering + QStringList{"Silent", "Closed", "Lookup"})
        modProfiles::ProvisionProfileFolder(ProfileStore::FolderPath(name));

    setStartupProfiles(answering);
    const ChildResult up = runCaseThrice(QStringLiteral("startup"));
    if (up.ok) {
        Bench::Row("startup, 50 profiles: main window shown", "< 300 ms", up.shownMs, "ms", 0);
        if (up.connectedMs >= 0)
            Bench::Row("startup, 50 profiles: 5 windows connected", "-", up.connectedMs, "ms", 0);
        else
            Bench::NotMeasured("startup, 50 profiles: 5 windows connected", "-",
                               "the windows did not connect within 30 s");
        Bench::Row("startup, 50 profiles: longest stall", "< 50 ms", up.stallMs, "ms", 1);
        Bench::Row("startup, 50 profiles: longest turn's processor time", "< 50 ms", up.turnCpuMs, "ms", 1);
    } else {
        Bench::NotMeasured("startup, 50 profiles", "< 300 ms; stall < 50 ms", up.why);
    }

    const struct {
        const char* kind;
        const char* profile;
        const char* row;
    } stalls[] = {{"silent", "Silent", "connect to a silent server"},
                  {"closed", "Closed", "connect to a closed port"},
                  {"lookup", "Lookup", "connect with a hanging name lookup"}};
    // The window opens without a connect; the child starts it later.
    modINIFile::WriteIniValue(App::File(QStringLiteral("Preferences.ini")), "Settings", "ConnectOnSelect",
                              "0");
    for (const auto& s : stalls) {
        setStartupProfiles({QString::fromLatin1(s.profile)});
        const ChildResult r = runCaseThrice(QString::fromLatin1(s.kind));
        const QString row = QString::fromLatin1(s.row);
        if (!r.ok) {
            Bench::NotMeasured(row, "< 17 ms", r.why);
            continue;
        }
        // The connect's own, from its first step to its end: the longest
        // stall, and the processor time of the costliest event meanwhile.
        Bench::Row(row + QStringLiteral(": longest stall"), "< 17 ms", r.connectTurnMs, "ms", 1);
        Bench::Row(row + QStringLiteral(": costliest event's processor time"), "< 17 ms", r.connectTurnCpuMs,
                   "ms", 1);
        // The whole run: the window's start-up profile opened and built
        // after the event loop began, then the connect.
        Bench::Row(row + QStringLiteral(", the window's opening and the connect: longest stall"), "< 50 ms",
                   r.stallMs, "ms", 1);
    }
    return 0;
}
