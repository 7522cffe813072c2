// How long an admin's console command waits before it leaves for the
// server, on a CoD2 server (its engine drops an rcon datagram that comes
// within 500 ms of the previous one, so every datagram to it waits its
// turn): while the player list and the player logger ask for "status" every
// second, and on a quiet server. The fake server judges as the engine does
// and counts what it dropped.
#include "Bench.h"
#include "FakeGameServer.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "platform/Prompt.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/Questions.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>

#include <algorithm>

namespace {

struct Delays {
    QList<double> ms; // per command typed: from typing to its arrival at the server
    int lost = 0;     // typed but never arrived
};

// Types n commands, one every gapMs, and measures when each arrived.
Delays measure(frmMainSub* window, FakeGameServer& server, int n, int gapMs) {
    Delays d;
    QList<qint64> typedAt;
    for (int i = 0; i < n; ++i) {
        typedAt << server.elapsed();
        window->Connection()->SendCommand(QStringLiteral("say bench %1").arg(i));
        Bench::Run(gapMs);
    }
    Bench::Run(2000);
    for (int i = 0; i < n; ++i) {
        const QByteArray command = QStringLiteral("say bench %1").arg(i).toLatin1();
        const auto& received = server.received();
        const auto it =
            std::find_if(received.begin(), received.end(), [&](const FakeGameServer::Received& r) {
                return r.rcon && !r.dropped && r.command == command;
            });
        if (it == received.end())
            ++d.lost;
        else
            d.ms << double(it->atMs - typedAt[i]);
    }
    return d;
}

double median(QList<double> values) {
    if (values.isEmpty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Bench::AnswerPromptsQuietly();
    TestHome home;
    Bench::WriteQuietPreferences();

    FakeGameServer server;
    server.setGame("cod2");
    server.on("gamename", "\"gamename\" is:\"Call of Duty 2^7\" default:\"Call of Duty 2^7\"\n");
    server.on("g_password", "\"g_password\" is:\"^7\" default:\"^7\"\n");
    server.on("sv_punkbuster", "\"sv_punkbuster\" is:\"0^7\" default:\"0^7\"\n");
    server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 0\n");
    server.otherwise({FakeGameServer::Reply{"\n"}});
    server.on("status",
              "map: mp_toujane\nnum score ping name            lastmsg address               qport rate\n"
              "--- ----- ---- --------------- ------- --------------------- ----- -----\n\n");
    ProfileStore::Write(QStringLiteral("Delay"),
                        {QStringLiteral("127.0.0.1"), QString::number(server.port()),
                         QStringLiteral("secret"), QStringLiteral("Admin"), QStringLiteral("cod2")});
    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    frmMainSub* window = HubOf(modProfiles::OpenProfile(QStringLiteral("Delay")));
    const QString goalBusy = QStringLiteral("< 600 ms");
    const QString goalQuiet = QStringLiteral("0 ms (< 20)");
    if (!window || !Bench::RunUntil([window] { return Bench::IsConnected(window); }, 20000)) {
        Bench::NotMeasured("command delay, list and logger every second", goalBusy,
                           "the window did not connect within 20 s");
        return 1;
    }
    Bench::Run(1000);

    const Delays quiet = measure(window, server, 5, 1200);

    // The player list's and the logger's queries, every second each.
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, window, [window] {
        for (const char* kind : {"player list", "logger"}) {
            RconRequest r = Questions::Status(window->Connection()->Game(), RconLane::Refresh);
            r.kind = QLatin1String(kind);
            window->Connection()->Ask(r);
        }
    });
    refresh.start(1000);
    Bench::Run(1500);
    // 1,300 ms apart: the commands meet the refreshes at every phase.
    const Delays busy = measure(window, server, 12, 1300);
    refresh.stop();

    auto row = [](const QString& name, const QString& goal, const Delays& d) {
        if (d.ms.isEmpty()) {
            Bench::NotMeasured(name, goal, QStringLiteral("no command arrived"));
            return;
        }
        Bench::Row(name + QStringLiteral(" (median)"), goal, median(d.ms), "ms", 0);
        Bench::Row(name + QStringLiteral(" (longest)"), goal, *std::max_element(d.ms.begin(), d.ms.end()),
                   "ms", 0);
    };
    row(QStringLiteral("command delay, list and logger every second"), goalBusy, busy);
    row(QStringLiteral("command delay, quiet server"), goalQuiet, quiet);
    Bench::Row(QStringLiteral("command delay: datagrams the server dropped"), QStringLiteral("0"),
               server.dropped(), "", 0);
    Bench::Row(QStringLiteral("command delay: typed commands that never arrived"), QStringLiteral("0"),
               quiet.lost + busy.lost, "", 0);
    return 0;
}
