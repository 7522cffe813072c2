#include "server/connection/rcon/RconQueue.h"

#include <QElapsedTimer>

#include <QRandomGenerator>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

class RealClock final : public RconQueue::Clock {
public:
    RealClock() { timer_.start(); }
    qint64 NowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

RealClock& realClock() {
    static RealClock clock;
    return clock;
}

// A timer that fires this much after its time says the program itself was
// held up (a stall, a long handler): a reply may be waiting unread.
constexpr qint64 kLateTimerMs = 250;

// The kinds whose slow answers are remembered, at most (typed commands are
// kinds of their own: the table must not grow with them).
constexpr qsizetype kMaxSlowKinds = 64;

// The wait for a question's reply, given the round trip it may take.
qint64 usualWait(qint64 roundTrip) {
    return std::max<qint64>(RconQueue::MinDeadlineMs, 2 * roundTrip + RconQueue::DeadlineMarginMs);
}

} // namespace

RconQueue& RconQueue::Instance() {
    static RconQueue* queue = new RconQueue; // lives as long as the program
    return *queue;
}

RconQueue::RconQueue(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("RconQueue"));
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RconQueue::onTimer);
}

RconQueue::~RconQueue() {
    for (const auto& c : std::as_const(watched_))
        disconnect(c);
}

RconQueue::Clock* RconQueue::SetClock(Clock* clock) {
    Clock* before = clock_;
    clock_ = clock;
    arm();
    return before;
}

qint64 RconQueue::NowMs() const {
    return clock_ ? clock_->NowMs() : realClock().NowMs();
}

// ---- The budget -------------------------------------------------------------------

bool RconQueue::lowered(const Address& a, qint64 now) const {
    return a.loweredUntil >= 0 && now < a.loweredUntil;
}

int RconQueue::refillOf(const Address& a, const Games::RconPacing& pacing, qint64 now) const {
    return lowered(a, now) ? std::max(LoweredRefillMs, pacing.refillMs) : pacing.refillMs;
}

qint64 RconQueue::turnOf(const Address& a, const Games::RconPacing& pacing, RconLane lane, qint64 now) const {
    if (!a.started) return now;
    // A steady schedule one datagram per refill, of which up to a burst may
    // be used at once: the next may leave (burst - 1) refills before its
    // place in the schedule. Automatic traffic leaves part of the burst free.
    const bool low = lowered(a, now);
    const qint64 refill = refillOf(a, pacing, now);
    int burst = low ? 1 : std::max(1, pacing.burst);
    qint64 turn = now;
    if (lane >= RconLane::Notice) {
        burst = std::max(1, burst - ReservedBurst);
        turn = std::max(turn, a.theoretical - qint64(burst - 1) * refill);
    } else if (low) {
        turn = std::max(turn, a.theoretical);
    } else {
        // The admin has a whole burst of its own, and the schedule of
        // everything sent one datagram more, which the servers' buckets
        // still hold: a refresh that left just before the admin began
        // costs the admin no refill.
        turn = std::max(turn, a.ownTheoretical - qint64(burst - 1) * refill);
        turn = std::max(turn, a.theoretical - qint64(burst) * refill);
    }
    if (pacing.minGapMs > 0) turn = std::max(turn, a.lastLeft + pacing.minGapMs);
    return turn;
}

int RconQueue::RefillMs(const QString& address, const Games::RconPacing& pacing) const {
    const auto it = addresses_.constFind(address);
    if (it == addresses_.cend()) return pacing.refillMs;
    return refillOf(*it, pacing, NowMs());
}

// ---- The lines ----------------------------------------------------------------------

RconQueue::Waiter* RconQueue::head(Address& a) {
    for (auto& lane : a.lanes)
        if (!lane.empty()) return &lane.front();
    return nullptr;
}

const RconQueue::Waiter* RconQueue::head(const Address& a) const {
    for (const auto& lane : a.lanes)
        if (!lane.empty()) return &lane.front();
    return nullptr;
}

void RconQueue::watch(QObject* owner) {
    if (!owner || watched_.contains(owner)) return;
    watched_.insert(owner, connect(owner, &QObject::destroyed, this, [this, owner] {
                        watched_.remove(owner);
                        Forget(owner);
                    }));
}

quint64 RconQueue::Submit(Request request) {
    const qint64 now = NowMs();
    watch(request.owner);
    // A socket that goes takes what waits to leave through it.
    watch(request.source);
    Address& a = addresses_[request.address];
    std::deque<Waiter>& lane = a.lanes[int(request.lane)];
    const quint64 ticket = ++serial_;
    Waiter waiter{std::move(request), ticket, now};
    std::function<void(Ending)> replaced;
    if (waiter.request.lane == RconLane::Refresh) {
        // The newer refresh is the fresher question: it takes the place of
        // the one of its kind that waits.
        const auto same = std::find_if(lane.begin(), lane.end(), [&](const Waiter& w) {
            return w.request.owner == waiter.request.owner && w.request.kind == waiter.request.kind;
        });
        if (same != lane.end()) {
            replaced = std::move(same->request.ended);
            waiter.queuedAt = same->queuedAt;
            *same = std::move(waiter);
        } else {
            lane.push_back(std::move(waiter));
        }
    } else {
        lane.push_back(std::move(waiter));
    }
    if (replaced) replaced(Ending::Withdrawn);
    Pump();
    return ticket;
}

void RconQueue::Forget(const QObject* owner) {
    const qint64 now = NowMs();
    QStringList orphaned;
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it) {
        Address& a = *it;
        auto mine = [owner](const Waiter& w) {
            return w.request.owner == owner || w.request.source == owner;
        };
        for (auto& lane : a.lanes)
            std::erase_if(lane, mine);
        if (!a.flight) continue;
        Request& r = a.flight->waiter.request;
        const bool owners = r.owner == owner;
        if (owners) {
            // The datagram has left: the address stays busy with it until
            // its reply is in, but nobody hears of it any more.
            r.owner = nullptr;
            r.left = {};
            r.datagram = {};
            r.ended = {};
            r.query = false;
        }
        // Its socket has gone (with its owner, or after it: a window's
        // sockets go after the window's connection): nothing can arrive, so
        // its deadline would say nothing of the server.
        if (!a.flight->source && (owners || r.source)) orphaned << it.key();
    }
    for (const QString& key : orphaned) {
        auto it = addresses_.find(key);
        if (it != addresses_.end() && it->flight) it->flight.reset();
        tellWaiting(key, now);
    }
    Pump();
}

std::vector<std::function<void(RconQueue::Ending)>>
RconQueue::takeWaiting(const std::function<bool(const Waiter&)>& match) {
    std::vector<std::function<void(Ending)>> unsent;
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it) {
        std::vector<Waiter> gone;
        for (auto& lane : it->lanes) {
            for (auto w = lane.begin(); w != lane.end();) {
                if (match(*w)) {
                    gone.push_back(std::move(*w));
                    w = lane.erase(w);
                } else {
                    ++w;
                }
            }
        }
        // Told in the order they were queued, whatever their lane.
        std::sort(gone.begin(), gone.end(),
                  [](const Waiter& a, const Waiter& b) { return a.ticket < b.ticket; });
        for (Waiter& w : gone)
            if (w.request.ended) unsent.push_back(std::move(w.request.ended));
    }
    return unsent;
}

void RconQueue::Closed(const QObject* source) {
    const qint64 now = NowMs();
    QStringList ended;
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it)
        if (it->flight && it->flight->waiter.request.source == source) ended << it.key();
    const auto unsent = takeWaiting([source](const Waiter& w) { return w.request.source == source; });
    for (const QString& key : ended) {
        auto it = addresses_.find(key);
        if (it == addresses_.end() || !it->flight || it->flight->waiter.request.source != source) continue;
        finish(key, Ending::Withdrawn, now);
    }
    // The callbacks run with the queue settled: they may queue again.
    for (auto& tell : unsent)
        tell(Ending::Withdrawn);
    for (const QString& key : addresses_.keys())
        tellWaiting(key, now);
    Pump();
}

void RconQueue::Refused(const QObject* source) {
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it) {
        if (!it->flight || it->flight->waiter.request.source != source || it->flight->begun) continue;
        const QString key = it.key();
        finish(key, Ending::PortClosed, NowMs());
        Pump();
        return;
    }
}

void RconQueue::Withdraw(const QObject* owner) {
    const auto unsent = takeWaiting([owner](const Waiter& w) { return w.request.owner == owner; });
    if (unsent.empty()) return;
    for (auto& tell : unsent)
        tell(Ending::Withdrawn);
    const qint64 now = NowMs();
    for (const QString& key : addresses_.keys())
        tellWaiting(key, now);
}

int RconQueue::Waiting(const QString& address) const {
    const auto it = addresses_.constFind(address);
    if (it == addresses_.cend()) return 0;
    int n = 0;
    for (const auto& lane : it->lanes)
        n += int(lane.size());
    return n;
}

int RconQueue::Waiting() const {
    int n = 0;
    for (auto it = addresses_.cbegin(); it != addresses_.cend(); ++it)
        n += Waiting(it.key());
    return n;
}

int RconQueue::WaitingActions(const QString& address) const {
    const auto it = addresses_.constFind(address);
    if (it == addresses_.cend()) return 0;
    return int(it->lanes[int(RconLane::Moderation)].size() + it->lanes[int(RconLane::Notice)].size());
}

bool RconQueue::InFlight(const QString& address) const {
    const auto it = addresses_.constFind(address);
    return it != addresses_.cend() && it->flight.has_value();
}

bool RconQueue::Queued(quint64 ticket) const {
    // From the back: a question just queued stands there.
    for (const Address& a : addresses_)
        for (const auto& lane : a.lanes)
            for (auto w = lane.rbegin(); w != lane.rend(); ++w)
                if (w->ticket == ticket) return true;
    return false;
}

qint64 RconQueue::oldestAction(const Address& a) {
    // Each line is in the order its questions came: its front waited longest.
    qint64 oldest = -1;
    for (RconLane lane : {RconLane::Moderation, RconLane::Notice}) {
        const auto& line = a.lanes[int(lane)];
        if (!line.empty() && (oldest < 0 || line.front().queuedAt < oldest)) oldest = line.front().queuedAt;
    }
    return oldest;
}

// ---- Time ------------------------------------------------------------------------------

qint64 RconQueue::nextEventOf(const Address& a, qint64 now) const {
    qint64 next = -1;
    auto consider = [&next](qint64 t) {
        if (next < 0 || t < next) next = t;
    };
    if (a.flight && a.flight->retryAt >= 0) {
        const Request& r = a.flight->waiter.request;
        consider(std::max(a.flight->retryAt, turnOf(a, r.pacing, r.lane, now)));
    } else if (a.flight) {
        consider(a.flight->quietUntil >= 0 ? a.flight->quietUntil : a.flight->deadline);
    } else if (const Waiter* w = head(a)) {
        qint64 turn = a.settling ? now : turnOf(a, w->request.pacing, w->request.lane, now);
        if (a.moderationUntil > turn && w->request.lane > RconLane::Moderation) turn = a.moderationUntil;
        consider(turn);
    }
    // The moment the oldest action has waited long enough to be told of.
    if (a.toldWaiting == 0) {
        if (const qint64 oldest = oldestAction(a); oldest >= 0) consider(oldest + LongWaitMs);
    }
    return next;
}

qint64 RconQueue::NextEventMs() const {
    const qint64 now = NowMs();
    qint64 next = -1;
    for (const Address& a : addresses_) {
        const qint64 t = nextEventOf(a, now);
        if (t >= 0 && (next < 0 || t < next)) next = t;
    }
    return next;
}

qint64 RconQueue::NextEventMs(const QString& address) const {
    const auto it = addresses_.constFind(address);
    return it == addresses_.constEnd() ? -1 : nextEventOf(it.value(), NowMs());
}

void RconQueue::arm() {
    const qint64 next = NextEventMs();
    if (next < 0) {
        timer_.stop();
        armedFor_ = -1;
        return;
    }
    armedFor_ = next;
    timer_.start(int(std::clamp<qint64>(next - NowMs(), 0, 24 * 3600 * 1000)));
}

void RconQueue::onTimer() {
    if (clock_ && armedFor_ >= 0) clock_->TimerCame(armedFor_);
    const qint64 now = NowMs();
    if (armedFor_ >= 0 && now - armedFor_ > kLateTimerMs) {
        // The program was held up past the time: a reply may sit unread in
        // a socket. A deadline passed meanwhile gets a moment more, once.
        for (Address& a : addresses_) {
            if (!a.flight || a.flight->quietUntil >= 0 || a.flight->extended || a.flight->retryAt >= 0)
                continue;
            if (a.flight->deadline <= now) {
                a.flight->deadline = now + DeadlineMarginMs;
                a.flight->extended = true;
            }
        }
    }
    Pump();
}

// ---- Steps -------------------------------------------------------------------------------

void RconQueue::Pump() {
    if (pumping_) {
        repump_ = true;
        return;
    }
    pumping_ = true;
    // A new turn: what waited for it may leave.
    for (Address& a : addresses_)
        a.settling = false;
    for (bool again = true; again;) {
        again = repump_;
        repump_ = false;
        const qint64 now = NowMs();
        const QStringList keys = addresses_.keys();
        for (const QString& key : keys)
            while (step(key, now))
                again = true;
        for (const QString& key : keys)
            tellWaiting(key, now);
    }
    pumping_ = false;
    bool settling = false;
    for (const Address& a : std::as_const(addresses_))
        settling = settling || (a.settling && head(a));
    if (settling && !std::exchange(pumpPosted_, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                pumpPosted_ = false;
                Pump();
            },
            Qt::QueuedConnection);
    arm();
}

bool RconQueue::step(const QString& key, qint64 now) {
    auto it = addresses_.find(key);
    if (it == addresses_.end()) return false;
    Address& a = *it;
    if (a.flight) {
        Flight& f = *a.flight;
        if (f.retryAt >= 0) {
            const Request& r = f.waiter.request;
            if (now < f.retryAt || turnOf(a, r.pacing, r.lane, now) > now) return false;
            retry(key, now);
            return true;
        }
        if (f.quietUntil >= 0 && now >= f.quietUntil) {
            finish(key, Ending::Answered, now);
            return true;
        }
        if (f.quietUntil < 0 && now >= f.deadline) {
            const Request& r = f.waiter.request;
            if (f.tries < f.maxTries && r.owner && f.source) {
                scheduleRetry(key, now);
                return true;
            }
            finish(key, Ending::Unanswered, now);
            return true;
        }
        return false;
    }
    if (a.settling) return false;
    for (auto& lane : a.lanes) {
        if (lane.empty()) continue;
        if (&lane - a.lanes > int(RconLane::Moderation) && now < a.moderationUntil) return false;
        if (turnOf(a, lane.front().request.pacing, lane.front().request.lane, now) > now) return false;
        Waiter w = std::move(lane.front());
        lane.pop_front();
        depart(key, std::move(w), now);
        return true;
    }
    return false;
}

void RconQueue::depart(const QString& key, Waiter waiter, qint64 now) {
    Address& a = addresses_[key];
    const Games::RconPacing& pacing = waiter.request.pacing;
    const int refill = refillOf(a, pacing, now);
    a.theoretical = (a.started ? std::max(a.theoretical, now) : now) + refill;
    if (waiter.request.lane <= RconLane::Moderation)
        a.ownTheoretical = (a.started ? std::max(a.ownTheoretical, now) : now) + refill;
    a.started = true;
    // The follow-up a moderation check was waited for has come.
    if (waiter.request.lane <= RconLane::Moderation && !waiter.request.query) a.moderationUntil = -1;
    a.lastLeft = now;
    Flight f;
    f.source = waiter.request.source;
    f.leftAt = f.firstLeftAt = now;
    f.maxTries = maxTriesOf(waiter.request);
    const quint64 ticket = waiter.ticket;
    // The callbacks run with the address's state settled: they may queue
    // or forget.
    std::function<bool()> send = waiter.request.send;
    f.waiter = std::move(waiter);
    f.deadline = now + deadlineOf(a, f, now);
    a.flight = std::move(f);
    const bool ok = send ? send() : false;
    auto flightOf = [this, &key, ticket]() -> Flight* {
        auto it = addresses_.find(key);
        if (it == addresses_.end() || !it->flight || it->flight->waiter.ticket != ticket) return nullptr;
        return &*it->flight;
    };
    if (!ok) {
        Flight* failed = flightOf();
        if (!failed) return;
        std::function<void(Ending)> ended = std::move(failed->waiter.request.ended);
        addresses_[key].flight.reset();
        if (ended) ended(Ending::Failed);
        return;
    }
    if (clock_) clock_->Departed(key, now);
    if (Flight* flying = flightOf()) {
        const std::function<void(qint64)> left = flying->waiter.request.left;
        if (left) left(now);
    }
}

void RconQueue::retry(const QString& key, qint64 now) {
    Address& a = addresses_[key];
    Flight& f = *a.flight;
    const Games::RconPacing& pacing = f.waiter.request.pacing;
    a.theoretical = std::max(a.theoretical, now) + refillOf(a, pacing, now);
    if (f.waiter.request.lane <= RconLane::Moderation)
        a.ownTheoretical = std::max(a.ownTheoretical, now) + refillOf(a, pacing, now);
    a.lastLeft = now;
    f.retryAt = -1;
    f.extended = false;
    ++f.tries;
    f.leftAt = now;
    f.deadline = now + deadlineOf(a, f, now);
    const quint64 ticket = f.waiter.ticket;
    const std::function<bool()> send = f.waiter.request.send;
    const bool ok = send ? send() : false;
    auto it = addresses_.find(key);
    if (it == addresses_.end() || !it->flight || it->flight->waiter.ticket != ticket) return;
    if (!ok) {
        finish(key, Ending::Failed, now);
        return;
    }
    if (clock_) clock_->Departed(key, now);
    const std::function<void(qint64)> left = it->flight->waiter.request.left;
    if (left) left(now);
}

bool RconQueue::Arrived(const QObject* source, const QByteArray& datagram) {
    if (!source) return false;
    QString key;
    for (auto it = addresses_.begin(); it != addresses_.end(); ++it)
        if (it->flight && it->flight->source == source) {
            key = it.key();
            break;
        }
    if (key.isNull()) return false;
    const qint64 now = NowMs();
    Address& a = addresses_[key];
    Flight& f = *a.flight;
    // The late end of an earlier reply neither begins nor ends this one.
    if (!f.begun && f.waiter.request.begins && !f.waiter.request.begins(datagram)) return false;
    f.begun = true;
    // An answer came while a retry waited for its turn: no retry.
    f.retryAt = -1;
    if (f.quietUntil < 0) learn(a, f, now);
    // A reply with an end mark may pause before its mark, and is waited
    // for while it is still coming; one without ends with a short quiet.
    const qint64 roundTrip = std::max(a.roundTrip, a.kindRoundTrip.value(f.waiter.request.kind, 0));
    const qint64 stillComing = std::max<qint64>(MinDeadlineMs, 2 * roundTrip + DeadlineMarginMs);
    f.quietUntil = f.waiter.request.endMark ? std::max(now + stillComing, f.deadline) : now + QuietMs;
    const quint64 ticket = f.waiter.ticket;
    const std::function<bool(const QByteArray&)> take = f.waiter.request.datagram;
    const std::function<bool()> settles = f.waiter.request.settles;
    const bool complete = take && take(datagram);
    auto it = addresses_.find(key);
    if (it != addresses_.end() && it->flight && it->flight->waiter.ticket == ticket && complete) {
        it->flight->quietUntil = settles && settles() ? now + QuietMs : now;
        Pump();
    } else {
        arm();
    }
    return true;
}

void RconQueue::finish(const QString& key, Ending ending, qint64 now) {
    Address& a = addresses_[key];
    Waiter waiter = std::move(a.flight->waiter);
    a.flight.reset();
    a.settling = true;
    if (waiter.request.lane == RconLane::Moderation && waiter.request.query && ending == Ending::Answered)
        a.moderationUntil = now + FollowUpMs;
    if (ending == Ending::Unanswered) {
        const bool wasLowered = lowered(a, now);
        a.loweredUntil = now + LoweredForMs;
        // From now on one at a time at the lowered rate.
        a.theoretical = std::max(a.theoretical, now);
        if (!wasLowered) emit budgetChanged(key);
    }
    if (waiter.request.ended) waiter.request.ended(ending);
}

void RconQueue::tellWaiting(const QString& key, qint64 now) {
    auto it = addresses_.find(key);
    if (it == addresses_.end()) return;
    Address& a = *it;
    const qint64 oldest = oldestAction(a);
    const int count = oldest >= 0 && now - oldest >= LongWaitMs ? WaitingActions(key) : 0;
    if (count == a.toldWaiting) return;
    a.toldWaiting = count;
    emit actionsWaiting(key, count);
}

// ---- Retries: how often a question that a server left unanswered is asked
// again, how long each try waits for its answer, and what a reply says of
// how long the server takes.

int RconQueue::maxTriesOf(const Request& request) {
    if (!request.query) return 1;
    const int tries = request.tries > 0             ? request.tries
                      : request.pacing.minGapMs > 0 ? QueryTriesGapEngine
                                                    : QueryTries;
    // A periodic read is asked again by its next refresh: two tries are
    // enough, and a silent server is not asked the same thing over and over.
    return request.lane == RconLane::Refresh ? std::min(tries, int(RefreshTries)) : tries;
}

int RconQueue::jitter(int ms) const {
    const double share =
        jitterShare_ >= 0 ? std::min(jitterShare_, 1.0) : QRandomGenerator::global()->generateDouble();
    return int(share * ms);
}

qint64 RconQueue::deadlineOf(const Address& a, const Flight& f, qint64 now) const {
    const Request& r = f.waiter.request;
    const qint64 roundTrip = std::max(a.roundTrip, a.kindRoundTrip.value(r.kind, 0));
    const qint64 wait = usualWait(roundTrip);
    const bool gapEngine = r.pacing.minGapMs > 0;
    if (f.tries >= f.maxTries && f.tries > 1 && !gapEngine) {
        // The last try waits longer: a slow answer to the first may still
        // come. The admin's question waits for a server that takes seconds;
        // a periodic read is asked again by its next refresh.
        const qint64 last = wait * (2 * f.tries - 1);
        if (r.lane == RconLane::Refresh) return last;
        return std::max(last, f.firstLeftAt + SlowAnswerMs - now);
    }
    if (f.tries < f.maxTries && gapEngine && r.tries <= 0) {
        // Dropped because another client spoke: the server takes rcon again
        // once the gap after that datagram has passed. (A question that
        // names its own few tries waits for each as for any other.)
        const qint64 soon = std::max<qint64>(r.pacing.minGapMs + GapRetryExtraMs + jitter(GapRetryJitterMs),
                                             2 * roundTrip + GapRetryExtraMs);
        if (f.tries != 2) return soon;
        // Silent after the quick retry as well: a slow server, perhaps.
        return std::max(soon, f.firstLeftAt + SlowAnswerMs + jitter(GapRetryJitterMs) - now);
    }
    return wait;
}

void RconQueue::scheduleRetry(const QString& key, qint64 now) {
    Address& a = addresses_[key];
    Flight& f = *a.flight;
    // Asked again from the same port: a reply to any try answers it.
    const bool gapEngine = f.waiter.request.pacing.minGapMs > 0;
    if (!gapEngine) {
        // On a bucket engine a silence says the budget was overrun.
        const bool wasLowered = lowered(a, now);
        a.loweredUntil = now + LoweredForMs;
        a.theoretical = std::max(a.theoretical, now);
        if (!wasLowered) emit budgetChanged(key);
    }
    f.retryAt = now + (gapEngine ? 0 : jitter(RetryJitterMs));
}

void RconQueue::learn(Address& a, const Flight& f, qint64 now) {
    // The latest try's departure says the least the reply took. Only the
    // answer to a question asked once measures the address.
    const qint64 sinceLatest = std::clamp<qint64>(now - f.leftAt, 0, 60000);
    if (f.tries == 1)
        a.roundTrip = a.roundTrip == 0 ? int(sinceLatest) : int((7 * a.roundTrip + sinceLatest) / 8);
    // A reply far later than the address answers a try is the answer to an
    // earlier one, whose wait was cut short: the question took that long.
    const bool earlierTry = f.tries > 1 && sinceLatest > 2 * qint64(a.roundTrip) + DeadlineMarginMs;
    const int sample = int(std::clamp<qint64>(earlierTry ? now - f.firstLeftAt : sinceLatest, 0, 60000));
    // A kind that answers slower than the address's deadline allows is
    // waited for as long from now on; once it answers fast again, it is
    // forgotten.
    const QString& kind = f.waiter.request.kind;
    if (kind.isEmpty()) return;
    if (sample * 2 + DeadlineMarginMs > usualWait(a.roundTrip)) {
        if (a.kindRoundTrip.size() >= kMaxSlowKinds && !a.kindRoundTrip.contains(kind))
            a.kindRoundTrip.clear();
        int& slow = a.kindRoundTrip[kind];
        slow = sample > slow ? sample : (3 * slow + sample) / 4;
    } else {
        a.kindRoundTrip.remove(kind);
    }
}
