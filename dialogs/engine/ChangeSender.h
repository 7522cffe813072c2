#pragma once
// The changes a server-variable dialog sends on Apply.
//
// QueuedChanges is the dialog's change queue (its lstCommandExecuter) with
// the value each control held before the admin's first change: a control
// the admin changed and brought back to the value it held before (a text, a
// check, an option, a position) is no change, and its key leaves the queue
// without a command.
//
// ChangeSender is one send run, an action of the dialog. Its first key's
// command leaves at once, each next one a timer's interval (600 ms) after
// the send before it has returned, one command a tick of the dialog's timer
// (its tmrSendToServer); a key sent with an announcement (Keys::Waits) holds
// the next one until its command has ended.
//
// A change counts as applied only once the server answered its command (a
// server answers every rcon command it takes, an empty print at least): a
// key leaves the queue then. A command that did not go out, that the server
// left unanswered, or that was still waiting for its answer when the
// connection went, keeps its key queued, and the run's Outcome names it.
// The run ends at the tick after the last key once every command sent has
// been answered or has met its deadline, at once when its conversation ends
// or its connection goes, and when the dialog drops it (closing). A command
// the Admin Control filter refused has had its box and leaves the queue:
// sent again it would only be refused again.
//
// Keys whose control cannot be sent as it stands (a number box without a
// number) are held back for the run and stay queued.
#include "dialogs/engine/DialogAction.h"
#include "dialogs/engine/ServerVariables.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

class QueuedChanges {
public:
    // valueOf: the value of a key's control as text; nothing for a key without one.
    using ValueOf = std::function<std::optional<QString>(const QString& key)>;
    QueuedChanges(ServerVariables::ChangeQueue& queue, ValueOf valueOf);

    // Queues a key the admin changed (each key once, in the order first
    // changed); before: its control's value before this change.
    void Queue(const QString& key, const std::optional<QString>& before = std::nullopt);
    // Takes out of the queue the keys whose control holds again the value
    // it held before the admin's first change of it; the keys taken.
    QStringList DropUnchanged();
    // Whether Apply would send something now: a queued key whose control
    // holds another value than before its first change (or one queued
    // without that value). Never while a run goes on.
    bool HasChanges() const;
    // Empties the queue (the dialog closes).
    void Clear();
    ServerVariables::ChangeQueue& Keys() { return queue_; }
    // The keys the server took leave with their values before.
    void Applied(const QStringList& keys);

private:
    // Whether a queued key's control holds what it held before the admin's first change.
    bool unchanged(const QString& key) const;

    ServerVariables::ChangeQueue& queue_;
    ValueOf valueOf_;
    QHash<QString, QString> before_; // a queued control's value before the admin's first change
};

class ChangeSender : public DialogAction {
    Q_OBJECT
public:
    // How a key's command ended.
    enum class Delivery {
        Applied,    // the server answered it
        NotApplied, // it did not go out, or no answer came
        Refused     // the Admin Control filter refused it and said so
    };
    using Told = std::function<void(Delivery)>;

    // What a run asks of its dialog.
    class Keys {
    public:
        virtual ~Keys() = default;
        // Sends the command of a key with its control's value now; told
        // hears once how it ended, maybe before this returns. False: the
        // control's value sends nothing (told is not called).
        virtual bool Send(const QString& key, const Told& told) = 0;
        // Keys whose command leaves late (after an announcement and its
        // wait): the next key goes only once it has ended.
        virtual bool Waits(const QString& key) const = 0;
        // Keys sent behind all others (a new rcon password).
        virtual bool GoesLast(const QString& key) const = 0;
        // Whether a key's control holds what its command may carry.
        virtual bool Sendable(const QString& key) const = 0;
    };

    // How a run ended.
    struct Outcome {
        QStringList notApplied; // the run's keys that stay queued, in its order
        bool lost = false;      // the connection was gone at the end
        int left = 0;           // the keys queued now (held ones included)
    };

    static constexpr int kSendMs = 600;

    // What Apply did: the run it started (nullptr: none), and the keys it
    // held back (told: the queue held a change, so the admin hears which
    // were held, none included).
    struct Applied {
        ChangeSender* run = nullptr;
        QStringList held;
        bool told = false;
    };
    // Starts a run for the owner (the dialog) when the queue holds a changed
    // key that can be sent. The timer is the owner's (its tmrSendToServer),
    // set to the sender's interval here. Connect to ended, then Start the run.
    static Applied Apply(ServerConnection& connection, QObject* owner, QueuedChanges& changes, QTimer& timer,
                         Keys& keys);

    // The timer's tick: the next key, or the run's end.
    void Tick();
    // How it ended (once it has).
    const Outcome& RunOutcome() const { return outcome_; }

private:
    ChangeSender(ServerConnection& connection, QObject* owner, QueuedChanges& changes, QTimer& timer,
                 Keys& keys, QStringList held);
    void step();
    void tick();
    bool connected() const;
    void sendCurrentOrStop();
    void told(const QString& key, Delivery delivery);
    void finish();
    void settle();

    QPointer<ServerConnection> connection_; // null once its server window went
    QueuedChanges& changes_;
    ServerVariables::ChangeQueue& queue_;
    QTimer& timer_;
    Keys& keys_;
    QStringList held_;
    bool begun_ = false;
    bool past_ = false;     // every key of the run has had its turn
    bool settled_ = false;  // the queue took what the run did
    QSet<QString> pending_; // sent, waiting for the answer
    QString waitingFor_;    // a key whose command the next one waits for
    QSet<QString> done_;    // applied, refused, or nothing to send
    Outcome outcome_;
};
