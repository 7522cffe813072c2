#include "dialogs/engine/ChangeSender.h"

#include "server/connection/model/ServerConnection.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

// ---- The queue -----------------------------------------------------------------------

QueuedChanges::QueuedChanges(ServerVariables::ChangeQueue& queue, ValueOf valueOf)
    : queue_(queue), valueOf_(std::move(valueOf)) {}

void QueuedChanges::Queue(const QString& key, const std::optional<QString>& before) {
    if (!queue_.Queue(key)) return;
    if (before)
        before_.insert(key, *before);
    else
        before_.remove(key);
}

bool QueuedChanges::unchanged(const QString& key) const {
    const auto before = before_.constFind(key);
    if (before == before_.cend() || !valueOf_) return false;
    const std::optional<QString> now = valueOf_(key);
    return now && *now == *before;
}

bool QueuedChanges::HasChanges() const {
    if (queue_.Running()) return false;
    const QStringList& keys = queue_.Keys();
    return std::any_of(keys.cbegin(), keys.cend(), [this](const QString& key) { return !unchanged(key); });
}

QStringList QueuedChanges::DropUnchanged() {
    if (queue_.Running()) return {};
    const QStringList dropped = queue_.Take([this](const QString& key) { return unchanged(key); });
    Applied(dropped);
    return dropped;
}

void QueuedChanges::Applied(const QStringList& keys) {
    for (const QString& key : keys)
        before_.remove(key);
}

void QueuedChanges::Clear() {
    queue_.Clear();
    before_.clear();
}

// ---- A run -----------------------------------------------------------------------------

ChangeSender::Applied ChangeSender::Apply(ServerConnection& connection, QObject* owner,
                                          QueuedChanges& changes, QTimer& timer, Keys& keys) {
    ServerVariables::ChangeQueue& queue = changes.Keys();
    Applied applied;
    if (queue.Running() || queue.IsEmpty()) return applied;
    changes.DropUnchanged();
    applied.told = true;
    if (queue.IsEmpty()) return applied;
    applied.held = queue.Take([&keys](const QString& key) { return !keys.Sendable(key); });
    if (queue.IsEmpty()) {
        for (const QString& key : std::as_const(applied.held))
            queue.Queue(key);
        return applied;
    }
    applied.run = new ChangeSender(connection, owner, changes, timer, keys, applied.held);
    return applied;
}

ChangeSender::ChangeSender(ServerConnection& connection, QObject* owner, QueuedChanges& changes,
                           QTimer& timer, Keys& keys, QStringList held)
    : DialogAction(connection, owner), connection_(&connection), changes_(changes), queue_(changes.Keys()),
      timer_(timer), keys_(keys), held_(std::move(held)) {
    Steps<ChangeSender>({&ChangeSender::step});
    // The dialog says below its pages what did not reach the server.
    SetQuiet(true);
    timer_.setInterval(kSendMs);
    // A coarse timer may fire a little early; old servers drop rcon that
    // comes closer than about 500 ms after the one before.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    queue_.StartRun([this](const QString& key) { return keys_.GoesLast(key); });
    // Whatever ends the run, the queue keeps what the server did not take
    // before the dialog hears of it.
    connect(this, &RconAction::ended, this, &ChangeSender::settle);
}

bool ChangeSender::connected() const {
    return connection_ && connection_->Connected() && connection_->Current(Conversation());
}

void ChangeSender::step() {
    if (std::exchange(begun_, true)) return tick();
    sendCurrentOrStop();
}

void ChangeSender::Tick() {
    if (Running() && begun_) Again();
}

void ChangeSender::sendCurrentOrStop() {
    if (!connected()) {
        // What has not gone out stays queued.
        past_ = true;
        finish();
        return;
    }
    const QString key = queue_.Current();
    pending_.insert(key);
    waitingFor_ = keys_.Waits(key) ? key : QString();
    QPointer<ChangeSender> self(this);
    const bool sends = keys_.Send(key, [self, key](Delivery delivery) {
        if (self) self->told(key, delivery);
    });
    if (!self || !Running()) return;
    if (!sends) {
        // The control's value sends nothing (a third check state): done.
        pending_.remove(key);
        done_.insert(key);
    }
    timer_.start();
}

void ChangeSender::told(const QString& key, Delivery delivery) {
    // An answer after the run ended changes nothing: the key stayed queued.
    if (!Running()) return;
    pending_.remove(key);
    if (delivery != Delivery::NotApplied) done_.insert(key);
    if (key == waitingFor_) {
        // The next key keeps its spacing from this one's command.
        waitingFor_.clear();
        if (!past_) timer_.start();
    }
}

void ChangeSender::tick() {
    if (!past_ && pending_.contains(waitingFor_) && connected()) {
        timer_.start();
        return;
    }
    if (!past_) {
        if (queue_.Advance()) {
            sendCurrentOrStop();
            return;
        }
        past_ = true;
    }
    // The last answers may still be on their way; without a connection
    // none will come.
    if (!pending_.isEmpty() && connected()) {
        timer_.start();
        return;
    }
    finish();
}

void ChangeSender::finish() {
    Finish(connected() ? Ending::Sent : Ending::NotSent);
}

void ChangeSender::settle() {
    if (std::exchange(settled_, true)) return;
    timer_.stop();
    QStringList applied;
    for (const QString& key : queue_.Keys())
        if (done_.contains(key))
            applied << key;
        else
            outcome_.notApplied << key;
    changes_.Applied(applied);
    queue_.EndRun([this](const QString& key) { return !done_.contains(key); });
    for (const QString& key : std::as_const(held_))
        queue_.Queue(key);
    outcome_.lost = !connected();
    outcome_.left = queue_.Count();
    pending_.clear();
}
