#pragma once
// The clock the program's rcon queue goes by in tests: real time plus the
// time a test let pass at once. A stepped test does not wait out the queue's
// spacing: settling the program skips to the next datagram's turn, and the
// fake game server judges its rate limits on the same clock, so what the
// queue lets go is what the server takes.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace TestClock {

// Puts the clock in place (once per process; later calls do nothing).
void Install();
qint64 NowMs();
// Lets ms pass at once, then lets the queue send what is due.
void Skip(qint64 ms);
// While a stepped test runs (a fake server holds its delayed replies) time
// moves only when the test moves it: Freeze() stops the real part, Thaw()
// lets it run again (they nest). The clock never goes back.
void Freeze();
void Thaw();
// When the queue let the oldest datagram for the address ("127.0.0.1:port")
// go that no one took yet, taken now; nothing when none waits. A server on a
// loaded machine reads a datagram a varying while after it left: it judges
// its rate limit by this reading, as a real server's wire would.
std::optional<qint64> TakeDeparture(const QString& address);
void ForgetDepartures(const QString& address);
// Calls listener with the address each time the queue lets a datagram go,
// as it goes (an empty one: no one is told any more). A test that times the
// program's own decisions hears when they are taken, not when the fake
// server gets round to reading them.
void OnDeparture(std::function<void(const QString& address)> listener);
// When the queue next has something to do (a datagram's turn, the end of a
// reply's quiet gap or of a silent question's deadline); -1 when nothing
// waits and nothing is in flight.
qint64 NextEventMs();
// The same for one address ("127.0.0.1:port").
qint64 NextEventMs(const QString& address);
// Skips to the queue's next event and runs it; false when there is none.
bool SkipToNextEvent();

} // namespace TestClock
