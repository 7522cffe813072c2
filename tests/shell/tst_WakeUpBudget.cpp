// A program nobody touches stays asleep: the main window with ten server
// windows connected to CoD4 servers on loopback, every page shown once and
// every dialog opened and closed, then three seconds alone in the event
// loop. The clock may wake the whole program at most five times a second
// (the overview every 2 s and the ping every 1 s, one timer each for all
// windows, fit in that), and Preferences.ini is looked at at most once a
// second. A failure names the timers that fired and what looked.
#include "FakeGameServer.h"
#include "LookAround.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "TimerWakeUps.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/FileStamp.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/ServerWindows.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

// ---- Looks at Preferences.ini ----------------------------------------------
// The program looks at a settings file by asking for its status (stat, or
// statx and access under QFileInfo) before it reads it. This test program puts itself
// in front of the C library's functions and counts the asks about one file.
namespace {

std::atomic<bool> countingLooks{false};
std::atomic<int> looks{0};
QByteArray watchedFile;              // set before counting starts, read only afterwards
const TimerWakeUps* ticks = nullptr; // whose tick looked
QHash<QString, int> lookedIn;        // by the timer whose tick looked

void noteLook(const char* path) {
    if (!countingLooks.load() || !path || watchedFile.isEmpty() || watchedFile != path) return;
    ++looks;
    if (ticks && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        const QString tick = ticks->currentTick();
        ++lookedIn[tick.isEmpty() ? QStringLiteral("outside any timer's tick") : tick];
    }
}

template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
int stat(const char* path, struct stat* buf) {
    static const auto real = next<int (*)(const char*, struct stat*)>("stat");
    noteLook(path);
    return real(path, buf);
}
int stat64(const char* path, struct stat64* buf) {
    static const auto real = next<int (*)(const char*, struct stat64*)>("stat64");
    noteLook(path);
    return real(path, buf);
}
int lstat(const char* path, struct stat* buf) {
    static const auto real = next<int (*)(const char*, struct stat*)>("lstat");
    noteLook(path);
    return real(path, buf);
}
int lstat64(const char* path, struct stat64* buf) {
    static const auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
    noteLook(path);
    return real(path, buf);
}
int fstatat(int dirfd, const char* path, struct stat* buf, int flags) {
    static const auto real = next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    noteLook(path);
    return real(dirfd, path, buf, flags);
}
int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* buf) {
    static const auto real = next<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    noteLook(path);
    return real(dirfd, path, flags, mask, buf);
}
// QFileInfo::exists() and QFile::exists() ask this instead.
int access(const char* path, int mode) {
    static const auto real = next<int (*)(const char*, int)>("access");
    noteLook(path);
    return real(path, mode);
}
}

namespace {

constexpr int kWindows = 10;
constexpr int kIdleSeconds = 3;
constexpr int kWakeUpsPerSecond = 5;
constexpr int kLooksPerSecond = 1;

QByteArray var(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// A CoD4 server with PunkBuster, no password and three players.
void scriptCod4(FakeGameServer& server) {
    server.setGame("cod4");
    server.on("gamename", var("gamename", "Call of Duty 4"));
    server.on("g_password", var("g_password", ""));
    server.on("sv_punkbuster", var("sv_punkbuster", "1"));
    server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 0\n");
    server.on("status", "map: mp_crash\n"
                        "num score ping guid                             name            lastmsg address   "
                        "            qport rate\n"
                        "--- ----- ---- -------------------------------- --------------- ------- "
                        "--------------------- ----- -----\n"
                        "  0     5   40 0123456789abcdef0123456789ab1000 Al^7                  0 "
                        "10.0.0.1:28960        1000 25000\n"
                        "  1     3   41 0123456789abcdef0123456789ab1001 Bo^7                  0 "
                        "10.0.0.2:28960        1001 25000\n"
                        "  2     1   42 0123456789abcdef0123456789ab1002 Cy^7                  0 "
                        "10.0.0.3:28960        1002 25000\n\n");
    server.on("getstatus",
              QList<FakeGameServer::Reply>{
                  {"\xFF\xFF\xFF\xFFstatusResponse\n"
                   "\\gamename\\Call of Duty 4\\shortversion\\1.7\\sv_hostname\\Idle server"
                   "\\g_gametype\\war\\mapname\\mp_crash\\sv_maxclients\\24\\sv_privateClients\\0\n"
                   "5 40 \"Al\"\n3 41 \"Bo\"\n1 42 \"Cy\"\n",
                   0, false, true}});
}

QString profileName(int i) {
    return QStringLiteral("Server %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Message boxes on the way (a dialog that asks before it closes, say) are
// answered with their first choice and noted, never left waiting.
class AnyAnswer : public Prompt::Handler {
public:
    AnyAnswer() : previous_(Prompt::SetHandler(this)) {}
    ~AnyAnswer() override { Prompt::SetHandler(previous_); }
    Prompt::Reply ask(const Prompt::Request& request) override {
        asked << request.text;
        const Prompt::Answer first =
            request.buttons == Prompt::Buttons::YesNo || request.buttons == Prompt::Buttons::YesNoCancel
                ? Prompt::Answer::Yes
            : request.buttons == Prompt::Buttons::RetryCancel ? Prompt::Answer::Retry
                                                              : Prompt::Answer::Ok;
        return {first, request.defaultText};
    }
    QStringList asked;

private:
    Prompt::Handler* previous_;
};

} // namespace

class tst_WakeUpBudget : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theClockWakesTheIdleProgramAtMostFiveTimesASecond();
    void anIdleProgramLooksAtPreferencesAtMostOnceASecond();

private:
    std::unique_ptr<TestHome> home_;
    std::unique_ptr<AnyAnswer> prompts_;
    std::vector<std::unique_ptr<FakeGameServer>> servers_;
    std::unique_ptr<frmMain> main_;
    std::vector<std::unique_ptr<SteppedWindow>> steps_;
    std::unique_ptr<TimerWakeUps> wakeUps_;
    double idleSeconds_ = 0;
};

void tst_WakeUpBudget::initTestCase() {
    home_ = std::make_unique<TestHome>();
    prompts_ = std::make_unique<AnyAnswer>();
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    QVERIFY(modINIFile::WriteIniValue(prefs, "Settings", "ConnectOnSelect", "1"));
    QVERIFY(modINIFile::WriteIniValue(prefs, "Settings", "FirstTimeStartup", "0"));
    QVERIFY(modINIFile::WriteIniValue(prefs, "Console", "ConsoleStatus", "0"));
    for (int i = 0; i < kWindows; ++i) {
        servers_.push_back(std::make_unique<FakeGameServer>());
        scriptCod4(*servers_.back());
        ProfileStore::Write(profileName(i),
                            {QStringLiteral("127.0.0.1"), QString::number(servers_.back()->port()),
                             QStringLiteral("secret"), QStringLiteral("Admin"), QStringLiteral("cod4")});
    }

    // The program as the admin starts it, ten profiles opened; each connect
    // stepped (it runs as it would, without its half-second ticks and with
    // its waits passing on the server's stepped clock).
    main_ = std::make_unique<frmMain>();
    main_->show();
    main_->MDIForm_Load();
    frmMainSub* last = nullptr;
    for (int i = 0; i < kWindows; ++i) {
        last = HubOf(modProfiles::OpenProfile(profileName(i)));
        QVERIFY2(last, qPrintable(profileName(i)));
        steps_.push_back(std::make_unique<SteppedWindow>(last, *servers_[i]));
        steps_.back()->stepWaits();
        QVERIFY2(steps_.back()->finishConnect(), qPrintable(profileName(i) + " did not connect"));
        QCOMPARE(last->Connection()->Game(), QStringLiteral("cod4"));
    }
    QCOMPARE(main_->ServerWindows().size(), kWindows);

    // The dialogs work on the active window: the last one, whose stepped
    // clock is the one the waits use now. A dialog closed while it still
    // asks its server goes once the questions have ended: they end on that
    // clock, as an admin would wait for them.
    ServerWindows::SetActive(ServerWindows::Of(last));
    SteppedWindow* active = steps_.back().get();
    const QStringList notOpened = LookAround(*main_, [active] { active->settle(); });
    QVERIFY2(notOpened.isEmpty(),
             qPrintable("These dialogs did not open and close: " + notOpened.join(", ")));

    // The connect's and the looking's own aftermath (balloons, a first
    // overview, windows deleted later) passes; then the program is left alone.
    QTest::qWait(500);
    while (!steps_.empty())
        steps_.pop_back(); // the last stepped clock goes first
    // The count sees both ways the program can look: its own file stamp and
    // Qt's file information.
    watchedFile = QFile::encodeName(prefs);
    countingLooks = true;
    QVERIFY(FileStamp::Of(prefs).exists);
    QCOMPARE(looks.load(), 1);
    QVERIFY(QFileInfo(prefs).lastModified().isValid());
    QCOMPARE(looks.load(), 2);
    QVERIFY(QFileInfo::exists(prefs));
    QCOMPARE(looks.load(), 3);
    countingLooks = false;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QEventLoop loop;
    connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    wakeUps_ = std::make_unique<TimerWakeUps>();
    wakeUps_->ignore(&end);
    ticks = wakeUps_.get();
    looks = 0;
    countingLooks = true;
    QElapsedTimer clock;
    clock.start();
    end.start(kIdleSeconds * 1000);
    loop.exec();
    countingLooks = false;
    idleSeconds_ = double(clock.elapsed()) / 1000.0;
    ticks = nullptr;
    QCoreApplication::instance()->removeEventFilter(wakeUps_.get());
}

void tst_WakeUpBudget::cleanupTestCase() {
    wakeUps_.reset();
    steps_.clear();
    main_.reset();
    servers_.clear();
    prompts_.reset();
    home_.reset();
}

void tst_WakeUpBudget::theClockWakesTheIdleProgramAtMostFiveTimesASecond() {
    QVERIFY(wakeUps_);
    const int budget = kWakeUpsPerSecond * kIdleSeconds;
    const QString why = QStringLiteral("%1 timer wake-ups in %2 s alone (at most %3); %4 timer events:\n%5")
                            .arg(wakeUps_->wakeUps())
                            .arg(idleSeconds_, 0, 'f', 1)
                            .arg(budget)
                            .arg(wakeUps_->timerEvents())
                            .arg(wakeUps_->report());
    if (wakeUps_->wakeUps() <= budget) qInfo("%s", qPrintable(why));
    QVERIFY2(wakeUps_->wakeUps() <= budget, qPrintable(why));
}

void tst_WakeUpBudget::anIdleProgramLooksAtPreferencesAtMostOnceASecond() {
    // A check once a second may fall on both ends of the three seconds.
    const int budget = kLooksPerSecond * kIdleSeconds + 1;
    QString where;
    for (auto it = lookedIn.cbegin(); it != lookedIn.cend(); ++it)
        where += QStringLiteral("%1 x in the tick of %2\n").arg(it.value(), 5).arg(it.key());
    const QString why =
        QStringLiteral("Preferences.ini was looked at %1 times in %2 s alone (at most %3):\n%4")
            .arg(looks.load())
            .arg(idleSeconds_, 0, 'f', 1)
            .arg(budget)
            .arg(where);
    if (looks.load() <= budget) qInfo("%s", qPrintable(why));
    QVERIFY2(looks.load() <= budget, qPrintable(why));
}

QTEST_MAIN(tst_WakeUpBudget)
#include "tst_WakeUpBudget.moc"
