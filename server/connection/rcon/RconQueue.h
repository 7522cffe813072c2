#pragma once
// The program's one conversation with each server address: every rcon
// datagram the program sends there, from every socket of every window,
// leaves through here.
//
// Real servers drop what comes over their limit without a word (a burst of
// 10, then one datagram a second per sender address; the older engines also
// drop anything within 500 ms of the previous one). So the queue keeps its
// own budget per address (Games::RconPacing), a little under the server's,
// and asks one question at a time: the next datagram leaves only once the
// previous one's reply is complete (its first datagram, then its own end
// mark or a short quiet gap) or its deadline has passed. Every accepted
// command gets a reply, so one that meets its deadline unanswered was
// dropped: an action is never sent twice; a question (a query) is asked
// again from the same port, and the reply to any of its tries answers it.
// On the older engines another rcon client's datagram shuts the server for
// 500 ms, so there a question is asked again soon after that time, up to
// QueryTriesGapEngine times in all (its second try waits for a slow answer
// to the first); elsewhere a silence says the budget was overrun: it is
// asked once more, with a longer deadline, and the address's budget drops
// for a minute. A periodic read is asked twice at most: its next refresh
// asks again. The spacing of the tries varies from try to try, so that
// they cannot keep step with another client's period. A deadline follows
// the round trip measured on the address and on the question's kind: a
// kind that answered slowly is waited for as long, not asked again and
// again (see RconRetries.cpp).
//
// When several wait, the lanes decide: the admin's own commands, then
// moderation (kicks and bans with their checks), then notices (warnings,
// answers, welcomes), then periodic refreshes. A refresh of a kind that
// already waits replaces the one that waits. Nothing else is dropped; what
// an owner queued goes with it when the owner is destroyed.
#include "core/Games.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

// Which line a datagram waits in (first to last).
enum class RconLane : int {
    Admin,      // what the admin typed or clicked, the connect's queries
    Moderation, // kicks and bans, with the "status" check before them
    Notice,     // warnings, chat answers, welcomes, timed messages, the next-map notice
    Refresh     // periodic reads: lists, the console status, the logger, the overview
};

class RconQueue : public QObject {
    Q_OBJECT
public:
    // A reply is complete this long after its last datagram when it has no
    // end mark of its own.
    static constexpr int QuietMs = 150;
    // A question without a reply this long after it left (or twice the
    // round trip measured on the address and the margin, when longer) was
    // dropped on the way or by the server.
    static constexpr int MinDeadlineMs = 1000;
    static constexpr int DeadlineMarginMs = 500;
    // How often a question may leave in all: on an engine with the gap rule
    // (a server that another client keeps busy), and on the others.
    static constexpr int QueryTriesGapEngine = 8;
    static constexpr int QueryTries = 2;
    // A periodic read leaves at most this often: the next refresh asks again.
    static constexpr int RefreshTries = 2;
    // On a gap engine an unanswered try is asked again this long after the
    // gap (plus up to GapRetryJitterMs), when the round trip allows.
    static constexpr int GapRetryExtraMs = 60;
    static constexpr int GapRetryJitterMs = 160;
    // A question still silent after that quick retry may be slow rather
    // than dropped (a server loading a map or listing a folder answers
    // seconds late): its next try waits until it has been waited for this
    // long in all (plus up to GapRetryJitterMs), so a slow answer to the
    // first try still answers it.
    static constexpr int SlowAnswerMs = 5000;
    // Elsewhere a retry waits up to this much longer than its turn.
    static constexpr int RetryJitterMs = 500;
    // After silence the address gets one datagram per this long, until a
    // minute passes with no further silence.
    static constexpr int LoweredRefillMs = 1500;
    static constexpr int LoweredForMs = 60000;
    // Moderation and notices that wait longer than this are told about.
    static constexpr int LongWaitMs = 10000;
    // After a moderation question (a kick's look at the status) has its
    // reply, notices and refreshes wait this long for the kick itself.
    static constexpr int FollowUpMs = 250;
    // Notices and refreshes leave only while this much of the burst stays
    // free: the admin's commands and moderation find room at once.
    static constexpr int ReservedBurst = 4;

    // The time the queue goes by. A test may set a clock that it moves on
    // itself, pumping after each move; the queue's timer runs meanwhile.
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual qint64 NowMs() const = 0;
        // A datagram for the address left at the reading atMs.
        virtual void Departed(const QString& address, qint64 atMs) {
            Q_UNUSED(address);
            Q_UNUSED(atMs);
        }
        // The queue's own timer came, for the reading atMs: a clock that
        // only moves when told may move there now.
        virtual void TimerCame(qint64 atMs) { Q_UNUSED(atMs); }
    };

    // How a question ended.
    enum class Ending {
        Answered,   // its reply is complete
        Unanswered, // no reply within its deadline (a query: asked twice)
        Failed,     // the socket refused the datagram
        Withdrawn,  // a newer refresh of its kind took its place before it left, or
                    // the socket it left through closed before its reply came
        PortClosed  // it left, and the server's port refused it ("port unreachable")
                    // before any reply came: it never reached the server
    };

    struct Request {
        QString address;          // the server's address and port, as one key
        Games::RconPacing pacing; // the engine's budget
        RconLane lane = RconLane::Admin;
        bool query = false; // a question that may be asked again after silence
        // A query leaves at most this often, each try waited for as long as
        // the round trip asks (0: the engine's number, on an engine with the
        // gap rule asked again soon after the gap).
        int tries = 0;
        QString kind;               // what sort of question (a refresh replaces one of its kind and owner)
        QObject* owner = nullptr;   // its question goes when it is destroyed
        QObject* source = nullptr;  // the socket (or its keeper) that receives the reply
        std::function<bool()> send; // puts the datagram on the wire; false: the socket refused it
        // Told when the datagram left, with the reading (again when asked once more).
        std::function<void(qint64 atMs)> left;
        // A datagram of the reply; true when it ends the reply (its end mark).
        std::function<bool(const QByteArray& datagram)> datagram;
        // Whether a datagram can be the first of this question's reply. One
        // that cannot, before the reply has begun, is the late end of an
        // earlier reply: it is passed over (Arrived says it is no one's).
        std::function<bool(const QByteArray& datagram)> begins;
        // The reply has an end mark of its own: until it comes, the reply
        // may go on until the deadline (a quiet gap does not end it).
        bool endMark = false;
        // Asked when the end mark came: true when the reply ends with the
        // quiet gap after its last datagram instead (a piece of it that
        // came out of turn may still be on its way).
        std::function<bool()> settles;
        // Told once, last.
        std::function<void(Ending)> ended;
    };

    // The program's one queue.
    static RconQueue& Instance();
    explicit RconQueue(QObject* parent = nullptr);
    ~RconQueue() override;

    // Sets the clock (nullptr: real time) and returns the one before.
    Clock* SetClock(Clock* clock);
    // The spacing of the retries varies by a random share of its jitter; a
    // test may fix the share (0 to 1; a negative one: random again).
    void SetRetryJitter(double share) { jitterShare_ = share; }
    qint64 NowMs() const;

    // Queues a question; it leaves at once when its turn has come (then
    // left, or ended with Failed, has been told before this returns). A
    // number that names it while it waits.
    quint64 Submit(Request request);
    // A datagram that reached source: true when it belongs to the question
    // in flight from there (its datagram callback has had it).
    bool Arrived(const QObject* source, const QByteArray& datagram);
    // Sends whatever's turn has come by now and ends what is due.
    void Pump();
    // Drops everything the owner queued (or that would leave through it),
    // without telling it; its question in flight is no one's from now on,
    // and ends there once the socket it left through has gone.
    void Forget(const QObject* owner);
    // The socket source has closed: its question in flight ends now
    // (Withdrawn), since nothing can reach it any more. Left to its
    // deadline it would count as silence and lower the server's budget.
    // What waits to leave through it ends too (Withdrawn, in the order it
    // came): once the socket opens again it may point at another server.
    void Closed(const QObject* source);
    // The server's port refused what left through source (its "port
    // unreachable"): its question in flight, if no reply to it has begun,
    // never reached the server and ends now (PortClosed).
    void Refused(const QObject* source);
    // What the owner queued and has not left ends now (Withdrawn, told in
    // the order it came); its question in flight goes on. For an owner that
    // ends without going (an action whose dialog closed).
    void Withdraw(const QObject* owner);

    int Waiting(const QString& address) const;
    int Waiting() const;
    // Moderation and notices waiting for the address.
    int WaitingActions(const QString& address) const;
    // Whether a question to the address is in flight.
    bool InFlight(const QString& address) const;
    // Whether the question numbered ticket still waits to leave.
    bool Queued(quint64 ticket) const;
    // When the queue next has something to do (a departure, a quiet gap or
    // a deadline that ends); -1 when nothing waits and nothing is in flight.
    qint64 NextEventMs() const;
    // The same for one address only.
    qint64 NextEventMs(const QString& address) const;
    // The budget in force for the address: one datagram per this many ms
    // (the engine's, or the lowered one after silence).
    int RefillMs(const QString& address, const Games::RconPacing& pacing) const;

signals:
    // Moderation and notices for the address have waited longer than
    // LongWaitMs: count of them wait now; 0 once none waits that long.
    void actionsWaiting(const QString& address, int count);
    // The address's budget was lowered after silence.
    void budgetChanged(const QString& address);

private:
    struct Waiter {
        Request request;
        quint64 ticket = 0;
        qint64 queuedAt = 0;
    };
    struct Flight {
        Waiter waiter;
        QPointer<QObject> source;
        qint64 leftAt = 0;
        qint64 deadline = 0;
        qint64 quietUntil = -1; // after the first datagram: when the reply counts as complete
        bool extended = false;  // the deadline was moved on once for a late timer
        bool begun = false;     // a datagram of its reply has come
        int tries = 1;          // how often it has left
        int maxTries = 1;       // how often it may leave
        qint64 firstLeftAt = 0;
        qint64 retryAt = -1; // unanswered so far: it leaves again then (its turn permitting)
    };
    struct Address {
        qint64 theoretical = 0; // the budget's schedule: when the next datagram is "due" at the steady rate
        qint64 ownTheoretical = 0; // the same for the admin's own datagrams (the admin and moderation lanes)
        bool started = false;      // any departure yet
        qint64 lastLeft = 0;
        qint64 loweredUntil = -1;          // the lowered budget holds until then
        int roundTrip = 0;                 // smoothed, ms; 0: not measured
        QHash<QString, int> kindRoundTrip; // the slowest recent answer of each kind, ms
        std::optional<Flight> flight;
        std::deque<Waiter> lanes[4];
        int toldWaiting = 0; // the count last said by actionsWaiting
        // A question has just ended: the next leaves on the next turn of
        // the event loop, so that an asker waiting for that reply may queue
        // its follow-up first (a kick after its status check).
        bool settling = false;
        // Until then only the admin's commands and moderation may leave.
        qint64 moderationUntil = -1;
    };
    bool lowered(const Address& a, qint64 now) const;
    int refillOf(const Address& a, const Games::RconPacing& pacing, qint64 now) const;
    // When the head of the address's lines may leave (ignoring a flight).
    qint64 turnOf(const Address& a, const Games::RconPacing& pacing, RconLane lane, qint64 now) const;
    Waiter* head(Address& a);
    const Waiter* head(const Address& a) const;
    qint64 nextEventOf(const Address& a, qint64 now) const;
    // When the moderation or notice that waits longest was queued (-1: none waits).
    static qint64 oldestAction(const Address& a);
    // Runs one step for the address if one is due; true when it did.
    bool step(const QString& key, qint64 now);
    void depart(const QString& key, Waiter waiter, qint64 now);
    // The unanswered question in flight leaves again.
    void retry(const QString& key, qint64 now);
    // ---- The retries (RconRetries.cpp) ----
    // How often a question may leave in all.
    static int maxTriesOf(const Request& request);
    // How long a try that left at now waits for its answer.
    qint64 deadlineOf(const Address& a, const Flight& f, qint64 now) const;
    // The unanswered try in flight is to leave again (its turn permitting).
    void scheduleRetry(const QString& key, qint64 now);
    // A reply began: what it says of the round trip of the address and of
    // the question's kind.
    static void learn(Address& a, const Flight& f, qint64 now);
    // A random share of ms (or the share a test fixed), drawn afresh for
    // every try.
    int jitter(int ms) const;
    void finish(const QString& key, Ending ending, qint64 now);
    // Takes the waiters that match out of every lane; their ends, in the
    // order they were queued.
    std::vector<std::function<void(Ending)>> takeWaiting(const std::function<bool(const Waiter&)>& match);
    void tellWaiting(const QString& key, qint64 now);
    void watch(QObject* owner);
    void arm();
    void onTimer();

    QHash<QString, Address> addresses_;
    QHash<const QObject*, QMetaObject::Connection> watched_;
    Clock* clock_ = nullptr;
    QTimer timer_;
    qint64 armedFor_ = -1; // the reading the timer was started for
    quint64 serial_ = 0;
    double jitterShare_ = -1;
    bool pumping_ = false, repump_ = false, pumpPosted_ = false;
};
