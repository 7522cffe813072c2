// A CoD4 server limits rcon as ioquake3 does: a burst of 10 datagrams per
// sender address, then one a second; what comes over that is dropped
// without a word. With every periodic refresh at one second (the player
// list, the console's status, a second window's PunkBuster list), the admin
// types 20 console commands a quarter of a second apart: how many datagrams
// the server dropped, how many typed commands never arrived, and how long
// the 20 took until their last answer, against what the program's budget
// (a burst of 8, then one per 1,050 ms) allows.
#include "Bench.h"
#include "FakeGameServer.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/Games.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTyped = 20;
constexpr int kTypingGapMs = 250;

// When the budget lets the last of the typed commands leave, from the
// first one typed, with the bucket full and nothing else asking.
double allowedMs(const Games::RconPacing& pacing) {
    qint64 theoretical = 0, last = 0;
    for (int i = 0; i < kTyped; ++i) {
        const qint64 typed = qint64(i) * kTypingGapMs;
        const qint64 turn =
            i == 0 ? typed : std::max(typed, theoretical - qint64(pacing.burst - 1) * pacing.refillMs);
        theoretical = (i == 0 ? turn : std::max(theoretical, turn)) + pacing.refillMs;
        last = turn;
    }
    return double(last);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Bench::AnswerPromptsQuietly();
    TestHome home;
    Bench::WriteQuietPreferences(true);

    FakeGameServer server;
    Bench::ScriptCod4(server, 12);
    server.setGame("cod4");
    // "echo x" prints x, as the engines do; here with a mark of its own, so
    // that the answer is told from the console's line of the command.
    server.respond([](const QByteArray& command) -> std::optional<QList<FakeGameServer::Reply>> {
        if (command.startsWith("echo "))
            return QList<FakeGameServer::Reply>{{"said " + command.mid(5) + "\n"}};
        return std::nullopt;
    });
    for (const char* name : {"Busy", "Other"})
        Bench::WriteProfile(QLatin1String(name), QStringLiteral("127.0.0.1"), server.port());

    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    const QString goalZero = QStringLiteral("0");
    const QString goalTime = QStringLiteral("within 10 % of the budget's");
    frmMainSub* window = HubOf(modProfiles::OpenProfile(QStringLiteral("Busy")));
    frmMainSub* other = HubOf(modProfiles::OpenProfile(QStringLiteral("Other")));
    if (!window || !other ||
        !Bench::RunUntil([&] { return Bench::IsConnected(window) && Bench::IsConnected(other); }, 20000)) {
        Bench::NotMeasured(QStringLiteral("rcon budget: datagrams the server dropped"), goalZero,
                           QStringLiteral("the windows did not connect within 20 s"));
        return 1;
    }
    // Every refresh at a second: the list, the console's status (on from
    // the preferences), the other window's PunkBuster list.
    FieldsOf(window).txtPlayerlistPRefresh->setText(QStringLiteral("1"));
    FieldsOf(window).ckPlayerlistPRefresh->click();
    FieldsOf(other).txtPlayerlistPBRefresh->setText(QStringLiteral("1"));
    FieldsOf(other).ckPlayerlistPBRefresh->click();
    // Long enough for the bucket to settle at what the refreshes leave.
    Bench::Run(15000);

    const qsizetype before = server.received().size();
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
        QObject::connect(&RconQueue::Instance(), &RconQueue::budgetChanged, window,
                         [&clock](const QString& a) {
                             std::fprintf(stderr, "bench: %6lld ms budget lowered for %s\n",
                                          qlonglong(clock.elapsed()), qPrintable(a));
                         });
        for (frmMainSub* w : {window, other})
            QObject::connect(w->Connection(), &ServerConnection::commandUnanswered, w,
                             [&clock](const QString& c) {
                                 std::fprintf(stderr, "bench: %6lld ms unanswered: %s\n",
                                              qlonglong(clock.elapsed()), qPrintable(c));
                             });
    }
    // Typed on a timer, as key presses come: a list refresh waiting for
    // its reply meanwhile does not hold the typing up.
    int typed = 0;
    QTimer typing;
    typing.setTimerType(Qt::PreciseTimer);
    QObject::connect(&typing, &QTimer::timeout, window, [&] {
        window->Connection()->SendCommand(QStringLiteral("echo bench%1").arg(typed++));
        if (typed == kTyped) typing.stop();
    });
    window->Connection()->SendCommand(QStringLiteral("echo bench%1").arg(typed++));
    typing.start(kTypingGapMs);
    // Until the last one's answer reaches the console (timed as it comes:
    // a list refresh waiting for its reply may hold this loop up).
    const QString last = QStringLiteral("said bench%1\r\n").arg(kTyped - 1);
    double took = -1;
    QObject::connect(window->Connection(), &ServerConnection::consoleText, window, [&](const QString& text) {
        if (took < 0 && text.contains(last)) took = double(clock.elapsed());
    });
    const bool answered = Bench::RunUntil([&] { return took >= 0; }, 60000);
    if (qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
        const auto& received = server.received();
        for (qsizetype i = before; i < received.size(); ++i)
            std::fprintf(stderr, "bench: %6lld ms %s%s\n",
                         qlonglong(received[i].atMs - received[before].atMs), received[i].command.constData(),
                         received[i].dropped ? " (dropped)" : "");
    }
    int lost = 0;
    for (int i = 0; i < kTyped; ++i) {
        const QByteArray command = QStringLiteral("echo bench%1").arg(i).toLatin1();
        const auto& received = server.received();
        const bool arrived = std::any_of(received.begin() + before, received.end(), [&](const auto& r) {
            return r.rcon && !r.dropped && r.command == command;
        });
        lost += arrived ? 0 : 1;
    }
    Bench::Row(QStringLiteral("rcon budget: datagrams the server dropped"), goalZero, server.dropped(), "",
               0);
    Bench::Row(QStringLiteral("rcon budget: typed commands lost"), goalZero, lost, "", 0);
    const double allowed = allowedMs(Games::ByCode(QStringLiteral("cod4")).rconPacing);
    if (!answered) {
        Bench::NotMeasured(QStringLiteral("rcon budget: 20 typed commands answered"), goalTime,
                           QStringLiteral("the last answer did not come within 60 s"));
        return 0;
    }
    Bench::Row(QStringLiteral("rcon budget: 20 typed commands answered (the budget allows %1 ms)")
                   .arg(allowed, 0, 'f', 0),
               QStringLiteral("< %1 ms").arg(allowed * 1.1, 0, 'f', 0), took, "ms", 0);
    return 0;
}
