#include "TestClock.h"

#include "server/RconQueue.h"

#include <QElapsedTimer>

namespace {

class SkippingClock final : public RconQueue::Clock {
public:
    SkippingClock() { timer_.start(); }
    qint64 NowMs() const override { return timer_.elapsed() + skipped_; }
    void skip(qint64 ms) { skipped_ += ms; }

private:
    QElapsedTimer timer_;
    qint64 skipped_ = 0;
};

SkippingClock* installed = nullptr;

} // namespace

namespace TestClock {

void Install() {
    if (installed) return;
    installed = new SkippingClock; // lives as long as the process, as the queue does
    RconQueue::Instance().SetClock(installed);
}

qint64 NowMs() {
    Install();
    return installed->NowMs();
}

void Skip(qint64 ms) {
    Install();
    if (ms > 0) installed->skip(ms);
    RconQueue::Instance().Pump();
}

qint64 NextDepartureMs() {
    return RconQueue::Instance().NextDepartureMs();
}

bool SkipToNextDeparture() {
    const qint64 next = NextDepartureMs();
    if (next < 0) return false;
    Skip(next - NowMs());
    return true;
}

} // namespace TestClock
