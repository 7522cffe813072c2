#include "server/connection/rcon/AskedRequest.h"

#include <QMetaObject>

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
    // After a departure told from the event loop, as it came.
    if (!returned_ || leftPending_ > 0) {
        if (!returned_) endedUnsent_ = reply.sent != RconSent::Yes;
        QMetaObject::invokeMethod(
            this,
            [this, reply] {
                if (!silent_) emit ended(reply);
                deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    emit ended(reply);
    deleteLater();
}

void AskedRequest::silence() {
    silent_ = true;
    ended_ = true;
    deleteLater();
}
