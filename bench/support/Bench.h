#pragma once
// What the benchmark programs share: the rows they print, the process's own
// figures (CPU time, memory), the event-loop watchdog, fake CoD4 servers and
// a program folder with profiles that point at them.
//
// A program prints its rows on standard output, one a line:
//   ROW<TAB>name<TAB>goal<TAB>measured<TAB>unit
// and, when a figure cannot be measured, NOT<TAB>name<TAB>goal<TAB>why.
// scripts/bench gathers them into one table.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class FakeGameServer;
class frmMain;
class frmMainSub;

namespace Bench {

void Row(const QString& name, const QString& goal, double measured, const QString& unit, int decimals = 1);
void NotMeasured(const QString& name, const QString& goal, const QString& why);

// CPU time (user and system) the process has used so far, in seconds.
double CpuSeconds();
// How often the process has gone to sleep so far (its voluntary context
// switches, all threads): a steadier count of its wake-ups than CPU time.
long Sleeps();
// The most memory the process has held so far, and what it holds now (MB).
double PeakRssMb();
double RssMb();

// Keeps the program's event loop turning for ms (timers, sockets, paints).
void Run(int ms);
// Runs the event loop until done() is true or timeoutMs have passed; done()
// is asked every 10 ms. Whether it came true.
bool RunUntil(const std::function<bool()>& done, int timeoutMs);

// A 5 ms timer that measures its own lateness: the longest time the event
// loop did not turn while it ran.
class Watchdog : public QObject {
public:
    explicit Watchdog(QObject* parent = nullptr);
    void start();
    void stop();
    // Only the intervals that began while only() was true count.
    void SetOnly(std::function<bool()> only) { only_ = std::move(only); }
    // The longest interval between two ticks beyond the 5 ms, in ms.
    double longestStallMs() const { return longestNs_ / 1e6; }
    // When that interval ended, in ms since start().
    double longestStallAtMs() const { return longestAtNs_ / 1e6; }

private:
    void tick();
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestNs_ = 0;
    qint64 longestAtNs_ = 0;
    std::function<bool()> only_;
    bool counts_ = true;
};

// The processor time this thread has used so far, in ms (clock_gettime's
// CLOCK_THREAD_CPUTIME_ID): on a shared machine a steadier figure than wall
// time, which also holds the waits for the processor and the disk.
double ThreadCpuMs();

// The program's application with one probe: every event it hands out from
// the event loop passes Application::notify, where a running TurnTrace
// times it.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int depth_ = 0;
};

// Times each turn of the main thread's event loop, from its dispatcher's
// awake to its aboutToBlock: wall and this thread's processor time, and the
// events handled in that turn with the processor time of each. A turn is
// what the window cannot answer during: the longest turn is the longest
// stall the program itself caused.
class TurnTrace : public QObject {
public:
    struct Event {
        QString what;
        double wallMs = 0, cpuMs = 0;
    };
    struct Turn {
        double atMs = 0; // its start, in ms since start()
        double wallMs = 0, cpuMs = 0;
        QList<Event> events; // the costliest ones, at most kKeptEvents
        int eventCount = 0;
    };
    static constexpr int kKeptEvents = 8;

    TurnTrace();
    ~TurnTrace() override;
    void start();
    void stop();
    // The turns that took longest (wall time), longest first; at most n.
    QList<Turn> Longest(int n) const;
    // The longest turn, by wall time and by processor time.
    double LongestWallMs() const;
    double LongestCpuMs() const;
    // The costliest single event of the kept turns, by processor time.
    double LongestEventCpuMs() const;
    // Turns that began while only() was true count; the others are left out
    // (e.g. the turn that built a window, when only the connect is asked).
    void SetOnly(std::function<bool()> only) { only_ = std::move(only); }
    // Prints the n longest turns and their costliest events on standard error.
    void Print(const QString& title, int n = 5) const;

    // From Application::notify: an event of the loop's own was handled.
    static void Starting();
    static void Handled(const QString& what, double wallMs, double cpuMs);

private:
    void awake();
    void aboutToBlock();
    void begin();
    void end();
    bool on_ = false;
    bool inTurn_ = false;
    bool counts_ = true;
    std::function<bool()> only_;
    QElapsedTimer clock_;
    qint64 turnStartNs_ = 0;
    double turnStartCpuMs_ = 0;
    Turn current_;
    QList<Turn> kept_; // the longest turns so far
};

// Answers as a CoD4 server does: the connect queries, the overview's
// "getstatus" and "status" with statusRows players.
void ScriptCod4(FakeGameServer& server, int statusRows = 30);
// The whole reply datagram of a CoD4 server to an rcon command or a
// connectionless query (after the four 0xFF bytes); empty when it would not
// answer.
QByteArray Cod4Answer(const QByteArray& command, int statusRows = 30);
// The "status" reply of a CoD4 server with rows players.
QByteArray Cod4Status(int rows);

// The program folder's own settings for a run nobody watches: no first-start
// tour, connect when a profile opens, and the console's periodic status
// as asked.
void WriteQuietPreferences(bool consoleStatus = false);

// Writes the profile file Profiles/<name>.ini of the program folder.
void WriteProfile(const QString& name, const QString& address, quint16 port,
                  const QString& password = "secret");

// The name of the profile of server window i (from 0): "Server 01", ...
QString ProfileName(int i);
// Opens the profiles of the first `windows` server windows in the main
// window and runs the program until every one has connected; false when
// that has not happened within timeoutMs.
bool OpenAndConnect(frmMain& main, int windows, int timeoutMs);

// Answers every message box with its first button and says on standard
// error that one came: a benchmark has nobody to click.
void AnswerPromptsQuietly();

// Connected: the connect has ended and the window knows its game.
bool IsConnected(const frmMainSub* window);

// With VANTOR_BENCH_TRACE set, counts the events the program handles by
// receiver and kind while it lives and prints the busiest on standard error:
// what wakes the program.
class EventTrace : public QObject {
public:
    EventTrace();
    ~EventTrace() override;
    void reset();
    void print(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool on_ = false;
    QHash<QString, int> counts_;
};

} // namespace Bench
