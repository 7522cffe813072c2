#include "dialogs/engine/ChangeSender.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

ChangeSender::ChangeSender(ServerVariables::ChangeQueue& queue, QTimer& timer, Hooks hooks, QObject* parent)
    : QObject(parent), queue_(queue), timer_(timer), hooks_(std::move(hooks)) {
    timer_.setInterval(kSendMs);
    // A coarse timer may fire a little early; old servers drop rcon that
    // comes closer than about 500 ms after the one before.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
}

void ChangeSender::Queue(const QString& key, const std::optional<QString>& before) {
    if (!queue_.Queue(key)) return;
    if (before)
        before_.insert(key, *before);
    else
        before_.remove(key);
}

bool ChangeSender::unchanged(const QString& key) const {
    const auto before = before_.constFind(key);
    if (before == before_.cend() || !hooks_.valueOf) return false;
    const std::optional<QString> now = hooks_.valueOf(key);
    return now && *now == *before;
}

bool ChangeSender::HasChanges() const {
    if (sending_) return false;
    const QStringList& keys = queue_.Keys();
    return std::any_of(keys.cbegin(), keys.cend(), [this](const QString& key) { return !unchanged(key); });
}

QStringList ChangeSender::DropUnchanged() {
    if (sending_) return {};
    const QStringList dropped = queue_.Take([this](const QString& key) { return unchanged(key); });
    for (const QString& key : dropped)
        before_.remove(key);
    return dropped;
}

bool ChangeSender::Apply() {
    if (sending_ || queue_.IsEmpty()) return false;
    DropUnchanged();
    if (queue_.IsEmpty()) {
        emit held({});
        return false;
    }
    held_ = queue_.Take([this](const QString& key) { return hooks_.sendable && !hooks_.sendable(key); });
    emit held(held_);
    if (queue_.IsEmpty()) {
        for (const QString& key : std::as_const(held_))
            queue_.Queue(key);
        held_.clear();
        return false;
    }
    sending_ = true;
    past_ = false;
    ++run_;
    pending_.clear();
    settled_.clear();
    queue_.StartRun(hooks_.goesLast);
    emit runStarted();
    sendCurrentOrStop();
    return true;
}

void ChangeSender::sendCurrentOrStop() {
    if (!hooks_.connected || !hooks_.connected()) {
        // What has not gone out stays queued.
        past_ = true;
        finish();
        return;
    }
    const QString key = queue_.Current();
    const quint64 run = run_;
    pending_.insert(key);
    waitingFor_ = hooks_.waits && hooks_.waits(key) ? key : QString();
    QPointer<ChangeSender> self(this);
    const bool sends = hooks_.send && hooks_.send(key, [self, run, key](Delivery delivery) {
        if (self) self->told(run, key, delivery);
    });
    if (!self || !sending_ || run != run_) return;
    if (!sends) {
        // The control's value sends nothing (a third check state): done.
        pending_.remove(key);
        settled_.insert(key);
    }
    timer_.start();
}

void ChangeSender::told(quint64 run, const QString& key, Delivery delivery) {
    // An answer after its run ended changes nothing: the key stayed queued.
    if (run != run_ || !sending_) return;
    pending_.remove(key);
    if (delivery != Delivery::NotApplied) settled_.insert(key);
    if (key == waitingFor_) {
        // The next key keeps its spacing from this one's command.
        waitingFor_.clear();
        if (!past_) timer_.start();
    }
}

void ChangeSender::Tick() {
    if (!sending_) return;
    if (!past_ && pending_.contains(waitingFor_) && hooks_.connected && hooks_.connected()) {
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
    if (!pending_.isEmpty() && hooks_.connected && hooks_.connected()) {
        timer_.start();
        return;
    }
    finish();
}

void ChangeSender::ServerGone() {
    pending_.clear();
}

void ChangeSender::finish() {
    sending_ = false;
    timer_.stop();
    ++run_;
    Result result;
    for (const QString& key : queue_.Keys())
        if (settled_.contains(key))
            before_.remove(key);
        else
            result.notApplied << key;
    queue_.EndRun([this](const QString& key) { return !settled_.contains(key); });
    for (const QString& key : std::as_const(held_))
        queue_.Queue(key);
    result.lost = !hooks_.connected || !hooks_.connected();
    result.left = queue_.Count();
    pending_.clear();
    settled_.clear();
    held_.clear();
    emit runEnded(result);
}

void ChangeSender::Drop() {
    timer_.stop();
    sending_ = false;
    ++run_;
    queue_.Clear();
    pending_.clear();
    settled_.clear();
    held_.clear();
    before_.clear();
}
