#include "dialogs/engine/ChangeSender.h"

#include <QPointer>
#include <QTimer>

ChangeSender::ChangeSender(ServerVariables::ChangeQueue& queue, QTimer& timer, Hooks hooks, QObject* parent)
    : QObject(parent), queue_(queue), timer_(timer), hooks_(std::move(hooks)) {
    timer_.setInterval(kSendMs);
    // A coarse timer may fire a little early; old servers drop rcon that
    // comes closer than about 500 ms after the one before.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
}

bool ChangeSender::Apply() {
    if (sending_ || queue_.IsEmpty()) return false;
    held_ = queue_.Take([this](const QString& key) { return hooks_.sendable && !hooks_.sendable(key); });
    emit held(held_);
    if (queue_.IsEmpty()) {
        for (const QString& key : std::as_const(held_))
            queue_.Queue(key);
        held_.clear();
        return false;
    }
    sending_ = true;
    queue_.StartRun(hooks_.goesLast);
    emit runStarted();
    sendCurrentOrStop();
    return true;
}

void ChangeSender::sendCurrentOrStop() {
    if (!hooks_.connected || !hooks_.connected()) {
        finish(true);
        return;
    }
    QPointer<ChangeSender> self(this);
    if (hooks_.send) hooks_.send(queue_.Current());
    if (!self || !sending_) return;
    timer_.start();
}

void ChangeSender::Tick() {
    if (!sending_) return;
    if (!queue_.Advance()) {
        finish(false);
        return;
    }
    sendCurrentOrStop();
}

void ChangeSender::finish(bool stopped) {
    sending_ = false;
    timer_.stop();
    if (stopped)
        queue_.StopRun();
    else
        queue_.EndRun();
    for (const QString& key : std::as_const(held_))
        queue_.Queue(key);
    held_.clear();
    emit runEnded(Result{.stopped = stopped, .left = queue_.Count()});
}

void ChangeSender::Drop() {
    timer_.stop();
    sending_ = false;
    queue_.Clear();
    held_.clear();
}
