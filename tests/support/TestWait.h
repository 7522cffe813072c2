#pragma once
// A test's way to let time pass: WaitSeconds runs the program's event loop
// until the seconds have passed, or, while a stepped test moves the time
// itself (a Clock is set), lets them pass on that clock. The program never
// waits like this: its delays run from timers (modDoEvent::After).
#include "core/modDoEvent.h"

namespace TestWait {

// The clock of a stepped test: the program's timed steps (After, from
// modDoEvent) and the test's own waits (Wait) both go by it.
class Clock : public modDoEvent::Clock {
public:
    // Lets the seconds pass (a test clock runs the program until its peers
    // have answered, then returns) instead of waiting them out.
    virtual void Wait(double seconds) = 0;
};
// Sets the clock for the waits and the program's timed steps (nullptr:
// real time again) and returns the one before.
Clock* SetClock(Clock* clock);
// Whether a test moves the time (a Clock is set).
bool Stepped();

// Waits the given seconds (fractions honoured). Waits nest: a wait started
// by a handler inside another returns at its own deadline, and the outer one
// returns no earlier than its own. Anything may happen during a wait,
// windows may close: keep QPointer to what is touched afterwards.
void WaitSeconds(double seconds);

} // namespace TestWait
