#include "TestWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <utility>

namespace TestWait {

namespace {
// The program's timed steps go by the same clock (modDoEvent's).
Clock* stepped = nullptr;
} // namespace

Clock* SetClock(Clock* clock) {
    modDoEvent::SetClock(clock);
    return std::exchange(stepped, clock);
}

bool Stepped() {
    return stepped != nullptr;
}

void WaitSeconds(double seconds) {
    if (stepped) {
        stepped->Wait(seconds);
        return;
    }
    qint64 ms = 0;
    if (std::isfinite(seconds) && seconds > 0) ms = qint64(std::ceil(seconds * 1000.0));
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);

    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A loop can be told to quit from outside (application exit); keep
    // waiting until our own deadline has passed.
    while (!deadline.hasExpired()) {
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
    timer.stop();
    // Events that arrived with the deadline still run before we return.
    QCoreApplication::processEvents();
}

} // namespace TestWait
