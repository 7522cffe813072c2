#pragma once
// The paced sender of a server-variable dialog's change queue. Apply starts
// a send run: the first key's command leaves at once, each next one a
// timer's interval (600 ms) after the send before it has returned, one
// command a tick; the tick after the last key ends the run. Keys whose
// control cannot be sent as it stands (a number box without a number) are
// held back for the run and stay queued. A run that finds the connection
// gone at a tick stops there: the keys not sent stay queued.
//
// It knows no window: the owner tells it whether the server can be
// reached, sends a key's command, and says which keys go last and which
// can be sent now.
#include "dialogs/engine/ServerVariables.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

class ChangeSender : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Whether a command can reach the server now.
        std::function<bool()> connected;
        // Sends the command of a key with its control's value now.
        std::function<void(const QString& key)> send;
        // Keys sent behind all others (a new rcon password).
        std::function<bool(const QString& key)> goesLast;
        // Whether a key's control holds what its command may carry.
        std::function<bool(const QString& key)> sendable;
    };

    // How a run ended.
    struct Result {
        bool stopped = false; // the connection was gone at a tick
        int left = 0;         // the keys that stay queued (held ones included)
    };

    // The queue and the timer are the owner's (its lstCommandExecuter and
    // tmrSendToServer); the timer is set to the sender's interval here.
    ChangeSender(ServerVariables::ChangeQueue& queue, QTimer& timer, Hooks hooks, QObject* parent = nullptr);

    static constexpr int kSendMs = 600;

    // Starts a run when the queue holds a key that can be sent; the keys
    // held back are told first (held). False when no run started.
    bool Apply();
    // The timer's tick: the next key, or the run's end.
    void Tick();
    bool Sending() const { return sending_; }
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
    void finish(bool stopped);

    ServerVariables::ChangeQueue& queue_;
    QTimer& timer_;
    Hooks hooks_;
    bool sending_ = false;
    QStringList held_;
};
