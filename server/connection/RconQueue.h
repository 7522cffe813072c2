#pragma once
// One queue per server address for every rcon datagram the program sends
// there, from every socket of every window. The game's engine drops a
// datagram that comes too soon after the previous one without a word, so
// two features whose timers meet would lose one of their commands; here
// each datagram waits for its turn instead.
//
// A datagram whose turn has come leaves at once. First come, first sent,
// except that the admin's own commands go before queued automatic traffic
// (list refreshes, the logger, chat answers, next-map notices, retrievals).
// Automatic traffic is bounded per sender and kind: a new query of a kind
// that already waits too often pushes out the oldest of that kind. What an
// owner queued goes with it when the owner is destroyed.
#include "core/Games.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class RconQueue : public QObject {
    Q_OBJECT
public:
    enum class Priority { Admin, Automatic };
    // Automatic datagrams of one owner and kind that may wait at once.
    static constexpr int MaxWaitingPerKind = 4;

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
    };

    struct Request {
        QString address;          // the server's address and port, as one key
        Games::RconPacing pacing; // the engine's rule for this datagram
        Priority priority = Priority::Automatic;
        QString kind;               // what sort of automatic query (the bound counts per kind)
        QObject* owner = nullptr;   // its datagrams go when it is destroyed
        std::function<bool()> send; // puts the datagram on the wire; false: the socket refused it
        // Told when the datagram left (true) or will never leave (false:
        // the socket refused it, or a newer query of its kind pushed it out).
        std::function<void(bool)> done;
    };
    enum class Outcome {
        Sent,   // left at once
        Queued, // waits for its turn
        Failed  // left at once, but the socket refused it
    };

    // The program's one queue.
    static RconQueue& Instance();
    explicit RconQueue(QObject* parent = nullptr);
    ~RconQueue() override;

    // Sets the clock (nullptr: real time) and returns the one before.
    Clock* SetClock(Clock* clock);
    qint64 NowMs() const;

    Outcome Submit(Request request);
    // Sends whatever's turn has come by now.
    void Pump();
    // Drops everything the owner queued (without telling it).
    void Forget(const QObject* owner);

    int Waiting(const QString& address) const;
    int Waiting() const;
    // When the first datagram waiting anywhere may leave; -1 when none waits.
    qint64 NextDepartureMs() const;
    // When the next datagram to the address may leave (now or later).
    qint64 NextTurnMs(const QString& address, const Games::RconPacing& pacing) const;

signals:
    // An automatic query of the owner was pushed out by a newer one of its kind.
    void overflowed(QObject* owner, const QString& kind);

private:
    struct Waiter {
        Request request;
        quint64 serial = 0;
    };
    struct Address {
        QList<qint64> sentAt; // the last second's departures, oldest first
        std::deque<Waiter> admin, automatic;
    };
    bool due(const Address& a, const Games::RconPacing& pacing, qint64 now) const;
    qint64 nextTurn(const Address& a, const Games::RconPacing& pacing, qint64 now) const;
    static void trim(Address& a, qint64 now);
    bool send(Address& a, Request& request, qint64 now);
    void watch(QObject* owner);
    void arm();

    QHash<QString, Address> addresses_;
    QHash<const QObject*, QMetaObject::Connection> watched_;
    Clock* clock_ = nullptr;
    QTimer timer_;
    quint64 serial_ = 0;
};
