/*
 * Spaces out datagrams per server address. Submit sends at once if nothing waits there and the
 * pacing allows it, otherwise it queues. One single-shot timer serves all addresses: arm sets it
 * to the earliest turn, and Pump sends what is due and arms it again. Turns are reckoned from the
 * departures in sentAt. Whatever changes the waiting lines or the clock must end in arm, or a
 * datagram could wait with nothing to wake it.
 */
#include "server/connection/RconQueue.h"

#include <QElapsedTimer>

#include <algorithm>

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

constexpr qint64 kWindowMs = 1000;

} // namespace

RconQueue& RconQueue::Instance() {
    static RconQueue* queue = new RconQueue; // lives as long as the program
    return *queue;
}

RconQueue::RconQueue(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("RconQueue"));
    timer_.setSingleShot(true);
    // Qt's default coarse timer may be some percent off, and one that fires early finds nothing
    // due.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RconQueue::Pump);
}

RconQueue::~RconQueue() {
    for (const auto& c : std::as_const(watched_))
        disconnect(c);
}

RconQueue::Clock* RconQueue::SetClock(Clock* clock) {
    Clock* before = clock_;
    clock_ = clock;
    // The timer was set by the old clock's reading, so the wait is reckoned again.
    arm();
    return before;
}

qint64 RconQueue::NowMs() const {
    return clock_ ? clock_->NowMs() : realClock().NowMs();
}

// A departure exactly one second old is dropped: one at 200 stays at 1199 and goes at 1200.
void RconQueue::trim(Address& a, qint64 now) {
    while (!a.sentAt.isEmpty() && a.sentAt.first() <= now - kWindowMs)
        a.sentAt.removeFirst();
}

bool RconQueue::due(const Address& a, const Games::RconPacing& pacing, qint64 now) const {
    return nextTurn(a, pacing, now) <= now;
}

// The later of the gap rule's and the count rule's turn, never before now; a rule set to 0 is off.
qint64 RconQueue::nextTurn(const Address& a, const Games::RconPacing& pacing, qint64 now) const {
    qint64 turn = now;
    if (pacing.minGapMs > 0 && !a.sentAt.isEmpty()) turn = std::max(turn, a.sentAt.last() + pacing.minGapMs);
    if (pacing.perSecond > 0) {
        // The departures still inside the second before now (oldest first):
        // with perSecond of them, the turn comes a second after the one that
        // leaves room when it drops out.
        const auto first =
            std::find_if(a.sentAt.cbegin(), a.sentAt.cend(), [now](qint64 t) { return t > now - kWindowMs; });
        // With departures at 100, 400 and 700, perSecond 2 and now 800, three are recent; the
        // second from the end is 400, so the turn is 1400, when only 700 is left in the second.
        const qsizetype recent = a.sentAt.cend() - first;
        if (recent >= pacing.perSecond)
            turn = std::max(turn, *(a.sentAt.cend() - pacing.perSecond) + kWindowMs);
    }
    return turn;
}

qint64 RconQueue::NextTurnMs(const QString& address, const Games::RconPacing& pacing) const {
    const qint64 now = NowMs();
    const auto it = addresses_.constFind(address);
    // An address without an entry has no departures to wait for; the const lookup does not create
    // one.
    if (it == addresses_.cend()) return now;
    return nextTurn(*it, pacing, now);
}

bool RconQueue::send(Address& a, Request& request, qint64 now) {
    // A gap rule needs only the last departure, a count rule the last
    // second's: older ones are forgotten.
    trim(a, now);
    // Recorded before the callbacks run, because they may submit again and must find this
    // departure counted. A datagram the socket refuses counts too. The address is not touched
    // after this, since a callback may add one and move the hash's contents.
    a.sentAt.append(now);
    const bool ok = request.send ? request.send() : false;
    if (ok && clock_) clock_->Departed(request.address, now);
    if (request.done) request.done(ok);
    return ok;
}

void RconQueue::watch(QObject* owner) {
    // One connection per owner is enough; datagrams without an owner stay until they are sent or
    // pushed out.
    if (!owner || watched_.contains(owner)) return;
    watched_.insert(owner, connect(owner, &QObject::destroyed, this, [this, owner] {
                        watched_.remove(owner);
                        Forget(owner);
                    }));
}

RconQueue::Outcome RconQueue::Submit(Request request) {
    const qint64 now = NowMs();
    Address& a = addresses_[request.address];
    trim(a, now);
    // Both lines must be empty, or a newcomer would overtake those already waiting. On this path
    // done has run before Submit returns.
    if (a.admin.empty() && a.automatic.empty() && due(a, request.pacing, now))
        return send(a, request, now) ? Outcome::Sent : Outcome::Failed;

    watch(request.owner);
    if (request.priority == Priority::Automatic) {
        // Too many of this kind waiting: the oldest makes room for the newest.
        int same = 0;
        for (const Waiter& w : a.automatic)
            if (w.request.owner == request.owner && w.request.kind == request.kind) ++same;
        // With four of a kind waiting, a fifth removes the oldest and joins at the back, so four
        // still wait. Admin requests have no such bound.
        if (same >= MaxWaitingPerKind) {
            const auto oldest = std::find_if(a.automatic.begin(), a.automatic.end(), [&](const Waiter& w) {
                return w.request.owner == request.owner && w.request.kind == request.kind;
            });
            Request pushedOut = std::move(oldest->request);
            a.automatic.erase(oldest);
            // Taken before the request is moved away; the guarded pointer shows whether done
            // destroyed the owner before the signal is emitted.
            QPointer<QObject> owner(request.owner);
            const QString kind = request.kind;
            a.automatic.push_back({std::move(request), ++serial_});
            if (pushedOut.done) pushedOut.done(false);
            if (owner) emit overflowed(owner, kind);
            arm();
            return Outcome::Queued;
        }
        a.automatic.push_back({std::move(request), ++serial_});
    } else {
        a.admin.push_back({std::move(request), ++serial_});
    }
    arm();
    return Outcome::Queued;
}

void RconQueue::Pump() {
    const qint64 now = NowMs();
    // Sending may run code that submits or forgets: look the address up anew
    // for every datagram.
    for (bool again = true; again;) {
        again = false;
        for (auto it = addresses_.begin(); it != addresses_.end(); ++it) {
            Address& a = *it;
            // While an admin datagram waits, the automatic line is not looked at, even if that
            // datagram is not due yet.
            std::deque<Waiter>& line = !a.admin.empty() ? a.admin : a.automatic;
            if (line.empty() || !due(a, line.front().request.pacing, now)) continue;
            // Taken out of the line before sending, so a callback that pumps or forgets cannot
            // meet it again.
            Request request = std::move(line.front().request);
            line.pop_front();
            send(a, request, now);
            again = true;
            break;
        }
    }
    // Addresses with nothing waiting and no recent departures are forgotten.
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        trim(*it, now);
        // An address with recent departures must stay, or the next Submit would see no history and
        // send too soon.
        if (it->admin.empty() && it->automatic.empty() && it->sentAt.isEmpty())
            it = addresses_.erase(it);
        else
            ++it;
    }
    arm();
}

void RconQueue::Forget(const QObject* owner) {
    for (Address& a : addresses_) {
        // Only the pointer is compared, as the owner may already be in its destruction.
        auto mine = [owner](const Waiter& w) { return w.request.owner == owner; };
        std::erase_if(a.admin, mine);
        std::erase_if(a.automatic, mine);
    }
    arm();
}

int RconQueue::Waiting(const QString& address) const {
    const auto it = addresses_.constFind(address);
    return it == addresses_.cend() ? 0 : int(it->admin.size() + it->automatic.size());
}

int RconQueue::Waiting() const {
    int n = 0;
    for (const Address& a : addresses_)
        n += int(a.admin.size() + a.automatic.size());
    return n;
}

qint64 RconQueue::NextDepartureMs() const {
    const qint64 now = NowMs();
    qint64 next = -1;
    for (const Address& a : addresses_) {
        // The same choice of line as in Pump, so the timer wakes when Pump can really send.
        const std::deque<Waiter>& line = !a.admin.empty() ? a.admin : a.automatic;
        if (line.empty()) continue;
        const qint64 turn = nextTurn(a, line.front().request.pacing, now);
        if (next < 0 || turn < next) next = turn;
    }
    return next;
}

void RconQueue::arm() {
    const qint64 next = NextDepartureMs();
    if (next < 0) {
        timer_.stop();
        return;
    }
    // The clock may have passed the turn since it was reckoned; the wait is then 0, not negative,
    // and Pump runs from the event loop.
    timer_.start(int(std::max<qint64>(0, next - NowMs())));
}
