// A chat flood: 1,000 chat records that arrived in chatlet's log within one
// half second, taken by one tick of the chat monitor of a server window.
// Measured: how long that tick takes (its lines shown and its rows stored),
// and the longest time the event loop did not turn meanwhile.
#include "Bench.h"
#include "TestHome.h"
#include "core/ChatTables.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "profiles/modProfiles.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <ctime>

namespace {

constexpr int kRecords = 1000;

int storedChatRows(const QString& loggingFile) {
    const auto rows = Database::Select(loggingFile, QStringLiteral("SELECT LogType FROM IngameChatLog"));
    return rows ? int(rows->size()) : -1;
}

// The processor time this thread has used, in ms.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString goalTick = QStringLiteral("< 50 ms");
    Bench::AnswerPromptsQuietly();
    TestHome home;
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    modINIFile::WriteIniValue(prefs, "Settings", "ConnectOnSelect", "0");
    modINIFile::WriteIniValue(prefs, "Settings", "FirstTimeStartup", "0");
    // Nobody answers: the tick needs no server, only its log.
    Bench::WriteProfile(QStringLiteral("Chat"), QStringLiteral("127.0.0.1"), 9);

    frmMain main;
    Prompt::SetOwner(&main);
    main.show();
    main.MDIForm_Load();
    frmMainSub* window = modProfiles::OpenProfile(QStringLiteral("Chat"));
    const QString loggingFile = window ? ChatTables::LoggingFile(window->ProfileFolder()) : QString();
    if (!window || !Bench::RunUntil([&] { return storedChatRows(loggingFile) == 0; }, 10000)) {
        Bench::NotMeasured("chat-flood: one tick", goalTick, "the window made no chat table within 10 s");
        return 1;
    }
    window->Tag = QStringLiteral("cod4");
    modINIFile::WriteIniValue(window->ProfileFolder() + "/Preferences.ini", "IngameChat", "Logs", "1");
    window->LoadICSettings();

    QByteArray log;
    for (int i = 0; i < kRecords; ++i)
        log += "[05.17.2024 21:04:09] ->^1Player" + QByteArray::number(i % 30) + "^7\xfamessage number " +
               QByteArray::number(i) + " of the flood\n";
    QDir().mkpath(window->ProfileFolder() + "/Chat");
    QFile file(window->ProfileFolder() + "/Chat/chatlet.log");
    if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) {
        Bench::NotMeasured("chat-flood: one tick", goalTick, "the log could not be written");
        return 1;
    }
    file.close();

    Bench::Watchdog watchdog;
    watchdog.start();
    Bench::Run(100);
    qint64 tickNs = 0;
    double tickCpuMs = 0;
    QTimer::singleShot(0, window, [&] {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        window->tmrIngameChat_Timer();
        tickCpuMs = threadCpuMs() - cpuBefore;
        tickNs = clock.nsecsElapsed();
    });
    Bench::Run(300);
    watchdog.stop();

    const int stored = storedChatRows(loggingFile);
    const int shown = int(window->txtIngameChat->toPlainText().count(QStringLiteral("of the flood")));
    if (stored != kRecords || shown != kRecords) {
        Bench::NotMeasured(
            "chat-flood: one tick", goalTick,
            QStringLiteral("%1 shown and %2 stored of %3").arg(shown).arg(stored).arg(kRecords));
        return 1;
    }
    Bench::Row("chat-flood: one tick of 1000 lines", goalTick, double(tickNs) / 1e6, "ms", 1);
    // On a busy machine the time also holds the waits for the processor
    // and the disk; the processor time is the tick's own work.
    Bench::Row("chat-flood: that tick's processor time", goalTick, tickCpuMs, "ms", 1);
    Bench::Row("chat-flood: longest stall", "< 50 ms", watchdog.longestStallMs(), "ms", 1);
    return 0;
}
