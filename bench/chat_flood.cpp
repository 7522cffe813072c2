// A chat flood: 1,000 chat records that arrived in chatlet's log within one
// half second, taken by one tick of the chat monitor of a server window.
// Measured: how long that tick takes from its start until its lines are shown
// and its rows stored (it runs over several turns of the event loop), the
// longest turn of the event loop meanwhile (wall and processor time) and the
// longest time the event loop did not turn. Then twice
// more with the bad-word and advertising rules on and 100 words in each
// list: once with lines that match nothing, once with every line a counted
// warning (a say sent, a count and a history row written): 100 players who
// each swear 10 times, as often as the largest limit the settings offer
// lets them before the kick, so that none of the 1000 lines is a kick.
#include "Bench.h"
#include "FakeGameServer.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "chat/IngameChatPage.h"
#include "core/ChatTables.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <ctime>
#include <optional>

namespace {

constexpr int kRecords = 1000;
// The counted flood: kRecords / kSwearers warnings each, none past the limit.
constexpr int kSwearers = 100;
constexpr int kWarnLimit = kRecords / kSwearers;

int storedRows(const QString& loggingFile, const char* table) {
    const auto rows =
        Database::Select(loggingFile, QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(table)));
    return rows ? int(rows->size()) : -1;
}

// The processor time this thread has used, in ms.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Flood {
    // From the tick's start until its lines are shown and its rows kept (a
    // flood is run over several turns of the event loop).
    qint64 tickNs = 0;
    double tickCpuMs = 0;
    // The longest time the event loop did not turn meanwhile, and the
    // longest turn (wall and processor time).
    double longestStallMs = 0;
    double longestTurnMs = 0, longestTurnCpuMs = 0;
};

// Writes the records into chatlet's log and runs one tick on them.
std::optional<Flood> RunFlood(frmMainSub* window, const QByteArray& log) {
    QDir().mkpath(window->ProfileFolder() + "/Chat");
    QFile file(window->ProfileFolder() + "/Chat/chatlet.log");
    if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) return std::nullopt;
    file.close();
    auto* page = qobject_cast<IngameChatPage*>(window->Features().chat);
    if (!page) return std::nullopt;
    Flood flood;
    Bench::Watchdog watchdog;
    watchdog.start();
    Bench::TurnTrace turns;
    turns.start();
    Bench::Run(100);
    QElapsedTimer clock;
    double cpuBefore = 0;
    QTimer::singleShot(0, window, [&] {
        clock.start();
        cpuBefore = threadCpuMs();
        page->tmrIngameChat_Timer();
    });
    // The tick's end, as the page tells it.
    const QMetaObject::Connection heard = QObject::connect(page, &IngameChatPage::tickEnded, page, [&] {
        if (!clock.isValid() || flood.tickNs) return;
        flood.tickCpuMs = threadCpuMs() - cpuBefore;
        flood.tickNs = clock.nsecsElapsed();
    });
    const bool ended = Bench::RunUntil([&flood] { return flood.tickNs > 0; }, 20000);
    QObject::disconnect(heard);
    Bench::Run(300);
    watchdog.stop();
    turns.stop();
    if (!ended) return std::nullopt;
    turns.Print(QStringLiteral("a chat flood"), 3);
    flood.longestStallMs = watchdog.longestStallMs();
    flood.longestTurnMs = turns.LongestWallMs();
    flood.longestTurnCpuMs = turns.LongestCpuMs();
    return flood;
}

QByteArray Records(const QByteArray& message, int players) {
    QByteArray log;
    for (int i = 0; i < kRecords; ++i)
        log += "[05.17.2024 21:04:09] ->^1Player" + QByteArray::number(i % players) + "^7\xfa" + message +
               " number " + QByteArray::number(i) + " of the flood\n";
    return log;
}

int countedWarnings(const QString& loggingFile) {
    const auto rows =
        Database::Select(loggingFile, QStringLiteral("SELECT 1 FROM IngameChat WHERE Type = 'BWWARN'"));
    return rows ? int(rows->size()) : -1;
}

// What the admin feels of a tick: the window does not answer during a turn
// of the event loop.
void stallRows(const QString& name, const Flood& flood) {
    const QString goal = QStringLiteral("< 17 ms");
    Bench::Row(name + QStringLiteral(", longest turn"), goal, flood.longestTurnMs, "ms", 1);
    Bench::Row(name + QStringLiteral(", longest turn's processor time"), goal, flood.longestTurnCpuMs, "ms",
               1);
    Bench::Row(name + QStringLiteral(", longest stall"), goal, flood.longestStallMs, "ms", 1);
}

void WordRule(const QString& profileFolder, const char* section) {
    const QString file = profileFolder + "/Preferences.ini";
    modINIFile::WriteIniValue(file, section, "WarnPlayer", "0");
    modINIFile::WriteIniValue(file, section, "KickPlayer", "1");
    modINIFile::WriteIniValue(file, section, "BanPlayer", "0");
    modINIFile::WriteIniValue(file, section, "WarnBeforeKickPlayer", "1");
    modINIFile::WriteIniValue(file, section, "WarnBeforeKickPlayerAmount", QString::number(kWarnLimit));
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString goalTick = QStringLiteral("-");
    Bench::AnswerPromptsQuietly();
    TestHome home;
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    modINIFile::WriteIniValue(prefs, "Settings", "ConnectOnSelect", "0");
    modINIFile::WriteIniValue(prefs, "Settings", "FirstTimeStartup", "0");
    // The server only takes the warnings and kicks; nothing needs an answer.
    FakeGameServer server;
    Bench::WriteProfile(QStringLiteral("Chat"), QStringLiteral("127.0.0.1"), server.port());

    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    frmMainSub* window = HubOf(modProfiles::OpenProfile(QStringLiteral("Chat")));
    const QString loggingFile = window ? ChatTables::LoggingFile(window->ProfileFolder()) : QString();
    if (!window || !Bench::RunUntil([&] { return storedRows(loggingFile, "IngameChatLog") == 0; }, 10000)) {
        Bench::NotMeasured("chat-flood: one tick", goalTick, "the window made no chat table within 10 s");
        return 1;
    }
    // The sockets as a finished connect leaves them.
    window->Run(WindowOperation::Connect);
    window->Connection()->ConnectEnded(true);
    window->Connection()->Recognise(QStringLiteral("cod4"));
    modINIFile::WriteIniValue(window->ProfileFolder() + "/Preferences.ini", "IngameChat", "Logs", "1");
    window->Features().chat->LoadICSettings();

    const auto plain = RunFlood(window, Records("message", 30));
    const int stored = storedRows(loggingFile, "IngameChatLog");
    const int shown =
        int(window->Features().txtIngameChat->toPlainText().count(QStringLiteral("of the flood")));
    if (!plain || stored != kRecords || shown != kRecords) {
        Bench::NotMeasured(
            "chat-flood: one tick", goalTick,
            QStringLiteral("%1 shown and %2 stored of %3").arg(shown).arg(stored).arg(kRecords));
        return 1;
    }
    Bench::Row("chat-flood: one tick of 1000 lines", goalTick, double(plain->tickNs) / 1e6, "ms", 1);
    // On a busy machine the time also holds the waits for the processor
    // and the disk; the processor time is the tick's own work.
    Bench::Row("chat-flood: that tick's processor time", goalTick, plain->tickCpuMs, "ms", 1);
    stallRows("chat-flood", *plain);

    // The word rules on, 100 words in each list.
    const QString listFile = App::File(QStringLiteral("ICList.mdb"));
    Database::CreateFromTemplate(QStringLiteral("ICList.mdb"), listFile);
    {
        Database::Connection db(listFile);
        QList<QVariantList> bad, advertising;
        for (int i = 0; i < 100; ++i) {
            bad.append({QStringLiteral("badword%1").arg(i)});
            advertising.append({QStringLiteral("clan%1.example").arg(i)});
        }
        db.execAllOrNone(QStringLiteral("INSERT INTO Swearing (Words) VALUES (?)"), bad);
        db.execAllOrNone(QStringLiteral("INSERT INTO Advertising (Words) VALUES (?)"), advertising);
    }
    WordRule(window->ProfileFolder(), "IngameChatBadWords Settings");
    WordRule(window->ProfileFolder(), "IngameChatAdvertising Settings");
    window->Features().chat->LoadICSettings();

    const auto clean = RunFlood(window, Records("message", 30));
    if (!clean) {
        Bench::NotMeasured("chat-flood: word rules, no match", goalTick, "the log could not be written");
        return 1;
    }
    Bench::Row("chat-flood: word rules, no match", goalTick, double(clean->tickNs) / 1e6, "ms", 1);
    Bench::Row("chat-flood: word rules, no match, processor time", goalTick, clean->tickCpuMs, "ms", 1);
    stallRows("chat-flood: word rules, no match", *clean);

    const int warningsBefore = countedWarnings(loggingFile);
    const auto counted = RunFlood(window, Records("you badword99", kSwearers));
    const int warnings = countedWarnings(loggingFile) - warningsBefore;
    if (!counted) {
        Bench::NotMeasured("chat-flood: every line a counted warning", goalTick,
                           "the log could not be written");
        return 1;
    }
    // Each warning that went out and was counted keeps its history row: a
    // tick that counted fewer measured less than its name says.
    Bench::Row("chat-flood: counted warnings in that tick", QString::number(kRecords), warnings, "warnings",
               0);
    if (warnings != kRecords) {
        Bench::NotMeasured(
            "chat-flood: every line a counted warning", goalTick,
            QStringLiteral("only %1 of the %2 lines were counted warnings").arg(warnings).arg(kRecords));
        return 1;
    }
    Bench::Row("chat-flood: every line a counted warning", goalTick, double(counted->tickNs) / 1e6, "ms", 1);
    Bench::Row("chat-flood: counted warnings, processor time", goalTick, counted->tickCpuMs, "ms", 1);
    stallRows("chat-flood: counted warnings", *counted);
    return 0;
}
