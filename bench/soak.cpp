// What a long run costs in memory: 10 server windows on fake CoD4 servers
// with 20 players, the player list and the PunkBuster list refreshing every
// second and the console's periodic status at its shortest, left alone for
// twenty minutes. Resident memory is sampled every few seconds.
//
// What the first minutes fill does not count: the consoles reach their
// bound after about four minutes, and each console's text then saws for
// good: the document keeps what it cut in its text block until the block
// is nearly full (about three minutes here), then moves what it keeps to a
// fresh block, so resident memory climbs about 2 MB and falls back, again
// and again. A straight line through a few minutes of a saw reads its slope
// as growth, so the row is the growth per hour over the second half of the
// run of the highest resident memory of the last four minutes: a saw leaves
// it flat, growth raises it as much as it raises every sample. A second row
// does the same for the memory the program holds (see heldMb): with the
// clear rule on, that saws too, as the consoles empty and fill again.
//
//   bench_soak [--windows N] [--minutes M] [--clear 0|1]
//
// --clear 1 turns the console's "Clear when max characters reached" on.
// --minutes 2 is a quick check; the growth is then read over its last minute
// (and the highest memory over the last fifth of the run), which a saw
// still moves.
#include "Bench.h"
#include "FakeGameServer.h"
#include "TestHome.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

QByteArray punkBusterList(int rows) {
    QByteArray text =
        "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
        "[Recent SS] [O/S] [Name]\n";
    for (int i = 0; i < rows; ++i)
        text +=
            QStringLiteral("PunkBuster Server: %1  0123456789abcdef0123456789ab%2(-) 10.0.0.%3:28960 OK   1 "
                           "5.0 0 (W) \"Player%4\"\n")
                .arg(i + 1)
                .arg(1000 + i)
                .arg(i % 250 + 1)
                .arg(i, 2, 10, QLatin1Char('0'))
                .toLatin1();
    return text + QStringLiteral("PunkBuster Server: End of Player List (%1 Players)\n").arg(rows).toLatin1();
}

// The slope of the samples (minutes, MB) in MB a minute, by least squares.
double slopePerMinute(const QList<QPair<double, double>>& samples) {
    const double n = double(samples.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : samples) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// What the program has allocated and not freed (MB): the heap's blocks in
// use and the large blocks mapped on their own. Resident memory also counts
// the pages a large block has filled so far: a document's text grows into
// its block and moves to a fresh one when the document drops what it cut,
// so resident memory saws up and down around what is held.
double heldMb() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    App::KeepLargeBlocksOutOfTheHeap();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    auto option = [&args](const char* name, double def) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toDouble() : def;
    };
    const int windows = qMax(1, int(option("--windows", 10)));
    const double minutes = qMax(0.5, option("--minutes", 20));
    const bool clearRule = option("--clear", 0) != 0;
    const int players = 20;
    const QString name = QStringLiteral("soak, %1 windows, %2 min, console clear rule %3")
                             .arg(windows)
                             .arg(minutes)
                             .arg(clearRule ? QStringLiteral("on") : QStringLiteral("off"));
    const QString goal = QStringLiteral("< 10");

    Bench::AnswerPromptsQuietly();
    TestHome home;
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    Bench::WriteQuietPreferences(true);
    modINIFile::WriteIniValue(prefs, "Console", "ConsoleStatusTime", "0");
    modINIFile::WriteIniValue(prefs, "Console", "ConsoleClear", clearRule ? "1" : "0");

    std::vector<std::unique_ptr<FakeGameServer>> servers;
    for (int i = 0; i < windows; ++i) {
        servers.push_back(std::make_unique<FakeGameServer>());
        FakeGameServer& server = *servers.back();
        server.setEngine(FakeGameServer::Engine::Unlimited);
        Bench::ScriptCod4(server, players);
        server.on("pb_sv_plist", punkBusterList(players));
        const QString profile = Bench::ProfileName(i);
        Bench::WriteProfile(profile, "127.0.0.1", server.port());
        const QString own = App::File(QStringLiteral("Profiles/%1/Preferences.ini").arg(profile));
        QDir().mkpath(QFileInfo(own).absolutePath());
        for (const char* key : {"PRefreshEnabled", "PBRefreshEnabled"})
            modINIFile::WriteIniValue(own, "Playerlist Settings", key, "1");
        for (const char* key : {"PRefreshTime", "PBRefreshTime"})
            modINIFile::WriteIniValue(own, "Playerlist Settings", key, "1");
    }

    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    const bool connected = Bench::OpenAndConnect(main, windows, 60000);
    if (!connected) {
        Bench::NotMeasured(name + ", growth", goal + " MB an hour",
                           "the windows did not connect within 60 s");
        return 1;
    }

    // Samples every 5 s (every 2 s in a run under two minutes).
    const int everyMs = minutes < 2 ? 2000 : 5000;
    // The highest resident memory over this many minutes (longer than one
    // tooth of the consoles' saw).
    const double highWaterMinutes = qMin(4.0, minutes / 5);
    QList<QPair<double, double>> all, allHeld;
    // The highest of the samples of the last highWaterMinutes.
    auto highest = [highWaterMinutes](const QList<QPair<double, double>>& samples, double at) {
        double top = samples.constLast().second;
        for (const auto& [when, mb] : samples)
            if (when >= at - highWaterMinutes) top = qMax(top, mb);
        return top;
    };
    const bool trace = qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE");
    QList<QPair<double, double>> late, lateHeld;
    QElapsedTimer wall;
    wall.start();
    const double start = Bench::RssMb();
    double last = start;
    qint64 datagrams = 0;
    while (wall.elapsed() < qint64(minutes * 60000)) {
        Bench::Run(everyMs);
        // The fake servers' own records would grow with the run.
        for (const auto& server : servers) {
            datagrams += server->received().size();
            server->clearReceived();
        }
        const double at = double(wall.elapsed()) / 60000.0;
        last = Bench::RssMb();
        const double held = heldMb();
        all << qMakePair(at, last);
        allHeld << qMakePair(at, held);
        if (at >= minutes / 2) {
            late << qMakePair(at, highest(all, at));
            lateHeld << qMakePair(at, highest(allHeld, at));
        }
        if (trace) std::fprintf(stderr, "bench: %.2f min, resident %.1f MB, held %.1f MB\n", at, last, held);
    }
    qint64 consoleChars = 0;
    for (const frmMainSub* w : main.ServerWindows())
        consoleChars = qMax<qint64>(consoleChars, w->Features().txtConsole->document()->characterCount());

    const QString highestOf = QStringLiteral("(highest of %1 min)").arg(highWaterMinutes);
    Bench::Row(name + ", resident memory " + highestOf + ", growth after warm-up", goal + " MB an hour",
               slopePerMinute(late) * 60.0, "MB an hour");
    Bench::Row(name + ", memory held " + highestOf + ", growth after warm-up", goal + " MB an hour",
               slopePerMinute(lateHeld) * 60.0, "MB an hour");
    Bench::Row(name + ", resident memory once connected", "-", start, "MB");
    Bench::Row(name + ", resident memory at the end", "-", last, "MB");
    Bench::Row(name + ", largest console", "-", double(consoleChars), "characters", 0);
    Bench::Row(name + ", datagrams to each server", "-",
               double(datagrams) / windows / (double(wall.elapsed()) / 1000.0), "a second");
    main.close();
    return 0;
}
