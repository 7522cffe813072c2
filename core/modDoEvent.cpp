/*
 * Runs a delayed step from a single-shot timer, or hands it to the clock last given to SetClock.
 */
#include "core/modDoEvent.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace modDoEvent {

namespace {
Clock* g_clock = nullptr;
} // namespace

Clock* SetClock(Clock* clock) {
    Clock* previous = g_clock;
    g_clock = clock;
    return previous;
}

void After(double seconds, QObject* context, std::function<void()> step) {
    qint64 ms = 0;
    // Rounded up, so 0.0004 seconds waits 1 ms, not 0; a negative, infinite or NaN delay becomes
    // 0.
    if (std::isfinite(seconds) && seconds > 0) ms = qint64(std::ceil(seconds * 1000.0));
    if (g_clock) {
        // The clock is not given context, so the wrapped step checks for itself that it still
        // lives.
        QPointer<QObject> alive(context);
        g_clock->After(double(ms) / 1000.0, [alive, step = std::move(step)] {
            if (alive) step();
        });
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, context, std::move(step));
}

} // namespace modDoEvent
