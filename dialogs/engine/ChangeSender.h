#pragma once
// The paced sender of a server-variable dialog's change queue. Apply starts
// a send run: the first key's command leaves at once, each next one a
// timer's interval (600 ms) after the send before it has returned, one
// command a tick.
//
// A change counts as applied only once the server answered its command (a
// server answers every rcon command it takes, an empty print at least): a
// key leaves the queue then. A command that did not go out, that the server
// left unanswered, or that was still waiting for its answer when the
// connection went, keeps its key queued, and the run's end names it. The
// run ends at the tick after the last key once every command sent has been
// answered or has met its deadline, or at the first tick that finds the
// connection gone. A command the Admin Control filter refused has had its
// box and leaves the queue: sent again it would only be refused again.
//
// Keys whose control cannot be sent as it stands (a number box without a
// number) are held back for the run and stay queued. A control the admin
// changed and brought back to the value it held before (a text, a check, an
// option, a position) is no change: its key leaves the queue without a
// command.
//
// It knows no window: the owner tells it whether the server can be
// reached, sends a key's command and tells how it ended, and says which
// keys go last, which can be sent now and what a text box shows.
#include "dialogs/engine/ServerVariables.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

class ChangeSender : public QObject {
    Q_OBJECT
public:
    // How a key's command ended.
    enum class Delivery {
        Applied,    // the server answered it
        NotApplied, // it did not go out, or no answer came
        Refused     // the Admin Control filter refused it and said so
    };
    using Told = std::function<void(Delivery)>;

    struct Hooks {
        // Whether a command can reach the server now.
        std::function<bool()> connected;
        // Sends the command of a key with its control's value now; told
        // hears once how it ended, maybe before this returns. False: the
        // control's value sends nothing (told is not called).
        std::function<bool(const QString& key, Told told)> send;
        // Keys whose command leaves late (after an announcement and its
        // wait): the next key goes only once it has ended.
        std::function<bool(const QString& key)> waits;
        // Keys sent behind all others (a new rcon password).
        std::function<bool(const QString& key)> goesLast;
        // Whether a key's control holds what its command may carry.
        std::function<bool(const QString& key)> sendable;
        // The value of a key's control as text; nothing for a key without one.
        std::function<std::optional<QString>(const QString& key)> valueOf;
    };

    // How a run ended.
    struct Result {
        QStringList notApplied; // the run's keys that stay queued, in its order
        bool lost = false;      // the connection was gone at the end
        int left = 0;           // the keys queued now (held ones included)
    };

    // The queue and the timer are the owner's (its lstCommandExecuter and
    // tmrSendToServer); the timer is set to the sender's interval here.
    ChangeSender(ServerVariables::ChangeQueue& queue, QTimer& timer, Hooks hooks, QObject* parent = nullptr);

    static constexpr int kSendMs = 600;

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

    // Starts a run when the queue holds a changed key that can be sent; the
    // keys held back are told first (held). False when no run started.
    bool Apply();
    // The timer's tick: the next key, or the run's end.
    void Tick();
    bool Sending() const { return sending_; }
    // The window the commands went through is gone: no answer will come.
    void ServerGone();
    // Ends whatever runs without a word and empties the queue (the dialog
    // closes).
    void Drop();

signals:
    // The keys this Apply holds back (empty when none), before the run.
    void held(const QStringList& keys);
    // A run started: the first key is about to be sent.
    void runStarted();
    void runEnded(const ChangeSender::Result& result);

private:
    void sendCurrentOrStop();
    void told(quint64 run, const QString& key, Delivery delivery);
    void finish();

    ServerVariables::ChangeQueue& queue_;
    QTimer& timer_;
    Hooks hooks_;
    bool sending_ = false;
    bool past_ = false;     // every key of the run has had its turn
    quint64 run_ = 0;       // the run that told() answers belong to
    QSet<QString> pending_; // sent, waiting for the answer
    QString waitingFor_;    // a key whose command the next one waits for
    QSet<QString> settled_; // applied, refused, or nothing to send
    QStringList held_;
    // Whether a queued key's control holds what it held before the admin's first change.
    bool unchanged(const QString& key) const;
    QHash<QString, QString> before_; // a queued control's value before the admin's first change
};
