#pragma once
// The program's delays: a step that comes a while after another (an
// announcement, then its change; a kick delay; one command a second) runs
// from a timer (After), so the program goes on meanwhile and nothing waits
// inside a function.
#include <functional>

class QObject;

namespace modDoEvent {

// Runs step after the given seconds (fractions honoured), from the event
// loop, unless context has gone by then.
void After(double seconds, QObject* context, std::function<void()> step);

// Where a test moves time itself: while a Clock is set, After hands its
// step to it, and the test runs it once it has let the seconds pass.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void After(double seconds, std::function<void()> step) = 0;
};
// Sets the clock (nullptr: real time again) and returns the one before.
Clock* SetClock(Clock* clock);

} // namespace modDoEvent
