#include "server/connection/rcon/AskedRequest.h"

#include <QMetaObject>
#include <QPointer>

AskedRequest::AskedRequest(QObject* parent) : QObject(parent) {
    static const int registered = qRegisterMetaType<RconReply>();
    Q_UNUSED(registered);
}

void AskedRequest::tellLeft() {
    if (ended_) return;
    hasLeft_ = true;
    // Left inside Ask (the queue had room): told from the event loop, once its
    // asker listens.
    if (!returned_) {
        ++leftPending_;
        QMetaObject::invokeMethod(
            this,
            [this] {
                --leftPending_;
                if (!silent_) emit left();
            },
            Qt::QueuedConnection);
        return;
    }
    emit left();
}

void AskedRequest::tellEnded(const RconReply& reply) {
    if (ended_) return;
    ended_ = true;
    // Its owner may go while its asker hears it (a box opened there runs
    // the events that close a window), and this with it.
    const auto tell = [this, reply] {
        QPointer<AskedRequest> self(this);
        if (!silent_) emit ended(reply);
        if (self) deleteLater();
    };
    // After a departure told from the event loop, as it came.
    if (!returned_ || leftPending_ > 0) {
        if (!returned_) endedUnsent_ = reply.sent != RconSent::Yes;
        QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
        return;
    }
    tell();
}

void AskedRequest::silence() {
    silent_ = true;
    ended_ = true;
    deleteLater();
}
