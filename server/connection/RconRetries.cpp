// The retry policy of the rcon queue: how often a question that a server
// left unanswered is asked again, how long each try waits for its answer,
// and what a reply says of how long the server takes.
#include "server/connection/RconQueue.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// The kinds whose slow answers are remembered, at most (typed commands are
// kinds of their own: the table must not grow with them).
constexpr qsizetype kMaxSlowKinds = 64;

// The wait for a question's reply, given the round trip it may take.
qint64 usualWait(qint64 roundTrip) {
    return std::max<qint64>(RconQueue::MinDeadlineMs, 2 * roundTrip + RconQueue::DeadlineMarginMs);
}

} // namespace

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
