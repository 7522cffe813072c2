#pragma once
// The program's delays: a step that comes a while after another (an
// announcement, then its change; a kick delay; one command a second) runs
// from a timer (After), so the program goes on meanwhile and nothing waits
// inside a function. WaitSeconds runs the event loop until the time has
// passed: the program never calls it; tests use it to step their time.
#include <functional>

class QObject;

namespace modDoEvent {

// Runs step after the given seconds (fractions honoured), from the event
// loop, unless context has gone by then.
void After(double seconds, QObject* context, std::function<void()> step);

// Waits the given seconds (fractions honoured). Waits nest: a wait started
// by a handler inside another returns at its own deadline, and the outer one
// returns no earlier than its own. Anything may happen during a wait,
// windows may close: callers keep QPointer to what they touch afterwards.
void WaitSeconds(double seconds);

// Where a test moves time itself: while a Clock is set, WaitSeconds asks it
// to let the seconds pass (a test clock runs the program until its peers
// have answered, then returns) instead of waiting them out.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void Wait(double seconds) = 0;
    // Runs step once the test has let the seconds pass.
    virtual void After(double seconds, std::function<void()> step) = 0;
};
// Sets the clock (nullptr: real time again) and returns the one before.
Clock* SetClock(Clock* clock);
// Whether a test moves the time (a Clock is set).
bool Stepped();

} // namespace modDoEvent
