/*
 * Gives the benchmarks their result table, process figures, event-loop probes and a scripted CoD4
 * server to connect to. Results go to stdout as tab-separated lines, while traces and message box
 * texts go to stderr, so the table stays readable by a program. Stalls are measured in two ways:
 * Watchdog sees how late its own timer fires, and TurnTrace times whole turns of the loop from the
 * dispatcher's signals. Application::notify feeds single events to the running traces through the
 * shared list runningTraces, so events are recorded only when the program runs on
 * Bench::Application. Preferences and profiles must be written before OpenAndConnect opens the
 * windows.
 */
#include "Bench.h"

#include "FakeGameServer.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "profiles/ProfileStore.h"
#include "profiles/modProfiles.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTextStream>

#include <algorithm>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

namespace {

void printLine(const QStringList& fields) {
    // Tabs and line ends would break the table.
    QStringList clean;
    // Each field is taken by value because replace() changes the string in place.
    for (QString f : fields)
        clean << f.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fputs(qPrintable(clean.join(QLatin1Char('\t')) + QLatin1Char('\n')), stdout);
    // In a pipe stdout is block buffered; the flush lets a reader see each row at once and keeps
    // the finished rows if a later case crashes.
    std::fflush(stdout);
}

// Builds a server's answer to a variable query: var("sv_punkbuster", "1") gives "sv_punkbuster"
// is:"1^7" default:"1^7" and a line end, with the value and the default always the same.
QByteArray var(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// Answers a prompt at once with its affirmative button and its default text, since a modal box
// would halt an unattended run. The text goes to stderr so that an unexpected box is still
// noticed.
class QuietPrompts : public Prompt::Handler {
public:
    Prompt::Reply ask(const Prompt::Request& request) override {
        std::fprintf(stderr, "bench: a message box came up: %s\n", qPrintable(request.text));
        const Prompt::Answer first =
            request.buttons == Prompt::Buttons::YesNo || request.buttons == Prompt::Buttons::YesNoCancel
                ? Prompt::Answer::Yes
            : request.buttons == Prompt::Buttons::RetryCancel ? Prompt::Answer::Retry
                                                              : Prompt::Answer::Ok;
        return {first, request.defaultText};
    }
};

} // namespace

void Row(const QString& name, const QString& goal, double measured, const QString& unit, int decimals) {
    printLine({QStringLiteral("ROW"), name, goal, QString::number(measured, 'f', decimals), unit});
}

void NotMeasured(const QString& name, const QString& goal, const QString& why) {
    printLine({QStringLiteral("NOT"), name, goal, why});
}

// User plus system time of all threads since the process began; a caller measuring a stretch takes
// the difference of two readings.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Counts voluntary context switches, that is, how often a thread of the process gave up the
// processor to wait. It is a running total, so only differences tell about a stretch of time.
long Sleeps() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw;
}

// The highest value since the process began. It never falls, so it cannot show that memory was
// given back; RssMb reads the present value.
double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kB on Linux
}

double RssMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes are 100
    // MB. A file that cannot be read or is too short gives 0, not an error.
    const QList<QByteArray> parts = statm.readAll().split(' ');
    if (parts.size() < 2) return 0;
    return double(parts[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Waits in a nested event loop, so timers, sockets and paints go on meanwhile. A handler that runs
// long when the time is up makes the wait longer than asked.
void Run(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tests the condition before the clock, so one that already holds succeeds even with a timeout of
// 0, and one that comes true during the last 10 ms wait still counts.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= timeoutMs) return false;
        Run(10);
    }
    return true;
}

Watchdog::Watchdog(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &Watchdog::tick);
}

void Watchdog::start() {
    longestNs_ = 0;
    longestAtNs_ = 0;
    clock_.start();
    lastNs_ = 0;
    // The filter's answer is taken here for the interval up to the first tick, as tick() judges an
    // interval by the state at its beginning.
    counts_ = !only_ || only_();
    timer_.start();
}

void Watchdog::stop() {
    // The last tick must come before the timer stops: it counts a stall still under way, and
    // tick() does nothing once the timer is inactive.
    tick();
    timer_.stop();
}

void Watchdog::tick() {
    if (!timer_.isActive()) return;
    const qint64 now = clock_.nsecsElapsed();
    // What the interval took beyond the timer's 5 ms: ticks at 100 ms and 142 ms give a stall of
    // 37 ms.
    const qint64 late = now - lastNs_ - 5'000'000;
    // The answer saved at the previous tick decides whether this interval counts, then the filter
    // is asked anew for the next one. A stall that begins while the filter holds is thus kept even
    // if the filter no longer holds when it ends.
    const bool counts = counts_;
    counts_ = !only_ || only_();
    if (counts && late > longestNs_) {
        longestNs_ = late;
        // The moment the stall ended, measured from start(), not the moment it began.
        longestAtNs_ = now;
    }
    lastNs_ = now;
}

// Processor time of the calling thread alone, so work on other threads does not show in a turn's
// or an event's figure.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

namespace {

// The traces between start() and stop(). The pointers are not owned, so the destructor takes its
// trace out too; while the list is empty, Application::notify skips its timing.
QList<TurnTrace*> runningTraces;
constexpr int kKeptTurns = 20;

// Names the receiver so that an unnamed object can still be found: its class and name, a timer's
// interval, the class of an unnamed parent, and the nearest named ancestor. An unnamed 20 ms timer
// of an unnamed QWidget inside a frmMain named "main" reads "event 1 to QTimer every 20 ms of a
// QWidget in frmMain/main".
QString describe(QObject* receiver, int type) {
    QString who = QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty()) who += QLatin1Char('/') + receiver->objectName();
    if (auto* timer = qobject_cast<QTimer*>(receiver))
        who += QStringLiteral(" every %1 ms").arg(timer->interval());
    if (QObject* parent = receiver->parent(); parent && parent->objectName().isEmpty())
        who += QStringLiteral(" of a ") + QString::fromLatin1(parent->metaObject()->className());
    for (QObject* up = receiver->parent(); up; up = up->parent())
        if (!up->objectName().isEmpty()) {
            who += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className()) +
                   QLatin1Char('/') + up->objectName();
            break;
        }
    return QStringLiteral("event %1 to %2").arg(type).arg(who);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Only the outermost event is timed. Events sent or run in a nested loop by its handler are
    // already in its time and would be counted twice.
    if (depth_ > 0 || runningTraces.isEmpty()) {
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        return handled;
    }
    // A turn begins at the dispatcher's awake or at its first event,
    // whichever comes first.
    TurnTrace::Starting();
    QElapsedTimer wall;
    wall.start();
    const double cpu = ThreadCpuMs();
    // The receiver may be gone after its event.
    const QPointer<QObject> alive(receiver);
    // Type and class name are read before delivery, since afterwards the receiver may no longer
    // exist to be asked.
    const int type = int(event->type());
    const char* className = receiver->metaObject()->className();
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    const double cpuMs = ThreadCpuMs() - cpu;
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    // Describing an event costs time itself, so only those over 0.5 ms are recorded. The list is
    // checked again because the handler may have stopped the last trace; an event whose handler
    // stops a trace is therefore missing from that trace.
    if (wallMs > 0.5 && !runningTraces.isEmpty())
        TurnTrace::Handled(
            alive ? describe(receiver, type)
                  : QStringLiteral("event %1 to a %2 it deleted").arg(type).arg(QLatin1String(className)),
            wallMs, cpuMs);
    return handled;
}

TurnTrace::TurnTrace() {
    // The dispatcher belongs to the thread and exists only once the application object does, so a
    // trace must be made after it.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &TurnTrace::awake);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TurnTrace::aboutToBlock);
}

TurnTrace::~TurnTrace() {
    runningTraces.removeAll(this);
}

void TurnTrace::start() {
    kept_.clear();
    clock_.start();
    on_ = true;
    if (!runningTraces.contains(this)) runningTraces.append(this);
    // The awake signal of the turn under way has already passed, so the first turn is opened by
    // hand.
    begin();
}

void TurnTrace::stop() {
    end();
    on_ = false;
    runningTraces.removeAll(this);
}

void TurnTrace::awake() {
    if (on_ && !inTurn_) begin();
}

// A turn is all that happens between two sleeps, possibly many events. A nested loop going to
// sleep ends the turn as well, as it uses the same dispatcher.
void TurnTrace::aboutToBlock() {
    if (on_ && inTurn_) end();
}

void TurnTrace::begin() {
    inTurn_ = true;
    // Asked once, at the start: the whole turn counts or not by the state it began in, whatever
    // its events change.
    counts_ = !only_ || only_();
    turnStartNs_ = clock_.nsecsElapsed();
    turnStartCpuMs_ = ThreadCpuMs();
    current_ = Turn{};
    current_.atMs = double(turnStartNs_) / 1e6;
}

void TurnTrace::end() {
    if (!inTurn_) return;
    inTurn_ = false;
    if (!counts_) return;
    current_.wallMs = double(clock_.nsecsElapsed() - turnStartNs_) / 1e6;
    current_.cpuMs = ThreadCpuMs() - turnStartCpuMs_;
    kept_.append(current_);
    // Longest first, which Longest() and LongestWallMs() rely on. Trimming after each turn keeps a
    // long run's memory bounded.
    std::sort(kept_.begin(), kept_.end(), [](const Turn& a, const Turn& b) { return a.wallMs > b.wallMs; });
    if (kept_.size() > kKeptTurns) kept_.resize(kKeptTurns);
}

void TurnTrace::Starting() {
    for (TurnTrace* t : std::as_const(runningTraces))
        if (!t->inTurn_) t->begin();
}

void TurnTrace::Handled(const QString& what, double wallMs, double cpuMs) {
    for (TurnTrace* t : std::as_const(runningTraces)) {
        // A nested loop inside the event may have ended the turn when it went to sleep; there is
        // then no turn to add the event to.
        if (!t->inTurn_) continue;
        // Counts each recorded event, even those the trimming below drops, so the count can exceed
        // the length of the list.
        ++t->current_.eventCount;
        QList<Event>& events = t->current_.events;
        events.append({what, wallMs, cpuMs});
        std::sort(events.begin(), events.end(),
                  [](const Event& a, const Event& b) { return a.wallMs > b.wallMs; });
        if (events.size() > kKeptEvents) events.resize(kKeptEvents);
    }
}

QList<TurnTrace::Turn> TurnTrace::Longest(int n) const {
    return kept_.mid(0, n);
}

double TurnTrace::LongestWallMs() const {
    return kept_.isEmpty() ? 0 : kept_.first().wallMs;
}

// Searches all kept turns, because the order is by wall time and a turn that mostly waited can
// stand before one that computed more.
double TurnTrace::LongestCpuMs() const {
    double most = 0;
    for (const Turn& t : kept_)
        most = std::max(most, t.cpuMs);
    return most;
}

// Sees only events over 0.5 ms of wall time within the kept turns; 0 means that none was recorded.
double TurnTrace::LongestEventCpuMs() const {
    double most = 0;
    for (const Turn& t : kept_)
        for (const Event& e : t.events)
            most = std::max(most, e.cpuMs);
    return most;
}

void TurnTrace::Print(const QString& title, int n) const {
    std::fprintf(stderr, "bench: the longest turns of the event loop during %s\n", qPrintable(title));
    for (const Turn& t : Longest(n)) {
        std::fprintf(stderr, "  at %.1f ms: %.1f ms wall, %.1f ms processor, %d events over 0.5 ms\n", t.atMs,
                     t.wallMs, t.cpuMs, t.eventCount);
        for (const Event& e : t.events)
            std::fprintf(stderr, "    %.1f ms wall, %.1f ms processor: %s\n", e.wallMs, e.cpuMs,
                         qPrintable(e.what));
    }
}

QByteArray Cod4Status(int rows) {
    QByteArray text =
        "map: mp_crash\n"
        "num score ping guid                             name            lastmsg address          "
        "     qport rate\n"
        "--- ----- ---- -------------------------------- --------------- ------- "
        "--------------------- ----- -----\n";
    // The values follow from the row number, so each player differs yet every run gets the same
    // text: row 3 has score 9, ping 43 and a GUID ending in 1003. The address moves to the next
    // block after 250 rows, so row 260 gets 10.0.1.11.
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("%1 %2 %3 %4 Player%5^7 %6 10.0.%7.%8:28960 %9 25000\n")
                    .arg(i, 3)
                    .arg(i * 3, 5)
                    .arg(40 + i, 4)
                    .arg(QStringLiteral("0123456789abcdef0123456789ab%1").arg(1000 + i))
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(0, 7)
                    .arg(i / 250)
                    .arg(i % 250 + 1)
                    .arg(1000 + i, 5)
                    .toLatin1();
    return text + "\n";
}

QByteArray Cod4Answer(const QByteArray& command, int statusRows) {
    // This answer carries its own four FF bytes and returns early, so it does not get the header
    // put before the console answers below.
    if (command == "getstatus") {
        QByteArray info = "\xFF\xFF\xFF\xFFstatusResponse\n"
                          "\\gamename\\Call of Duty 4\\shortversion\\1.7\\sv_hostname\\^1Bench ^7server"
                          "\\mod\\0\\sv_pure\\1\\g_gametype\\war\\mapname\\mp_crash\\sv_maxclients\\24"
                          "\\sv_privateClients\\0\n";
        for (int i = 0; i < statusRows; ++i)
            info += QStringLiteral("%1 %2 \"Player%3\"\n").arg(i * 3).arg(40 + i).arg(i).toLatin1();
        return info;
    }
    QByteArray text;
    if (command == "gamename") text = var("gamename", "Call of Duty 4");
    if (command == "g_password") text = var("g_password", "");
    if (command == "sv_punkbuster") text = var("sv_punkbuster", "1");
    if (command == "PB_SV_AutoSs") text = "PunkBuster Server: AutoSs = 0\n";
    if (command == "status") text = Cod4Status(statusRows);
    // A command that matches none of the names gives an empty array without a header.
    return text.isEmpty() ? QByteArray() : FakeGameServer::Header() + text;
}

// The answers are built once, here, with the player count fixed at this call.
void ScriptCod4(FakeGameServer& server, int statusRows) {
    for (const char* command :
         {"gamename", "g_password", "sv_punkbuster", "PB_SV_AutoSs", "status", "getstatus"})
        server.on(command, QList<FakeGameServer::Reply>{{Cod4Answer(command, statusRows), 0, false, true}});
}

// Writes into the current program folder, so a benchmark sets up its TestHome first. Settings that
// differ for one benchmark are written after this call, as the later value replaces the one here.
void WriteQuietPreferences(bool consoleStatus) {
    const QString prefs = App::File(QStringLiteral("Preferences.ini"));
    modINIFile::WriteIniValue(prefs, "Settings", "ConnectOnSelect", "1");
    modINIFile::WriteIniValue(prefs, "Settings", "FirstTimeStartup", "0");
    modINIFile::WriteIniValue(prefs, "Console", "ConsoleStatus", consoleStatus ? "1" : "0");
}

void WriteProfile(const QString& name, const QString& address, quint16 port, const QString& password) {
    ProfileStore::Write(
        name, {address, QString::number(port), password, QStringLiteral("Admin"), QStringLiteral("cod4")});
}

// Counts from 0 but names from 1: 0 gives "Server 01" and 9 gives "Server 10".
QString ProfileName(int i) {
    return QStringLiteral("Server %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Profiles named by ProfileName(0) to ProfileName(windows - 1) must have been written before.
// Nothing here asks for a connect: it relies on ConnectOnSelect being 1, as WriteQuietPreferences
// sets it.
bool OpenAndConnect(frmMain& main, int windows, int timeoutMs) {
    for (int i = 0; i < windows; ++i)
        modProfiles::OpenProfile(ProfileName(i));
    return RunUntil(
        [&main, windows] {
            // The list is read anew at each poll. The exact count matters: all_of is true for an
            // empty list, and a window still missing must not pass as connected.
            const QList<frmMainSub*> open = main.ServerWindows();
            return open.size() == windows && std::all_of(open.begin(), open.end(), IsConnected);
        },
        timeoutMs);
}

void AnswerPromptsQuietly() {
    // Static because the handler is installed by pointer and has to outlive this call.
    static QuietPrompts prompts;
    Prompt::SetHandler(&prompts);
}

// A known game is not enough, as the connect may still be going on; both conditions must hold. A
// null window counts as not connected.
bool IsConnected(const frmMainSub* window) {
    return window && window->Connection()->Game() != Games::kNotConnected &&
           !window->Connection()->Connecting();
}

EventTrace::EventTrace() : on_(qEnvironmentVariableIsSet("VANTOR_BENCH_TRACE")) {
    // A filter on the application object sees the events of all objects on its thread, so the
    // trace must be made after the application and destroyed before it.
    if (on_) QCoreApplication::instance()->installEventFilter(this);
}

EventTrace::~EventTrace() {
    if (on_) QCoreApplication::instance()->removeEventFilter(this);
}

void EventTrace::reset() {
    counts_.clear();
}

void EventTrace::print(const QString& title) {
    if (!on_) return;
    QList<QPair<int, QString>> sorted;
    for (auto it = counts_.cbegin(); it != counts_.cend(); ++it)
        sorted << qMakePair(it.value(), it.key());
    // Most frequent first, so that the 25 lines printed are the ones that matter.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "bench: events during %s\n", qPrintable(title));
    for (int i = 0; i < sorted.size() && i < 25; ++i)
        std::fprintf(stderr, "%8d  %s\n", sorted[i].first, qPrintable(sorted[i].second));
}

bool EventTrace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::SockAct:
    case QEvent::MetaCall:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::DeferredDelete: {
        QString who = QString::fromLatin1(watched->metaObject()->className());
        if (!watched->objectName().isEmpty()) who += QLatin1Char('/') + watched->objectName();
        if (auto* timer = qobject_cast<QTimer*>(watched))
            who += QStringLiteral(" every %1 ms").arg(timer->interval());
        if (watched->parent() && !watched->parent()->objectName().isEmpty())
            who += QStringLiteral(" in ") + watched->parent()->objectName();
        // The key joins the type's number and the receiver's description, so objects that read
        // alike share one count. Events are only counted here and go on to their receivers.
        ++counts_[QString::number(int(event->type())) + QLatin1Char(' ') + who];
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Bench
