// What CoD Vantor costs when nobody touches it: the main window with server
// windows connected to fake CoD4 servers on loopback, the overview and ping
// timers running. With --busy every window sends the periodic console
// "status" each second and the servers answer with 30 players. With
// --look-around every page and every dialog is opened once before the
// program is left alone: what they leave running counts.
//
//   bench_idle [--windows N] [--busy] [--look-around] [--seconds S]
#include "Bench.h"
#include "FakeGameServer.h"
#include "LookAround.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    auto option = [&args](const char* name, int def) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : def;
    };
    const int windows = qMax(1, option("--windows", 1));
    const int seconds = qMax(1, option("--seconds", 30));
    const bool busy = args.contains(QStringLiteral("--busy"));
    const bool lookAround = args.contains(QStringLiteral("--look-around"));
    const QString name =
        (busy ? QStringLiteral("busy, %1 windows").arg(windows)
              : QStringLiteral("idle, %1 window%2").arg(windows).arg(windows == 1 ? "" : "s")) +
        (lookAround ? QStringLiteral(", every page and dialog opened once") : QString());
    const QString cpuGoal = busy ? QStringLiteral("< 2") : windows >= 10 ? QStringLiteral("< 0.5") : "< 0.2";

    Bench::AnswerPromptsQuietly();
    TestHome home;
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    Bench::WriteQuietPreferences(busy);
    modINIFile::WriteIniValue(prefs, "Console", "ConsoleStatusTime", "0");

    std::vector<std::unique_ptr<FakeGameServer>> servers;
    for (int i = 0; i < windows; ++i) {
        servers.push_back(std::make_unique<FakeGameServer>());
        Bench::ScriptCod4(*servers.back(), 30);
        Bench::WriteProfile(Bench::ProfileName(i), "127.0.0.1", servers.back()->port());
    }

    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    const bool connected = Bench::OpenAndConnect(main, windows, 30000);
    if (!connected) {
        Bench::NotMeasured(name + ", CPU", cpuGoal + " %", "the windows did not connect within 30 s");
        return 1;
    }

    if (lookAround) {
        const QStringList failed = LookAround(main);
        if (!failed.isEmpty())
            std::fprintf(stderr, "bench: these dialogs did not open and close: %s\n",
                         qPrintable(failed.join(QStringLiteral(", "))));
    }
    // The connect's own work (balloons, first overview) settles first.
    Bench::Run(2000);
    Bench::EventTrace trace;
    const double cpu0 = Bench::CpuSeconds();
    const long sleeps0 = Bench::Sleeps();
    QElapsedTimer wall;
    wall.start();
    Bench::Run(seconds * 1000);
    const double cpu = Bench::CpuSeconds() - cpu0;
    const long sleeps = Bench::Sleeps() - sleeps0;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    trace.print(QStringLiteral("%1 s of %2").arg(seconds).arg(name));

    Bench::Row(name + ", CPU", cpuGoal + " %", 100.0 * cpu / wallSeconds, "% of one core", 2);
    Bench::Row(name + ", wake-ups", "-", double(sleeps) / wallSeconds, "per second", 1);
    Bench::Row(name + ", peak RSS", windows >= 10 && !busy ? "< 80 MB" : "-", Bench::PeakRssMb(), "MB");
    main.close();
    return 0;
}
