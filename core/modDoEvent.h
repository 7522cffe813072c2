#pragma once
// The pacing wait: returns after the given time while the event loop keeps
// running, so timers, socket events, clicks and painting go on meanwhile.

namespace modDoEvent {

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
};
// Sets the clock (nullptr: real time again) and returns the one before.
Clock* SetClock(Clock* clock);
// Whether a test moves the time (a Clock is set).
bool Stepped();

} // namespace modDoEvent
