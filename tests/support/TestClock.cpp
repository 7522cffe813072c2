#include "TestClock.h"

#include "server/connection/rcon/RconQueue.h"

#include <QElapsedTimer>
#include <QHash>

#include <deque>

namespace {

class SkippingClock final : public RconQueue::Clock {
public:
    SkippingClock() { timer_.start(); }
    qint64 NowMs() const override { return (frozen_ > 0 ? frozenAt_ : timer_.elapsed()) + skipped_; }
    void skip(qint64 ms) { skipped_ += ms; }
    void freeze() {
        if (frozen_++ == 0) frozenAt_ = timer_.elapsed();
    }
    void thaw() {
        if (frozen_ == 0 || --frozen_ > 0) return;
        // Going on from the reading it had: the real time that passed while
        // frozen does not count.
        skipped_ -= timer_.elapsed() - frozenAt_;
    }
    // A frozen clock moves as far as the queue's own timer waited in real
    // time: what the program waits for by itself (a reply's quiet gap, a
    // silent question's deadline) passes as it would, while the steps of a
    // test skip time at once.
    void TimerCame(qint64 atMs) override {
        if (frozen_ > 0 && NowMs() < atMs) skipped_ += atMs - NowMs();
    }
    void Departed(const QString& address, qint64 atMs) override {
        std::deque<qint64>& times = departed_[address];
        times.push_back(atMs);
        // Nobody reads for this address: keep the recent ones only.
        if (times.size() > 1000) times.pop_front();
        if (listener_) listener_(address);
    }
    void setListener(std::function<void(const QString&)> listener) { listener_ = std::move(listener); }
    std::optional<qint64> takeDeparture(const QString& address) {
        auto it = departed_.find(address);
        if (it == departed_.end() || it->empty()) return std::nullopt;
        const qint64 at = it->front();
        it->pop_front();
        return at;
    }
    void forgetDepartures(const QString& address) { departed_.remove(address); }

private:
    QElapsedTimer timer_;
    qint64 skipped_ = 0;
    int frozen_ = 0;
    qint64 frozenAt_ = 0;
    QHash<QString, std::deque<qint64>> departed_;
    std::function<void(const QString&)> listener_;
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

void Freeze() {
    Install();
    installed->freeze();
}

void Thaw() {
    Install();
    installed->thaw();
    RconQueue::Instance().Pump();
}

std::optional<qint64> TakeDeparture(const QString& address) {
    Install();
    return installed->takeDeparture(address);
}

void ForgetDepartures(const QString& address) {
    Install();
    installed->forgetDepartures(address);
}

void OnDeparture(std::function<void(const QString& address)> listener) {
    Install();
    installed->setListener(std::move(listener));
}

qint64 NextEventMs() {
    return RconQueue::Instance().NextEventMs();
}

qint64 NextEventMs(const QString& address) {
    return RconQueue::Instance().NextEventMs(address);
}

bool SkipToNextEvent() {
    const qint64 next = NextEventMs();
    if (next < 0) return false;
    Skip(next - NowMs());
    return true;
}

} // namespace TestClock
